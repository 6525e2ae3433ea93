// Goal-directed resupply moves: buildings, carriers and supply troops as goals.
#include "think_fixture.h"

#include "think/tactical_steps.h"

namespace think_test {
namespace {

using namespace battle_rules_test;

// Puts one troop in need next to possible goals and calls ThinkTacticalMoves once. The goal may be
// an own building, a carrier with room or a supply troop with stores, and the result is a move, a
// boarding order or a wait shown only by kTroopActed. Fuel is set as a share of def_fuel, since
// that share decides whether a troop looks for supply at all.
class ResupplyGoalsTest : public ThinkFixture {
protected:
    /// A tank of the thinking camp at 30 % fuel.
    static Troop& Thirsty(int no, int x, int y)
    {
        Troop& t = PlaceTroop(no, kThinker, kTankType, x, y);
        t.fuel = uint16_t(t.def_fuel * 30 / 100);
        return t;
    }
};

TEST_F(ResupplyGoalsTest, FreeBuildingWithinTheMoveWins)
{
    Thirsty(1, 20, 20);
    AddBuilding(1, kCity, kThinker, 23, 20);
    EXPECT_EQ(ThinkTacticalMoves(), 1);
    const ThinkOrder& o = ThinkOrders[0];
    EXPECT_EQ(o.action, kCmdMove);
    EXPECT_EQ(o.x, 23);
    EXPECT_EQ(o.y, 20);
    // Carrying out the move also marks the troop acted.
    EXPECT_NE(o.markActed, 0);
}

TEST_F(ResupplyGoalsTest, CarrierWithRoomIsBoarded)
{
    Troop& plane = PlaceTroop(1, kThinker, kBomberType, 20, 20);
    plane.altitude = kClassLowAir;
    plane.fuel = uint16_t(plane.def_fuel * 30 / 100);
    Troop& carrier = PlaceTroop(2, kThinker, kTransportType, 23, 20);
    // The carrier accepts the plane because its cyf matches the plane's bdf; with cytbl and cyno
    // at 0 it still has room.
    carrier.cyf = plane.bdf;
    carrier.cytbl = 0;
    carrier.cyno = 0;
    EXPECT_EQ(ThinkTacticalMoves(), 1);
    EXPECT_EQ(ThinkOrders[0].action, kCmdJoin);
    EXPECT_EQ(ThinkOrders[0].target, 1);
    EXPECT_EQ(ThinkOrders[0].x, 23);
}

// The city is next to the tank but occupied, so there is no hex to move to. The tank is marked
// acted without an order and stays near the goal.
TEST_F(ResupplyGoalsTest, TroopBesideAGoalItReachesThisTurnWaits)
{
    Thirsty(1, 20, 20);
    AddBuilding(1, kCity, kThinker, 21, 20);
    PlaceTroop(2, kThinker, kTankType, 21, 20);  // the city is taken
    EXPECT_EQ(ThinkTacticalMoves(), 0);
    EXPECT_NE(Troops[0].flag & kTroopActed, 0);
}

// At 45 % the aircraft already looks for supply and the tank does not, so the two have different
// limits. The tank's lies from 40 % up to below 45 %, with 40 % itself counting as short.
TEST_F(ResupplyGoalsTest, AirTroopsCountFuelBelowHalf)
{
    struct Case {
        const char* name;
        int unitType;
        int fuelPercent;
        int orders;
    } const cases[] = {
        {"an aircraft at 45 %", kBomberType, 45, 1},
        {"a tank at 45 %", kTankType, 45, 0},
        {"a tank at 40 %", kTankType, 40, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        Troop& t = PlaceTroop(1, kThinker, c.unitType, 20, 20);
        if (c.unitType == kBomberType) t.altitude = kClassLowAir;
        t.fuel = uint16_t(t.def_fuel * c.fuelPercent / 100);
        AddBuilding(1, c.unitType == kBomberType ? kAirport : kCity, kThinker, 23, 20);
        EXPECT_EQ(ThinkTacticalMoves(), c.orders) << c.name;
    }
}

// With df_mv_mx at 1, the free city takes some 160 turns and the taken one about 30. The first is
// cut to 99, which is still worse than 30, so the tank heads down the map to the nearer city even
// though it is taken.
TEST_F(ResupplyGoalsTest, FarGoalsCountAtMostNinetyNineTurns)
{
    MoveTypes[kLandMove].terrainCost[kPlain] = 3;
    Troop& t = Thirsty(1, 5, 30);
    t.def_fuel = 1000;
    // Still 30 % of the new def_fuel, so the tank stays in need, but now with enough fuel for the
    // long way east.
    t.fuel = 300;
    t.df_mv_mx = 1;
    AddBuilding(1, kCity, kThinker, 60, 30);  // free, some 160 move points away
    AddBuilding(2, kCity, kThinker, 5, 40);   // taken, 30 move points away
    PlaceTroop(2, kThinker, kTankType, 5, 40);
    EXPECT_EQ(ThinkTacticalMoves(), 1);
    EXPECT_EQ(ThinkOrders[0].action, kCmdMove);
    EXPECT_GT(ThinkOrders[0].y, 30) << "towards the nearer goal";
    EXPECT_LE(ThinkOrders[0].x, 6);
}

TEST_F(ResupplyGoalsTest, SupplyTroopWithStoresIsAGoalForFuelAndAmmunition)
{
    // A tank served by ground supply troops, a truck five hexes east: no building, no carrier.
    struct Case {
        const char* name;
        bool thirsty;  ///< else only its members are worn
        int truckStores;
        int orders;
    } const cases[] = {
        {"short of fuel: to the truck's nearest free neighbour", true, 5, 1},
        {"a truck with one load left is no goal", true, 1, 0},
        {"worn members alone are not a supply troop's work", false, 5, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // Allows supply troops to serve this unit type; without the bit the truck would be no goal
        // for it.
        UnitTypes[kTankType - 1].supplyMask |= 0x40;
        Troop& tank = c.thirsty ? Thirsty(1, 20, 20) : PlaceTroop(1, kThinker, kTankType, 20, 20);
        // Wears the members but leaves the fuel alone, so the need for new members is the only one
        // in this case.
        if (!c.thirsty)
            for (int s = 0; s < 4; ++s) SetMemberHP(tank, s, 6);
        // Entry 4 of b is the truck's stores. With 5 it is a goal; with 1 it is passed over,
        // although that is not yet empty.
        PlaceTroop(2, kThinker, kTruckType, 26, 20).b[4] = uint8_t(c.truckStores);
        EXPECT_EQ(ThinkTacticalMoves(), c.orders) << c.name;
        if (c.orders == 0) continue;
        EXPECT_EQ(ThinkOrders[0].action, kCmdMove) << c.name;
        // Column 25 is the truck's neighbour on the tank's side, since the truck's own hex is
        // taken.
        EXPECT_EQ(ThinkOrders[0].x, 25) << c.name;
        EXPECT_EQ(ThinkOrders[0].y, 20) << c.name;
    }
}

}  // namespace
}  // namespace think_test
