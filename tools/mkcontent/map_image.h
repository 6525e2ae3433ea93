// The area-link rule of the campaign maps, shared by the map builder and its checks.
#pragma once

#include <cstdint>
#include <vector>

#include "data/game_files.h"  // MapFileImage
#include "data/master_types.h"

namespace mkcontent {

inline constexpr int kMinBorderPairs = 2;  ///< neighbouring land (sea) hex pairs for a land (sea) link
inline constexpr int kMinRoadPairs = 1;    ///< one road crossing the border makes a road link

/// The area in link direction k (0 up, 1 right, 2 down, 3 left) of `area`, or -1 off the grid.
int LinkNeighbour(int area, int direction);

/// Pairs of neighbouring hexes, one in area a and one in area b, that are both passable for
/// `moveType` (by terrain, roads and railways aside), or with moveType -1 that both carry
/// `roadBit`. Two such pairs make a land or sea link between the areas, one a road link.
int CountBorderPairs(const MapFileImage& image, const std::vector<MoveType>& moveTypes, int a, int b,
                     int moveType, uint8_t roadBit);

}  // namespace mkcontent
