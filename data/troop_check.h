// The troop table check and repair, the re-derivation of a troop's values from its unit type,
// and small clean-ups of the battle map and the commander table.
#pragma once

#include <cstdint>

#include "data/force_types.h"
#include "data/master_types.h"

// Ranges the troop check holds every troop in use to; levels 0..kMaxRecordLevel.
inline constexpr int kMaxTroopPack = 2;     ///< armament packs 0..2
inline constexpr int kMaxTroopMoves = 25;   ///< "mv_mx" and "df_mv_mx"
inline constexpr int kMaxTroopActions = 6;  ///< "at_mx" and "df_at_mx"

/// `ApplyPackFigures`: the figures pack `pack` of `type` gives the troop with its commander's
/// bonuses: `ApplyPackLimits` and `ApplyPackArmament` (a pack outside 0..2 reads as pack 0).
/// What is left of the turn ("at_mx", "mv_mx", "fuel"), the armour and the members follow
/// each caller's own rule.
void ApplyPackFigures(Troop& troop, const UnitType& type, int pack);
/// Full actions ("df_at_mx", + 1 with kSkillAction), full moves ("df_mv_mx", + 2 with
/// kSkillMove) and the fuel capacity ("def_fuel").
void ApplyPackLimits(Troop& troop, const UnitPack& pack);
/// Ammunition per slot ("b1".."b5") with its total ("bmx", at most kMaxAmmoTotal), the flags
/// of each slot's weapon ("t1".."t5") and the anti-missile charges.
void ApplyPackArmament(Troop& troop, const UnitType& type, const UnitPack& pack);

/// `CheckTroopData`: 0 when every troop in use is within the ranges. Otherwise the player is
/// told once (question "データに問題が発生しました\n強制修正をしますか？", caption "チェック", OK
/// only) and `RepairTroopData` runs; its answer is returned.
int CheckTroopData();

/// `RepairTroopData`: brings every troop in use back into the ranges. Answers the last
/// re-derivation's answer, or 0.
int RepairTroopData();

/// `DeriveTroopStats`: recomputes troop record `troop`'s actions, moves, fuel, ammunition,
/// weapon flags, anti-missile charges and member strength from its unit type's current pack
/// and its commander's skills. Answers 0, or -1 (nothing changed) for a unit type outside
/// 1..896 or a pack outside 0..2.
int DeriveTroopStats(int troop);

/// `FixTroopPacks`: a troop in use whose pack does not exist (3 or more, or an empty pack 1 or
/// 2), or whose actions exceed 6, gets pack 0 and is re-derived.
void FixTroopPacks();

/// `MarkPlaceHexes`: marks with kCellPlaceMark the battle hexes of area `area`'s battle map on
/// which a place label is written.
void MarkPlaceHexes(int area);

/// `ClearReachMarks`: clears the reach (0x80) and attack (0x08) marks of every battle cell.
void ClearReachMarks();

/// `ClearPilotSkills`: clears the skill bits and the rank of every commander.
void ClearPilotSkills();
