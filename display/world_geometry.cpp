// Geometry of the world map window, its markers and its hit test.
#include "display/world_geometry.h"

#include <algorithm>

#include "data/alliances.h"
#include "data/area_summaries.h"
#include "data/game_block.h"
#include "data/layer_hooks.h"
#include "display/world_drawing.h"
#include "rules/division_orders.h"
#include "rules/division_targets.h"
#include "shell/settings.h"

// Lays out the world map window and turns points on it back into areas, camps and divisions. Areas
// count row by row, so an area is column + 8 * row, and the cell size from one table row drives
// both the rectangles and the hit test. The marker, target and hit functions read game state
// through a WorldMapView, so they also work on tables other than the game's. HitTestWorldMap packs
// a kind and an index into one word, which WorldHitArea resolves to an area.
const std::array<WorldSizeRow, kWorldSizes> WorldSizeTable = {{
    {512, "wmap_fr.bmp", 32, 41, 154, 300, 20, 350, 276},
    {528, "wmap_frm.bmp", 48, 44, 316, 3, 20, 478, 404},
    {544, "wmap_frl.bmp", 64, 48, 344, 3, 20, 606, 532},
}};

namespace {

constexpr int kAreaGrid = kAreaColumns;  ///< columns and rows of the grid
constexpr int kMarkerTop = 11;           ///< s(11): the first marker row below the flags
constexpr int kMarkerStep = 10;          ///< s(10) between markers
constexpr int kMarkerBand = 12;          ///< markers are hit below s(12)
constexpr int kSecondMarkerRow = 20;     ///< and the second row below s(20)
constexpr int kCapitalCorner = 12;       ///< the capital corner is s(12) square
constexpr int kCrowdedCapital = 3;       ///< divisions that keep a capital out of the outline
constexpr int kLabelLeft = 20, kLabelTop = 28, kLabelRight = 276, kLabelBottom = 48;
constexpr int kHintHeight = 20;

bool IsArea(int area) { return area >= 0 && area < kAreaCount; }

}  // namespace

const WorldSizeRow& WorldSize(int size) { return WorldSizeTable[std::clamp(size, 0, kWorldSizes - 1)]; }

// Multiplying before dividing keeps the half at medium size: 11 gives 33 / 2 = 16.
int WorldScaled(int size, int n)
{
    switch (size) {
    case 1: return n * 3 / 2;
    case 2: return n * 2;
    default: return n;
    }
}

WorldRect WorldCellRect(int size, int area)
{
    const int c = WorldSize(size).cell;
    // At small size area 10 is column 2, row 1, so its corner is (88, 96) and its exclusive edges
    // are 119 and 127; the pixel left over separates the cells.
    const int x = kWorldCellLeft + c * (area % kAreaGrid), y = kWorldCellTop + c * (area / kAreaGrid);
    return WorldRect{x, y, x + c - 1, y + c - 1};
}

WorldRect WorldGridRect(int size)
{
    const int c = WorldSize(size).cell;
    // The + 1 turns the inclusive edges into exclusive ones: at small size x = 280 is still inside
    // and 281 is not.
    return WorldRect{kWorldGridLeft, kWorldGridTop, kAreaGrid * c + 24 + 1, kAreaGrid * c + 64 + 1};
}

WorldRect WorldAreaFrameRect(int size, int area, bool widen)
{
    WorldRect r = WorldCellRect(size, area);
    if (!widen)
        return r;
    // Only sides with a neighbour grow, so the frame stays within the grid: at small size area 0
    // goes from (24, 64, 55, 95) to (24, 64, 71, 111).
    const int half = WorldSize(size).cell / 2;
    const int column = area % kAreaGrid, row = area / kAreaGrid;
    if (column > 0) r.left -= half;
    if (row > 0) r.top -= half;
    if (column < kAreaGrid - 1) r.right += half;
    if (row < kAreaGrid - 1) r.bottom += half;
    return r;
}

WorldRect WorldLabelRect() { return WorldRect{kLabelLeft, kLabelTop, kLabelRight, kLabelBottom}; }

WorldRect WorldHintRect(int size)
{
    const WorldSizeRow& row = WorldSize(size);
    return WorldRect{row.hintX, row.hintY, row.hintRight, row.hintY + kHintHeight};
}

