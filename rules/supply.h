// Supply and replenishment at the start of the player's turn: fuel, ammunition and repair
// where a troop stands, new members paid from the camp's battle budget, and the consistency
// of a troop's member strengths with its member count.
#pragma once

#include <cstdint>

/// Bits 4..19 of a supply-kinds word carry the supply troop's number.
inline constexpr int kSupplyTroopShift = 4;
inline constexpr uint32_t kSupplyKindMask = 0x0F;

/// `GetTroopSupplyKinds`: non-zero when troop index `troop` can get any supply where it
/// stands; `kinds` receives the kind bits and the supply troop's number.
int GetTroopSupplyKinds(int troop, uint32_t& kinds);
/// `SupplyAllTroops`: supplies every troop 1..860 (turn start).
void SupplyAllTroops();
/// `SupplyOneTroop`: refuel, rearm, repair and replenish troop index `troop` as its place
/// allows.
void SupplyOneTroop(int troop);

/// `BattleRefuelTroop`, `BattleRepairTroop`, `BattleReplenishTroop`: one kind of supply paid
/// from the battle's fuel and budget; each answers 1 when it did something. Rearming is free
/// and the same in and out of battle: `RearmTroop`.
int BattleRefuelTroop(int troop);
int BattleRepairTroop(int troop);
int BattleReplenishTroop(int troop);

/// `ClampTroopMembers`: makes the number of members with strength equal to members alive;
/// nothing for a troop with one member slot.
void ClampTroopMembers(int troop);
/// `ClampAllTroopMembers`: the same for every troop with a unit type and a camp.
void ClampAllTroopMembers();
