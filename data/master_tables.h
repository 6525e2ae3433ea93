// Accessors of the master data (unit types, weapons, terrain types), the four-slot
// unit-type cache and the movement cost rows.
//
// Accessors follow the shape told in data/campaign_tables.h. Indexed getters (class,
// slot, pack, layer) answer 0 outside their range.
#pragma once

#include <cstdint>

#include "data/game_block.h"
#include "data/table_cursor.h"

// Checked lookups, one per master table, for every index taken from a record. A number
// outside the table reads as an empty record (all fields 0, as weapon 0 "no weapon" is), never
// as some other record; there is no unit type 0, so a unit type outside 1..896 answers null.
const UnitType* FindUnitType(int unitType);
const Weapon& WeaponAt(int weapon);                     ///< 0..199
const Mark& MarkAt(int mark);                           ///< 0..63
const HexName& HexNameAt(int code);                     ///< terrain codes 0..63
/// Pack 0..2 of a unit type; any other reads as pack 0, which every unit type has (the troop
/// check gives a troop with a bad pack pack 0).
const UnitPack& PackAt(const UnitType& type, int pack);

// The unit-type cache. A slot's copy stays good only until the slot is cached again, so each
// slot has one owner and nobody else writes it; a function that only reads a unit type takes
// the record (FindUnitType) instead, so no nested call can change what a caller holds.
//
//   slot                 owner
//   kCacheSlotDerive     troop creation and the re-derivation of a troop's figures; the
//                        armament dialog fills it at opening and then reads its own copy
//   1                    kept for the computer player
//   kCacheSlotShooter    the fight's side 0, the troop that fires first
//   kCacheSlotTarget     the fight's side 1, the troop it fires at
inline constexpr int kUnitTypeCacheSlots = 4;
inline constexpr int kCacheSlotDerive = 0;
inline constexpr int kCacheSlotShooter = 2;
inline constexpr int kCacheSlotTarget = 3;

/// One slot of the unit-type cache: a working copy of one UnitType record.
struct CachedUnitType {
    UnitType type;    ///< the copy
    int number = 0;   ///< unit type it holds; 0 = none
};

extern CachedUnitType UnitTypeCache[kUnitTypeCacheSlots];

/// Copies unit type `unitType` (1..896) into cache slot `slot` (0..3). Answers 0 when
/// the slot holds it afterwards (no copy when it already did); -1 for a slot above 3
/// (nothing changes) or a number outside 1..896 (the slot is emptied).
int CacheUnitType(int unitType, int slot);

/// Fills `row` with the entry cost of every terrain code for movement type
/// `moveType` (0 = impassable): 0..31 natural terrain, 32..63 buildings by class,
/// 64 railway, 65 road. All zero for a type outside 0..19.
void GetMoveCostRow(int moveType, uint8_t row[kMoveRowSize]);

