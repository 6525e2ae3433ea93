// Range checks of the index fields of a game or map file before it is taken in.
//
// A value that other code uses to index a table (a camp, commander, division, troop,
// unit type, garrison, load table, building, area column and row, the phase) must lie
// inside that table, or a damaged file would make the game read or write beyond it.
// Only records in use are looked at. The fields the troop check repairs after a load
// (pack, level, fuel, moves, actions) are not refused here.
#pragma once

#include <string_view>

#include "data/game_block.h"

struct MapFileImage;

/// The first index out of range in a game file image, named "Table.field"; empty
/// when every index is in range.
std::string_view FindBadGameIndex(const GameBlock& game);
/// The same for the tables of a map file.
std::string_view FindBadMapIndex(const MapFileImage& map);
