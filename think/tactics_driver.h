// The computer player's tactical driver: a camp's battle turn as a fixed plan of steps, each
// queuing orders that the driver hands to the rules one per tick, and the troop tests the
// steps share.
#pragma once

#include <cstdint>

#include "data/force_types.h"
#include "think/action_request.h"

inline constexpr int kThinkSteps = 29;             ///< steps 0..28 of a camp's plan
inline constexpr int kThinkCursorDone = kTroopCount;  ///< troop cursor: no troop left
inline constexpr uint8_t kBlockMapsValid = 0x01;   ///< validity: `AnalyzeBlockMaps` is current
inline constexpr uint8_t kBlockForcesValid = 0x02; ///< validity: `AnalyzeBlockForces` is current

/// The driver's state during a run.
struct TacticsDriver {
    int8_t camp = 0;           ///< thinking camp 1..8; 0 none
    int campIndex = 0;         ///< thinking camp - 1
    int step = 0;              ///< current step 0..28
    uint8_t validity = 0;      ///< kBlockMapsValid | kBlockForcesValid
    int troopCursor = 0;       ///< where the current step's troop scan goes on
    int preparedRange = 0;     ///< troop number whose range the step has left in the grid; 0 none
    int8_t tries[kTroopCount] = {};   ///< orders taken from the queue per troop this plan
    uint16_t seen[kTroopCount] = {};  ///< "look" words at the last snapshot
};

extern TacticsDriver TheTacticsDriver;
/// `ThinkRefuelCheck`: the block-value moves' refuel check, switched off by every new step.
extern uint8_t ThinkRefuelCheck;

/// `ThinkTacticsStep`: one tick of camp 1..8's plan; 1 when the request holds an action or the
/// plan has just finished (status 0xFF), 0 when nothing is carried out this tick.
int ThinkTacticsStep(int camp);
/// `ResetThinkOrders`: no thinking camp, step 0, evaluation stale, the queue empty.
void ResetThinkOrders();
/// `InvalidateBlockForces`: the blocks' forces were evaluated for another camp; the thinking
/// camp evaluates them again before its next step.
void InvalidateBlockForces();
/// `NextThinkStep`: the next step, its troop scan from the start, the refuel check off.
void NextThinkStep();

/// `GetTroopActState`: 1 when troop index `troop` cannot act for the thinking camp (off the map,
/// another camp's, acted, no actions); 2 inside a building or aboard with more than half its
/// fuel, 1 there with less; 0 standing free.
int GetTroopActState(int troop);
/// `CheckTroopCanMove`: 0 when the troop may move (on the map by itself, the thinking camp's,
/// with actions and move points left), else 1. The acted bit is not looked at.
int CheckTroopCanMove(int troop);
/// `CountSortieCandidates`: aircraft and helicopters of the thinking camp waiting aboard with
/// more than half their fuel.
int CountSortieCandidates();
/// `CountNewlySeenEnemies`: camp 0 takes the snapshot of every troop's "look"; camp 1..8 counts
/// the other camps' troops that camp has come to see since, and renews their snapshot.
int CountNewlySeenEnemies(int camp);

// The step table: each step's routine, when it stays, and the validity it leaves on staying.

/// When a step stays on for another run of its routine.
enum class StepStay : uint8_t {
    kNever,     ///< advances whatever the routine answers
    kPositive,  ///< stays while the routine answers above 0
    kNonZero,   ///< stays while the routine answers anything but 0
    kOwnRule,   ///< the routine answers a StepVerdict itself
};

/// What a step of its own rule decides.
enum StepVerdict : int { kStepAdvance = 0, kStepStay = 1, kStepEndPlan = 2 };

using StepRoutine = int (*)();

struct TacticsStep {
    StepRoutine routine;        ///< null: nothing to do
    StepStay stay;
    uint8_t keepOnStay;         ///< validity bits kept when the step stays
    uint8_t setOnStay;          ///< validity bits set when the step stays
    bool needsSortie;           ///< runs only while `CountSortieCandidates` finds one
};

/// A test's stand-in for step `step`'s routine under the step's own rule; `ResetTacticsWork`
/// restores the plan.
void SetTacticsStepRoutine(int step, StepRoutine routine);

/// Step 18's routines: fire from where the troops stand, the attack plan and the moves by
/// block value.
struct WatchRoutines {
    StepRoutine fire;
    StepRoutine attack;
    StepRoutine move;
};
/// A test's stand-ins for step 18's routines; `ResetTacticsWork` restores them.
void SetWatchRoutines(const WatchRoutines& routines);

/// Forgets the driver, the order queue, the block evaluation with its once-per-run building
/// sync, and the road regions: the computer player's share of what a test resets beside
/// `ResetBattleWork`.
void ResetTacticsWork();
