// The tactical driver: the step table's stay rules and validity, the sortie gate, the sight
// snapshot, and the end of a camp's plan.
#include <vector>

#include "think_fixture.h"

#include "think/block_eval.h"

namespace think_test {
namespace {

using namespace battle_rules_test;

std::vector<int> answers;  ///< what the recording routine answers, front first
std::vector<int> ran;      ///< the steps it ran at

// Stands in for a step's routine. It notes the step and hands out the next prepared answer; with
// none left it answers 0, which lets the driver move on.
int Recording()
{
    ran.push_back(TheTacticsDriver.step);
    if (answers.empty()) return 0;
    const int a = answers.front();
    answers.erase(answers.begin());
    return a;
}

int cursorAfterMove = 0;  ///< the troop cursor the block-value move leaves

/// Step 18's recording routines: 1 fire, 2 attack, 3 move.
int Watching(int routine)
{
    const int answer = Recording();
    ran.back() = routine;  // which routine ran, not at which step
    if (routine == 3) TheTacticsDriver.troopCursor = cursorAfterMove;
    return answer;
}

// Fixture for the driver tests. It sets up a camp whose plan can run and lets a test start a
// single tick at a chosen step.
class TacticsDriverTest : public ThinkFixture {
protected:
    void SetUp() override
    {
        ThinkFixture::SetUp();
        // These vectors are globals and would otherwise carry answers and records into the next
        // test or row.
        answers.clear();
        ran.clear();
        TheBattleRecord.camps[kThinker - 1].role = kRoleAttacker;
        // A capital area of 0 ends the plan at the first tick, so the tests need another value
        // here.
        Camps[kThinker - 1].capitalArea = 10;
    }

