// The region maps of the battle map, built from range searches.
#include "think/terrain_regions.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/master_tables.h"
#include "rules/movement_range.h"
#include "shell/notify.h"

uint8_t RoadRegionCells[kBattleCells] = {};

namespace {

inline constexpr int kRegionLimit = 255;    ///< a hex belongs to a fill reached within this cost
inline constexpr int kSmallRegion = 4;      ///< land and sea fills below this size are dropped
inline constexpr int kReusableSize = 999;   ///< with every number in use, a fill above this is reused

/// Hexes per region number (entry i: number i + 1); 0 = free number.
using RegionSizes = std::array<int, kRegionNumbers>;

/// The number the next fill takes, or -1 to end the pass: the first entry `isFree` accepts,
/// else the largest fill above 999.
template <typename IsFree>
int NextRegionEntry(const RegionSizes& sizes, IsFree isFree)
{
    for (int i = 0; i < kRegionNumbers; ++i)
        if (isFree(sizes[i])) return i;
    int best = -1;
    for (int i = 0; i < kRegionNumbers; ++i)
        if (sizes[i] > kReusableSize && (best < 0 || sizes[i] > sizes[best])) best = i;
    return best;
}

/// Frees number `number`; a number that holds no hexes (most often a free one) costs no scan.
void ClearNumber(uint8_t* map, const RegionSizes& sizes, int number)
{
    if (sizes[number - 1] == 0) return;
    for (int c = 0; c < kBattleCells; ++c)
        if (map[c] == number) map[c] = 0;
}

/// Fills number `number` from (x, y) with `moveType`; `overwrite` lets it take hexes of other
/// regions, whose sizes then shrink by what they lose. Answers the hexes given.
int FillRegion(uint8_t* map, RegionSizes& sizes, int x, int y, int moveType, int number, bool overwrite)
{
    const RangeGrid* grid = CalcMoveRangeAt(x, y, moveType);
    if (grid == nullptr) return 0;
    int given = 0;
    for (int c = 0; c < kBattleCells; ++c) {
        if (grid->cells[c].distance == kRangeUnreached || grid->cells[c].distance > kRegionLimit) continue;
        if (map[c] != 0) {
            if (!overwrite) continue;
            if (map[c] != number && sizes[map[c] - 1] > 0) --sizes[map[c] - 1];
        }
        map[c] = uint8_t(number);
        ++given;
    }
    return given;
}

/// Renumbers so that regions carry numbers in descending order of size.
void RenumberBySize(uint8_t* map, RegionSizes& sizes)
{
    for (int i = 0; i < kRegionNumbers; ++i) {
        while (sizes[i] != 0) {
            const int j = int(std::max_element(sizes.begin() + i, sizes.end()) - sizes.begin());
            if (j == i) break;
            std::swap(sizes[i], sizes[j]);
            const uint8_t a = uint8_t(i + 1);
            const uint8_t b = uint8_t(j + 1);
            for (int c = 0; c < kBattleCells; ++c) {
                if (map[c] == a) map[c] = b;
                else if (map[c] == b) map[c] = a;
            }
        }
    }
}

bool HasCost(const uint8_t row[kMoveRowSize], int code) { return row[code & kWorldTerrainMask] != 0; }

void BuildRoadRegions()
{
    RegionSizes sizes{};
    uint8_t row[kMoveRowSize];
    GetMoveCostRow(kLandRegionMoveType, row);
    int entry = 0;
    for (int i = 0; i < kBuildingCount; ++i) {
        const Building& b = Buildings[i];
        // A cleared entry (kind 0) stands between others: it hides none of the later ones.
        if ((b.kind & kWorldTerrainMask) == 0) continue;
        if (!HasCost(row, b.kind) || !IsOnBattleMap(b.x, b.y)) continue;
        if (RoadRegionCells[b.y * kBattleMapSize + b.x] != 0) continue;
        sizes[entry] = FillRegion(RoadRegionCells, sizes, b.x, b.y, kLandRegionMoveType, entry + 1, true);
        entry = NextRegionEntry(sizes, [](int size) { return size == 0; });
        if (entry < 0) break;
        ClearNumber(RoadRegionCells, sizes, entry + 1);
        sizes[entry] = 0;  // a cleared number holds no hexes, so it must not rank as a region
    }
    RenumberBySize(RoadRegionCells, sizes);
}

/// Land or sea regions: fills from every usable hex without a region, row by row.
void BuildAreaRegions(uint8_t* map, int moveType)
{
    RegionSizes sizes{};
    uint8_t row[kMoveRowSize];
    GetMoveCostRow(moveType, row);
    int entry = 0;
    for (int c = 0; c < kBattleCells; ++c) {
        if (!HasCost(row, int(BattleMapCells[c] & kCellCodeMask)) || map[c] != 0) continue;
        sizes[entry] = FillRegion(map, sizes, c % kBattleMapSize, c / kBattleMapSize, moveType, entry + 1, false);
        entry = NextRegionEntry(sizes, [](int size) { return size < kSmallRegion; });
        if (entry < 0) break;
        ClearNumber(map, sizes, entry + 1);
        sizes[entry] = 0;
    }
    RenumberBySize(map, sizes);
}

/// Land regions: roads and railways must not join land masses, so their costs are 0 meanwhile.
void BuildLandRegions()
{
    MoveType& land = MoveTypes[kLandRegionMoveType];
    const uint8_t road = land.roadCost;
    const uint8_t rail = land.railCost;
    land.roadCost = 0;
    land.railCost = 0;
    BuildAreaRegions(LandRegionCells, kLandRegionMoveType);
    land.roadCost = road;
    land.railCost = rail;
}

}  // namespace

void MakeTerrainGraspMap()
{
    if (BattleMapCells == nullptr || MoveTypes == nullptr) return;
    SetStatusText("地形把握マップ作成中");
    std::memset(RoadRegionCells, 0, sizeof(RoadRegionCells));
    std::memset(LandRegionCells, 0, kBattleCells);
    std::memset(SeaRegionCells, 0, kBattleCells);
    BuildRoadRegions();
    BuildLandRegions();
    BuildAreaRegions(SeaRegionCells, kSeaRegionMoveType);
    SetStatusText("");
}
