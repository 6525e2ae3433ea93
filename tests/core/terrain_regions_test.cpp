// The region maps of the battle map: land and sea regions without roads, road regions from
// the buildings, small regions dropped, numbering by size and the move costs left as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "battle_fixture.h"

#include "data/master_tables.h"
#include "think/terrain_regions.h"

namespace battle_rules_test {
namespace {

class TerrainRegions : public BattleFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(BattleFixture::SetUp());
        MoveType& land = MoveTypes[kLandRegionMoveType];
        land = {};
        land.roadCost = 1;
        land.railCost = 1;
        land.terrainCost[kPlain] = 1;
        land.terrainCost[kForest] = 2;
        for (uint8_t& cost : land.buildingCost) cost = 1;
        MoveType& sea = MoveTypes[kSeaRegionMoveType];
        sea = {};
        sea.terrainCost[kWater] = 1;
        FillTerrain(kWater);
        std::memset(Buildings, 0, sizeof(Building) * kBuildingCount);
    }

    /// A block of `code` hexes, columns x0..x1 and rows y0..y1.
    static void Block(int x0, int y0, int x1, int y1, int code, uint8_t lines = 0)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) SetHex(x, y, code, lines);
    }

    static int Land(int x, int y) { return LandRegionCells[y * kBattleMapSize + x]; }
    static int Sea(int x, int y) { return SeaRegionCells[y * kBattleMapSize + x]; }
    static int Road(int x, int y) { return RoadRegionCells[y * kBattleMapSize + x]; }
};

TEST_F(TerrainRegions, LandMassesJoinedByARoadAreTwoLandRegionsButOneRoadRegion)
{
    Block(2, 2, 11, 11, kPlain);     // 100 hexes
    Block(30, 2, 35, 7, kPlain);     // 36 hexes
    Block(12, 5, 29, 5, kWater, kWorldRoad);  // a causeway over the water
    AddBuilding(1, kCity, 1, 33, 4);  // on the small mass
    MakeTerrainGraspMap();
    EXPECT_EQ(Land(5, 5), 1);
    EXPECT_EQ(Land(33, 4), 2);
    EXPECT_EQ(Land(20, 5), 0) << "a road over water is no land";
    EXPECT_NE(Road(5, 5), 0);
    EXPECT_EQ(Road(5, 5), Road(33, 4));
    EXPECT_EQ(Road(20, 5), Road(33, 4));
    EXPECT_EQ(Sea(0, 0), 1);
    EXPECT_EQ(Sea(5, 5), 0);
    // The land pass gave roads and railways no cost for a while; both are back, and the range
    // search sees them again.
    EXPECT_EQ(MoveTypes[kLandRegionMoveType].roadCost, 1);
    EXPECT_EQ(MoveTypes[kLandRegionMoveType].railCost, 1);
    EXPECT_NE(CalcMoveRangeAt(5, 5, kLandRegionMoveType)->At(33, 4).distance, kRangeUnreached);
    EXPECT_TRUE(headless::UiRecorder().Saw("SetStatusText: 地形把握マップ作成中"));
    EXPECT_EQ(headless::UiRecorder().calls.back(), "SetStatusText: ");
}

TEST_F(TerrainRegions, RegionsBelowFourHexesAreDropped)
{
    Block(2, 2, 4, 2, kPlain);    // 3 hexes: no region
    Block(10, 10, 11, 11, kPlain);  // 4 hexes: a region
    Block(20, 20, 40, 40, kPlain);
    Block(30, 30, 30, 32, kWater);  // a pond of 3 hexes
    MakeTerrainGraspMap();
    EXPECT_EQ(Land(3, 2), 0);
    EXPECT_EQ(Land(10, 10), 2);
    EXPECT_EQ(Land(20, 20), 1);
    EXPECT_EQ(Sea(30, 31), 0);
    EXPECT_EQ(Sea(0, 0), 1);
}

TEST_F(TerrainRegions, RegionOneIsTheLargestWhateverItsPlaceInRowOrder)
{
    Block(0, 0, 3, 3, kPlain);      // 16 hexes, found first
    Block(10, 0, 14, 4, kPlain);    // 25
    Block(20, 20, 29, 29, kPlain);  // 100, found last
    MakeTerrainGraspMap();
    EXPECT_EQ(Land(25, 25), 1);
    EXPECT_EQ(Land(12, 2), 2);
    EXPECT_EQ(Land(1, 1), 3);
}

TEST_F(TerrainRegions, RoadRegionsStartOnlyFromBuildingsTheLandTypeCanEnter)
{
    Block(2, 2, 11, 11, kPlain);
    MakeTerrainGraspMap();
    for (uint8_t n : RoadRegionCells) ASSERT_EQ(n, 0) << "no buildings, no road regions";

    AddBuilding(1, kPort, 1, 20, 20);  // stands in the water
    MoveTypes[kLandRegionMoveType].buildingCost[(kPort - kCapital) / 4] = 0;
    MakeTerrainGraspMap();
    EXPECT_EQ(Road(20, 20), 0);
    EXPECT_EQ(Road(5, 5), 0);

    AddBuilding(2, kCity, 1, 5, 5);
    MakeTerrainGraspMap();
    EXPECT_EQ(Road(5, 5), 1);
    EXPECT_EQ(Road(20, 20), 0);
}

TEST_F(TerrainRegions, AClearedBuildingEntryHidesNoLaterBuildingsRoadRegion)
{
    Block(2, 2, 11, 11, kPlain);
    Block(30, 30, 35, 35, kPlain);
    AddBuilding(1, kCity, 1, 5, 5);
    AddBuilding(3, kCity, 1, 32, 32);  // after the free record 2
    MakeTerrainGraspMap();
    EXPECT_EQ(Road(5, 5), 1);
    EXPECT_EQ(Road(32, 32), 2);
}

TEST_F(TerrainRegions, RoadRegionOneIsTheLargestDespiteOverlappingRoadFills)
{
    // Three mountain columns of cost 100 between two masses: each building's fill takes the
    // column nearer to it and the middle one, so the second fill takes the middle column from
    // the first region, which is then the smaller.
    MoveTypes[kLandRegionMoveType].terrainCost[kMountain] = 100;
    Block(0, 0, 9, 9, kPlain);        // 100 hexes
    Block(10, 0, 12, 9, kMountain);   // 30 hexes
    Block(13, 0, 21, 9, kPlain);      // 90 hexes
    Block(22, 0, 22, 4, kPlain);      // 5 hexes
    AddBuilding(1, kCity, 1, 5, 5);
    AddBuilding(2, kCity, 1, 17, 5);
    MakeTerrainGraspMap();
    EXPECT_EQ(Road(17, 5), 1) << "115 hexes against the first region's 110";
    EXPECT_EQ(Road(5, 5), 2);
    EXPECT_EQ(Road(11, 5), 1) << "the middle column went to the second fill";
    EXPECT_EQ(Road(10, 5), 2);
}

}  // namespace
}  // namespace battle_rules_test
