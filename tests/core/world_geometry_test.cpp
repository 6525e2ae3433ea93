// World-map geometry: the cell rectangles, the hit test at each size and mode (markers, the
// capital corner, fog, the grid's edges), drop areas, the redraws of code 3, the reach outline,
// and the headless world overview's building counts.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "data/area_summaries.h"
#include "data/game_block.h"
#include "display/world_drawing.h"
#include "display/world_geometry.h"
#include "headless/recorder.h"

namespace {

// Checks the world map's geometry functions against pixel values worked out by hand. Most tests
// fill a World with tables of their own and pass its View() to the function under test; the view
// only points into those tables, so the World must outlive it. Rectangles and drop points are
// window coordinates, while points for the hit test are relative to the grid. The last test works
// on the global tables instead, so it allocates them anew before it writes to them.
constexpr int kPlayer = 1;
constexpr int kEnemy = 3;

/// A world of its own tables: area 9 (column 1, row 1) holds `markers` divisions, area 18 is
/// camp 3's capital, area 20 is owned by camp 3 but another camp's capital.
struct World {
    std::array<Area, kAreaCount> areas{};
    std::array<Division, kDivisionCount> divisions{};
    uint8_t counts[kAreaCount] = {};
    uint8_t seen[kAreaCount] = {};
    uint8_t targets[kAreaCount] = {};

