// Block evaluation: forces, owners, front bits, danger and the pull towards the fighting, the
// terrain bits, the sector masks and the once-per-run building sync.
#include "think_fixture.h"

#include <climits>

#include "rules/sight_map.h"
#include "think/block_eval.h"
#include "think/terrain_regions.h"

namespace think_test {
namespace {

using namespace battle_rules_test;

// Each test analyses the map for kOwn, so camp 1 fills groups[kGroupOwn] and camp 2 fills
// groups[kGroupEnemy].
constexpr int kOwn = 1, kEnemy = 2;

// next_ numbers the troops a test places. It belongs to this class, so a test that calls SetUp()
// again between its cases has to set next_ back to 1 itself.
class BlockEvalTest : public ThinkFixture {
protected:
    int next_ = 1;

    /// A troop of the camp in block (bx, by), on hex k of the block's top row.
    Troop& Put(int camp, int bx, int by, int k = -1, int unitType = kTankType)
    {
        // The running number also picks the hex: its remainder gives the column and its quotient
        // the row. In block (2, 2), troop 1 stands on (17, 16) and troop 9 on (17, 17), so
        // consecutive troops don't share a hex.
        const int no = next_++;
        const int x = bx * kBlockSize + (k >= 0 ? k : (no % kBlockSize));
        const int y = by * kBlockSize + no / kBlockSize % kBlockSize;
        return PlaceTroop(no, camp, unitType, x, y);
    }

