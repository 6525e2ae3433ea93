// The troop-information object and its free questions.
#include "windows/troop_info.h"

#include <algorithm>
#include <string>

#include "data/name_tables.h"
#include "windows/info_layout.h"

namespace {

/// Hit rates above this read as 99, so a sure hit is never promised by rounding up.
constexpr int kHitRateCap = 100;
constexpr int kHitRateShownAboveCap = 99;
constexpr int kExperienceMax = 255;


}  // namespace

// The troop must be sought first, since the other four seeks take their numbers from its record.
// The results are joined with &= and not &&, so one failed seek does not skip those after it.
int TroopInfo::Select(int troopNo)
{
    int reached = troop_.SeekTroop(troopNo);
    reached &= unitType_.SeekUnitType(troop_.GetTroopUnitTypeNo());
    reached &= division_.SeekDivision(troop_.GetTroopDivisionNo());
    reached &= camp_.SeekCamp(troop_.GetTroopCampNo());
    reached &= pilot_.SeekPilot(troop_.GetTroopPilotNo());
    // Kept for GetSlot, which needs it to look up the full ammunition.
    pack_ = troop_.GetTroopPack();
    // "umax" bounded to the ten entries: a damaged record must not run past the list.
    memberSlots_ = std::min(TroopMemberSlots(troop_.Record()), kTroopInfoMembers);
    // The object can be placed on several troops in turn, so the previous list is cleared. The
    // packing below then leaves zeros behind the living members.
    std::fill(std::begin(members_), std::end(members_), 0);
    int living = 0;
    for (int member = 0; member < memberSlots_; ++member) {
        const int hp = troop_.GetTroopMemberHP(member);
        // Members at 0 HP are passed over: 30, 0, 20 becomes 30, 20, 0. A position in this list is
        // therefore not the member's slot in the record.
        if (hp != 0)
            members_[living++] = hp;
    }
    return reached;
}

std::string TroopInfo::GetUnitTypeText() { return InfoText(unitType_.GetUnitTypeName()); }

std::string TroopInfo::GetDivisionText() { return InfoText(division_.GetDivisionName()); }

std::string TroopInfo::GetPilotNameRank()
{
    return InfoText(pilot_.GetPilotName()) + RankName(pilot_.GetPilotRank());
}

std::string TroopInfo::GetPilotExperience(int& value, int& maximum) const
{
    value = pilot_.GetPilotExp();
    maximum = kExperienceMax;
    return RankName(pilot_.GetPilotRank());
}

int TroopInfo::GetMembers(int& present, int& slots) const
{
    present = troop_.GetTroopUnum();
    slots = troop_.GetTroopUmax();
    // The mark is read as a signed byte, so a stored 255 answers -1.
    return int8_t(unitType_.GetUnitTypeKind());
}

int TroopInfo::GetMemberHP(int position) const
{
    return position >= 0 && position < memberSlots_ ? members_[position] : -1;
}

void TroopInfo::GetActions(int& current, int& full) const
{
    current = troop_.GetTroopAtMx();
    full = troop_.GetTroopDfAtMx();
}

void TroopInfo::GetMoves(int& current, int& full) const
{
    current = troop_.GetTroopMvMx();
    full = troop_.GetTroopDfMvMx();
}

void TroopInfo::GetFuel(int& current, int& full) const
{
    current = troop_.GetTroopFuel();
    full = troop_.GetTroopDefFuel();
}

int TroopInfo::GetExperience(int& value, int& maximum) const
{
    value = troop_.GetTroopExp();
    maximum = kExperienceMax;
    return troop_.GetTroopLevel();
}

// Relies on an earlier Select for the unit type, the troop and the pack. The weapon number comes
// from the unit type's slot, the current ammunition from the troop, and the full load from the
// unit type's pack. The result is 1 in every case.
int TroopInfo::GetSlot(int slot, int& effect, int& ammo, int& fullAmmo) const
{
    effect = WeaponCursor(unitType_.GetUnitTypeSlotWeapon(slot)).GetWeaponEffect();
    ammo = troop_.GetTroopSlotAmmo(slot);
    fullAmmo = unitType_.GetUnitTypePackAmmo(pack_, slot);
    return 1;
}

int GetTroopDragIndex(int troop, int key)
{
    // The argument is an index from 0 while the cursor takes a number from 1. The cursor is built
    // before the index is checked, but nothing is read from it until the check has passed.
    const TroopCursor record(troop + 1);
    if (!IsTroopIndex(troop))
        return 0;
    switch (key) {
    case kTroopDragCamp: return record.GetTroopCampNo();
    case kTroopDragDivision: return record.GetTroopDivisionNo();
    case kTroopDragUnitType: return record.GetTroopUnitTypeNo();
    case kTroopDragPilot: return record.GetTroopPilotNo();
    default: break;
    }
    // Key 4 is slot 0 and key 8 is slot 4. A negative key also arrives here through the default
    // case and is turned away as a negative slot.
    const int slot = key - kTroopDragFirstSlot;
    // A record without unit type carries no weapon (the cursor would stay on type 1).
    UnitTypeCursor unitType;
    if (slot < 0 || slot >= kWeaponSlots || !unitType.SeekUnitType(record.GetTroopUnitTypeNo()))
        return 0;
    return unitType.GetUnitTypeSlotWeapon(slot);
}

std::string FormatSlotHitRate(const UnitTypeCursor& unitType, int slot, int targetClass)
{
    const int weapon = unitType.GetUnitTypeSlotWeapon(slot);
    // Both dash cases are settled before the modifier is added, so a weapon that cannot hit the
    // target class does not gain a rate from the modifier alone.
    if (weapon == 0)
        return "-";
    const int rate = WeaponCursor(weapon).GetWeaponAttackHit(targetClass);
    if (rate == 0)
        return "-";
    // A rate of 95 with a modifier of 10 makes 105 and reads 99, while 90 with 10 makes exactly
    // 100 and is shown as 100.
    int sum = rate + unitType.GetUnitTypeSlotHitMod(slot);
    if (sum > kHitRateCap)
        sum = kHitRateShownAboveCap;
    return std::to_string(sum);
}

std::string FormatSlotRange(const UnitTypeCursor& unitType, int slot)
{
    const int weapon = unitType.GetUnitTypeSlotWeapon(slot);
    // Weapon 0 means an empty slot and is not looked up; it shares the dash with a weapon of range
    // 0.
    const int range = weapon == 0 ? 0 : WeaponCursor(weapon).GetWeaponBaseRange();
    return range == 0 ? "-" : std::to_string(range);
}