// Serves rows as well, because the grid is square. At small size the last inclusive pixel has
// offset 257, and 257 / 32 = 8 is clamped to 7.
int WorldGridColumn(int size, int px) { return std::clamp(px / WorldSize(size).cell, 0, kAreaGrid - 1); }

int WorldDropArea(int size, int x, int y)
{
    if (!WorldGridRect(size).Contains(x, y))
        return -1;
    return WorldGridColumn(size, x - kWorldGridLeft) + kAreaGrid * WorldGridColumn(size, y - kWorldGridTop);
}

WorldMapView CurrentWorldMapView()
{
    // The tables are held by pointer and show later changes, but fog, camp, side and phase are
    // copied, so a view kept across a phase change is stale.
    WorldMapView view;
    view.areas = Areas;
    view.divisions = Divisions;
    view.divisionCount = AreaDivisionCount;
    view.sightMask = AreaSightMask;
    view.targetCount = AreaTargetCounts;
    view.fog = IsFogOfWarOn();
    view.playerCamp = PlayerCampWork;
    view.playerSide = PlayerSideMaskWork;
    view.phase = uint8_t(TheGameState.phase);
    return view;
}

bool IsWorldMarkerDivision(const Division& d, int area)
{
    // The separate range checks are needed because the sum alone is ambiguous: position (8, 0)
    // would otherwise pass for area 8, which is (0, 1).
    return d.camp != 0 && d.carrier == 0 && IsArea(area) && d.areaX + kAreaGrid * d.areaY == area &&
           d.areaX >= 0 && d.areaX < kAreaGrid && d.areaY >= 0 && d.areaY < kAreaGrid;
}

bool IsAreaSeenByPlayer(const WorldMapView& view, int area)
{
    return !view.fog || (view.sightMask[area] & view.playerSide) != 0;
}

int ListWorldMarkers(const WorldMapView& view, int area, uint8_t* numbers, int max)
{
    // IsArea must come first, since the other two tests index tables by the area.
    if (!IsArea(area) || view.divisionCount[area] == 0 || !IsAreaSeenByPlayer(view, area))
        return 0;
    int count = 0;
    for (int i = 0; i < kDivisionCount && count < max; ++i)
        if (IsWorldMarkerDivision(view.divisions[i], area))
            numbers[count++] = uint8_t(i + 1);
    return count;
}

int ListWorldTargetFlags(const WorldMapView& view, int area, uint8_t* numbers, int max)
{
    if (!IsArea(area) || view.targetCount[area] == 0)
        return 0;
    const int column = area % kAreaGrid, row = area / kAreaGrid;
    int count = 0;
    for (int i = 0; i < kDivisionCount && count < max; ++i) {
        const Division& d = view.divisions[i];
        // Fog is not consulted, as only the player's own divisions pass; the test against camp 0
        // keeps unowned entries out when the player's camp is 0.
        if (d.camp == view.playerCamp && d.camp != 0 && d.carrier == 0 && d.goalX == column && d.goalY == row)
            numbers[count++] = uint8_t(i + 1);
    }
    return count;
}

int WorldMarkerColour(const WorldMapView& view, const Division& d)
{
    constexpr int kTargetGivenColour = 9;
    if (d.camp == view.playerCamp && d.goalX >= 0 && d.goalY >= 0 && view.phase == kPhaseStrategy)
        return kTargetGivenColour;
    return d.camp;
}

WorldOffset WorldMarkerOffset(int size, int k)
{
    // At medium size the step is 15, so marker 4 (second row, second column) stands at (15, 16 +
    // 15) = (15, 31).
    const int step = WorldScaled(size, kMarkerStep);
    return WorldOffset{step * (k % kWorldMarkersPerRow),
                       WorldScaled(size, kMarkerTop) + step * (k / kWorldMarkersPerRow)};
}

namespace {

/// The marker position 1..6 under cell offset (ox, oy), or 0 above the markers.
int MarkerPosition(int size, int ox, int oy)
{
    if (oy <= WorldScaled(size, kMarkerBand))
        return 0;
    // The limits are strict: at small size ox 10 is still column 1 and 11 is column 2. Offset (25,
    // 22) gives column 3 in the second row, position 6.
    const int column = ox > WorldScaled(size, 2 * kMarkerStep) ? 3 : ox > WorldScaled(size, kMarkerStep) ? 2 : 1;
    return column + (oy > WorldScaled(size, kSecondMarkerRow) ? kWorldMarkersPerRow : 0);
}

// The mask keeps a negative index from overwriting the kind in the upper half.
uint32_t Hit(int kind, int index) { return uint32_t(kind) << 16 | uint32_t(index & 0xFFFF); }

}  // namespace

