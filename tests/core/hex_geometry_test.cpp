// Hex steps, neighbours, distances, direction numberings, hex records and area functions.
#include <array>
#include <cstring>
#include <deque>
#include <string>

#include <gtest/gtest.h>

#include "data/battle_cells.h"
#include "data/campaign_tables.h"
#include "data/hex_geometry.h"
#include "plat/sjis.h"
#include "tables_fixture.h"

namespace {

// One expected step: dx and dy are the offsets from the starting hex. Odd rows lie half a hex to
// the right, so only the diagonal steps depend on the parity of y.
struct StepCase {
    int y;          ///< row parity decides the column step
    int direction;
    int dx;
    int dy;
};

// The six steps from an even and from an odd row.
constexpr StepCase kSteps[] = {
    {10, kDirDownLeft, -1, 1}, {10, kDirLeft, -1, 0}, {10, kDirUpLeft, -1, -1},
    {10, kDirUpRight, 0, -1},  {10, kDirRight, 1, 0}, {10, kDirDownRight, 0, 1},
    {11, kDirDownLeft, 0, 1},  {11, kDirLeft, -1, 0}, {11, kDirUpLeft, 0, -1},
    {11, kDirUpRight, 1, -1},  {11, kDirRight, 1, 0}, {11, kDirDownRight, 1, 1},
};

TEST(HexGeometry, StepsByRowParity)
{
    // Column 20 is far from both edges, so no step is turned into -1, -1 and the offsets can be
    // compared directly.
    for (const StepCase& c : kSteps) {
        int nx = 0;
        int ny = 0;
        GetHexNeighbourXY(20, c.y, c.direction, nx, ny);
        EXPECT_EQ(nx, 20 + c.dx) << "row " << c.y << " direction " << c.direction;
        EXPECT_EQ(ny, c.y + c.dy) << "row " << c.y << " direction " << c.direction;
    }
}

struct EdgeCase {
    int x, y, direction;
    int nx, ny;  ///< -1, -1 off the map
};

constexpr EdgeCase kEdges[] = {
    {0, 0, kDirDownLeft, -1, -1},  // even row steps left off column 0
    {0, 1, kDirDownLeft, 0, 2},    // odd row stays in column 0
    {0, 1, kDirLeft, -1, -1},
    {0, 0, kDirUpRight, -1, -1},   // row -1
    {63, 0, kDirUpRight, -1, -1},
    {63, 0, kDirDownRight, 63, 1}, // even row: straight down
    {63, 1, kDirDownRight, -1, -1},// odd row: column 64
    {63, 1, kDirUpLeft, 63, 0},
    {63, 63, kDirDownLeft, -1, -1},// row 64
    {0, 63, kDirUpRight, 1, 62},
    {5, 5, 6, -1, -1},             // no such direction
    {5, 5, -1, -1, -1},
};

TEST(HexGeometry, NeighboursAtTheMapEdges)
{
    for (const EdgeCase& c : kEdges) {
        // The outputs start at 99, so a result of -1 shows that the function writes them itself
        // when the step fails.
        int nx = 99;
        int ny = 99;
        GetHexNeighbourXY(c.x, c.y, c.direction, nx, ny);
        EXPECT_EQ(nx, c.nx) << c.x << "," << c.y << " dir " << c.direction;
        EXPECT_EQ(ny, c.ny) << c.x << "," << c.y << " dir " << c.direction;
    }
}

TEST(HexGeometry, StepHexMovesOnlyOnTheMap)
{
    int x = 63;
    int y = 1;
    // A failed step returns 0 and leaves the position alone, so a caller may keep using x and y.
    EXPECT_EQ(StepHex(x, y, kDirRight, 0), 0);
    EXPECT_EQ(x, 63);
    EXPECT_EQ(y, 1);

    x = 5;
    y = 3;
    // The last argument selects the mirrored numbering. Row 3 is odd, so down-right adds 1 to both
    // coordinates: (5, 3) becomes (6, 4).
    EXPECT_EQ(StepHex(x, y, 0, 1), 1);  // mirrored 0 is down-right
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 4);

