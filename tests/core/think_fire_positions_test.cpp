// Fire positions for ranged troops and spotting moves of scouts.
#include "think_fixture.h"

#include "data/hex_geometry.h"
#include "shell/settings.h"
#include "think/block_eval.h"
#include "think/fire_positions.h"
#include "think/tactical_steps.h"

namespace think_test {
namespace {

using namespace battle_rules_test;

// Checks the moves that prepare for fire: a ranged troop going to a hex from which it covers an
// enemy, the map of rings from which hidden enemies can be spotted, and a scout exploring a
// neighbour block. The block evaluation is filled in by hand, because ownership, visibility and
// scout counts decide whether a move is made. Results are read from the return value, the order
// queue and, for scouts, the counts in the blocks.
class FirePositionsTest : public ThinkFixture {
protected:
    // Gives the whole map to the thinking camp so that ownership cannot hold a move back. Called
    // after SetUp, which prepares the tables anew.
    static void OwnBlocks()
    {
        for (BlockEval& b : TheBlockEvaluation.blocks) b.owner = kThinker;
    }
};

TEST_F(FirePositionsTest, RangedTroopMovesToCoverAnEnemyFromItsOwnBlocks)
{
    struct Case {
        const char* name;
        int unitType;
        bool ownBlocks;
        int orders;
    } const cases[] = {
        {"a range-2 gun moves", kLongGunType, true, 1},
        {"a range-1 gun never does", kTankType, true, 0},
        {"outside the own blocks never", kLongGunType, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.ownBlocks) OwnBlocks();
        PlaceTroop(1, kThinker, c.unitType, 20, 20);
        // Three hexes from the gun, one more than its range of 2, so it has to move before it can
        // fire.
        PlaceTroop(2, kPlayer, kTankType, 23, 20);
        EXPECT_EQ(ThinkFirePositions(0), c.orders) << c.name;
        if (c.orders == 0) continue;
        const ThinkOrder& o = ThinkOrders[0];
        EXPECT_EQ(o.action, kCmdMove);
        // Any hex within range will do; the test does not fix which one is picked.
        EXPECT_LE(GetHexDistance(o.x, o.y, 23, 20), 2);
        EXPECT_EQ(o.markActed, 0);
        // The cursor has passed index 0, the troop that just got its order.
        EXPECT_EQ(TheTacticsDriver.troopCursor, 1);
    }
}

TEST_F(FirePositionsTest, TroopWithThreeEnemiesInRangeStays)
{
    OwnBlocks();
    PlaceTroop(1, kThinker, kLongGunType, 20, 20);
    // All three enemies are two hexes away, within the gun's range. The blocks are the camp's own,
    // so it is the number of targets that keeps the troop in place.
    const int at[][2] = {{22, 20}, {20, 18}, {20, 22}};
    for (int k = 0; k < 3; ++k) PlaceTroop(2 + k, kPlayer, kTankType, at[k][0], at[k][1]);
    EXPECT_EQ(ThinkFirePositions(0), 0);
}

// One hidden enemy is looked at with different spotting distances. With nn_st at 4 the scout may
// spot from the ring 4 hexes out; at 2 the only distances left lie in the zone around the enemy
// that is kept empty, so the enemy is not counted at all.
TEST_F(FirePositionsTest, EnemyRingMapCountsHiddenEnemiesSpottedFromAfar)
{
    Troop& scout = PlaceTroop(1, kThinker, kTankType, 10, 10);
    PlaceTroop(2, kPlayer, kTankType, 20, 20).look = 0;
    Troops[1].sight = 0x04;  // seen by ground sight
    HexMap map{};
    TheSettings.gameMode1 = 0;
    scout.nn_st = 4;
    EXPECT_EQ(BuildEnemyRingMap(0, map), 0) << "no spotting without fog of war";
    TheSettings.gameMode1 = kGameFog;
    EXPECT_EQ(BuildEnemyRingMap(0, map), 1);
    // Map cells are numbered y * 64 + x, so this is column 24 in the enemy's own row 20.
    EXPECT_EQ(map[size_t(20 * 64 + 24)], 1) << "4 hexes away";
    for (int k = 0; k < RingHexesWithin(2); ++k) {
        const HexOffset o = HexRingTable(20)[size_t(k)];
        EXPECT_EQ(map[size_t((20 + o.dy) * 64 + 20 + o.dx)], 0) << "never within 2 of the enemy";
    }
    scout.nn_st = 2;
    EXPECT_EQ(BuildEnemyRingMap(0, map), 0) << "spotted only from 2 hexes";
}

TEST_F(FirePositionsTest, ScoutExploresTheNeighbourBlockItsCampSeesLeast)
{
    // A scout in block 0 with no enemy about; block 1 to its right is the camp's too.
    struct Case {
        const char* name;
        int ownSeen, rightSeen;
        bool rightOwned;
        int orders;
    } const cases[] = {
        {"the right block is seen less: to its middle", 40, 10, true, 1},
        {"no neighbour is seen less: stays", 10, 40, true, 0},
        {"a block neither owned nor on a front is never explored", 40, 10, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // This bit makes the Mark of the plain tank count as a scout.
        Marks[kMarkTank].mf2 |= 0x08;
        PlaceTroop(1, kThinker, kTankType, 6, 4);
        // At 99 the other neighbours are seen better than block 0 in each case, which leaves block
        // 1 as the only candidate.
        for (BlockEval& b : TheBlockEvaluation.blocks) b.visible[2] = 99;  // every other block well seen
        TheBlockEvaluation.blocks[0].owner = kThinker;
        TheBlockEvaluation.blocks[0].visible[2] = uint8_t(c.ownSeen);
        TheBlockEvaluation.blocks[0].groups[kGroupOwn].reconTroops = 1;
        TheBlockEvaluation.blocks[1].owner = c.rightOwned ? kThinker : 0;
        TheBlockEvaluation.blocks[1].visible[2] = uint8_t(c.rightSeen);
        EXPECT_EQ(ThinkPlaceTroops(), c.orders) << c.name;
        EXPECT_EQ(QueuedOrders(), c.orders) << c.name;
        if (c.orders == 0) continue;
        const ThinkOrder& o = ThinkOrders[0];
        EXPECT_EQ(BlockOfHex(o.x, o.y), 1) << c.name;
        // Blocks are 8 hexes wide, so block 1 starts at column 8, and a margin of two hexes leaves
        // columns 10 to 13 and rows 2 to 5.
        EXPECT_TRUE(o.x >= 10 && o.x <= 13 && o.y >= 2 && o.y <= 5) << "the middle 4 x 4: " << int(o.x) << "," << int(o.y);
        // The counts move when the order is queued, not when it is carried out; ExecThinkOrder is
        // never called here.
        EXPECT_EQ(TheBlockEvaluation.blocks[1].groups[kGroupOwn].reconTroops, 1) << "counted where it goes";
        EXPECT_EQ(TheBlockEvaluation.blocks[0].groups[kGroupOwn].reconTroops, 0) << "and no longer where it was";
    }
}

}  // namespace
}  // namespace think_test
