// The armament dialog's model: its own copy of the troop's unit type, the pack chosen and
// the figures of each pack's column; OK switches the troop to another pack.
#pragma once

#include <functional>

#include "data/master_types.h"

inline constexpr int kPackColumnRows = 11;  ///< durability, range, armour, moves, action, 5 ammo, ECM

struct ArmChange {
    int troop = -1;     ///< troop index
    int troopPack = 0;  ///< the troop's own pack when the dialog opened
    int chosen = 0;     ///< the pack chosen, 0..2
    int unitTypeNo = 0;
    UnitType type{};    ///< copy of the unit type taken through cache slot 0
};

/// The dialog's opening (`FillArmChangeDialog`'s reads): caches the troop's unit type in slot 0
/// and keeps a copy for the dialog's life; answers the troop's pack, or -1 for no troop.
int LoadArmChange(ArmChange& change, int troop);
/// A pack with an action value of 0 does not exist and cannot be chosen.
bool IsArmPackUsable(const ArmChange& change, int pack);
/// Pack 0..2 becomes the chosen one; true when that changed the choice.
bool ChooseArmPack(ArmChange& change, int pack);
/// The pack's column, row 0..10 (kPackColumnRows): durability, cruising range, armour, moves,
/// action value, the ammunition of slots 0..4, the ECM / anti-missile value.
int ArmPackFigure(const ArmChange& change, int pack, int row);
/// The weapon number of the unit type's slot 0..4 (0 = none).
int ArmSlotWeapon(const ArmChange& change, int slot);
/// The OK step: another pack than the troop's is applied (`SetTroopWeaponPack`). Answers 1.
int ApplyArmChange(const ArmChange& change);

/// `RunArmChangeDialog`'s steps around the player: the troop data locked while `dialog` runs
/// over the loaded model and answers 1 for OK, 0 for Cancel; OK applies the change.
int RunArmChange(int troop, const std::function<int(ArmChange&)>& dialog);
