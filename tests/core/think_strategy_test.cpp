// The computer camps' strategic turn on small crafted worlds: area maps, routes, the plan's
// priorities and budget shares, division tests, forces and troop choice.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "data/game_block.h"
#include "data/master_data_files.h"
#include "data/random.h"
#include "data/unit_jobs.h"
#include "plat/sjis.h"
#include "exhaustive_route.h"
#include "strategy_fixture.h"
#include "think/area_groups.h"
#include "think/area_maps.h"
#include "think/area_route.h"
#include "think/division_tests.h"
#include "think/forces.h"
#include "think/plan_moves.h"
#include "think/sea_transport.h"
#include "think/strategy.h"
#include "think/strategy_plan.h"
#include "think/troop_choice.h"

namespace {

using namespace strategy_test;

// Runs the planning steps one by one on worlds built by the test. A test sets up areas and
// divisions, takes a FreshRun for the camp, calls one step and then reads the targets, the done
// list, the counts or the money it left behind.
class ThinkStrategyTest : public StrategyFixture {
protected:
    void SetUp() override
    {
        StrategyFixture::SetUp();
        // A handler left installed would be called by ThinkStrategy, so each test starts without
        // one.
        SetThinkStrategyHandler(nullptr);
        // FieldDrill does not touch a camp's series, so every camp is given the drill type's own
        // series here.
        for (int c = 1; c <= kCampCount; ++c) Camps[c - 1].series = UnitTypes[kDrillType - 1].series;
    }
    void TearDown() override
    {
        // Tests also write to marks other than the drill's, such as mark 30, so the values of all
        // marks are cleared.
        for (int m = 0; m < kMarkCount; ++m) std::memset(Marks[m].thinkValues, 0, sizeof Marks[m].thinkValues);
        StrategyFixture::TearDown();
    }

    /// The camp may field the drill type, priced `price`; each composition wants `want` of it.
    static void FieldDrill(int camp, int price, int want)
    {
        UnitTypes[kDrillType - 1].price = uint16_t(price);
        UnitTypes[kDrillType - 1].availability = 0;
        UnitTypes[kDrillType - 1].divMask = 0x1F;
        // The index is rebuilt after the type's fields are set. Tests that change a unit type
        // later, for example its mark, call this again for the same reason.
        BuildUnitIndex();
        DevelopLists[camp - 1].entries[0] = {uint16_t(kDrillType), 0};
        // memset fills byte by byte, so this gives each entry the value of want only while
        // thinkValues holds one-byte elements.
        std::memset(Marks[kMarkDrill].thinkValues, want, sizeof Marks[kMarkDrill].thinkValues);
    }

    // Builds the state that the planning steps share during one turn: division counts per area, an
    // empty done list (-1 marks a free entry), zero shares and every carrier free. The counts are
    // taken from the world as it stands, so call this after placing divisions, and again after
    // changing them.
    static StrategyRun FreshRun(int camp)
    {
        StrategyRun run{};
        for (int a = 0; a < kAreaCount; ++a) run.counts[a] = CountDivisionsAtArea(camp, a);
        std::fill(std::begin(run.done), std::end(run.done), -1);
        std::fill(std::begin(run.freeCarrier), std::end(run.freeCarrier), uint8_t(1));
        return run;
    }

