// Where a troop stands for the computer player, and the hex it actually heads for this turn
// when an order names a hex beyond its reach or an occupied one.
#pragma once

#include <array>

#include "data/hex_geometry.h"

// Bits of `FindApproachHex`'s answer; above kApproachInZone the order cannot be carried out.
inline constexpr int kApproachMoved = 0x01;   ///< the hex found differs from the wanted one
inline constexpr int kApproachInZone = 0x02;  ///< the hex found lies inside an enemy zone of control
inline constexpr int kApproachNoWay = 0x04;   ///< the walk came back to the troop's own hex
inline constexpr int kApproachOffMap = 0x08;  ///< off the map, or unreached with no usable neighbour

inline constexpr int kApproachWalkSteps = 4095;  ///< bound of the walk back along the distances

/// Neighbour order of the approach search around an occupied hex.
inline constexpr std::array<int, kHexDirections> kApproachNeighbourOrder = {
    kDirLeft, kDirDownLeft, kDirDownRight, kDirRight, kDirUpRight, kDirUpLeft};
/// Neighbour order of the step down the distance map (the first of equal distances wins).
inline constexpr std::array<int, kHexDirections> kCheapestNeighbourOrder = {
    kDirDownLeft, kDirLeft, kDirUpLeft, kDirUpRight, kDirRight, kDirDownRight};

/// `FindCheapestNeighbour`: the column and row steps (-1, 0, 1) towards the neighbour of (x, y)
/// with the least distance in the range grid; 0 and the steps untouched when none qualifies.
int FindCheapestNeighbour(int x, int y, int& dx, int& dy);
/// `FindApproachHex`: the hex troop index `troop` moves to this turn for the wanted hex (x, y),
/// written back into x and y; the answer holds the kApproach* bits. The range grid must hold
/// this troop's distance map from its own hex.
int FindApproachHex(int troop, int& x, int& y);
/// `GetTroopPos`: 1 with the hex where troop index `troop` counts as standing; 0 (nothing
/// written) when it has none: off the map, acted, or aboard a carrier it cannot be placed with.
/// A carried troop's stored hex follows its carrier.
int GetTroopPos(int troop, int& x, int& y);
