// The hexes around a centre ring by ring, and the clipped windows and stamps that the tactical
// steps build their hex maps with.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int kRingRadius = 16;
inline constexpr int kRingHexes = 3 * kRingRadius * (kRingRadius + 1);  ///< 816

/// Hexes at distance 1..r from a centre.
constexpr int RingHexesWithin(int r) { return 3 * r * (r + 1); }

struct HexOffset {
    int8_t dx;
    int8_t dy;
};

/// `HexRingTable`: by row parity, the offsets of the hexes at distance 1..16, ring by ring,
/// each ring from the up-right neighbour clockwise.
const std::array<HexOffset, kRingHexes>& HexRingTable(int row);

/// A rectangle of hexes clipped to the map; columns x0..x1 and rows y0..y1, both inclusive.
struct HexWindow {
    int x0, y0, x1, y1;
};
/// The scan window of (x, y) and reach n: columns x − n .. x + n − 1 and rows y − n .. y + n − 1,
/// clipped to 0..63.
HexWindow ScanWindow(int x, int y, int n);

/// A 64 × 64 map of the tactical steps, row-major.
using HexMap = std::array<int16_t, 64 * 64>;

/// Calls `stamp(cell)` for each hex within distance `radius` (1..16) of (x, y) that lies on the
/// map, the centre not included.
template <typename Stamp>
void StampHexRing(HexMap& map, int x, int y, int radius, Stamp stamp)
{
    const auto& table = HexRingTable(y);
    for (int k = 0; k < RingHexesWithin(radius); ++k) {
        const int hx = x + table[std::size_t(k)].dx, hy = y + table[std::size_t(k)].dy;
        if (hx >= 0 && hx < 64 && hy >= 0 && hy < 64) stamp(map[std::size_t(hy * 64 + hx)]);
    }
}

/// The 12 neighbour blocks in the order they are tried: (column step, row step).
inline constexpr std::array<HexOffset, 12> kNeighbourBlocks = {{
    {-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 1}, {-2, 0}, {0, -2}, {2, 0}, {0, 2}}};
