// The cell layout of a hex picture set, shared by the renderer that reads the sets and the
// content builder that draws them: cells W × H, cell (column, row) at x = column × W,
// y = row × H.
#pragma once

namespace hex_set {

inline constexpr int kCellsPerRow = 32;
inline constexpr int kSetRows = 7;  ///< rows 0..5 and a blank row 6, which the hex-frame pass also touches

inline constexpr int kRowTerrain = 0;        ///< cell = terrain code 0..31
inline constexpr int kRowBuildings = 1;      ///< cell = building code − 32
inline constexpr int kRowBuildingMasks = 3;  ///< the same cells as row 1
inline constexpr int kRowOverlays = 5;

// Cells of row 5.
inline constexpr int kCellHexMask = 0;
inline constexpr int kCellShade = 2;          ///< AND
inline constexpr int kCellFrame = 3;          ///< AND
inline constexpr int kCellLight = 5;          ///< OR
inline constexpr int kCellReach = 6;          ///< OR
inline constexpr int kCellMerge = 7;          ///< OR
inline constexpr int kCellOwnerGround = 8;    ///< + owner 0..8
inline constexpr int kCellCampHighlight = 19; ///< + camp 1..8
inline constexpr int kCellAttack = 28;
inline constexpr int kCellAttackMask = 30;

}  // namespace hex_set
