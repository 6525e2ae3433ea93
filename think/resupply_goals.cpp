// Goal-directed resupply moves (`ThinkTacticalMoves`, declared with the other steps): a troop
// that runs low goes to an own building, carrier or supply troop, whichever it reaches soonest.
#include <algorithm>
#include <array>

#include "data/battle_cells.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/master_tables.h"
#include "rules/movement_range.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "think/attack_estimates.h"
#include "think/order_queue.h"
#include "think/supply_runs.h"
#include "think/tactical_steps.h"
#include "think/tactics_driver.h"
#include "think/troop_position.h"
#include "think/troop_trial.h"

namespace {

// The order matters: the nearest-goal search runs from `kFreeBuilding` to `kFullCarrier` and keeps
// the earlier slot on equal turns. `kSupplyTroopGoal` lies outside that search and is handled
// apart.
enum GoalSlot : int { kFreeBuilding = 0, kTakenBuilding, kCarrierWithRoom, kFullCarrier, kSupplyTroopGoal, kGoalSlots };

constexpr int kNoTurns = 99;  ///< also the most turns counted, so far goals never wrap
constexpr int kNoDistance = 999;
constexpr int kNeedThreshold = 40, kAirFuelBelow = 50, kArrivedWithin = 2, kSupplyTroopTurns = 2;
constexpr uint8_t kSupplyTroopMark = 0x40;  ///< Mark "mf2"
// All the bits that occur in `kServedBits` together; a troop with none of them cannot use a supply
// troop.
constexpr int kSupplyTroopMasks = 0xF0;

/// The supply-mask bit a troop needs to be served by a supply troop of each target class.
constexpr std::array<uint8_t, kTargetClassCount> kServedBits = {0x10, 0x10, 0x20, 0x40, 0x40, 0x80, 0x80, 0, 0, 0};

// The best candidate of one slot. `target` is the index of the building or troop, while `x` and
// `y` are the hex to go to, which for a supply troop is a hex beside it.
struct Goal {
    bool used = false;
    int turns = kNoTurns;
    int distance = kNoDistance;
    int target = 0;
    int x = 0, y = 0;
    // Free places on a carrier, 1 for a free building, 0 for the other goals.
    int room = 0;

