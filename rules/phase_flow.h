// The flow of phases: ending a phase, starting a game, the windows of each phase.
#pragma once

/// Ends the current phase (command 10 outside the tactics phase).
void EndPhase();
/// Starts play after a map (1) or a game (2) was opened, or the emergency resume (0).
void StartGame(int opened);
/// Puts up the window set of `phase`.
void ShowPhaseWindows(int phase);
/// Sets the game phase and shows its window set.
void SetGamePhase(int phase);
/// Whether the game is over; sets phase 5 when it is.
int IsGameOver();
