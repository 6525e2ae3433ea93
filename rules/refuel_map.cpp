// The refuel distance map: refuel points of a camp (airports, class-7 buildings, carriers with
// a free slot) spread their hex distance over the battle map; the answer is reused while the
// same request repeats.
#include "rules/refuel_map.h"

#include <algorithm>
#include <array>

#include "data/battle_cells.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/layer_hooks.h"
#include "rules/movement_range.h"
#include "rules/troop_operations.h"

namespace {

constexpr int kClassAirport = 5;  ///< building class "空港"
constexpr int kClassReserve = 7;  ///< building class "予備"

/// The request the map was last built for.
struct RefuelRequest {
    bool valid = false;  ///< false: no build yet, or the last one was dropped
    int camp = 0;
    int flags = 0;       ///< bits 0..1
    int carryMask = 0;   ///< bits 0..2
};

std::array<uint8_t, kBattleCells> MakeFarMap()
{
    std::array<uint8_t, kBattleCells> map{};
    map.fill(kRefuelFar);
    return map;
}

std::array<uint8_t, kBattleCells> RefuelMap = MakeFarMap();
RefuelRequest LastRequest;

/// A refuel point at (x, y) of radius r: its own hex 0, every hex k (1..r) away at most k.
void MarkRefuelPoint(int x, int y, int radius)
{
    if (!IsOnBattleMap(x, y)) return;
    RefuelMap[y * kBattleMapSize + x] = 0;
    const int top = std::max(y - radius, 0);
    const int bottom = std::min(y + radius, kBattleMapSize - 1);
    const int left = std::max(x - radius - 1, 0);
    const int right = std::min(x + radius + 1, kBattleMapSize - 1);
    for (int ny = top; ny <= bottom; ++ny) {
        for (int nx = left; nx <= right; ++nx) {
            const int k = CalcHexDistance(x, y, nx, ny);
            if (k < 1 || k > radius) continue;
            uint8_t& value = RefuelMap[ny * kBattleMapSize + nx];
            value = uint8_t(std::min<int>(value, k));
        }
    }
}

void MarkRefuelBuildings(int camp, int flags)
{
    if (Buildings == nullptr) return;
    for (int i = 0; i < kBuildingCount; ++i) {
        const Building& b = Buildings[i];
        if (b.owner != camp || b.kind < kFirstBuildingCode) continue;
        const int buildingClass = (b.kind - kFirstBuildingCode) / kCodesPerBuildingClass;
        const bool airport = buildingClass == kClassAirport && (flags & kRefuelAirports) != 0;
        const bool reserve = buildingClass == kClassReserve && (flags & kRefuelReserve) != 0;
        if (airport || reserve) MarkRefuelPoint(b.x, b.y, kRefuelBuildingRadius);
    }
}

/// Carriers of the camp standing on the map whose free slot kinds take what the mask asks.
void MarkRefuelCarriers(int camp, int carryMask)
{
    if (Troops == nullptr) return;
    for (int t = 0; t < kTroopCount; ++t) {
        const Troop& troop = Troops[t];
        if (troop.camp != camp || !IsTroopRecordInUse(troop) || !IsTroopStandingOnMap(troop)) continue;
        if ((troop.cyf & kRefuelCarryMask & carryMask) != 0) {
            MarkRefuelPoint(troop.x, troop.y, kRefuelCarrierRadius);
        }
    }
}

/// Whether the troop, being d hexes of cost from the hex, still reaches a refuel point from it.
bool FuelReturns(const Troop& troop, int d, int x, int y)
{
    const int m = RefuelMap[y * kBattleMapSize + x];
    return d != kRangeUnreached && m < kRefuelReachable && troop.fuel >= d + m;
}

}  // namespace

void BuildRefuelRangeMap(int camp, int flags, int carryMask)
{
    const RefuelRequest request{true, camp, flags & kRefuelFlagMask, carryMask & kRefuelCarryMask};
    if (LastRequest.valid && LastRequest.camp == request.camp && LastRequest.flags == request.flags &&
        LastRequest.carryMask == request.carryMask) {
        return;
    }
    LastRequest = request;
    RefuelMap.fill(kRefuelFar);
    MarkRefuelBuildings(request.camp, request.flags);
    MarkRefuelCarriers(request.camp, request.carryMask);
}

void InvalidateRefuelMap()
{
    LastRequest = {};
    RefuelMap.fill(kRefuelFar);
}

// The cached distances belong to the battle map a load just replaced.
[[maybe_unused]] static const bool kInvalidatedByLoads = SetAfterLoadHook(AfterLoadStep::kTablesReplaced, InvalidateRefuelMap);

int GetRefuelDistance(int x, int y)
{
    return IsOnBattleMap(x, y) ? RefuelMap[y * kBattleMapSize + x] : kRefuelFar;
}

int CanReturnFromHex(int troop, int x, int y)
{
    const Troop* t = TroopAt(troop);
    const RangeGrid* grid = GetMoveGrid();
    if (t == nullptr || grid == nullptr || !IsOnBattleMap(x, y)) return 0;
    return FuelReturns(*t, grid->At(x, y).distance, x, y) ? 1 : 0;
}

int HasRefuelInReach(int troop)
{
    const Troop* t = TroopAt(troop);
    const RangeGrid* grid = GetMoveGrid();
    if (t == nullptr || grid == nullptr || TroopAtHexCells == nullptr) return 0;
    const int n = t->mv_mx;
    const int top = std::max(t->y - n, 0);
    const int bottom = std::min(t->y + n, kBattleMapSize - 1);
    const int left = std::max(t->x - n, 0);
    const int right = std::min(t->x + n, kBattleMapSize - 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const int d = grid->At(x, y).distance;
            if (d == kRangeUnreached || d > n) continue;
            if (CellTroopNo(CellAt(x, y)) != 0) continue;
            if (FuelReturns(*t, d, x, y)) return 1;
        }
    }
    return 0;
}
