// The program: one instance, start-up, the event loop and shut-down.
#pragma once

/// Runs the game; answers the exit code (0 also when another copy runs).
int RunKorvalis(int argc, char** argv);

#include <QString>

class QApplication;
class DaRuWin;
/// The same inside an application that exists; `started` (if any) sees the frame once
/// it is shown, before the event loop runs.
int RunKorvalisIn(QApplication& app, int argc, char** argv, void (*started)(DaRuWin&) = nullptr);

/// The lock that marks a running copy of the game.
QString InstanceLockPath();

/// `RunOpening`: the film and the logo before the first screen (shell/qt/opening.cpp); sends
/// the frame its code 8 for the music; answers the last screen's result.
int RunOpening();
