// The ending "Q7Ending": the commanders parade on the ending picture beside the staff roll
// "q7sroll" while the ending music plays once, the frame minimised meanwhile.
#pragma once

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "shell/ending.h"

inline constexpr int kEndingClientWidth = 600;
inline constexpr int kEndingClientHeight = 440;
inline constexpr int kEndingFrameWidth = 620;   ///< the window with its frame, for placing it
inline constexpr int kEndingFrameHeight = 480;
inline constexpr int kEndingFontHeight = 16;

/// "q7sroll": the staff text scrolling up over the ending picture's own rectangle.
class StaffRollWin : public QWidget {
    Q_OBJECT
public:
    StaffRollWin(const QImage* background, QWidget* parent);

    /// One step of its timer (tests call it in place of the timer).
    void Tick();
    const StaffRoll& Roll() const { return roll_; }
    const QImage& Work() const { return work_; }
    bool TimerRunning() const { return timer_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Compose();

    const QImage* background_;  ///< the ending picture
    QImage work_;               ///< the roll as the next paint shows it
    QStringList lines_;
    StaffRoll roll_;
    bool stopShown_ = false;  ///< the stopping frame has been painted
    QTimer timer_;
};

class EndingWin : public QWidget {
    Q_OBJECT
public:
    EndingWin();
    ~EndingWin() override;

    /// The creation steps; false when a picture is missing (the window then goes at once).
    bool Create();

    /// One step of the parade's timer, and the closing timer's tick.
    void ParadeTick();
    void CloseTick();

    const QImage& Picture() const { return picture_; }
    const EndingParade& Parade() const { return parade_; }
    StaffRollWin* Roll() const { return roll_; }
    QTimer& ParadeTimer() { return paradeTimer_; }
    QTimer& CloseTimer() { return closeTimer_; }
    /// The window as it shows: the picture with the roll over it.
    QImage Composed() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void DrawCommander(int commander);
    void TearDown();

    QImage picture_;  ///< "Q7ENDING.BMP", drawn on by the parade
    QImage panel_;    ///< "TAICHO.BMP"
    StaffRollWin* roll_ = nullptr;
    EndingParade parade_;
    std::uint8_t savedBgm_ = 0;
    QTimer paradeTimer_;
    QTimer closeTimer_;
    bool tornDown_ = false;
};

/// The ending while it is open (the frame reads it on minimising and restoring).
extern QPointer<EndingWin> EndingWindow;

/// `OpenEnding`: raises the open ending, or creates and shows it and minimises the frame.
EndingWin* OpenEnding();
/// `CloseEnding`: closes it when open.
void CloseEnding();
bool IsEndingOpen();
/// `LoadEndingFace`: the commander's face, the program's default face for face 0; null for
/// none.
QImage LoadEndingFace(int commander);