    x = 200;
    y = 255;
    EXPECT_EQ(StepWorldHex(x, y, kDirDownLeft, 0), 0);  // row 256 is off the world
    // The failed step above left x and y unchanged, so this one starts from (200, 255) again. It
    // uses the world's bounds; row 255 would be off the battle map.
    EXPECT_EQ(StepWorldHex(x, y, kDirUpRight, 0), 1);   // odd row 255: up-right is +1
    EXPECT_EQ(x, 201);
    EXPECT_EQ(y, 254);
}

TEST(HexGeometry, DistanceExamples)
{
    // From even row 0 the downward steps reach columns -1 and 0 only, so (1, 1) takes a second
    // step to the right. From odd row 1, down-right adds a column and (2, 2) is one step away.
    EXPECT_EQ(GetHexDistance(0, 0, 1, 1), 2);
    EXPECT_EQ(GetHexDistance(1, 0, 1, 1), 1);
    EXPECT_EQ(GetHexDistance(1, 1, 2, 2), 1);
    EXPECT_EQ(GetHexDistance(3, 3, 3, 3), 0);
    EXPECT_EQ(GetHexDistance(0, 0, 10, 0), 10);
    // Ten rows take ten steps: alternating down-left and down-right zigzags back to the same
    // column.
    EXPECT_EQ(GetHexDistance(0, 0, 0, 10), 10);
    EXPECT_EQ(CalcHexDistance(0, 0, 1, 1), 2);
}

/// Steps from (sx, sy) to every battle hex, counted by a breadth-first walk over the neighbours.
std::array<int, kBattleCells> WalkDistances(int sx, int sy)
{
    std::array<int, kBattleCells> steps;
    // -1 marks a hex not reached yet, which is why the start has to be set to 0 before the walk.
    steps.fill(-1);
    std::deque<std::pair<int, int>> queue{{sx, sy}};
    steps[sy * kBattleMapSize + sx] = 0;
    while (!queue.empty()) {
        // The pair is copied, not bound by reference, because pop_front destroys the queue's
        // element on the next line.
        const auto [x, y] = queue.front();
        queue.pop_front();
        for (int d = 0; d < kHexDirections; ++d) {
            int nx = 0;
            int ny = 0;
            GetHexNeighbourXY(x, y, d, nx, ny);
            // The off-map test comes first, since nx and ny are then -1 and must not form an
            // index. A hex that already has a count is skipped: the queue is first in, first out,
            // so its first count is the shortest.
            if (nx < 0 || steps[ny * kBattleMapSize + nx] >= 0) continue;
            steps[ny * kBattleMapSize + nx] = steps[y * kBattleMapSize + x] + 1;
            queue.emplace_back(nx, ny);
        }
    }
    return steps;
}

TEST(HexGeometry, DistanceIsTheNumberOfSteps)
{
    // Even and odd rows, corners and edges; a wrong parity rule shows up on half the map.
    const std::pair<int, int> starts[] = {{0, 0}, {63, 63}, {0, 63}, {63, 0}, {31, 32}, {31, 33}, {0, 17}, {63, 18}};
    for (const auto& [sx, sy] : starts) {
        const auto steps = WalkDistances(sx, sy);
        for (int y = 0; y < kBattleMapSize; ++y)
            for (int x = 0; x < kBattleMapSize; ++x) {
                // ASSERT ends the test at the first mismatch. Eight starts over 4096 hexes, each
                // checked both ways, could otherwise report up to 65536 failures.
                ASSERT_EQ(GetHexDistance(sx, sy, x, y), steps[y * kBattleMapSize + x])
                    << "from " << sx << "," << sy << " to " << x << "," << y;
                // The distance must not depend on which end is the start, although the two ends
                // can lie on rows of different parity.
                ASSERT_EQ(GetHexDistance(x, y, sx, sy), steps[y * kBattleMapSize + x]);
            }
    }
}

