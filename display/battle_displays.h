// Services of the battle displays that the fight, occupation and experience rules call: the
// weapon choice, the fight displays, the burst animation and the level-up and occupation
// notices. Each does nothing (or answers as told) while its window is closed.
#pragma once

#include <cstdint>
#include <optional>

#include "rules/fight_types.h"

/// `ShowAttackDialog`: the weapon slot 0..4, or -1 when the player cancelled. An encounter
/// and a preset slot answer without the dialog (`PresetAttackSlot`), not touching the display
/// mode; otherwise the weapon dialog writes row 0's display mode.
int ShowAttackDialog(FightSlot* slots);
/// The slot a fight takes without asking: 0 in an encounter (row 0 fire order 1), else row 0's
/// preset slot when one is set; none when the player chooses. Both attack dialogs, the
/// program's and the headless one, answer by it.
std::optional<int> PresetAttackSlot(const FightSlot* slots);

/// What the weapon dialog knows of one slot's row.
struct AttackSlotRow {
    bool usable = false;  ///< the slot can fire
    int kills = 0;        ///< expected kills
    int rate = 0;         ///< hit rate (0 when not usable)
};
/// The slot the weapon dialog preselects: the first with the most expected kills when some
/// are above 0, else the first with the highest hit rate (slot 0 when none can fire).
int DefaultAttackSlot(const AttackSlotRow (&rows)[kWeaponSlots]);

/// The display a fight takes (kDisplayReal, kDisplaySimple or kDisplayNone): row 0's display
/// mode, or the `FightMode1` setting for mode 0 (0 none, 1 or 2 simple, 3 real, other none).
FightDisplayMode ChooseFightDisplay(int32_t displayMode, int fightMode1);
/// The rows the fight displays read while they run: every `ShowFightDisplay` overwrites them.
extern FightSlot FightDisplayCopy[kFightSlotCount];
/// The first step of both `ShowFightDisplay`s: nothing (kDisplayNone, no copy) while the
/// frame is minimised; else the rows copied into `FightDisplayCopy` and the chosen display.
FightDisplayMode PrepareFightDisplay(const FightSlot* slots);

/// `ShowFightDisplay`: hands a copy of the rows to the chosen display; `areaLayout` is 1
/// after an area-weapon attack. Always 1.
int ShowFightDisplay(int areaLayout, const FightSlot* slots);

/// `AnimateFightBursts`: the burst animation over the fight's participants on the view map.
int AnimateFightBursts(const FightSlot* slots);

/// `ShowTroopLevelUp`: the level-up notice of troop index `troop`.
int ShowTroopLevelUp(int troop);
/// `ShowPilotPromotion`: the promotion notice of commander `pilot`.
int ShowPilotPromotion(int pilot);

/// What the occupation notice shows of one occupation step.
struct OccupationRecord {
    uint8_t oldOwner = 0;    ///< camp before; 0 none
    uint8_t kind = 0;        ///< building kind (terrain code)
    char name[9] = {};       ///< the kind's terrain name, terminated
    uint8_t after = 0;       ///< remaining durability for occupation after the step
    uint8_t before = 0;      ///< and before it
    uint8_t occupier = 0;    ///< the occupying camp
};

/// `ShowOccupation`: the occupation notice over the view map; `captured` 1 when the building
/// changed hands.
int ShowOccupation(const OccupationRecord& record, int captured);
/// Whether the occupation notice is open (the occupation command waits for it).
bool IsOccupationNoticeOpen();


/// Battle hexes from (left, top) to (right, bottom), both inclusive.
struct HexRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
/// `GetViewMapHexRect`: the battle hexes the view map shows; the whole map while it is closed.
HexRect GetViewMapHexRect();
