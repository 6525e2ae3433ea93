// The ring table is walked once per row parity on a centre far from the map's edges.
#include "think/hex_rings.h"

#include <algorithm>

#include "data/hex_geometry.h"

namespace {

/// Directions of a ring's six sides, walked from its up-right corner clockwise.
constexpr std::array<int, 6> kSideDirections = {kDirDownRight, kDirDownLeft, kDirLeft, kDirUpLeft, kDirUpRight, kDirRight};
constexpr int kCentreX = 32;

std::array<HexOffset, kRingHexes> BuildTable(int centreY)
{
    std::array<HexOffset, kRingHexes> table{};
    size_t k = 0;
    for (int r = 1; r <= kRingRadius; ++r) {
        int x = kCentreX, y = centreY;
        const auto step = [&x, &y](int direction) {
            int nx = 0, ny = 0;
            GetHexNeighbourXY(x, y, direction, nx, ny);
            x = nx;
            y = ny;
        };
        for (int s = 0; s < r; ++s) step(kDirUpRight);
        for (int side = 0; side < 6; ++side)
            for (int s = 0; s < r; ++s) {
                table[k++] = {int8_t(x - kCentreX), int8_t(y - centreY)};
                step(kSideDirections[size_t(side)]);
            }
    }
    return table;
}

}  // namespace

const std::array<HexOffset, kRingHexes>& HexRingTable(int row)
{
    static const std::array<HexOffset, kRingHexes> even = BuildTable(32), odd = BuildTable(33);
    return (row & 1) != 0 ? odd : even;
}

HexWindow ScanWindow(int x, int y, int n)
{
    return {std::max(0, x - n), std::max(0, y - n), std::min(63, x + n - 1), std::min(63, y + n - 1)};
}
