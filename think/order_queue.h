// The computer player's order queue: orders for single troops that the tactical steps queue
// and the driver hands to the rules one at a time as the action request.
#pragma once

#include <cstdint>

inline constexpr int kThinkOrderCount = 40;

/// `ThinkOrder`: one queue entry; the queue fills from the front without gaps.
struct ThinkOrder {
    uint16_t troop = 0;      ///< troop number; 0 = free entry
    uint8_t action = 0;      ///< troop command 0..13
    uint8_t weaponSlot = 0;  ///< slot 0..4 to fire with (attack and fire)
    uint8_t x = 0;           ///< hex to go to or act at
    uint8_t y = 0;
    int16_t target = 0;      ///< target troop index (attack, fire), partner (join); 0 otherwise
    int markActed = 0;       ///< non-zero: the troop is marked acted when the order is taken
};

extern ThinkOrder ThinkOrders[kThinkOrderCount];

/// What `ExecThinkOrder` did.
enum ThinkOrderResult : int { kOrderQueueEmpty = 0, kOrderReady = 1, kOrderDropped = 2 };

/// `AddThinkOrder`: stores the order in the first free entry; 0 when all 40 are in use.
int AddThinkOrder(int troopNo, int action, int weaponSlot, int target, int x, int y, int markActed);
/// `ExecThinkOrder`: takes the first order into the action request and readies it (its range
/// computed, its hex turned into the approach hex); drops an order that cannot be carried out.
int ExecThinkOrder();
/// Every entry free.
void ClearThinkOrders();
