// The building-supply rule: which building groups resupply a unit type, by its supply mask.
#pragma once

#include <cstdint>

class UnitTypeCursor;

inline constexpr int kBuildingSupplyAll = 15;  ///< fuel, ammunition, repair and new members

/// Whether a unit type with supply mask `supplyMask` is resupplied at building group 0..8
/// (0 natural terrain, 1 + building class).
bool BuildingSuppliesMask(int supplyMask, int group);
/// `GetBuildingSupplyKinds`: `kinds` = 15 when the unit type is resupplied at the building
/// group, else 0; answers `kinds`.
int GetBuildingSupplyKinds(int& kinds, const UnitTypeCursor& type, int group);