    // Takes an area number instead of a column and row, and sets the strength directly, so the
    // expected sums below can be worked out from the arguments.
    static Division& Strong(int no, int camp, int type, int area, int strength)
    {
        Division& d = MakeDivision(no, camp, type, area % 8, area / 8);
        d.strength = uint16_t(strength);
        return d;
    }
};

// ---------------------------------------------------------------------------------------------
// Geometry and maps
// ---------------------------------------------------------------------------------------------

TEST_F(ThinkStrategyTest, StepsAndDirectionsStayOnTheGrid)
{
    // The eight directions run clockwise from up, so 2 is right, 4 down and 6 left. From area 0,
    // direction 3 leads to 9, while 7 with direction 1 leaves the grid and gives -1.
    struct Case {
        int area, dir8, to;
    } cases[] = {{0, 0, -1}, {0, 2, 1}, {0, 3, 9}, {7, 1, -1}, {63, 4, -1}, {63, 7, 54}, {9, 5, 16}, {9, 6, 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(StepArea8(c.area, c.dir8), c.to) << c.area << " " << c.dir8;
        // GetAreaDir8 is the inverse of the step and can only be asked where the step stayed on
        // the grid.
        if (c.to >= 0) {
            EXPECT_EQ(GetAreaDir8(c.area, c.to), c.dir8);
        }
    }
    // Among the four directions 3 is left. Area 8 is in column 0, so the step must fail and not
    // wrap round to area 7, the end of the row above.
    EXPECT_EQ(StepArea4(8, 3), -1);
    EXPECT_EQ(GetAreaDir4(9, 18), -1);  // diagonal
    EXPECT_EQ(GetAreaDir4(9, 17), 2);
}

TEST_F(ThinkStrategyTest, LinksByTypeLookAtOneSideOnly)
{
    // Area 10 gets one link of each kind: land up, road right, sea down. Type 0 passes by land or
    // road, type 1 by sea, and types 2 to 4 need no link at all, as direction 3 shows. Route
    // finding is stricter and ignores roads for armies.
    SetArea(10, 0, kLinkUp, kLinkRight, kLinkDown);
    struct Case {
        int dir, type, linked;
    } cases[] = {{0, 0, 1}, {1, 0, 1}, {2, 0, 0}, {2, 1, 1}, {0, 1, 0}, {3, 2, 1}, {3, 3, 1}, {3, 4, 1}, {0, 5, 0}};
    for (const Case& c : cases) EXPECT_EQ(IsAreaLinked(10, c.dir, c.type), c.linked) << c.dir << " " << c.type;
}

TEST_F(ThinkStrategyTest, DangerCountsCapitalsOwnForcesLinkedNeighboursAndDiagonalAir)
{
    LinkWholeGrid(0, false);
    SetArea(27, kEnemy, kAllLinks);
    SetArea(28, kEnemy, kAllLinks);       // east
    SetArea(19, kEnemy, 0);               // north, no link from 27's north side for armies...
    // Set after SetArea, which writes the links as a whole. With the upward link gone, the 60 of
    // the army in area 19 must not count.
    Areas[27].landLinks = kAllLinks & ~kLinkUp;
    SetArea(36, kEnemy, kAllLinks);       // south-east diagonal
    SetArea(26, kThird, kAllLinks);       // west, an ally counts as well
    SetCapital(kEnemy, 27);
    Strong(1, kEnemy, kDivisionArmy, 27, 100);
    Strong(2, kEnemy, kDivisionArmy, 28, 41);   // + 20
    Strong(3, kEnemy, kDivisionArmy, 19, 60);   // north side closed for armies
    Strong(4, kEnemy, kDivisionAirForce, 36, 30);  // + 15
    Strong(5, kEnemy, kDivisionArmy, 36, 50);      // diagonal army: nothing
    Strong(6, kThird, kDivisionArmy, 26, 80);
    AreaMap danger;
    GetDangerMap(kPlayer, danger);
    // The parts are 1 for the capital, 100 standing in the area, 41 / 2 = 20 from the east with
    // the half cut off, and 30 / 2 = 15 from the diagonal air force.
    EXPECT_EQ(danger[27], 1 + 100 + 20 + 15);
    EXPECT_EQ(danger[26], 80 + 0);  // camp 3's own area; 27 belongs to camp 2
    EXPECT_EQ(danger[0], 0);        // neutral
    Areas[0].owner = kPlayer;
    // The map depends on the camp that asks: the same area 27 shows 136 to camp 1 and 0 to its
    // owner.
    GetDangerMap(kEnemy, danger);
    EXPECT_EQ(danger[27], 0);  // own capital
}

// Each step halves the strength and drops the fraction: 100 in area 0 becomes 50, 25 and 12 along
// the top row. What different camps bring to an area is added up.
TEST_F(ThinkStrategyTest, InfluenceHalvesAndSpreadsThroughOwnOrEmptyAreas)
{
    LinkWholeGrid(0, false);
    for (int a : {0, 1, 2}) Areas[a].owner = kEnemy;
    Strong(1, kEnemy, kDivisionArmy, 0, 100);
    Strong(2, kThird, kDivisionArmy, 9, 10);  // blocks spreading through area 9
    AreaMap infl;
    GetInfluenceMap(kPlayer, infl);
    EXPECT_EQ(infl[0], 100);
    EXPECT_EQ(infl[1], 50);
    EXPECT_EQ(infl[2], 25);
    EXPECT_EQ(infl[3], 12);    // empty neutral area
    // Area 9 is two steps from area 0 by way of 1 and also of 8, yet the 25 is counted once.
    EXPECT_EQ(infl[9], 10 + 25);  // camp 3's own plus spread into it from area 1 (owned by camp 2)
    // The 12 comes from area 0 by way of 8 and 16. If camp 3's 10 spread out of area 9, another 5
    // would be added here.
    EXPECT_EQ(infl[17], 12);  // camp 3's stays in 9, which it neither owns nor leaves empty
}

// Unlike influence, these layers pass on the full strength: the 10 in area 1 is also 10 in area 0.
// Naval air is counted in the navy layer, which is why the 7 shows up there.
TEST_F(ThinkStrategyTest, StrengthLayersSpreadOnceWithinOneOwner)
{
    LinkWholeGrid(kPlayer, false);
    Areas[2].owner = kEnemy;
    Strong(1, kEnemy, kDivisionArmy, 1, 10);
    Strong(2, kEnemy, kDivisionAirForce, 9, 4);
    Strong(3, kEnemy, kDivisionNavalAir, 1, 7);
    AreaMap army, navy, air;
    GetStrengthLayers(army, navy, air);
    EXPECT_EQ(army[1], 10);
    EXPECT_EQ(army[0], 10);
    EXPECT_EQ(army[2], 0);  // another owner
    EXPECT_EQ(army[3], 0);  // once only
    EXPECT_EQ(navy[9], 7);
    EXPECT_EQ(air[0], 4);   // a diagonal neighbour of 9
    // Area 2 is a diagonal neighbour of 9 as well, but it has another owner, so nothing spreads
    // into it.
    EXPECT_EQ(air[2], 0);
}

TEST_F(ThinkStrategyTest, PlannedOwnersGrowRingByRingAndStopWhereCampsMeet)
{
    LinkWholeGrid(0, false);
    Areas[0].owner = kPlayer;
    Areas[6].owner = kEnemy;
    AreaMap planned;
    GetPlannedOwnerMap(planned);
    EXPECT_EQ(planned[1], kPlayer);
    EXPECT_EQ(planned[2], kPlayer);  // several areas deep
    EXPECT_EQ(planned[7], kEnemy);
    // Area 3 is three steps from area 0 and three from area 6. A tie goes to nobody, whatever
    // order the camps are handled in.
    EXPECT_EQ(planned[3], 0);        // both camps reach it in the same ring
    EXPECT_EQ(planned[4], kEnemy);
}

TEST_F(ThinkStrategyTest, IncomeSharesAndCapitalsReadOnlyWhatLiesOnTheGrid)
{
    AreaMap map;
    Areas[5].owner = kPlayer;
    GetIncomeShareMap(map, kPlayer);
    // Without a single building there is nothing to measure against, and the map has to come out
    // as zeros.
    for (int a = 0; a < kAreaCount; ++a) EXPECT_EQ(map[a], 0);
    Areas[5].buildingCount = 3;
    Areas[6].buildingCount = 1;
    GetIncomeShareMap(map, kPlayer);
    EXPECT_EQ(map[5], 100);
    // Both values are percentages of the 3 buildings in area 5: one building is 33.3 percent, cut
    // to 33. Area 6 has no owner and still gets its share.
    EXPECT_EQ(map[6], 33);
    Camps[kEnemy - 1].capitalArea = 200;  // beyond the grid: names no area
    // capitalArea counts from 1, so 64 names the last area, 63.
    Camps[kPlayer - 1].capitalArea = 64;
    GetCapitalMap(map);
    EXPECT_EQ(map[63], kPlayer);
    for (int a = 0; a < 63; ++a) EXPECT_EQ(map[a], 0);
}

TEST_F(ThinkStrategyTest, EnteringAnAreaDependsOnTypeAndOccupant)
{
    // The occupant belongs to another camp. Armies and navies are kept out by each other but not
    // by their own kind, so the answer turns on the pair of types. Types 2 and 3 are refused even
    // in an empty area.
    struct Case {
        int occupant;  ///< type of camp 2's division there, -1 none
        int type, can;
    } cases[] = {{-1, 0, 1}, {-1, 1, 1}, {-1, 4, 1}, {-1, 2, 0}, {-1, 3, 0}, {1, 0, 0}, {0, 0, 1}, {2, 0, 1},
                 {1, 1, 1}, {0, 1, 0}, {4, 4, 0}, {1, 4, 1}, {0, 2, 0}};
    for (const Case& c : cases) {
        // The record is cleared first, or the occupant of the previous row would still stand there
        // when a row asks for an empty area.
        Divisions[0] = {};
        if (c.occupant >= 0) MakeDivision(1, kEnemy, c.occupant, 3, 3);
        EXPECT_EQ(CanDivisionEnterArea(kPlayer, c.type, 27), c.can) << c.occupant << " " << c.type;
    }
    EXPECT_EQ(CanDivisionEnterArea(kPlayer, 2, -1), 1);
}

// ---------------------------------------------------------------------------------------------
// Routes
// ---------------------------------------------------------------------------------------------

TEST_F(ThinkStrategyTest, RouteEdgeCases)
{
    LinkWholeGrid(kPlayer, false);
    int8_t allowed[kAreaCount];
    int32_t counts[kAreaCount] = {};
    std::fill(allowed, allowed + kAreaCount, int8_t(1));
    EXPECT_EQ(FindAreaRoute(kPlayer, 0, 9, 9, allowed, counts, 0), -1);  // start = goal
    // The answer is the area to stop in on this move, not the goal: the way from 0 to 2 leads
    // through 1.
    EXPECT_EQ(FindAreaRoute(kPlayer, 0, 0, 2, allowed, counts, 0), 1);
    // A count of 3 means the area is full. The way then goes 0, 8, 9, 10, 2, and the move ends in
    // 8.
    counts[1] = 3;
    EXPECT_EQ(FindAreaRoute(kPlayer, 0, 0, 2, allowed, counts, 0), 8);  // around the full area
    counts[1] = 0;
    // An allowed value of 0 closes an area just as a full count does, and the same detour is
    // taken.
    allowed[1] = 0;
    EXPECT_EQ(FindAreaRoute(kPlayer, 0, 0, 2, allowed, counts, 0), 8);
    allowed[1] = 1;
    // Roads do not count for army routes.
    for (int a = 0; a < kAreaCount; ++a) SetArea(a, kPlayer, 0, kAllLinks, 0);
    EXPECT_EQ(FindAreaRoute(kPlayer, 0, 0, 1, allowed, counts, 0), -1);
    LinkWholeGrid(kPlayer, false);
    // One step into an enemy area: army and navy go there, the air types never stop there.
    Areas[1].owner = kEnemy;
    EXPECT_EQ(FindAreaRoute(kPlayer, 0, 0, 1, allowed, counts, 0), 1);
    EXPECT_EQ(FindAreaRoute(kPlayer, 1, 0, 1, allowed, counts, 0), 1);
    EXPECT_EQ(FindAreaRoute(kPlayer, 2, 0, 1, allowed, counts, 0), -1);
    EXPECT_EQ(FindAreaRoute(kPlayer, 3, 0, 1, allowed, counts, 0), -1);
    Areas[1].owner = kPlayer;
    // Two steps: an army by road reach values 1 then 2, a navy through own areas.
    allowed[1] = 1;
    // An allowed value is the latest step on which an area can still be reached in this move. With
    // 1 for area 1 and 2 for area 2, the move ends in 2; area 3 has 1 but would be the third step.
    allowed[2] = 2;
    EXPECT_EQ(FindAreaRoute(kPlayer, 0, 0, 3, allowed, counts, 0), 2);
    EXPECT_EQ(FindAreaRoute(kPlayer, 0, 0, 3, allowed, counts, 1), 1);  // mode 1: the first step
    EXPECT_EQ(FindAreaRoute(kPlayer, 1, 0, 3, allowed, counts, 0), 2);
    // For type 2 the reach is three steps and does not come from the allowed values: area 3 is the
    // stop although its value is 1.
    EXPECT_EQ(FindAreaRoute(kPlayer, 2, 0, 5, allowed, counts, 0), 3);  // the last own of three
    EXPECT_EQ(FindAreaRoute(kPlayer, 0, 0, 3, allowed, counts, 0) >= 0, true);
}

// Compares the fast search with a plain exhaustive one, both for the length and for each area on
// the way. Routes of equal length therefore have to be chosen by the same rule in both, or the
// comparison fails.
TEST_F(ThinkStrategyTest, RouteMatchesTheExhaustiveSearchOnRandomGrids)
{
    // The fixed seed makes a failing trial number repeatable.
    SeedRandom(99);
    int checked = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        // Joining two random masks leaves each link open with a chance of three in four, enough
        // for long routes and still with gaps. Links are drawn per area, so some can be passed in
        // one direction only.
        for (int a = 0; a < kAreaCount; ++a)
            SetArea(a, RandomBelow(3), uint8_t(RandomBelow(16) | RandomBelow(16)), 0, uint8_t(RandomBelow(16) | RandomBelow(16)));
        int8_t allowed[kAreaCount];
        int32_t counts[kAreaCount];
        for (int a = 0; a < kAreaCount; ++a) {
            // About one area in six is closed; the rest get a reach of 1 to 3.
            allowed[a] = int8_t(RandomBelow(6) == 0 ? 0 : 1 + RandomBelow(3));
            counts[a] = RandomBelow(8) == 0 ? 3 : RandomBelow(3);
        }
        const int type = RandomBelow(6);
        const int mode = RandomBelow(2);
        // Small windows keep the exhaustive search quick; some trials use the whole grid.
        const int start = RandomBelow(kAreaCount), goal = RandomBelow(kAreaCount);
        // Types 2 to 4 need no links, so the number of ways grows too fast for the exhaustive
        // search once start and goal are more than five steps apart.
        if (type >= 2 && type <= 4 && std::abs(start % 8 - goal % 8) + std::abs(start / 8 - goal / 8) > 5) continue;
        ExhaustiveRoute search{type, allowed, counts, goal};
        const int steps = start == goal ? 0 : search.Run(start);
        // One entry more than the steps, because the route holds the start as well as the goal.
        int route[kMaxRouteSteps + 1];
        const int fast = FindAreaRoutePath(type, start, goal, allowed, counts, route);
        // Asserted, not just expected, because the loop below reads as many route entries as this
        // length says.
        ASSERT_EQ(fast, steps) << "trial " << trial;
        if (steps == 0) continue;
        for (int s = 0; s <= steps; ++s) ASSERT_EQ(route[s], search.bestRoute[s]) << "trial " << trial << " step " << s;
        EXPECT_EQ(FindAreaRoute(kPlayer, type, start, goal, allowed, counts, mode),
                  PickRouteStep(kPlayer, type, search.bestRoute, steps, allowed, mode));
        checked += steps > 0;
    }
    // Trials without a route prove little, so the test also demands enough trials in which one was
    // found.
    EXPECT_GT(checked, 300);
}

// ---------------------------------------------------------------------------------------------
// Plan table, priorities and shares
// ---------------------------------------------------------------------------------------------

TEST_F(ThinkStrategyTest, PlanTableHoldsItsRowsByteForByte)
{
    // The rows are written out in full, so a change to the plan table has to be repeated here on
    // purpose.
    const uint8_t rows[kPlanRows][kPlanRowBytes] = {{3, 0, 0, 0, 0}, {14, 0, 0, 0, 1}, {4, 50, 50, 0, 0}, {15, 0, 0, 0, 0},
                                                    {11, 0, 0, 0, 0}, {15, 1, 0, 0, 0}, {11, 1, 0, 0, 0}, {12, 0, 0, 0, 0},
                                                    {13, 0, 0, 0, 0}, {6, 0, 0, 0, 0}, {5, 0, 0, 0, 0}, {8, 0, 0, 0, 0},
                                                    {2, 0, 0, 0, 0}, {7, 0, 0, 0, 0}, {1, 0, 0, 0, 0}};
    for (int r = 0; r < kPlanRows; ++r)
        for (int b = 0; b < kPlanRowBytes; ++b) EXPECT_EQ(StrategyPlanTable[size_t(r)][size_t(b)], rows[r][b]) << r << " " << b;
}

// The order of the two divisions shows in the result: 30 of 90 is first cut to 33 percent and then
// taken from 10000, which gives 3300. Multiplying first would give 3333.
TEST_F(ThinkStrategyTest, SharesTruncateThePercentFirst)
{
    LinkWholeGrid(0, false);
    SetArea(27, kEnemy, kAllLinks);
    SetArea(40, kEnemy, kAllLinks);
    Strong(1, kEnemy, kDivisionArmy, 27, 30);
    Strong(2, kEnemy, kDivisionArmy, 40, 60);
    Camps[kThird - 1].budget = 10000;
    int32_t shares[kAreaCount];
    EXPECT_EQ(ShareBudgetByArea(kThird, shares), 1);
    EXPECT_EQ(shares[27], 3300);
    EXPECT_EQ(shares[40], 6600);
    Divisions[0] = {};
    Divisions[1] = {};
    // The return value tells whether there was anything to share out; on 0 the array is still
    // written, with zeros.
    EXPECT_EQ(ShareBudgetByArea(kThird, shares), 0);
    for (int32_t s : shares) EXPECT_EQ(s, 0);
}

TEST_F(ThinkStrategyTest, PriorityIsCoveredByThreeLinkedNeighboursThenDiagonals)
{
    LinkWholeGrid(0, false);
    SetArea(27, kEnemy, kAllLinks);
    Strong(1, kEnemy, kDivisionArmy, 27, 1000);
    // The expression only makes distinct division numbers: 19, 26, 28 and 35 become 11, 8, 10 and
    // 7.
    for (int n : {19, 26, 28, 35}) Strong(2 + n % 10, kPlayer, kDivisionArmy, n, 100);  // four orthogonal
    Strong(20, kPlayer, kDivisionAirForce, 18, 50);   // diagonal air: from the fourth pick on
    Strong(21, kPlayer, kDivisionAirForce, 26, 500);  // orthogonal air never in the first three
    int priority[kAreaCount];
    RateAreaPriority(kPlayer, priority);
    // Three armies, then the strongest of the rest: the 500 air force, the fourth army and the 50.
    EXPECT_EQ(priority[27], 1000 - 950);
    // Index 20 is division number 21, the air force of 500. Without it the cover is four armies of
    // 100 and the diagonal 50.
    Divisions[20] = {};
    RateAreaPriority(kPlayer, priority);
    EXPECT_EQ(priority[27], 1000 - 400 - 50);
}

TEST_F(ThinkStrategyTest, DoneListHoldsTwentyOnce)
{
    DoneList done;
    std::fill(std::begin(done), std::end(done), -1);
    // The values run from 0 to 21 and then start again at 0. The list is full after 19, so 20 and
    // 21 are dropped without an error.
    for (int i = 0; i < 25; ++i) AddToDoneList(done, i % 22);
    EXPECT_EQ(IsInDoneList(done, 19), 1);
    EXPECT_EQ(IsInDoneList(done, 20), 0);
    EXPECT_EQ(IsInDoneList(done, 21), 0);
}

TEST_F(ThinkStrategyTest, TheHandlerStillTakesThePlan)
{
    // The handler is a lambda without captures, so it can only reach a variable with static
    // storage. Because that keeps its value between runs, it is reset before use.
    static int called = 0;
    called = 0;
    SetThinkStrategyHandler([](int camp) { called = camp; });
    ThinkStrategy(kEnemy);
    EXPECT_EQ(called, kEnemy);
    SetThinkStrategyHandler(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Moves
// ---------------------------------------------------------------------------------------------

TEST_F(ThinkStrategyTest, CapitalDefenceWithoutInfluenceDoesNothing)
{
    LinkWholeGrid(kEnemy, false);
    SetCapital(kEnemy, 27);
    Strong(1, kEnemy, kDivisionArmy, 29, 100);
    StrategyRun run = FreshRun(kEnemy);
    PlanCapitalDefence(kEnemy, run);
    EXPECT_FALSE(HasTargetFields(Divisions[0]));
}

TEST_F(ThinkStrategyTest, CapitalDefenceCallsTheNearestAndCountsStandingCover)
{
    LinkWholeGrid(kEnemy, false);
    SetCapital(kEnemy, 27);
    Areas[29].owner = kThird;
    // The 48 in area 29 becomes 24 in 28 and 12 in the capital, and 12 is the strength the
    // defenders have to reach together.
    Strong(1, kThird, kDivisionArmy, 29, 48);  // halved twice: 12 at the capital
    Strong(2, kEnemy, kDivisionArmy, 25, 5);
    Strong(3, kEnemy, kDivisionArmy, 24, 20);
    StrategyRun run = FreshRun(kEnemy);
    AreaMap infl;
    GetInfluenceMap(kEnemy, infl);
    ASSERT_EQ(infl[27], 12);
    PlanCapitalDefence(kEnemy, run);
    // The 5 of the nearer army does not cover 12, so the next one is called as well. Targets are
    // the stops of this move, one step along the way, not the capital itself.
    EXPECT_EQ(DivisionTargetIndex(Divisions[1]), 26);  // nearest first
    EXPECT_EQ(DivisionTargetIndex(Divisions[2]), 25);
    // Standing cover: a division in the capital that covers the influence keeps everybody home.
    ClearDivisionTarget(Divisions[1]);
    ClearDivisionTarget(Divisions[2]);
    // A strength equal to the influence is enough. The division is noted as done under its index
    // 3, so later steps leave it in place.
    Strong(4, kEnemy, kDivisionArmy, 27, 12);
    run = FreshRun(kEnemy);
    PlanCapitalDefence(kEnemy, run);
    EXPECT_FALSE(HasTargetFields(Divisions[1]));
    EXPECT_EQ(IsInDoneList(run.done, 3), 1);
}

// Camp 3's 100 arrives as 50 in area 28 and as 25 in 27, so of the two airfields the one the air
// force already stands on is under the greater threat.
TEST_F(ThinkStrategyTest, AirForceTakesItsOwnAirfieldWhenMostThreatened)
{
    LinkWholeGrid(kEnemy, false);
    Areas[27].flags |= kAreaAirfield;
    Areas[29].owner = kThird;
    Strong(1, kThird, kDivisionArmy, 29, 100);
    Divisions[1] = {};
    Division& air = Strong(2, kEnemy, kDivisionAirForce, 28, 50);
    air.moveRange = 0;
    Areas[28].flags |= kAreaAirfield;
    StrategyRun run = FreshRun(kEnemy);
    PlanAirForceMoves(kEnemy, run);
    EXPECT_EQ(DivisionTargetIndex(Divisions[1]), 28);
    // The division is counted once for standing in the area and once more for having it as its
    // target.
    EXPECT_EQ(run.counts[28], 2);
}

TEST_F(ThinkStrategyTest, AttackNeedsMoreThanTheDangerAndMovesThreeAtMost)
{
    LinkWholeGrid(kEnemy, false);
    SetArea(27, kThird, kAllLinks);
    // The four armies add up to 400, one more than the danger of 399, so the attack is just
    // allowed.
    Strong(1, kThird, kDivisionArmy, 27, 399);
    int no = 2;
    for (int n : {19, 26, 28, 35}) Strong(no++, kEnemy, kDivisionArmy, n, 100);
    StrategyRun run = FreshRun(kEnemy);
    PlanAreaAttack(kEnemy, run);
    int sent = 0;
    for (int i = 1; i < 5; ++i) sent += DivisionTargetIndex(Divisions[i]) == 27;
    EXPECT_EQ(sent, 3);  // the fourth supports
    // The supporting army gets no target but is marked as done too, because its strength was
    // counted for this attack.
    for (int i = 1; i < 5; ++i) EXPECT_EQ(IsInDoneList(run.done, i), 1);
    // Danger equal to the summed strength: no attack.
    for (int i = 1; i < 5; ++i) ClearDivisionTarget(Divisions[i]);
    Divisions[0].strength = 400;
    // The old run still lists the four armies as done, so they would not be considered again
    // without a new one.
    run = FreshRun(kEnemy);
    PlanAreaAttack(kEnemy, run);
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(HasTargetFields(Divisions[i]));
}

// Both neighbours are undefended, and by area number 26 would come before 28. The choice of 28 can
// only come from its owner being the player.
TEST_F(ThinkStrategyTest, AttackGoesForThePlayersAreasFirst)
{
    LinkWholeGrid(0, false);
    SetArea(26, kThird, kAllLinks);
    SetArea(28, kPlayer, kAllLinks);
    Strong(1, kEnemy, kDivisionArmy, 27, 100);
    StrategyRun run = FreshRun(kEnemy);
    PlanAreaAttack(kEnemy, run);
    EXPECT_EQ(DivisionTargetIndex(Divisions[0]), 28);
}

TEST_F(ThinkStrategyTest, ConquestSendsOneDivisionToEachPlannedNeutralAreaNearestFirst)
{
    LinkWholeGrid(0, false);
    // With every other area owned by one camp, the neutral areas 29 and 30 are planned for that
    // camp, and nothing else is left to conquer.
    for (int a = 0; a < kAreaCount; ++a) Areas[a].owner = kEnemy;
    Areas[29].owner = 0;
    Areas[30].owner = 0;
    SetCapital(kEnemy, 27);
    Strong(1, kEnemy, kDivisionArmy, 27, 100);
    Strong(2, kEnemy, kDivisionAirForce, 27, 100);
    StrategyRun run = FreshRun(kEnemy);
    PlanAreaConquest(kEnemy, run);
    EXPECT_EQ(DivisionTargetIndex(Divisions[0]), 28);  // toward 29, the nearer
    EXPECT_FALSE(HasTargetFields(Divisions[1]));       // air never conquers
}

TEST_F(ThinkStrategyTest, CapitalDefenceTakesAnArmyWithoutRouteFirstAndLeavesItThere)
{
    LinkWholeGrid(kEnemy, false);
    SetCapital(kEnemy, 27);
    // Area 7 is cut off from both sides, its own links and those of its two neighbours, because a
    // link is read from the area that is being left.
    Areas[7].landLinks = 0;
    Areas[6].landLinks = uint8_t(Areas[6].landLinks & ~kLinkRight);
    Areas[15].landLinks = uint8_t(Areas[15].landLinks & ~kLinkUp);
    Areas[29].owner = kThird;
    Strong(1, kThird, kDivisionArmy, 29, 48);
    Strong(2, kEnemy, kDivisionArmy, 25, 20);
    Strong(3, kEnemy, kDivisionArmy, 7, 20);  // cut off: distance 0 wins
    StrategyRun run = FreshRun(kEnemy);
    PlanCapitalDefence(kEnemy, run);
    EXPECT_FALSE(HasTargetFields(Divisions[2]));
    EXPECT_FALSE(HasTargetFields(Divisions[1]));  // the influence was covered by the first pick
}

// ---------------------------------------------------------------------------------------------
// Sea transport
// ---------------------------------------------------------------------------------------------

TEST_F(ThinkStrategyTest, CarriedArmiesLandWhereLandIsLeft)
{
    // Landing depends on the land next to the fleet's area: there must be something left to take
    // on that landmass and room for a division in the area.
    struct Case {
        const char* name;
        int neighbourOwner, count, landed;
    } cases[] = {{"land left", 0, 0, 1}, {"all own", kEnemy, 0, 0}, {"area full", 0, 3, 0}};
    for (const Case& c : cases) {
        // The whole grid is reset for each row, so no owner or link is carried over from the
        // previous one.
        for (int a = 0; a < kAreaCount; ++a) SetArea(a, 0);
        SetArea(9, kEnemy, kLinkRight);
        SetArea(10, c.neighbourOwner, kLinkLeft);
        MakeDivision(1, kEnemy, kDivisionNavy, 1, 1);
        MakeDivision(2, kEnemy, kDivisionArmy, 1, 1);
        Carry(1, 2);
        StrategyRun run = FreshRun(kEnemy);
        // The count is written into the run directly, which makes the area full without placing
        // three divisions. It must follow FreshRun, which recounts.
        run.counts[9] = c.count;
        PlanDivisionUnloading(kEnemy, run);
        EXPECT_EQ(Divisions[1].carrier == 0, c.landed == 1) << c.name;
        // Landing adds one to the count, so that steps later in the turn see the area filling up.
        EXPECT_EQ(run.counts[9], c.count + c.landed) << c.name;
    }
}

TEST_F(ThinkStrategyTest, FleetsHeadForAnotherLandmassInTheirSeaTheLaterOnTies)
{
    for (int a = 0; a < kAreaCount; ++a) SetArea(a, 0, 0, 0, kAllLinks);
    // Landmasses of two areas each: the home's (8, 9) and three more one step from the fleet.
    for (int west : {8, 1, 10, 17}) {
        Areas[west].landLinks = kLinkRight;
        Areas[west + 1].landLinks = kLinkLeft;
    }
    Areas[8].owner = Areas[9].owner = kEnemy;
    Areas[8].flags = kAreaPort;
    Camps[kEnemy - 1].navyBase = 9;  // area 8
    MakeDivision(1, kEnemy, kDivisionNavy, 1, 1);  // in area 9
    // The drill type is turned into a transport by its mark, and the index has to be rebuilt
    // before the mark is looked up.
    UnitTypes[kDrillType - 1].mark = kTransportMark;
    BuildUnitIndex();
    AddTroop(1, 1, kDrillType);
    MakeDivision(2, kEnemy, kDivisionArmy, 1, 1);
    Carry(1, 2);
    StrategyRun run = FreshRun(kEnemy);
    PlanFleetMoves(kEnemy, run);
    // 1, 10 and 17 lie one step away without danger: the last in area order is taken, never 8.
    EXPECT_EQ(DivisionTargetIndex(Divisions[0]), 17);
    EXPECT_EQ(IsInDoneList(run.done, 0), 1);
    EXPECT_EQ(run.counts[17], 1);
    // Without another landmass in the home's sea the fleet stays.
    ClearDivisionTarget(Divisions[0]);
    // Without land links these areas belong to no landmass, and the home's own is not a
    // destination.
    for (int a : {1, 2, 10, 11, 17, 18}) Areas[a].landLinks = 0;
    run = FreshRun(kEnemy);
    PlanFleetMoves(kEnemy, run);
    EXPECT_FALSE(HasTargetFields(Divisions[0]));
}

// The trial works on the real tables, so it has to put everything back. The tables are copied as
// raw bytes and compared afterwards, which also catches changes in fields nobody thought of
// naming.
TEST_F(ThinkStrategyTest, LoadTrialLeavesTroopsLoadTablesAndDivisionsAsTheyWere)
{
    LinkWholeGrid(kEnemy, false);
    MakeDivision(1, kEnemy, kDivisionNavy, 0, 0);
    Troop& ship = AddTroop(1, 1, kDrillType);
    ship.cmx = 2;
    MakeDivision(2, kEnemy, kDivisionArmy, 3, 3);
    AddTroop(2, 2, kDrillType);
    AddTroop(2, 3, kDrillType);
    std::vector<uint8_t> troops(reinterpret_cast<uint8_t*>(Troops), reinterpret_cast<uint8_t*>(Troops + kTroopRecords));
    std::vector<uint8_t> loads(reinterpret_cast<uint8_t*>(LoadTables), reinterpret_cast<uint8_t*>(LoadTables + kLoadTableCount));
    std::vector<uint8_t> divisions(reinterpret_cast<uint8_t*>(Divisions), reinterpret_cast<uint8_t*>(Divisions + kDivisionCount));
    // The arguments are indices: division 2, the army in area 27, onto division 1, the fleet in
    // area 0. The answer is ignored, since this test is about what the call leaves behind.
    CanLoadDivisionIfMet(1, 0);
    EXPECT_TRUE(std::equal(troops.begin(), troops.end(), reinterpret_cast<uint8_t*>(Troops)));
    EXPECT_TRUE(std::equal(loads.begin(), loads.end(), reinterpret_cast<uint8_t*>(LoadTables)));
    EXPECT_TRUE(std::equal(divisions.begin(), divisions.end(), reinterpret_cast<uint8_t*>(Divisions)));
}

TEST_F(ThinkStrategyTest, ArmiesLoadOnlyFromAConqueredLandmassNavalAirAlways)
{
    MakeDivision(1, kEnemy, kDivisionNavy, 0, 0);
    MakeDivision(2, kEnemy, kDivisionArmy, 0, 0);
    SetArea(0, kEnemy, kLinkRight);
    SetArea(1, 0, kLinkLeft);
    // The second argument is a division's index, and the landmass asked about is the one it stands
    // on. Areas 0 and 1 are linked, so owning 0 alone is not enough.
    EXPECT_EQ(IsLandGroupConquered(kEnemy, 1), 0);
    Areas[1].owner = kEnemy;
    EXPECT_EQ(IsLandGroupConquered(kEnemy, 1), 1);
}

// ---------------------------------------------------------------------------------------------
// Division tests
// ---------------------------------------------------------------------------------------------

TEST_F(ThinkStrategyTest, AreaCountsCountStandingAndHeadingSeparately)
{
    Division& d = MakeDivision(1, kEnemy, 0, 4, 1);  // area 12
    d.goalX = 4;
    d.goalY = 1;
    // The division stands in area 12 and also has it as its target, so it counts twice.
    EXPECT_EQ(CountDivisionsAtArea(kEnemy, 12), 2);
    EXPECT_EQ(CountDivisionsHeadingTo(kEnemy, 12), 1);
    EXPECT_EQ(CountAllDivisionsInArea(12), 1);
    MakeDivision(2, kEnemy, 1, 4, 1);
    Carry(2, 1);
    // The army is now aboard the fleet and counts neither as standing nor as heading there; the 1
    // is the fleet.
    EXPECT_EQ(CountDivisionsAtArea(kEnemy, 12), 1);
    EXPECT_EQ(CountAllDivisionsInArea(12), 1);
}

TEST_F(ThinkStrategyTest, RivalsByLandGroup)
{
    for (int a : {0, 1}) SetArea(a, 0, a == 0 ? kLinkRight : kLinkLeft);
    SetArea(10, 0, 0, 0, 0, kAreaCapital);
    SetCapital(kPlayer, 0);
    SetCapital(kEnemy, 1);
    // Areas 0 and 1 form one landmass, so the two capitals are land rivals. Area 10 has no links
    // and becomes an overseas rival only when camp 3's capital is put there.
    EXPECT_EQ(HasLandRival(kPlayer), 1);
    EXPECT_EQ(HasOverseasRival(kPlayer), 0);
    SetCapital(kThird, 10);
    EXPECT_EQ(HasOverseasRival(kPlayer), 1);
    EXPECT_EQ(IsLandGroupConquered(kPlayer, -1), 0);
    Areas[0].owner = Areas[1].owner = kPlayer;
    // With -1 no division is named, and the answer follows areas 0 and 1, the landmass of the
    // camp's capital.
    EXPECT_EQ(IsLandGroupConquered(kPlayer, -1), 1);
    MakeDivision(1, kPlayer, 0, 5, 5);  // an area without a land group
    // Where there is no landmass there is nothing left to take, so the answer is 1.
    EXPECT_EQ(IsLandGroupConquered(kPlayer, 0), 1);
}

// ---------------------------------------------------------------------------------------------
// Forces and troop choice
// ---------------------------------------------------------------------------------------------

TEST_F(ThinkStrategyTest, NewDivisionIsNamedByCampCountAndType)
{
    FieldDrill(kEnemy, 10, 2);
    for (int no = 1; no <= 4; ++no) MakeDivision(no, kEnemy, 0, 0, 0);
    int32_t money = 100;
    ASSERT_EQ(CreateThinkDivision(kEnemy, kDivisionNavy, 9, -1, money), 1);
    // The camp already has four divisions, so the new one is its fifth: 2 for the camp and 05 for
    // the number. The record stores Shift-JIS in 16 bytes, hence the conversion before comparing.
    EXPECT_EQ(plat::SjisFieldToUtf8(Divisions[4].name, 16), "赤205海軍軍団");
    // Two troops at 10 each are paid out of the 100 that was passed by reference.
    EXPECT_EQ(money, 80);
    EXPECT_EQ(CountDivisionTroops(Divisions[4].troops), 2);
    EXPECT_EQ(DivisionAreaIndex(Divisions[4]), 9);
}

TEST_F(ThinkStrategyTest, NoDivisionRecordLeftSpendsNothing)
{
    FieldDrill(kEnemy, 10, 2);
    for (int no = 1; no <= kDivisionCount; ++no) MakeDivision(no, kThird, 0, 0, 0);
    int32_t money = 100;
    EXPECT_EQ(CreateThinkDivision(kEnemy, kDivisionArmy, 9, -1, money), 0);
    EXPECT_EQ(money, 100);
    // The check for a free division record has to come before any troop is made, or troops without
    // a division would be left behind.
    for (int t = 0; t < kTroopCount; ++t) EXPECT_EQ(Troops[t].unitType, 0);
}

TEST_F(ThinkStrategyTest, PartFilledDivisionGainsTroops)
{
    FieldDrill(kEnemy, 10, 5);
    MakeDivision(1, kEnemy, 0, 1, 1);
    AddTroop(1, 7, kDrillType);
    AddTroop(1, 9, kDrillType);
    int32_t money = 1000;
    // The quota of the division's composition is added to what it has.
    EXPECT_EQ(BuildDivisionTroops(kEnemy, 0, 9, money), 1);
    // The quota of 5 comes on top of the 2 troops present. The old ones keep slots 0 and 1, and
    // only the five new ones are paid for: 1000 - 50 = 950.
    EXPECT_EQ(CountDivisionTroops(Divisions[0].troops), 7);
    EXPECT_EQ(Divisions[0].troops[0], 7);
    EXPECT_EQ(Divisions[0].troops[1], 9);
    EXPECT_EQ(money, 950);
    // Slots hold troop numbers from 1, so the record is found at the number minus one; the troop
    // in turn stores its division's number.
    for (int s = 2; s < 7; ++s) EXPECT_EQ(Troops[Divisions[0].troops[s] - 1].division, 1);
}

TEST_F(ThinkStrategyTest, TooFewFreeTroopRecordsLeaveSlotsEmpty)
{
    FieldDrill(kEnemy, 1, 20);
    for (int t = 1; t < kTroopCount; ++t) Troops[t - 1].unitType = 1, Troops[t - 1].camp = kThird;
    // The quota is 20, but only records 5 and 70 are opened again. The division is still made, and
    // just the two troops it got are paid for.
    for (int t : {5, 70}) Troops[t - 1] = {};
    int32_t money = 1000;
    ASSERT_EQ(CreateThinkDivision(kEnemy, kDivisionArmy, 9, -1, money), 1);
    EXPECT_EQ(CountDivisionTroops(Divisions[0].troops), 2);
    EXPECT_EQ(money, 998);
}

TEST_F(ThinkStrategyTest, MergingFillsTheFirstAndDeletesAnEmptiedOne)
{
    for (int no : {1, 2}) MakeDivision(no, kEnemy, 0, 2, 2);
    int troop = 1;
    for (int k = 0; k < 12; ++k) AddTroop(1, troop++, kDrillType);
    for (int k = 0; k < 12; ++k) AddTroop(2, troop++, kDrillType);
    PlanDivisionMerging(kEnemy);
    // A division holds 20 troops: of the 24 in both, the first is filled up and 4 remain in the
    // second.
    EXPECT_EQ(CountDivisionTroops(Divisions[0].troops), 20);
    EXPECT_EQ(CountDivisionTroops(Divisions[1].troops), 4);
    MakeDivision(3, kEnemy, 0, 2, 2);
    MakeDivision(4, kEnemy, 0, 2, 2);
    MakeDivision(5, kEnemy, 1, 2, 2);
    AddTroop(4, 100, kDrillType);
    Carry(4, 5);  // a carrier merged away releases its cargo
    // The arguments are indices, so division 4 is emptied into 3. Its record is then freed, and
    // division 5, which it carried, must not keep pointing at it.
    MergeDivisionTroops(2, 3);
    EXPECT_EQ(Divisions[3].camp, 0);
    EXPECT_EQ(Divisions[4].carrier, 0);
}

TEST_F(ThinkStrategyTest, CommanderOfTheWrongJobIsNotDrawnForAnArmy)
{
    for (int p = 122; p < kPilotCount; ++p) {
        Pilots[p] = {};
        Pilots[p].name[0] = 'P';
        Pilots[p].job = kJobCaptain;
    }
    // The draw is random, so one miss would prove little; 0 means that no pilot was found.
    for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(PickFreePilot(kDivisionArmy, kDrillType), 0);
    for (int p = 122; p < kPilotCount; ++p) Pilots[p].job = uint8_t(GetUnitTypeJob(kDrillType));
    EXPECT_GE(PickFreePilot(kDivisionArmy, kDrillType), 122);
}

TEST_F(ThinkStrategyTest, ProductionStopsAtTheLimit)
{
    FieldDrill(kEnemy, 10, 2);
    LinkWholeGrid(kEnemy, false);
    SetCapital(kEnemy, 27);
    Camps[kEnemy - 1].budget = 10000;
    for (int c = 3; c <= kCampCount; ++c) Camps[c - 1].capitalArea = uint8_t(c);
    const int limit = GetDivisionLimit();
    // These divisions stand in area 0 and leave the home at 27 free, so it is the limit that stops
    // production and not a full area.
    for (int no = 1; no <= limit; ++no) MakeDivision(no, kEnemy, 0, 0, 0);
    StrategyRun run = FreshRun(kEnemy);
    PlanDivisionProduction(kEnemy, run, 1);
    EXPECT_EQ(CountCampDivisions(kEnemy, nullptr, nullptr), limit);
    EXPECT_EQ(Camps[kEnemy - 1].budget, 10000);
    // One free place allows one new division: the count is back at the limit although the budget
    // would pay for more.
    Divisions[0] = {};
    PlanDivisionProduction(kEnemy, run, 1);
    EXPECT_EQ(CountCampDivisions(kEnemy, nullptr, nullptr), limit);
    EXPECT_LT(Camps[kEnemy - 1].budget, 10000);
}

TEST_F(ThinkStrategyTest, FullHomesAndPassZeroMakeNoAirForce)
{
    FieldDrill(kEnemy, 10, 2);
    LinkWholeGrid(kEnemy, false);
    SetCapital(kEnemy, 27);
    Camps[kEnemy - 1].airBase = 28;  // area 27: the capital is the air-force home too
    Camps[kEnemy - 1].budget = 10000;
    StrategyRun run = FreshRun(kEnemy);
    for (int& share : run.shares) share = 0;
    // Only area 27 has a share, and it is the home of both armies and air forces. In pass 0 just
    // the army may use it.
    run.shares[27] = 5000;
    PlanDivisionProduction(kEnemy, run, 0);
    for (int i = 0; i < kDivisionCount; ++i)
        if (Divisions[i].camp == kEnemy) {
            EXPECT_EQ(Divisions[i].type, kDivisionArmy) << i;
        }
    EXPECT_GT(CountCampDivisions(kEnemy, nullptr, nullptr), 0);
    // Three divisions at (or heading for) every home: nothing more is made.
    for (int i = 0; i < kDivisionCount; ++i) Divisions[i] = {};
    // Three divisions in area 27 fill that home, so pass 1 must neither make a division nor touch
    // the budget.
    for (int no = 1; no <= 3; ++no) MakeDivision(no, kEnemy, 0, 3, 3);
    const int32_t budget = Camps[kEnemy - 1].budget;
    run = FreshRun(kEnemy);
    PlanDivisionProduction(kEnemy, run, 1);
    EXPECT_EQ(CountCampDivisions(kEnemy, nullptr, nullptr), 3);
    EXPECT_EQ(Camps[kEnemy - 1].budget, budget);
}

TEST_F(ThinkStrategyTest, TransportFleetWithoutFieldableShipsIsNotMade)
{
    FieldDrill(kEnemy, 10, 0);  // only the drill mark is fieldable, and no composition wants it
    int usable[20], slots[20];
    // The usable troop numbers start at 1, and -1 marks a slot that still has to be filled.
    for (int s = 0; s < 20; ++s) usable[s] = s + 1, slots[s] = -1;
    int want[kMarkCount];
    GetMarkQuota(kEnemy, kDivisionNavy, kTransportComposition, want, -1);
    EXPECT_EQ(want[kTransportMark], 20);
    // A quota of three from a list of one unit type gives three of it.
    Marks[kMarkDrill].thinkValues[2] = Marks[kMarkDrill].thinkValues[3] = 3;
    int32_t money = 100;
    EXPECT_EQ(ChooseDivisionUnitTypes(kEnemy, kDivisionNavy, usable, slots, money, -1), 3);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(slots[s], kDrillType);
    for (int no = 1; no <= kDivisionCount; ++no) Divisions[no - 1] = {};
    Marks[kMarkDrill].thinkValues[2] = Marks[kMarkDrill].thinkValues[3] = 0;
    money = 100;
    // With no ship to put in it, the fleet must not come into being at all: nothing is paid and
    // the record stays free.
    EXPECT_EQ(CreateThinkDivision(kEnemy, kDivisionNavy, 9, -1, money), 0);
    EXPECT_EQ(money, 100);
    EXPECT_EQ(Divisions[0].camp, 0);
}

TEST_F(ThinkStrategyTest, DivisionsOffTheGridCountNowhere)
{
    Division& d = Strong(1, kEnemy, kDivisionArmy, 0, 100);
    // The last column is 7. Worked out as row * 8 + column, the goal 8, 0 would come out as area
    // 8, a valid number, so the column has to be checked by itself.
    d.areaX = 9;
    d.goalX = 8;
    d.goalY = 0;
    Areas[0].owner = kEnemy;
    AreaMap danger, infl, army, navy, air;
    GetDangerMap(kPlayer, danger);
    GetInfluenceMap(kPlayer, infl);
    GetStrengthLayers(army, navy, air);
    for (int a = 0; a < kAreaCount; ++a) {
        EXPECT_EQ(danger[a], 0) << a;
        EXPECT_EQ(infl[a], 0) << a;
        EXPECT_EQ(army[a], 0) << a;
    }
    for (int a = 0; a < kAreaCount; ++a) EXPECT_EQ(CountDivisionsAtArea(kEnemy, a), 0) << a;
}

TEST_F(ThinkStrategyTest, CompositionsFollowTheMarks)
{
    int counts[kMarkCount] = {};
    counts[kTransportMark] = 3;
    EXPECT_EQ(ClassifyDivision(kDivisionNavy, counts), kTransportComposition);
    counts[kMarkDrill] = 1;
    const int mixed = ClassifyDivision(kDivisionNavy, counts);
    // The fleet columns are equal here, so either composition is a fair answer; the single other
    // ship only rules out the transport one.
    EXPECT_TRUE(mixed == 2 || mixed == 3);
    // The five drill troops are compared with what each column wants. Column 0 wins with an exact
    // 5, and loses to column 1 once it holds 4 and column 1 holds 5.
    Marks[kMarkDrill].thinkValues[0] = 5;
    int army[kMarkCount] = {};
    army[kMarkDrill] = 5;
    EXPECT_EQ(ClassifyDivision(kDivisionArmy, army), 0);
    Marks[kMarkDrill].thinkValues[0] = 4;
    Marks[kMarkDrill].thinkValues[1] = 5;
    EXPECT_EQ(ClassifyDivision(kDivisionArmy, army), 1);
    EXPECT_EQ(ClassifyDivision(kDivisionNavalAir, army), 6);
}

// The four wanted of mark 30 cannot be fielded and pass to the drill mark, which makes 1 + 4 = 5
// troops for 50 of the 1000.
TEST_F(ThinkStrategyTest, TroopChoiceCarriesOverAndDropsTooDearMarks)
{
    FieldDrill(kEnemy, 10, 0);
    Marks[kMarkDrill].thinkValues[0] = 1;
    Marks[30].thinkValues[0] = 4;  // no fieldable unit type: carried over to the drill mark
    int usable[20], slots[20];
    for (int s = 0; s < 20; ++s) usable[s] = s + 1, slots[s] = -1;
    SeedRandom(3);  // composition 0
    int32_t money = 1000;
    int filled = 0;
    for (int tries = 0; tries < 8 && filled != 5; ++tries) {
        // Slots and money are changed by each call and are set back before the next try, or the
        // count and the price would add up over the tries.
        for (int s = 0; s < 20; ++s) slots[s] = -1;
        money = 1000;
        filled = ChooseDivisionUnitTypes(kEnemy, kDivisionArmy, usable, slots, money, -1);
    }
    EXPECT_EQ(filled, 5);  // one of its own and four carried (both compositions read column 0 here)
    EXPECT_EQ(money, 950);
    for (int s = 0; s < 5; ++s) EXPECT_EQ(slots[s], kDrillType);
    for (int s = 0; s < 20; ++s) slots[s] = -1;
    // One less than the price of 10, so the mark is dropped and the money stays as it is.
    money = 9;
    EXPECT_EQ(ChooseDivisionUnitTypes(kEnemy, kDivisionArmy, usable, slots, money, -1), 0);
    EXPECT_EQ(money, 9);
    for (int s = 0; s < 20; ++s) slots[s] = kDrillType;
    // Slots that are filled already count in the answer and cost nothing, which is why 9 is enough
    // here.
    EXPECT_EQ(ChooseDivisionUnitTypes(kEnemy, kDivisionArmy, usable, slots, money, -1), 20);
}

TEST_F(ThinkStrategyTest, CarrierQuotaTurnsFreeHangarSlotsIntoWants)
{
    // The composition itself wants nothing at first; column 6, the one for naval air, is set to 10
    // below, so that the 4 at the end can only come from the carrier.
    FieldDrill(kEnemy, 10, 0);
    UnitTypes[kDrillType - 1].cargoClass = 0x01;
    Marks[kMarkDrill].thinkValues[6] = 10;
    BuildUnitIndex();
    constexpr int kCarrierType = 21;
    // The copy is made after the drill type is complete, so the carrier can be fielded on the same
    // terms; its mark and slots are then its own.
    UnitTypes[kCarrierType - 1] = UnitTypes[kDrillType - 1];
    UnitType& carrierType = UnitTypes[kCarrierType - 1];
    carrierType.mark = 45;
    // The drill's cargo class 0x01 shares a bit with 0x03 but none with 0x04, so it fits six of
    // the eight slots.
    const uint8_t kinds[kCarrierSlots] = {0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x04, 0x04};
    std::memcpy(carrierType.carrierSlots, kinds, sizeof kinds);
    BuildUnitIndex();
    MakeDivision(1, kEnemy, kDivisionNavy, 2, 2);
    Troop& ship = AddTroop(1, 1, kCarrierType);
    ship.cmx = 8;
    MakeDivision(2, kEnemy, kDivisionNavalAir, 2, 2);
    AddTroop(2, 2, kDrillType);
    AddTroop(2, 3, kDrillType);
    Carry(1, 2);
    int want[kMarkCount];
    GetMarkQuota(kEnemy, kDivisionNavalAir, 6, want, 0);
    // Of the six fitting slots two are taken by the naval air division aboard, which leaves 4 of
    // the 10 wanted.
    EXPECT_EQ(want[kMarkDrill], 4);
    for (int m = 0; m < kMarkCount; ++m)
        if (m != kMarkDrill) {
            EXPECT_EQ(want[m], 0) << m;
        }
}

}  // namespace