TEST(HexGeometry, DirectionNumberingsAgree)
{
    // One even and one odd row cover both parity cases of the column step.
    for (int y : {10, 11}) {
        for (int d = 0; d < kHexDirections; ++d) {
            const int dx = HexStepDX(y, d);
            const int dy = HexStepDY(d);
            // The facing code of a step names the same neighbour as its step direction.
            EXPECT_EQ(GetEdgeCode(y, dx, dy), kHexDirToFacing[d]) << "row " << y << " dir " << d;
            // The tables come in pairs that must undo each other, and mirroring twice must give
            // back the direction. Changing one table of a pair alone breaks these checks.
            EXPECT_EQ(kFacingToHexDir[kHexDirToFacing[d]], d);
            EXPECT_EQ(kLineBitToHexDir[kHexDirToLineBit[d]], d);
            EXPECT_EQ(MirrorHexDir(MirrorHexDir(d)), d);
        }
    }
    // Line-neighbour bits: 0 left, 1 down-left, 2 down-right, 3 right, 4 up-right, 5 up-left.
    const int lineDY[kHexDirections] = {0, 1, 1, 0, -1, -1};
    // These column steps hold for even rows only, so they are compared on row 10.
    const int lineDXEven[kHexDirections] = {-1, -1, 0, 1, 0, -1};
    for (int k = 0; k < kHexDirections; ++k) {
        EXPECT_EQ(HexStepDY(kLineBitToHexDir[k]), lineDY[k]) << "bit " << k;
        EXPECT_EQ(HexStepDX(10, kLineBitToHexDir[k]), lineDXEven[k]) << "bit " << k;
    }
}

TEST(HexGeometry, EdgeCodeOfStepsThatAreNoNeighbour)
{
    // Whether an offset is a neighbour depends on the row's parity: (1, -1) is refused from row 4
    // but is the up-right step from row 5.
    EXPECT_EQ(GetEdgeCode(4, 0, 0), kFacingNone);
    EXPECT_EQ(GetEdgeCode(4, 1, -1), kFacingNone);  // even row: up-right is dx 0
    EXPECT_EQ(GetEdgeCode(5, -1, 1), kFacingNone);  // odd row: down-left is dx 0
    EXPECT_EQ(GetEdgeCode(5, 2, 0), kFacingNone);
    EXPECT_EQ(GetEdgeCode(5, 0, 2), kFacingNone);
}

TEST(HexGeometry, TerrainGroups)
{
    // Codes below 32 are group 0. From there each group spans four codes, (code - 32) / 4 + 1, so
    // 35 is still group 1, 36 starts group 2 and 63 gives 8.
    EXPECT_EQ(GetTerrainGroup(31), 0);
    EXPECT_EQ(GetTerrainGroup(32), 1);
    EXPECT_EQ(GetTerrainGroup(35), 1);
    EXPECT_EQ(GetTerrainGroup(36), 2);
    EXPECT_EQ(GetTerrainGroup(63), 8);
}

// The empty fixture gives these tests a suite name of their own, because GoogleTest does not allow
// TEST and TEST_F in one suite.
class HexRecordTest : public GameTablesTest {};

