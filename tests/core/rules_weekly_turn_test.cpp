// The weekly turn: repair and income, weather, reinforcements, the end of the game and
// weapon development.
#include <gtest/gtest.h>

#include "strategy_fixture.h"
#include "data/campaign_tables.h"
#include "rules/weekly_turn.h"

namespace {

using namespace strategy_test;

// Runs the weekly turn against hand-made game tables and checks what it leaves in them. The
// fixture gives two camps a capital each, and a test then adds buildings, divisions or troops
// before calling StartNewWeek or a single step such as RepairWorldBuildings. All state is in
// global tables shared with the rules, so the order of set-up and calls matters. Results are read
// back from those tables, from TheWeekReport and from the log of calls searched by Saw and
// CountCalls.
constexpr int kCapitalCode = 32, kCityCode = 36, kFactoryCode = 40, kRefineryCode = 48;

class WeeklyTurnTest : public StrategyFixture {
protected:
    void SetUp() override
    {
        StrategyFixture::SetUp();
        SetCapital(kPlayer, AreaAt(0, 0));
        Areas[AreaAt(0, 0)].owner = kPlayer;
        SetCapital(kEnemy, AreaAt(7, 7));
        Areas[AreaAt(7, 7)].owner = kEnemy;
        Camps[kPlayer - 1].series = 1;
        Camps[kEnemy - 1].series = 1;
        for (int a = 0; a < kAreaCount; ++a) Areas[a].climate = 9;  // no drift: no draws
    }

