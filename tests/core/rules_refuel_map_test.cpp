// The refuel distance map: refuel points, the remembered request, and the two fuel answers.
#include <gtest/gtest.h>

#include <queue>
#include <vector>

#include "data/hex_geometry.h"
#include "rules/refuel_map.h"
#include "rules_fixture.h"

namespace {

using namespace rules_test;

// Checks the refuel distance map by placing airports, carriers and planes, building the map for
// camp 1 and reading single hexes back. CanReturnFromHex and HasRefuelInReach add the map's value
// to the move grid that CalcMoveRangeFrom leaves, so a test prepares both before asking either.
// The map remembers its last request: a test that changes an owner or a flag has to ask for
// something else or call InvalidateRefuelMap before a new build shows the change.
class RefuelMapTest : public RulesFixture {};

/// Steps from (x, y) to every hex by walking neighbours, as the ring-by-ring spread does.
std::vector<int> StepDistances(int x, int y)
{
    // -1 marks a hex not reached yet. The queue hands hexes out in the order they were found, so
    // the first number a hex gets is its smallest step count and is never overwritten.
    std::vector<int> d(kBattleCells, -1);
    std::queue<int> open;
    d[y * kBattleMapSize + x] = 0;
    open.push(y * kBattleMapSize + x);
    while (!open.empty()) {
        const int h = open.front();
        open.pop();
        for (int dir = 0; dir < kHexDirections; ++dir) {
            int nx = 0;
            int ny = 0;
            GetHexNeighbourXY(h % kBattleMapSize, h / kBattleMapSize, dir, nx, ny);
            // A negative nx means the neighbour is off the map; testing that first keeps the index
            // inside d.
            if (nx < 0 || d[ny * kBattleMapSize + nx] >= 0) continue;
            d[ny * kBattleMapSize + nx] = d[h] + 1;
            open.push(ny * kBattleMapSize + nx);
        }
    }
    return d;
}

TEST_F(RefuelMapTest, AirportSpreadsItsDistanceSixteenHexesFar)
{
    AddBuilding(1, kAirport, 1, 20, 21);
    BuildRefuelRangeMap(1, kRefuelAirports, 0);
    const std::vector<int> steps = StepDistances(20, 21);
    for (int y = 0; y < kBattleMapSize; ++y) {
        for (int x = 0; x < kBattleMapSize; ++x) {
            const int s = steps[y * kBattleMapSize + x];
            ASSERT_EQ(GetRefuelDistance(x, y), s <= kRefuelBuildingRadius ? s : kRefuelFar) << x << "," << y;
        }
    }
    EXPECT_EQ(GetRefuelDistance(20, 21), 0);
    EXPECT_EQ(GetRefuelDistance(21, 21), 1);
}

TEST_F(RefuelMapTest, WhichPointsCount)
{
    AddBuilding(1, kAirport, 2, 10, 10);   // another camp's airport
    AddBuilding(2, kReserve, 1, 40, 10);   // class 7, counted only with flag bit 1
    AddBuilding(3, kCity, 1, 10, 40);      // never a refuel point
    Troop& full = PlaceTroop(1, 1, kTransportType, 40, 40);
    full.cyf = 0;                          // its one slot is taken
    Troop& open = PlaceTroop(2, 1, kCarrierType, 55, 55);
    BuildRefuelRangeMap(1, kRefuelAirports, 0x01);
    EXPECT_EQ(GetRefuelDistance(10, 10), kRefuelFar);
    EXPECT_EQ(GetRefuelDistance(40, 10), kRefuelFar);
    EXPECT_EQ(GetRefuelDistance(10, 40), kRefuelFar);
    EXPECT_EQ(GetRefuelDistance(40, 40), kRefuelFar) << "a carrier without a free slot";
    EXPECT_EQ(GetRefuelDistance(55, 55), 0) << "free slot of kind 0x01";
    EXPECT_EQ(GetRefuelDistance(55, 45), 10);
    EXPECT_EQ(GetRefuelDistance(55, 44), kRefuelFar) << "carriers reach 10 hexes";
    BuildRefuelRangeMap(1, kRefuelReserve, 0x01);
    EXPECT_EQ(GetRefuelDistance(40, 10), 0);
    open.flag |= kTroopCarried;  // a carrier aboard another is no refuel point
    // Slot kind 0x06 differs from the request before, so the call after this one really rebuilds.
    // Asking for 0x01 straight away would repeat the remembered request and still show the carrier
    // at distance 0.
    BuildRefuelRangeMap(1, kRefuelReserve, 0x06);
    BuildRefuelRangeMap(1, kRefuelReserve, 0x01);
    EXPECT_EQ(GetRefuelDistance(55, 55), kRefuelFar);
}

TEST_F(RefuelMapTest, RepeatedRequestKeepsTheMapUntilDropped)
{
    AddBuilding(1, kAirport, 1, 20, 20);
    // The extra bits, 0x04 in the flags and 0x08 in the slot kinds, are ignored by the map, so the
    // plain request below compares equal.
    BuildRefuelRangeMap(1, kRefuelAirports | 0x04, 0x08 | 0x01);
    Buildings[0].owner = 2;
    BuildRefuelRangeMap(1, kRefuelAirports, 0x01);  // the same request in its used bits
    EXPECT_EQ(GetRefuelDistance(20, 20), 0) << "kept";
    InvalidateRefuelMap();
    EXPECT_EQ(GetRefuelDistance(20, 20), kRefuelFar);
    BuildRefuelRangeMap(1, kRefuelAirports, 0x01);
    EXPECT_EQ(GetRefuelDistance(20, 20), kRefuelFar) << "rebuilt for the new owner";
}

TEST_F(RefuelMapTest, ReturnNeedsGridDistancePlusMapValueInFuel)
{
    AddBuilding(1, kAirport, 1, 20, 20);
    Troop& plane = PlaceTroop(1, 1, kBomberType, 20, 10);
    plane.mv_mx = 30;
    BuildRefuelRangeMap(1, kRefuelAirports, 0);
    CalcMoveRangeFrom(20, 10, 0, kOwnMoveType, 30);
    // (20, 14): grid distance 4, map value 6. (20, 20): 10 and 0. (20, 3): 7 and 127.
    struct Case {
        int x;
        int y;
        int fuel;
        int answer;
    };
    // Fuel 10 is the exact need at (20, 14), 4 + 6, and one less fails. (20, 3) lies 17 hexes from
    // the airport, one past the radius, so even 500 fuel does not help.
    const Case cases[] = {
        {20, 14, 10, 1}, {20, 14, 9, 0}, {20, 20, 10, 1}, {20, 20, 9, 0},
        {20, 3, 500, 0},                 // map value 127
        {20, 10, 9, 0}, {20, 10, 10, 1}, // own hex: 0 away, 10 from the airport
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " fuel " << c.fuel);
        plane.fuel = uint16_t(c.fuel);
        EXPECT_EQ(CanReturnFromHex(0, c.x, c.y), c.answer);
    }
    SetHex(30, 40, kWater);
    CalcMoveRangeFrom(20, 10, 0, kLandMove, 3);
    plane.fuel = 999;
    EXPECT_EQ(CanReturnFromHex(0, 30, 40), 0) << "not reached by the grid";
}

