// The tactical driver: the step table of a camp's plan, its tick, and the shared troop tests.
#include "think/tactics_driver.h"

#include <algorithm>
#include <array>

#include "data/alliances.h"
#include "data/battle_types.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "think/block_eval.h"
#include "think/order_queue.h"
#include "think/supply_runs.h"
#include "think/tactical_steps.h"
#include "think/terrain_regions.h"
#include "think/think_windows.h"

// Plays a camp's battle turn as a table of steps, spread over many calls of one tick each. A tick
// first hands out a queued order; only with an empty queue does it refresh the stale block
// evaluation and run the current step. The step's routine queues orders, and its answer decides
// whether the step stays for another run or the next one begins. Step, cursor and validity bits
// live in TheTacticsDriver between ticks, and the troop tests read the thinking camp from there,
// so it must be set first.
TacticsDriver TheTacticsDriver;
uint8_t ThinkRefuelCheck = 0;

namespace {

constexpr int kLowSupply = 30, kHighSupply = 45;  ///< thresholds of the two supply runs
constexpr int kSortieEndStep = 25;                ///< steps 21..24 go on at 26 without sorties
constexpr uint8_t kKeepAll = 0xFF;

TacticsDriver& D() { return TheTacticsDriver; }

bool IsOnMapFlag(const Troop& t) { return (t.flag & kTroopDeployed) != 0; }

int StartPlan()
{
    const int c = D().campIndex;
    if (Camps == nullptr || Troops == nullptr) return kStepEndPlan;  // no battle to play
    if (TheBattleRecord.camps[c].role == kRoleNone || Camps[c].capitalArea == 0) return kStepEndPlan;
    // RefreshEvaluation has already run in this tick; clearing the bits makes it run again before
    // step 1 and discards what was left from the camp before.
    D().validity = 0;
    std::fill(std::begin(D().tries), std::end(D().tries), int8_t{0});
    return kStepAdvance;
}

int EndPlan() { return kStepEndPlan; }

int GuardCapital()
{
    ThinkGuardCapital();
    return 0;
}

int TakeSightSnapshot()
{
    // Advances here and then answers kStepStay, so RunCurrentStep does not add a second step: 17
    // becomes 18, not 19.
    NextThinkStep();
    CountNewlySeenEnemies(0);
    return kStepStay;  // already advanced
}

constexpr WatchRoutines kWatch = {ThinkFireFromPlace, +[] { return ThinkAttackPlan(0); },
                                   +[] { return ThinkMoveByBlockValue(0); }};
WatchRoutines watch = kWatch;

/// Moves by block value while watching for enemies that come into sight.
int WatchAndMove()
{
    // Enemies that came into sight are fired at, else attacked, before anyone moves on.
    if (CountNewlySeenEnemies(D().camp) > 0 && (watch.fire() > 0 || watch.attack() > 0)) return kStepStay;
    // Also reached when new enemies appeared but neither routine queued an order. The count has
    // renewed the snapshot, so an enemy that stays in sight sets this off once.
    if (watch.move() > 0) {
        // RunCurrentStep leaves the validity alone for a step of its own rule, so the bit is set
        // here.
        D().validity |= kBlockForcesValid;
        return kStepStay;
    }
    // A cursor short of kThinkCursorDone means the scan has troops left, so fire gets another try
    // before the step ends.
    if (D().troopCursor < kThinkCursorDone && watch.fire() > 0) return kStepStay;
    return kStepAdvance;
}

constexpr TacticsStep Step(StepRoutine routine, StepStay stay = StepStay::kPositive, uint8_t keep = kKeepAll,
                           uint8_t set = 0, bool sortie = false)
{
    return {routine, stay, keep, set, sortie};
}

constexpr uint8_t kBothValid = kBlockMapsValid | kBlockForcesValid;

/// The plan. Step 18 stays on the fire and attack routines before it moves by block value.
constexpr std::array<TacticsStep, kThinkSteps> kPlan = {{
    Step(StartPlan, StepStay::kOwnRule),                                              // 0
    Step(ThinkTransformTroops),                                                       // 1
    Step(GuardCapital, StepStay::kNever),                                             // 2
    Step(+[] { return ThinkOccupy(0); }, StepStay::kPositive, 0, kBothValid),         // 3
    Step(+[] { return ThinkSendToSupply(kLowSupply); }),                              // 4
    Step(ThinkPlaceTroops),                                                           // 5
    Step(+[] { return ThinkFirePositions(0); }),                                      // 6
    Step(ThinkFireFromPlace, StepStay::kPositive, 0, kBlockForcesValid),              // 7
    Step(+[] { return ThinkAttackPlan(1); }, StepStay::kPositive, 0, kBlockForcesValid),  // 8
    Step(+[] { return ThinkOccupy(1); }, StepStay::kPositive, 0, kBothValid),         // 9
    Step(nullptr, StepStay::kNever),                                                  // 10
    Step(ThinkMoveReadyTroops),                                                       // 11
    Step(+[] { return ThinkSendToSupply(kHighSupply); }),                             // 12
    Step(ThinkRedeploy),                                                              // 13
    Step(ThinkPlaceSupportTroops),                                                    // 14
    Step(ThinkTacticalMoves),                                                         // 15
    Step(+[] { return ThinkAttackPlan(0); }, StepStay::kPositive, 0, kBlockForcesValid),  // 16
    Step(TakeSightSnapshot, StepStay::kOwnRule),                                      // 17
    Step(WatchAndMove, StepStay::kOwnRule),                                           // 18
    Step(+[] { return ThinkMoveByBlockValue(1); }, StepStay::kPositive, kKeepAll, kBlockForcesValid),  // 19
    Step(ThinkTransformTroops),                                                       // 20
    Step(+[] { return ThinkOccupy(0); }, StepStay::kNonZero, kKeepAll, 0, true),      // 21
    Step(ThinkPlaceTroops, StepStay::kNonZero, kKeepAll, 0, true),                    // 22
    Step(+[] { return ThinkSendToSupply(kLowSupply); }, StepStay::kNonZero, kKeepAll, 0, true),  // 23
    Step(+[] { return ThinkAttackPlan(0); }, StepStay::kNonZero, kKeepAll, 0, true),  // 24
    Step(nullptr, StepStay::kNever),                                                  // 25
    Step(+[] { return ThinkSendToSupply(kHighSupply); }, StepStay::kNonZero),         // 26
    Step(ThinkFireFromPlace),                                                         // 27
    Step(EndPlan, StepStay::kOwnRule),                                                // 28
}};

std::array<TacticsStep, kThinkSteps> plan = kPlan;

/// Runs the current step and answers whether the plan ended.
bool RunCurrentStep()
{
    if (D().step < 0 || D().step >= kThinkSteps) return true;  // a plan never runs past its end
    const TacticsStep& s = plan[size_t(D().step)];
    if (s.needsSortie && CountSortieCandidates() == 0) {
        // NextThinkStep adds one, so 25 leads to step 26 with the cursor rewound.
        D().step = kSortieEndStep;
        NextThinkStep();
        return false;
    }
    const int result = s.routine != nullptr ? s.routine() : 0;
    bool stays = false;
    switch (s.stay) {
    case StepStay::kNever: break;
    case StepStay::kPositive: stays = result > 0; break;
    case StepStay::kNonZero: stays = result != 0; break;
    case StepStay::kOwnRule:
        if (result == kStepEndPlan) return true;
        stays = result == kStepStay;
        break;
    }
    if (s.stay == StepStay::kOwnRule) {
        if (!stays) NextThinkStep();
        return false;
    }
    // Validity changes only on a stay. With both bits set (0x03), keep 0 and set 0x02 leave 0x02:
    // the maps are evaluated again before the next run, the forces are not.
    if (stays)
        D().validity = uint8_t((D().validity & s.keepOnStay) | s.setOnStay);
    else
        NextThinkStep();
    return false;
}

/// The camp's plan is over: the rules rotate to the next camp, and the blocks are evaluated for
/// the player's camp.
void FinishPlan()
{
    D().camp = 0;
    D().step = 0;
    D().campIndex = 0;
    ClearThinkAction();
    TheActionRequest.status = kThinkPlanFinished;
    TheActionRequest.action = kThinkNoAction;
    // The blocks now hold the player's camp while the validity bits keep their old values;
    // StartPlan clears them before step 1 of the next plan.
    TheBlockEvaluation.camp = int8_t(PlayerCampWork);
    AnalyzeBlockForces(PlayerCampWork);
    RepaintThinkMap();
}

/// Refreshes the stale parts of the evaluation for the thinking camp.
void RefreshEvaluation(int camp)
{
    if ((D().validity & kBlockMapsValid) == 0) {
        TheBlockEvaluation.camp = int8_t(camp);
        AnalyzeBlockMaps();
        D().validity |= kBlockMapsValid;
    }
    if ((D().validity & kBlockForcesValid) == 0) {
        TheBlockEvaluation.camp = int8_t(camp);
        AnalyzeBlockForces(camp);
        D().validity |= kBlockForcesValid;
        RepaintThinkMap();
    }
}

}  // namespace