    /// Fewer turns, then more room, then the farther goal replaces the slot's goal.
    void Offer(const Goal& g)
    {
        // With 10 movement, goals at distances 5 and 9 both take 0 turns, so with equal room the
        // one at 9 is kept. A full tie goes to the later offer.
        const bool takes = !used || g.turns < turns || (g.turns == turns && g.room > room) ||
                           (g.turns == turns && g.room == room && g.distance >= distance);
        if (takes) *this = g;
    }
};

// Turns are whole multiples of `df_mv_mx`: with 6, distance 5 is 0 turns and 13 is 2. The lower
// bound of 1 prevents a division by zero.
Goal MakeGoal(const Troop& t, int distance, int target, int x, int y, int room)
{
    return {true, std::min(kNoTurns, distance / std::max(1, int(t.df_mv_mx))), distance, target, x, y, room};
}

bool NeedsResupply(int troop)
{
    const Troop& t = Troops[troop];
    if (GetTroopNeedFlags(troop, kNeedThreshold) != 0) return true;
    // Troops up to `kClassLowAir` already count as low on fuel below 50, ahead of the general
    // threshold of 40. Such a troop may have no need flags at all, and `OfferSupplyTroops` then
    // offers it nothing.
    return t.altitude <= kClassLowAir && GetTroopLowestRate(troop, kNeedFuel) < kAirFuelBelow;
}

bool IsOwnStanding(const Troop& t) { return t.camp == TheTacticsDriver.camp && IsTroopStandingOnMap(t); }

// Without a load table the carrier has a single place, free while `cyno` is 0. With one, only
// empty places whose type byte shares a bit with `bdf` count: three empty places of which two
// match give 2.
int CarrierRoom(const Troop& carrier, uint8_t bdf)
{
    if (carrier.cytbl == 0) return carrier.cyno == 0 ? 1 : 0;
    if (LoadTables == nullptr || carrier.cytbl < 1 || carrier.cytbl > kLoadTableCount) return 0;
    const LoadTable& table = LoadTables[carrier.cytbl - 1];
    const UnitTypeCursor type(carrier.unitType);
    int room = 0;
    for (int place = 0; place < kLoadTableSlots; ++place)
        if (table.cargo[place] == 0 && (type.GetUnitTypeByte3E(place) & bdf) != 0) ++room;
    return room;
}

void OfferCarriers(int troop, const RangeGrid& grid, std::array<Goal, kGoalSlots>& goals)
{
    const Troop& t = Troops[troop];
    // Only troops up to the helicopter class, and with some `bdf` bit to match, look for a
    // carrier.
    if (t.altitude > kClassHeli || t.bdf == 0) return;
    for (int i = 0; i < kTroopCount; ++i) {
        const Troop& c = Troops[i];
        if (i == troop || !IsOwnStanding(c) || (c.cyf & t.bdf) == 0) continue;
        const int d = grid.At(c.x, c.y).distance;
        if (d == kRangeUnreached) continue;
        const int room = CarrierRoom(c, t.bdf);
        // A full carrier is still kept as somewhere to head for, but only the slot with room can
        // lead to a join order.
        goals[room > 0 ? kCarrierWithRoom : kFullCarrier].Offer(MakeGoal(t, d, i, c.x, c.y, room));
    }
}

void OfferBuildings(int troop, const RangeGrid& grid, std::array<Goal, kGoalSlots>& goals)
{
    const Troop& t = Troops[troop];
    const int mask = UnitTypeCursor(t.unitType).GetUnitTypeSupplyMask();
    for (int i = 0; Buildings != nullptr && i < kBuildingCount; ++i) {
        const Building& b = Buildings[i];
        if (b.kind == 0 || b.owner != TheTacticsDriver.camp || !IsOnBattleMap(b.x, b.y)) continue;
        const int d = grid.At(b.x, b.y).distance;
        // Distance 0 is where the troop already stands, so it is no goal.
        if (d == kRangeUnreached || d == 0) continue;
        // What a building offers is read from the terrain of its map cell together with the
        // troop's supply mask, not from `kind`.
        if (GetBuildingService(mask, CellTerrain(MapCellAt(b.x, b.y))) == 0) continue;
        const bool taken = TroopIndexAtHex(b.x, b.y) >= 0;
        goals[taken ? kTakenBuilding : kFreeBuilding].Offer(MakeGoal(t, d, i, b.x, b.y, taken ? 0 : 1));
    }
}

void OfferSupplyTroops(int troop, int needs, const RangeGrid& grid, std::array<Goal, kGoalSlots>& goals)
{
    const Troop& t = Troops[troop];
    const int mask = UnitTypeCursor(t.unitType).GetUnitTypeSupplyMask();
    if ((needs & (kNeedFuel | kNeedAmmo)) == 0 || (mask & kSupplyTroopMasks) == 0) return;
    for (int i = 0; i < kTroopCount; ++i) {
        const Troop& s = Troops[i];
        if (i == troop || !IsOwnStanding(s) || (MarkAt(s.mk).mf2 & kSupplyTroopMark) == 0 || s.b[4] <= 1) continue;
        // Classes beyond the table use its last entry, 0, which asks for no particular bit.
        const uint8_t bit = kServedBits[std::min<size_t>(s.altitude, kServedBits.size() - 1)];
        if (bit != 0 && (mask & bit) == 0) continue;
        HexNeighbours around;
        GetHexNeighbours(s.x, s.y, around);
        int best = kNoDistance, bx = 0, by = 0;
        // The supply troop fills its own hex, so the goal is the nearest reachable empty hex
        // around it; with none, it is not offered.
        for (const HexInfo& h : around) {
            if (h.x < 0 || TroopIndexAtHex(h.x, h.y) >= 0) continue;
            const int d = grid.At(h.x, h.y).distance;
            if (d == kRangeUnreached || d >= best) continue;
            best = d;
            bx = h.x;
            by = h.y;
        }
        if (best < kNoDistance) goals[kSupplyTroopGoal].Offer(MakeGoal(t, best, i, bx, by, 0));
    }
}

/// Moves the troop towards the goal, the approach adjusted; -1 when it cannot be approached,
/// else whether the order was queued.
int Approach(int troop, const Goal& g, bool halfMove)
{
    Troop& t = Troops[troop];
    int x = g.x, y = g.y, found = 0;
    {
        TroopTrial trial(t);
        // Halved before the search, so the approach is sought with less movement: 9 becomes 4.
        if (halfMove) t.mv_mx = uint8_t(t.mv_mx / 2);
        found = FindApproachHex(troop, x, y);
    }
    // -1 lets the caller try another goal, whereas 0 means an approach was found but no order was
    // queued.
    if (found >= 3) return -1;
    return AddThinkOrder(troop + 1, kCmdMove, 0, 0, x, y, 1);
}

}  // namespace

