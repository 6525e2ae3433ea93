// Moves towards the blocks of most value, ring moves, transformation, and the ring table.
#include "think_fixture.h"

#include <set>
#include <utility>

#include "data/hex_geometry.h"
#include "rules/supply.h"
#include "think/block_eval.h"
#include "think/block_moves.h"
#include "think/hex_rings.h"
#include "think/tactical_steps.h"

namespace think_test {
namespace {

using namespace battle_rules_test;

// Most tests here write owner, front and pull straight into the block evaluation instead of
// running the analysis, so a choice depends on just the values the test sets. Troop 1 has index 0:
// tries[0] and GetTroopSupplyKinds(0, ...) refer to it, while an order names it as troop 1.
class BlockMovesTest : public ThinkFixture {
protected:
    static BlockEval& Block(int block) { return TheBlockEvaluation.blocks[block]; }

    /// A tank of the thinking camp in block 0, which the camp holds.
    static Troop& TankAtHome()
    {
        Block(0).owner = kThinker;
        return PlaceTroop(1, kThinker, kTankType, 4, 4);
    }

    // Blocks are numbered row by row, eight to a row, so block 1 covers columns 8 to 15 of rows 0
    // to 7. The whole map cell is replaced, not just its terrain part.
    static void Fill(int block, int code)
    {
        const int bx = (block % 8) * 8, by = (block / 8) * 8;
        for (int y = by; y < by + 8; ++y)
            for (int x = bx; x < bx + 8; ++x) MapCellAt(x, y) = uint32_t(code);
    }
};

TEST_F(BlockMovesTest, RingTableHoldsTheHexesByDistanceFromTheUpRightNeighbourClockwise)
{
    // Odd rows sit half a hex further right, so the up-right neighbour is (0, -1) from an even row
    // and (1, -1) from an odd one. Each parity needs its own table.
    const HexOffset evenRing[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    const HexOffset oddRing[] = {{1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 0}, {0, -1}};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(HexRingTable(0)[size_t(k)].dx, evenRing[k].dx) << k;
        EXPECT_EQ(HexRingTable(0)[size_t(k)].dy, evenRing[k].dy) << k;
        EXPECT_EQ(HexRingTable(1)[size_t(k)].dx, oddRing[k].dx) << k;
        EXPECT_EQ(HexRingTable(1)[size_t(k)].dy, oddRing[k].dy) << k;
    }
    for (int cy : {32, 33}) {
        std::set<std::pair<int, int>> seen;
        for (int k = 0; k < kRingHexes; ++k) {
            const HexOffset o = HexRingTable(cy)[size_t(k)];
            // Finds the smallest ring whose running total exceeds k: entries 0 to 5 belong to ring
            // 1 and entry 6 opens ring 2. The distance check then holds for a centre in an even
            // and in an odd row.
            int ring = 1;
            while (RingHexesWithin(ring) <= k) ++ring;
            ASSERT_EQ(GetHexDistance(32, cy, 32 + o.dx, cy + o.dy), ring) << k;
            seen.insert({o.dx, o.dy});
        }
        // A set drops duplicates, so a full count proves that no offset is listed twice.
        EXPECT_EQ(int(seen.size()), kRingHexes);
    }
}

TEST_F(BlockMovesTest, StampsAndWindowsStayOnTheMap)
{
    HexMap map{};
    int stamped = 0;
    // The callback raises the cell and the counter together, so equal sums mean that each call hit
    // a cell of the map. Both centres are corners, where part of the ring falls outside and must
    // be skipped.
    StampHexRing(map, 0, 0, 5, [&stamped](int16_t& c) { ++c, ++stamped; });
    StampHexRing(map, 63, 63, 16, [&stamped](int16_t& c) { ++c, ++stamped; });
    int total = 0;
    for (int16_t c : map) total += c;
    EXPECT_EQ(total, stamped);
    EXPECT_LT(stamped, RingHexesWithin(5) + RingHexesWithin(16));
    // The low side goes the full six hexes, 62 - 6 = 56, and is cut off at 0. The high side ends
    // one hex earlier, 2 + 6 - 1 = 7, and is cut off at 63.
    const HexWindow w = ScanWindow(2, 62, 6);
    EXPECT_EQ(w.x0, 0);
    EXPECT_EQ(w.y0, 56);
    EXPECT_EQ(w.x1, 7);
    EXPECT_EQ(w.y1, 63);
}

TEST_F(BlockMovesTest, TroopMovesIntoTheBestNeighbourBlockLaterBlocksWinningTies)
{
    TankAtHome();
    Block(1).front = kFrontAdvance;  // right
    Block(8).front = kFrontAdvance;  // below, tried later, same index
    EXPECT_EQ(ThinkMoveByBlockValue(0), 1);
    const ThinkOrder& o = ThinkOrders[0];
    EXPECT_EQ(o.troop, 1);
    EXPECT_EQ(o.action, kCmdMove);
    EXPECT_EQ(BlockOfHex(o.x, o.y), 8);
    EXPECT_NE(o.markActed, 0);
    // Works out the move grid for troop 1 again, so that the distance read next is measured from
    // the tank.
    RangeOf(1);
    EXPECT_LE(GetMoveGrid()->At(o.x, o.y).distance, 6) << "reachable this turn";
}

TEST_F(BlockMovesTest, BlockNeedsThreeFreeReachableHexes)
{
    for (int free : {2, 3}) {
        SetUp();
        TankAtHome();
        Block(1).front = kFrontAdvance;
        Fill(1, kWater);
        // The free hexes lie in column 8, the edge of block 1 nearest the tank, so their number
        // decides the result and not their distance.
        for (int k = 0; k < free; ++k) MapCellAt(8, 3 + k) = uint32_t(kPlain);
        EXPECT_EQ(ThinkMoveTroopByStyle(0, 0), free >= 3 ? 1 : 0) << free;
    }
}

TEST_F(BlockMovesTest, NegativeIndexNeverChosenAndAFailedTroopGetsTwoTries)
{
    TankAtHome();
    Block(0).enemyDirection = -1;
    Block(1).front = kFrontAdvance;
    Block(1).enemyDirection = 5;
    EXPECT_EQ(ThinkMoveByBlockValue(0), 0);
    EXPECT_EQ(TheTacticsDriver.troopCursor, kThinkCursorDone);
    // No try is used up when no troop is picked at all; the cursor goes straight to done. In the
    // second half the troop is picked but finds no target, which costs it both tries.
    EXPECT_EQ(TheTacticsDriver.tries[0], 0);

    SetUp();
    TankAtHome();  // no block to go to
    EXPECT_EQ(ThinkMoveByBlockValue(0), 0);
    EXPECT_EQ(TheTacticsDriver.tries[0], 2);
    EXPECT_EQ(TheTacticsDriver.troopCursor, kThinkCursorDone);
}

TEST_F(BlockMovesTest, InnerOnlyKeepsToTheBlocksMiddle)
{
    TankAtHome();
    // The hex is picked directly here, so the test prepares the range itself. A reach of 14 covers
    // block 1 to its far column 15, which leaves the two-hex rim as the reason for a hex being
    // passed over.
    RangeOf(1, 14);
    EXPECT_EQ(ThinkPickHexInBlock(0, 1, 1, kCmdMove), 1);
    const ThinkOrder& o = ThinkOrders[0];
    EXPECT_GE(o.x % 8, 2);
    EXPECT_LE(o.x % 8, 5);
    EXPECT_GE(o.y % 8, 2);
    EXPECT_LE(o.y % 8, 5);
}

TEST_F(BlockMovesTest, MarksThatTransformInPlaceOnlyDoSoWhenWornOrQuiet)
{
    for (uint8_t front : {uint8_t(0), kFrontAssault}) {
        SetUp();
        Troop& t = PlaceTroop(1, kThinker, kMorphType, 4, 4);
        t.mk = 53;
        Block(0).front = front;
        Block(1).front = kFrontAdvance;
        Block(1).enemyDirection = 9;
        // The result is 0 in both rounds because it reports a move. Whether a transformation was
        // queued shows only in ThinkOrders.
        EXPECT_EQ(ChooseMoveStyle(0, 1), 0);
        if (front == 0) {
            EXPECT_EQ(ThinkOrders[0].action, kCmdTransform);
            EXPECT_EQ(ThinkOrders[0].x, 4);
            // Unlike a move order, the transformation does not mark the troop as having acted.
            EXPECT_EQ(ThinkOrders[0].markActed, 0);
        } else {
            EXPECT_EQ(ThinkOrders[0].troop, 0) << "no move, no transformation at the front";
        }
    }
}

// The front works in opposite directions: Mark 33 transforms at the front and holds in a quiet
// block, while a troop without move points does the reverse. Marks 52 and 47 go by the block's
// owner instead, 52 away from home and 47 at home.
TEST_F(BlockMovesTest, TransformationByMarkAndMovePoints)
{
    struct Case {
        const char* name;
        int mark;
        int moves;
        uint8_t front;
        int owner;
        bool transforms;
    } const cases[] = {
        {"Mark 33 at the front", 33, 6, kFrontAssault, 0, true},
        {"Mark 33 in a quiet block", 33, 6, 0, 0, false},
        {"a fixed troop in a quiet block", 1, 0, 0, 0, true},
        {"a fixed troop at the front", 1, 0, kFrontLine, 0, false},
        {"a moving troop of another Mark", 1, 6, 0, 0, false},
        {"Mark 52 away from home", 52, 6, 0, 0, true},
        {"Mark 52 at home", 52, 6, 0, kThinker, false},
        {"Mark 47 at home", 47, 6, 0, kThinker, true},
        {"Mark 48 away from home", 48, 6, 0, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Troop& t = PlaceTroop(1, kThinker, kMorphType, 4, 4);
        t.mk = uint8_t(c.mark);
        t.df_mv_mx = uint8_t(c.moves);
        // Each troop starts as having acted; the flag must be cleared for a troop that transforms
        // and stay set for the others.
        t.flag |= kTroopActed;
        Block(0).front = c.front;
        Block(0).owner = int8_t(c.owner);
        EXPECT_EQ(ThinkTransformTroops(), c.transforms ? 1 : 0) << c.name;
        EXPECT_EQ((t.flag & kTroopActed) == 0, c.transforms) << c.name;
    }
}

TEST_F(BlockMovesTest, FullQueueKeepsATransformingTroopsHold)
{
    Troop& t = PlaceTroop(1, kThinker, kMorphType, 4, 4);
    t.df_mv_mx = 0;
    t.flag |= kTroopActed;
    // Fills every order slot for another troop, so the transformation has nowhere to go. The acted
    // flag may be lifted only once the order is queued; otherwise the troop would be released
    // without one.
    for (int k = 0; k < kThinkOrderCount; ++k) AddThinkOrder(800, kCmdMove, 0, 0, 1, 1, 0);
    EXPECT_EQ(ThinkTransformTroops(), 0);
    EXPECT_NE(t.flag & kTroopActed, 0);
}

TEST_F(BlockMovesTest, RingMoveNeedsThreeCompanionsAndKeepsClearOfEnemies)
{
    for (int companions : {2, 3}) {
        SetUp();
        // The bomber has to be set to low air, since the last part of this test shows that a
        // ground troop gets no ring move even with four companions.
        PlaceTroop(1, kThinker, kBomberType, 20, 20).altitude = kClassLowAir;
        const int at[][2] = {{24, 18}, {24, 22}, {26, 20}};
        for (int k = 0; k < companions; ++k) PlaceTroop(2 + k, kThinker, kTankType, at[k][0], at[k][1]);
        PlaceTroop(9, kPlayer, kTankType, 26, 17);
        EXPECT_EQ(ThinkRingMove(0), companions >= 3 ? 1 : 0) << companions;
        if (companions < 3) continue;
        const ThinkOrder& o = ThinkOrders[0];
        // The target must lie within 5 hexes of all three companions and more than 2 from the
        // enemy at (26, 17), who stands close to two of them.
        for (int k = 0; k < 3; ++k) EXPECT_LE(GetHexDistance(o.x, o.y, at[k][0], at[k][1]), 5);
        EXPECT_GT(GetHexDistance(o.x, o.y, 26, 17), 2);
    }
    SetUp();
    PlaceTroop(1, kThinker, kTankType, 20, 20);
    for (int k = 0; k < 4; ++k) PlaceTroop(2 + k, kThinker, kTankType, 22, 18 + 2 * k);
    EXPECT_EQ(ThinkRingMove(0), 0) << "a ground troop never ring-moves";
}

TEST_F(BlockMovesTest, FuelReachOfABlock)
{
    Block(3).actionRange[kRangeAirfield] = 4;
    Block(3).actionRange[kRangeCity] = 2;
    Block(3).actionRange[kRangePort] = 64;
    // Each mask bit selects one kind of base, and the nearest selected kind counts: 0x05 takes
    // airfield 4 and city 2 and gives 2. An empty mask gives 99, larger than the 64 that stands
    // for no such building.
    EXPECT_EQ(GetBlockMinReach(3, 0x01), 4);
    EXPECT_EQ(GetBlockMinReach(3, 0x05), 2);
    EXPECT_EQ(GetBlockMinReach(3, 0x08), 64);
    EXPECT_EQ(GetBlockMinReach(3, 0), 99);
    Troop& t = PlaceTroop(1, kThinker, kTankType, 4, 4);
    t.fuel = 3;
    EXPECT_EQ(IsFuelShortForBlock(0, 3, 0x04), 1);
    EXPECT_EQ(IsFuelShortForBlock(0, 3, 0x08), 0) << "no base near enough to count";
    t.fuel = 20;
    EXPECT_EQ(IsFuelShortForBlock(0, 3, 0x04), 0);
}

TEST_F(BlockMovesTest, WornTroopThatCanBeSuppliedWhereItStandsWaits)
{
    struct Case {
        const char* name;
        bool worn, onOwnCity;
        int orders;
    } const cases[] = {
        {"worn on an own city waits for supply", true, true, 0},
        {"worn elsewhere moves on", true, false, 1},
        {"fit on an own city moves on", false, true, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        Troop& t = TankAtHome();
        Block(1).front = kFrontAdvance;
        if (c.onOwnCity) AddBuilding(1, kCity, kThinker, t.x, t.y);
        if (c.worn)
            for (int s = 0; s < 4; ++s) SetMemberHP(t, s, 6);
        uint32_t kinds = 0;
        // Confirms first that supply is on offer exactly when the troop stands on its own city, so
        // a missing order can be put down to waiting for it.
        ASSERT_EQ(GetTroopSupplyKinds(0, kinds) != 0, c.onOwnCity) << c.name;
        EXPECT_EQ(ThinkMoveTroopByStyle(0, 0), c.orders) << c.name;
    }
}

}  // namespace
}  // namespace think_test
