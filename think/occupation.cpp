// Building occupation (`ThinkOccupy`, declared with the other steps).
#include "think/occupation.h"

#include <array>

#include "data/alliances.h"
#include "data/battle_cells.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/master_tables.h"
#include "rules/movement_range.h"
#include "rules/refuel_map.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "think/attack_estimates.h"
#include "think/attack_plan.h"
#include "think/block_eval.h"
#include "think/order_queue.h"
#include "think/supply_runs.h"
#include "think/tactical_steps.h"
#include "think/tactics_driver.h"
#include "think/troop_position.h"

namespace {

// Queues orders that send troops to occupy buildings held neither by the acting camp nor by its
// allies. ThinkOccupy marks the open buildings once, then goes through the troops by index: a
// troop already standing on a target occupies it in place, another gets the cheapest target that
// CheapestTarget finds. That search and RateOccupyCost read the shared move grid, so the range of
// the troop in hand must be calculated first. Costs also depend on TheBlockEvaluation and
// TheTacticsDriver.camp, which must be current.
constexpr int kNoCost = 999;
constexpr int kOwnBlockExtra = 10;
constexpr int kRefillThreshold = 30;

/// Cost by building class; `scarce` when the block holds none of the camp's `count` yet.
struct ClassCost {
    int cost;
    int scarce;
    int count;  ///< BlockBuildingCount; -1 none
};
// Indexed by building class, which RateOccupyCost derives from the kind. Class 1 costs 30, but 10
// while the block's own count for it is 0; at distance 4 in a block of another owner that gives 34
// or 14.
constexpr std::array<ClassCost, kBuildingClassCount> kClassCosts = {{
    {0, 0, -1}, {30, 10, kCountCities}, {50, 50, -1}, {100, 100, -1},
    {60, 60, -1}, {30, 10, kCountAirfields}, {80, 30, kCountPorts}, {25, 25, -1}}};

bool IsTargetOwner(int owner)
{
    const int camp = TheTacticsDriver.camp;
    return owner != camp && (owner == 0 || IsCampAllied(owner, camp) == 0);
}

bool IsOpenTarget(const Building& b)
{
    if (b.kind < kFirstBuildingCode || !IsOnBattleMap(b.x, b.y) || !IsTargetOwner(b.owner)) return false;
    return TroopIndexAtHex(b.x, b.y) < 0 && CellTerrain(MapCellAt(b.x, b.y)) == b.kind;
}

bool IsHandled(int troop, int mayRefill)
{
    int x = 0, y = 0;
    const Troop& t = Troops[troop];
    if (GetTroopActState(troop) == 1 || (MarkAt(t.mk).mf1 & kMarkMayOccupy) == 0 || t.fuel == 0) return false;
    if (GetTroopPos(troop, x, y) == 0) return false;
    // With mayRefill 0, a troop that needs members at the threshold is left out.
    return mayRefill != 0 || (GetTroopNeedFlags(troop, kRefillThreshold) & kNeedMembers) == 0;
}

/// The building the troop stands on when it is a target; -1 none.
int BuildingUnder(const Troop& t)
{
    // The open list cannot serve here: IsOpenTarget refuses a hex with a troop on it, and this
    // troop stands there.
    if ((t.flag & kTroopOffMapBits) != 0 || Buildings == nullptr) return -1;
    for (int i = 0; i < kBuildingCount; ++i) {
        const Building& b = Buildings[i];
        if (b.kind >= kFirstBuildingCode && b.x == t.x && b.y == t.y && IsTargetOwner(b.owner)) return i;
    }
    return -1;
}

/// The cheapest open target the troop reaches; -1 none.
int CheapestTarget(int troop, const std::array<bool, kBuildingCount>& open)
{
    const RangeGrid* grid = GetMoveGrid();
    int best = -1, bestCost = 0;
    for (int i = 0; grid != nullptr && i < kBuildingCount; ++i) {
        const Building& b = Buildings[i];
        if (!open[size_t(i)] || b.kind < kFirstBuildingCode || !IsTargetOwner(b.owner)) continue;
        const int d = grid->At(b.x, b.y).distance;
        if (d == kRangeUnreached || d == 0) continue;
        if (ThinkRefuelCheck != 0 && CanReturnFromHex(troop, b.x, b.y) != 1) continue;
        int x = b.x, y = b.y;
        const int found = FindApproachHex(troop, x, y);
        // The building's own hex must be the one approached; a substitute hex next to it rules the
        // building out.
        if (found >= 3 || (found & kApproachMoved) != 0) continue;
        const int cost = RateOccupyCost(i);
        // Strictly lower, so equal costs keep the lower building index.
        if (best < 0 || cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    return best;
}

}  // namespace

int RateOccupyCost(int building)
{
    const Building& b = Buildings[building];
    if (b.kind < kFirstBuildingCode) return kNoCost;
    const int block = BlockOfHex(b.x, b.y);
    const BlockEval& e = TheBlockEvaluation.blocks[block];
    const ClassCost& c = kClassCosts[size_t((b.kind - kFirstBuildingCode) / kCodesPerBuildingClass) % kClassCosts.size()];
    int cost = c.count >= 0 && e.buildings[kGroupOwn][c.count] == 0 ? c.scarce : c.cost;
    const RangeGrid* grid = GetMoveGrid();
    if (grid != nullptr) cost += grid->At(b.x, b.y).distance;
    // At equal class cost and distance, buildings in blocks the camp does not own come first.
    if (e.owner == TheTacticsDriver.camp) cost += kOwnBlockExtra;
    return cost;
}

int ThinkOccupy(int mayRefill)
{
    if (Troops == nullptr || Buildings == nullptr) return 0;
    std::array<bool, kBuildingCount> open{};
    for (int i = 0; i < kBuildingCount; ++i) open[size_t(i)] = IsOpenTarget(Buildings[i]);
    int orders = 0;
    for (int i = 0; i < kTroopCount; ++i) {
        if (!IsHandled(i, mayRefill)) continue;
        const Troop& t = Troops[i];
        CalcMoveRangeFrom(t.x, t.y, i, GetTroopMoveType(i), t.mv_mx);
        const int under = BuildingUnder(t);
        if (under >= 0) {
            open[size_t(under)] = false;
            // A full queue ends the step, and the result counts the orders queued so far. Orders
            // carry troop numbers, which are the index plus one.
            if (AddThinkOrder(i + 1, kCmdOccupy, 0, 0, t.x, t.y, 0) == 0) return orders;
            ++orders;
            continue;
        }
        if (t.mv_mx == 0) continue;
        PrepareThinkRefuelCheck(i);
        const int winner = CheapestTarget(i, open);
        if (winner < 0) continue;
        int x = Buildings[winner].x, y = Buildings[winner].y;
        const int found = FindApproachHex(i, x, y);
        if (found >= 3) continue;
        const int action = (found & kApproachMoved) != 0 || t.at_mx < 2 ? kCmdMove : kCmdOccupy;
        if (AddThinkOrder(i + 1, action, 0, 0, x, y, 0) == 0) return orders;
        // Claims the building so that no later troop in this call is sent to it as well.
        open[size_t(winner)] = false;
        ++orders;
    }
    return orders;
}
