// The computer-run status window "コンピュータ思考中・・・" and the run's message loop: services
// of the computer player's windows.
#pragma once

/// `CreateThinkWindow`: opens the status window owned by the frame; 0 when it cannot (the run
/// goes on without it).
int CreateThinkWindow();
/// `DestroyThinkWindow`: closes the status window when it is open. Answers 1.
int DestroyThinkWindow();
/// `RepaintThinkWindow`: repaints the status window at once when it is open.
void RepaintThinkWindow();
/// `PumpThinkMessages`: runs the computer run to its end, one step whenever the program is idle
/// and the run is not paused; a quit ends it at once. Answers 1.
int PumpThinkMessages();
