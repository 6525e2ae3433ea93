// Operations on one troop record shared by the battle rules, the displays and the computer
// player: placement tests, fatigue, moves and sight, commander skills, garrisons, carriers,
// supply of one troop, armament packs, and creation and removal.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/battle_types.h"
#include "data/force_tables.h"  // commander skills and their bonuses
#include "data/force_types.h"
#include "data/master_types.h"

// Supply kinds (bits of a supply request; a supplier troop number may ride in bits 16..31).
inline constexpr uint32_t kSupplyFuel = 0x01;
inline constexpr uint32_t kSupplyAmmo = 0x02;
inline constexpr uint32_t kSupplyRepair = 0x04;
inline constexpr uint32_t kSupplyMembers = 0x08;
inline constexpr int kSupplierShift = 16;             ///< supplier troop number in the high word
inline constexpr uint32_t kSupplyDistanceBits = 0xFFFF;  ///< `FindSupplyTroop`: distance in the low word
inline constexpr int kSupplierAmmoSlot = 4;          ///< a supply troop pays from its fifth slot

inline constexpr int kMaxFatigue = 9;
inline constexpr int kSingleCarrierSlot = 8;          ///< `CanLoadTroop` answer of a one-slot carrier

/// The camp acting now: the game state's acting camp, or the player's camp when it is 0.
int GetActingCampNo();

/// The troop record of index 0..859, or null outside.
Troop* TroopAt(int troop);
/// The troop record of number 1..860, or null outside.
Troop* TroopByNo(int troopNo);
/// `IsTroopOnMap`: the record is in use, placed (on the map, in a garrison or carried) with
/// its hex on the map, and, with the on-map bit set, the one its TroopAtHex cell names: a
/// troop in a building or aboard that keeps the on-map bit answers 0.
int IsTroopOnMap(int troop);
/// `AddFatigue`: fatigue + n, at most 9; answers it.
int AddFatigue(int troop, int n);
/// `GetFatiguePenalty`: f = fatigue / 3; a = b = f × 10, c = f.
void GetFatiguePenalty(int troop, int& a, int& b, int& c);
int GetTroopCamp(int troop);
/// `GetTroopWeaponFlags`: "t1".."t5" of slot 0..4.
int GetTroopWeaponFlags(int troop, int slot);
/// `GetTroopMoveType`: the unit type's move type; 0 when it cannot be cached.
int GetTroopMoveType(int troop);
/// `GetTroopMovePoints`: 0 without actions, else min("mv_mx", "fuel").
int GetTroopMovePoints(int troop);
/// `HasActionsFor`: "at_mx" ≥ cost, plus 1 once the troop has moved in this command.
int HasActionsFor(int troop, int cost);
/// `GetTroopSightRange`: range in layer 1..4 with the commander's bonus and, on the ground
/// layer, the weather of the troop's hex; may be negative (the sight map clamps it).
int GetTroopSightRange(int troop, int layer);
/// `GetDetectionLayers`: the layers a troop of the mark can be detected in.
int GetDetectionLayers(int mark);
/// `CountCarriedTroops`: troops aboard.
int CountCarriedTroops(int troop);
/// `IsTroopMarkKind`: the troop's mark is `mark` and that mark's "mf2" has bit 0x40.
int IsTroopMarkKind(int troop, int mark);

/// `FindGarrisonSlot`: slot << 16 | garrison number of a free place for the troop in the
/// building at (x, y), or 0.
uint32_t FindGarrisonSlot(int troop, int x, int y);
/// `LeaveGarrison`: takes the troop out of its garrison.
void LeaveGarrison(int troop);
/// `CanLoadTroop`: the carrier slot 0..7 that takes the troop, 8 for a one-slot carrier, or
/// -1; `kinds` receives the carrier's 8 slot kinds (all 0 for a one-slot carrier or a refusal).
int CanLoadTroop(int troopNo, int carrierNo, uint8_t kinds[kCarrierSlots]);
/// `LoadTroop`: loads the troop into the carrier; 1 when done.
int LoadTroop(int troopNo, int carrierNo);
/// `UnloadTroop`: takes the troop out of its carrier; 1 when done.
int UnloadTroop(int troopNo);

/// `GetSupplySources`: supplier troop number << 16 | supply kinds the troop can get here.
uint32_t GetSupplySources(int troop);
/// `FindSupplyTroop`: troop number << 16 | distance of the nearest supply troop of kind 1..4
/// of the camp, or 0.
uint32_t FindSupplyTroop(int kind, int camp, int x, int y);
/// `SupplyTroop`: carries out the kinds of `request`; a supplier in its high word pays one
/// unit of its fifth slot.
void SupplyTroop(int troop, uint32_t request);
int RefuelTroop(int troop);
int RearmTroop(int troop);
int RepairTroop(int troop);
int ReplenishTroop(int troop);

/// `SetTroopWeaponPack`: switches troop number `troopNo` to pack 0..2.
void SetTroopWeaponPack(int troopNo, int pack);
/// `CreateTroop`: fills record `troopNo` from the unit type; 0 for troop 0 or a bad type.
int CreateTroop(int troopNo, int camp, int divisionIndex, int pilot, int unitType,
                std::string_view name);
/// `RemoveTroop`: removes the troop with its cargo; 0 (nothing done) for a free record.
int RemoveTroop(int troop);
