// The battle's division table "戦闘軍団表" and the area table "地域表": rows, cells, layouts and
// the area rows under a point.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/window_rules.h"
#include "windows/info_layout.h"

inline constexpr int kDivListColumns = 5;      ///< flag, name, side, arrival, troops
inline constexpr int kDivListColumnLimit = 4;  ///< first column shown 0..4
inline constexpr int kDivListColumnPage = 2;
inline constexpr int kAreaListColumns = 4;

/// The division table's view state.
struct DivListView {
    std::vector<uint8_t> rows;  ///< participant entry + 1 of each row
    int top = 0;
    int firstColumn = 0;
    int rowsFit = 0;
    int width = 0, height = 0;
    int verticalLimit = 0;
};

/// The area table's view state: one row per area.
struct AreaListView {
    int top = 0;
    int rowsFit = 0;
    int width = 0, height = 0;
    int verticalLimit = 0;
};

/// The division table's rebuild: every participant entry with a camp, in entry order; the
/// first column shown back to 0, and the vertical limit and top row recomputed as a size change
/// does, so that added divisions can be reached and a shorter list leaves no empty window.
void RebuildDivList(DivListView& view, const TableCharCell& cell);
/// The entry-side word of a keypad code 0..9; nothing for any other.
std::string EntrySideText(int side);
/// "予定" while the participant arrives in a later turn than the battle's current one.
std::string ArrivalText(int arrivalTurn);
void LayoutDivList(DivListView& view, const TableCharCell& cell, int width, int height);
void PaintDivList(InfoItems& items, const DivListView& view, const TableCharCell& cell);

/// "%c%c" with A + column and 1 + row of area index 0..63.
std::string AreaCodeText(int area);
/// "首", "港" and "空" for a capital, a port and an airfield, "　" for each one missing.
std::string AreaFacilityText(int area);
void LayoutAreaList(AreaListView& view, const TableCharCell& cell, int width, int height);
void PaintAreaList(InfoItems& items, const AreaListView& view, const TableCharCell& cell);
/// The area index under height `y`, or -1: beyond the areas, or in the heading band.
int AreaRowAt(const AreaListView& view, const TableCharCell& cell, int y);
