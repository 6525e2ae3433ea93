// Headless battle displays: the weapon choice answered from the queue, the fight displays
// and notices recorded, never shown.
#include "display/battle_displays.h"

#include <string>

#include "data/battle_types.h"
#include "headless/recorder.h"
#include "headless/view_map.h"
#include "rules/fight.h"

using headless::UiRecorder;

int ShowAttackDialog(FightSlot* slots)
{
    if (const std::optional<int> preset = PresetAttackSlot(slots))
        return *preset;
    FightSlot& row = slots[kFightAttackerRow];
    // The rows the dialog would show: the expected losses and each slot's expected kills.
    std::string line = "ShowAttackDialog: " + std::to_string(row.troop) + " loss " + std::to_string(CalcCounterDamage()) + " kills";
    AttackSlotRow rows[kWeaponSlots];
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        char name[17];
        int actions = 0, ammo = 0;
        AttackSlotRow& r = rows[slot];
        r.usable = CanCounterAttack(slot, name, actions, ammo, r.kills, r.rate) != 0;
        line += (slot == 0 ? " " : ",") + std::to_string(r.kills);
    }
    line += " default " + std::to_string(DefaultAttackSlot(rows));
    UiRecorder().Record(line);
    // The queue holds the weapon slot, or -1 to cancel; without an answer slot 0 is taken.
    int slot = UiRecorder().NextAnswer(0);
    row.displayMode = slot < 0 ? kDisplayCancelled : kDisplayNone;
    return slot < 0 ? -1 : slot;
}

int ShowFightDisplay(int areaLayout, const FightSlot* slots)
{
    const FightDisplayMode display = PrepareFightDisplay(slots);
    UiRecorder().Record("ShowFightDisplay: " + std::to_string(areaLayout) + "," +
                        std::to_string(slots[kFightAttackerRow].troop) + " display " + std::to_string(display));
    return 1;
}

int AnimateFightBursts(const FightSlot*)
{
    UiRecorder().Record("AnimateFightBursts");
    return 1;
}

int ShowTroopLevelUp(int troop)
{
    UiRecorder().Record("ShowTroopLevelUp: " + std::to_string(troop));
    return 0;
}

int ShowPilotPromotion(int pilot)
{
    UiRecorder().Record("ShowPilotPromotion: " + std::to_string(pilot));
    return 0;
}

int ShowOccupation(const OccupationRecord& record, int captured)
{
    UiRecorder().Record("ShowOccupation: " + std::to_string(record.before) + "->" + std::to_string(record.after) +
                        " by " + std::to_string(record.occupier) + (captured ? " captured" : ""));
    return 1;
}

bool IsOccupationNoticeOpen() { return false; }

namespace {
HexRect viewRect{0, 0, kBattleMapSize - 1, kBattleMapSize - 1};
}

HexRect GetViewMapHexRect() { return viewRect; }

namespace headless {
void SetViewMapHexRect(const HexRect& rect) { viewRect = rect; }
}  // namespace headless