int ThinkTacticsStep(int camp)
{
    D().camp = int8_t(camp);
    if (camp == 0) return 1;
    D().campIndex = camp - 1;
    // Cleared before the step runs, so a nonzero value further down can only come from this tick.
    D().preparedRange = 0;
    ClearThinkAction();
    int r = ExecThinkOrder();
    // Anything but an empty queue ends the tick, so the current step runs only after the earlier
    // orders have gone out.
    if (r != kOrderQueueEmpty) return r == kOrderReady ? 1 : 0;
    RefreshEvaluation(camp);
    if (RunCurrentStep()) {
        FinishPlan();
        return 1;
    }
    // The step left a troop's range in the grid, so its order goes out in the same tick, before
    // another range calculation can overwrite the grid. Without a prepared range, orders wait for
    // the next tick.
    if (D().preparedRange != 0) {
        r = ExecThinkOrder();
        if (r != kOrderQueueEmpty) return r == kOrderReady ? 1 : 0;
        D().preparedRange = 0;
    }
    TheActionRequest.action = kThinkNoAction;
    return 0;
}

// Leaves the tries, the snapshot and the cursor as they are: StartPlan clears the first, step 17
// renews the second and the next NextThinkStep rewinds the third.
void ResetThinkOrders()
{
    D().camp = 0;
    D().step = 0;
    D().validity = 0;
    ClearThinkOrders();
}

