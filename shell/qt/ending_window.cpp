// The ending window and its staff roll.
#include "shell/qt/ending_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "data/campaign_tables.h"
#include "data/game_block.h"
#include "display/qt/bitmaps.h"
#include "display/qt/shared_bitmaps.h"
#include "display/qt/world_map_window.h"
#include "shell/command_state.h"
#include "shell/notify.h"
#include "shell/qt/frame.h"
#include "shell/qt/toolkit.h"
#include "shell/sound.h"

// Shows the ending picture with two timed animations over it: a text roll in a child widget that
// composes into an image of its own, and a parade that paints one commander after another straight
// into the picture. OpenEnding publishes the window in EndingWindow and then calls Create, which
// loads the bitmaps and starts the music and the parade timer. The last parade step hands over to
// the closing timer, whose tick closes the window. Closing and deleting both lead to TearDown,
// which acts once and resets the shared music, phase and frame state.
QPointer<EndingWin> EndingWindow;

// The staff text is compiled into korvalis_ui; this pulls it in.
static void InitEndingResources() { Q_INIT_RESOURCE(ending); }

namespace {

constexpr int kRollLeft = 8, kRollTop = 152;  ///< the roll's place on the ending picture
constexpr int kRollBoldShift = 1;             ///< each line again one pixel right
constexpr int kRollTextX = 4;
const QRect kPanelRect(320, 272, 280, 160);   ///< repainted after each parade step
constexpr int kPanelX = 320, kPanelY = 272;
constexpr int kFaceX = 328, kFaceY = 280;

struct ParadeText {
    std::string ParadeLines::*line;
    int x, y;
};
// Positions are in the picture's own pixels and must stay inside kPanelRect, which ends at x 600
// and y 432. DrawCommander repaints nothing else, so text outside it would be stored in the
// picture but not shown at once.
constexpr ParadeText kParadeTexts[] = {
    {&ParadeLines::name, 456, 279},     {&ParadeLines::division, 456, 306},
    {&ParadeLines::troop, 456, 330},    {&ParadeLines::unitType, 330, 406},
    {&ParadeLines::rank, 456, 354},     {&ParadeLines::battles, 520, 354},
    {&ParadeLines::job, 420, 383},
};

/// The staff text, cut or filled to its line count.
QStringList StaffText()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, hence the global helper. It has to run
    // before the open; if the file is not found the roll is made of blank lines.
    InitEndingResources();
    QFile file(QStringLiteral(":/ending/staff_roll.txt"));
    QStringList lines;
    if (file.open(QIODevice::ReadOnly))
        lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Padding and cutting give the list exactly kStaffRollLines entries, so Compose can index it
    // by roll line without a bounds check.
    while (lines.size() < kStaffRollLines)
        lines.append(QString());
    return lines.mid(0, kStaffRollLines);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// "q7sroll"

StaffRollWin::StaffRollWin(const QImage* background, QWidget* parent)
    : QWidget(parent), background_(background), lines_(StaffText())
{
    setGeometry(kRollLeft, kRollTop, kStaffRollWidth, kStaffRollHeight);
    work_ = QImage(kStaffRollWidth, kStaffRollHeight, QImage::Format_RGB32);
    Compose();
    connect(&timer_, &QTimer::timeout, this, &StaffRollWin::Tick);
    timer_.start(kStaffRollStepMs);
}

void StaffRollWin::Tick()
{
    StepStaffRoll(roll_);
    Compose();
    update();
}

void StaffRollWin::Compose()
{
    QPainter painter(&work_);
    painter.drawImage(0, 0, *background_, kRollLeft, kRollTop, kStaffRollWidth, kStaffRollHeight);
    painter.setPen(Qt::white);
    for (const RollLine& line : PaintStaffRoll(roll_))
        for (int shift = 0; shift <= kRollBoldShift; ++shift)
            TextOutWithFont(painter, kRollTextX + shift, line.y, lines_[line.index], kEndingFontHeight, false, false);
    // Tested after the lines are drawn, so this frame keeps them. Clearing stopShown_ lets the
    // next paint show work_ as it is; the paint after that composes again.
    if (roll_.stopped && timer_.isActive()) {
        timer_.stop();
        stopShown_ = false;
    }
}

void StaffRollWin::paintEvent(QPaintEvent*)
{
    // The paint that stopped the roll shows its last lines; later ones the background only.
    if (roll_.stopped && stopShown_)
        Compose();
    stopShown_ = roll_.stopped;
    QPainter painter(this);
    painter.drawImage(0, 0, work_);
}

// ---------------------------------------------------------------------------------------------
// "Q7Ending"

EndingWin::EndingWin()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint),
      savedBgm_(BgmSetting)  // a window that fails to open puts back what was set
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Korvalis"));
    setWindowIcon(LoadProgramIcon("korvalico"));
    setFixedSize(kEndingClientWidth, kEndingClientHeight);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // Centres by the outer size, since the real frame is not known before the window is shown: a
    // 1024 by 768 desktop gives (202, 144).
    move((desktop.width() - kEndingFrameWidth) / 2, (desktop.height() - kEndingFrameHeight) / 2);
    connect(&paradeTimer_, &QTimer::timeout, this, &EndingWin::ParadeTick);
    connect(&closeTimer_, &QTimer::timeout, this, &EndingWin::CloseTick);
}

