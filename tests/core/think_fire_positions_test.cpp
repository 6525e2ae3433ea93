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

class FirePositionsTest : public ThinkFixture {
protected:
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
        PlaceTroop(2, kPlayer, kTankType, 23, 20);
        EXPECT_EQ(ThinkFirePositions(0), c.orders) << c.name;
        if (c.orders == 0) continue;
        const ThinkOrder& o = ThinkOrders[0];
        EXPECT_EQ(o.action, kCmdMove);
        EXPECT_LE(GetHexDistance(o.x, o.y, 23, 20), 2);
        EXPECT_EQ(o.markActed, 0);
        EXPECT_EQ(TheTacticsDriver.troopCursor, 1);
    }
}

TEST_F(FirePositionsTest, TroopWithThreeEnemiesInRangeStays)
{
    OwnBlocks();
    PlaceTroop(1, kThinker, kLongGunType, 20, 20);
    const int at[][2] = {{22, 20}, {20, 18}, {20, 22}};
    for (int k = 0; k < 3; ++k) PlaceTroop(2 + k, kPlayer, kTankType, at[k][0], at[k][1]);
    EXPECT_EQ(ThinkFirePositions(0), 0);
}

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
    EXPECT_EQ(map[size_t(20 * 64 + 24)], 1) << "4 hexes away";
    for (int k = 0; k < RingHexesWithin(2); ++k) {
        const HexOffset o = HexRingTable(20)[size_t(k)];
        EXPECT_EQ(map[size_t((20 + o.dy) * 64 + 20 + o.dx)], 0) << "never within 2 of the enemy";
    }
    scout.nn_st = 2;
    EXPECT_EQ(BuildEnemyRingMap(0, map), 0) << "spotted only from 2 hexes";
}

}  // namespace
}  // namespace think_test