void InvalidateBlockForces() { D().validity = uint8_t(D().validity & ~kBlockForcesValid); }

void NextThinkStep()
{
    ++D().step;
    D().troopCursor = 0;
    ThinkRefuelCheck = 0;
}

int GetTroopActState(int troop)
{
    if (Troops == nullptr || !IsTroopIndex(troop)) return 1;
    const Troop& t = Troops[troop];
    if (!IsOnMapFlag(t) || t.camp != D().camp || (t.flag & kTroopActed) != 0 || t.at_mx == 0) return 1;
    // Half is an integer division: with def_fuel 75 the limit is 37, so fuel 38 answers 2 and 37
    // answers 1.
    if ((t.flag & (kTroopInGarrison | kTroopCarried)) != 0) return t.fuel > t.def_fuel / 2 ? 2 : 1;
    return 0;
}

int CheckTroopCanMove(int troop)
{
    if (Troops == nullptr || !IsTroopIndex(troop)) return 1;
    const Troop& t = Troops[troop];
    // Troops inside or aboard are refused here whatever their fuel, unlike in GetTroopActState.
    if (!IsOnMapFlag(t) || (t.flag & (kTroopInGarrison | kTroopCarried)) != 0) return 1;
    if (t.camp != D().camp || t.at_mx == 0 || t.mv_mx == 0) return 1;
    return 0;
}

int CountSortieCandidates()
{
    int count = 0;
    if (Troops == nullptr) return 0;
    for (int i = 0; i < kTroopCount; ++i) {
        const Troop& t = Troops[i];
        // State 2 also covers troops inside buildings, so the carried bit has to be tested as
        // well.
        if (GetTroopActState(i) == 2 && t.altitude <= kClassHeli && (t.flag & kTroopCarried) != 0) ++count;
    }
    return count;
}

int CountNewlySeenEnemies(int camp)
{
    if (Troops == nullptr) return 0;
    if (camp == 0) {
        // A troop off the map is stored as 0, so if it appears later in a camp's sight it counts
        // as new.
        for (int i = 0; i < kTroopCount; ++i) D().seen[i] = IsOnMapFlag(Troops[i]) ? Troops[i].look : 0;
        return 0;
    }
    const uint16_t bit = GetCampBit(camp);
    int count = 0;
    for (int i = 0; i < kTroopCount; ++i) {
        const Troop& t = Troops[i];
        if (!IsOnMapFlag(t) || t.camp == 0 || t.camp == camp) continue;
        if ((t.look & bit) != 0 && (D().seen[i] & bit) == 0) ++count;
        // Storing the whole word also records lost sight, so an enemy found out of sight by one
        // count and in sight by the next is counted anew.
        D().seen[i] = t.look;
    }
    return count;
}


// Only the routine is replaced; at() throws for a step outside the table.
void SetTacticsStepRoutine(int step, StepRoutine routine) { plan.at(size_t(step)).routine = routine; }
void SetWatchRoutines(const WatchRoutines& routines) { watch = routines; }

void ResetTacticsWork()
{
    TheTacticsDriver = TacticsDriver{};
    ThinkRefuelCheck = 0;
    ClearThinkOrders();
    plan = kPlan;
    watch = kWatch;
    ResetBlockEvaluation();
    std::fill(std::begin(RoadRegionCells), std::end(RoadRegionCells), uint8_t{0});
}