// Covers a window deleted without a close event, as OpenEnding does when Create fails.
EndingWin::~EndingWin() { TearDown(); }

bool EndingWin::Create()
{
    picture_ = LoadBmpFile("Q7ENDING.BMP");
    panel_ = LoadBmpFile("TAICHO.BMP");
    if (picture_.isNull() || panel_.isNull())
        return false;
    // QPainter cannot draw on a palette image, and the parade paints into this one. Convert before
    // the roll is made, because its constructor already copies from the picture.
    picture_ = picture_.convertToFormat(QImage::Format_RGB32);
    roll_ = new StaffRollWin(&picture_, this);
    parade_.order = BuildEndingOrder();
    parade_.position = 0;
    BgmNoLoop = true;
    // Taken before SetBgmMode, so that TearDown puts back the player's mode and not the ending's.
    savedBgm_ = BgmSetting;
    if (MidiPresent())
        SetBgmMode(kSoundOn2);  // plays on while the frame is minimised
    SelectBgm(kBgmEnding);
    CloseWorldMap();
    paradeTimer_.start(kParadeStepMs);
    return true;
}

void EndingWin::ParadeTick()
{
    const ParadeStep step = StepParade(parade_);
    if (step.finished) {
        paradeTimer_.stop();
        closeTimer_.start(kEndingCloseMs);
    }
    DrawCommander(step.commander);
}

void EndingWin::CloseTick()
{
    // WA_DeleteOnClose deletes through the event loop, so the timer member still exists on the
    // next line.
    close();
    closeTimer_.stop();
}

// Paints into picture_ for good: the panel goes first to cover the previous commander, then the
// face, then the texts that are not empty.
void EndingWin::DrawCommander(int commander)
{
    if (commander == 0)
        return;  // an empty order has no one to show
    const ParadeLines lines = ParadeLinesOf(commander);
    {
        QPainter painter(&picture_);
        painter.drawImage(kPanelX, kPanelY, panel_);
        if (const QImage face = LoadEndingFace(commander); !face.isNull())
            painter.drawImage(kFaceX, kFaceY, face);
        painter.setPen(Qt::black);
        for (const ParadeText& text : kParadeTexts)
            if (const std::string& line = lines.*text.line; !line.empty())
                TextOutWithFont(painter, text.x, text.y, QString::fromStdString(line), kEndingFontHeight, false,
                                false);
    }
    update(kPanelRect);
}

QImage EndingWin::Composed() const
{
    QImage image = picture_.copy();
    if (roll_ && !image.isNull()) {
        QPainter painter(&image);
        painter.drawImage(kRollLeft, kRollTop, roll_->Work());
    }
    return image;
}

void EndingWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void EndingWin::mouseReleaseEvent(QMouseEvent* event)
{
    // Queued so that this mouse event is finished before the window closes; Qt drops the call if
    // the window is gone by then.
    if (event->button() == Qt::LeftButton)
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

void EndingWin::closeEvent(QCloseEvent* event)
{
    TearDown();
    event->accept();
}

void EndingWin::TearDown()
{
    if (tornDown_)
        return;
    tornDown_ = true;
    paradeTimer_.stop();
    closeTimer_.stop();
    BgmNoLoop = false;
    GameStateCursor state;
    state.SetPhase(0);
    StopBgm();
    BgmSetting = savedBgm_;
    // Cleared before RestoreFrame, because the frame calls CloseEnding as it comes back and must
    // find nothing to close. The opening music is likewise selected first, as the frame may start
    // playback on being restored.
    EndingWindow = nullptr;
    SelectBgm(kBgmOpening);
    if (FrameWindow && FrameWindow->isMinimized())
        RestoreFrame();
    state.SetWeek(0);
    SetFrameMenu();
    SetStatusText({});
}

// ---------------------------------------------------------------------------------------------

EndingWin* OpenEnding()
{
    if (EndingWindow) {
        if (EndingWindow->isMinimized())
            EndingWindow->showNormal();
        EndingWindow->raise();
        return EndingWindow;
    }
    auto* ending = new EndingWin;
    EndingWindow = ending;
    if (!ending->Create()) {
        delete ending;
        return nullptr;
    }
    ending->show();
    // EndingWindow is already set here, and the frame needs that: on minimising it asks
    // IsEndingOpen and would otherwise stop the ending music.
    if (FrameWindow && !FrameWindow->isMinimized())
        MinimiseFrame();
    return ending;
}

void CloseEnding()
{
    if (EndingWindow)
        EndingWindow->close();
}

bool IsEndingOpen() { return EndingWindow != nullptr; }

QImage LoadEndingFace(int commander)
{
    if (!Pilots || commander < 0 || commander >= kPilotCount)
        return QImage();
    return LoadFacePicture(Pilots[commander].face);
}
