// The end-of-game report window and its buttons.
#include "shell/qt/game_end_window.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPainter>

#include "data/campaign_tables.h"
#include "data/game_block.h"
#include "display/game_colors.h"
#include "display/qt/bitmaps.h"
#include "display/qt/shared_bitmaps.h"
#include "display/qt/world_drawing.h"
#include "rules/phase_flow.h"
#include "shell/command_state.h"
#include "shell/notify.h"
#include "shell/qt/ending_window.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/toolkit.h"
#include "shell/sound.h"
#include "windows/history_text.h"

// TearDown clears this by hand, while the closed widget may still be waiting for its deletion, so
// OpenGameEnd can create a new report at once.
QPointer<GameEndWin> GameEndWindow;

namespace {

constexpr int kWindowWidth = 560, kWindowHeight = 330;
constexpr int kPictureX = 4, kPictureY = 34;
// QRect counts both corner points in, so the bevel is 261 pixels square and surrounds the picture,
// which covers 4..259 by 34..289.
const QRect kBevelRect(QPoint(2, 32), QPoint(262, 292));
constexpr int kCellSize = 32;          ///< one area on the picture
constexpr int kFrameInset = 2;         ///< the area frame starts this far into its cell
constexpr int kFrameWidth = 2;
constexpr int kTextLeft = 270;         ///< the text panel's lines
constexpr int kTextRightMargin = 6;
constexpr int kTextTop = 2;
constexpr int kTextRepaintLeft = 268;
constexpr int kTextFontHeight = 16;    ///< the system font
// Squeezed into the 256-pixel picture, this halves the overview: one 32-pixel cell shows 64
// overview pixels.
constexpr int kOverviewUsed = 512;     ///< the overview's columns and rows that show the world
constexpr int kBgmReport = 6;

constexpr int kButtonWidth = 32, kButtonHeight = 24;
constexpr int kButtonY = 2;
constexpr int kButtonX[kGameEndButtonCount] = {8, 44, 80, 116, 152, 188};
// Indexed by id - kReplayRestart like kButtonX. The strip's order differs from the screen's: the
// third button takes the column at 0.
constexpr int kButtonSourceX[kGameEndButtonCount] = {128, 64, 0, 96, 224, 32};
constexpr int kSourceCurrentY = 24, kSourcePressedY = 48;

// Without a history the replay functions still get a valid log. The fallback is static because a
// reference to it is returned.
const HistoryLog& TheHistory()
{
    static const HistoryLog empty{};
    return History ? *History : empty;
}

/// Whether the frame still runs the game (closing the program closes the report too).
bool FrameRunning() { return FrameWindow && !FrameWindow->Destroyed(); }

/// The frame's code 12 with phase 0, posted.
void PostFramePhaseZero()
{
    // Queued, so the phase changes after the current close event has finished. The frame may be
    // gone by then, hence the second check inside the call.
    if (FrameWindow)
        QMetaObject::invokeMethod(FrameWindow.data(), [] {
            if (FrameRunning())
                FrameWindow->SendUser(kFrameSetPhase, 0);
        }, Qt::QueuedConnection);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The buttons.

GameEndButton::GameEndButton(int id, const QImage* strip, const GameEndReplay& replay, QWidget* parent)
    : QAbstractButton(parent), id_(id), strip_(strip), replay_(replay)
{
    setObjectName(QString::number(id));
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(kButtonX[id - kReplayRestart], kButtonY, kButtonWidth, kButtonHeight);
}

// Tab has to be caught here, because QWidget::event turns it into a focus change before any
// keyPressEvent. The focus moves in a ring: from the last button, (5 + 1 + 6) % 6 = 0 leads to the
// first; from the first, Left gives (0 - 1 + 6) % 6 = 5. Adding the count keeps the dividend from
// going negative.
bool GameEndButton::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int step = key == Qt::Key_Tab || key == Qt::Key_Right ? 1 : key == Qt::Key_Left ? -1 : 0;
        if (step != 0 && parentWidget()) {
            const int next = (id_ - kReplayRestart + step + kGameEndButtonCount) % kGameEndButtonCount;
            // The neighbour is looked up by object name, which the constructor set to the button's
            // id.
            if (auto* button = parentWidget()->findChild<GameEndButton*>(QString::number(kReplayRestart + next)))
                button->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QAbstractButton::event(event);
}

void GameEndButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Being held down takes precedence over being the replay's current button; otherwise the top
    // row of the strip is used.
    const int sy = isDown() ? kSourcePressedY : replay_.currentButton == id_ ? kSourceCurrentY : 0;
    if (strip_ && !strip_->isNull())
        painter.drawImage(QPoint(0, 0), *strip_,
                          QRect(kButtonSourceX[id_ - kReplayRestart], sy, kButtonWidth, kButtonHeight));
    if (hasFocus()) {
        painter.setPen(QPen(kPanelShadow, 1, Qt::DotLine));
        painter.drawRect(QRect(QPoint(1, 1), QPoint(29, 21)));
    }
}

// ---------------------------------------------------------------------------------------------
// The window.

GameEndWin::GameEndWin() : replay_(NewGameEndReplay(IsEndingAvailable()))
{
    setObjectName("GameEnd");
    MenuSetFlag = 0;  // the next game start puts up its menu again
    // Each button is given this pointer, so it must be acquired before they are created. TearDown
    // releases it.
    buttons_ = AcquireBitmap(kSlotReplayButtons);
    picture_ = QImage(kGameEndPictureSize, kGameEndPictureSize, QImage::Format_RGB32);
    // Fills the picture and also puts the starting owners into replay_, so the replay is ready
    // before its first step.
    DrawGameEndMap(picture_, replay_);
    SetStatusText({});
    for (int i = 0; i < kGameEndButtonCount; ++i) {
        auto* button = new GameEndButton(kReplayRestart + i, buttons_, replay_, this);
        connect(button, &QAbstractButton::clicked, this, [this, i] { Command(kReplayRestart + i); });
        buttonList_[i] = button;
    }
    setFocusProxy(Button(kReplayPlay));
    connect(&replayTimer_, &QTimer::timeout, this, &GameEndWin::ReplayTick);
    connect(&blinkTimer_, &QTimer::timeout, this, &GameEndWin::BlinkTick);
    // Blinking runs from opening to TearDown, whereas replayTimer_ waits until Command finds a
    // speed above 0.
    blinkTimer_.start(kReplayBlinkMs);
    SelectBgm(kBgmReport);
}

// Covers destruction without a close event. After a normal close tornDown_ is already set and this
// does nothing.
GameEndWin::~GameEndWin() { TearDown(false); }

GameEndButton* GameEndWin::Button(int id) const
{
    return id >= kReplayRestart && id <= kReplayFinish ? buttonList_[id - kReplayRestart] : nullptr;
}

// Integer division drops a partly visible line: with 16-pixel characters and a height of 330, 330
// / 20 gives 16.
int GameEndWin::VisibleLines() const { return height() / (SystemCharCell.height + 4); }

// PressReplayButton changes the replay state and reports what follows from it; this method only
// carries that out on timers, buttons and dialogs.
void GameEndWin::Command(int button)
{
    const ReplayCommand command = PressReplayButton(replay_, button, TheHistory());
    if (command.timerChanged) {
        // speed is the timer's interval in milliseconds. The timer is stopped first so that a
        // speed of 0 leaves it at rest.
        replayTimer_.stop();
        if (replay_.speed > 0)
            replayTimer_.start(replay_.speed);
    }
    // The image row depends on replay_.currentButton, so both the button that lost that place and
    // the one pressed need painting.
    if (command.previousButton != 0) {
        Button(command.previousButton)->update();
        Button(button)->update();
    }
    // Posted so that this call finishes before Command is entered again; Qt drops the call if the
    // window is destroyed first.
    if (command.postStop)
        QMetaObject::invokeMethod(this, [this] { Command(kReplayStop); }, Qt::QueuedConnection);
    if (command.postRestart)
        QMetaObject::invokeMethod(this, [this] { Restart(); }, Qt::QueuedConnection);
    if (command.askFinish)
        AskFinish();
}

void GameEndWin::AskFinish()
{
    const char* text = replay_.endingAvailable ? "エンディングにいきます" : "報告を終わります";
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Korvalis"), QString::fromUtf8(text),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    if (RunModal(box) != QMessageBox::Ok)
        return;
    GameStateCursor().SetPhase(0);
    // Inside the MDI client the parent is the sub-window, and closing that closes the report too.
    // A report without a parent closes itself.
    QWidget* frame = parentWidget() ? parentWidget() : this;
    if (frame->isMaximized())
        frame->showNormal();
    // quiet_ is still false on this path, so closeEvent leads on to the ending or to phase 0.
    QMetaObject::invokeMethod(frame, [frame] { frame->close(); }, Qt::QueuedConnection);
}

// The replay is reset before drawing, since DrawGameEndMap takes the owners from it. The fresh
// overview covers the whole picture and so wipes the old frames.
void GameEndWin::Restart()
{
    RestartReplay(replay_);
    DrawGameEndMap(picture_, replay_);
    update();
    for (GameEndButton* button : buttonList_)
        button->update();
}

void GameEndWin::ReplayTick()
{
    const ReplayEffects effects = ReplayStep(replay_, TheHistory());
    if (effects.over) {
        replayTimer_.stop();
        // All buttons are repainted because their images follow the replay state, which the step
        // has just changed.
        for (GameEndButton* button : buttonList_)
            button->update();
    }
    Apply(effects);
}

void GameEndWin::BlinkTick() { Apply(BlinkStep(replay_)); }

// Shared by both timers. Frames are drawn into the kept picture, and only the touched cells are
// invalidated, so paintEvent can copy the picture without knowing what changed.
void GameEndWin::Apply(const ReplayEffects& effects)
{
    for (const AreaFrame& frame : effects.frames) {
        DrawAreaFrame(picture_, frame.area, frame.colour);
        InvalidateAreaCell(*this, frame.area);
    }
    if (effects.textChanged)
        update(QRect(kTextRepaintLeft, 1, width() - kTextRepaintLeft, height() - 1));
    for (int i = 0; i < effects.sounds; ++i)
        PlaySoundEffect(kReplaySoundEffect);
}

void GameEndWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kPanelFace);
    DrawBevelFrame(painter, kBevelRect, kBevelRaised);
    painter.drawImage(kPictureX, kPictureY, picture_);
    painter.setFont(CreateJapaneseFont(kTextFontHeight, true));
    const int pitch = SystemCharCell.height + 4;
    // Keeps the newest entries in view and one row free: with 16 visible lines and 20 entries
    // shown, first is 5 and entries 5..19 fill 15 rows.
    const int first = std::max(0, replay_.shown - VisibleLines() + 1);
    for (int entry = first, y = kTextTop; entry < replay_.shown; ++entry, y += pitch)
        DrawPanel(painter, QRect(QPoint(kTextLeft, y), QPoint(width() - kTextRightMargin, y + SystemCharCell.height + 2)),
                  kPanelRaised, QString::fromStdString(FormatHistoryEntry(TheHistory(), entry)));
}