    explicit World(int markers = 0)
    {
        // Sets every camp's sight bit in each area, so fog hides nothing until a test narrows a
        // mask.
        std::memset(seen, 0xFF, sizeof(seen));
        areas[18].owner = kEnemy;
        areas[18].capitalOf = kEnemy;
        areas[20].owner = kEnemy;
        areas[20].capitalOf = 2;
        // Numbers go up in twos (10, 12, 14), so a marker's position cannot pass for its division
        // number: the third marker must answer 14.
        for (int k = 0; k < markers; ++k)
            Place(10 + 2 * k, k % 2 ? kEnemy : kPlayer, 9);
    }
    // `number` counts from 1 and `area` splits into column and row, so 20 becomes column 4, row 2.
    // Place a number only once per World: a second call moves the division but leaves it counted
    // in its old area too.
    void Place(int number, int camp, int area)
    {
        Division& d = divisions[size_t(number - 1)];
        d.camp = uint8_t(camp);
        d.areaX = int8_t(area % 8);
        d.areaY = int8_t(area / 8);
        // A zeroed goal would read as column 0, row 0, which is area 0, so both start off the
        // grid.
        d.goalX = d.goalY = -1;
        ++counts[area];
    }
    WorldMapView View(bool fog = false) const
    {
        WorldMapView v;
        v.areas = areas.data();
        v.divisions = divisions.data();
        v.divisionCount = counts;
        v.sightMask = seen;
        v.targetCount = targets;
        v.fog = fog;
        v.playerCamp = kPlayer;
        // Bit 0 stands for camp 1, the same bit the fog test sets in `seen`.
        v.playerSide = 0x01;
        v.phase = 1;
        return v;
    }
};

// The kind fills the upper 16 bits and the index the lower, so an index above 0xFFFF would spill
// into the kind.
uint32_t Hit(int kind, int index) { return uint32_t(kind) << 16 | uint32_t(index); }

TEST(WorldGeometry, CellsGridAndFrames)
{
    EXPECT_EQ(WorldCellRect(0, 0), (WorldRect{24, 64, 55, 95}));
    // Area 63 is column 7, row 7; with 64-pixel cells it spans 472 to 535 across.
    EXPECT_EQ(WorldCellRect(2, 63), (WorldRect{24 + 7 * 64, 64 + 7 * 64, 24 + 8 * 64 - 1, 64 + 8 * 64 - 1}));
    // The right edge is 409 here. The same sum at 32 pixels gives 281, the first x that the drop
    // test refuses.
    EXPECT_EQ(WorldGridRect(1), (WorldRect{23, 63, 8 * 48 + 25, 8 * 48 + 65}));
    // The battle-area frame widens toward inner neighbours only.
    EXPECT_EQ(WorldAreaFrameRect(0, 0, true), (WorldRect{24, 64, 55 + 16, 95 + 16}));
    // The last area has neighbours only to the left and above, so just those two sides move out,
    // by half a 32-pixel cell.
    EXPECT_EQ(WorldAreaFrameRect(0, 63, true), (WorldRect{24 + 7 * 32 - 16, 64 + 7 * 32 - 16, 24 + 8 * 32 - 1,
                                                          64 + 8 * 32 - 1}));
    EXPECT_EQ(WorldAreaFrameRect(0, 9, false), WorldCellRect(0, 9));
    // Lengths are given for the 32-pixel cell and grow with it: 12 * 48 / 32 = 18.
    constexpr int kScaled12[kWorldSizes] = {12, 18, 24};
    for (int size = 0; size < kWorldSizes; ++size)
        EXPECT_EQ(WorldScaled(size, 12), kScaled12[size]);
}

TEST(WorldGeometry, HitTestAreasAtEverySize)
{
    const World world;
    const WorldMapView view = world.View();
    for (int size = 0; size < kWorldSizes; ++size) {
        const int c = WorldSize(size).cell;
        struct Case {
            int px, py, area;
        };
        const Case cases[] = {
            {0, 0, 0},                  // the line left of and above the first cell
            {c / 2, c / 2, 0},          // a cell's interior
            {c - 1, c - 1, 0},          // the line between cells belongs to the cell before it
            {c, c, 9},
            {8 * c - 1, 0, 7},
            {8 * c, 3, 7},              // the grid's right edge: column 7, not 8
            {3, 8 * c, 56},             // the bottom edge: row 7
            {8 * c, 8 * c, 63},
        };
        // No case touches area 18 or 20 and the world has no divisions, so the answer must be the
        // same in every mode.
        for (int mode = 0; mode < kWorldModes; ++mode)
            for (const Case& k : cases)
                EXPECT_EQ(HitTestWorldMap(k.px, k.py, mode, size, view), Hit(kWorldHitArea, k.area))
                    << "size " << size << " mode " << mode << " at " << k.px << "," << k.py;
    }
}

TEST(WorldGeometry, MarkersHitInModeTwoOnly)
{
    // Eight divisions are more than the six positions a cell offers, so the last two must never be
    // hit.
    const World world(8);
    const WorldMapView view = world.View();
    for (int size = 0; size < kWorldSizes; ++size) {
        auto s = [size](int n) { return WorldScaled(size, n); };
        const int x = WorldSize(size).cell, y = WorldSize(size).cell;  // area 9's corner
        struct Case {
            int ox, oy, marker;  ///< marker 1..6, 0 none
        };
        // Offsets are from the cell's corner: columns are 10 apart and rows 8 apart from 13 down.
        // Offset 25, 21 is the third column of the second row, marker 6.
        const Case cases[] = {
            {s(5), s(12), 0},            // on the band's top line: no marker
            {s(5), s(13), 1},  {s(15), s(13), 2}, {s(25), s(13), 3},
            {s(5), s(21), 4},  {s(15), s(21), 5}, {s(25), s(21), 6},
            {s(5), s(30), 4},            // where a third row would begin: still the second
        };
        for (const Case& k : cases) {
            // Marker 6 is division 10 + 2 * 5 = 20.
            const uint32_t expect = k.marker ? Hit(kWorldHitDivision, 10 + 2 * (k.marker - 1)) : Hit(kWorldHitArea, 9);
            EXPECT_EQ(HitTestWorldMap(x + k.ox, y + k.oy, kWorldModeDivisions, size, view), expect)
                << "size " << size << " at " << k.ox << "," << k.oy;
            for (int mode : {0, 1, 3, 4})
                EXPECT_EQ(HitTestWorldMap(x + k.ox, y + k.oy, mode, size, view), Hit(kWorldHitArea, 9));
        }
    }
}

TEST(WorldGeometry, FewerDivisionsThanThePositionHitTheArea)
{
    const World world(2);
    const int s13 = 13;
    // Offset 25 is the third position, which two divisions leave empty; offset 15 below is the
    // second, division 12.
    EXPECT_EQ(HitTestWorldMap(32 + 25, 32 + s13, kWorldModeDivisions, 0, world.View()), Hit(kWorldHitArea, 9));
    EXPECT_EQ(HitTestWorldMap(32 + 15, 32 + s13, kWorldModeDivisions, 0, world.View()), Hit(kWorldHitDivision, 12));
}

TEST(WorldGeometry, FogHidesTheMarkersOfUnseenAreas)
{
    World world(3);
    // Bit 2 is camp 3, so the mask shares no bit with the player's side, 0x01.
    world.seen[9] = 0x04;  // seen by camp 3 only
    const int at = 32 + 5, atY = 32 + 13;
    EXPECT_EQ(HitTestWorldMap(at, atY, kWorldModeDivisions, 0, world.View(true)), Hit(kWorldHitArea, 9));
    EXPECT_EQ(HitTestWorldMap(at, atY, kWorldModeDivisions, 0, world.View(false)), Hit(kWorldHitDivision, 10));
    world.seen[9] = 0x01;
    EXPECT_EQ(HitTestWorldMap(at, atY, kWorldModeDivisions, 0, world.View(true)), Hit(kWorldHitDivision, 10));
}

TEST(WorldGeometry, CapitalCornerInModesOneAndTwo)
{
    const World world;
    const WorldMapView view = world.View();
    for (int size = 0; size < kWorldSizes; ++size) {
        const int c = WorldSize(size).cell, s12 = WorldScaled(size, 12);
        // Areas 18 and 20 both lie in row 2, in columns 2 and 4, so they share y18.
        const int x18 = 2 * c, y18 = 2 * c, x20 = 4 * c;
        for (int mode = 0; mode < kWorldModes; ++mode) {
            const bool corner = mode == kWorldModeTerritory || mode == kWorldModeDivisions;
            // The last pixel across that still belongs to the corner: at size 0, x 64 + 11 = 75
            // answers the camp and 76 the area.
            EXPECT_EQ(HitTestWorldMap(x18 + s12 - 1, y18 + 1, mode, size, view),
                      corner ? Hit(kWorldHitCamp, kEnemy) : Hit(kWorldHitArea, 18))
                << "size " << size << " mode " << mode;
            EXPECT_EQ(HitTestWorldMap(x18 + s12, y18 + 1, mode, size, view), Hit(kWorldHitArea, 18));
            // An area whose capital is not its owner's has no corner.
            EXPECT_EQ(HitTestWorldMap(x20 + 1, y18 + 1, mode, size, view), Hit(kWorldHitArea, 20));
        }
    }
}

TEST(WorldGeometry, HitAreasOfEachKind)
{
    World world(1);
    std::array<Camp, kCampCount> camps{};
    // The camp table counts areas from 1, so 19 means area 18 and 0 can stand for no capital.
    camps[kEnemy - 1].capitalArea = 19;
    EXPECT_EQ(WorldHitArea(Hit(kWorldHitArea, 5), world.View(), camps.data()), 5);
    EXPECT_EQ(WorldHitArea(Hit(kWorldHitCamp, kEnemy), world.View(), camps.data()), 18);
    EXPECT_EQ(WorldHitArea(Hit(kWorldHitDivision, 10), world.View(), camps.data()), 9);
    // Division numbers start at 1, so 0 names none.
    EXPECT_EQ(WorldHitArea(Hit(kWorldHitDivision, 0), world.View(), camps.data()), -1);
    EXPECT_EQ(WorldHitArea(Hit(kWorldHitArea, 64), world.View(), camps.data()), -1);
    camps[kEnemy - 1].capitalArea = 200;  // a bad file's capital lies off the grid
    EXPECT_EQ(WorldHitArea(Hit(kWorldHitCamp, kEnemy), world.View(), camps.data()), -1);
    camps[kEnemy - 1].capitalArea = 0;    // out of play
    EXPECT_EQ(WorldHitArea(Hit(kWorldHitCamp, kEnemy), world.View(), camps.data()), -1);
}

TEST(WorldGeometry, DropAreasLeftOfAboveAndOnTheGrid)
{
    struct Case {
        int x, y, area;
    };
    // The grid's outer edge still counts as its last row or column: at y 64 + 256 = 320 the answer
    // is row 7. The last case is column 3, row 2, so 2 * 8 + 3 = 19.
    const Case cases[] = {
        {22, 100, -1},             // left of the grid: not column 0
        {40, 62, -1},              // above it: not row 0
        {23, 63, 0},
        {24 + 32 * 8, 64, 7},      // the right edge: column 7, not 8
        {24 + 32 * 8 + 1, 64, -1},
        {30, 24 + 32 * 8 + 40, 56},
        {24 + 32 * 3 + 5, 64 + 32 * 2 + 5, 19},
    };
    for (const Case& k : cases)
        EXPECT_EQ(WorldDropArea(0, k.x, k.y), k.area) << k.x << "," << k.y;
}

TEST(WorldGeometry, NeighbourRedraws)
{
    struct Case {
        int area;
        std::vector<int> redrawn;
    };
    // The area comes first, then its neighbours in ascending order. They are plain offsets of 1,
    // 7, 8 and 9 kept when within 0..63, with no check of the column, so area 0 also lists 7, at
    // the far end of its row.
    const Case cases[] = {
        {0, {0, 1, 7, 8, 9}},
        {9, {9, 0, 1, 2, 8, 10, 16, 17, 18}},
        {63, {63, 54, 55, 56, 62}},
        {64, {55, 56, 57, 63}},    // outside: the neighbours that lie in 0..63
        {0xFFFF, {}},
    };
    for (const Case& k : cases) {
        // Room for the area itself and eight neighbours.
        int out[9];
        const int count = WorldNeighbourRedraws(k.area, out);
        EXPECT_EQ(std::vector<int>(out, out + count), k.redrawn) << k.area;
    }
}

TEST(WorldGeometry, ReachOutlineSkipsTheCrowdedOwnCapital)
{
    World world;
    // Two capitals of the player differ only in their counts: three divisions drop area 5 from the
    // outline, two keep area 6.
    world.areas[5].capitalOf = kPlayer;
    world.counts[5] = 3;
    world.areas[6].capitalOf = kPlayer;
    world.counts[6] = 2;
    int8_t reach[kAreaCount] = {};
    reach[4] = 1;
    reach[5] = 2;
    reach[6] = 63;
    reach[7] = 64;  // past the reach costs
    reach[8] = -1;  // the start area
    WorldOutlineSquare squares[kAreaCount];
    // Only areas 4 and 6 remain; areas left at cost 0 get no square either.
    ASSERT_EQ(WorldReachOutline(1, reach, world.View(), squares), 2);
    EXPECT_EQ(squares[0].x, 24 + 4 * 48);
    EXPECT_EQ(squares[0].y, 64);
    EXPECT_EQ(squares[0].side, 46);
    EXPECT_EQ(squares[1].x, 24 + 6 * 48);
}

TEST(WorldGeometry, MarkerColoursAndTargetFlags)
{
    World world;
    world.Place(3, kPlayer, 9);
    // Division 3 sits at index 2. Its goal, column 2 and row 1, is area 10, whose target count is
    // set to match.
    world.divisions[2].goalX = 2;
    world.divisions[2].goalY = 1;
    world.targets[10] = 1;
    world.Place(4, kEnemy, 9);
    WorldMapView view = world.View();
    // In phase 1 the player's division with a goal has a colour of its own; in phase 2 it falls
    // back to the camp number.
    EXPECT_EQ(WorldMarkerColour(view, world.divisions[2]), 9);
    EXPECT_EQ(WorldMarkerColour(view, world.divisions[3]), kEnemy);
    view.phase = 2;
    EXPECT_EQ(WorldMarkerColour(view, world.divisions[2]), kPlayer);
    uint8_t numbers[8];
    ASSERT_EQ(ListWorldTargetFlags(view, 10, numbers, 8), 1);
    EXPECT_EQ(numbers[0], 3);
    // Index 4 counts from 0, so it is the second column of the second row; the 10-pixel step
    // doubles to 20 at this size.
    EXPECT_EQ(WorldMarkerOffset(2, 4), (WorldOffset{20, 22 + 20}));
}

TEST(WorldOverview, HeadlessOverviewCountsTheBuildings)
{
    for (int kind = 0; kind < kDataBlockKinds; ++kind) {
        // Freed first so that blocks left by an earlier test in the same process cannot carry
        // over.
        FreeDataBlock(kind);
        ASSERT_EQ(AllocDataBlock(kind), kAllocDone);
    }
    // Both buildings fall in column 1, since 36 / 32 and 32 / 32 are 1; 32 is the first position
    // that does.
    WorldBuildings[0] = WorldBuilding{32 + 4, 100, 40, 5};  // a city in area 1
    WorldBuildings[1] = WorldBuilding{32, 100, 41, 6};      // a capital beside it
    // Cleared so that the name found below can only come from this call.
    headless::UiRecorder().Clear();
    BuildWorldOverview();
    EXPECT_TRUE(headless::UiRecorder().Saw("BuildWorldOverview"));
    EXPECT_EQ(AreaBuildingTable[1][kBuildingClassCity], 1);
    EXPECT_EQ(AreaBuildingTable[1][kBuildingClassCapital], 1);
    EXPECT_EQ(Areas[1].buildingCount, 2);
}

}  // namespace
