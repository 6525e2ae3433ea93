// The sight map: what every camp sees per detection layer, rebuilt whole or for the viewing
// side, and the weather value of every battle hex.
#include "rules/sight_map.h"

#include <algorithm>
#include <memory>
#include <new>

#include "data/alliances.h"
#include "rules/battle_marks.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/layer_hooks.h"
#include "rules/troop_operations.h"
#include "shell/settings.h"

namespace {

std::unique_ptr<SightMap> OwnedBuffer;  ///< the buffer `AllocSightBuffer` made
SightMap* Buffer = nullptr;             ///< the buffer the sight functions work on

constexpr int kBattleAreaFirst = kBattleMargin;                    ///< first column and row of the area
constexpr int kBattleAreaEnd = kBattleMargin + kAreaHexes;         ///< first column and row past it
constexpr int kLayerCells = kBattleCells;                          ///< cells of one layer

/// The columns within distance r of a centre, row by row: for radius r (1..20), the centre's
/// row parity and row offset dy (-r..r), the first and last column offset. Each row of a hex
/// disc is one run of columns, so marking a disc is a few runs instead of a distance per hex.
struct DiscSpan {
    int8_t first;  ///< first column offset
    int8_t last;   ///< last column offset
};
DiscSpan Spans[kSightRangeMax + 1][2][2 * kSightRangeMax + 1];
bool SpansReady = false;

/// A far-from-the-edge centre row of each parity: the distance is pure arithmetic.
constexpr int kSpanBaseColumn = 100;
constexpr int kSpanBaseRow = 100;

void BuildDiscSpans()
{
    for (int r = 1; r <= kSightRangeMax; ++r) {
        for (int parity = 0; parity < 2; ++parity) {
            const int cy = kSpanBaseRow + parity;
            for (int dy = -r; dy <= r; ++dy) {
                int first = r + 1;
                int last = -r - 1;
                for (int dx = -r - 1; dx <= r + 1; ++dx) {
                    if (CalcHexDistance(kSpanBaseColumn, cy, kSpanBaseColumn + dx, cy + dy) > r) continue;
                    first = std::min(first, dx);
                    last = std::max(last, dx);
                }
                Spans[r][parity][dy + kSightRangeMax] = {int8_t(first), int8_t(last)};
            }
        }
    }
    SpansReady = true;
}

SightCell& CellAt(int layer, int x, int y)
{
    return Buffer->cells[(layer - 1) * kLayerCells + y * kBattleMapSize + x];
}

void SetAllSeenBits(uint8_t bits)
{
    for (SightCell& cell : Buffer->cells) cell.seenBy = bits;
}

void ClearSeenBits(uint8_t bits)
{
    for (SightCell& cell : Buffer->cells) cell.seenBy &= uint8_t(~bits);
}

/// The world area of battle hex (x, y): the battle area for the centre, the neighbouring
/// area in the margins; -1 beyond the world's edge.
int AreaOfBattleHex(int battleArea, int x, int y)
{
    int column = 0;
    int row = 0;
    AreaToXY(battleArea, column, row);
    column += x < kBattleAreaFirst ? -1 : (x >= kBattleAreaEnd ? 1 : 0);
    row += y < kBattleAreaFirst ? -1 : (y >= kBattleAreaEnd ? 1 : 0);
    return IsOnAreaGrid(column, row) ? XYToArea(column, row) : -1;
}

/// Whether camp `owner`'s buildings and troops show what they see to camp `camp`.
bool SharesSight(int owner, int camp, int campBit)
{
    if (!IsCampNoValid(owner)) return false;
    return owner == camp || (Camps != nullptr && (Camps[owner - 1].allianceMask & campBit) != 0);
}

void MarkBuildingSight(int camp, uint8_t campBit)
{
    if (Buildings == nullptr || HexNames == nullptr) return;
    for (int i = 0; i < kBuildingCount; ++i) {
        const Building& b = Buildings[i];
        // An empty record or a building without owner has no camp to see for.
        if (b.kind == 0 || b.owner == 0 || !SharesSight(b.owner, camp, campBit)) continue;
        const HexName& terrain = HexNames[b.kind & kWorldTerrainMask];
        for (int layer = 1; layer <= kSightLayerCount; ++layer) {
            SpreadSight(b.x, b.y, terrain.sight[layer - 1], layer, campBit);
        }
    }
}

void MarkTroopSight(int camp, uint8_t campBit)
{
    if (Troops == nullptr) return;
    for (int t = 0; t < kTroopCount; ++t) {
        const Troop& troop = Troops[t];
        if (!IsTroopRecordInUse(troop) || !IsTroopStandingOnMap(troop)) continue;
        if (!SharesSight(troop.camp, camp, campBit)) continue;
        for (int layer = 1; layer <= kSightLayerCount; ++layer) {
            SpreadSight(troop.x, troop.y, GetTroopSightRange(t, layer), layer, campBit);
        }
    }
}

void UpdateShownFog() { UpdateSightFlags(IsFogOfWarOn() ? GetShownSightLayer() : kSightOffLayer); }

}  // namespace

