// Accessors of the master data, the unit-type cache and the movement cost rows.
#include "data/master_tables.h"

#include <cstring>

#include "data/fixed_field.h"

// Range-checked reading of the master tables, by several routes. The record lookups turn a number
// into a reference or pointer into the table, with an empty record or null for a number outside
// it. CacheUnitType copies a whole unit type into a slot of the shared UnitTypeCache, where it
// stays until that slot is asked for another number. The cursors read through rec_, their current
// record, and their indexed getters answer 0 for an index out of range. GetMoveCostRow unfolds a
// compact movement record into one cost per terrain code.
CachedUnitType UnitTypeCache[kUnitTypeCacheSlots] = {};

namespace {

constexpr bool IsUnitType(int unitType) { return unitType >= 1 && unitType <= kUnitTypeCount; }
constexpr bool InRange(int value, int count) { return value >= 0 && value < count; }

// The lookups return references, so their fallbacks need static storage: a temporary would be gone
// before the caller read it. An empty Mark has targetClass 0, which is also kClassHighAir, so
// callers cannot tell the fallback by that field.
constexpr Weapon kEmptyWeapon{};
constexpr Mark kEmptyMark{};
constexpr HexName kEmptyHexName{};

}  // namespace

// Type numbers start at 1 and records at 0: type 1 is UnitTypes[0] and type 896 is UnitTypes[895].
// Callers must test for null, which also comes back while the table is not allocated.
const UnitType* FindUnitType(int unitType)
{
    return UnitTypes != nullptr && IsUnitType(unitType) ? &UnitTypes[unitType - 1] : nullptr;
}

const Weapon& WeaponAt(int weapon)
{
    return Weapons != nullptr && InRange(weapon, kWeaponCount) ? Weapons[weapon] : kEmptyWeapon;
}

const Mark& MarkAt(int mark) { return Marks != nullptr && InRange(mark, kMarkCount) ? Marks[mark] : kEmptyMark; }

const HexName& HexNameAt(int code)
{
    return HexNames != nullptr && InRange(code, kHexNameCount) ? HexNames[code] : kEmptyHexName;
}

// Unlike the cursor's pack getters, which answer 0, a bad pack falls back to a real one: pack 3
// reads packs[0].
const UnitPack& PackAt(const UnitType& type, int pack) { return type.packs[InRange(pack, kUnitPacks) ? pack : 0]; }

// Needs UnitTypes allocated once slot and number are in range, as the table pointer is not tested
// here.
int CacheUnitType(int unitType, int slot)
{
    if (!InRange(slot, kUnitTypeCacheSlots))
        return -1;
    CachedUnitType& cached = UnitTypeCache[slot];
    if (!IsUnitType(unitType)) {
        // Resets number to 0 along with the record, so the slot no longer counts as holding its
        // former type.
        cached = CachedUnitType{};
        return -1;
    }
    // Compares the number alone, so a hit leaves the copy exactly as it stands. An empty slot has
    // number 0, which the range check above has already turned away, so it cannot pass for a hit.
    if (cached.number == unitType)
        return 0;
    std::memcpy(&cached.type, &UnitTypes[unitType - 1], sizeof(UnitType));
    cached.number = unitType;
    return 0;
}

void GetMoveCostRow(int moveType, uint8_t row[kMoveRowSize])
{
    // Cleared before the range check, so a bad movement type leaves a row of zeros, which means
    // impassable everywhere.
    std::memset(row, 0, kMoveRowSize);
    if (!InRange(moveType, kMoveTypeCount))
        return;
    const MoveType& type = MoveTypes[moveType];
    std::memcpy(row, type.terrainCost, kNaturalTerrainCount);
    // Every damage state of a building class costs the same.
    for (int c = 0; c < kBuildingClassCount; ++c)
        std::memset(row + kFirstBuildingCode + kCodesPerBuildingClass * c, type.buildingCost[c],
                    kCodesPerBuildingClass);
    // Railway and road sit behind the 64 terrain codes, at 64 and 65. Before them, the eight
    // building classes share codes 32..63, four each: class 2 fills 40..43.
    row[kMoveRowRailway] = type.railCost;
    row[kMoveRowRoad] = type.roadCost;
}

// ---------------------------------------------------------------------------------------------
// Unit types
// ---------------------------------------------------------------------------------------------

UnitTypeCursor::UnitTypeCursor() : name_{} {}

// Delegating first clears name_ and sets up the base. The answer of SeekUnitType is dropped, so a
// caller who needs it must seek separately.
UnitTypeCursor::UnitTypeCursor(int unitType) : UnitTypeCursor()
{
    SeekUnitType(unitType);
}

// The text goes into name_, one byte longer than the field because a full 24-character name has no
// terminator. The buffer belongs to the cursor and is rewritten by the next call.
const char* UnitTypeCursor::GetUnitTypeName()
{
    return CopyFieldText(name_, rec_->name, sizeof(rec_->name));
}

