// The opening screens, the film inside the first, and the about box.
#include "shell/qt/opening.h"

#include <filesystem>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include "display/qt/bitmaps.h"
#include "shell/data_files.h"
#include "shell/qt/app.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/movie_player.h"
#include "shell/qt/toolkit.h"

namespace {

constexpr int kFilmWidth = 320;   ///< the film is placed as if it were this size
constexpr int kFilmHeight = 240;
constexpr int kLogoWidth = 640;   ///< the logo is drawn at this size
constexpr int kLogoHeight = 400;
constexpr int kFilmPlayForward = 1;
constexpr const char* kFilmFile = "QX7.AVI";
constexpr const char* kLogoFile = "logoqz.bmp";
constexpr const char* kAboutPicture = "160";
constexpr int kAboutFrame = 1;    ///< the box's border in pixels

QPointer<OpeningScreen> currentScreen;

QRect DesktopRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, kLogoWidth, kLogoHeight);
}

/// Code 8 to the frame: the opening music starts.
void SendFrameStartBgm()
{
    if (FrameWindow)
        FrameWindow->SendUser(kFrameStartBgm, 0);
}

QImage LoadLogo()
{
    std::filesystem::path path;
    return FindDataFile(path, kLogoFile) ? LoadBmpFromPath(path) : QImage();
}

int RunScreen(OpeningScreen& screen)
{
    if (!screen.Start())
        return 1;
    return RunModal(screen);
}

/// `AboutDlgProc`: the picture in a one-pixel frame; a click, Enter or Escape ends it.
class AboutBox : public QDialog {
public:
    AboutBox(QWidget* owner, QImage picture)
        : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), picture_(std::move(picture))
    {
        setObjectName(QStringLiteral("Q7ABOUT"));
        setFixedSize(picture_.width() + 2 * kAboutFrame, picture_.height() + 2 * kAboutFrame);
        CentreWindowOnScreen(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.drawImage(kAboutFrame, kAboutFrame, picture_);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            accept();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            accept();
        else
            QDialog::keyPressEvent(event);  // Escape rejects
    }

private:
    QImage picture_;
};

}  // namespace

OpeningScreen::OpeningScreen(QWidget* owner, QImage logo, Kind kind)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), logo_(std::move(logo)), kind_(kind)
{
    setObjectName(QStringLiteral("Q7ABOUT"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(DesktopRect());
}

OpeningScreen::~OpeningScreen()
{
    StopFilm();
    if (currentScreen == this)
        currentScreen = nullptr;
}

bool OpeningScreen::Start()
{
    currentScreen = this;
    if (kind_ == Kind::Logo)
        return true;
    std::filesystem::path film;
    if (!FindDataFile(film, kFilmFile) || !InitAviDevice() || !OpenMovie(this, film))
        return false;
    PositionMovie((width() - kFilmWidth) / 2, (height() - kFilmHeight) / 2);
    PlayMovie(this, kFilmPlayForward);
    movieRunning_ = 1;
    return true;
}

QRect OpeningScreen::LogoRect() const
{
    return QRect((width() - kLogoWidth) / 2, (height() - kLogoHeight) / 2, kLogoWidth, kLogoHeight);
}

int OpeningScreen::SendUser(int code, std::intptr_t)
{
    if (code != kMoviePlayCompleted || !movieRunning_)
        return 0;
    StopFilm();
    update();  // the logo now shows in the same screen
    return 1;
}

void OpeningScreen::StopFilm()
{
    if (!movieRunning_)
        return;
    CloseMovie(this);
    CloseAviDevice();
    movieRunning_ = 0;
}

void OpeningScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!movieRunning_ && !logo_.isNull())
        p.drawImage(LogoRect(), logo_);
}

void OpeningScreen::mousePressEvent(QMouseEvent* event)
{
    // Any press that activates the screen ends it, as a left click does.
    if (event->button() != Qt::LeftButton && isActiveWindow())
        return;
    done(kind_ == Kind::Film ? movieRunning_ : 1);
}

void OpeningScreen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    grabMouse();  // after the film has opened: its error box must take clicks
}

void OpeningScreen::hideEvent(QHideEvent* event)
{
    releaseMouse();
    QDialog::hideEvent(event);
}

OpeningScreen* CurrentOpeningScreen() { return currentScreen; }

int RunOpening()
{
    const QImage logo = LoadLogo();
    int result = 0;
    {
        OpeningScreen first(FrameWindow, logo, OpeningScreen::Kind::Film);
        result = RunScreen(first);
    }
    SendFrameStartBgm();
    if (result == 1) {  // no film, or a click cut it short: the logo in a screen of its own
        OpeningScreen second(FrameWindow, logo, OpeningScreen::Kind::Logo);
        result = RunScreen(second);
    }
    return result;
}

void ShowAboutBox(QWidget* owner)
{
    QImage picture = LoadResourceBitmap(ResourceModule::Program, kAboutPicture);
    if (picture.isNull())
        return;
    AboutBox box(owner, std::move(picture));
    RunModal(box);
}
