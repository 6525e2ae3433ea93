// The status window "コンピュータ思考中・・・" that shows, during a computer run, which troop the
// computer moves and what it does: a service of the computer player's windows.
#pragma once

inline constexpr int kThinkWindowWidth = 232;   ///< outer size, at screen (0, 0)
inline constexpr int kThinkWindowHeight = 136;

/// `RegisterThinkClass`: the window class, registered once per process; 0 on failure.
int RegisterThinkClass();
/// `CreateThinkWindow`: opens the status window owned by the frame; 0 when it cannot (the run
/// goes on without it).
int CreateThinkWindow();
/// `DestroyThinkWindow`: closes the status window when it is open. Answers 1.
int DestroyThinkWindow();
/// `RepaintThinkWindow`: repaints the status window at once when it is open.
void RepaintThinkWindow();
