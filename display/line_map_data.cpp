// The line map's buffer.
#include "display/line_map_data.h"

#include <algorithm>

#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/master_data_files.h"

namespace {

// Fills the line map's buffer from a world area or the battle map and works out which part of it
// is visible. BuildLineMapData resets the buffer, copies the terrain codes, adds the place labels,
// then derives flags and layers from the codes and finally edges from the neighbours' layers. That
// order matters, since each step reads what earlier ones stored. LineVisibleCounts,
// ClampLineOrigin and LineFollowOrigin do not touch the buffer; they compute how many cells fit
// and where the visible part starts.
bool InGrid(int x, int y) { return x >= 0 && x < kLineGridSize && y >= 0 && y < kLineGridSize; }

void FillWorldArea(LineMapBuffer& buffer, int area)
{
    buffer.columns = buffer.rows = kLineAreaSize;
    // Areas are numbered row by row: the remainder gives the area's column, the quotient its row.
    buffer.worldX = kLineAreaSize * (area % kLineAreaGrid);
    buffer.worldY = kLineAreaSize * (area / kLineAreaGrid);
    if (WorldMapBytes)
        for (int y = 0; y < kLineAreaSize; ++y)
            for (int x = 0; x < kLineAreaSize; ++x)
                buffer.Cell(x, y).code = WorldMapBytes[size_t(buffer.worldY + y) * kWorldSize + size_t(buffer.worldX + x)];
    if (!WorldBuildings)
        return;
    for (int i = 0; i < kWorldBuildingCount && WorldBuildings[i].kind != 0; ++i) {
        const int x = WorldBuildings[i].x - buffer.worldX, y = WorldBuildings[i].y - buffer.worldY;
        // The label is the list index plus one, so building 0 is stored as 1 and no building is
        // stored as 0.
        if (x >= 0 && x < kLineAreaSize && y >= 0 && y < kLineAreaSize)
            buffer.Label(x + kLineBuildingColumn, y) = uint16_t(i + 1);
    }
}

void FillBattleMap(LineMapBuffer& buffer)
{
    buffer.columns = buffer.rows = kLineGridSize;
    const int area = TheBattleRecord.area;
    // Moving the origin back by the margin puts the area's first hex at cell (kBattleMargin,
    // kBattleMargin). PutPlaceLabels relies on this to turn world coordinates into cells.
    buffer.worldX = kLineAreaSize * (area % kLineAreaGrid) - kBattleMargin;
    buffer.worldY = kLineAreaSize * (area / kLineAreaGrid) - kBattleMargin;
    if (BattleMapCells)
        for (int y = 0; y < kLineGridSize; ++y)
            for (int x = 0; x < kLineGridSize; ++x)
                buffer.Cell(x, y).code = uint8_t(BattleMapCells[size_t(y) * kBattleMapSize + size_t(x)]);
}

void PutPlaceLabels(LineMapBuffer& buffer)
{
    if (!PlaceNames)
        return;
    for (int i = 0; i < kPlaceNameCount; ++i) {
        const PlaceName& place = PlaceNames[i];
        if (place.label[0] == 0)
            continue;
        for (const PlaceNameHex& hex : place.hexes) {
            // (0, 0) marks an unused slot, so a name cannot be placed on that world hex.
            if (hex.x == 0 && hex.y == 0)
                continue;
            const int x = hex.x - buffer.worldX, y = hex.y - buffer.worldY;
            if (x >= 0 && x < buffer.columns && y >= 0 && y < buffer.rows)
                buffer.Label(x, y) = uint16_t(i + 1);
        }
    }
}

uint8_t FlagsOfCode(uint8_t code)
{
    uint8_t flags = 0;
    if (code & kWorldRoad)
        flags |= kLineRoad;
    if (code & kWorldRailway)
        flags |= kLineRailway;
    // The road and railway bits are masked off first, so they cannot lift a plain terrain code
    // into the building range.
    if ((code & kWorldTerrainMask) >= kFirstBuildingCode)
        flags |= kLineBuilding;
    return flags;
}

}  // namespace

uint8_t LineNeighbourLayers(const LineMapBuffer& buffer, int x, int y, int bit)
{
    int nx = -1, ny = -1;
    GetHexNeighbourXY(x, y, kLineBitToHexDir[size_t(bit)], nx, ny);
    // A neighbour off the grid counts as terrain code 0, so cells on the rim still get an answer
    // for every direction.
    return nx < 0 || !InGrid(nx, ny) ? LineLayerTable[0] : buffer.Cell(nx, ny).layers;
}

