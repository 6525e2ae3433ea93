// The move state machine: picking, destinations, the route walk with its two encounter stops,
// the charges of a commit, fights from clicks, and cancelling.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rules/move_machine.h"
#include "rules/troop_command_run.h"
#include "battle_fixture.h"
#include "shell/sound.h"
#include "rules/troop_command_back.h"
#include "think/action_request.h"

namespace battle_rules_test {
namespace {

// Drives the move state machine mostly through map clicks and then checks the troop records, the
// TroopAtHexCells grid and the recorded UI calls. A click on an own troop picks it, a click on a
// reachable hex walks it there at once, and a second click on that hex commits the move and
// charges for it; cancelling undoes a walk that is still pending. Some tests take the computer
// player's way instead: range search, PickMoveTroop, command, ChooseDestination, ConfirmCommand,
// in that order. Cells hold troop numbers counted from 1, while the rule functions take indexes
// counted from 0.
class MoveTest : public BattleFixture {
protected:
    static int Click(int x, int y) { return OnViewMapClick(x, y); }
    // Sets just the fog bit and leaves the other mode bits as they are. The table tests call it
    // after SetUp in each row.
    static void FogOn() { TheSettings.gameMode1 |= kGameFog; }

    /// Picks the troop on (x, y) with a click and walks it toward (toX, toY), as the second
    /// click does once it has accepted the hex.
    static WalkResult PickAndWalk(int x, int y, int toX, int toY)
    {
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot be
        // used in a function that returns a WalkResult.
        EXPECT_EQ(Click(x, y), 1);
        // WalkRoute takes no arguments, so the goal is handed over in TheTroopCommand; the current
        // and the destination hex are both set to it.
        TheTroopCommand.curX = TheTroopCommand.destX = int16_t(toX);
        TheTroopCommand.curY = TheTroopCommand.destY = int16_t(toY);
        return WalkRoute();
    }

