// What the computer player expects of a shot: a troop's strength, a weapon's effect on armour
// and its range in a commander's hands, the hit chance and the damage of a weapon slot, and
// the terms of the thinking camp's view of other troops that the attack steps share.
#pragma once

#include "data/force_types.h"

inline constexpr int kAttackSide = 0;  ///< weapons' attacker hit rates; defence-only slots left out
inline constexpr int kReturnSide = 1;  ///< defender hit rates; every slot admitted
inline constexpr int kNoAttackKey = 999;

/// `GetTroopStrength`: the sum of the troop's member strengths; 0 for no troop.
int GetTroopStrength(int troop);
/// `CalcArmorEffect`: the effect of a hit of destructive power `base` and `penetration` on
/// `armour`; 0 when the penetration is below half the armour.
int CalcArmorEffect(int base, int penetration, int armour);
/// `GetPilotWeaponRange`: the weapon's range, one more for a commander of the indirect-fire
/// skill when the range is above 1.
int GetPilotWeaponRange(int pilot, int weapon);

/// `EstimateHitRate`: troop index `attacker`'s chance 1..99 in percent with weapon `slot`
/// against `target`, side kAttackSide or kReturnSide; 0 when the weapon has no rate against
/// the target's class.
int EstimateHitRate(int attacker, int target, int slot, int side);
/// The expected damage of one fire of the slot in the target's strength points:
/// `EstimateHitRate` × members × shots × `CalcArmorEffect` / 200; 0 when the armour stops it.
int ExpectedSlotDamage(int attacker, int target, int slot, int side);
/// `RateWeaponAttack`: the expected damage of the attacker's best range-1 slot against the
/// target, held at 130 % of the target's strength; 0 when it cannot hurt it. `slot` gets the
/// slot chosen, `key` half the distance of its damage from that 130 %.
int RateWeaponAttack(int attacker, int target, int side, int& slot, int& key);

/// A troop of another camp that is not allied with the thinking camp.
bool IsThinkEnemy(const Troop& troop);
/// The thinking camp sees the troop.
bool IsSeenByThinker(const Troop& troop);
/// The troop index standing on (x, y) by the TroopAtHex cell; -1 for none or off the map.
int TroopIndexAtHex(int x, int y);
