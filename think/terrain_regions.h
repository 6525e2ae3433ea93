// The computer player's region analysis of the battle map: connected road, land and sea
// regions, numbered by size (1 the largest). The land and sea maps are saved with the game;
// the road map lives in memory only and is rebuilt with them.
#pragma once

#include <cstdint>

#include "data/battle_types.h"

inline constexpr int kRegionNumbers = 255;   ///< region numbers 1..255 per map

/// `RoadRegionMap`: the road region number of every battle hex (y × 64 + x; 0 = none).
extern uint8_t RoadRegionCells[kBattleCells];

/// `MakeTerrainGraspMap`: rebuilds the road, land and sea region maps of the current battle
/// map from range searches with move types 18 (land) and 19 (sea).
void MakeTerrainGraspMap();
