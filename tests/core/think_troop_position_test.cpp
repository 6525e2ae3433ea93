// Where a troop counts as standing for the computer player, and the hex it heads for when an
// order names one beyond its reach or an occupied one.
#include "think_fixture.h"

#include "think/troop_position.h"

namespace think_test {
namespace {

using namespace battle_rules_test;

class ApproachHexTest : public ThinkFixture {
protected:
    void SetUp() override
    {
        ThinkFixture::SetUp();
        PlaceTroop(1, kThinker, kTankType, 10, 10);  // six move points
    }
};

TEST_F(ApproachHexTest, WantedHexesBecomeTheHexReachedThisTurn)
{
    // The wanted hex goes in through x and y, and the chosen hex comes back in the same variables.
    // Where a result leaves the hex alone, as off the map or in an enemy zone, the expected hex
    // repeats the wanted one.
    struct Case {
        const char* name;
        void (*arrange)();
        int wantX, wantY;
        int result;
        int x, y;
    };
    // From (10, 10) six move points end at (16, 10), so a wish for (20, 10) is walked back to
    // there. An unreached hex is instead replaced by a reached neighbour, which may itself lie
    // beyond this turn's moves, as (30, 10) does. With no such neighbour the answer is the same as
    // for a hex off the map.
    const Case cases[] = {
        {"free within reach", [] {}, 13, 10, 0, 13, 10},
        {"beyond the move points", [] {}, 20, 10, kApproachMoved, 16, 10},
        {"occupied: the free neighbour with cover", [] {
             PlaceTroop(2, kThinker, kTankType, 12, 10);
             SetHex(12, 11, kForest);
         }, 12, 10, kApproachMoved, 12, 11},
        {"occupied: an own city beats cover", [] {
             PlaceTroop(2, kThinker, kTankType, 12, 10);
             SetHex(12, 11, kForest);
             AddBuilding(1, kCity, kThinker, 12, 9);
         }, 12, 10, kApproachMoved, 12, 9},
        {"occupied: equal worth takes the first free neighbour", [] {
             PlaceTroop(2, kThinker, kTankType, 12, 10);
         }, 12, 10, kApproachMoved, 11, 10},
        {"unreached next to a reached hex beyond the move points", [] {}, 31, 10, kApproachMoved, 30, 10},
        {"unreached without a reached neighbour", [] {}, 40, 10, kApproachOffMap, 40, 10},
        {"off the map", [] {}, 64, 10, kApproachOffMap, 64, 10},
        {"inside an enemy zone", [] { PlaceTroop(2, kPlayer, kTankType, 15, 10); }, 14, 10, kApproachInZone, 14, 10},
    };
    for (const Case& c : cases) {
        // Running the setup again clears the troops, forest and city of the case before, which
        // would otherwise change the range and the choice of neighbour.
        SetUp();
        c.arrange();
        // The range depends on terrain and troops, so it is computed after the case has arranged
        // them. Troop numbers start at 1 here, while the search takes the index, so troop 1 is
        // passed as 0.
        RangeOf(1);
        int x = c.wantX, y = c.wantY;
        EXPECT_EQ(FindApproachHex(0, x, y), c.result) << c.name;
        EXPECT_EQ(x, c.x) << c.name;
        EXPECT_EQ(y, c.y) << c.name;
    }
}

TEST_F(ApproachHexTest, WalkThroughOccupiedHexesEndsAtTheTroopsOwnHex)
{
    FillTerrain(kWater);
    // A strip of five land hexes in water leaves no way around. Troops 2 to 5 stand on 11 to 14,
    // so each hex from the wanted one back to troop 1 is occupied.
    for (int x = 10; x <= 14; ++x) SetHex(x, 10, kPlain);
    for (int no = 2; no <= 5; ++no) PlaceTroop(no, kThinker, kTankType, 9 + no, 10);
    PlaceTroop(1, kThinker, kTankType, 10, 10);
    RangeOf(1);
    int x = 14, y = 10;
    const int result = FindApproachHex(0, x, y);
    // The result is tested as a bit, because the walk may report other flags beside it.
    EXPECT_NE(result & kApproachNoWay, 0);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10);
}

TEST_F(ApproachHexTest, WalkWithNoCheaperNeighbourEndsWithNoWay)
{
    // The search reads this shared grid, so the test writes it by hand instead of computing a
    // range. Every cell starts unreached.
    RangeGrid& grid = *GetMoveGrid();
    for (RangeCell& c : grid.cells) c = {0, kRangeNone, kRangeUnreached};
    grid.At(20, 20).distance = 10;  // beyond the move points, nothing around it
    int x = 20, y = 20;
    EXPECT_EQ(FindApproachHex(0, x, y), kApproachNoWay);
    // The start value 7 would be overwritten if the search reported a step. With no usable
    // neighbour it returns 0 and leaves the offsets alone.
    int dx = 7, dy = 7;
    EXPECT_EQ(FindCheapestNeighbour(20, 20, dx, dy), 0);
    EXPECT_EQ(dx, 7) << "no step is made up";
}

TEST_F(ApproachHexTest, CheapestNeighbourTakesTheFirstOfEqualDistancesAndPassesOverZones)
{
    RangeGrid& grid = *GetMoveGrid();
    for (RangeCell& c : grid.cells) c = {0, kRangeNone, kRangeUnreached};
    // Row 20 is even: lower left (19, 21), left (19, 20), upper left (19, 19).
    grid.At(19, 20) = {0, kRangeReached, 4};
    grid.At(19, 19) = {0, kRangeReached, 4};
    // This is the lower right neighbour and by far the cheapest with distance 1, but a hex in an
    // enemy zone is not taken. The two at distance 4 remain, and left is asked before upper left.
    grid.At(20, 21) = {0, kRangeInZone, 1};
    int dx = 0, dy = 0;
    ASSERT_EQ(FindCheapestNeighbour(20, 20, dx, dy), 1);
    // The answer is an offset from the given hex, so (-1, 0) means (19, 20).
    EXPECT_EQ(dx, -1);
    EXPECT_EQ(dy, 0);
}

class TroopPosTest : public ThinkFixture {};

TEST_F(TroopPosTest, TroopsCountWhereTheyOrTheirCarriersStand)
{
    struct Case {
        const char* name;
        void (*arrange)(Troop& cargo, Troop& carrier);
        int answer;
        int x, y;  ///< expected hex when the answer is 1
    };
    // A carried troop counts only where it could get out: at the ship's hex in a port or the
    // plane's hex on an own airport. The carrier is placed as a ship in every case, and its
    // altitude alone makes it count as a plane.
    const Case cases[] = {
        {"standing", [](Troop&, Troop&) {}, 1, 10, 10},
        {"off the map", [](Troop& t, Troop&) { t.flag = 0; }, 0, 0, 0},
        {"acted", [](Troop& t, Troop&) { t.flag |= kTroopActed; }, 0, 0, 0},
        {"in a garrison", [](Troop& t, Troop&) { t.flag = kTroopDeployed | kTroopInGarrison; }, 1, 10, 10},
        {"aboard a ship at sea", [](Troop& t, Troop& c) {
             SetHex(c.x, c.y, kWater);
             t.flag = kTroopDeployed | kTroopCarried;
         }, 0, 0, 0},
        {"aboard a ship in port", [](Troop& t, Troop& c) {
             AddBuilding(1, kPort, kThinker, c.x, c.y);
             t.flag = kTroopDeployed | kTroopCarried;
         }, 1, 20, 20},
        {"aboard a plane off an airport", [](Troop& t, Troop& c) {
             c.altitude = kClassLowAir;
             t.flag = kTroopDeployed | kTroopCarried;
         }, 0, 0, 0},
        {"aboard a plane on an own airport", [](Troop& t, Troop& c) {
             c.altitude = kClassLowAir;
             AddBuilding(1, kAirport, kThinker, c.x, c.y);
             t.flag = kTroopDeployed | kTroopCarried;
         }, 1, 20, 20},
        {"aboard another camp's carrier off the map, no moves", [](Troop& t, Troop& c) {
             c.flag = 0;
             c.camp = kPlayer;
             t.mv_mx = 0;
             t.flag = kTroopDeployed | kTroopCarried;
         }, 0, 0, 0},
        {"carrier number names no troop", [](Troop& t, Troop&) {
             // The carrier is looked up by number, so a number without a troop must end in 0, as
             // must a carrier whose hex, here x = 200, is outside the map.
             t.flag = kTroopDeployed | kTroopCarried;
             t.trcno = 30;
         }, 0, 0, 0},
        {"carrier's hex off the map", [](Troop& t, Troop& c) {
             t.flag = kTroopDeployed | kTroopCarried;
             c.x = 200;
         }, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Troop& cargo = PlaceTroop(1, kThinker, kTankType, 10, 10);
        Troop& carrier = PlaceTroop(2, kThinker, kShipType, 20, 20);
        // The number is set in every case, also for troops that are not carried. The standing case
        // shows that it means nothing without the carried flag.
        cargo.trcno = 2;
        c.arrange(cargo, carrier);
        int x = -1, y = -1;
        EXPECT_EQ(GetTroopPos(0, x, y), c.answer) << c.name;
        if (c.answer == 1) {
            EXPECT_EQ(x, c.x) << c.name;
            EXPECT_EQ(y, c.y) << c.name;
            // A successful call also moves the stored hex of a carried troop to its carrier, here
            // from (10, 10) to (20, 20). A failed call leaves both the outputs and the troop as
            // they were.
            EXPECT_EQ(cargo.x, c.x) << c.name << ": the stored hex follows";
        } else {
            EXPECT_EQ(x, -1) << c.name << ": nothing written";
            EXPECT_EQ(cargo.x, 10) << c.name;
        }
    }
}

}  // namespace
}  // namespace think_test