// quiet_ must be set before closing, because closeEvent runs within close() and reads it.
void GameEndWin::CloseQuietly()
{
    quiet_ = true;
    if (QWidget* frame = parentWidget())
        frame->close();
    else
        close();
}

void GameEndWin::closeEvent(QCloseEvent* event)
{
    TearDown(!quiet_);
    event->accept();
}

// Reached from closeEvent and again from the destructor; tornDown_ lets only the first call act,
// so the bitmap is released once and the follow-up is posted at most once.
void GameEndWin::TearDown(bool leadOn)
{
    if (tornDown_)
        return;
    tornDown_ = true;
    replayTimer_.stop();
    blinkTimer_.stop();
    if (buttons_)
        ReleaseBitmap(kSlotReplayButtons);
    buttons_ = nullptr;
    // The buttons still hold the strip pointer; hidden, they no longer paint from it.
    for (GameEndButton* button : buttonList_)
        button->hide();  // their picture is gone
    GameEndWindow = nullptr;
    if (!leadOn)
        return;
    // Posted to qApp rather than to this window, since the sub-window deletes itself on close and
    // a call bound to the report would be lost with it.
    if (replay_.endingAvailable)
        QMetaObject::invokeMethod(qApp, [] {
            if (FrameRunning())
                OpenEnding();
        }, Qt::QueuedConnection);
    else
        PostFramePhaseZero();
}

