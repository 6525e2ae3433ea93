// Battle turns, the computer run and the winner of a battle area.
#pragma once

/// Whether a computer run is in progress.
bool IsThinkRunning();
/// Pauses or resumes the computer run in progress.
void ToggleThinkPause();
/// 1: the computer finishes the player's turn; 0: the player gives the orders.
void SetThinkEndsPlayerTurn(int computerFinishes);
/// Selects the next troop of the player that may act (command 311).
void SelectNextTroop();
/// Rebuilds the sight map and redraws the battle views after a change.
void RefreshMapViews();
/// The camp that has won the battle area, or 0; `turnLimitRule` 1 at the turn limit.
int CheckAreaWinner(int turnLimitRule);
/// Concludes the battle for `winner`.
int EndAreaBattle(int winner);