uint32_t HitTestWorldMap(int px, int py, int mode, int size, const WorldMapView& view)
{
    const int c = WorldSize(size).cell;
    // Expects coordinates already relative to the grid origin, unlike WorldDropArea, which
    // subtracts it itself. Points beyond the grid are clamped to the border cells.
    const int column = WorldGridColumn(size, px), row = WorldGridColumn(size, py);
    const int area = column + kAreaGrid * row;
    const int ox = px - c * column, oy = py - c * row;
    if (mode != kWorldModeTerritory && mode != kWorldModeDivisions)
        return Hit(kWorldHitArea, area);
    if (mode == kWorldModeDivisions) {
        if (const int position = MarkerPosition(size, ox, oy); position > 0) {
            uint8_t numbers[kWorldHitMarkers];
            // A position past the last listed marker falls through, so with two markers a click on
            // the third place hits the area.
            if (ListWorldMarkers(view, area, numbers, kWorldHitMarkers) >= position)
                return Hit(kWorldHitDivision, numbers[position - 1]);
        }
    }
    const int corner = WorldScaled(size, kCapitalCorner);
    const Area& a = view.areas[area];
    // The corner lies above s(12) and markers below it, so the two never compete. A capital counts
    // only while its own camp owns the area.
    if (ox < corner && oy < corner && a.capitalOf != 0 && a.capitalOf == a.owner)
        return Hit(kWorldHitCamp, a.capitalOf);
    return Hit(kWorldHitArea, area);
}

int WorldHitArea(uint32_t hit, const WorldMapView& view, const Camp* camps)
{
    const int index = WorldHitIndex(hit);
    switch (WorldHitKind(hit)) {
    case kWorldHitArea: return IsArea(index) ? index : -1;
    case kWorldHitCamp: {
        // Camp numbers and `capitalArea` both count from 1; a `capitalArea` of 0 becomes -1 and is
        // rejected.
        const int capital = IsCampNoValid(index) ? camps[index - 1].capitalArea - 1 : -1;
        return IsArea(capital) ? capital : -1;
    }
    case kWorldHitDivision: {
        if (index < 1 || index > kDivisionCount)
            return -1;
        const Division& d = view.divisions[index - 1];
        return d.areaX >= 0 && d.areaX < kAreaGrid && d.areaY >= 0 && d.areaY < kAreaGrid
                   ? d.areaX + kAreaGrid * d.areaY
                   : -1;
    }
    default: return -1;
    }
}

int WorldNeighbourRedraws(int area, int out[9])
{
    // Step 0 comes first, so a valid area leads the list. Area 7 yields 7, 0, 6, 8, 14, 15, 16;
    // callers must read only the returned count.
    constexpr int kSteps[] = {0, -9, -8, -7, -1, 1, 7, 8, 9};
    int count = 0;
    for (int step : kSteps)
        if (IsArea(area + step))
            out[count++] = area + step;
    return count;
}

int WorldReachOutline(int size, const int8_t reach[kAreaCount], const WorldMapView& view,
                      WorldOutlineSquare out[kAreaCount])
{
    int count = 0;
    for (int area = 0; area < kAreaCount; ++area) {
        if (reach[area] < 1 || reach[area] > kMaxReachCost)
            continue;
        // Without the test against camp 0, areas that are nobody's capital would match a player
        // camp of 0.
        if (view.playerCamp != 0 && view.areas[area].capitalOf == view.playerCamp && view.divisionCount[area] >= kCrowdedCapital)
            continue;
        const WorldRect cell = WorldCellRect(size, area);
        // The side is c - 2 because the cell is c - 1 pixels wide and the line runs through its
        // last pixel.
        out[count++] = WorldOutlineSquare{cell.left, cell.top, WorldSize(size).cell - 2};
    }
    return count;
}

// Loads redraw the world overview (and recount the buildings); registered beside the hit test,
// which every program with a world map links.
[[maybe_unused]] static const bool kBuiltByLoads = SetAfterLoadHook(AfterLoadStep::kWorldOverview, BuildWorldOverview);
