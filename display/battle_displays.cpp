// The rules of the battle displays that do not depend on a window: when the weapon choice
// is not asked, which slot it preselects, and which display a fight takes.
#include "display/battle_displays.h"

#include <algorithm>

#include "shell/settings.h"
#include "shell/sound.h"

FightSlot FightDisplayCopy[kFightSlotCount];

std::optional<int> PresetAttackSlot(const FightSlot* slots)
{
    const FightSlot& row = slots[kFightAttackerRow];
    if (row.fireOrder == kFireOrderEncounter)
        return 0;
    if (row.weaponSlot != -1)
        return row.weaponSlot;
    return std::nullopt;
}

int DefaultAttackSlot(const AttackSlotRow (&rows)[kWeaponSlots])
{
    int best = -1, bestKills = 0;
    for (int slot = 0; slot < kWeaponSlots; ++slot)
        if (rows[slot].usable && rows[slot].kills > bestKills) {
            bestKills = rows[slot].kills;
            best = slot;
        }
    if (best >= 0)
        return best;
    int bestRate = 0;
    best = 0;
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        const int rate = rows[slot].usable ? rows[slot].rate : 0;
        if (rate > bestRate) {
            bestRate = rate;
            best = slot;
        }
    }
    return best;
}

FightDisplayMode ChooseFightDisplay(int32_t displayMode, int fightMode1)
{
    switch (displayMode) {
    case kDisplayReal:
    case kDisplaySimple:
    case kDisplayNone:
        return FightDisplayMode(displayMode);
    case kDisplayBySetting:
        break;
    default:
        return kDisplayNone;
    }
    // The setting's own numbering: 0 none, 1 and 2 simple, 3 real.
    static constexpr FightDisplayMode kBySetting[] = {kDisplayNone, kDisplaySimple, kDisplaySimple, kDisplayReal};
    if (fightMode1 < 0 || fightMode1 >= int(std::size(kBySetting)))
        return kDisplayNone;
    return kBySetting[fightMode1];
}

FightDisplayMode PrepareFightDisplay(const FightSlot* slots)
{
    if (FrameStateFlags & kFrameMinimised)
        return kDisplayNone;
    std::copy(slots, slots + kFightSlotCount, FightDisplayCopy);
    return ChooseFightDisplay(slots[kFightAttackerRow].displayMode, TheSettings.fightMode1);
}
