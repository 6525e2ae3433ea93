// The line map's buffer: per hex the map byte, its line layers, the layer edges and the road,
// railway and building flags, with a label grid of place and building numbers; how it is
// built from the battle map or a 32 × 32 world area, the visible counts and the origin that
// follows the view map. Qt-free, so the buffer is built and checked without a window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "data/campaign_types.h"
#include "display/view_geometry.h"

inline constexpr int kLineGridSize = 64;       ///< cells a row and rows, whatever is filled
inline constexpr int kLineAreaSize = 32;       ///< a world area's hexes a side
inline constexpr int kLineAreaGrid = 8;        ///< areas a row of the world
inline constexpr int kLineAreaCount = 64;
inline constexpr int kLineLayerCount = 8;      ///< terrain layers 0..7
inline constexpr uint16_t kLineChoiceBattle = 0x40;  ///< map choice bit 6: the battle map
inline constexpr int kLineBuildingColumn = 32; ///< world buildings label at column + 32

// Byte 3 of a cell.
inline constexpr uint8_t kLineRoad = 0x01;
inline constexpr uint8_t kLineRailway = 0x02;
inline constexpr uint8_t kLineBuilding = 0x04;

/// One hex of the buffer (4 bytes).
struct LineCell {
    uint8_t code = 0;    ///< the map byte: terrain code, road 0x40, railway 0x80
    uint8_t layers = 0;  ///< `LineLayerTable` of the terrain code
    uint8_t edges = 0;   ///< layer b set where some neighbour lacks it
    uint8_t flags = 0;   ///< kLineRoad, kLineRailway, kLineBuilding
};
static_assert(sizeof(LineCell) == 4);

/// The line buffer of the window.
struct LineMapBuffer {
    std::array<LineCell, kLineGridSize * kLineGridSize> cells{};
    /// Place number + 1 at a place's hexes; for a world area, world building number + 1 at
    /// column + 32 of its hex. 16 bits, so every one of the 1,024 buildings keeps its number.
    std::array<uint16_t, kLineGridSize * kLineGridSize> labels{};
    int columns = 0;     ///< the filled extent
    int rows = 0;
    int worldX = 0;      ///< world hex of cell (0, 0)
    int worldY = 0;

    LineCell& Cell(int x, int y) { return cells[size_t(y) * kLineGridSize + size_t(x)]; }
    const LineCell& Cell(int x, int y) const { return cells[size_t(y) * kLineGridSize + size_t(x)]; }
    uint16_t& Label(int x, int y) { return labels[size_t(y) * kLineGridSize + size_t(x)]; }
    uint16_t Label(int x, int y) const { return labels[size_t(y) * kLineGridSize + size_t(x)]; }
};

/// Whether a map choice shows the battle map.
constexpr bool ShowsBattleMap(int mapChoice) { return (mapChoice & kLineChoiceBattle) != 0; }
/// Whether `area` names a world area.
constexpr bool IsLineArea(int area) { return area >= 0 && area < kLineAreaCount; }

/// `BuildLineMapData`: the buffer of the battle map (choice bit 6) or of world area
/// `mapChoice` (0..63; any other number fills nothing).
void BuildLineMapData(LineMapBuffer& buffer, int mapChoice);

/// The layers of the neighbour of (x, y) in line direction `bit` (0 left .. 5 up-left): a
/// neighbour off the 64 × 64 grid counts as terrain code 0.
uint8_t LineNeighbourLayers(const LineMapBuffer& buffer, int x, int y, int bit);
/// The directions whose neighbour has layer `layer`.
uint8_t LineLayerMask(const LineMapBuffer& buffer, int x, int y, int layer);
/// The directions whose neighbour has a flag of `flag` (kLineRoad or kLineRailway).
uint8_t LineFlagMask(const LineMapBuffer& buffer, int x, int y, uint8_t flag);

/// Visible columns and rows of a map area of w × h: at least 2, at most the extent.
ViewCounts LineVisibleCounts(int w, int h, const ViewMetrics& m, int extentColumns, int extentRows);
/// The origin kept so that `count` hexes from it stay inside `extent` (not below 0).
int ClampLineOrigin(int origin, int count, int extent);

/// The origin that following the view map gives, or none while a world area is shown or
/// following is off.
std::optional<ViewHex> LineFollowOrigin(ViewHex viewOrigin, ViewCounts viewCounts, ViewCounts lineCounts,
                                        bool showsBattle, bool following);
