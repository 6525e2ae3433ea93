// Battle turns: the rotation of the acting camp, the computer run as the rules see it, the
// computer's action requests, the start of the player's turn and the next-troop command.
#pragma once

#include "rules/battle_winner.h"  // CheckAreaWinner, EndAreaBattle

// The computer run.
/// `IsThinkRunning`: whether a computer run is in progress.
bool IsThinkRunning();
/// `SetThinkRunning`: sets the run flag.
void SetThinkRunning(bool running);
/// `IsThinkPaused`: the run makes no step while paused.
bool IsThinkPaused();
/// `ToggleThinkPause`: pauses or resumes the run in progress (and the computer-executing flag).
void ToggleThinkPause();
/// `SetThinkEndsPlayerTurn`: 1 the computer finishes the player's turn; the player's troops
/// that have used part of their actions end their turn.
void SetThinkEndsPlayerTurn(int computerFinishes);
/// `PrepareThinkStart`: the run starts from the recorded acting camp, else the player's.
void PrepareThinkStart();
/// `PrepareThinkResume`: 1 when no computer camp was acting (nothing to resume); else steps
/// the camp back so that the next turn advance gives it its turn again, and answers 0.
int PrepareThinkResume();
/// `BeginThinkRun`: advances to the first camp of the run and enters the run's command mode.
void BeginThinkRun();
/// `StepThinkRun`: one step of the run; 1 when the run is finished.
int StepThinkRun();
/// `EndThinkRun`: closes the run; starts the player's turn unless the run was interrupted or
/// the battle ended during it.
void EndThinkRun();
/// `ExecuteActionRequest`: carries out the computer's action request as the player's clicks
/// would; a request whose troop or target is gone is skipped before anything is picked.
void ExecuteActionRequest();
/// The camp acting in the run now (0 the player's turn).
int CurrentThinkCamp();
/// Forgets the run state between battles and tests.
void ResetBattleTurnState();

// Turns.
/// `StartBattleTurn`: the start of the player's turn (command 95).
void StartBattleTurn();
/// `CheckWinAtTurnEnd`: the turn-limit rule names the winner, announced, and concludes the battle.
int CheckWinAtTurnEnd();
/// `ArriveReinforcements`: the divisions joining this turn arrive.
void ArriveReinforcements();
/// `SelectNextTroop`: selects the next troop of the player that may act (command 311).
void SelectNextTroop();
/// `RefreshMapViews`: rebuilds the sight map and redraws the battle views after a change.
void RefreshMapViews();
