// The status window of a computer run, `ThinkClass`: a window of its own owned by the frame,
// with the frame's accelerators, so that Ctrl+F2 pauses the run while it is active.
#include "think/think_window.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "display/qt/bitmaps.h"
#include "display/qt/shared_bitmaps.h"
#include "shell/qt/frame.h"
#include "shell/qt/toolkit.h"
#include "think/qt/think_window.h"
#include "think/think_status.h"

namespace {

constexpr int kFontHeight = 16;
constexpr int kMediumFlags = 2;
constexpr int kIconFrame = 2;
constexpr int kDestroyCommand = 2;  ///< the command that closes only the window
constexpr const char* kBackground = "124";
constexpr QRgb kTextColour = qRgb(255, 255, 255);  ///< reads on the dark background picture

bool classRegistered = false;
QPointer<ThinkWindow> TheThinkWindow;

/// Draws a text with its cell's top-left corner at (x, y), on a transparent background.
void DrawTextAt(QPainter& p, int x, int y, const char* text)
{
    if (text == nullptr || *text == 0) return;
    p.drawText(QRect(x, y, kThinkWindowWidth, kFontHeight + 4), Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(text));
}

}  // namespace

ThinkWindow::ThinkWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setWindowTitle(QStringLiteral("コンピュータ思考中・・・"));
    setWindowIcon(LoadProgramIcon("listicon"));
    setObjectName(QStringLiteral("ThinkClass"));
    background_ = LoadResourceBitmap(ResourceModule::Program, kBackground);
    font_ = CreateJapaneseFont(kFontHeight, false);
    if (owner != nullptr) addActions(owner->actions());  // Ctrl+F2 and the other keys work here too
    move(0, 0);
    resize(kThinkWindowWidth, kThinkWindowHeight);
}

void ThinkWindow::FitOuterSize()
{
    const QSize frame = frameGeometry().size() - size();
    resize(QSize(kThinkWindowWidth, kThinkWindowHeight) - frame);
    move(0, 0);
}

QImage ThinkWindow::Render() const
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        if (!background_.isNull()) p.drawImage(0, 0, background_);
    }
    PaintThinkStatus(image, font_);
    return image;
}

void ThinkWindow::OnCommand(int command)
{
    if (command == kDestroyCommand) DestroyThinkWindow();
}

void ThinkWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, Render());
}

void ThinkWindow::closeEvent(QCloseEvent* event)
{
    // The program ends without the closing question; the window goes with its frame.
    event->accept();
    if (FrameWindow) FrameWindow->DestroyFrame();
    TheThinkWindow.clear();
    deleteLater();
}

void PaintThinkStatus(QImage& image, const QFont& font)
{
    ThinkStatus status;
    if (!status.IsThinkStatusValid()) return;
    DrawContext dc{&image};
    DrawCampFlag(dc, 4, 4, status.GetActingCampFlag(), kMediumFlags);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(QColor(kTextColour));
    p.setBackgroundMode(Qt::TransparentMode);
    DrawTextAt(p, 36, 8, status.GetActingTroopName());
    p.end();
    DrawTroopIcon(dc, 8, 40, uint16_t(status.GetActingTroopSilhouette()), status.GetActingTroopCamp(), kIconFrame);
    p.begin(&image);
    p.setFont(font);
    p.setPen(QColor(kTextColour));
    DrawTextAt(p, 44, 40, status.FormatActingText());
    DrawTextAt(p, 44, 64, status.FormatActingTargetText());
}

ThinkWindow* CurrentThinkWindow() { return TheThinkWindow.data(); }

int RegisterThinkClass()
{
    classRegistered = true;
    return 1;
}

int CreateThinkWindow()
{
    if (!classRegistered && RegisterThinkClass() == 0) return 0;
    if (TheThinkWindow) return 1;
    TheThinkWindow = new ThinkWindow(FrameWindow.data());
    TheThinkWindow->show();
    TheThinkWindow->FitOuterSize();
    return 1;
}

int DestroyThinkWindow()
{
    if (TheThinkWindow) {
        ThinkWindow* window = TheThinkWindow.data();
        TheThinkWindow.clear();
        window->hide();
        window->deleteLater();
    }
    return 1;
}

void RepaintThinkWindow()
{
    if (TheThinkWindow) TheThinkWindow->repaint();
}
