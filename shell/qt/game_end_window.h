// The end-of-game report "GameEnd": an MDI child that replays the war history on a small world
// map beside its lines, and leads to the ending or back to the first phase.
#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "shell/game_end_replay.h"

class QMdiArea;

inline constexpr int kGameEndPictureSize = 256;
inline constexpr int kGameEndButtonCount = 6;

/// One of the six owner-drawn buttons 100..105 from "playbmp"; its keys are
/// `GameEndButtonProc`'s.
class GameEndButton : public QAbstractButton {
    Q_OBJECT
public:
    GameEndButton(int id, const QImage* strip, const GameEndReplay& replay, QWidget* parent);
    int Id() const { return id_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int id_;
    const QImage* strip_;
    const GameEndReplay& replay_;
};

/// The window of `GameEndWndProc`.
class GameEndWin : public QWidget {
    Q_OBJECT
public:
    GameEndWin();
    ~GameEndWin() override;

    /// A button's command (100..105).
    void Command(int button);
    /// The restart code.
    void Restart();
    /// One step of the replay timer and of the blink timer (tests call them in place of the
    /// timers).
    void ReplayTick();
    void BlinkTick();
    /// Closed by `CloseGameEnd`: another phase takes over, so nothing follows the closing.
    void CloseQuietly();

    const GameEndReplay& Replay() const { return replay_; }
    const QImage& Picture() const { return picture_; }
    GameEndButton* Button(int id) const;
    QTimer& ReplayTimer() { return replayTimer_; }
    QTimer& BlinkTimer() { return blinkTimer_; }
    /// The number of text lines the panel has room for.
    int VisibleLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Apply(const ReplayEffects& effects);
    void AskFinish();
    void TearDown(bool leadOn);

    GameEndReplay replay_;
    QImage picture_;
    const QImage* buttons_ = nullptr;  ///< "playbmp", held while the window lives
    GameEndButton* buttonList_[kGameEndButtonCount] = {};
    QTimer replayTimer_;
    QTimer blinkTimer_;
    bool quiet_ = false;
    bool tornDown_ = false;
};

/// The report while it is open.
extern QPointer<GameEndWin> GameEndWindow;

/// `OpenGameEnd`: raises the open report, or creates it in the MDI client, maximised.
GameEndWin* OpenGameEnd(QMdiArea* client);
/// `CloseGameEnd`: resumes and pushes the command state, then closes the report.
void CloseGameEnd();

/// `DrawGameEndMap`: the world overview halved into the picture, the starting owners framed
/// and taken into the replay.
void DrawGameEndMap(QImage& picture, GameEndReplay& replay);
/// `DrawAreaFrame`: the 2-pixel frame of one area's cell in camp colour `colour` (0..8).
void DrawAreaFrame(QImage& picture, int area, int colour);
/// `InvalidateAreaCell`: the cell's rectangle in the window, repainted without erasing.
void InvalidateAreaCell(QWidget& window, int area);