    /// One tick at `step` with every evaluation current.
    static int TickAt(int step, uint8_t validity = kBlockMapsValid | kBlockForcesValid)
    {
        // Overwrites the driver's step and validity. A test that wants the driver to continue from
        // its own state must call ThinkTacticsStep directly.
        TheTacticsDriver.step = step;
        TheTacticsDriver.validity = validity;
        return ThinkTacticsStep(kThinker);
    }
};

TEST_F(TacticsDriverTest, StepsStayWhileTheirRoutineQueuesAndLeaveTheirValidity)
{
    // One row is one tick: the routine's answer goes in, and the next step and the validity bits
    // come out.
    struct Case {
        int step;
        int answer;
        int stepAfter;
        uint8_t validityAfter;
    };
    constexpr uint8_t kBoth = kBlockMapsValid | kBlockForcesValid;
    const Case cases[] = {
        {1, 1, 1, kBoth},
        {1, 0, 2, kBoth},
        {1, -1, 2, kBoth},                   // stays only above 0
        {3, 1, 3, kBoth},
        {7, 1, 7, kBlockForcesValid},        // the terrain is evaluated again
        {16, 2, 16, kBlockForcesValid},
        {19, 1, 19, kBoth},
        {26, -1, 26, kBoth},                 // stays on anything but 0
        {26, 0, 27, kBoth},
        {27, 1, 27, kBoth},
    };
    for (const Case& c : cases) {
        // Also clears the record, so the comparison below proves that the routine ran exactly once
        // in this row.
        SetUp();
        SetTacticsStepRoutine(c.step, Recording);
        answers = {c.answer};
        EXPECT_EQ(TickAt(c.step), 0) << "step " << c.step;
        EXPECT_EQ(ran, std::vector<int>{c.step});
        EXPECT_EQ(TheTacticsDriver.step, c.stepAfter) << "step " << c.step << " answer " << c.answer;
        EXPECT_EQ(TheTacticsDriver.validity, c.validityAfter) << "step " << c.step << " answer " << c.answer;
        // A tick that runs a routine hands nothing out, whether the step stays or advances.
        EXPECT_EQ(TheActionRequest.action, kThinkNoAction);
    }
}

TEST_F(TacticsDriverTest, StaleEvaluationIsRefreshedForTheThinkingCampBeforeTheStep)
{
    SetTacticsStepRoutine(5, Recording);
    // With validity 0 both evaluations are stale. One tick must renew them for the thinking camp
    // and still run the step.
    TickAt(5, 0);
    EXPECT_EQ(TheTacticsDriver.validity, kBlockMapsValid | kBlockForcesValid);
    EXPECT_EQ(TheBlockEvaluation.camp, kThinker);
    EXPECT_EQ(ran, std::vector<int>{5});
}

TEST_F(TacticsDriverTest, OrdersAreHandedOutBeforeTheStepRunsAgain)
{
    PlaceTroop(1, kThinker, kTankType, 10, 10);
    // The plus sign turns the lambda into a plain function pointer. The recorded answer is 0, so
    // it is the queued order that keeps the driver at step 5.
    SetTacticsStepRoutine(5, +[] { return Recording() + AddThinkOrder(1, kCmdFire, 0, 0, 10, 10, 0); });
    answers = {0};
    EXPECT_EQ(TickAt(5), 0) << "queuing takes a tick";
    // Called directly, so that the state left by the first tick decides. The single entry in the
    // record shows that the routine did not run again before its order was handed out.
    EXPECT_EQ(ThinkTacticsStep(kThinker), 1) << "the order is handed out next";
    EXPECT_EQ(TheActionRequest.action, kCmdFire);
    EXPECT_EQ(ran, std::vector<int>{5});
    EXPECT_EQ(TheTacticsDriver.step, 5);
}

TEST_F(TacticsDriverTest, SortieStepsRunOnlyWithAircraftWaitingAboard)
{
    for (int step = 21; step <= 24; ++step) SetTacticsStepRoutine(step, Recording);
    // With no aircraft aboard, the tick at 21 goes straight to 26 and none of the recorded steps
    // runs.
    TickAt(21);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(TheTacticsDriver.step, 26);

    Troop& plane = PlaceTroop(1, kThinker, kBomberType, 10, 10);
    // Assigned, not added, so the plane has just these two bits: it is deployed and carried by
    // another troop.
    plane.flag = kTroopDeployed | kTroopCarried;
    plane.fuel = uint16_t(plane.def_fuel / 2 + 1);
    EXPECT_EQ(CountSortieCandidates(), 1);
    // A negative answer keeps step 22 in place, so sortie steps do not stay only on answers above
    // 0.
    answers = {-1};
    TickAt(22);
    EXPECT_EQ(ran, std::vector<int>{22});
    EXPECT_EQ(TheTacticsDriver.step, 22);
    plane.fuel = uint16_t(plane.def_fuel / 2);
    EXPECT_EQ(CountSortieCandidates(), 0) << "half its fuel is not enough";
}

// Follows the order of routines inside step 18. Newly seen enemies bring fire, then attack, then
// move, stopping at the first that queues. Otherwise the move comes first, and fire follows only
// if the move queued nothing and its cursor is not at the end. The step advances when nothing was
// queued.
TEST_F(TacticsDriverTest, StepEighteenFiresAndAttacksAtNewlySeenEnemiesBeforeMoving)
{
    struct Case {
        const char* name;
        bool newlySeen;
        std::vector<int> answers;  ///< fire, attack, move, fire again, as far as they run
        std::vector<int> ran;      ///< 1 fire, 2 attack, 3 move
        int stepAfter;
        int cursor;                ///< the troop cursor the move leaves
    };
    SetWatchRoutines({+[] { return Watching(1); }, +[] { return Watching(2); }, +[] { return Watching(3); }});
    const Case cases[] = {
        {"seen: fire queues", true, {1}, {1}, 18, 0},
        {"seen: no fire, the attack plan", true, {0, 1}, {1, 2}, 18, 0},
        {"seen: neither, then moves", true, {0, 0, 1}, {1, 2, 3}, 18, 0},
        {"none seen: moves at once", false, {1}, {3}, 18, 0},
        {"none seen: no move, fire while troops are left", false, {0, 1}, {3, 1}, 18, 5},
        {"none seen: nothing, advance", false, {0, 0}, {3, 1}, 19, 5},
        {"none seen: the scan ran out", false, {0}, {3}, 19, kThinkCursorDone},
    };
    for (const Case& c : cases) {
        // Rows reset by hand what they use, and the routines installed above serve all of them.
        Troops[0] = Troop{};
        Troop& enemy = PlaceTroop(1, kPlayer, kTankType, 10, 10);
        enemy.look = 0;
        // Takes the snapshot while the enemy is unseen. Setting its sight bit afterwards is what
        // makes it newly seen; in the opposite order it would already be known.
        CountNewlySeenEnemies(0);
        if (c.newlySeen) enemy.look = GetCampBit(kThinker);
        ran.clear();
        answers = c.answers;
        cursorAfterMove = c.cursor;
        TickAt(18);
        EXPECT_EQ(ran, c.ran) << c.name;
        EXPECT_EQ(TheTacticsDriver.step, c.stepAfter) << c.name;
    }
}

TEST_F(TacticsDriverTest, NewlySeenEnemiesAreCountedOnceAndStepEighteenRenewsTheSnapshot)
{
    Troop& enemy = PlaceTroop(1, kPlayer, kTankType, 10, 10);
    PlaceTroop(2, kThinker, kTankType, 20, 20);
    enemy.look = 0;
    CountNewlySeenEnemies(0);
    enemy.look = GetCampBit(kThinker);
    TickAt(18);
    EXPECT_EQ(CountNewlySeenEnemies(kThinker), 0) << "the tick has counted it";
    EXPECT_EQ(TheTacticsDriver.step, 19);
    EXPECT_EQ(TheTacticsDriver.troopCursor, 0);
    enemy.look = 0;
    // Counting also renews the snapshot. Here it records the enemy as unseen again, so the sight
    // bit set next counts as new.
    CountNewlySeenEnemies(kThinker);
    enemy.look = GetCampBit(kThinker);
    EXPECT_EQ(CountNewlySeenEnemies(kThinker), 1);
}

TEST_F(TacticsDriverTest, CampWithoutCapitalEndsItsPlanAtTheFirstTickAndThePlayerIsEvaluated)
{
    Camps[kThinker - 1].capitalArea = 0;
    SetTacticsStepRoutine(1, Recording);
    // A fresh driver, so that this is the camp's first tick and not the middle of a plan.
    TheTacticsDriver = TacticsDriver{};
    EXPECT_EQ(ThinkTacticsStep(kThinker), 1);
    EXPECT_EQ(TheActionRequest.status, kThinkPlanFinished);
    EXPECT_EQ(TheActionRequest.action, kThinkNoAction);
    EXPECT_EQ(TheActionRequest.troop, kNoTroop);
    EXPECT_EQ(TheTacticsDriver.camp, 0);
    EXPECT_EQ(TheTacticsDriver.step, 0);
    // The end of the plan leaves the block evaluation made for the player, not for the camp that
    // was thinking.
    EXPECT_EQ(TheBlockEvaluation.camp, kPlayer);
    EXPECT_TRUE(ran.empty());
}

TEST_F(TacticsDriverTest, WholePlanRunsThroughEveryStepToItsEnd)
{
    TheTacticsDriver = TacticsDriver{};
    // The limit of 100 in the loop keeps a plan that never ends from hanging the test. With no
    // troops placed there is nothing to queue, and the skipped sortie steps help keep the count
    // below kThinkSteps.
    int ticks = 0;
    while (ThinkTacticsStep(kThinker) == 0 && ticks < 100) ++ticks;
    EXPECT_EQ(TheActionRequest.status, kThinkPlanFinished);
    EXPECT_LT(ticks, kThinkSteps);
    EXPECT_EQ(TheTacticsDriver.step, 0) << "the next plan starts afresh";
}

TEST_F(TacticsDriverTest, TroopTestsFollowTheTroopsPlace)
{
    Troop& free = PlaceTroop(1, kThinker, kTankType, 10, 10);
    EXPECT_EQ(GetTroopActState(0), 0);
    // CheckTroopCanMove answers 0 when the troop can move and 1 when it cannot, the reverse of
    // what its name suggests.
    EXPECT_EQ(CheckTroopCanMove(0), 0);
    free.flag |= kTroopActed;
    EXPECT_EQ(GetTroopActState(0), 1);
    EXPECT_EQ(CheckTroopCanMove(0), 0) << "moving does not look at the acted bit";
    // Assigning the flags drops the acted bit, so the state of 1 below comes from the fuel. In a
    // garrison 25 of 50 is not enough, while 26 gives state 2, and such a troop still cannot move.
    free.flag = kTroopDeployed | kTroopInGarrison;
    free.fuel = 25;
    EXPECT_EQ(GetTroopActState(0), 1) << "fuel at half";
    free.fuel = 26;
    EXPECT_EQ(GetTroopActState(0), 2);
    EXPECT_EQ(CheckTroopCanMove(0), 1);
    PlaceTroop(2, kPlayer, kTankType, 12, 10);
    EXPECT_EQ(GetTroopActState(1), 1) << "another camp's";
    EXPECT_EQ(CheckTroopCanMove(1), 1);
    // Now the troop belongs to the thinking camp, so its movement of 0 is what holds it.
    Troops[1].camp = kThinker;
    Troops[1].mv_mx = 0;
    EXPECT_EQ(CheckTroopCanMove(1), 1);
}

}  // namespace
}  // namespace think_test
