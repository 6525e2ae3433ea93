// The computer player's region analysis of the battle map beside the saved land and sea
// region maps: the road regions.
#pragma once

#include <cstdint>

#include "data/battle_types.h"

/// `RoadRegionMap`: the road region number of every battle hex (y × 64 + x; 0 = none).
extern uint8_t RoadRegionCells[kBattleCells];

/// `MakeTerrainGraspMap`: rebuilds the region analysis of the current battle map.
void MakeTerrainGraspMap();