// Null outside 0..4; the slot getters turn that into 0, which for the weapon is the same as "no
// weapon".
const UnitWeaponSlot* UnitTypeCursor::Slot(int slot) const
{
    return InRange(slot, kUnitWeaponSlots) ? &rec_->slots[slot] : nullptr;
}

const UnitPack* UnitTypeCursor::Pack(int pack) const
{
    return InRange(pack, kUnitPacks) ? &rec_->packs[pack] : nullptr;
}

// Takes the entry, not the layer number: detection layers count from 1, so layer 4 is entry 3.
int UnitTypeCursor::GetUnitTypeSight(int layer) const
{
    return InRange(layer, kSightLayers) ? rec_->sight[layer] : 0;
}

int UnitTypeCursor::GetUnitTypeAltDefence(int targetClass) const
{
    return InRange(targetClass, kTargetClassCount) ? rec_->evasion[targetClass] : 0;
}

int UnitTypeCursor::GetUnitTypeByte3E(int carrierSlot) const
{
    return InRange(carrierSlot, kCarrierSlots) ? rec_->carrierSlots[carrierSlot] : 0;
}

int UnitTypeCursor::GetUnitTypeByte4F(int slot) const
{
    return InRange(slot, kUnitWeaponSlots) ? rec_->thinkValues[slot] : 0;
}

int UnitTypeCursor::GetUnitTypeSlotWeapon(int slot) const
{
    const UnitWeaponSlot* s = Slot(slot);
    return s ? s->weapon : 0;
}

int UnitTypeCursor::GetUnitTypeSlotShots(int slot) const
{
    const UnitWeaponSlot* s = Slot(slot);
    return s ? s->shots : 0;
}

// The field is signed, so a negative answer is a real modifier and not an error mark.
int UnitTypeCursor::GetUnitTypeSlotHitMod(int slot) const
{
    const UnitWeaponSlot* s = Slot(slot);
    return s ? s->hitMod : 0;
}

int UnitTypeCursor::GetUnitTypeSlotKind(int slot) const
{
    const UnitWeaponSlot* s = Slot(slot);
    return s ? s->kind : 0;
}

int UnitTypeCursor::GetUnitTypeSlotApCost(int slot) const
{
    const UnitWeaponSlot* s = Slot(slot);
    return s ? s->apCost : 0;
}

int UnitTypeCursor::GetUnitTypePackDurability(int pack) const
{
    const UnitPack* p = Pack(pack);
    return p ? p->durability : 0;
}

int UnitTypeCursor::GetUnitTypePackCruise(int pack) const
{
    const UnitPack* p = Pack(pack);
    return p ? p->cruise : 0;
}

int UnitTypeCursor::GetUnitTypePackArmour(int pack) const
{
    const UnitPack* p = Pack(pack);
    return p ? p->armour : 0;
}

int UnitTypeCursor::GetUnitTypePackMoves(int pack) const
{
    const UnitPack* p = Pack(pack);
    return p ? p->moves : 0;
}

// An action of 0 marks a pack the type does not have, so a missing pack and one out of range read
// alike.
int UnitTypeCursor::GetUnitTypePackAction(int pack) const
{
    const UnitPack* p = Pack(pack);
    return p ? p->action : 0;
}

int UnitTypeCursor::GetUnitTypePackEcm(int pack) const
{
    const UnitPack* p = Pack(pack);
    return p ? p->antiMissile : 0;
}

// Two indexes are checked: the pack through Pack, then the slot, before ammo is touched.
int UnitTypeCursor::GetUnitTypePackAmmo(int pack, int slot) const
{
    const UnitPack* p = Pack(pack);
    return p && InRange(slot, kUnitWeaponSlots) ? p->ammo[slot] : 0;
}

// ---------------------------------------------------------------------------------------------
// Weapons
// ---------------------------------------------------------------------------------------------

WeaponCursor::WeaponCursor() : name_{} {}

WeaponCursor::WeaponCursor(int weapon) : WeaponCursor()
{
    SeekWeapon(weapon);
}

const char* WeaponCursor::GetWeaponName()
{
    return CopyFieldText(name_, rec_->name, sizeof(rec_->name));
}

int WeaponCursor::GetWeaponAttackHit(int targetClass) const
{
    return InRange(targetClass, kTargetClassCount) ? rec_->attackHit[targetClass] : 0;
}

int WeaponCursor::GetWeaponDefendHit(int targetClass) const
{
    return InRange(targetClass, kTargetClassCount) ? rec_->defendHit[targetClass] : 0;
}

// ---------------------------------------------------------------------------------------------
// Terrain types
// ---------------------------------------------------------------------------------------------

HexNameCursor::HexNameCursor() : name_{} {}

HexNameCursor::HexNameCursor(int code) : HexNameCursor()
{
    SeekHexName(code);
}

const char* HexNameCursor::GetTerrainName()
{
    // The file promises a terminator, but an 8-byte name may come without one.
    return CopyFieldText(name_, rec_->name, sizeof(rec_->name));
}

int HexNameCursor::GetHexSight(int layer) const
{
    return InRange(layer, kSightLayers) ? rec_->sight[layer] : 0;
}
