// Battle displays of the program: the weapon dialog, the fight displays and the notices, each
// run through the shell's modal-loop function.
#include "display/battle_displays.h"

#include "display/qt/fight_dialogs.h"
#include "display/qt/real_fight.h"
#include "shell/qt/modal_loop.h"
#include "shell/sound.h"

// Returns the chosen weapon slot, or -1 for a cancel. A preset answer skips the dialog; otherwise
// the display mode picked goes into the attacker's row.
int ShowAttackDialog(FightSlot* slots)
{
    if (const std::optional<int> preset = PresetAttackSlot(slots))
        return *preset;
    AttackDialog dialog(FightDialogOwner(), slots);
    const int result = RunModal(dialog);
    FightSlot& row = slots[kFightAttackerRow];
    // A mode still at kDisplayBySetting means no button set one, so a negative loop result is
    // recorded as a cancel and any other leaves the row's mode alone.
    if (dialog.DisplayMode() != kDisplayBySetting)
        row.displayMode = dialog.DisplayMode();
    else if (result < 0)
        row.displayMode = kDisplayCancelled;
    return row.displayMode == kDisplayCancelled ? -1 : result;
}

int ShowSimpleFight(QWidget* owner, const FightSlot* rows, int areaLayout)
{
    SimpleFightDialog dialog(owner, rows, areaLayout);
    return RunModal(dialog);
}

// Returns 1 whatever was shown, even nothing; the simple display's own result is dropped.
int ShowFightDisplay(int areaLayout, const FightSlot* slots)
{
    switch (PrepareFightDisplay(slots)) {
    case kDisplaySimple:
        ShowSimpleFight(FightDialogOwner(), FightDisplayCopy, areaLayout);
        break;
    case kDisplayReal:
        ShowRealFight(FightDisplayCopy, areaLayout);
        break;
    default:
        break;
    }
    return 1;
}

namespace {
constexpr int kLevelTroopMode = 1;
int RunLevelDialog(int parameter)
{
    LevelDialog dialog(FightDialogOwner(), parameter);
    return RunModal(dialog);
}
}  // namespace

// Packs the zero-based index into the high word and the mode into the low one: troop 5 gives
// 0x50001, which LevelDialog splits again.
int ShowTroopLevelUp(int troop) { return RunLevelDialog((troop << 16) + kLevelTroopMode); }

int ShowPilotPromotion(int pilot) { return RunLevelDialog(pilot << 16); }

int ShowOccupation(const OccupationRecord& record, int captured)
{
    int result = 0;
    if (QWidget* owner = FightDialogOwner()) {
        OccupationDialog dialog(owner, record);
        result = RunModal(dialog);
    }
    // Stands outside the owner test, so a capture is heard even when there is no window to own the
    // notice.
    if (captured)
        PlayWave("conq1.wav");
    return result;
}
// `AnimateFightBursts` and `GetViewMapHexRect` are the view map's (view_map_window.cpp);
// `IsOccupationNoticeOpen` the notice's (fight_dialogs.cpp).
