// Battle turns: the camp rotation of a computer run, its interruption and resumption, action
// requests, and the start of the player's turn.
#include <filesystem>
#include <string>
#include <vector>

#include "campaign_fixture.h"

#include "data/game_files.h"
#include "headless/run_window.h"
#include "rules/move_machine.h"
#include "shell/sound.h"
#include "think/think_commands.h"

namespace campaign_test {
namespace {

using namespace battle_rules_test;
namespace fs = std::filesystem;

// Plays battle turns through the rules' global tables and checks what is left there and in the
// recorded window calls. Some tests drive the computer run by hand, with PrepareThinkStart, then
// BeginThinkRun, then StepThinkRun until it returns true; others go through a whole CmdTurnUpdate
// or call StartBattleTurn directly. Because state is global, a test that needs a second battle
// calls SetUp() again before building it. Troop and building numbers count from 1 while table
// indexes count from 0, so troop 2 is Troops[1].
class TurnTest : public CampaignFixture {};

// One observed position of a computer run. Camp 0 means that no computer camp is acting any more,
// which is the state after the last step.
struct RunPoint {
    int camp;
    int turn;
    std::string music;
    bool operator==(const RunPoint&) const = default;
};

// GoogleTest finds this operator through the namespace of RunPoint and uses it to print both lists
// when a comparison fails.
std::ostream& operator<<(std::ostream& out, const RunPoint& p)
{
    return out << "{camp " << p.camp << ", turn " << p.turn << ", " << p.music << "}";
}

RunPoint Now() { return {CurrentThinkCamp(), TheBattleRecord.turn, CurrentBgmName()}; }

// With player 2, camps 5 and 7 act in turn 1 and the counter becomes 2 when the order wraps back
// to camp 2. With player 4, the order wraps before camp 1 acts, so the very first point already
// shows turn 2.
TEST_F(TurnTest, RotationGoesInCampOrderAndCountsTurnsWhereTheOrderWraps)
{
    struct Case {
        int player;
        std::vector<int> camps;
        std::vector<RunPoint> points;  ///< after the run's start, then after each step
    };
    const Case cases[] = {
        {2, {2, 5, 7}, {{5, 1, "q7bgm15.MID"}, {7, 1, "q7bgm17.MID"}, {0, 2, "q7bgm12.MID"}}},
        // Camp 1 opens every turn: the counter rises as the order wraps from 4 to 1.
        {4, {1, 4}, {{1, 2, "q7bgm11.MID"}, {0, 2, "q7bgm14.MID"}}},
    };
    for (const Case& c : cases) {
        // The cases share the global tables, so each one needs a reset or it would inherit the
        // roles of the case before.
        SetUp();
        SetPlayer(c.player);
        for (int camp : c.camps) SetRoles({camp});
        TheBattleRecord.turn = 1;
        PrepareThinkStart();
        BeginThinkRun();
        // The first point is taken before any step. The loop then adds one point for each step
        // that leaves the run going, and the push after it records the step that ended the run:
        // camps 5 and 7 give 5, 7, 0.
        std::vector<RunPoint> seen{Now()};
        while (!StepThinkRun()) seen.push_back(Now());
        seen.push_back(Now());
        EXPECT_EQ(seen, c.points) << "player " << c.player;
        EXPECT_FALSE(ComputerExecutingFlag);
        EXPECT_FALSE(IsThinkRunning());
        EXPECT_EQ(TheGameState.tacticalTurn, c.points.back().turn);
    }
}

// The player's camp is alone, so the order wraps onto itself: turn 3 becomes 4 and the player's
// turn opens with no camp having acted.
TEST_F(TurnTest, WithNoComputerCampTheRunEndsAfterOneStepAndTheTurnStillRises)
{
    SetRoles({1});
    TheBattleRecord.turn = 3;
    EXPECT_EQ(CmdTurnUpdate(), 0);
    EXPECT_EQ(TheBattleRecord.turn, 4);
    EXPECT_TRUE(Saw("ShowReport: 100,1: ４ ターン 開始"));
    EXPECT_EQ(TheGameState.actingCamp, 0);
}

// From player 4 the order wraps to camp 1, which raises the turn from 1 to 2 before the quit. The
// resumed game must replay camp 1 without counting the wrap again, so the turn stays 2.
TEST_F(TurnTest, QuitDuringCampOnesTurnIsSavedAndResumedThere)
{
    const fs::path path = fs::temp_directory_path() / "korvalis_turn_resume.q7d";
    SetPlayer(4);
    SetRoles({1, 4});
    AddDivision(1, 4, 0);
    AddDivision(2, 1, 1);
    FieldTroop(1, 4, 1, 20, 20);
    FieldTroop(2, 1, 2, 40, 40);
    TheBattleRecord.turn = 1;
    // The quit has to be armed before the update, since CmdTurnUpdate carries the run through to
    // its end or its interruption.
    headless::QuitThinkRunAfter(0);
    EXPECT_EQ(CmdTurnUpdate(), 0);
    EXPECT_EQ(TheGameState.actingCamp, 1) << "a quit keeps the acting camp";
    EXPECT_EQ(TheBattleRecord.turn, 2);
    EXPECT_FALSE(Saw("ShowReport: 100,1")) << "no turn starts after a quit";
    ASSERT_EQ(SaveGameFile(path), 1);

    // Wiping the tables first proves that the acting camp and turn come from the saved file and
    // not from memory.
    SetUp();
    ASSERT_EQ(LoadGameFile(path), 1);
    fs::remove(path);
    headless::UiRecorder().Clear();
    StartGame(2);
    EXPECT_EQ(TheBattleRecord.turn, 2) << "camp 1 plays the same turn again";
    EXPECT_EQ(TheGameState.actingCamp, 0);
    EXPECT_TRUE(Saw("ShowReport: 100,1: ２ ターン 開始"));
    EXPECT_EQ(CurrentBgmName(), "q7bgm14.MID");
}

// The computer also plays the player's own camp here. That special start must not carry over into
// the next battle, where an ordinary run has to begin with camp 2.
TEST_F(TurnTest, ComputerFinishingThePlayersTurnAtTheLimitLeavesTheNextUpdatePlain)
{
    OneDivisionEach();
    FieldTroop(1, 1, 1, 20, 20);
    FieldTroop(2, 2, 2, 21, 21);
    // This is the last allowed turn, so the update ends in the turn-limit report instead of
    // opening another turn.
    TheBattleRecord.turn = TheBattleRecord.turnLimit;
    EXPECT_EQ(CmdComputerTurnUpdate(), 0);
    EXPECT_TRUE(Saw("ShowReport: 10,2: ターンオーバーです"));
    // A new battle: the next run starts with the other camps, not with the player's.
    SetUp();
    SetRoles({1, 2});
    TheBattleRecord.turn = 1;
    PrepareThinkStart();
    BeginThinkRun();
    EXPECT_EQ(CurrentThinkCamp(), 2);
}

// A request can outlive its target. Carrying it out must still bring the move state back to idle
// and clear the request, or the next action would find the old one pending.
TEST_F(TurnTest, RequestWhoseTargetIsGoneLeavesTheMoveStateIdle)
{
    SetRoles({1, 2});
    PlaceTroop(1, 2, kTankType, 20, 20);
    TheGameState.actingCamp = 2;
    ComputerExecutingFlag = true;
    TheActionRequest = {0, 0, kCmdAttack, 21, 20, 5, 0};  // troop 6 does not exist
    ExecuteActionRequest();
    EXPECT_EQ(TheTroopCommand.moveState, kMoveIdle);
    EXPECT_EQ(TheActionRequest.action, kThinkNoAction);
}

// The order moves troop 2 from (20, 20) to (22, 20). Its own coordinates and the hex table are
// separate records of the position, so both are checked.
TEST_F(TurnTest, QueuedMoveRequestIsCarriedOutThroughTheTroopCommands)
{
    OneDivisionEach();
    FieldTroop(1, 1, 1, 40, 40);
    FieldTroop(2, 2, 2, 20, 20);
    GiveCapital(2, 9);
    ScriptOrder(2, 2, kCmdMove, 22, 20);
    TheBattleRecord.turn = 1;
    EXPECT_EQ(CmdTurnUpdate(), 0);
    EXPECT_EQ(Troops[1].x, 22);
    EXPECT_EQ(Troops[1].y, 20);
    EXPECT_EQ(TroopAt(22, 20), 2);
}

TEST_F(TurnTest, BattleDecidedInsideARunStartsNoTurn)
{
    // Camp 1 occupies the player's capital during its run; camp 3 still holds a capital.
    SetPlayer(2);
    SetRoles({1, 2});
    GiveCapital(1, 0);
    BattleAtCapitalOf(2);
    GiveCapital(3, 9);
    AddDivision(1, 1, 0);
    AddDivision(2, 2, 1);
    Building& capital = AddBuilding(1, kCapital, 2, 20, 20);
    // Little is left to occupy, so a single order is enough to take the capital within this run.
    capital.occupyLeft = 10;
    Troop& infantry = FieldTroop(1, 1, 1, 20, 20, kInfantryType);
    infantry.level = 2;
    FieldTroop(2, 2, 2, 30, 30);
    // Moving troop 2 into the garrison takes three matching changes: the flag on the troop, an
    // empty hex at (30, 30), which is row times map size plus column, and its entry in the
    // garrison of building 1.
    Troops[1].flag = kTroopDeployed | kTroopInGarrison;
    TroopAtHexCells[30 * kBattleMapSize + 30] = 0;
    AddGarrison(1, 1, {2});
    TheGameState.phase = kPhaseTactics;
    TheBattleRecord.turn = 1;
    ScriptOrder(1, 1, kCmdOccupy, 20, 20);
    EXPECT_EQ(CmdTurnUpdate(), 0);
    EXPECT_TRUE(Saw("ShowReport: 50,3: C1が勝ち\n戦闘は、終結しました。"));
    // The capital of camp 3 keeps the game going, so the phase returns to execution and not to the
    // end of the game.
    EXPECT_EQ(TheGameState.phase, kPhaseExecute);
    EXPECT_FALSE(Saw("ShowReport: 100,1")) << "the battle is over: no turn starts";
    EXPECT_EQ(headless::UiRecorder().Messages().back(), "DestroyThinkWindow") << "nor any part of a turn start";
    EXPECT_EQ(TheGameState.actingCamp, 0);
}

// --- The start of the player's turn -----------------------------------------------------------

class TurnStartTest : public CampaignFixture {
protected:
    // Troop 10 keeps camp 2 in the battle; without it StartBattleTurn would find a winner and stop
    // before the upkeep that these tests look at.
    void SetUp() override
    {
        CampaignFixture::SetUp();
        OneDivisionEach();
        FieldTroop(10, 2, 2, 40, 40);  // camp 2 fights on
    }
};

// Idle fuel is half the move points less the hexes already moved: 6 / 2 - 1 = 2. The first bomber
// goes from 5 to 3, while the second goes from 2 to 0 and is lost.
TEST_F(TurnStartTest, UnsuppliedAircraftBurnsIdleFuelAndCrashesWithItsCargo)
{
    Type(kBomberType).carrierSlots[0] = kCargoLand;
    Troop& thirsty = FieldTroop(1, 1, 1, 20, 20, kBomberType);
    thirsty.fuel = 5;
    thirsty.mv_ct = 1;
    Troop& empty = FieldTroop(2, 1, 1, 24, 24, kBomberType);
    empty.fuel = 2;
    empty.mv_ct = 1;
    Troop& cargo = FieldTroop(3, 1, 1, 24, 24);
    // Carrier and cargo name each other by troop number, and the shared hex must name the carrier,
    // so the cell is set back to 2 after troop 3 was placed there.
    cargo.flag = kTroopDeployed | kTroopCarried;
    cargo.trcno = 2;
    empty.cyno = 3;
    TroopAtHexCells[24 * kBattleMapSize + 24] = 2;
    ASSERT_EQ(thirsty.df_mv_mx, 6);
    StartBattleTurn();
    EXPECT_EQ(thirsty.fuel, 3) << "half of 6 points less the hex moved";
    EXPECT_TRUE(Saw("ShowTroopMessage: 1,0"));
    EXPECT_EQ(Troops[1].camp, 0);
    EXPECT_EQ(Troops[2].camp, 0) << "the cargo goes down with it";
}

TEST_F(TurnStartTest, UpkeepRestoresPointsAndClearsTheTurnMarks)
{
    Troop& t = FieldTroop(1, 1, 1, 20, 20);
    t.flag |= kTroopActed | kTroopSupplied;
    t.fatigue = 3;
    t.at_mx = 0;
    t.mv_mx = 0;
    t.mv_ct = 4;
    t.fuel = 4;
    StartBattleTurn();
    EXPECT_EQ(t.fatigue, 1);
    EXPECT_EQ(t.flag, kTroopDeployed);
    EXPECT_EQ(t.at_mx, t.df_at_mx);
    // Restored moves are capped by fuel: with 4 fuel left the troop gets 4.
    EXPECT_EQ(t.mv_mx, 4) << "no more moves than fuel";
    EXPECT_EQ(t.mv_ct, 0);
    EXPECT_FALSE(Saw("AskMessageBox: Korvalis: 行動値のない部隊がいます"));
    // With a default of 0, the upkeep restores no actions, so the second start asks about the
    // troop, shown by its index 0.
    t.df_at_mx = 0;
    StartBattleTurn();
    EXPECT_TRUE(Saw("AskMessageBox: Korvalis: 行動値のない部隊がいます: 0"));
}

// Each turn gives back 10, but never beyond the building's durability: 245 stops at 250, 100
// becomes 110 and 120 stays.
TEST_F(TurnStartTest, BuildingsRecoverTheirOccupationDurability)
{
    FieldTroop(1, 1, 1, 20, 20);
    AddBuilding(1, kCity, 1, 30, 30, 250).occupyLeft = 245;
    AddBuilding(2, kCity, 1, 31, 30, 120).occupyLeft = 100;
    AddBuilding(3, kCity, 1, 32, 30, 120).occupyLeft = 120;
    StartBattleTurn();
    EXPECT_EQ(Buildings[0].occupyLeft, 250);
    EXPECT_EQ(Buildings[1].occupyLeft, 110);
    EXPECT_EQ(Buildings[2].occupyLeft, 120);
}

// All three divisions are due in turn 3. The computer's troop is placed and reported, the player's
// arrival also opens the deployment window, and the entry of camp 3 is cleared without a report.
TEST_F(TurnStartTest, ReinforcementsOfBothKindsArriveAndAbsentCampsAreDroppedSilently)
{
    FieldTroop(1, 1, 1, 20, 20);
    TheBattleRecord.turn = 3;
    AddDivision(3, 2, 2, 3);
    MakeReserveTroop(30, 2, kTankType, 3);
    AddDivision(4, 1, 3, 3);
    MakeReserveTroop(40, 1, kTankType, 4);
    AddDivision(5, 3, 4, 3);  // camp 3 has nothing in the battle yet
    MakeReserveTroop(50, 3, kTankType, 5);
    StartBattleTurn();
    EXPECT_TRUE(Saw("ShowReport: 100,1: ３ ターン 開始"));
    EXPECT_TRUE(Saw("ShowReport: 5,6: C2に\n援軍がきた"));
    EXPECT_TRUE(Saw("ShowReport: 5,5: 援軍が到着しました"));
    EXPECT_TRUE(Saw("FrameOpenDeployWin: 1"));
    EXPECT_FALSE(Saw("ShowReport: 5,6: C3"));
    EXPECT_FALSE(Saw("ShowReport: 5,6: に")) << "a dropped entry is no camp's reinforcement";
    EXPECT_NE(Troops[29].flag & kTroopDeployed, 0);
    EXPECT_NE(Troops[39].flag & kTroopDeployed, 0);
    const BattleParticipant& dropped = TheBattleRecord.participants[4];
    EXPECT_EQ(dropped.camp, 0);
    EXPECT_EQ(dropped.division, 0);
    EXPECT_EQ(dropped.arrivalTurn, 0) << "a dropped entry keeps no arrival turn";
}

TEST_F(TurnStartTest, WinnerAtTheTurnStartEndsTheBattle)
{
    for (int camp : {1, 2}) GiveCapital(camp, camp - 1);  // both keep their capitals elsewhere
    FieldTroop(1, 1, 1, 20, 20);
    // Index 9 is troop 10, the only troop camp 2 has on the map, so camp 1 is left alone.
    RemoveTroop(9);
    StartBattleTurn();
    EXPECT_TRUE(Saw("ShowReport: 100,3: C1\nが勝利しました"));
    EXPECT_EQ(TheGameState.phase, kPhaseExecute);
    EXPECT_FALSE(Saw("ShowReport: 100,1"));
}

// A troop without action points is passed over. If no other is found, the selection stays at
// kNoTroop; the later message shows index 1, which is troop 2.
TEST_F(TurnStartTest, NextTroopSkipsTroopsThatCannotActAndDoesNothingWithoutOne)
{
    Troop& spent = FieldTroop(1, 1, 1, 20, 20);
    spent.at_mx = 0;
    SelectNextTroop();
    EXPECT_EQ(TheTroopCommand.troop, uint32_t(kNoTroop));
    FieldTroop(2, 1, 1, 22, 20).mv_mx = 6;
    SelectNextTroop();
    EXPECT_TRUE(Saw("ShowSubTroop: 1"));
}

}  // namespace
}  // namespace campaign_test
