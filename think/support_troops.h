// Support troops placed beside the own troops that need them.
#pragma once

#include "think/hex_rings.h"

/// The support kinds handled, in order.
inline constexpr int kSupportKinds = 3;

/// The need map of support kind 0..2 (the marks 13, 32, 45 in turn): the weights of the hexes
/// beside the thinking camp's troops that run low, less one beside each well-supplied troop.
void BuildSupportNeedMap(int kind, HexMap& map);
