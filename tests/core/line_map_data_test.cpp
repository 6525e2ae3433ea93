// The line map's buffer, visible counts and the origin that follows the view map.
#include <gtest/gtest.h>

#include <cstring>

#include "data/master_data_files.h"
#include "display/line_map_data.h"
#include "tests/ui/view_battle_fixture.h"

namespace {

// Layers are bits that a cell can combine, while codes are terrain numbers that index
// LineLayerTable.
constexpr uint8_t kSeaLayer = 0x01;
constexpr uint8_t kForestLayer = 0x10;
constexpr int kSeaCode = 1;
constexpr int kForestCode = 2;

class LineMapDataTest : public ::testing::Test {
protected:
    // The layer table is cleared before the three codes are set, so each remaining code, including
    // code 0, has no layer unless a test gives it one.
    void SetUp() override
    {
        ASSERT_TRUE(view_fixture::ResetTables());
        std::memset(LineLayerTable, 0, sizeof LineLayerTable);
        LineLayerTable[kSeaCode] = kSeaLayer;
        LineLayerTable[kForestCode] = kForestLayer;
        LineLayerTable[kFirstBuildingCode + 3] = kForestLayer;
    }
    // The table is global, so it is emptied again to keep these layers out of other tests.
    void TearDown() override { std::memset(LineLayerTable, 0, sizeof LineLayerTable); }
    static void FillWorld(uint8_t code) { std::memset(WorldMapBytes, code, size_t(kWorldSize) * kWorldSize); }
    static void FillBattleWith(uint32_t code)
    {
        for (int i = 0; i < kBattleCells; ++i)
            BattleMapCells[i] = code;
    }
    LineMapBuffer buffer;
};

// An edge bit marks a layer that the cell has and at least one neighbour lacks. Inside a uniform
// sea there is none, and at the border the code 0 outside makes one.
TEST_F(LineMapDataTest, EdgesAtTheMapEdgeAndInsideAWholeLayer)
{
    FillBattleWith(kSeaCode);
    BuildLineMapData(buffer, kLineChoiceBattle);
    EXPECT_EQ(buffer.columns, 64);
    EXPECT_EQ(buffer.Cell(10, 10).layers, kSeaLayer);
    EXPECT_EQ(buffer.Cell(10, 10).edges, 0);
    // Off the map counts as terrain code 0, which has no layers here.
    EXPECT_EQ(buffer.Cell(0, 10).edges, kSeaLayer);
    EXPECT_EQ(buffer.Cell(63, 63).edges, kSeaLayer);
    // Bit 0 is the left neighbour and bit 3 the right one. At column 0 of an even row, bits 0, 1
    // and 5 fall off the map, which leaves 0x1C.
    EXPECT_EQ(LineLayerMask(buffer, 0, 10, 0), 0x3F & ~0x01 & ~0x02 & ~0x20);  // even row: left neighbours off
    // With code 0 given the layer, the map edge is no edge.
    LineLayerTable[0] = kSeaLayer;
    // Layers are stored in the buffer, so a changed table takes effect after a rebuild.
    BuildLineMapData(buffer, kLineChoiceBattle);
    EXPECT_EQ(buffer.Cell(0, 10).edges, 0);
}

// Area 10 is column 2, row 1 of the grid, so its world corner is (64, 32). Column 31 borders
// unfilled buffer cells and gets an edge. Column 0 looks outside the buffer, where code 0 has the
// sea layer in this test, and gets none.
TEST_F(LineMapDataTest, AWorldAreaHasNoLayersPastItsExtent)
{
    LineLayerTable[0] = kSeaLayer;  // even so, the unfilled cells stay empty
    FillWorld(kSeaCode);
    BuildLineMapData(buffer, 10);
    EXPECT_EQ(buffer.columns, 32);
    EXPECT_EQ(buffer.worldX, 64);
    EXPECT_EQ(buffer.worldY, 32);
    EXPECT_EQ(buffer.Cell(31, 5).edges, kSeaLayer);
    EXPECT_EQ(buffer.Cell(30, 5).edges, 0);
    EXPECT_EQ(buffer.Cell(32, 5).layers, 0);
    EXPECT_EQ(buffer.Cell(5, 31).edges, kSeaLayer);
    EXPECT_EQ(buffer.Cell(0, 5).edges, 0);  // the world outside the grid counts as code 0
}

// The masks look at neighbours and not at the cell itself: (1, 0) finds the road to its left as
// bit 0, and (0, 0) finds the railway to its right as bit 3.
TEST_F(LineMapDataTest, RoadRailwayAndBuildingFlags)
{
    BattleMapCells[0] = kForestCode | kWorldRoad;
    BattleMapCells[1] = kWorldRailway;
    BattleMapCells[2] = uint32_t(kFirstBuildingCode + 3) | uint32_t(5) << kCellBuildingShift;
    BuildLineMapData(buffer, kLineChoiceBattle);
    EXPECT_EQ(buffer.Cell(0, 0).flags, kLineRoad);
    EXPECT_EQ(buffer.Cell(0, 0).code, kForestCode | kWorldRoad);
    EXPECT_EQ(buffer.Cell(1, 0).flags, kLineRailway);
    EXPECT_EQ(buffer.Cell(2, 0).flags, kLineBuilding);
    EXPECT_EQ(buffer.Cell(2, 0).layers, kForestLayer);
    EXPECT_EQ(LineFlagMask(buffer, 1, 0, kLineRoad), 0x01);
    EXPECT_EQ(LineFlagMask(buffer, 0, 0, kLineRailway), 0x08);
}

// Place hexes are world positions, so (20, 18) minus the origin (16, 16) lands on (4, 2). The
// stored label is the place index plus one, which keeps 0 for no label. The count of 2 shows that
// the empty pair and the hex at column 74 wrote nothing.
TEST_F(LineMapDataTest, PlaceLabelsInsideTheWindow)
{
    TheBattleRecord.area = 9;  // battle world origin (16, 16)
    PlaceName& place = PlaceNames[4];
    std::strcpy(place.label, "Hill");
    place.hexes[0] = {20, 18};
    place.hexes[1] = {21, 18};
    place.hexes[2] = {0, 0};   // an empty pair
    place.hexes[3] = {90, 18}; // past the battle map
    BuildLineMapData(buffer, kLineChoiceBattle);
    EXPECT_EQ(buffer.Label(4, 2), 5);
    EXPECT_EQ(buffer.Label(5, 2), 5);
    EXPECT_EQ(std::count(buffer.labels.begin(), buffer.labels.end(), 5), 2);
    PlaceNames[4].label[0] = 0;
    BuildLineMapData(buffer, kLineChoiceBattle);
    EXPECT_EQ(buffer.Label(4, 2), 0);
}

// Record 299 is building 300, and 300 − 256 = 44 is the number of record 43. Cut to a byte, the
// two labels would be equal.
TEST_F(LineMapDataTest, AWorldBuildingPast255KeepsItsOwnNumber)
{
    for (int i = 0; i < 300; ++i)
        WorldBuildings[i] = {uint8_t(kFirstBuildingCode), 10, 200, 200};  // outside area 0
    WorldBuildings[299] = {uint8_t(kFirstBuildingCode + 3), 77, 3, 4};
    WorldBuildings[43] = {uint8_t(kFirstBuildingCode + 3), 11, 5, 4};
    BuildLineMapData(buffer, 0);
    EXPECT_EQ(buffer.Label(3 + kLineBuildingColumn, 4), 300);
    EXPECT_EQ(buffer.Label(5 + kLineBuildingColumn, 4), 44);
    // The list ends at the first empty record.
    WorldBuildings[100].kind = 0;
    BuildLineMapData(buffer, 0);
    EXPECT_EQ(buffer.Label(3 + kLineBuildingColumn, 4), 0);
}

// The world is filled with sea first, so a code of 0 shows that no cell was copied for the bad
// area.
TEST_F(LineMapDataTest, AnAreaOffTheGridFillsNothing)
{
    FillWorld(kSeaCode);
    EXPECT_FALSE(IsLineArea(70));  // the window ignores such a drop
    BuildLineMapData(buffer, 0x80);
    EXPECT_EQ(buffer.columns, 0);
    EXPECT_EQ(buffer.Cell(0, 0).code, 0);
}

// Partial hexes are not counted: 10 widths plus 1 pixel gives 10. The origin is limited to extent
// − count, so 60 becomes 64 − 10 = 54, and it is 0 when the count exceeds the extent.
TEST(LineVisibleCounts, StayBetweenTwoAndTheExtent)
{
    const ViewMetrics m = MetricsOfSize(3);
    EXPECT_EQ(LineVisibleCounts(1, 1, m, 64, 64), (ViewCounts{2, 2}));
    EXPECT_EQ(LineVisibleCounts(100000, 100000, m, 64, 64), (ViewCounts{64, 64}));
    EXPECT_EQ(LineVisibleCounts(100000, 100000, m, 32, 32), (ViewCounts{32, 32}));
    EXPECT_EQ(LineVisibleCounts(10 * m.w + 1, 7 * m.r, m, 64, 64), (ViewCounts{10, 7}));
    EXPECT_EQ(ClampLineOrigin(60, 10, 64), 54);
    EXPECT_EQ(ClampLineOrigin(3, 40, 32), 0);
    EXPECT_EQ(ClampLineOrigin(3, 10, 64), 3);
}

// The first case gives the row as 20 + 7 − 4 = 23. The column comes out one further right than the
// same sum, 20 + 10 − 5 + 1 = 26. Both flags must be set, otherwise there is no new origin.
TEST(LineFollowOrigin, KeepsTheViewCentreInTheMiddle)
{
    struct Case {
        ViewHex view;
        ViewCounts viewCounts, lineCounts;
        bool battle, follow;
        std::optional<ViewHex> origin;
    };
    const Case cases[] = {
        {{20, 20}, {20, 14}, {10, 8}, true, true, ViewHex{26, 23}},
        {{0, 0}, {20, 14}, {30, 30}, true, true, ViewHex{0, 0}},      // negative: 0
        {{50, 55}, {14, 9}, {10, 10}, true, true, ViewHex{53, 54}},   // past 63: 64 − count
        {{55, 10}, {14, 9}, {10, 10}, true, true, ViewHex{54, 9}},
        {{20, 20}, {20, 14}, {10, 8}, false, true, std::nullopt},     // a world area shown
        {{20, 20}, {20, 14}, {10, 8}, true, false, std::nullopt},     // following off
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineFollowOrigin(c.view, c.viewCounts, c.lineCounts, c.battle, c.follow), c.origin)
            << c.view.x << "," << c.view.y;
}

}  // namespace