    // Fills a building slot only and leaves WorldMapBytes alone, so a building code found on the
    // map afterwards was put there by the rules. The code is a base code plus a damage state:
    // kCapitalCode + 1 is a capital in state 1.
    static WorldBuilding& Build(int index, int code, int durability, int x, int y)
    {
        WorldBuilding& b = WorldBuildings[index];
        b = {uint8_t(code), uint8_t(durability), uint8_t(x), uint8_t(y)};
        return b;
    }
};

TEST_F(WeeklyTurnTest, IncomeFollowsTheRepairedBuildingsAndStopsAtTheCap)
{
    // Repair adds 5 before income is counted, so 195 becomes 200 and the state in the code falls
    // back to 0.
    Build(0, kCapitalCode + 1, 195, 5, 5);      // capital, repaired to 200: state 0
    Build(1, kCityCode + 2, 60, 6, 5);          // city 65
    // Repair stops at 250: 248 + 5 would be 253.
    Build(2, kFactoryCode, 248, 7, 5);          // factory 250
    Build(3, kRefineryCode, 10, 8, 5);          // refinery 15
    Build(4, kFactoryCode, 100, 8 + 32, 5);     // another camp's area: unowned, pays nothing
    Camp& camp = Camps[kPlayer - 1];
    camp.budget = 1000;
    camp.industry = 7777;  // replaced, not added to
    camp.fuel = kCampFundsCap - 10;
    StartNewWeek();
    EXPECT_EQ(WorldBuildings[0].kind, kCapitalCode);
    EXPECT_EQ(WorldBuildings[0].durability, 200);
    EXPECT_EQ(WorldBuildings[2].durability, 250);
    // A capital pays four times its repaired durability and a city twice: 800 + 130 = 930 on top
    // of the old 1000.
    EXPECT_EQ(camp.budget, 1000 + 4 * 200 + 2 * 65);
    EXPECT_EQ(camp.industry, 250);
    // Only 10 below the cap, so the refinery's yield is cut off there.
    EXPECT_EQ(camp.fuel, kCampFundsCap);
    EXPECT_EQ(TheWeekReport.budgetBefore, 1000);
    EXPECT_EQ(TheWeekReport.budgetIncome, 4 * 200 + 2 * 65);
    EXPECT_EQ(TheWeekReport.industryFromBuildings, 250);
    EXPECT_EQ(TheWeekReport.fuelAfter, kCampFundsCap);
    EXPECT_EQ(TheWeekReport.week, 2);
    // The map byte mixes the building code with other bits such as the road, so the terrain mask
    // is needed before comparing.
    EXPECT_EQ(WorldMapBytes[5 * kWorldSize + 5] & kWorldTerrainMask, kCapitalCode);
}

TEST_F(WeeklyTurnTest, ACapitalBuildingOutsideAnyCapitalAreaBecomesACityKeepingItsRoad)
{
    // Areas are 32 tiles wide, so tile 40 falls in the second column and the second row.
    Build(0, kCapitalCode + 2, 60, 40, 40);  // area (1,1): no camp's capital
    WorldMapBytes[40 * kWorldSize + 40] = uint8_t(kWorldRoad | (kCapitalCode + 2));
    RepairWorldBuildings();
    // The damage state 2 survives the change of base code, since 60 + 5 is still low.
    EXPECT_EQ(WorldBuildings[0].kind, kCityCode + 2);
    EXPECT_EQ(WorldMapBytes[40 * kWorldSize + 40], uint8_t(kWorldRoad | (kCityCode + 2)));
}

TEST_F(WeeklyTurnTest, WeatherDriftsWithinItsBoundsByClimate)
{
    for (int climate = 0; climate < 4; ++climate) {
        // The largest weekly rise is 2, 3, 4 and 4 for climates 0 to 3; a fall is at most 5 in
        // each of them.
        const int rise = 7 - (climate == 0 ? 5 : climate == 1 ? 4 : 3);
        for (int round = 0; round < 40; ++round) {
            for (int a = 0; a < kAreaCount; ++a) {
                Areas[a].climate = uint8_t(climate);
                // Both starting values are set again every round, so the bounds are those of a
                // single update. Even areas start at 10 to show the drift, odd ones at 28 to run
                // into the ceiling of 29.
                Areas[a].weather = uint8_t(a % 2 == 0 ? 10 : 28);
            }
            UpdateWeather();
            for (int a = 0; a < kAreaCount; a += 2) {
                EXPECT_LE(Areas[a].weather, 10 + rise) << climate;
                EXPECT_GE(Areas[a].weather, 10 - 5) << climate;
            }
            for (int a = 1; a < kAreaCount; a += 2) EXPECT_LE(Areas[a].weather, 29);
        }
    }
    Areas[0].climate = 9;
    Areas[0].weather = 200;
    UpdateWeather();
    EXPECT_EQ(Areas[0].weather, 29) << "another climate is only clamped";
}

TEST_F(WeeklyTurnTest, ReinforcementRestoresAtMostThreeMembersOrSixWithTheSkill)
{
    Camps[kPlayer - 1].industry = 100000;
    MakeDivision(1, kPlayer, kDivisionArmy, 0, 0);
    Troop& plain = AddTroop(1, 1, kDrillType);
    Troop& skilled = AddTroop(1, 2, kDrillType);
    Pilots[5].skills = kSkillReplenish;
    skilled.pilot = 5;
    for (Troop* t : {&plain, &skilled}) {
        t->unum = 2;
        // Members are numbered from 0, so with unum at 2 the slots from 2 upwards are the lost
        // ones.
        for (int m = 2; m < 10; ++m) SetMemberHP(*t, m, 0);
    }
    ReinforceTroops();
    EXPECT_GE(plain.unum, 2 + 2);
    EXPECT_LE(plain.unum, 2 + 3);
    // If the plain troop grows from 2 to 5, the skilled one must reach 8.
    EXPECT_EQ(skilled.unum - plain.unum, 3) << "passes 3 to 5 take only the skilled commander";
    EXPECT_EQ(GetMemberHP(skilled, skilled.unum - 1), skilled.defHP);
    // Members come back in order at full strength, so the slot just past the new count is still
    // empty.
    EXPECT_EQ(GetMemberHP(skilled, skilled.unum), 0);
    const int perMember = UnitIndexes[kDrillType].price / 10;
    // Each restored member costs a tenth of the type's price; gains of 3 and 6 would be charged as
    // nine members.
    EXPECT_EQ(PlayerReinforcementSpending, perMember * (plain.unum - 2 + skilled.unum - 2));
    EXPECT_EQ(Camps[kPlayer - 1].industry, 100000 - PlayerReinforcementSpending);
}

TEST_F(WeeklyTurnTest, ReinforcementPassesOverTypesWithoutMembersAndPoorCamps)
{
    MakeDivision(1, kPlayer, kDivisionArmy, 0, 0);
    Troop& t = AddTroop(1, 1, kDrillType);
    t.unum = 5;
    Camps[kPlayer - 1].industry = 0;
    ReinforceTroops();
    EXPECT_EQ(t.unum, 5);
    Camps[kPlayer - 1].industry = 100000;
    // UnitTypes is indexed by type - 1, unlike UnitIndexes, which takes the type itself. Industry
    // is refilled first so that lack of funds can't be the reason for the unchanged count.
    UnitTypes[kDrillType - 1].members = 0;
    ReinforceTroops();
    EXPECT_EQ(t.unum, 5);
}

TEST_F(WeeklyTurnTest, TheGameEndsWithoutThePlayersCapitalEvenWithHostileCampsLeft)
{
    SetCapital(kThird, AreaAt(7, 0));
    Areas[AreaAt(7, 0)].owner = kThird;
    EXPECT_EQ(IsGameGoingOn(), 3);
    // An alliance between the two opponents lowers the result from 3 to 2, though all three
    // capitals still stand.
    Ally(kEnemy, kThird);
    EXPECT_EQ(IsGameGoingOn(), 2);
    // A capitalArea of 0 means the camp has no capital; for the player this alone brings the
    // result to 0.
    Camps[kPlayer - 1].capitalArea = 0;
    EXPECT_EQ(IsGameGoingOn(), 0);
    EXPECT_EQ(StartNewWeek(), 0);
    EXPECT_EQ(TheGameState.phase, kPhaseEnd);
    EXPECT_TRUE(Saw("AskMessageBox: Korvalis: ゲーム終了です"));
    EXPECT_EQ(History->entries[History->count - 1].kind, kHistoryWeekEnd);
}

TEST_F(WeeklyTurnTest, OrdersClearAndForcesAreCounted)
{
    Division& d = MakeDivision(1, kPlayer, kDivisionArmy, 0, 0);
    d.goalX = 1;
    d.goalY = 0;
    d.weekFlags = kDivisionMoved;
    d.entrySide = 4;
    AddTroop(1, 1, kDrillType);
    AddTroop(1, 2, kDrillType);
    Division& carried = MakeDivision(2, kPlayer, kDivisionArmy, 0, 0);
    Carry(1, 2);
    carried.goalX = 1;
    carried.goalY = 0;
    StartNewWeek();
    EXPECT_FALSE(HasTargetFields(d));
    EXPECT_EQ(d.weekFlags, 0);
    EXPECT_EQ(d.entrySide, 0);
    EXPECT_TRUE(HasTargetFields(carried)) << "a carried division keeps its fields";
    // The carried division is counted too, although its orders were passed over.
    EXPECT_EQ(Camps[kPlayer - 1].divisionCount, 2);
    EXPECT_EQ(Camps[kPlayer - 1].troopCount, 2);
    EXPECT_EQ(TheWeekReport.divisions, 2);
}

TEST_F(WeeklyTurnTest, AUnitTypeIsFreedInTheWeekTheIndustryReachesItsCost)
{
    // Industry is replaced each week, not saved up, so the cost is held against one week's output:
    // 240, 245, then 250. Reaching the cost exactly is enough.
    Build(0, kFactoryCode, 235, 10, 10);
    DevelopLists[kPlayer - 1].entries[0] = {kDrillType, 250};
    // A cost of 0 marks a type as already free, so it must not add a second report below.
    DevelopLists[kPlayer - 1].entries[1] = {rules_test::kTankType, 0};
    StartNewWeek();  // industry 240
    EXPECT_EQ(DevelopLists[kPlayer - 1].entries[0].cost, 250);
    StartNewWeek();  // 245
    EXPECT_EQ(DevelopLists[kPlayer - 1].entries[0].cost, 250);
    EXPECT_FALSE(Saw("ShowReport"));
    StartNewWeek();  // 250
    EXPECT_EQ(DevelopLists[kPlayer - 1].entries[0].cost, 0);
    EXPECT_EQ(CountCalls("ShowReport: 5,4: "), 1);
    EXPECT_TRUE(Saw("RefreshUnitList"));
    EXPECT_EQ(TheGameState.week, 3);
}

}  // namespace
