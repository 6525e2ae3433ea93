// Fire positions for troops with ranged weapons, and scouts sent to spot hidden enemies or to
// the blocks the camp sees worst.
#pragma once

#include "think/hex_rings.h"

/// `BuildInRangeCountMap`: adds to `map` the hexes from which `weapon` at `range` reaches each
/// enemy it can hit (the enemy's own hex included); answers the enemies stamped.
int BuildInRangeCountMap(int x, int y, int weapon, int range, HexMap& map);
/// `BuildEnemyRingMap`: `map` holds, per hex, the hidden enemies that scout troop index `scout`
/// would spot from there, with every enemy's surroundings cleared; answers the enemies stamped
/// (0 without fog of war).
int BuildEnemyRingMap(int scout, HexMap& map);
