// Division withdrawal: the route to the origin and to a neighbour, troops taken off the map
// and the automatic withdrawal of weak computer camps.
#include <gtest/gtest.h>

#include "strategy_fixture.h"
#include "rules/division_orders.h"
#include "rules/division_withdrawal.h"

namespace {

using namespace strategy_test;

// An area one step in from the corner has neighbours on every side, diagonals included, and its
// upper left diagonal is area 0.
constexpr int kBattleColumn = 1, kBattleRow = 1;
constexpr int kBattle = AreaAt(kBattleColumn, kBattleRow);
// Participants whose arrival turn is later than this are still on their way.
constexpr int kTurn = 3;

// Sets up a battle in one contested area of a linked grid that belongs entirely to the enemy.
// Tests hand single areas to a camp to open a way out, enter divisions as participants, and check
// where they end up and who is still in the battle.
class WithdrawalTest : public StrategyFixture {
protected:
    void SetUp() override
    {
        StrategyFixture::SetUp();
        LinkWholeGrid(kEnemy, true);
        Areas[kBattle].flags |= kAreaContested;
        TheBattleRecord.area = kBattle;
        TheBattleRecord.turn = kTurn;
        TheGameState.phase = kPhaseTactics;
    }

    /// Division `no` of `camp` in the battle area that came from (fromColumn, fromRow), with
    /// one troop on the map, entered as a participant that has arrived.
    static Division& Fighter(int no, int camp, int fromColumn = -1, int fromRow = -1, int arrival = 0)
    {
        Division& d = MakeDivision(no, camp, kDivisionArmy, kBattleColumn, kBattleRow);
        // During a battle the target fields hold the origin. The default of -1 means there is
        // none, as for a division that was holding the area.
        d.goalX = int8_t(fromColumn);
        d.goalY = int8_t(fromRow);
        Enter(no, camp, arrival);
        return d;
    }
    static void Enter(int no, int camp, int arrival)
    {
        // Camp 0 marks a free participant entry, and the first one is used.
        for (BattleParticipant& e : TheBattleRecord.participants)
            if (e.camp == 0) {
                e.camp = uint8_t(camp);
                e.division = uint8_t(no);
                e.arrivalTurn = int8_t(arrival);
                return;
            }
    }
    static bool InBattle(int no)
    {
        for (const BattleParticipant& e : TheBattleRecord.participants)
            if (e.camp != 0 && e.division == no) return true;
        return false;
    }
    /// A drill troop of `members` living members on hex (x, y).
    Troop& Drill(int divisionNo, int troopNo, int members, int x = 20, int y = 20)
    {
        Troop& t = AddTroop(divisionNo, troopNo, kDrillType);
        t.unum = int8_t(members);
        // The members beyond the wanted number get no hit points, so unum and the single members
        // agree.
        for (int m = members; m < t.umax; ++m) SetMemberHP(t, m, 0);
        t.flag = kTroopDeployed;
        t.x = uint8_t(x);
        t.y = uint8_t(y);
        // The map cell holds the troop number, counted from one, with rows laid out one after
        // another.
        TroopAtHexCells[y * kBattleMapSize + x] = uint16_t(troopNo);
        return t;
    }
};

TEST_F(WithdrawalTest, ADivisionFromADiagonalOriginReturnsThereEvenToAreaZero)
{
    Areas[AreaAt(0, 0)].owner = kPlayer;
    // Diagonal areas have no link, so the return to the origin cannot depend on one. Index 0 is
    // also a real area and must not be read as "no origin".
    Fighter(1, kPlayer, 0, 0);
    Troop& t = Drill(1, 1, 10);
    EXPECT_EQ(CanWithdrawToOrigin(0), 1);
    EXPECT_EQ(CanWithdrawDivision(0), 1);
    EXPECT_EQ(WithdrawDivision(0), 1);
    EXPECT_EQ(Divisions[0].areaX, 0);
    EXPECT_EQ(Divisions[0].areaY, 0);
    EXPECT_FALSE(HasDivisionGoal(Divisions[0]));
    EXPECT_FALSE(InBattle(1));
    EXPECT_EQ(t.flag & kTroopDeployed, 0);
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(t.y, 0);
    // The cell must be released along with the troop's position, or the hex would still show a
    // troop that has left.
    EXPECT_EQ(TroopAtHexCells[20 * kBattleMapSize + 20], 0);
    EXPECT_EQ(AreaDivisionCount[AreaAt(0, 0)], 1);
}

TEST_F(WithdrawalTest, AHolderCanOnlyStepToANeighbourWithALink)
{
    Fighter(1, kPlayer);
    EXPECT_EQ(CanWithdrawToOrigin(0), 0);
    EXPECT_EQ(CanWithdrawToNeighbour(0), 0) << "no neighbour of its own";
    // Keypad 1 (down-left) is a diagonal: no link for an army. Keypad 2 (down) is linked.
    Areas[AreaAt(0, 2)].owner = kPlayer;
    Areas[AreaAt(1, 2)].owner = kPlayer;
    EXPECT_EQ(WithdrawToNeighbour(0), 1);
    EXPECT_EQ(Divisions[0].areaX, 1);
    EXPECT_EQ(Divisions[0].areaY, 2);
}

TEST_F(WithdrawalTest, TheNeighbourRoutePrefersRoomForStandingAndHeadingDivisions)
{
    Areas[AreaAt(1, 2)].owner = kPlayer;  // keypad 2
    Areas[AreaAt(2, 1)].owner = kPlayer;  // keypad 6
    // Keypad 2 holds two standing divisions, and the third camp's division heading there makes
    // three, which is full. Divisions on the way count whichever camp they belong to.
    MakeDivision(10, kPlayer, kDivisionArmy, 1, 2);
    MakeDivision(11, kPlayer, kDivisionArmy, 1, 2);
    Division& heading = MakeDivision(12, kThird, kDivisionArmy, 5, 5);
    heading.goalX = 1;
    heading.goalY = 2;
    Fighter(1, kPlayer);
    EXPECT_EQ(WithdrawToNeighbour(0), 1);
    EXPECT_EQ(Divisions[0].areaX, 2) << "two standing and one heading fill keypad 2";
    // With both full the first with room for standing divisions is taken.
    MakeDivision(13, kPlayer, kDivisionArmy, 2, 1);
    Division& heading2 = MakeDivision(14, kThird, kDivisionArmy, 5, 5);
    heading2.goalX = 2;
    heading2.goalY = 1;
    Fighter(2, kPlayer);
    EXPECT_EQ(WithdrawToNeighbour(1), 1);
    // With no area free by the strict count, headings are ignored: keypad 2 has two standing
    // divisions and so has room for one more.
    EXPECT_EQ(Divisions[1].areaX, 1);
    EXPECT_EQ(Divisions[1].areaY, 2);
}

TEST_F(WithdrawalTest, AnOriginWithThreeOfTheCampsDivisionsIsClosed)
{
    Areas[AreaAt(1, 0)].owner = kPlayer;
    // Three is the limit for standing divisions, so a fourth cannot return even though the area is
    // its own.
    for (int no = 10; no < 13; ++no) MakeDivision(no, kPlayer, kDivisionArmy, 1, 0);
    Fighter(1, kPlayer, 1, 0);
    EXPECT_EQ(CanWithdrawToOrigin(0), 0);
}

TEST_F(WithdrawalTest, AReinforcementOutsideTheAreaWithdrawsWithoutMoving)
{
    Areas[AreaAt(2, 1)].owner = kPlayer;
    MakeDivision(1, kPlayer, kDivisionArmy, 2, 1);
    // The division is due on turn 5 but stands in the neighbouring area, so withdrawing only
    // removes its entry.
    Enter(1, kPlayer, 5);
    EXPECT_EQ(WithdrawToOrigin(0), 1);
    EXPECT_EQ(Divisions[0].areaX, 2);
    EXPECT_FALSE(InBattle(1));
    Areas[AreaAt(2, 1)].flags |= kAreaContested;
    Enter(1, kPlayer, 5);
    EXPECT_EQ(CanWithdrawToOrigin(0), 0) << "its own area is contested";
}

struct WeaknessCase {
    // Each living member is worth 10, so the limit is a third of 300, or 100. Nine members make 90
    // and withdraw; ten make exactly 100 and stay.
    int enemyMembers;  ///< of one drill troop against three full ones (300)
    bool withdraws;
};

TEST_F(WithdrawalTest, AComputerCampBelowAThirdOfTheStrongestSideWithdraws)
{
    for (const WeaknessCase c : {WeaknessCase{9, true}, WeaknessCase{10, false}}) {
        // The first case moves divisions out and removes entries, so each case starts from a new
        // battle.
        SetUp();
        Areas[AreaAt(0, 1)].owner = kEnemy;  // keypad 4
        Fighter(1, kPlayer);
        for (int t = 1; t <= 3; ++t) Drill(1, t, 10, 10 + t, 10);
        Fighter(2, kEnemy);
        Drill(2, 5, c.enemyMembers, 30, 30);
        MakeDivision(3, kEnemy, kDivisionArmy, 0, 1);
        Enter(3, kEnemy, kTurn + 2);  // still to come
        // The result is 1 although the camp loses two entries, the fighter and the late arrival.
        EXPECT_EQ(AutoWithdrawWeakCamps(), c.withdraws ? 1 : 0) << c.enemyMembers;
        EXPECT_EQ(InBattle(2), !c.withdraws);
        EXPECT_EQ(InBattle(3), !c.withdraws) << "a withdrawn camp's late arrivals are called off";
        EXPECT_EQ(Saw("ShowReport: 10,0: "), c.withdraws);
        EXPECT_TRUE(InBattle(1)) << "the player never withdraws automatically";
    }
}

TEST_F(WithdrawalTest, NoWeakCampLeavesTheBattleForItsOwnCapital)
{
    SetCapital(kEnemy, kBattle);
    Areas[AreaAt(0, 1)].owner = kEnemy;
    Fighter(1, kPlayer);
    for (int t = 1; t <= 3; ++t) Drill(1, t, 10, 10 + t, 10);
    Fighter(2, kEnemy);
    // One member against thirty is far below a third, and (0,1) is open to the division, so the
    // capital is what keeps it in the battle.
    Drill(2, 5, 1, 30, 30);
    EXPECT_EQ(AutoWithdrawWeakCamps(), 0);
    EXPECT_TRUE(InBattle(2));
}

TEST_F(WithdrawalTest, ABlockedDivisionKeepsTheCampsLateArrivals)
{
    Areas[AreaAt(0, 1)].owner = kEnemy;
    Fighter(2, kEnemy);
    Fighter(3, kEnemy);
    Drill(3, 6, 10, 31, 31).division = 0;  // a troop outside any division blocks its division
    MakeDivision(4, kEnemy, kDivisionArmy, 0, 1);
    Enter(4, kEnemy, kTurn + 2);
    // The result counts the divisions that left, here only division 2. As division 3 has to stay,
    // the camp is still fighting and its reinforcement is kept.
    EXPECT_EQ(WithdrawCampFromBattle(kEnemy), 1);
    EXPECT_FALSE(InBattle(2));
    EXPECT_TRUE(InBattle(3));
    EXPECT_TRUE(InBattle(4));
}

TEST_F(WithdrawalTest, AirDivisionsLowOnFuelWithdrawWithoutAnAirport)
{
    Areas[AreaAt(0, 1)].owner = kEnemy;
    Areas[AreaAt(0, 1)].flags |= kAreaAirfield;
    Division& air = Fighter(2, kEnemy);
    // Fighter creates an army division, so the type is changed afterwards.
    air.type = kDivisionAirForce;
    Troop& t = Drill(2, 5, 10, 30, 30);
    t.def_fuel = 100;
    // The limit is half of the full load: 51 of 100 stays and 50 withdraws.
    t.fuel = 51;
    Fighter(1, kEnemy);  // keeps the camp strong enough
    EXPECT_EQ(AutoWithdrawWeakCamps(), 0);
    t.fuel = 50;
    EXPECT_EQ(AutoWithdrawWeakCamps(), 1);
    EXPECT_FALSE(InBattle(2));
    // The division goes to the neighbour that has an airfield, at column 0.
    EXPECT_EQ(air.areaX, 0);
}

TEST_F(WithdrawalTest, TroopsLeaveGarrisonsAndCarriersForHexZero)
{
    Fighter(1, kPlayer);
    Troop& carrier = AddTroop(1, 1, rules_test::kTransportType);
    carrier.flag = kTroopDeployed;
    carrier.x = carrier.y = 12;
    Troop& cargo = AddTroop(1, 2, rules_test::kTankType);
    cargo.flag = kTroopDeployed;
    // LoadTroop takes troop numbers, cargo first, while RemoveTroopFromMap below takes a record
    // index: index 1 is troop 2, the cargo.
    ASSERT_EQ(LoadTroop(2, 1), 1);
    EXPECT_EQ(RemoveTroopFromMap(1), 1);
    EXPECT_EQ(cargo.flag & (kTroopDeployed | kTroopCarried), 0);
    EXPECT_EQ(cargo.trcno, 0);
    EXPECT_EQ(cargo.x, 0);
    EXPECT_EQ(RemoveTroopFromMap(1), 0) << "no longer on the map";
    // This asks whether anything prevents the removal, not whether the troop is on the map, so it
    // still agrees after the troop has left.
    EXPECT_EQ(CanRemoveTroopFromMap(1), 1);
    cargo.division = 0;
    // A troop in use but without a division has nowhere to go and blocks the removal; a free
    // record does not.
    EXPECT_EQ(CanRemoveTroopFromMap(1), 0);
    EXPECT_EQ(CanRemoveTroopFromMap(700), 1) << "a free record";
}

TEST_F(WithdrawalTest, ATroopSetUpToFireIsTransformedBackAsItLeavesTheMap)
{
    Fighter(1, kPlayer);
    Troop& cannon = AddTroop(1, 1, rules_test::kCannonType);
    cannon.flag = kTroopDeployed;
    cannon.x = cannon.y = 14;
    // The cell combines troop number 1 with a flag in the top bit. Removal must clear the number
    // alone.
    TroopAtHexCells[14 * kBattleMapSize + 14] = uint16_t(1 | 0x8000);
    cannon.df_mv_mx = 0;
    // Another troop is selected, to show that transforming the cannon on its way out does not
    // disturb the player's selection.
    TheTroopCommand.troop = 5;
    EXPECT_EQ(RemoveTroopFromMap(0), 1);
    EXPECT_EQ(cannon.unitType, rules_test::kTankType);
    EXPECT_EQ(TheTroopCommand.troop, 5u) << "the selection is left as it was";
    EXPECT_EQ(TroopAtHexCells[14 * kBattleMapSize + 14], 0x8000) << "the cell keeps its flag bits";
    EXPECT_EQ(cannon.x, 0);
}

}  // namespace
