// Damage of the battle map's buildings: durability, damage state and ruins.
#pragma once

inline constexpr int kRuinsCode = 31;  ///< terrain code a destroyed building leaves

/// Damage state 0..3 of a building with durability `durability` (below 0 counts as 3).
int GetDamageState(int durability);

/// `DamageBattleBuilding`: lowers the durability of battle building index `building`
/// (0-based) by `damage`; the kind follows the damage state, a building other than a capital
/// that falls below 0 becomes ruins without owner, and its battle-map cell follows the kind.
void DamageBattleBuilding(int building, int damage);