    static const BlockEval& At(int bx, int by) { return TheBlockEvaluation.blocks[by * kBlockColumns + bx]; }
};

TEST_F(BlockEvalTest, EqualForcesMakeAFrontAndAStrongMajorityAnAlert)
{
    // The comma puts one troop of each camp down per round, which gives block (2, 2) the numbers 1
    // to 6, alternating between the camps.
    for (int i = 0; i < 3; ++i) Put(kOwn, 2, 2), Put(kEnemy, 2, 2);
    for (int i = 0; i < 5; ++i) Put(kOwn, 5, 5);
    Put(kEnemy, 5, 5);
    AnalyzeBlockForces(kOwn);
    EXPECT_EQ(At(2, 2).groups[kGroupOwn].troopCount, 3);
    EXPECT_EQ(At(2, 2).groups[kGroupEnemy].troopCount, 3);
    EXPECT_NE(At(2, 2).front & kFrontLine, 0) << "3 against 3";
    EXPECT_NE(At(5, 5).front & kFrontAlert, 0) << "5 against 1";
    EXPECT_EQ(At(5, 5).front & kFrontLine, 0);
    EXPECT_EQ(At(5, 5).owner, kOwn);
}

// Block (1, 0) stays empty between two held blocks. With both neighbours on camp 1 it becomes camp
// 1's; with camp 1 on the left and camp 2 on the right it stays at 0, no owner.
TEST_F(BlockEvalTest, EmptyBlockTakesTheOwnerItsNeighboursAgreeOn)
{
    struct Case {
        int rightCamp;
        int expected;
    };
    for (const Case& c : {Case{kOwn, kOwn}, Case{kEnemy, 0}}) {
        SetUp();
        next_ = 1;
        Put(kOwn, 0, 0);
        Put(c.rightCamp, 2, 0);
        AnalyzeBlockForces(kOwn);
        EXPECT_EQ(At(1, 0).owner, c.expected) << "right block of camp " << c.rightCamp;
    }
}

TEST_F(BlockEvalTest, BlocksWithoutAnyScoreHaveNoOwner)
{
    AnalyzeBlockForces(kOwn);  // nothing on the map: no score anywhere, no division by it
    for (const BlockEval& e : TheBlockEvaluation.blocks) EXPECT_EQ(e.owner, 0);
}

// The capital's hex (26, 26) lies in block (3, 3). The defence bit reaches all eight blocks around
// it, diagonals included, but not (5, 3), two columns away.
TEST_F(BlockEvalTest, OwnCapitalDefendsItsBlockAndTheNeighbours)
{
    AddBuilding(1, kCapital, kOwn, 3 * kBlockSize + 2, 3 * kBlockSize + 2);
    AnalyzeBlockForces(kOwn);
    auto defended = [](int bx, int by) { return (At(bx, by).front & kFrontDefence) != 0; };
    EXPECT_TRUE(defended(3, 3));
    for (auto [bx, by] : {std::pair{2, 3}, {4, 3}, {3, 2}, {3, 4}}) EXPECT_TRUE(defended(bx, by)) << bx << "," << by;
    for (auto [bx, by] : {std::pair{2, 2}, {4, 2}, {2, 4}, {4, 4}}) EXPECT_TRUE(defended(bx, by)) << "diagonal";
    EXPECT_FALSE(defended(5, 3));
    EXPECT_EQ(At(3, 3).owner, kOwn);
    // One building can raise several counters: the capital counts as a capital and as a city as
    // well.
    EXPECT_EQ(At(3, 3).buildings[kGroupOwn][kCountCapitals], 1);
    EXPECT_EQ(At(3, 3).buildings[kGroupOwn][kCountCities], 1);
}

// The range is the sum of column and row steps between blocks, so from the airport in block (0, 0)
// it is 3 + 1 = 4 at (3, 1) and 7 + 7 = 14 at (7, 7). The enemy airport stands in block (7, 7)
// itself; if it counted, the range there would be 0.
TEST_F(BlockEvalTest, ActionRangesCountBlocksAndAreSixtyFourWithoutSuchABuilding)
{
    HexNames[kAirport].holding = kHoldsAirfield;
    AddBuilding(1, kAirport, kOwn, 2, 2);
    AddBuilding(2, kAirport, kEnemy, 60, 60);
    AnalyzeBlockForces(kOwn);
    EXPECT_EQ(At(0, 0).actionRange[kRangeAirfield], 0);
    EXPECT_EQ(At(7, 7).actionRange[kRangeAirfield], 14);
    EXPECT_EQ(At(3, 1).actionRange[kRangeAirfield], 4);
    EXPECT_EQ(At(7, 7).actionRange[kRangeCity], kNoActionRange);
    EXPECT_EQ(At(7, 7).actionRange[kRangePortAgain], kNoActionRange);
}

TEST_F(BlockEvalTest, ActionRangeIsTheNearestOfSeveralOwnBuildings)
{
    HexNames[kAirport].holding = kHoldsAirfield;
    AddBuilding(1, kAirport, kOwn, 2, 2);    // block (0, 0)
    AddBuilding(2, kAirport, kOwn, 50, 10);  // block (6, 1)
    AddBuilding(3, kAirport, kOwn, 12, 60);  // block (1, 7)
    AnalyzeBlockForces(kOwn);
    struct Case {
        int bx, by, range;
    };
    // Block (7, 7) is 14, 7 and 6 steps from the three airports, so 6 wins. Block (4, 1) is 5, 2
    // and 9 steps away and gets 2; block (0, 6) gets 2 from the third airport, one column and one
    // row off.
    for (const Case& c : {Case{0, 0, 0}, Case{6, 1, 0}, Case{7, 7, 6}, Case{3, 0, 3}, Case{4, 1, 2}, Case{0, 6, 2}})
        EXPECT_EQ(At(c.bx, c.by).actionRange[kRangeAirfield], c.range) << c.bx << "," << c.by;
}

TEST_F(BlockEvalTest, EnemyDirectionHalvesAsItSpreadsIntoEmptyBlocks)
{
    for (int i = 0; i < 4; ++i) Put(kEnemy, 0, 0);
    AnalyzeBlockForces(kOwn);
    const int near = At(2, 0).enemyDirection, far = At(3, 0).enemyDirection;
    EXPECT_GT(near, 0);
    // Integer division is part of the rule: an odd value is rounded down when it passes to the
    // next block.
    EXPECT_EQ(far, near / 2);
    EXPECT_GT(At(0, 0).danger, 0);
    // Blocks (0, 0) and (7, 7) are opposite corners, so equal words show that this value does not
    // fade with distance as enemyDirection does.
    EXPECT_EQ(At(0, 0).direction[kLayerLand][0], At(7, 7).direction[kLayerLand][0]) << "medium-0 words are copied whole";
}

TEST_F(BlockEvalTest, TroopsCountByLayerAndRole)
{
    struct Case {
        const char* name;
        // Runs after the tank is placed and before the analysis. One case changes the shared
        // Weapons table instead of the troop, so each case needs the fresh SetUp() below.
        void (*arrange)(Troop&);
        int troops;
        bool attacks;
    };
    const Case cases[] = {
        {"armed tank", [](Troop&) {}, 1, true},
        {"power 0 adds durability only", [](Troop&) { Weapons[kGun].power = 0; }, 1, false},
        {"no ammunition", [](Troop& t) { t.b[0] = 0; }, 1, false},
        {"target class 8 is not counted", [](Troop& t) { t.altitude = kClassMissile; }, 0, false},
        {"carried is not counted", [](Troop& t) { t.flag |= kTroopCarried; }, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        next_ = 1;
        Troop& t = Put(kEnemy, 1, 1);
        c.arrange(t);
        AnalyzeBlockForces(kOwn);
        const BlockGroupForces& g = At(1, 1).groups[kGroupEnemy];
        EXPECT_EQ(g.troopCount, c.troops) << c.name;
        // A counted tank brings 80 durability even when it cannot shoot, while an uncounted one
        // brings 0. Durability therefore follows troopCount, and attack is checked apart from it.
        EXPECT_EQ(g.durability[kLayerLand], c.troops * 80) << c.name;
        EXPECT_EQ(g.attack[kLayerLand] > 0, c.attacks) << c.name;
    }
    // 4 members x 1 shot x power 15 at rate 60: 60 x 60 / 200.
    SetUp();
    next_ = 1;
    Put(kEnemy, 1, 1);
    AnalyzeBlockForces(kOwn);
    EXPECT_EQ(At(1, 1).groups[kGroupEnemy].attack[kLayerLand], 18);
    EXPECT_EQ(At(1, 1).groups[kGroupEnemy].attack[kLayerAir], 0);
}

TEST_F(BlockEvalTest, SeenHexesCountPerBlockAndLayerUpToTheMapEdges)
{
    SightMap* sight = GetSightBuffer();
    ASSERT_NE(sight, nullptr);
    // Sight left over from the setup would add to the counts, so every layer starts unseen.
    for (SightCell& cell : sight->cells) cell.seenBy = 0;
    const int own = GetCampBit(kOwn), enemy = GetCampBit(kEnemy);
    // The layers lie one after another in a single array and are numbered from 1 here, while
    // visible[] starts at 0. Layer 2 at (63, 0) is cell kBattleCells + 63 and is counted in
    // visible[1].
    auto see = [sight](int layer, int x, int y, int bits) {
        sight->cells[(layer - 1) * kBattleCells + y * kBattleMapSize + x].seenBy = uint8_t(bits);
    };
    see(1, 0, 0, own);
    // A hex seen by both camps still counts for the own camp, which brings block (0, 0) to 2 on
    // layer 1.
    see(1, 7, 7, own | enemy);
    see(1, 8, 0, enemy);  // block (1, 0): seen by the other camp only
    see(2, 63, 0, own);
    see(3, 0, 63, own);
    see(4, 63, 63, own);
    see(4, 56, 56, own);
    AnalyzeBlockForces(kOwn);
    struct Case {
        int bx, by, layer, seen;
    };
    for (const Case& c : {Case{0, 0, 1, 2}, Case{1, 0, 1, 0}, Case{0, 0, 2, 0}, Case{7, 0, 2, 1}, Case{0, 7, 3, 1},
                          Case{7, 7, 4, 2}, Case{7, 7, 1, 0}})
        EXPECT_EQ(At(c.bx, c.by).visible[c.layer - 1], c.seen) << "block " << c.bx << "," << c.by << " layer " << c.layer;
}

TEST_F(BlockEvalTest, StrongBlocksSaturateInsteadOfWrappingNegative)
{
    // By the attack formula used above, one such troop comes to 4 x 255 x 255 x 60 / 200 = 78030,
    // already more than a 16-bit short can hold.
    Weapons[kGun].power = 255;
    Type(kTankType).slots[0].shots = 255;
    for (int i = 0; i < 3; ++i) Put(kEnemy, 4, 4);
    AnalyzeBlockForces(kOwn);
    const BlockEval& e = At(4, 4);
    EXPECT_EQ(e.groups[kGroupEnemy].attack[kLayerLand], SHRT_MAX);
    EXPECT_EQ(e.groups[kGroupEnemy].attackTotal, SHRT_MAX);
    EXPECT_GT(At(3, 4).danger, 0) << "the spill of a saturated block stays positive";
    // A sum that wrapped round would show up as a negative pull somewhere on the map, so every
    // block is checked and not just the strong one.
    for (const BlockEval& b : TheBlockEvaluation.blocks) EXPECT_GE(b.enemyDirection, 0);
}

// Region n sets bit n - 1: region 2 gives 0x2 and region 16 gives 0x8000. The seven hexes of
// region 3 miss the limit and set no bit, yet landHexes still counts them.
TEST_F(BlockEvalTest, RegionBitsNeedEightHexesOfTheRegionInTheBlock)
{
    for (int x = 0; x < 8; ++x) LandRegionCells[x] = 2;          // block 0: 8 hexes
    for (int x = 8; x < 15; ++x) LandRegionCells[x] = 3;         // block 1: 7 hexes
    for (int x = 16; x < 24; ++x) SeaRegionCells[x] = 1, RoadRegionCells[x] = 16;
    SetHex(0, 0, kForest);
    AnalyzeBlockMaps();
    EXPECT_EQ(At(0, 0).landRegions, 0x2);
    EXPECT_EQ(At(1, 0).landRegions, 0);
    EXPECT_EQ(At(1, 0).landHexes, 7);
    EXPECT_EQ(At(2, 0).seaRegions, 0x1);
    EXPECT_EQ(At(2, 0).roadRegions, 0x8000);
    EXPECT_EQ(At(2, 0).seaHexes, 8);
    EXPECT_EQ(At(0, 0).defensiveHexes, 1);
}

// The own side has to come from the camp passed in, since the driver's camp is 0 here. The masks
// use the region under each capital: region 3 gives 0x4 and region 5 gives 0x10.
TEST_F(BlockEvalTest, SectorMasksPutTheEvaluatedCampsCapitalIntoItsOwnMask)
{
    TheTacticsDriver.camp = 0;  // the player's evaluation at the end of a computer plan
    LandRegionCells[10 * kBattleMapSize + 10] = 3;
    LandRegionCells[50 * kBattleMapSize + 50] = 5;
    AddBuilding(1, kCapital, kPlayer, 10, 10);
    AddBuilding(2, kCapital, kThinker, 50, 50);
    SectorCounts counts;
    ComputeSectorMasks(kPlayer, &counts);
    EXPECT_EQ(TheBlockEvaluation.ownSectors, 0x4);
    EXPECT_EQ(TheBlockEvaluation.enemySectors, 0x10);
    EXPECT_EQ(TheBlockEvaluation.landingSectors, 0x10);
    EXPECT_EQ(counts.ownMask, 0x4);
}

TEST_F(BlockEvalTest, BuildingsAreSyncedWithTheMapOncePerRun)
{
    Building& stale = AddBuilding(1, kAirport, kOwn, 5, 5);
    // Overwriting the hex after AddBuilding makes the map and the building table disagree; the
    // sync settles this in favour of the map and clears the entry.
    SetHex(5, 5, kPlain);
    AnalyzeBlockMaps();
    EXPECT_EQ(stale.kind, 0);
    Building& later = AddBuilding(2, kAirport, kOwn, 6, 6);
    SetHex(6, 6, kPlain);
    AnalyzeBlockMaps();
    EXPECT_EQ(later.kind, kAirport) << "only the first analysis of a run syncs";
    AnalyzeBlockForces(kOwn);
    EXPECT_EQ(At(0, 0).buildings[kGroupEnemy][kCountBuildings], 0) << "a cleared entry is no building";
}

TEST_F(BlockEvalTest, BlocksCarryTheRegionsOfTwoLandMassesJoinedByARoad)
{
    MoveType& land = MoveTypes[kLandRegionMoveType];
    land = {};
    // Land movers can use roads, rails, plain and building hexes, but not open water. This is why
    // the causeway joins the masses for the road regions and not for the land regions.
    land.roadCost = land.railCost = 1;
    land.terrainCost[kPlain] = 1;
    for (uint8_t& cost : land.buildingCost) cost = 1;
    MoveTypes[kSeaRegionMoveType] = {};
    MoveTypes[kSeaRegionMoveType].terrainCost[kWater] = 1;
    FillTerrain(kWater);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) SetHex(x, y, kPlain), SetHex(x + 32, y, kPlain);
    // The 24 road hexes cross blocks 1 to 3 with eight in each, exactly the number a region needs
    // to set its bit.
    for (int x = 8; x < 32; ++x) SetHex(x, 4, kWater, kWorldRoad);  // a causeway
    AddBuilding(1, kCity, kOwn, 33, 4);
    // Has to run before the analysis: it works out the region cells that AnalyzeBlockMaps then
    // counts per block.
    MakeTerrainGraspMap();
    AnalyzeBlockMaps();
    EXPECT_EQ(At(0, 0).landRegions, 0x1);
    EXPECT_EQ(At(4, 0).landRegions, 0x2) << "the masses are two land regions";
    EXPECT_EQ(At(0, 0).roadRegions, 0x1);
    EXPECT_EQ(At(4, 0).roadRegions, 0x1) << "and one road region";
    EXPECT_EQ(At(2, 0).roadRegions, 0x1) << "eight causeway hexes in the block";
    EXPECT_EQ(At(2, 0).landRegions, 0);
    EXPECT_NE(At(2, 0).seaRegions, 0);
}

}  // namespace
}  // namespace think_test
