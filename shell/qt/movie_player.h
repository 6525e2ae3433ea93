// The film player: our stand-in for the digital-video device. The film is read whole by the
// checked reader and drawn frame by frame by a timer at the film's own period into a child
// window of the caller; the last frame posts the "play completed" notice to the window that
// asked for it.
#pragma once

#include <filesystem>

class QObject;
class QWidget;

/// The code posted (through plat::PostUser) when the film has played to its end.
inline constexpr int kMoviePlayCompleted = 0x3B9;  ///< the device's "notify" message number

/// `InitAviDevice`: 1, the player always exists.
int InitAviDevice();
/// `CloseAviDevice`: releases the player's timer.
void CloseAviDevice();
/// `OpenMovie`: closes an open film first, reads `path` and shows its window as a child of
/// `parent` at (0, 0); 1 when open. A film that cannot be read shows "Unable to open
/// Movie = %s" (a warning owned by `parent`) and answers 0.
int OpenMovie(QWidget* parent, const std::filesystem::path& path);
/// `PositionMovie`: moves the film's window to (x, y) at the film's size (while one is open).
void PositionMovie(int x, int y);
/// `PlayMovie`: toggles playing (mode 0 forces it off): off pauses, on plays forward (mode 2
/// backwards) and posts the notice to `window` at the end.
void PlayMovie(QObject* window, int mode);
/// `CloseMovie`: closes the film, clears the open and playing flags and repaints `window`.
void CloseMovie(QWidget* window);

// For tests: the player's state and one step of its timer.
bool MovieOpen();
bool MoviePlaying();
int MovieFrame();        ///< the frame shown
int MovieFrameCount();
int MoviePeriodMs();     ///< the timer's period
QWidget* MovieWindow();  ///< null while no film is open
/// One tick of the timer: the next frame, or the notice after the last.
void StepMovie();
