// Range checks of the index fields of a game or map file before it is taken in.
//
// A value that other code uses to index a table (a camp, commander, division, troop,
// unit type, garrison, load table, building, area column and row, the phase) must lie
// inside that table, or a damaged file would make the game read or write beyond it.
// Only records in use are looked at. A link that the rules follow from one record to
// another without a test of their own (a carried troop to its carrier and a carrier to its
// cargo, a load table to its troops, a division to its troops, a troop to its garrison and a
// garrison to its building and troops) must lead to a record in use that names it back. The
// fields the troop check repairs after a load (pack, level, fuel, moves, actions) are not
// refused here.
#pragma once

#include <string_view>

#include "data/game_block.h"

struct MapFileImage;

/// The first index out of range or broken link in a game file image, named "Table.field";
/// empty when every index is in range and every link sound.
std::string_view FindBadGameIndex(const GameBlock& game);
/// The same for the tables of a map file.
std::string_view FindBadMapIndex(const MapFileImage& map);
