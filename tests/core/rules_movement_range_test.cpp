// Movement range and routes on small fixture battle maps and on the open 64 × 64 map.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <queue>
#include <vector>

#include "data/hex_geometry.h"
#include "rules/movement_range.h"
#include "rules_fixture.h"

namespace {

using namespace rules_test;

// Tests the movement search by setting up terrain and troops in the global arrays, running one of
// the search entries and reading back the shared grid, where a cell holds a distance and a state.
// Routes, target marks and hex commands build on the grid, so a test has to search before it asks
// for them, and again after it changes the map or a troop. The first tests pin down single rules
// on small setups: entry costs, enemy zones, fog, limits, partners and weapons. The last ones
// compare the whole 64 × 64 map with plain hex distances and with an independent reference search.
constexpr uint16_t kUnreached = kRangeUnreached;

// One expected grid cell. An unreached hex is written with kUnreached as its distance, not with 0,
// which belongs to the start.
struct Expect {
    int x;
    int y;
    uint16_t distance;
    int state;
};

// Holds the setups and grid checks the tests share. The two that read the grid see the result of
// the latest search, so one must have run before.
class MovementRangeTest : public RulesFixture {
protected:
    /// Our tank (troop 1, camp 1) at (10, 10) beside an enemy tank (troop 2, camp 2) at (13, 10).
    void PlaceTankAndEnemy()
    {
        // Three hexes apart, so there is one free hex between the tank and (12, 10), the hex in
        // front of the enemy.
        PlaceTroop(1, 1, kTankType, 10, 10);
        PlaceTroop(2, 2, kTankType, 13, 10);
    }

    static void ExpectCells(const std::vector<Expect>& cases)
    {
        for (const Expect& e : cases) {
            SCOPED_TRACE(testing::Message() << "hex (" << e.x << ", " << e.y << ")");
            EXPECT_EQ(Cell(e.x, e.y).distance, e.distance);
            EXPECT_EQ(Cell(e.x, e.y).state, e.state);
        }
    }

