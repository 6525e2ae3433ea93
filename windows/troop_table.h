// The troop table "戦闘部隊表": the player's troops on the battle map as rows, their sort keys,
// cell texts and colours, the layout of code 3 and the items of a paint.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/game_block.h"
#include "shell/window_rules.h"
#include "windows/info_layout.h"
#include "windows/list_geometry.h"

inline constexpr int kTroopListCapacity = 430;  ///< rows the list has room for
inline constexpr int kTroopColumnCount = 11;
inline constexpr int kTroopFixedColumns = 2;    ///< "M" and the name never scroll out
inline constexpr int kTroopColumnRange = 7;     ///< the horizontal bar's range 0..7 ...
inline constexpr int kTroopColumnLimit = 8;     ///< ... and the limit its steps stop at
inline constexpr int kTroopColumnPage = 8;

/// Cells per column: M, name, 機数, Lv, 被害, 燃料, 移動, 行動, 位置, 軍団名, 搭載.
inline constexpr std::array<int, kTroopColumnCount> kTroopColumnChars = {1, 24, 5, 2, 4, 4, 4, 4, 6, 16, 16};
/// Header labels; the name column's comes from the name kind.
extern const std::array<const char*, kTroopColumnCount> kTroopColumnLabels;
/// The name column's label of name kind 0 (unit type), 1 (troop) and 2 (commander).
extern const std::array<const char*, 3> kTroopNameLabels;

// Text colours of a cell, 0xRRGGBB (kListDefaultText the panel's own).
inline constexpr int kTroopRed = 0xFF0000;
inline constexpr int kTroopYellow = 0xF0F000;
inline constexpr int kTroopBlue = 0x0040FF;

/// The view state; it outlives the window.
struct TroopListState {
    std::array<std::uint16_t, kTroopListCapacity> rows{};  ///< troop numbers; 0 an empty entry
    int count = 0;        ///< rows 0..count − 1
    int key = 0;          ///< the column that sorted last
    int nameKind = 0;     ///< 0 unit-type, 1 troop, 2 commander name
    int top = 0;          ///< list index of the first row shown
    int fit = 0;          ///< rows that fit
    int firstColumn = 0;  ///< first optional column shown, 0..8
    int width = 0;        ///< client size
    int height = 0;
};
extern TroopListState TheTroopList;

/// Σ hp × 100 / Σ full over the living members; 100 for a troop without any.
int TroopHealthPercent(const Troop& troop);
/// 100 − the health; 0 when Σ full is 0.
int TroopDamagePercent(const Troop& troop);
/// The sort value of `key` (a larger value sorts first); 0 for the keys that do not sort.
int TroopSortValue(const Troop& troop, int key);

/// `BuildTroopRows`: the player's troops on the map, the first 430 in troop-number order,
/// sorted by `key`; answers the row count.
int BuildTroopRows(int key);
/// `ResortTroopRows`: rebuilds with `key`; −1 when any of the 430 entries changed, else the
/// row count.
int ResortTroopRows(int key);

/// The text of a cell and its colour.
struct TroopCell {
    std::string text;  ///< UTF-8
    int rgb = kListDefaultText;
    bool operator==(const TroopCell&) const = default;
};
/// Column 1..9 of troop number `troopNo` (the mark columns 0 and 10 have no text).
TroopCell TroopCellOf(int troopNo, int column, int nameKind);

/// Layout (code 3) for the stored client size: the rows that fit, the top row pulled back.
void LayOutTroopList(TroopListState& state, const TableCharCell& cell);
/// The vertical scroll limit.
int TroopRowLimit(const TroopListState& state);
/// The list index under height `y` of the client area (the band counts as one row).
int TroopRowAt(const TroopListState& state, int y, const TableCharCell& cell);
/// Top of the rows area: codes 0 and the vertical scroll repaint from here down.
constexpr int TroopRowsTop(const TableCharCell& cell) { return cell.height + 5; }

/// The items of a paint: the header band, then the rows from the top row.
void LayoutTroopTable(InfoItems& items, const TroopListState& state, const TableCharCell& cell);
