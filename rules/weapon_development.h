// Weapon development: each camp's list of the unit types of its weapon series and the
// cost its industry must reach before a type may be fielded.
#pragma once

#include <cstdint>

inline constexpr int kDevelopCostFactor = 50;          ///< a list entry costs the type's cost x 50
inline constexpr uint32_t kDevelopCostCap = 0xFFFF;    ///< the entry's 16-bit cost field
inline constexpr uint16_t kNeverDeveloped = 20000;     ///< availability from which a type is never listed

/// A unit type's development cost as a list entry holds it: x 50, at most 65,535.
uint16_t GetDevelopCost(int unitType);
/// `BuildDevelopList`: fills every camp's list at the start of a new game.
void BuildDevelopList();
