// Support-troop placement (`ThinkPlaceSupportTroops`, declared with the other steps).
#include "think/support_troops.h"

#include <array>

#include "data/battle_cells.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/master_tables.h"
#include "rules/movement_range.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "think/order_queue.h"
#include "think/supply_runs.h"
#include "think/tactical_steps.h"
#include "think/tactics_driver.h"
#include "think/troop_position.h"

namespace {

// Scores the hexes beside own troops that run low, then sends support troops to the best-scored
// hex within their move range, one support kind after another. A single map is refilled for each
// kind; the placing loop reads it and wipes the area around each chosen hex, so a later troop of
// the same kind looks elsewhere. Moves go to the order queue, while a troop already standing in
// the best place can be marked as acted instead. The thinking camp must be set in TheTacticsDriver
// beforehand.
struct SupportKind {
    uint8_t mark;        ///< the support troops' Mark
    int aspects;         ///< what the needy are rated on
    uint8_t buildingBit; ///< offered supply kind of a building that helps too
};
// Fuel is rated in all three rows, so a troop at 40 percent fuel can raise the map of each kind.
constexpr std::array<SupportKind, kSupportKinds> kKinds = {{
    {13, kNeedFuel, 0x01}, {32, kNeedFuel | kNeedAmmo, 0x04}, {45, kNeedFuel | kNeedAmmo, 0x08}}};

constexpr int kNeedyBelow = 50, kWellSuppliedFrom = 70, kVeryLowFuel = 20;
constexpr int kMinStock = 2, kMinSupportRate = 30, kHoldWeight = 2, kClearRadius = 2;
constexpr uint8_t kFifthSlotStore = 0x10;  ///< "t5": the fifth slot is a store
constexpr uint8_t kSupplyTroopMark = 0x40; ///< Mark "mf2"
constexpr uint8_t kBlockedState = 0x02;    ///< range states with this bit: zone of control, target

int16_t& At(HexMap& map, int x, int y) { return map[size_t(y * 64 + x)]; }

// Leaves out troops with a fifth-slot store or the supply mark, so they neither raise the map nor
// count as well supplied.
bool TakesPart(const Troop& t)
{
    return t.camp == TheTacticsDriver.camp && IsTroopStandingOnMap(t) && (t.t[4] & kFifthSlotStore) == 0 &&
           (MarkAt(t.mk).mf2 & kSupplyTroopMark) == 0;
}

int TerrainAt(int x, int y) { return CellTerrain(MapCellAt(x, y)); }

template <typename Visit>
void ForNeighbours(int x, int y, Visit visit)
{
    for (int dir : kApproachNeighbourOrder) {
        int nx = 0, ny = 0;
        GetHexNeighbourXY(x, y, dir, nx, ny);
        if (IsOnBattleMap(nx, ny)) visit(nx, ny);
    }
}

// A ground troop at 35 percent fuel weighs 1 and at 15 percent 2; an aircraft or helicopter weighs
// 2 and 4.
int NeedWeight(int troop)
{
    const Troop& t = Troops[troop];
    const bool air = t.altitude <= kClassHeli;
    int weight = 1;
    if (GetTroopLowestRate(troop, kNeedFuel) <= kVeryLowFuel) weight += air ? 2 : 1;
    return air ? weight + 1 : weight;
}

bool HelpsBuilding(int x, int y, int camp, uint8_t bit)
{
    const Building* b = BuildingAtHex(x, y);
    return b != nullptr && b->owner == camp && (GetBuildingSupply(b->kind, kSupplyOffered) & bit) != 0;
}

bool IsSupportTroop(int troop, const SupportKind& kind)
{
    const Troop& t = Troops[troop];
    return t.camp == TheTacticsDriver.camp && IsTroopStandingOnMap(t) && t.at_mx >= 1 && t.b[4] > kMinStock &&
           t.mk == kind.mark && GetTroopLowestRate(troop, kNeedFuel | kNeedFifthSlot) >= kMinSupportRate;
}

}  // namespace

void BuildSupportNeedMap(int kind, HexMap& map)
{
    map.fill(0);
    const SupportKind& k = kKinds[size_t(kind)];
    for (int i = 0; i < kTroopCount; ++i) {
        const Troop& t = Troops[i];
        if (!TakesPart(t)) continue;
        // A troop on terrain that already serves its type needs nobody beside it.
        if (GetBuildingService(UnitTypeCursor(t.unitType).GetUnitTypeSupplyMask(), TerrainAt(t.x, t.y)) != 0) continue;
        if (GetTroopLowestRate(i, k.aspects) >= kNeedyBelow) continue;
        const int weight = NeedWeight(i);
        ForNeighbours(t.x, t.y, [&](int nx, int ny) {
            At(map, nx, ny) = int16_t(At(map, nx, ny) + weight + (HelpsBuilding(nx, ny, t.camp, k.buildingBit) ? 1 : 0));
        });
    }
    // Must follow the first pass: lowering stops at 0, so on a fresh map it would do nothing.
    for (int i = 0; i < kTroopCount; ++i) {
        const Troop& t = Troops[i];
        if (!TakesPart(t) || GetTroopLowestRate(i, k.aspects) < kWellSuppliedFrom) continue;
        ForNeighbours(t.x, t.y, [&](int nx, int ny) {
            if (At(map, nx, ny) > 0) --At(map, nx, ny);
        });
    }
}

int ThinkPlaceSupportTroops()
{
    if (Troops == nullptr || TroopAtHexCells == nullptr) return 0;
    int orders = 0;
    HexMap map{};
    for (int kind = 0; kind < kSupportKinds; ++kind) {
        BuildSupportNeedMap(kind, map);
        for (int i = 0; i < kTroopCount; ++i) {
            if (!IsSupportTroop(i, kKinds[size_t(kind)])) continue;
            Troop& t = Troops[i];
            CalcMoveRangeFrom(t.x, t.y, i, GetTroopMoveType(i), t.mv_mx);
            const RangeGrid* grid = GetMoveGrid();
            if (grid == nullptr) return orders;
            // Starting from the troop's own hex means it moves only for a strictly higher value;
            // among equals the first hex scanned wins.
            int bx = t.x, by = t.y, best = At(map, t.x, t.y);
            const HexWindow w = ScanWindow(t.x, t.y, t.mv_mx);
            for (int y = w.y0; y <= w.y1; ++y)
                for (int x = w.x0; x <= w.x1; ++x) {
                    const RangeCell& c = grid->At(x, y);
                    if (c.distance == kRangeUnreached || CellAt(x, y) != 0 || (c.state & kBlockedState) != 0) continue;
                    if (At(map, x, y) <= best) continue;
                    best = At(map, x, y);
                    bx = x;
                    by = y;
                }
            // No need in reach: the troop is left unmarked for the later steps.
            if (best == 0) continue;
            if (bx != t.x || by != t.y) {
                // Orders number troops from 1, so index i goes in as i + 1.
                if (AddThinkOrder(i + 1, kCmdMove, 0, 0, bx, by, 1) == 0) return orders;
                ++orders;
            } else if (best >= kHoldWeight) {
                // A value of 1 is too little to hold the troop here; from 2 on, the acted bit
                // makes GetTroopActState refuse it.
                t.flag |= kTroopActed;
            }
            At(map, bx, by) = 0;
            StampHexRing(map, bx, by, kClearRadius, [](int16_t& c) { c = 0; });
        }
    }
    return orders;
}
