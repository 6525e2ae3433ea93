// Support troops placed beside the troops that need them.
#include "think_fixture.h"

#include "data/hex_geometry.h"
#include "think/support_troops.h"
#include "think/tactical_steps.h"

namespace think_test {
namespace {

using namespace battle_rules_test;

constexpr int kFuelSupport = 0;  ///< the kind of Mark 13
constexpr int kFuelMark = 13;

// Fixture for the support tests, with helpers for a troop in need and for one that can help it.
// The tests check either the need map directly or the orders made from it.
class SupportTroopsTest : public ThinkFixture {
protected:
    static Troop& ThirstyPlane(int no, int x, int y)
    {
        Troop& t = PlaceTroop(no, kThinker, kBomberType, x, y);
        t.altitude = kClassLowAir;
        // Multiplies before dividing, since 15 / 100 in whole numbers would be 0.
        t.fuel = uint16_t(t.def_fuel * 15 / 100);
        return t;
    }

    static Troop& Supporter(int no, int x, int y)
    {
        Troop& t = PlaceTroop(no, kThinker, kTruckType, x, y);
        t.mk = kFuelMark;
        return t;
    }

    // The map is stored row by row with 64 hexes to a row, so hex (20, 20) is entry 1300.
    static int Weight(const HexMap& map, int x, int y) { return map[size_t(y * 64 + x)]; }
};

TEST_F(SupportTroopsTest, TwoThirstyAircraftWeighEightAndAWellSuppliedTroopTakesOne)
{
    // The planes stand on either side of (20, 20), so that hex collects the weight of both.
    ThirstyPlane(1, 19, 20);
    ThirstyPlane(2, 21, 20);
    HexMap map{};
    BuildSupportNeedMap(kFuelSupport, map);
    EXPECT_EQ(Weight(map, 20, 20), 8);
    int nx = 0, ny = 0;
    // Which coordinates a diagonal neighbour has depends on the hex layout, so they are looked up
    // and not written out.
    GetHexNeighbourXY(20, 20, kDirDownLeft, nx, ny);
    PlaceTroop(3, kThinker, kTankType, nx, ny);
    // The same map is filled again. A result of 7, not 15, shows that the build clears old weights
    // first.
    BuildSupportNeedMap(kFuelSupport, map);
    EXPECT_EQ(Weight(map, 20, 20), 7);
}

TEST_F(SupportTroopsTest, SupportTroopOnTheBestHexHoldsFromWeightTwo)
{
    // 10 of 50 fuel is 20 percent and 40 is 80 percent. Neither case queues an order; at weight 2
    // the support troop is marked as acted to hold its hex, at weight 1 it stays free.
    for (int fuel : {10, 40}) {  // weight 2 (very low fuel) or 1
        SetUp();
        PlaceTroop(1, kThinker, kTankType, 20, 20).fuel = uint16_t(fuel);
        Troop& s = Supporter(2, 21, 20);
        EXPECT_EQ(ThinkPlaceSupportTroops(), 0) << fuel;
        EXPECT_EQ((s.flag & kTroopActed) != 0, fuel == 10) << fuel;
    }
}

TEST_F(SupportTroopsTest, SupportTroopWithoutStockOrFuelIsNeverSent)
{
    struct Case {
        const char* name;
        int stock;
        int fuelPercent;
        int orders;
    } const cases[] = {
        {"stocked", 3, 100, 1},
        {"two left in the fifth slot", 2, 100, 0},
        {"fuel below 30 %", 3, 28, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        ThirstyPlane(1, 20, 20);
        Troop& s = Supporter(2, 20, 24);
        s.b[4] = uint8_t(c.stock);
        s.fuel = uint16_t(s.def_fuel * c.fuelPercent / 100);
        EXPECT_EQ(ThinkPlaceSupportTroops(), c.orders) << c.name;
        // Without an order the first slot holds nothing to check.
        if (c.orders == 0) continue;
        EXPECT_EQ(ThinkOrders[0].action, kCmdMove);
        // The support troop stops beside the plane, since the plane occupies its own hex.
        EXPECT_EQ(GetHexDistance(ThinkOrders[0].x, ThinkOrders[0].y, 20, 20), 1);
        EXPECT_NE(ThinkOrders[0].markActed, 0);
    }
}

TEST_F(SupportTroopsTest, TwoSupportTroopsServeDifferentTroops)
{
    ThirstyPlane(1, 20, 20);
    ThirstyPlane(2, 30, 20);
    Supporter(3, 24, 24);
    Supporter(4, 26, 24);
    EXPECT_EQ(ThinkPlaceSupportTroops(), 2);
    // Two hexes beside the same troop are at most 2 apart, so a greater distance proves that the
    // support troops went to different planes.
    EXPECT_GT(GetHexDistance(ThinkOrders[0].x, ThinkOrders[0].y, ThinkOrders[1].x, ThinkOrders[1].y), 2);
}

}  // namespace
}  // namespace think_test
