// The automatic resolution of the contested areas left at the end of the execution phase, and
// the camps of the current battle.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/campaign_types.h"

inline constexpr int kBattleCampDefender = 1;  ///< GetBattleCampSet: the defending camp
inline constexpr int kAreaProcessingTickMs = 30;  ///< one contested area per tick

/// `GetBattleCampSet`: mode 1 the last camp whose battle role is defender (0 none); any other
/// mode the bit set of the camps taking part (bit camp - 1).
int GetBattleCampSet(int mode);
/// `RunAreaProcessing`: resolves every contested area in the dialog "他国処理" and starts the
/// new week (phase 1), or ends the game (phase 5); when the game goes on, the weekly report
/// and the reinforcement cost follow.
void RunAreaProcessing();

// The run, tick by tick: the dialog's timer and the headless run call these.
/// Starts a run at area 0.
void BeginAreaProcessing();
/// The area the next tick looks at (0..63), or -1 when the run is past area 63.
int AreaProcessingPosition();
/// One tick: when the area at the position is contested, `announce` is told its line "%s 処理"
/// (UTF-8), then it is resolved; then the position advances. Answers true after area 63.
bool StepAreaProcessing(const std::function<void(const std::string&)>& announce);
/// The run's end: phase 1, the new week and, when the game goes on, the phase's windows.
void FinishAreaProcessing();
/// `ProcessContestedArea`: the tick's work for a contested area: the resolution, its result,
/// the history, the new owner, the battle left behind cleared, the recounts.
void ProcessContestedArea(int area);
/// The line "%s 処理" of the area: its name, or its grid code when the name is empty.
std::string AreaProcessingLine(int area);
/// `RunAreaProcessingDialog`: the modal dialog `BATTLE_AREA` over the run (both definitions
/// run the ticks to the end and the run's end).
void RunAreaProcessingDialog();

// One area.
/// `ResolveAreaBattle`: resolves the area without a battle map; answers the winning camp, 0 none.
int ResolveAreaBattle(int area);
/// `ApplyAreaBattleResult`: the winner's divisions hold, the others withdraw or are destroyed.
void ApplyAreaBattleResult(int area, int winner);
/// `MarkBattleTroopsOnMap`: every existing troop of every participant division gets the
/// on-map bit.
void MarkBattleTroopsOnMap();
/// `SumCampStrength`: the strength of each camp's participating troops, by camp 1..8.
void SumCampStrength(int32_t strengths[kCampCount + 1]);
/// The camp with the largest strength when exactly one has it (the owner's counting 3/2);
/// 0 on a shared largest strength or all 0.
int PickStrongestCamp(const int32_t strengths[kCampCount + 1], int owner);

// One fight.
/// `AutoFight`: troop index `attacker` against `defender`; 1 fought, 0 when the attacker has no
/// usable weapon against it. Its results stay in the fight's experience list.
int AutoFight(int attacker, int defender);
/// `ChooseCounterSlot`: the weapon slot with which side 0 or 1 fires back, -1 for none.
int ChooseCounterSlot(int side);
/// `AutoShoot`: one volley of side 0 or 1 at the other; -1 when it has no shots.
int AutoShoot(int side);

/// `ShowReinforcementCost`: "補充による消費工業力:%d\t現工業力:%d" (caption "工業力", OK only).
void ShowReinforcementCost();
