// The computer player's current action request, which the rules carry out while the computer
// executes.
#pragma once

#include <cstdint>

inline constexpr uint8_t kThinkPlanFinished = 0xFF;  ///< status: the camp's plan for this turn is done
inline constexpr uint8_t kThinkNoAction = 0xFF;      ///< action code: nothing to carry out

/// `ActionRequest`: troop, action code 0..13 (the troop commands), destination hex, target
/// troop and weapon slot of the computer's current order.
struct ActionRequest {
    uint8_t status = 0;                 ///< 0xFF: the plan for this turn is finished
    uint16_t troop = 0;                 ///< acting troop index
    uint8_t action = kThinkNoAction;    ///< troop command, 0xFF none
    uint8_t x = 0;                      ///< destination column
    uint8_t y = 0;                      ///< destination row
    uint16_t targetTroop = 0;           ///< target troop index (attack and fire)
    uint8_t weaponSlot = 0;             ///< weapon slot 0..4 (attack and fire)
};

extern ActionRequest TheActionRequest;

/// `ClearThinkAction`: status 0, troop 0xFFFF, no action, hex (0, 0), target 0.
void ClearThinkAction();
