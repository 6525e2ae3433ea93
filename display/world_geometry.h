// Geometry of the world map window: the three sizes, the grid of area cells, the scaled lengths
// inside a cell, where the division markers and target flags of an area stand, and what a
// point of the grid hits. Qt-free, so the hit test is a table test of the core.
#pragma once

#include <array>
#include <cstdint>

#include "data/campaign_types.h"
#include "data/force_types.h"

inline constexpr int kWorldSizes = 3;        ///< size indexes 0 small, 1 medium, 2 large
inline constexpr int kWorldModes = 5;        ///< display modes 0..4
inline constexpr int kWorldGridLeft = 23;    ///< the hit test counts from the grid origin
inline constexpr int kWorldGridTop = 63;
inline constexpr int kWorldCellLeft = 24;    ///< the first cell; one frame pixel shows between cells
inline constexpr int kWorldCellTop = 64;
inline constexpr int kWorldMarkersPerRow = 3;
inline constexpr int kWorldHitMarkers = 6;   ///< two rows of markers can be hit

// Display modes.
inline constexpr int kWorldModeTerrain = 0;
inline constexpr int kWorldModeTerritory = 1;
inline constexpr int kWorldModeDivisions = 2;
inline constexpr int kWorldModeGrade = 3;
inline constexpr int kWorldModeLinks = 4;

/// One row of the size table.
struct WorldSizeRow {
    int command;          ///< size command 512, 528, 544
    const char* frameFile;
    int cell;             ///< cell size c
    int buttonStep;       ///< distance of the six buttons
    int nameX, nameY;     ///< the battle area's name
    int hintX, hintY;     ///< the movement hint
    int hintRight;        ///< right edge of the hint rectangle
};
extern const std::array<WorldSizeRow, kWorldSizes> WorldSizeTable;

/// The row of size index `size`, clamped to 0..2.
const WorldSizeRow& WorldSize(int size);
/// s(n): a length laid out for 32-pixel cells, scaled to the size.
int WorldScaled(int size, int n);

/// A rectangle, right and bottom exclusive.
struct WorldRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const WorldRect&) const = default;
};
/// The cell of `area`: at (24 + c·x, 64 + c·y), c − 1 wide and high.
WorldRect WorldCellRect(int size, int area);
/// The grid rectangle with its right and bottom edges: (23, 63)–(8c + 24, 8c + 64) inclusive.
WorldRect WorldGridRect(int size);
/// The battle-area frame: the cell to (X + c − 1, Y + c − 1), widened by c / 2 toward the inner
/// neighbours (`widen`), or the marked area's plain cell.
WorldRect WorldAreaFrameRect(int size, int area, bool widen);
/// The label and the movement-hint rectangles.
WorldRect WorldLabelRect();
WorldRect WorldHintRect(int size);

/// Column and row of a point relative to the grid origin, limited to 0..7: the grid's right and
/// bottom edges would give 8.
int WorldGridColumn(int size, int px);
/// The area under a client point for a drop; −1 outside the grid rectangle.
int WorldDropArea(int size, int x, int y);

/// What the world map reads for its markers and its hit test; the game's tables by default.
struct WorldMapView {
    const Area* areas = nullptr;
    const Division* divisions = nullptr;
    const uint8_t* divisionCount = nullptr;  ///< per area, placed divisions
    const uint8_t* sightMask = nullptr;      ///< per area, the camps that see it
    const uint8_t* targetCount = nullptr;    ///< per area, the player's divisions heading there
    bool fog = false;
    uint8_t playerCamp = 0;
    uint8_t playerSide = 0;
    uint8_t phase = 0;
};
/// The view over the game's tables.
WorldMapView CurrentWorldMapView();

/// Whether `division` stands in the area as a marker: a camp, not carried, its area there.
bool IsWorldMarkerDivision(const Division& division, int area);
/// Whether the player's side sees the area (every area while fog of war is off).
bool IsAreaSeenByPlayer(const WorldMapView& view, int area);
/// The divisions (numbers 1..128) marked in `area` in number order, at most `max`; answers the
/// count. None when the area has no placed division or, under fog, is not seen.
int ListWorldMarkers(const WorldMapView& view, int area, uint8_t* numbers, int max);
/// The player's divisions heading for `area` (numbers), for its target flags; answers the count.
int ListWorldTargetFlags(const WorldMapView& view, int area, uint8_t* numbers, int max);
/// The colour of a division's marker: its camp, or 9 for a player's division with a target in
/// the strategy phase.
int WorldMarkerColour(const WorldMapView& view, const Division& division);
/// Top-left of the k-th marker (from 0) relative to the cell.
struct WorldOffset {
    int x = 0, y = 0;
    bool operator==(const WorldOffset&) const = default;
};
WorldOffset WorldMarkerOffset(int size, int k);

// Kinds of a hit (and of the objects dragged from the window).
inline constexpr int kWorldHitArea = 1;
inline constexpr int kWorldHitCamp = 16;
inline constexpr int kWorldHitDivision = 128;

/// `HitTestWorldMap`: what point (px, py), relative to (23, 63), hits in `mode`: kind << 16 |
/// index; an area index, a capital's camp or a division number.
uint32_t HitTestWorldMap(int px, int py, int mode, int size, const WorldMapView& view);
constexpr int WorldHitKind(uint32_t hit) { return int(hit >> 16); }
constexpr int WorldHitIndex(uint32_t hit) { return int(hit & 0xFFFF); }
/// The area a hit stands for: the area, the camp's capital area, the division's area; −1 for none.
int WorldHitArea(uint32_t hit, const WorldMapView& view, const Camp* camps);

/// The areas code 3 redraws: n and n − 9, n − 8, n − 7, n − 1, n + 1, n + 7, n + 8, n + 9 that lie
/// in 0..63 (the index arithmetic does not stop at the row ends); n itself only when it is one.
int WorldNeighbourRedraws(int area, int out[9]);

/// The reach outline of one area: the closed line through (X, Y), (X + c − 2, Y), (X + c − 2,
/// Y + c − 2), (X, Y + c − 2).
struct WorldOutlineSquare {
    int x = 0, y = 0, side = 0;  ///< corner and c − 2
};
/// The outline squares of a reach map: every area of value 1..63, except an area whose capital
/// marker is the player's camp and where 3 or more divisions are placed. Answers the count.
int WorldReachOutline(int size, const int8_t reach[kAreaCount], const WorldMapView& view,
                      WorldOutlineSquare out[kAreaCount]);
