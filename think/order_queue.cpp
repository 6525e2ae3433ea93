// The computer player's order queue.
#include "think/order_queue.h"

#include <algorithm>

#include "data/alliances.h"
#include "data/force_tables.h"
#include "data/master_tables.h"
#include "rules/movement_range.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "think/tactics_driver.h"
#include "think/troop_position.h"
#include "windows/battle_dialogs.h"

ThinkOrder ThinkOrders[kThinkOrderCount];

namespace {

constexpr int kTriesActed = 5;      ///< the fifth order of a plan marks the troop acted instead
constexpr int kTriesStopped = 10;   ///< from the tenth its actions go too
constexpr int kOrderCostLimitMin = 20, kOrderCostLimitMax = 64;  ///< range searched for an order

bool IsTargeted(int action) { return action == kCmdAttack || action == kCmdFire; }

/// The first order becomes the request; the entries behind it move up.
ThinkOrder TakeFirstOrder()
{
    const ThinkOrder order = ThinkOrders[0];
    std::copy(ThinkOrders + 1, ThinkOrders + kThinkOrderCount, ThinkOrders);
    ThinkOrders[kThinkOrderCount - 1] = ThinkOrder{};
    ActionRequest& r = TheActionRequest;
    r.status = 0;
    r.troop = uint16_t(order.troop - 1);
    r.action = order.action;
    r.weaponSlot = order.weaponSlot;
    r.x = order.x;
    r.y = order.y;
    r.targetTroop = uint16_t(order.target);
    return order;
}

int Drop()
{
    ClearThinkAction();
    return kOrderDropped;
}

/// Counts the order against the troop's plan; false when the troop has had its four.
bool CountTry(Troop& t, int troop)
{
    int8_t& tries = TheTacticsDriver.tries[troop];
    if (tries < INT8_MAX) ++tries;
    if (tries < kTriesActed) return true;
    t.flag |= kTroopActed;
    if (tries >= kTriesStopped) t.at_mx = 0;
    return false;
}

/// Whether the targeted order still has its target, ammunition and actions.
bool CanStillFire(const Troop& t, const ActionRequest& r)
{
    if (!IsTroopIndex(r.targetTroop) || Troops[r.targetTroop].camp == 0) return false;
    if (r.weaponSlot >= kWeaponSlots || t.b[r.weaponSlot] == 0) return false;
    return UnitTypeCursor(t.unitType).GetUnitTypeSlotApCost(r.weaponSlot) <= t.at_mx;
}

/// The range of the order's troop from its hex, unless the step has left it in the grid.
void PrepareRange(int troop, int x, int y)
{
    if (TheTacticsDriver.preparedRange == troop + 1) return;
    const int limit = std::clamp<int>(Troops[troop].fuel, kOrderCostLimitMin, kOrderCostLimitMax);
    ClearTroopCommand();
    CalcMoveRangeFrom(x, y, troop, GetTroopMoveType(troop), limit);
}

}  // namespace

int AddThinkOrder(int troopNo, int action, int weaponSlot, int target, int x, int y, int markActed)
{
    for (ThinkOrder& o : ThinkOrders) {
        if (o.troop != 0) continue;
        o = {uint16_t(troopNo), uint8_t(action), uint8_t(weaponSlot), uint8_t(x), uint8_t(y), int16_t(target), markActed};
        return 1;
    }
    return 0;
}

int ExecThinkOrder()
{
    if (ThinkOrders[0].troop == 0) return kOrderQueueEmpty;
    const ThinkOrder order = TakeFirstOrder();
    ActionRequest& r = TheActionRequest;
    if (!IsLiveTroop(r.troop)) return Drop();
    Troop& t = Troops[r.troop];
    if (!CountTry(t, r.troop)) return Drop();
    if (t.at_mx == 0) return Drop();
    if (IsTargeted(r.action) && !CanStillFire(t, r)) return Drop();
    if (ThinkOrders[0].troop == 0) TheTacticsDriver.validity &= uint8_t(~kBlockForcesValid);
    int x = 0, y = 0;
    if (!GetTroopPos(r.troop, x, y)) return Drop();
    if ((t.look & GetCampBit(PlayerCampWork)) != 0) ShowSubTroop(r.troop, 1);
    if (order.markActed != 0) t.flag |= kTroopActed;
    if (r.x == x && r.y == y) {
        ClearTroopCommand();
        if (RangeGrid* grid = GetMoveGrid()) grid->At(x, y).distance = 0;
        return kOrderReady;
    }
    if (t.at_mx <= 1) return Drop();
    if (r.action == kCmdAttack && UnitTypeCursor(t.unitType).GetUnitTypeSlotApCost(r.weaponSlot) >= t.at_mx)
        return Drop();
    PrepareRange(r.troop, x, y);
    if (r.action == kCmdJoin) return kOrderReady;
    int ax = r.x, ay = r.y;
    const int found = FindApproachHex(r.troop, ax, ay);
    if ((found & (kApproachNoWay | kApproachOffMap)) != 0) {
        t.flag |= kTroopActed;
        return Drop();
    }
    if ((found & kApproachMoved) != 0) {
        r.action = kCmdMove;
        r.x = uint8_t(ax);
        r.y = uint8_t(ay);
    }
    return kOrderReady;
}

void ClearThinkOrders() { std::fill(ThinkOrders, ThinkOrders + kThinkOrderCount, ThinkOrder{}); }
