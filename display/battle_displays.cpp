// The rule of the battle displays that does not depend on a window: when the weapon choice
// is not asked.
#include "display/battle_displays.h"

std::optional<int> PresetAttackSlot(const FightSlot* slots)
{
    const FightSlot& row = slots[kFightAttackerRow];
    if (row.fireOrder == kFireOrderEncounter)
        return 0;
    if (row.weaponSlot != -1)
        return row.weaponSlot;
    return std::nullopt;
}