    /// The recorded view calls of the walk: centring and hex redraws.
    static std::vector<std::string> ViewCalls()
    {
        std::vector<std::string> calls;
        // rfind with position 0 can match only at the very start of the line, so this is a prefix
        // test. The other recorded calls are dropped and the order is kept.
        for (const std::string& line : headless::UiRecorder().calls)
            if (line.rfind("CenterViewOnHex", 0) == 0 || line.rfind("UpdateMapHex", 0) == 0) calls.push_back(line);
        return calls;
    }
};

/// The sound device while it lives: the effects that reach it, by file name.
class WaveRecorder : public AudioBackend {
public:
    // The object registers itself as the device and its destructor sets the device back to null,
    // so effects are recorded just for the scope it lives in. A backend installed earlier is not
    // restored.
    WaveRecorder() { SetAudioBackend(this); }
    ~WaveRecorder() override { SetAudioBackend(nullptr); }
    std::vector<std::string> waves;
    std::string PlayMusic(const std::string&) override { return {}; }
    void StopMusic() override {}
    void PauseMusic() override {}
    std::string ResumeMusic() override { return {}; }
    void RewindMusic() override {}
    // The directory is cut off, so expectations do not depend on where the sound files lie.
    void PlayWave(const std::string& path) override { waves.push_back(std::filesystem::path(path).filename().string()); }
    bool WavePlaying() override { return false; }
    void StopWave() override {}
};

// One full move in three clicks per row: pick, walk, confirm. The position changes at the second
// click; the charges are checked after the third.
TEST_F(MoveTest, MoveIsPickedChosenConfirmedAndCharged)
{
    struct Case {
        uint16_t skills;
        int distance;
        int fuelUsed;
    };
    // With "消費燃料が30％減少" a third of the distance (rounded down) is saved.
    const Case cases[] = {{kSkillFuel, 6, 4}, {kSkillFuel, 5, 4}, {kSkillFuel, 2, 2}, {0, 6, 6}, {0, 2, 2}};
    for (const Case& c : cases) {
        // The framework runs SetUp once per test, so each row calls it again to avoid starting
        // from the troops and command state of the row before.
        SetUp();
        Pilots[9].skills = c.skills;
        Troop& t = PlaceTroop(1, 1, kTankType, 10, 10, 9);
        const int x = 10 + c.distance;
        EXPECT_EQ(Click(10, 10), 1);
        EXPECT_EQ(TheTroopCommand.moveState, kMovePicked);
        EXPECT_EQ(Click(x, 10), 1);
        EXPECT_EQ(TheTroopCommand.moveState, kMoveDestination);
        EXPECT_EQ(t.x, x) << "the walk has moved the troop";
        EXPECT_EQ(Click(x, 10), 1) << "clicking the destination again confirms";
        EXPECT_EQ(TheTroopCommand.moveState, kMoveIdle);
        // With the skill, distance 5 saves 5 / 3 = 1 and burns 4, distance 6 saves 2 and also
        // burns 4, and distance 2 saves 0 and burns 2.
        EXPECT_EQ(t.fuel, 50 - c.fuelUsed) << c.skills << "," << c.distance;
        // Move points fall by the full distance even when fuel is saved: distance 5 leaves 1 move
        // point although 4 fuel were burnt.
        EXPECT_EQ(t.mv_mx, 6 - c.distance);
        EXPECT_EQ(t.mv_ct, c.distance);
        // The troop starts with two actions, and a move takes one of them whatever its length.
        EXPECT_EQ(t.at_mx, 1);
        EXPECT_EQ(TroopAt(x, 10), 1);
        EXPECT_EQ(TroopAt(10, 10), 0);
    }
}

TEST_F(MoveTest, WalkKeepsTheFlagBitsOfTheCellsItEnters)
{
    // Bit 11 lies outside the troop number: entering writes only the number, passing through
    // gives a cell back as it was, and the start keeps only its top bit.
    constexpr uint16_t kFlags = kTroopAtHexTopBit | kTroopAtHexOtherOccupant;
    Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
    // Written after PlaceTroop, so the start cell holds both flag bits along with number 1,
    // whatever the placing left there.
    TroopAtHexCells[10 * kBattleMapSize + 10] = kFlags | 1;
    // A cell the route only passes through: it has flag bits but no troop number, so a wrongly
    // restored value would show.
    TroopAtHexCells[10 * kBattleMapSize + 11] = kFlags;
    TroopAtHexCells[10 * kBattleMapSize + 12] = kTroopAtHexOtherOccupant;
    ASSERT_EQ(Click(10, 10), 1);
    ASSERT_EQ(Click(12, 10), 1);
    ASSERT_EQ(t.x, 12);
    // The destination had no top bit, and the one on the start cell must not travel along with the
    // troop.
    EXPECT_EQ(TroopAtHexCells[10 * kBattleMapSize + 12], kTroopAtHexOtherOccupant | 1);
    EXPECT_EQ(TroopAtHexCells[10 * kBattleMapSize + 11], kFlags);
    // On leaving, both the number and the other-occupant bit go from the start cell.
    EXPECT_EQ(TroopAtHexCells[10 * kBattleMapSize + 10], kTroopAtHexTopBit);
    // The confirming click must not write the cell afresh: the bits checked before it have to be
    // there after it too.
    EXPECT_EQ(Click(12, 10), 1);
    EXPECT_EQ(TroopAt(12, 10), 1);
    EXPECT_EQ(TroopAtHexCells[10 * kBattleMapSize + 12], kTroopAtHexOtherOccupant | 1);
}

// The route to (14, 10) leads through the hidden enemy on (13, 10). The walk ends on (12, 10), the
// fight follows, and the move is committed without a second click.
TEST_F(MoveTest, RouteIntoUnseenEnemyStopsOneHexShort)
{
    FogOn();
    Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
    Troop& enemy = PlaceTroop(2, 2, kTankType, 13, 10);
    enemy.look = 0x02;  // only its own camp sees it
    Click(10, 10);
    EXPECT_EQ(Click(14, 10), 1);
    EXPECT_EQ(t.x, 12);
    EXPECT_EQ(TroopAt(12, 10), 1);
    EXPECT_EQ(TroopAt(10, 10), 0);
    EXPECT_EQ(TroopAt(13, 10), 2);
    EXPECT_EQ(TheTroopCommand.moveState, kMoveIdle) << "the walked part is committed";
    // Just the two hexes walked are charged, not the four that were planned: 50 - 2 = 48 fuel and
    // 6 - 2 = 4 move points.
    EXPECT_EQ(t.fuel, 48);
    EXPECT_EQ(t.mv_mx, 4);
    EXPECT_EQ(t.at_mx, 1);
    EXPECT_EQ(t.b[0], 10) << "the moving troop does not fire";
    EXPECT_EQ(enemy.b[0], 9) << "the enemy run into fires";
    EXPECT_TRUE(headless::UiRecorder().Saw("AskMessageBox: 遭遇戦闘"));
}

// The enemy stands off the route at (13, 9). In this hex layout (12, 10) does not touch it and
// (13, 10) does, so the walk ends after three steps, two short of (15, 10).
TEST_F(MoveTest, RouteEndingBesideUnseenEnemyStopsOnTheFirstEmptyHexNextToIt)
{
    FogOn();
    Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
    Troop& enemy = PlaceTroop(2, 2, kTankType, 13, 9);
    enemy.look = 0x02;
    Click(10, 10);
    EXPECT_EQ(Click(15, 10), 1);
    EXPECT_EQ(t.x, 13);
    EXPECT_EQ(t.y, 10);
    EXPECT_EQ(TroopAt(13, 10), 1);
    EXPECT_EQ(t.fuel, 47);
    EXPECT_EQ(enemy.b[0], 9);
    EXPECT_EQ(t.b[0], 10);
}

// Calls WalkRoute directly instead of clicking the destination, since a click returns a plain
// number and the details of the stop are in the WalkResult.
TEST_F(MoveTest, WalkResultNamesTheStopRuleTheStepsAndTheEnemy)
{
    struct Case {
        const char* what;
        int enemyX;  ///< the unseen enemy's hex; -1 none
        int enemyY;
        int toX;     ///< the destination, in row 10
        WalkStop stop;
        int steps;
        int stopX;   ///< where the troop stands afterwards, in row 10
    };
    const Case cases[] = {
        {"no enemy: the whole route", -1, -1, 14, WalkStop::kArrived, 4, 14},
        // Ahead on the route, the enemy is first met beside the hex before it.
        {"an unseen enemy ahead on the route", 13, 10, 14, WalkStop::kUnseenBeside, 2, 12},
        // Only a troop that starts next to it steps straight at it: without the stop it would
        // walk onto the enemy's hex and overwrite its cell.
        {"an unseen enemy on the first hex", 11, 10, 13, WalkStop::kUnseenOnRoute, 0, 10},
        {"an unseen enemy beside the route", 13, 9, 15, WalkStop::kUnseenBeside, 3, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        FogOn();
        Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
        // Bit 1 of look stands for camp 2, so with fog on camp 1 plans its route as if this hex
        // were empty.
        if (c.enemyX >= 0) PlaceTroop(2, 2, kTankType, c.enemyX, c.enemyY).look = 0x02;  // seen by its own camp only
        const WalkResult result = PickAndWalk(10, 10, c.toX, 10);
        EXPECT_EQ(result.stop, c.stop);
        EXPECT_EQ(result.Arrived(), c.stop == WalkStop::kArrived);
        EXPECT_EQ(result.steps, c.steps);
        // The enemy is reported as an index: troop number 2 comes back as 1.
        EXPECT_EQ(result.enemy, c.enemyX >= 0 ? 1 : kNoTroop);
        EXPECT_EQ(t.x, c.stopX);
        EXPECT_EQ(TroopAt(c.stopX, 10), 1);
        if (c.enemyX >= 0) {
            // The cell holds the number, not the index, hence 2 here for the same troop. It must
            // survive even when the enemy stood on the first hex of the route.
            EXPECT_EQ(TroopAt(c.enemyX, c.enemyY), 2) << "the enemy's cell still names it";
            EXPECT_TRUE(headless::UiRecorder().Saw("AskMessageBox: 遭遇戦闘")) << "the encounter fight ran";
        }
        // With zero steps the troop still stands on its start hex, so that cell is rightly not
        // empty.
        if (c.stopX != 10) {
            EXPECT_EQ(TroopAt(10, 10), 0);
        }
    }
}

// The same two-step walk of a camp 1 troop is run twice, once watched by its own player and once
// by the player of camp 2.
TEST_F(MoveTest, EachStepRedrawsBothHexesTheViewFollowingOnlyThePlayersTroops)
{
    for (const int playerCamp : {1, 2}) {
        SCOPED_TRACE(playerCamp);
        SetUp();
        TheGameState.playerCamp = uint8_t(playerCamp);
        // Camp 1 acts in both passes, which lets the click pick the troop even when the player
        // belongs to camp 2.
        TheGameState.actingCamp = 1;
        PlaceTroop(1, 1, kTankType, 10, 10);
        // Made anew in each pass, so the list of effects starts empty and the device is released
        // at the end of the pass.
        WaveRecorder sound;
        ASSERT_EQ(Click(10, 10), 1);
        // Drops the calls made by picking, so the comparison covers the walk alone.
        headless::UiRecorder().Clear();
        ASSERT_EQ(Click(12, 10), 1);
        // Within a step the order is fixed: centre the view on the hex entered, redraw that hex,
        // then redraw the hex left. Hex (11, 10) therefore appears twice, first as entered and
        // then as left.
        std::vector<std::string> expected;
        if (playerCamp == 1) expected.push_back("CenterViewOnHex: 11,10 0");
        expected.insert(expected.end(), {"UpdateMapHex: 11,10", "UpdateMapHex: 10,10"});
        if (playerCamp == 1) expected.push_back("CenterViewOnHex: 12,10 0");
        expected.insert(expected.end(), {"UpdateMapHex: 12,10", "UpdateMapHex: 11,10"});
        EXPECT_EQ(ViewCalls(), expected);
        EXPECT_EQ(sound.waves, std::vector<std::string>{"SE4.WAV"}) << "the first step sounds, and only it";
    }
}

// Takes the computer player's path, where the command is set by the caller and not worked out from
// a click.
TEST_F(MoveTest, JoiningOrStoringEndsEveryActionLeft)
{
    struct Case {
        int command;
        int actionsLeft;
    };
    // Three actions: the move takes one; joining and storing take the rest, supply one more.
    const Case cases[] = {{kCmdJoin, 0}, {kCmdStore, 0}, {kCmdSupply, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        SetUp();
        Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
        t.at_mx = 3;
        // An index, not a number: troop 2 is partner 1. Storing and supplying have no partner
        // troop.
        int partner = kNoTroop;
        if (c.command == kCmdJoin) {
            PlaceTroop(2, 1, kHeliType, 12, 10);
            partner = 1;
        } else if (c.command == kCmdStore) {
            // Storing needs a place to go: an airport of the troop's own camp on the destination,
            // with a garrison that is still empty.
            AddBuilding(1, kAirport, 1, 12, 10);
            AddGarrison(1, 1, {});
        }
        ComputerExecutingFlag = true;
        TheActionRequest.targetTroop = uint16_t(partner);
        CalcTroopMoveRange(0);
        ASSERT_EQ(PickMoveTroop(PackHex(10, 10), 0), 1);
        // Set between picking and choosing the destination, so that ChooseDestination and
        // ConfirmCommand both run with the command in place.
        TheTroopCommand.command = uint32_t(c.command);
        ASSERT_EQ(ChooseDestination(PackHex(12, 10), partner), 1);
        ASSERT_EQ(ConfirmCommand(PackHex(12, 10), 0), 1);
        EXPECT_EQ(TheTroopCommand.moveState, kMoveIdle);
        // The move leaves 2 of the 3 actions. Supply takes one more and leaves 1; joining and
        // storing drop the rest to 0.
        EXPECT_EQ(t.at_mx, c.actionsLeft);
        // The acted flag has to agree with the actions: it is set exactly when none are left.
        EXPECT_EQ((t.flag & kTroopActed) != 0, c.actionsLeft == 0);
    }
}

// A fight after a walk: the click on the enemy commits the pending move and the attack together,
// so no separate confirming click is needed.
TEST_F(MoveTest, MoveThenAttackCostsTheMoveActionAndTheWeapon)
{
    Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
    Troop& enemy = PlaceTroop(2, 2, kTankType, 13, 10);
    // Without ammunition the enemy cannot fire back, so what changes on the moving troop comes
    // from its own command.
    enemy.b[0] = 0;
    Click(10, 10);
    Click(12, 10);
    ASSERT_EQ(t.x, 12);
    EXPECT_EQ(Click(13, 10), 1) << "a target after the walk";
    EXPECT_TRUE(headless::UiRecorder().Saw("ShowFightDisplay"));
    EXPECT_EQ(TheTroopCommand.moveState, kMoveIdle);
    EXPECT_EQ(t.b[0], 9);
    // The troop had two actions; the move takes one and the weapon the other, which also sets the
    // acted flag.
    EXPECT_EQ(t.at_mx, 0);
    EXPECT_TRUE(t.flag & kTroopActed);
    EXPECT_EQ(t.fuel, 48);
}

TEST_F(MoveTest, AttackFromWhereItStandsCostsOnlyTheWeapon)
{
    Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
    PlaceTroop(2, 2, kTankType, 11, 10).b[0] = 0;
    Click(10, 10);
    EXPECT_EQ(Click(11, 10), 1);
    EXPECT_EQ(TheTroopCommand.moveState, kMoveIdle);
    // One action is left of two because no hex was walked; in the test before, the same shot after
    // a walk left none.
    EXPECT_EQ(t.at_mx, 1);
    EXPECT_EQ(t.fuel, 50);
    EXPECT_EQ(t.x, 10);
}

TEST_F(MoveTest, CancelledWeaponChoiceLeavesTheTroopPicked)
{
    Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
    PlaceTroop(2, 2, kTankType, 11, 10);
    Click(10, 10);
    // Queued before the click, because the weapon choice takes its answer while the click is being
    // handled. The -1 cancels it.
    headless::UiRecorder().answers.push_back(-1);
    Click(11, 10);
    // The machine stays in kMoveDestination, with the ammunition and both actions untouched.
    EXPECT_EQ(TheTroopCommand.moveState, kMoveDestination);
    EXPECT_EQ(t.b[0], 10);
    EXPECT_EQ(t.at_mx, 2);
}

// EndTroopCommand goes back one state, CancelTroopCommand goes all the way to idle; both must undo
// the walk in the troop record and in the cells.
TEST_F(MoveTest, CancellingAfterTheWalkPutsTheTroopBack)
{
    Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
    Click(10, 10);
    Click(14, 10);
    ASSERT_EQ(t.x, 14);
    EndTroopCommand();
    EXPECT_EQ(TheTroopCommand.moveState, kMovePicked) << "one step back: still picked";
    EXPECT_EQ(t.x, 10);
    EXPECT_EQ(TroopAt(10, 10), 1);
    EXPECT_EQ(TroopAt(14, 10), 0);
    EXPECT_EQ(t.fuel, 50);
    EXPECT_EQ(t.mv_mx, 6);
    CancelTroopCommand();
    EXPECT_EQ(TheTroopCommand.moveState, kMoveIdle);

    Click(10, 10);
    Click(13, 10);
    CancelTroopCommand();
    EXPECT_EQ(TheTroopCommand.moveState, kMoveIdle) << "from state 2 two steps back";
    EXPECT_EQ(t.x, 10);
    // Compares the whole flag word, so a bit left behind by picking or walking would fail here.
    EXPECT_EQ(t.flag, kTroopDeployed);
    EXPECT_EQ(TroopAt(10, 10), 1);
    EXPECT_EQ(TroopAt(13, 10), 0);
}

// Two reasons for a refused pick: the troop belongs to a camp that is not acting, or it has no
// actions left. Neither may change the state.
TEST_F(MoveTest, TroopOfAnotherCampOrWithoutActionsIsNotPicked)
{
    PlaceTroop(1, 2, kTankType, 10, 10);
    Troop& tired = PlaceTroop(2, 1, kTankType, 20, 20);
    tired.at_mx = 0;
    EXPECT_EQ(Click(10, 10), 0);
    EXPECT_EQ(Click(20, 20), 0);
    EXPECT_EQ(TheTroopCommand.moveState, kMoveIdle);
    EXPECT_EQ(Click(30, 30), 0) << "an empty hex with nothing picked";
}

TEST_F(MoveTest, SupplyCommandCostsMovePointsButNoFuel)
{
    Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
    // Set below the starting 50, so both a charge for the three hexes and a refill would show up
    // in the check.
    t.fuel = 30;
    ComputerExecutingFlag = true;
    CalcTroopMoveRange(0);
    ASSERT_EQ(PickMoveTroop(PackHex(10, 10), 0), 1);
    TheTroopCommand.command = kCmdSupply;
    ASSERT_EQ(ChooseDestination(PackHex(13, 10), kNoTroop), 1);
    EXPECT_EQ(ConfirmCommand(PackHex(13, 10), 0), 1);
    EXPECT_EQ(t.x, 13);
    EXPECT_EQ(t.fuel, 30);
    EXPECT_EQ(t.mv_mx, 3);
    EXPECT_EQ(t.at_mx, 0) << "one action for the move and one for the supply";
}

TEST_F(MoveTest, TroopPickedOutOfAGarrisonLeavesItOnlyWhenCommitted)
{
    AddBuilding(1, kCity, 1, 10, 10);
    Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
    // A garrisoned troop is not named by its map cell, so the number that placing it wrote there
    // is removed again.
    TroopAtHexCells[10 * kBattleMapSize + 10] = 0;
    AddGarrison(1, 1, {1});
    // Picked by number, since the cell under the building is empty and a click could not find the
    // troop there.
    ASSERT_EQ(SelectTroopByNo(1), 1);
    EXPECT_EQ(TheTroopCommand.moveState, kMovePicked);
    Click(12, 10);
    EXPECT_EQ(Garrisons[0].troops[0], 1) << "still listed while the move is pending";
    Click(12, 10);
    // The slot is cleared at the commit together with the flag and trcno. Clearing it during the
    // walk would lose the garrison place if the move were cancelled.
    EXPECT_EQ(Garrisons[0].troops[0], 0);
    EXPECT_EQ(t.flag & kTroopInGarrison, 0);
    EXPECT_EQ(t.trcno, 0);
    EXPECT_EQ(TroopAt(12, 10), 1);
    EXPECT_EQ(TroopAt(10, 10), 0);
}

// No command is set here: the second click on the carrier's own hex is enough to turn the move
// into a join.
TEST_F(MoveTest, ConfirmingOnACarrierJoinsIt)
{
    Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
    Troop& heli = PlaceTroop(2, 1, kHeliType, 12, 10);
    Click(10, 10);
    EXPECT_EQ(Click(12, 10), 1);
    EXPECT_EQ(TroopAt(12, 10), 1) << "the troop stands on the carrier's hex while it waits";
    EXPECT_EQ(Click(12, 10), 1);
    EXPECT_EQ(TheTroopCommand.moveState, kMoveIdle);
    // The link is kept on both sides by number: the troop names its carrier in trcno, the carrier
    // names its load in cyno.
    EXPECT_EQ(t.trcno, 2);
    EXPECT_EQ(heli.cyno, 1);
    EXPECT_EQ(TroopAt(12, 10), 2);
    EXPECT_EQ(t.at_mx, 0);
}

// The same join through the computer player's calls, with the carrier given both in
// TheActionRequest and to ChooseDestination, each time as index 1 for troop 2.
TEST_F(MoveTest, JoiningACarrierEndsTheTroopsActions)
{
    Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
    Troop& heli = PlaceTroop(2, 1, kHeliType, 12, 10);
    ComputerExecutingFlag = true;
    TheActionRequest.targetTroop = 1;
    CalcTroopMoveRange(0);
    ASSERT_EQ(PickMoveTroop(PackHex(10, 10), 0), 1);
    TheTroopCommand.command = kCmdJoin;
    ASSERT_EQ(ChooseDestination(PackHex(12, 10), 1), 1);
    EXPECT_EQ(TroopAt(12, 10), 1) << "the troop stands on the carrier's hex while it waits";
    EXPECT_EQ(ConfirmCommand(PackHex(12, 10), 0), 1);
    EXPECT_EQ(TheTroopCommand.moveState, kMoveIdle);
    EXPECT_TRUE(t.flag & kTroopCarried);
    EXPECT_EQ(t.trcno, 2);
    EXPECT_EQ(heli.cyno, 1);
    EXPECT_EQ(TroopAt(12, 10), 2) << "the carrier's cell is back";
    EXPECT_EQ(TroopAt(10, 10), 0);
    EXPECT_EQ(t.at_mx, 0);
    // A carried troop has no cell of its own, yet its coordinates follow it onto the carrier's
    // hex.
    EXPECT_EQ(t.x, 12);
}

/// The recorded calls that redraw a map or tell a window about the troops, in order.
std::vector<std::string> RedrawsAndNotices()
{
    // None of these names is a prefix of another, so a recorded line is kept at most once. Calls
    // outside the list, such as ShowSubTroop, have to be checked separately.
    static constexpr std::string_view kKinds[] = {"UpdateMapHex", "RedrawViewMap", "RedrawViewHex",
                                                  "NotifyTroopList", "NotifyHQMap"};
    std::vector<std::string> kept;
    for (const std::string& line : headless::UiRecorder().calls)
        for (std::string_view kind : kKinds)
            if (line.starts_with(kind)) kept.push_back(line);
    return kept;
}

// Splits the redraws into those of the walk and those of the commit by clearing the recorder
// before each click.
TEST_F(MoveTest, AMoveRedrawsItsHexesAndTheCommitTellsTheWindows)
{
    PlaceTroop(1, 1, kTankType, 10, 10);
    Click(10, 10);
    headless::UiRecorder().Clear();
    Click(12, 10);
    EXPECT_EQ(RedrawsAndNotices(), (std::vector<std::string>{"UpdateMapHex: 11,10", "UpdateMapHex: 10,10",
                                                             "UpdateMapHex: 12,10", "UpdateMapHex: 11,10",
                                                             "RedrawViewMap: 0"}))
        << "each step redraws the hex entered and the hex left";
    headless::UiRecorder().Clear();
    Click(12, 10);
    ASSERT_EQ(TheTroopCommand.moveState, kMoveIdle);
    // The order matters to the comparison: the troop list is told first, then the view is redrawn,
    // and the HQ map comes last.
    EXPECT_EQ(RedrawsAndNotices(),
              (std::vector<std::string>{"NotifyTroopList: 1", "RedrawViewMap: 0", "NotifyHQMap: 2"}))
        << "the charge repaints the troop's table row; the commit redraws the view and the HQ map's sight";
    EXPECT_TRUE(headless::UiRecorder().Saw("ShowSubTroop: 0"));
}

}  // namespace
}  // namespace battle_rules_test