TEST_F(HexRecordTest, HexInfoUnpacksTheCells)
{
    // Terrain 5 with road and railway, building 7, marks 0x84, line bits that must not leak.
    BattleMapCells[3 * kBattleMapSize + 2] = 0x84000000u | 0x00150000u | (7u << 8) | 0xC0u | 5u;
    // Bit 11 comes back as otherFlag and must not be read as part of troop number 123.
    TroopAtHexCells[3 * kBattleMapSize + 2] = 0x0800 | 123;
    HexInfo info;
    GetHexInfo(2, 3, info);
    EXPECT_EQ(info.terrain, 5);
    EXPECT_EQ(info.lineBits, 0xC0);
    EXPECT_EQ(info.building, 7);
    EXPECT_EQ(info.marks, 0x84);
    EXPECT_EQ(info.otherFlag, 1);
    EXPECT_EQ(info.troop, 123);
    EXPECT_EQ(info.x, 2);
    EXPECT_EQ(info.y, 3);

    // For a hex off the map the record is left as it was, so a caller has to fill in its own
    // defaults beforehand.
    HexInfo untouched;
    untouched.terrain = 9;
    untouched.x = 42;
    GetHexInfo(64, 0, untouched);
    GetHexInfo(0, -1, untouched);
    EXPECT_EQ(untouched.terrain, 9);
    EXPECT_EQ(untouched.x, 42);
}

TEST_F(HexRecordTest, TroopWritersKeepTheFlagBitsAndVacatingKeepsTheTopBit)
{
    // Bit 11 marks an entry that is no troop: it lies outside the troop number, so a troop
    // written into the cell leaves it as it was.
    constexpr uint16_t kFlags = kTroopAtHexTopBit | 0x1000 | kTroopAtHexOtherOccupant;
    EXPECT_EQ(CellTroopNo(kFlags | 860), 860);
    EXPECT_TRUE(CellHasOtherOccupant(kFlags));
    EXPECT_FALSE(CellHasOtherOccupant(kTroopAtHexMask));
    // The old number must be cleared first: merely OR-ing 860 over 17 would give 861. Writing
    // troop 0 keeps every flag, while VacatedCell drops all but the top bit.
    EXPECT_EQ(WithCellTroop(kFlags | 17, 860), kFlags | 860);
    EXPECT_EQ(WithCellTroop(kFlags | 860, 0), kFlags);
    EXPECT_EQ(VacatedCell(kFlags | 860), kTroopAtHexTopBit);
}

