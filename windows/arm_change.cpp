// The armament dialog's model and its OK step.
#include "windows/arm_change.h"

#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/master_tables.h"
#include "rules/troop_operations.h"

namespace {

// Runs the armament dialog on a private model: loading copies the troop's pack and cached unit
// type into an ArmChange, the query functions read only that copy, and nothing reaches the game
// until applying finds a pack other than the one held at opening. RunArmChange chains these steps
// and keeps the troop data locked while the caller's dialog runs.
enum PackRow : int {
    kRowDurability,
    kRowCruise,
    kRowArmour,
    kRowMoves,
    kRowAction,
    kRowFirstAmmo,
    kRowEcm = kRowFirstAmmo + kUnitWeaponSlots,
};
static_assert(kRowEcm + 1 == kPackColumnRows);

bool IsPack(int pack) { return pack >= 0 && pack < kUnitPacks; }

}  // namespace

int LoadArmChange(ArmChange& change, int troop)
{
    change = {};
    // The live check comes first because it guards the index into Troops, and the cache slot may
    // be read only after CacheUnitType answers 0.
    if (!IsLiveTroop(troop) || CacheUnitType(Troops[troop].unitType, kCacheSlotDerive) != 0) return -1;
    change.troop = troop;
    change.unitTypeNo = Troops[troop].unitType;
    change.type = UnitTypeCache[kCacheSlotDerive].type;
    change.troopPack = Troops[troop].pack;
    // Only the choice falls back to 0; troopPack keeps the raw value, so a stored pack of 5 makes
    // OK write pack 0 even if the player picks nothing.
    change.chosen = IsPack(change.troopPack) ? change.troopPack : 0;
    return change.troopPack;
}

bool IsArmPackUsable(const ArmChange& change, int pack)
{
    return IsPack(pack) && change.type.packs[pack].action != 0;
}

bool ChooseArmPack(ArmChange& change, int pack)
{
    if (!IsArmPackUsable(change, pack) || pack == change.chosen) return false;
    change.chosen = pack;
    return true;
}

int ArmPackFigure(const ArmChange& change, int pack, int row)
{
    if (!IsPack(pack)) return 0;
    const UnitPack& p = change.type.packs[pack];
    switch (row) {
    case kRowDurability: return p.durability;
    case kRowCruise: return p.cruise;
    case kRowArmour: return p.armour;
    case kRowMoves: return p.moves;
    case kRowAction: return p.action;
    case kRowEcm: return p.antiMissile;
    default: break;
    }
    // Ammunition rows start at 5, so row 7 is slot 2; row 11 would be slot 6 and gives 0.
    const int slot = row - kRowFirstAmmo;
    return slot >= 0 && slot < kUnitWeaponSlots ? p.ammo[slot] : 0;
}

int ArmSlotWeapon(const ArmChange& change, int slot)
{
    return slot >= 0 && slot < kUnitWeaponSlots ? change.type.slots[slot].weapon : 0;
}

int ApplyArmChange(const ArmChange& change)
{
    const int pack = IsPack(change.chosen) ? change.chosen : 0;
    if (IsLiveTroop(change.troop) && pack != change.troopPack) SetTroopWeaponPack(change.troop + 1, pack);
    return 1;
}

int RunArmChange(int troop, const std::function<int(ArmChange&)>& dialog)
{
    ArmChange change;
    if (LoadArmChange(change, troop) < 0) return 0;
    LockTroopData();
    const int result = dialog(change) == 1 ? ApplyArmChange(change) : 0;
    UnlockTroopData();
    return result;
}