bool AllocSightBuffer()
{
    if (!OwnedBuffer) {
        OwnedBuffer.reset(new (std::nothrow) SightMap{});
        if (!OwnedBuffer) return false;
    }
    SetSightBuffer(OwnedBuffer.get());
    return true;
}

void FreeSightBuffer()
{
    SetSightBuffer(nullptr);
    OwnedBuffer.reset();
}

void SetSightBuffer(SightMap* map)
{
    Buffer = map;
    if (!SpansReady) BuildDiscSpans();
}

SightMap* GetSightBuffer() { return Buffer; }


int GetViewingCamp() { return GetActingCampNo(); }

int GetShownSightLayer()
{
    return TheSettings.viewSight < kSightLayerCount ? TheSettings.viewSight + 1 : kGroundSightLayer;
}

int GetSightBits(int x, int y, int layer)
{
    if (layer == 0) return kSeenByAll;
    const SightCell* row = x >= 0 && x < kBattleMapSize ? GetSightRow(y, layer) : nullptr;
    return row != nullptr ? row[x].seenBy : 0;
}

const SightCell* GetSightRow(int y, int layer)
{
    if (Buffer == nullptr || layer < 1 || layer > kSightLayerCount || y < 0 || y >= kBattleMapSize) return nullptr;
    return &CellAt(layer, 0, y);
}

int GetSightBitsByMask(int x, int y, int layerMask)
{
    int bits = 0;
    for (int layer = 1; layer <= kSightLayerCount; ++layer) {
        if ((layerMask & (1 << (layer - 1))) != 0) bits |= GetSightBits(x, y, layer);
    }
    return bits;
}

int GetHexWeather(int x, int y)
{
    if (Buffer == nullptr || !IsOnBattleMap(x, y)) return 0;
    return CellAt(1, x, y).weather / kWeatherValuesPerClass;
}

void RefreshHexWeather()
{
    if (Buffer == nullptr) return;
    const int battleArea = TheBattleRecord.area;
    const bool known = IsAreaIndexValid(battleArea) && Areas != nullptr;
    for (int y = 0; y < kBattleMapSize; ++y) {
        for (int x = 0; x < kBattleMapSize; ++x) {
            const int area = known ? AreaOfBattleHex(battleArea, x, y) : -1;
            CellAt(1, x, y).weather = area >= 0 ? Areas[area].weather : 0;
        }
    }
}

void SpreadSight(int x, int y, int range, int layer, uint8_t bits)
{
    if (!IsFogOfWarOn() || Buffer == nullptr || layer < 1 || layer > kSightLayerCount) return;
    const int r = std::clamp(range, kSightRangeMin, kSightRangeMax);
    const DiscSpan* spans = Spans[r][y & 1];
    SightCell* layerCells = &Buffer->cells[(layer - 1) * kLayerCells];
    for (int dy = -r; dy <= r; ++dy) {
        const int row = y + dy;
        if (row < 0 || row >= kBattleMapSize) continue;
        const DiscSpan span = spans[dy + kSightRangeMax];
        const int first = std::max(x + span.first, 0);
        const int last = std::min(x + span.last, kBattleMapSize - 1);
        SightCell* rowCells = layerCells + row * kBattleMapSize;
        for (int column = first; column <= last; ++column) rowCells[column].seenBy |= bits;
    }
}

void MarkCampSight(int camp)
{
    if (!IsCampNoValid(camp)) return;
    const uint8_t campBit = uint8_t(GetCampBit(camp));
    MarkBuildingSight(camp, campBit);
    MarkTroopSight(camp, campBit);
}

void RebuildSightMapAll()
{
    if (Buffer == nullptr) return;
    // The weather first: a new battle must not see with the last battle's weather.
    RefreshHexWeather();
    if (IsFogOfWarOn()) {
        SetAllSeenBits(0);
        for (int camp = 1; camp <= kCampCount; ++camp) MarkCampSight(camp);
    } else {
        SetAllSeenBits(kSeenByAll);
    }
    UpdateShownFog();
}

void RebuildSightMap()
{
    if (Buffer == nullptr) return;
    RefreshHexWeather();
    if (IsFogOfWarOn()) {
        const int viewer = GetViewingCamp();
        if (IsCampNoValid(viewer) && Camps != nullptr) {
            const int viewerBit = GetCampBit(viewer);
            const uint8_t side = uint8_t(Camps[viewer - 1].allianceMask | viewerBit);
            ClearSeenBits(side);
            MarkCampSight(viewer);
            for (int camp = 1; camp <= kCampCount; ++camp) {
                if (camp != viewer && (side & GetCampBit(camp)) != 0) MarkCampSight(camp);
            }
        }
    } else {
        SetAllSeenBits(kSeenByAll);
    }
    UpdateShownFog();
}

// A load rebuilds the sight of the new tables, and the hex information reads the weather here.
[[maybe_unused]] static const bool kRebuiltByLoads = SetAfterLoadHook(AfterLoadStep::kSightMarks, RebuildSightMapAll);
[[maybe_unused]] static const bool kWeatherRead = SetHexWeatherHook(GetHexWeather);
