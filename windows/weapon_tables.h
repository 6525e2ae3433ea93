// The master-data tables: weapons "武装表", terrain "地形表" and move types "移動型式表" — their
// rows, painted headers, layouts and the weapon rows under a point.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/window_rules.h"
#include "windows/info_layout.h"

inline constexpr int kWeaponClassShown = 8;      ///< target-class columns of the weapon table
inline constexpr int kWeaponClassLimit = 7;      ///< first class shown 0..7
inline constexpr int kMoveListRows = 16;         ///< move types 0..15 are listed
inline constexpr int kTerrainLineStep = 4;       ///< rows a terrain-table line step moves
inline constexpr int kTerrainIconSize = 16;
inline constexpr int kTerrainIconsPerRow = 32;

/// The weapon table's view state.
struct WeaponListView {
    std::vector<uint8_t> rows;  ///< weapon numbers
    int top = 0;
    int firstClass = 0;         ///< index into the shown classes, 0..7
    int rowsFit = 1;
    int width = 0, height = 0;
    int verticalLimit = 0;
};

/// The terrain table's view state.
struct HexListView {
    std::vector<uint8_t> rows;  ///< terrain code + 1 of each listed code
    int top = 0;
    int rowsFit = 0;
    int width = 0, height = 0;
    int verticalLimit = 0;
};

/// A column of the move-type table.
struct MoveColumn {
    enum Kind { Railway, Road, Building, Terrain } kind;
    int index;  ///< building class or natural terrain code
};

/// The move-type table's view state.
struct MoveListView {
    std::vector<MoveColumn> columns;
    int top = 0;
    int firstColumn = 0;
    int rowsFit = 0;
    int columnsFit = 0;
    int width = 0, height = 0;
    int verticalLimit = 0;
    int horizontalLimit = 0;
};

/// Every weapon whose range, penetration or power is not 0, in weapon order.
std::vector<uint8_t> BuildWeaponRows();
/// The three header pieces of a target-class label, each one double-byte character.
std::vector<std::string> WeaponClassPieces(const char* label);
void LayoutWeaponList(WeaponListView& view, const TableCharCell& cell, int width, int height);
void PaintWeaponList(InfoItems& items, const WeaponListView& view, const TableCharCell& cell);
/// The list index under height `y` ((y - 3H) / (2H + 8) + top row), or -1 outside the list.
int WeaponRowAt(const WeaponListView& view, const TableCharCell& cell, int y);
/// The weapon of the row under `y` that drags and double clicks take, or -1 (also for a row
/// holding weapon 0).
int WeaponAtPoint(const WeaponListView& view, const TableCharCell& cell, int y);

/// Terrain code + 1 of every listed code 0..63, in code order.
std::vector<uint8_t> BuildHexRows();
/// Row height of the terrain table: H + 4, at least 24.
int HexRowHeight(const TableCharCell& cell);
/// "%d%%" with the defence percent cut to three characters.
std::string TerrainDefenceText(int percent);
void LayoutHexList(HexListView& view, const TableCharCell& cell, int width, int height);
/// `hasIcons`: whether the terrain icons could be loaded; without them the cells stay empty.
void PaintHexList(InfoItems& items, const HexListView& view, const TableCharCell& cell, bool hasIcons);

/// Railway, road, building classes 0..6, then the listed natural terrain codes.
std::vector<MoveColumn> BuildMoveColumns();
/// The vertical header text of a column.
std::string MoveColumnLabel(const MoveColumn& column);
/// The cost of move type `moveType` in `column` (0 impassable).
int MoveColumnCost(int moveType, const MoveColumn& column);
void LayoutMoveList(MoveListView& view, const TableCharCell& cell, int width, int height);
void PaintMoveList(InfoItems& items, const MoveListView& view, const TableCharCell& cell);