/// One unit type; numbered 1..896.
class UnitTypeCursor : public TableCursor<const UnitType, &UnitTypes, 1, kUnitTypeCount> {
public:
    UnitTypeCursor();                     ///< InitUnitTypeCursor: type 1
    explicit UnitTypeCursor(int unitType);  ///< InitUnitTypeCursorAt
    int SeekUnitType(int unitType) { return SeekRecord(unitType); }  ///< 1..896
    int NextUnitType() { return NextRecord(); }
    int GetUnitTypeNo() const { return no_; }
    const char* GetUnitTypeName();        ///< 24 bytes, terminated
    int GetUnitTypeKind() const { return rec_->mark; }
    int GetUnitTypePicture() const { return rec_->picture; }
    int GetUnitTypeSeries() const { return rec_->series; }
    int GetUnitTypeMaxMembers() const { return rec_->members; }
    int GetUnitTypeSight(int layer) const;        ///< layer 0..3
    int GetUnitTypeDevCost() const { return rec_->devCost; }
    int GetUnitTypeTransform() const { return rec_->transform; }
    int GetUnitTypeDivMask() const { return rec_->divMask; }
    int GetUnitTypeAltDefence(int targetClass) const;  ///< evasion, class 0..9
    int GetUnitTypeByte3C() const { return rec_->cargoClass; }
    int GetUnitTypeClassBits() const { return rec_->classBits; }
    int GetUnitTypeByte3E(int carrierSlot) const;      ///< carrier slot kind, 0..7
    int GetUnitTypeSupplyMask() const { return rec_->supplyMask; }
    int GetUnitTypePrice() const { return rec_->price; }
    int GetUnitTypeAvailability() const { return rec_->availability; }
    int GetUnitTypeByte4C() const { return rec_->refuelFactor; }
    int GetUnitTypeMoveType() const { return rec_->moveType; }
    int GetUnitTypeByte4F(int slot) const;             ///< computer player's value, slot 0..4
    int GetUnitTypeSlotWeapon(int slot) const;
    int GetUnitTypeSlotShots(int slot) const;
    int GetUnitTypeSlotHitMod(int slot) const;
    int GetUnitTypeSlotKind(int slot) const;
    int GetUnitTypeSlotApCost(int slot) const;
    int GetUnitTypePackDurability(int pack) const;     ///< pack 0..2
    int GetUnitTypePackCruise(int pack) const;
    int GetUnitTypePackArmour(int pack) const;
    int GetUnitTypePackMoves(int pack) const;
    int GetUnitTypePackAction(int pack) const;
    int GetUnitTypePackEcm(int pack) const;            ///< anti-missile charges
    int GetUnitTypePackAmmo(int pack, int slot) const;
    const UnitType& Record() const { return *rec_; }

private:
    const UnitWeaponSlot* Slot(int slot) const;
    const UnitPack* Pack(int pack) const;

    char name_[sizeof(UnitType::name) + 1];
};

/// One weapon; numbered 0..199.
class WeaponCursor : public TableCursor<const Weapon, &Weapons, 0, kWeaponCount - 1> {
public:
    WeaponCursor();                     ///< InitWeaponCursor: weapon 0
    explicit WeaponCursor(int weapon);  ///< InitWeaponCursorAt
    int SeekWeapon(int weapon) { return SeekRecord(weapon); }  ///< 0..199
    int NextWeapon() { return NextRecord(); }
    int GetWeaponNo() const { return no_; }
    const char* GetWeaponName();        ///< 16 bytes, terminated
    int GetWeaponEffect() const { return rec_->effect; }
    int GetWeaponFireRate() const { return rec_->fireRate; }
    int GetWeaponBaseRange() const { return rec_->range; }
    int GetWeaponPicture() const { return rec_->picture; }
    int GetWeaponPenetration() const { return rec_->penetration; }
    int GetWeaponPower() const { return rec_->power; }
    int GetWeaponFlags() const { return rec_->flags; }
    int GetWeaponAttackHit(int targetClass) const;   ///< class 0..9
    int GetWeaponDefendHit(int targetClass) const;   ///< class 0..9
    const Weapon& Record() const { return *rec_; }

private:
    char name_[sizeof(Weapon::name) + 1];
};

/// One terrain type; numbered by terrain code 0..63.
class HexNameCursor : public TableCursor<const HexName, &HexNames, 0, kHexNameCount - 1> {
public:
    HexNameCursor();                    ///< InitHexNameCursor: code 0
    explicit HexNameCursor(int code);
    int SeekHexName(int code) { return SeekRecord(code); }  ///< 0..63
    int NextHexName() { return NextRecord(); }
    int GetHexNameNo() const { return no_; }
    const char* GetTerrainName();       ///< 8 bytes at most, terminated
    int GetHexListFlag() const { return rec_->listFlag; }
    int GetHexHolding() const { return rec_->holding; }
    int GetHexLineLayer() const { return rec_->lineLayer; }
    int GetHexDefence() const { return rec_->defence; }
    int GetHexSight(int layer) const;   ///< layer 0..3
    const HexName& Record() const { return *rec_; }

private:
    char name_[sizeof(HexName::name) + 1];
};