// ---------------------------------------------------------------------------------------------

GameEndWin* OpenGameEnd(QMdiArea* client)
{
    if (GameEndWindow) {
        auto* sub = qobject_cast<QMdiSubWindow*>(GameEndWindow->parentWidget());
        if (sub && sub->isMinimized())
            sub->showNormal();
        if (sub && client)
            client->setActiveSubWindow(sub);
        return GameEndWindow;
    }
    if (!client)
        return nullptr;
    auto* report = new GameEndWin;
    GameEndWindow = report;
    QMdiSubWindow* sub = client->addSubWindow(report);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(QStringLiteral("GameEnd"));
    sub->setWindowIcon(LoadProgramIcon("korvalico"));
    // Sets the size used when the window leaves the maximised state, so it comes before
    // showMaximized.
    sub->setGeometry(0, 0, kWindowWidth, kWindowHeight);
    sub->showMaximized();
    return report;
}

// With no report open, the command state is left untouched as well.
void CloseGameEnd()
{
    if (!GameEndWindow)
        return;
    ResumeCommands();
    UpdateCommandState(true);
    GameEndWindow->CloseQuietly();
}

// Answers 1 when a report is open afterwards, 0 when there is no client to hold one.
int FrameOpenGameEnd() { return OpenGameEnd(FrameWindow ? FrameWindow->Client() : nullptr) ? 1 : 0; }
void FrameCloseGameEnd() { CloseGameEnd(); }

