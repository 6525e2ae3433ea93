// The road region map of the battle.
#include "think/terrain_regions.h"

// Stand-in: the computer player's region analysis, which fills it, is later work; until
// then every hex is in no road region.
uint8_t RoadRegionCells[kBattleCells] = {};

// Stand-in: the region analysis is later work.
void MakeTerrainGraspMap() {}