// Takes the first low troop that can act and tries, in order, a free building or a carrier with
// room within this move, a supply troop close by, then the goal with the fewest turns. It mostly
// ends with that troop's order; a troop left without one passes the turn to the next.
int ThinkTacticalMoves()
{
    if (Troops == nullptr) return 0;
    for (int i = 0; i < kTroopCount; ++i) {
        Troop& t = Troops[i];
        if (GetTroopActState(i) != 0 || t.mv_mx == 0 || t.df_mv_mx == 0 || !NeedsResupply(i)) continue;
        const int needs = GetTroopNeedFlags(i, kNeedThreshold);
        // Fuel is the limit, so a hex beyond the remaining fuel reads as unreached and never
        // becomes a goal.
        CalcMoveRangeFrom(t.x, t.y, i, GetTroopMoveType(i), t.fuel);
        const RangeGrid* grid = GetMoveGrid();
        if (grid == nullptr) return 0;
        std::array<Goal, kGoalSlots> goals{};
        OfferCarriers(i, *grid, goals);
        OfferBuildings(i, *grid, goals);
        const Goal& free = goals[kFreeBuilding];
        // Within the present movement the troop goes straight to the building hex, without an
        // approach search.
        if (free.used && free.distance <= t.mv_mx) return AddThinkOrder(i + 1, kCmdMove, 0, 0, free.x, free.y, 1);
        const Goal& carrier = goals[kCarrierWithRoom];
        if (carrier.used && carrier.distance <= t.mv_mx)
            return AddThinkOrder(i + 1, kCmdJoin, 0, carrier.target, carrier.x, carrier.y, 1);
        OfferSupplyTroops(i, needs, *grid, goals);
        const Goal& supply = goals[kSupplyTroopGoal];
        if (supply.used && supply.distance < t.mv_mx) {
            const int r = Approach(i, supply, false);
            if (r >= 0) return r;
        }
        int nearest = kFreeBuilding;
        // Unused slots hold 99 turns and so never displace a real goal; the strict comparison
        // favours the earlier slot.
        for (int s = kFreeBuilding; s <= kFullCarrier; ++s)
            if (goals[size_t(s)].turns < goals[size_t(nearest)].turns) nearest = s;
        const Goal& g = goals[size_t(nearest)];
        // Already beside a goal it could reach at once, such as a taken building or full carrier,
        // the troop waits there as acted.
        if (g.used && g.turns == 0 && GetHexDistance(t.x, t.y, g.x, g.y) <= kArrivedWithin) {
            t.flag |= kTroopActed;
            continue;
        }
        // Goals capped at 99 turns are dropped together with unused ones.
        if (g.used && g.turns < kNoTurns) {
            const int r = Approach(i, g, t.altitude <= kClassHeli);
            if (r >= 0) return r;
        }
        // Last resort, for a supply troop less than two full moves away: with `df_mv_mx` 6,
        // distance 11 is 1 turn and passes, 12 does not. Anything but a queued order moves on to
        // the next troop.
        if (supply.used && supply.turns < kSupplyTroopTurns && Approach(i, supply, false) == 1) return 1;
    }
    return 0;
}