void DrawGameEndMap(QImage& picture, GameEndReplay& replay)
{
    DrawContext dc{&picture};
    StretchBits(dc, 0, 0, kGameEndPictureSize, kGameEndPictureSize, WorldOverviewBitmap(), 0, 0, kOverviewUsed,
                kOverviewUsed, RasterOp::Copy);
    // ResetReplayOwners alters the replay and returns the frames to draw, so this loop is more
    // than painting.
    for (const AreaFrame& frame : ResetReplayOwners(replay, TheHistory()))
        DrawAreaFrame(picture, frame.area, frame.colour);
}

// An area or colour out of range draws nothing. For area 0 the frame starts at 2,2 with a side of
// 28, covering pixels 2..29, so frames of adjoining cells stay 4 pixels apart.
void DrawAreaFrame(QImage& picture, int area, int colour)
{
    if (area < 0 || area >= kAreaCount || colour < 0 || colour >= kCampColorCount)
        return;
    const int x = area % kAreaColumns * kCellSize + kFrameInset, y = area / kAreaColumns * kCellSize + kFrameInset;
    const int side = kCellSize - 2 * kFrameInset;
    const QColor c = CampQColor(colour);
    QPainter painter(&picture);
    painter.fillRect(x, y, side, kFrameWidth, c);
    painter.fillRect(x, y + side - kFrameWidth, side, kFrameWidth, c);
    painter.fillRect(x, y, kFrameWidth, side, c);
    painter.fillRect(x + side - kFrameWidth, y, kFrameWidth, side, c);
}

// Adds the picture's place in the window, which DrawAreaFrame leaves out: area 0 is the 32-pixel
// square at 4,34.
void InvalidateAreaCell(QWidget& window, int area)
{
    window.update(area % kAreaColumns * kCellSize + kPictureX, area / kAreaColumns * kCellSize + kPictureY, kCellSize,
                  kCellSize);
}