TEST_F(RefuelMapTest, RefuelValuesZeroOneAndFar)
{
    AddBuilding(1, kAirport, 1, 30, 30);
    Troop& plane = PlaceTroop(1, 1, kBomberType, 31, 30);
    BuildRefuelRangeMap(1, kRefuelAirports, 0);
    ASSERT_EQ(GetRefuelDistance(30, 30), 0);
    ASSERT_EQ(GetRefuelDistance(31, 30), 1);
    ASSERT_EQ(GetRefuelDistance(63, 63), kRefuelFar);
    plane.mv_mx = 1;
    plane.fuel = 1;
    CalcMoveRangeFrom(31, 30, 0, kOwnMoveType, 1);
    EXPECT_EQ(HasRefuelInReach(0), 1) << "the airport hex: 1 away, value 0";
    EXPECT_EQ(CanReturnFromHex(0, 31, 30), 1) << "own hex: 0 away, value 1";
    plane.fuel = 0;
    EXPECT_EQ(HasRefuelInReach(0), 0);
    EXPECT_EQ(CanReturnFromHex(0, 31, 30), 0);
    plane.fuel = 1;
    // With the airport hex occupied no stop is left: any other hex one step away lies at least 1
    // from the airport and needs 1 + 1 = 2 fuel.
    TroopAtHexCells[30 * kBattleMapSize + 30] = 5;  // someone stands on the airport
    EXPECT_EQ(HasRefuelInReach(0), 0);
}

TEST_F(RefuelMapTest, NoMovePointsChecksOnlyTheOwnHexWhichIsTaken)
{
    AddBuilding(1, kAirport, 1, 30, 30);
    Troop& plane = PlaceTroop(1, 1, kBomberType, 30, 30);
    plane.mv_mx = 0;
    BuildRefuelRangeMap(1, kRefuelAirports, 0);
    CalcMoveRangeFrom(30, 30, 0, kOwnMoveType, 0);
    // The plane stands on the airport, 0 away with value 0, so fuel cannot be what refuses; the
    // hex counts as taken by the plane itself.
    EXPECT_EQ(HasRefuelInReach(0), 0);
}

}  // namespace
