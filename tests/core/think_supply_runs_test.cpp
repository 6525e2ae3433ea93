// Supply runs and the capital guard of a camp's plan, and the troop condition rates.
#include "think_fixture.h"

#include "think/supply_runs.h"

namespace think_test {
namespace {

using namespace battle_rules_test;

// Fixture for the supply tests. The tests place troops of the thinking camp, run ThinkSendToSupply
// with a threshold in percent, and read the orders it leaves in ThinkOrders.
class SupplyRunTest : public ThinkFixture {
protected:
    /// Every hex, a city's too, costs 5 move points.
    static void SlowGround()
    {
        MoveTypes[kLandMove].terrainCost[kPlain] = 5;
        // Building costs have one entry per four tile codes, counted from the capital, so a city
        // needs its own entry. Without it the last hex of a run would not cost 5, and the
        // distances of 95, 100 and 105 would be wrong.
        MoveTypes[kLandMove].buildingCost[(kCity - kCapital) / 4] = 5;
    }

    /// A tank of the thinking camp with a quarter of its fuel left.
    static Troop& Thirsty(int no, int x, int y)
    {
        Troop& t = PlaceTroop(no, kThinker, kTankType, x, y);
        // The tests' tank holds 50 fuel, so this leaves 12, a rate of 24 percent, which is under
        // the threshold of 30 that the tests pass.
        t.fuel = uint16_t(t.def_fuel / 4);
        return t;
    }
};

// Checks each aspect on its own. A rate equal to the threshold already counts as a need: 15 of 50
// fuel is 30 percent and is flagged, while 16 gives 32 and is not. Where the full value is zero
// there is nothing to refill, so even a threshold of 99 raises no flag.
TEST_F(SupplyRunTest, RatesCountAtTheThresholdAndBasesOfZeroAreFull)
{
    struct Case {
        const char* name;
        void (*arrange)(Troop&);
        int threshold;
        int need;
    };
    const Case cases[] = {
        {"full", [](Troop&) {}, 99, 0},
        {"fuel at the threshold", [](Troop& t) { t.fuel = 15; }, 30, kNeedFuel},
        {"fuel above it", [](Troop& t) { t.fuel = 16; }, 30, 0},
        {"no full fuel", [](Troop& t) { t.def_fuel = 0; t.fuel = 0; }, 99, 0},
        {"ammunition", [](Troop& t) { t.b[0] = 3; }, 30, kNeedAmmo},
        {"no full load", [](Troop& t) { Type(t.unitType).packs[0].ammo[0] = 0; t.b[0] = 0; }, 99, 0},
        {"member strength", [](Troop& t) { for (int s = 0; s < 4; ++s) SetMemberHP(t, s, 5); }, 30, kNeedStrength},
        {"no living member", [](Troop& t) { for (int s = 0; s < 4; ++s) SetMemberHP(t, s, 0); }, 99, 0},
        {"lost members without budget", [](Troop& t) { t.unum = 1; }, 30, 0},
        {"lost members with budget", [](Troop& t) {
             // Lost members count as a need only when the camp can pay for new ones. The row
             // before has the same losses and no budget, and expects no flag.
             t.unum = 1;
             TheBattleRecord.camps[kThinker - 1].budget = 100000;
         }, 30, kNeedMembers},
        {"no member slots", [](Troop& t) {
             // Zero slots with a full budget show that the missing slots, not missing money, keep
             // the flag away.
             t.unum = 0;
             t.umax = 0;
             TheBattleRecord.camps[kThinker - 1].budget = 100000;
         }, 99, 0},
    };
    for (const Case& c : cases) {
        // Rows also change data outside the troop, such as the type's ammunition and the camp's
        // budget, so each one starts from a new setup.
        SetUp();
        Troop& t = PlaceTroop(1, kThinker, kTankType, 10, 10);
        c.arrange(t);
        // Troop numbers start at 1 and indexes at 0, so troop 1 is asked for as index 0.
        EXPECT_EQ(GetTroopNeedFlags(0, c.threshold), c.need) << c.name;
    }
}

TEST_F(SupplyRunTest, LowestRateCountsAmmunitionAtLeastTen)
{
    Troop& t = PlaceTroop(1, kThinker, kTankType, 10, 10);
    // An empty load would be a rate of 0, but the expected result is the floor of 10. Fuel at 40
    // of 50 gives 80, so the lowest over all aspects is the ammunition's 10.
    t.b[0] = 0;
    t.fuel = 40;
    EXPECT_EQ(GetTroopLowestRate(0, kNeedAmmo), 10);
    EXPECT_EQ(GetTroopLowestRate(0, kNeedFuel), 80);
    EXPECT_EQ(GetTroopLowestRate(0, kAllAspects), 10);
    // A dead member drops out of both 16-bit halves of the result, so each half is 3 * 20 = 60 and
    // a lost member does not lower the strength rate.
    SetMemberHP(t, 0, 0);
    EXPECT_EQ(GetTroopMemberHp(0), uint32_t(60 << 16 | 60)) << "three living members of 20";
}

TEST_F(SupplyRunTest, BuildingTablesSaySupplyAndService)
{
    EXPECT_EQ(GetBuildingSupply(kCapital, kSupplyOffered), 4);
    EXPECT_EQ(GetBuildingSupply(kCity + 1, kSupplyLevel), 3);
    // kSupplyBoth returns two values in one number, one in the upper 16 bits and one in the lower,
    // so callers must split it.
    EXPECT_EQ(GetBuildingSupply(kAirport, kSupplyBoth), 3 << 16 | 1);
    EXPECT_EQ(GetBuildingSupply(kFactory, kSupplyOffered), 0);
    EXPECT_EQ(GetBuildingSupply(63, kSupplyOffered), 6);
    EXPECT_EQ(GetBuildingSupply(kPlain, kSupplyOffered), 0);
    // The first argument is a service bit and the second a tile code. The answer is graded 0, 1 or
    // 2, not just yes or no: for bit 0x04 a city gives 2, a capital 1 and an airport 0.
    EXPECT_EQ(GetBuildingService(0x01, kAirport), 2);
    EXPECT_EQ(GetBuildingService(0x08, kPort), 2);
    EXPECT_EQ(GetBuildingService(0x08, 44), 1);  // shipyard
    EXPECT_EQ(GetBuildingService(0x04, kCity), 2);
    EXPECT_EQ(GetBuildingService(0x04, kCapital), 1);
    EXPECT_EQ(GetBuildingService(0x02, 60), 1);
    EXPECT_EQ(GetBuildingService(0x04, kAirport), 0);
    EXPECT_EQ(GetBuildingService(0x04, kCity | 0x40), 2) << "the road bit does not count";
}

TEST_F(SupplyRunTest, TroopGoesToTheNearestBuildingThatSuppliesIt)
{
    // The own cities lie 4 and 2 hexes away and the player's lies 1 away. Neither taking the first
    // building in the list nor ignoring the owner would lead to x 12.
    Thirsty(1, 10, 10);
    AddBuilding(1, kCity, kThinker, 14, 10);
    AddBuilding(2, kCity, kThinker, 12, 10);
    AddBuilding(3, kCity, kPlayer, 11, 10);  // not the camp's own
    EXPECT_EQ(ThinkSendToSupply(30), 1);
    const ThinkOrder& o = ThinkOrders[0];
    // An order names its troop by number, starting at 1, so that 0 can mean an empty slot. Its
    // target, as the truck test below shows, is an index starting at 0.
    EXPECT_EQ(o.troop, 1);
    EXPECT_EQ(o.action, kCmdMove);
    EXPECT_EQ(o.x, 12);
    EXPECT_EQ(o.markActed, 1);
}

TEST_F(SupplyRunTest, TroopsThatAreServicedOrCannotGetThereStay)
{
    // Each row changes the board around troop 1, which the loop has already placed as Troops[0].
    struct Case {
        const char* name;
        void (*arrange)();
        int queued;
    };
    const Case cases[] = {
        {"standing on a servicing building", [] {
             // The second city is there as a reachable goal, so only the service on the troop's
             // own hex can explain that no order is queued.
             AddBuilding(1, kCity, kThinker, 10, 10);
             AddBuilding(2, kCity, kThinker, 12, 10);
         }, 0},
        {"a factory supplies nothing", [] { AddBuilding(1, kFactory, kThinker, 12, 10); }, 0},
        {"a point 95 away", [] {
             // 19 hexes at 5 points each make 95. The next row's 20 hexes make exactly 100 and are
             // refused, so a supply point must lie at less than 100.
             SlowGround();
             AddBuilding(1, kCity, kThinker, 29, 10);
         }, 1},
        {"a point 100 away", [] {
             SlowGround();
             AddBuilding(1, kCity, kThinker, 30, 10);
         }, 0},
        {"a point 105 away", [] {
             SlowGround();
             AddBuilding(1, kCity, kThinker, 31, 10);
         }, 0},
        {"a point beyond the fuel", [] {
             SlowGround();
             AddBuilding(1, kCity, kThinker, 15, 10);
             // The city is 5 hexes away and costs 25, more than the 20 fuel left. At 40 percent
             // the fuel itself is still above the threshold, so the need remains the ammunition.
             Troops[0].fuel = 20;
         }, 0},
        {"supplied this turn", [] {
             AddBuilding(1, kCity, kThinker, 12, 10);
             Troops[0].flag |= kTroopSupplied;
         }, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Troop& t = PlaceTroop(1, kThinker, kTankType, 10, 10);
        // Movement of 120 and fuel of 200 both exceed the longest distance tested, 105, so neither
        // of them can hide the limit of 100.
        t.mv_mx = 120;
        t.fuel = 200;
        t.b[0] = 1;  // short of ammunition
        // Runs after the troop's values are set, because some rows overwrite its fuel or flags.
        c.arrange();
        EXPECT_EQ(ThinkSendToSupply(30), c.queued) << c.name;
        EXPECT_EQ(QueuedOrders(), c.queued) << c.name;
    }
}

TEST_F(SupplyRunTest, SupplyTroopsServeOthersButNeverThemselves)
{
    Troop& truck = Thirsty(1, 10, 10);
    // A supply troop serves another when a bit in its cyf matches one in the other's bdf. The
    // truck gets the same bit in both, so it would match itself if its own hex were not ruled out.
    truck.cyf = 0x01;
    truck.bdf = 0x01;
    EXPECT_EQ(ThinkSendToSupply(30), 0) << "its own hex is no supply point for it";
    Troop& tank = Thirsty(2, 13, 10);
    tank.bdf = 0x01;
    // A full tank takes the truck out of the search, so the one order expected must be the other
    // troop's.
    truck.fuel = truck.def_fuel;
    EXPECT_EQ(ThinkSendToSupply(30), 1);
    const ThinkOrder& o = ThinkOrders[0];
    EXPECT_EQ(o.troop, 2);
    EXPECT_EQ(o.action, kCmdJoin);
    EXPECT_EQ(o.target, 0) << "the truck's index";
    EXPECT_EQ(o.x, 10);
}

TEST_F(SupplyRunTest, TwoTroopsForOneBuildingLeaveItToTheWorseOff)
{
    // Both troops stand 3 hexes from the only city, so distance cannot decide. Fuel does: 12 of 50
    // is 24 percent, 5 of 50 is 10 percent, and the lower rate wins.
    Troop& better = Thirsty(1, 17, 10);
    Troop& worse = Thirsty(2, 23, 10);
    worse.fuel = 5;
    // Both start with the acted bit set, to show that it does not keep a troop out of the contest
    // and that only the winner's bit is cleared.
    better.flag |= kTroopActed;
    worse.flag |= kTroopActed;
    AddBuilding(1, kCity, kThinker, 20, 10);
    EXPECT_EQ(ThinkSendToSupply(30), 1);
    EXPECT_EQ(ThinkOrders[0].troop, 2);
    EXPECT_EQ(worse.flag & kTroopActed, 0) << "the taker of a contested point is free to go";
    EXPECT_NE(better.flag & kTroopActed, 0);
}

TEST_F(SupplyRunTest, SecondTroopTakesItsNextPointWhenItIsStillFree)
{
    // Troops 1 and 2 are each 2 hexes from the city at 19, and the one at 14 is 3 from troop 1.
    // The worse-off troop 2 takes the contested city and is queued first; troop 1 then falls back
    // on its second choice.
    Thirsty(1, 17, 10);
    Troop& worse = Thirsty(2, 21, 10);
    worse.fuel = 5;
    AddBuilding(1, kCity, kThinker, 19, 10);  // both nearest
    AddBuilding(2, kCity, kThinker, 14, 10);  // troop 1's second
    EXPECT_EQ(ThinkSendToSupply(30), 2);
    EXPECT_EQ(ThinkOrders[0].troop, 2);
    EXPECT_EQ(ThinkOrders[0].x, 19);
    EXPECT_EQ(ThinkOrders[1].troop, 1);
    EXPECT_EQ(ThinkOrders[1].x, 14);
}

// Fixture for the capital guard. It gives the marks used here the vehicle class, and its tests
// tell guards apart by mark and distance alone.
class CapitalGuardTest : public ThinkFixture {
protected:
    void SetUp() override
    {
        ThinkFixture::SetUp();
        // Done in SetUp so that tests which call SetUp again for each row get the marks back as
        // well.
        for (int mark : {21, 22, 23, 28}) MakeMark(mark, kClassVehicle);
    }

    static Troop& Guard(int no, int mark, int x, int y)
    {
        Troop& t = PlaceTroop(no, kThinker, kTankType, x, y);
        t.mk = uint8_t(mark);
        return t;
    }
};

TEST_F(CapitalGuardTest, GuardOnTheCapitalStaysWhenItIsOfMarkTwentyOneOrTwentyEight)
{
    struct Case {
        int mark;
        bool acted;
    };
    // A guard that stays is marked as acted without an order. Mark 22 is not held, yet the
    // occupied capital calls no replacement either, although a troop of mark 21 stands 2 hexes
    // away.
    for (const Case& c : {Case{21, true}, Case{28, true}, Case{22, false}}) {
        SetUp();
        AddBuilding(1, kCapital, kThinker, 30, 30);
        Troop& g = Guard(1, c.mark, 30, 30);
        Guard(2, 21, 32, 30);
        ThinkGuardCapital();
        EXPECT_EQ((g.flag & kTroopActed) != 0, c.acted) << "mark " << c.mark;
        EXPECT_EQ(ThinkOrders[0].troop, 0) << "mark " << c.mark;
    }
}

TEST_F(CapitalGuardTest, FreeCapitalCallsTheBestRankedVehicle)
{
    AddBuilding(1, kCapital, kThinker, 30, 30);
    // The nearest troop, 1 hex away, has the lower rank, so rank must be compared before distance.
    // Distance then decides between the two of mark 28, at 4 and 3 hexes.
    Guard(1, 22, 31, 30);
    Guard(2, 28, 34, 30);
    Guard(3, 28, 33, 30);
    ThinkGuardCapital();
    const ThinkOrder& o = ThinkOrders[0];
    EXPECT_EQ(o.troop, 3) << "rank 4 beats rank 2; the nearer of equal ranks";
    EXPECT_EQ(o.action, kCmdMove);
    EXPECT_EQ(o.x, 30);
    EXPECT_EQ(o.y, 30);
    EXPECT_EQ(o.markActed, 1);
}

TEST_F(CapitalGuardTest, NoGuardIsSentWithoutACapitalOrToAnOccupiedOne)
{
    // This troop stands beside the capital's hex in both halves of the test, so a guard is at hand
    // each time and only the state of the capital prevents the order.
    Guard(1, 21, 31, 30);
    ThinkGuardCapital();
    EXPECT_EQ(ThinkOrders[0].troop, 0) << "no capital";
    AddBuilding(1, kCapital, kThinker, 30, 30);
    PlaceTroop(2, kPlayer, kInfantryType, 30, 30);
    ThinkGuardCapital();
    EXPECT_EQ(ThinkOrders[0].troop, 0) << "another camp's troop stands on it";
}

}  // namespace
}  // namespace think_test