// Bit n of the result stands for direction kLineBitToHexDir[n]. If only the neighbours of bits 0
// and 2 have the layer, the mask is 0x05; with all six it is 0x3F.
uint8_t LineLayerMask(const LineMapBuffer& buffer, int x, int y, int layer)
{
    uint8_t mask = 0;
    for (int bit = 0; bit < kHexDirections; ++bit)
        if (LineNeighbourLayers(buffer, x, y, bit) & (1u << layer))
            mask = uint8_t(mask | 1u << bit);
    return mask;
}

uint8_t LineFlagMask(const LineMapBuffer& buffer, int x, int y, uint8_t flag)
{
    uint8_t mask = 0;
    for (int bit = 0; bit < kHexDirections; ++bit) {
        int nx = -1, ny = -1;
        GetHexNeighbourXY(x, y, kLineBitToHexDir[size_t(bit)], nx, ny);
        if (nx >= 0 && (buffer.Cell(nx, ny).flags & flag))
            mask = uint8_t(mask | 1u << bit);
    }
    return mask;
}

void BuildLineMapData(LineMapBuffer& buffer, int mapChoice)
{
    // Drops the labels and cells of the previous map. A choice that is neither the battle map nor
    // an area leaves the buffer in this fresh state.
    buffer = LineMapBuffer{};
    if (ShowsBattleMap(mapChoice))
        FillBattleMap(buffer);
    else if (IsLineArea(mapChoice))
        FillWorldArea(buffer, mapChoice);
    else
        return;
    PutPlaceLabels(buffer);
    for (int y = 0; y < buffer.rows; ++y)
        for (int x = 0; x < buffer.columns; ++x) {
            LineCell& cell = buffer.Cell(x, y);
            cell.flags = FlagsOfCode(cell.code);
            cell.layers = LineLayerTable[cell.code & kWorldTerrainMask];
        }
    // Needs a pass of its own: a cell's edges depend on neighbours to the right and below, whose
    // layers a single pass would not have set yet.
    for (int y = 0; y < buffer.rows; ++y)
        for (int x = 0; x < buffer.columns; ++x) {
            LineCell& cell = buffer.Cell(x, y);
            for (int b = 0; b < kLineLayerCount; ++b)
                if ((cell.layers & (1u << b)) && LineLayerMask(buffer, x, y, b) != 0x3F)
                    cell.edges = uint8_t(cell.edges | 1u << b);
        }
}

ViewCounts LineVisibleCounts(int w, int h, const ViewMetrics& m, int extentColumns, int extentRows)
{
    // Only whole cells count: 300 pixels at 16 a column give 18. A cell size of zero or less gives
    // 0, which the clamp lifts to 2.
    const int columns = m.w > 0 ? w / m.w : 0, rows = m.r > 0 ? h / m.r : 0;
    // The upper bound is raised to at least 2, because std::clamp must not be given a lower bound
    // above its upper one.
    return {std::clamp(columns, 2, std::max(2, extentColumns)), std::clamp(rows, 2, std::max(2, extentRows))};
}

int ClampLineOrigin(int origin, int count, int extent)
{
    // Origin 50 with 20 cells of 64 is pulled back to 44. If the count exceeds the extent, the
    // result is negative and becomes 0 below.
    if (origin + count >= extent)
        origin = extent - count;
    return std::max(origin, 0);
}

namespace {

// Expects a count of at most kLineGridSize, since the far limit is not raised to 0 as in
// ClampLineOrigin.
int ClampFollow(int origin, int count)
{
    if (origin < 0)
        return 0;
    if (count + origin > kLineGridSize - 1)
        return kLineGridSize - count;
    return origin;
}

}  // namespace

std::optional<ViewHex> LineFollowOrigin(ViewHex viewOrigin, ViewCounts viewCounts, ViewCounts lineCounts,
                                        bool showsBattle, bool following)
{
    if (!showsBattle || !following)
        return std::nullopt;
    // The view map's centre one column right of the line map's middle.
    const int column = viewOrigin.x + viewCounts.columns / 2 - (lineCounts.columns / 2 - 1);
    // For a view at (20, 20) showing 10 × 10 and a line map showing 30 × 30, the column is 20 + 5
    // − 14 = 11 and the row 20 + 5 − 15 = 10, before clamping.
    const int row = viewOrigin.y + viewCounts.rows / 2 - lineCounts.rows / 2;
    return ViewHex{ClampFollow(column, lineCounts.columns), ClampFollow(row, lineCounts.rows)};
}
