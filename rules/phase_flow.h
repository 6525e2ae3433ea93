// The flow of phases: ending a phase, starting a game, the windows of each phase.
#pragma once

#include <cstdint>

/// Battle-area marker: 0 outside phase 3, else the battle area + 1 (the world map marks it).
extern uint8_t BattleAreaMarker;
/// Menu-set flag: the game start has put up the phase menu; the end-of-game paths clear it.
extern uint8_t MenuSetFlag;

/// `EndPhase`: ends the current phase (command 10 outside the tactics phase); 1 when the player
/// declined (nothing changed), else 0. Phase 5 has no next phase: nothing changes, answer 1.
int EndPhase();
/// `StartGame`: starts play after a map (1, a new game) or a game or the emergency save was
/// loaded (any other value).
void StartGame(int opened);
/// `ShowPhaseWindows`: puts up the window set, music and menu of `phase`.
void ShowPhaseWindows(int phase);
/// `SetGamePhase`: sets the game phase and shows its window set.
void SetGamePhase(int phase);
/// `IsGameOver`: 1 and phase 5 when no two hostile camps still hold their capitals.
int IsGameOver();
/// `CountPendingBattleDivisions`: the player's uncarried divisions standing in contested areas.
int CountPendingBattleDivisions();
/// Every camp's sight and the viewer's fog marks rebuilt, as a load makes them: after the
/// battle map was cut or cleared, or the week's weather changed.
void RebuildSightForViewer();
/// `RestoreLoadedGameState`: takes a loaded game's state into the working copies.
void RestoreLoadedGameState();
/// Forgets the window-set memory (the HQ map setting) between games and tests.
void ResetPhaseFlowState();