TEST_F(HexRecordTest, BuildingAtHexAnswersOnlyBuildingsOfTheTable)
{
    struct Case {
        const char* what;
        int number;  ///< building number written into the cell
        int x;
        bool found;
    };
    const Case cases[] = {
        {"the first building", 1, 4, true},
        {"the last building", kBuildingCount, 4, true},
        {"no building", 0, 4, false},
        {"a number past the table", kBuildingCount + 1, 4, false},
        {"the highest number a cell holds", 255, 4, false},
        {"off the map", 1, 64, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t& cell = BattleMapCells[5 * kBattleMapSize + 4];
        // Only bits 8 to 15 may change; the marks in the top byte and code 0x25 in the low byte
        // are checked below.
        cell = WithCellBuildingNo(0xC1'00'00'25u, c.number);
        EXPECT_EQ(CellBuildingNo(cell), c.number);
        EXPECT_EQ(CellMarks(cell), 0xC1) << "the other fields stay";
        EXPECT_EQ(CellCode(cell), 0x25);
        // Building numbers count from 1, so number n is Buildings[n - 1] and 0 means none. Column
        // 64 must be refused by its coordinate, since 5 * 64 + 64 is a valid index, the first cell
        // of row 6.
        EXPECT_EQ(BuildingAtHex(c.x, 5), c.found ? &Buildings[c.number - 1] : nullptr);
    }
}

TEST_F(HexRecordTest, NeighboursComeInMirroredOrder)
{
    // Odd row 1, column 63: right, down-right and up-right lie off the map.
    for (int d = 0; d < kHexDirections; ++d) {
        int nx = 0;
        int ny = 0;
        GetHexNeighbourXY(63, 1, d, nx, ny);
        // Each neighbour on the map gets a troop number that names its direction, so a swapped
        // entry shows up below.
        if (nx >= 0) TroopAtHexCells[ny * kBattleMapSize + nx] = static_cast<uint16_t>(100 + d);
    }
    HexNeighbours around;
    GetHexNeighbours(63, 1, around);
    for (int i = 0; i < kHexDirections; ++i) {
        int nx = 0;
        int ny = 0;
        GetHexNeighbourXY(63, 1, MirrorHexDir(i), nx, ny);
        EXPECT_EQ(around[i].x, nx) << "entry " << i;
        EXPECT_EQ(around[i].y, ny) << "entry " << i;
        // Entry i holds the neighbour in direction MirrorHexDir(i). One off the map has x and y of
        // -1 and troop 0.
        EXPECT_EQ(around[i].troop, nx >= 0 ? 100 + MirrorHexDir(i) : 0) << "entry " << i;
    }
    EXPECT_EQ(around[0].x, -1);  // down-right
    EXPECT_EQ(around[1].x, -1);  // right
    EXPECT_EQ(around[2].x, -1);  // up-right
    EXPECT_EQ(around[4].x, 62);  // left
}

TEST_F(HexRecordTest, PlaceNameOfTerrainAndOfABuilding)
{
    std::memcpy(HexNames[5].name, "\x95\xbd\x96\xec", 4);   // 平野
    std::memcpy(HexNames[37].name, "\x93\x73\x8e\x73", 4);  // 都市
    BattleMapCells[0] = 5;
    // Code 37 picks the name from HexNames, and building number 3 picks Buildings[2], whose owner
    // 2 adds the camp in brackets.
    BattleMapCells[1] = WithCellBuildingNo(37, 3);
    Buildings[2].owner = 2;

    // The 99 shows that the camp is written as 0 when the hex has no building.
    uint8_t camp = 99;
    // ASSERT stops the test here on a null name, before the text conversion below would use it.
    ASSERT_NE(GetHexPlaceName(0, 0, &camp), nullptr);
    EXPECT_EQ(plat::SjisToUtf8(GetHexPlaceName(0, 0, &camp)), "平野");
    EXPECT_EQ(camp, 0);
    EXPECT_EQ(plat::SjisToUtf8(GetHexPlaceName(1, 0, &camp)), "都市(赤)");
    EXPECT_EQ(camp, 2);

    // A building number past the table shows the terrain alone.
    BattleMapCells[1] = WithCellBuildingNo(37, 200);
    EXPECT_EQ(plat::SjisToUtf8(GetHexPlaceName(1, 0, &camp)), "都市");
    EXPECT_EQ(camp, 0);

    camp = 7;
    // Off the map there is no name, but the camp is still reset, from 7 to 0.
    EXPECT_EQ(GetHexPlaceName(-1, 0, &camp), nullptr);
    EXPECT_EQ(camp, 0);
}

TEST(AreaGrid, IndexAndKeypadNeighbours)
{
    int column = 0;
    int row = 0;
    // The index is row * 8 + column, so 61 is row 7, column 5.
    AreaToXY(61, column, row);
    EXPECT_EQ(column, 5);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(XYToArea(5, 7), 61);

    // Area 9 is column 1, row 1, and the keys follow the numeric keypad: 7 is up-left to area 0
    // and 3 is down-right to 18. Keys 5 and 0 stay in place.
    EXPECT_EQ(GetKeypadNeighbourArea(9, 7), 0);
    EXPECT_EQ(GetKeypadNeighbourArea(9, 3), 18);
    EXPECT_EQ(GetKeypadNeighbourArea(9, 6), 10);
    EXPECT_EQ(GetKeypadNeighbourArea(9, 5), 9);
    EXPECT_EQ(GetKeypadNeighbourArea(9, 0), 9);
    EXPECT_EQ(GetKeypadNeighbourArea(0, 7), -1);   // above the grid
    EXPECT_EQ(GetKeypadNeighbourArea(7, 6), -1);   // column 8 does not wrap to the next row
    EXPECT_EQ(GetKeypadNeighbourArea(63, 2), -1);
    EXPECT_EQ(GetKeypadNeighbourArea(63, 10), -1);

    EXPECT_EQ(GetKeypadLinkBit(8), kLinkUp);
    EXPECT_EQ(GetKeypadLinkBit(6), kLinkRight);
    EXPECT_EQ(GetKeypadLinkBit(2), kLinkDown);
    // The left key answers with a mask that contains kLinkLeft, so test for the link with & and
    // not for equality. Diagonal keys have no link bit and give 0.
    EXPECT_EQ(GetKeypadLinkBit(4), kKeypadLeftLinkMask);
    EXPECT_NE(GetKeypadLinkBit(4) & kLinkLeft, 0);
    EXPECT_EQ(GetKeypadLinkBit(7), 0);
}

TEST(AreaGrid, DivisionMarksAndBattleOrigin)
{
    const int marks[] = {21, 37, 2, 1, 17, 57};
    for (int type = 0; type < 6; ++type) EXPECT_EQ(GetDivisionMarkCode(type), marks[type]);
    // A type outside the table gets 57, the same mark as type 5.
    EXPECT_EQ(GetDivisionMarkCode(-1), 57);

    int x = 0;
    int y = 0;
    // The battle map is 64 hexes wide and the area 32, so the origin lies 16 hexes before the
    // area: 1 * 32 - 16 = 16. In column or row 0 it becomes -16, so callers must expect
    // coordinates outside the world.
    GetBattleOrigin(9, x, y);
    EXPECT_EQ(x, 16);
    EXPECT_EQ(y, 16);
    GetBattleOrigin(0, x, y);
    EXPECT_EQ(x, -16);
    EXPECT_EQ(y, -16);
}

class AreaTest : public GameTablesTest {};

TEST_F(AreaTest, WeatherKinds)
{
    // The climate only matters once the weather value counts as rain: 27 gives kind 3 with climate
    // 3 and kind 2 with climate 2, whereas 15 gives kind 1 even with climate 3.
    Areas[4].weather = 27;
    Areas[4].climate = 3;
    EXPECT_EQ(GetAreaWeatherKind(4), 3);
    Areas[4].climate = 2;
    EXPECT_EQ(GetAreaWeatherKind(4), 2);
    Areas[4].weather = 15;
    Areas[4].climate = 3;
    EXPECT_EQ(GetAreaWeatherKind(4), 1);  // snow only where it rains
    Areas[4].weather = 250;               // a damaged value stays rain
    Areas[4].climate = 0;
    EXPECT_EQ(GetAreaWeatherKind(4), 2);
}

TEST_F(AreaTest, FlagsAndDivisionCounts)
{
    Areas[12].flags = kAreaAirfield;
    EXPECT_TRUE(AreaHasAirfield(12));
    EXPECT_FALSE(AreaHasPort(12));
    EXPECT_FALSE(AreaHasAirfield(64));
    AreaCursor cursor;
    // The cursor counts areas from 1, so 13 is the area with index 12. Both forms of each function
    // must agree.
    cursor.SeekArea(13);
    EXPECT_TRUE(AreaHasAirfield(cursor));

    auto place = [](int d, int camp, int column, int row, int carrier) {
        Divisions[d].camp = static_cast<uint8_t>(camp);
        Divisions[d].areaX = static_cast<int8_t>(column);
        Divisions[d].areaY = static_cast<int8_t>(row);
        Divisions[d].carrier = static_cast<uint8_t>(carrier);
    };
    place(0, 3, 4, 1, 0);
    place(1, 3, 4, 1, 1);  // carried: not counted
    place(2, 3, 4, 1, 0);
    place(3, 2, 4, 1, 0);  // another camp
    place(4, 3, 5, 1, 0);  // another area
    // Area 12 is column 4, row 1. Records 0 and 2 count for camp 3, and record 3 is the single one
    // for camp 2.
    EXPECT_EQ(CountDivisionsInArea(12, 3), 2);
    EXPECT_EQ(CountDivisionsInArea(cursor, 3), 2);
    EXPECT_EQ(CountDivisionsInArea(12, 2), 1);
}

}  // namespace