    // Counts the start as well, so a search that can go nowhere gives 1, not 0.
    static int CountReached()
    {
        int n = 0;
        for (const RangeCell& c : GetMoveGrid()->cells) n += c.distance != kUnreached ? 1 : 0;
        return n;
    }
};

// Entering a hex costs the cheapest of its terrain, road and railway: plain 1, forest 2, hills 3,
// road 2, railway 1. Water is closed to a tank unless a road or railway crosses it.
TEST_F(MovementRangeTest, TerrainRoadsAndRailwaysSetTheEntryCost)
{
    PlaceTroop(1, 1, kTankType, 10, 10);
    SetHex(9, 10, kForest);
    SetHex(8, 10, kWater);
    SetHex(10, 12, kWater, kWorldRoad);                   // road over water: the road's 2
    SetHex(11, 12, kForest, kWorldRailway);               // railway 1 beats forest 2
    SetHex(9, 12, kForest, kWorldRoad);                   // road 2 is not cheaper than forest 2
    SetHex(12, 12, kWater, kWorldRoad | kWorldRailway);   // railway beats road
    SetHex(13, 12, kHills, kWorldRoad);                   // road 2 beats hills 3
    CalcTroopMoveRange(0);
    ExpectCells({
        {10, 10, 0, kRangeReached},     // the start
        {11, 10, 1, kRangeReached},
        {9, 10, 2, kRangeReached},      // forest
        {8, 10, kUnreached, kRangeNone},  // water
        {10, 12, 3, kRangeReached},     // (10, 11) at 1, then the road's 2
        {11, 12, 2, kRangeReached},     // (10, 11) at 1, then the railway's 1
        {9, 12, 3, kRangeReached},      // (9, 11) at 1, then forest 2
        {12, 12, 3, kRangeReached},     // railway 1 from (11, 12)
        {13, 12, 5, kRangeReached},     // road 2 from (12, 12)
    });
    // The cost field is working space of the search. A value left in it could leak into the next
    // search, so the grid must come back with zeros.
    for (const RangeCell& c : GetMoveGrid()->cells) ASSERT_EQ(c.cost, 0) << "costs are cleared";
}

// A hex beside an enemy may be the end of a move but not a stage of it: it gets a distance, yet
// the search does not go on from it.
TEST_F(MovementRangeTest, EnemyZoneIsEnteredNeverPassed)
{
    PlaceTankAndEnemy();
    // Far more than the detour needs, so a hex that stays unreached is blocked and not merely too
    // distant.
    Troops[0].mv_mx = 20;
    CalcTroopMoveRange(0);
    ExpectCells({
        {10, 10, 0, kRangeReached},
        {11, 10, 1, kRangeReached},
        {12, 10, 2, kRangeInZone},          // beside the enemy
        {12, 9, 3, kRangeInZone},
        {12, 11, 3, kRangeInZone},
        {13, 10, kUnreached, kRangeNone},   // the enemy: blocked, and out of the gun's reach
    });
    // Nothing behind the zone is reached through it: (14, 10) lies 4 away straight through
    // the enemy and the zone, and 7 around it.
    EXPECT_EQ(Cell(14, 10).distance, 7);
    // Reached by the detour from outside, but it touches the enemy on the far side, so it is a
    // zone hex itself.
    EXPECT_EQ(Cell(14, 10).state, kRangeInZone);
}

// The start is exempt from the zone rule. If it were treated like other zone hexes, the search
// would stop there and a troop next to an enemy could not move at all.
TEST_F(MovementRangeTest, StartBesideAnEnemyIsReachedAndExpanded)
{
    PlaceTroop(1, 1, kTankType, 12, 10);
    PlaceTroop(2, 2, kTankType, 13, 10);
    CalcTroopMoveRange(0);
    EXPECT_EQ(Cell(12, 10).distance, 0);
    EXPECT_EQ(Cell(12, 10).state, kRangeReached);
    EXPECT_EQ(Cell(11, 10).distance, 1);
    EXPECT_EQ(Cell(11, 10).state, kRangeReached);
    EXPECT_EQ(Cell(13, 10).state, kRangeTarget) << "the gun reaches the adjacent enemy";
}

// Blocking and zones are separate rules: an enemy occupies its hex in any case, but slows its
// surroundings only if it could fire at a neighbouring hex.
TEST_F(MovementRangeTest, EnemiesThatCannotFireAdjacentExertNoZoneButBlock)
{
    struct Case {
        const char* what;
        std::function<void(Troop&)> change;
    };
    const std::vector<Case> cases = {
        {"only weapon never fires at an adjacent hex", [](Troop& e) { e.t[0] |= kWeaponArea; }},
        {"no ammunition left", [](Troop& e) { e.b[0] = 0; }},
        {"no weapon at all", [](Troop& e) { e.unitType = kTransportType; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        PlaceTankAndEnemy();
        // The enemy, troop 2, is changed after placing and before the search, which reads its
        // weapons and ammunition.
        c.change(Troops[1]);
        CalcTroopMoveRange(0);
        EXPECT_EQ(Cell(12, 10).state, kRangeReached);
        EXPECT_EQ(Cell(13, 10).distance, kUnreached);
        // The straight way of 4 is closed by the enemy's hex, so one step more goes around it.
        // With a zone the same hex cost 7.
        EXPECT_EQ(Cell(14, 10).distance, 5) << "passed beside the enemy";
    }
}

// The range must look as if a hidden enemy were not there; otherwise the gap in it would give the
// enemy's position away.
TEST_F(MovementRangeTest, FogOfWarHidesUnseenEnemies)
{
    PlaceTankAndEnemy();
    Troops[1].look = 1 << 1;  // only its own camp sees it
    TheSettings.gameMode1 = kGameFog;
    CalcTroopMoveRange(0);
    EXPECT_EQ(Cell(12, 10).state, kRangeReached);
    EXPECT_EQ(Cell(13, 10).distance, 3) << "an unseen enemy blocks nothing";
    // With the fog off the same look value no longer hides the enemy, and both the block and the
    // zone come back.
    TheSettings.gameMode1 = 0;
    CalcTroopMoveRange(0);
    EXPECT_EQ(Cell(12, 10).state, kRangeInZone);
    EXPECT_EQ(Cell(13, 10).distance, kUnreached);
}

TEST_F(MovementRangeTest, TroopsOffTheBattleMapAreNoEnemies)
{
    // Our cannon (range 3) at (1, 1) beside three enemies that are not on the map themselves:
    // one taken off the map (flags 0, hex (0, 0)), one carried, one in a garrison; all keep a
    // hex near us. None blocks, none exerts a zone, none can be attacked.
    PlaceTroop(1, 1, kCannonType, 1, 1);
    Troop& withdrawn = PlaceTroop(2, 2, kTankType, 0, 0);
    // The record keeps its camp and coordinates; only the missing deployed flag tells that the
    // troop is not on the map.
    withdrawn.flag = 0;
    Troop& carried = PlaceTroop(3, 2, kTankType, 3, 1);
    carried.flag = kTroopDeployed | kTroopCarried;
    Troop& garrisoned = PlaceTroop(4, 2, kTankType, 1, 3);
    garrisoned.flag = kTroopDeployed | kTroopInGarrison;
    // The cells are emptied as well, since troops that are off the map, carried or garrisoned are
    // not named by them. What remains is the troop record, whose flags the search has to respect.
    for (int no = 2; no <= 4; ++no) TroopAtHexCells[Troops[no - 1].y * kBattleMapSize + Troops[no - 1].x] = 0;
    CalcTroopMoveRange(0);
    // All these hexes lie within the cannon's range of 3, so a troop wrongly counted as an enemy
    // would turn its hex into a target or block it.
    ExpectCells({
        {0, 0, 2, kRangeReached},
        {1, 0, 1, kRangeReached},
        {3, 1, 2, kRangeReached},
        {1, 3, 2, kRangeReached},
        {2, 2, 1, kRangeReached},
    });
    EXPECT_EQ(IsTargetHex(PackHex(0, 0)), 0);
}

// The search stops at the smaller of move points and fuel, and does not leave the start without an
// action.
TEST_F(MovementRangeTest, LimitsOfActionsAndFuel)
{
    Troop& t = PlaceTroop(1, 1, kTankType, 20, 20);
    t.at_mx = 0;
    CalcTroopMoveRange(0);
    EXPECT_EQ(CountReached(), 1) << "no actions: only the start";
    t.at_mx = 2;
    t.fuel = 0;
    CalcTroopMoveRange(0);
    EXPECT_EQ(CountReached(), 1) << "no fuel: only the start";
    t.fuel = 2;
    CalcTroopMoveRange(0);
    // Fuel 2 is below the 6 move points and sets the limit. Ring k around a hex has 6 × k hexes,
    // which gives 1 + 6 + 12 = 19.
    EXPECT_EQ(CountReached(), 1 + 6 + 12) << "two rings on the plain";
    EXPECT_EQ(Cell(22, 20).distance, 2);
    EXPECT_EQ(Cell(23, 20).distance, kUnreached);
}

// Target marks are measured from the hex the troop stands on, not from hexes it could move to
// first. The second enemy is therefore no target, although a short move would bring it within
// range 3.
TEST_F(MovementRangeTest, EnemiesAreMarkedByDistanceFromTheStart)
{
    PlaceTroop(1, 1, kCannonType, 10, 10);  // range 3
    PlaceTroop(2, 2, kTankType, 13, 10);    // 3 away
    PlaceTroop(3, 2, kTankType, 14, 12);    // 5 away, although reached hexes lie nearer
    CalcTroopMoveRange(0);
    EXPECT_EQ(Cell(13, 10).state, kRangeTarget);
    EXPECT_EQ(Cell(14, 12).state, kRangeNone);
    EXPECT_EQ(GetCommandForHex(PackHex(13, 10)), kCmdAttack);
    EXPECT_EQ(GetCommandForHex(PackHex(11, 10)), kCmdMove) << "an empty reached hex moves";
    // IsTargetHex answers from the states the search has written, so it is asked after the search
    // and for the same troop.
    EXPECT_EQ(IsTargetHex(PackHex(13, 10)), 1);
    EXPECT_EQ(IsTargetHex(PackHex(11, 10)), 0);
}

// Checks the weapon rules one at a time: range, hit rate against the target's class, the action
// cost after a move, and slots kept for defence.
TEST_F(MovementRangeTest, ActingCampWeaponRules)
{
    Troop& shooter = PlaceTroop(1, 1, kTankType, 10, 10);
    PlaceTroop(2, 2, kTankType, 11, 10);
    EXPECT_EQ(CanTroopFireAt(0, 1, 1, kClassVehicle), 1);
    EXPECT_EQ(CanTroopFireAt(0, 1, 2, kClassVehicle), 0) << "beyond the gun's range";
    EXPECT_EQ(CanTroopFireAt(0, 1, 1, kClassHighAir), 0) << "no hit rate against aircraft";
    shooter.at_mx = 1;
    // Any route steps in the command count as having moved, which adds the move's action to the
    // weapon's: 1 + 1 = 2, more than the 1 left. Back at 0 steps the same shot is allowed.
    TheTroopCommand.routeSteps = 3;
    EXPECT_EQ(CanTroopFireAt(0, 1, 1, kClassVehicle), 0) << "moved: cost 1 + 1 exceeds 1 action";
    TheTroopCommand.routeSteps = 0;
    EXPECT_EQ(CanTroopFireAt(0, 1, 1, kClassVehicle), 1);
    UnitTypes[kTankType - 1].slots[0].kind = kSlotDefenceOnly;
    // The unit type was edited in place, so the cached copy is invalidated too; otherwise the
    // check could go on using the slot as it was.
    UnitTypeCache[0].number = 0;
    EXPECT_EQ(CanTroopFireAt(0, 1, 1, kClassVehicle), 0) << "the acting camp does not fire a defence slot";
    // Troop 2 is of the same type and so has the same defence slot, but its camp is not the acting
    // one, which is the case such a slot is for.
    EXPECT_EQ(CanTroopFireAt(1, 0, 1, kClassVehicle), 1) << "another camp's troop does";
}

TEST_F(MovementRangeTest, RoutesEndInAZoneAndNeverPassOne)
{
    PlaceTankAndEnemy();
    Troops[0].mv_mx = 20;
    CalcTroopMoveRange(0);
    MoveQueue& queue = *GetMoveQueue();
    // Both steps go one hex to the right. The second may enter the zone because the route ends
    // there.
    ASSERT_EQ(BuildRoute(*GetMoveGrid(), queue, 12, 10), 2);
    EXPECT_EQ(queue.route[0].dx, 1);
    EXPECT_EQ(queue.route[1].dx, 1);
    // A step of (0, 0) closes the route, so the array needs room for one entry more than there are
    // steps.
    EXPECT_EQ(queue.route[2].dx, 0);
    EXPECT_EQ(queue.route[2].dy, 0);

    // Behind the enemy: walk the route and check every hex before the last one.
    const int steps = BuildRoute(*GetMoveGrid(), queue, 15, 10);
    // On plain each step costs 1, so the number of steps must equal the distance the search found.
    // ASSERT keeps the loop below from running on a route of the wrong length.
    ASSERT_EQ(steps, Cell(15, 10).distance);
    int x = 10;
    int y = 10;
    for (int i = 0; i < steps; ++i) {
        x += queue.route[i].dx;
        y += queue.route[i].dy;
        // Steps are offsets, so subtracting the current one gives the hex before it. The two must
        // be neighbours, which rules out jumps.
        ASSERT_EQ(GetHexDistance(x - queue.route[i].dx, y - queue.route[i].dy, x, y), 1);
        if (i + 1 < steps) {
            // kRangeReached excludes zone hexes; a route that cut through the zone would show
            // kRangeInZone here.
            EXPECT_EQ(Cell(x, y).state, kRangeReached) << "step " << i;
        }
    }
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 10);
}

// For a destination it cannot reach, BuildRoute returns 0 and still leaves a closed route behind.
TEST_F(MovementRangeTest, RouteToAnUnreachedHexHasNoSteps)
{
    PlaceTroop(1, 1, kTankType, 10, 10);
    SetHex(12, 10, kWater);
    CalcTroopMoveRange(0);
    MoveQueue& queue = *GetMoveQueue();
    // Plants an old step, so the zeros checked below can only come from BuildRoute writing the end
    // mark itself.
    queue.route[0] = {5, 5};
    EXPECT_EQ(BuildRoute(*GetMoveGrid(), queue, 12, 10), 0);
    EXPECT_EQ(queue.route[0].dx, 0);
    EXPECT_EQ(queue.route[0].dy, 0);
    EXPECT_EQ(BuildRoute(*GetMoveGrid(), queue, 40, 40), 0) << "beyond the move points";
    // Columns run from 0 to 63. Without a range check, (64, 3) would give cell 3 * 64 + 64 = 256,
    // which is the valid hex (0, 4).
    EXPECT_EQ(BuildRoute(*GetMoveGrid(), queue, 64, 3), 0) << "off the map";
    EXPECT_EQ(BuildRoute(*GetMoveGrid(), queue, 10, 10), 0) << "the start itself";
}

// Friendly troops do not hinder the search. What differs is the mark: an own troop that can be
// organised with gets the partner state, an ally keeps the state of an ordinary reached hex.
TEST_F(MovementRangeTest, OwnAndAlliedTroopsArePassedAndPartnersMarked)
{
    PlaceTroop(1, 1, kTankType, 10, 10);
    Troop& partner = PlaceTroop(2, 1, kTankType, 11, 10);
    partner.unum = 3;  // not full
    PlaceTroop(3, 3, kTankType, 10, 11);
    Ally(1, 3);
    // The search for the selected troop works with TheTroopCommand, so the troop and its current
    // hex are filled in by hand, as picking would do.
    TheTroopCommand.troop = 0;
    TheTroopCommand.curX = 10;
    TheTroopCommand.curY = 10;
    CalcSelectedTroopRange(0, 0);
    EXPECT_EQ(Cell(11, 10).state, kRangePartner);
    EXPECT_EQ(Cell(11, 10).distance, 1) << "own troops do not block";
    EXPECT_EQ(Cell(10, 11).state, kRangeReached) << "an ally neither blocks nor is a target";
    EXPECT_EQ(GetCommandForHex(PackHex(11, 10)), kCmdOrganise);
    EXPECT_EQ(HasOrganisePartner(10, 10), 0) << "the partner's state is 4, not reached";
    // The plain search does not mark partners, so (11, 10) is now kRangeReached, and that is the
    // state HasOrganisePartner looks for in a neighbour.
    CalcTroopMoveRange(0);
    EXPECT_EQ(HasOrganisePartner(10, 10), 1) << "a reached neighbour of the same type";
    // Room for one load makes the troop a carrier, and that alone rules it out, although type and
    // strength still fit.
    partner.cmx = 1;
    EXPECT_EQ(IsOrganisePartner(2, 1), 0) << "carriers never organise";
}

// With only a hex and a move type given there is no camp, so no troop counts as an enemy and the
// search sees bare terrain.
TEST_F(MovementRangeTest, SearchWithoutTroopHasNoZones)
{
    PlaceTankAndEnemy();
    RangeGrid* grid = CalcMoveRangeAt(10, 10, kLandMove);
    // The result is the one shared grid, not a new one: the next search overwrites what this
    // pointer shows.
    ASSERT_EQ(grid, GetMoveGrid());
    EXPECT_EQ(Cell(12, 10).state, kRangeReached);
    EXPECT_EQ(Cell(13, 10).distance, 3) << "no troop: nothing blocks";
}

TEST_F(MovementRangeTest, FireTargetsAndRemarkingAtTheDestination)
{
    PlaceTroop(1, 1, kCannonType, 10, 10);  // range 3
    PlaceTroop(2, 2, kTankType, 11, 10);    // adjacent
    PlaceTroop(3, 2, kTankType, 13, 10);    // 3 away
    TheTroopCommand.troop = 0;
    TheTroopCommand.curX = 10;
    TheTroopCommand.curY = 10;
    // Reads the marks stored in the battle map cell, which are separate from the states in the
    // range grid. The value is widened to 32 bits so it compares cleanly with the masks.
    auto marks = [](int x, int y) { return uint32_t{CellMarks(BattleMapCells[y * kBattleMapSize + x])}; };
    // The two commands split the enemies in range between them: attack takes the neighbour at
    // distance 1, fire takes the one at distance 3.
    MarkFireTargets(kCmdAttack);
    EXPECT_EQ(marks(11, 10) & kMarkAttack, kMarkAttack) << "attack: the adjacent enemy";
    EXPECT_EQ(marks(13, 10) & kMarkAttack, 0u);
    // Without this the attack mark on (11, 10) would still be there and hide whether the fire
    // command leaves that hex out.
    ClearTargetMarks();
    MarkFireTargets(kCmdFire);
    EXPECT_EQ(marks(11, 10) & kMarkAttack, 0u);
    EXPECT_EQ(marks(13, 10) & kMarkAttack, kMarkAttack) << "fire: the enemy farther away";

    // After a move to (12, 11) the enemy at (13, 10) is adjacent, measured from there.
    CalcTroopMoveRange(0);
    // The position is changed after the search, so the grid still belongs to the old hex, as it
    // does after a walk. Both the command's current hex and the troop's own coordinates are moved.
    TheTroopCommand.curX = 12;
    TheTroopCommand.curY = 11;
    Troops[0].x = 12;
    Troops[0].y = 11;
    RemarkTargetsAtDestination(0);
    EXPECT_EQ(Cell(13, 10).state, kRangeTarget);
    // Two hexes from (12, 11) and so still within range 3: it stays a target although it is no
    // longer adjacent.
    EXPECT_EQ(Cell(11, 10).state, kRangeTarget);
    EXPECT_EQ(marks(13, 10) & kMarkAttack, kMarkAttack);
    // After the move no partner marks may remain in the grid.
    for (const RangeCell& c : GetMoveGrid()->cells) ASSERT_NE(c.state, kRangePartner);
}

// These entries search from any given hex on behalf of a troop that stands elsewhere, and they
// take the limit or the move type from the caller.
TEST_F(MovementRangeTest, ComputerPlayerEntriesRecordTheTroopAndSearchFromTheGivenHex)
{
    Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
    t.fuel = 900;
    // Emptied first, so the troop and hexes checked below must have been recorded by the search
    // call.
    ClearTroopCommand();
    CalcMoveRangeFrom(30, 30, 0, kOwnMoveType, t.fuel);  // a fuel value as the limit
    EXPECT_EQ(TheTroopCommand.troop, 0u);
    // The command keeps the troop's real hex, (10, 10), while the distances count from (30, 30).
    EXPECT_EQ(TheTroopCommand.startX, 10);
    EXPECT_EQ(TheTroopCommand.curY, 10);
    EXPECT_EQ(Cell(30, 30).distance, 0);
    EXPECT_EQ(Cell(10, 10).distance, GetHexDistance(30, 30, 10, 10));
    // The limit of 900 replaces the tank's 6 move points, and on open plain it is enough for the
    // whole map.
    EXPECT_EQ(CountReached(), kBattleCells);
    SetHex(31, 30, kWater);
    CalcMoveRangeAtTroop(30, 30, 0, kAirMove);
    EXPECT_EQ(Cell(31, 30).distance, 1) << "the move type given is used";
    // kOwnMoveType falls back to the tank's own way of moving, for which the water hex is closed
    // again.
    CalcMoveRangeAtTroop(30, 30, 0, kOwnMoveType);
    EXPECT_EQ(Cell(31, 30).distance, kUnreached);
}

// --- The open map --------------------------------------------------------------------------

/// A reference search: Dijkstra over the same costs, with zone hexes entered but not expanded.
std::vector<int> ReferenceDistances(const std::vector<int>& cost, const std::vector<bool>& zone, int start,
                                    int limit)
{
    std::vector<int> dist(kBattleCells, kUnreached);
    using Item = std::pair<int, int>;
    // A min-heap: pairs compare by distance first, so the nearest open hex comes out next.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    dist[start] = 0;
    open.push({0, start});
    while (!open.empty()) {
        auto [d, h] = open.top();
        open.pop();
        // An entry whose distance no longer matches is an old one, left in the heap when a shorter
        // way was found. A zone hex keeps its distance but is not expanded, except for the start.
        if (d != dist[h] || (h != start && zone[h])) continue;
        for (int dir = 0; dir < kHexDirections; ++dir) {
            int nx = 0;
            int ny = 0;
            GetHexNeighbourXY(h % kBattleMapSize, h / kBattleMapSize, dir, nx, ny);
            // GetHexNeighbourXY reports a neighbour beyond the map's edge with a negative x.
            if (nx < 0) continue;
            const int n = ny * kBattleMapSize + nx;
            // Cost 0 stands for a hex that cannot be entered, not for a free one.
            if (cost[n] == 0 || n == start) continue;
            const int g = d + cost[n];
            // The limit is inclusive: a hex whose distance equals it is still reached.
            if (g <= limit && g < dist[n]) {
                dist[n] = g;
                open.push({g, n});
            }
        }
    }
    return dist;
}

// On an empty plain the search must agree with the geometric distance everywhere, which shows up
// any hex it skips or cuts off, above all at the map's edges.
TEST_F(MovementRangeTest, OpenMapIsSearchedToItsFullExtent)
{
    CalcMoveRangeAt(0, 0, kLandMove);
    for (int y = 0; y < kBattleMapSize; ++y) {
        for (int x = 0; x < kBattleMapSize; ++x) {
            ASSERT_EQ(Cell(x, y).distance, GetHexDistance(0, 0, x, y)) << x << "," << y;
            ASSERT_EQ(Cell(x, y).state, kRangeReached);
        }
    }
    // A troop with a wide limit (the computer player passes up to 1188) over dear terrain.
    FillTerrain(kHills);
    PlaceTroop(1, 1, kTankType, 32, 32);
    CalcMoveRangeFrom(32, 32, 0, kOwnMoveType, 1188);
    EXPECT_EQ(CountReached(), kBattleCells);
    // Each hex entered costs 3 on hills and the start costs nothing, so the distance is three
    // times the number of steps.
    EXPECT_EQ(Cell(0, 0).distance, 3 * GetHexDistance(32, 32, 0, 0));
}

// Rebuilds costs and zones from the terrain and the troop records, runs the reference search on
// them and compares each cell, so errors that the small hand-made maps miss can show.
TEST_F(MovementRangeTest, MixedTerrainWithEnemiesMatchesAReferenceSearch)
{
    // Deterministic terrain mix and a scatter of enemies; the whole grid is compared.
    const int codes[] = {kPlain, kForest, kHills, kPlain, kWater, kPlain, kForest};
    // A fixed seed gives the same map in each run, so a failing cell number can be looked up
    // again. Adding or moving a draw changes everything drawn after it.
    uint32_t seed = 12345;
    // Unsigned overflow wraps and is part of the generator. The upper 16 bits are used because the
    // low bits of such a generator repeat after short periods.
    auto next = [&seed]() { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int y = 0; y < kBattleMapSize; ++y) {
        for (int x = 0; x < kBattleMapSize; ++x) SetHex(x, y, codes[next() % 7]);
    }
    // The draw may have put water or costly ground under the start, so it is set to plain.
    SetHex(32, 32, kPlain);
    Troop& me = PlaceTroop(1, 1, kTankType, 32, 32);
    // Move points and fuel are raised together, since the smaller one would cap the search; both
    // match the limit of 200 given to the reference.
    me.mv_mx = 200;
    me.fuel = 200;
    std::vector<int> cost(kBattleCells);
    std::vector<bool> zone(kBattleCells, false);
    for (int no = 2; no < 40; ++no) {
        // Drawn in two separate statements, because the order of two draws inside one call's
        // arguments would be left to the compiler.
        const int x = int(next() % 64);
        const int y = int(next() % 64);
        // Skips hexes already taken, our own start among them. The troop number is then left
        // unused, which is why the loops below pass over records with camp 0.
        if (TroopAtHexCells[y * kBattleMapSize + x] != 0) continue;
        PlaceTroop(no, 2, kTankType, x, y);
    }
    // Indexed by the terrain of the cell; 0 again means closed to land movement.
    const int landCost[] = {0, 1, 2, 0, 3};
    for (int i = 0; i < kBattleCells; ++i) cost[i] = landCost[CellTerrain(BattleMapCells[i])];
    for (int no = 2; no < 40; ++no) {
        const Troop& e = Troops[no - 1];
        if (e.camp == 0) continue;
        const int c = e.y * kBattleMapSize + e.x;
        // An enemy closes its own hex whatever the terrain below it, while its neighbours keep
        // their cost and are merely marked as zone.
        cost[c] = 0;
        for (int dir = 0; dir < kHexDirections; ++dir) {
            int nx = 0;
            int ny = 0;
            GetHexNeighbourXY(e.x, e.y, dir, nx, ny);
            if (nx >= 0) zone[ny * kBattleMapSize + nx] = true;
        }
    }
    const int start = 32 * kBattleMapSize + 32;
    const std::vector<int> expected = ReferenceDistances(cost, zone, start, 200);
    CalcTroopMoveRange(0);
    for (int i = 0; i < kBattleCells; ++i) {
        const RangeCell& c = GetMoveGrid()->cells[i];
        ASSERT_EQ(c.distance, expected[i]) << "cell " << i;
        // Cost 0 alone could be water, and a troop number alone could be our own tank on the
        // start, so all three conditions are needed.
        const bool enemy = cost[i] == 0 && TroopAtHexCells[i] != 0 && i != start;
        if (enemy) {
            // Which of the two it is depends on whether the gun reaches the enemy from the start;
            // the reference search does not model weapons.
            ASSERT_TRUE(c.state == kRangeNone || c.state == kRangeTarget);
        } else if (c.distance == kUnreached) {
            ASSERT_EQ(c.state, kRangeNone);
        } else {
            // The start keeps the reached state even when an enemy was drawn next to it.
            ASSERT_EQ(c.state, zone[i] && i != start ? kRangeInZone : kRangeReached) << "cell " << i;
        }
    }
}

}  // namespace
