// The arithmetic that every table window shares: cells and header buttons measured in the
// list cell W × H, the rows that fit, scroll limits, the rows drawn and the row under a point,
// and the one selection sort of the sorting tables.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "shell/window_rules.h"
#include "windows/info_layout.h"

/// A cell for `chars` characters is a panel chars·W + 8 wide ...
constexpr int ListCellWidth(int chars, int cellWidth) { return chars * cellWidth + 8; }
/// ... and the next cell starts chars·W + 12 further right (a 4-pixel gap).
constexpr int ListCellStep(int chars, int cellWidth) { return chars * cellWidth + 12; }

inline constexpr int kListFirstCellX = 4;      ///< the first cell and button of a row
inline constexpr int kListHeaderButtonY = 2;   ///< header buttons in view
inline constexpr int kListHiddenButtonY = -50; ///< header buttons of columns scrolled out

/// Where one column lies in a row: its left edge and width; `shown` false for a column
/// scrolled out of view (it then takes no room).
struct ListColumnPlace {
    int left = 0;
    int width = 0;
    bool shown = true;
    bool operator==(const ListColumnPlace&) const = default;
};

/// The places of the columns of `chars` (cells per column): the first `fixedColumns` always
/// shown, then the optional ones from `fixedColumns + firstOptional` on, left to right from
/// `kListFirstCellX` with the usual steps.
std::vector<ListColumnPlace> PlaceListColumns(std::span<const int> chars, int fixedColumns, int firstOptional,
                                              int cellWidth);

/// The header buttons over those columns: y `kListHeaderButtonY`, or `kListHiddenButtonY` for
/// the columns scrolled out, `height` high.
std::vector<PixelRect> PlaceHeaderButtons(std::span<const int> chars, int fixedColumns, int firstOptional,
                                          int cellWidth, int height);

/// The limit of a vertical scroll: the rows beyond the last full page, never below 0.
constexpr int ListScrollLimit(int count, int fit) { return count - fit > 0 ? count - fit : 0; }

/// The top row after a size change or a recount: pulled back so that the last page stays full.
int PullBackTopRow(int top, int count, int fit);

/// The list index under height `y` of a window whose rows are H + 4 apart from y 0, with
/// `headerRows` rows' room above the first one (the troop table's band counts one row).
/// May be negative or past the list; the callers test it.
constexpr int ListRowAt(int y, int cellHeight, int top, int headerRows)
{
    return y / (cellHeight + 4) + top - headerRows;
}

/// One row to draw: its list index and its entry.
struct ListVisibleRow {
    int index = 0;
    int entry = 0;
    bool operator==(const ListVisibleRow&) const = default;
};

/// The rows drawn from `top`: at most `maxDrawn`, stopping at the end of the list; empty entries
/// (0) are skipped without taking a row's place.
std::vector<ListVisibleRow> VisibleListRows(std::span<const std::uint16_t> rows, int count, int top,
                                            int maxDrawn);

enum class ListSortOrder { Descending, Ascending };

/// The tables' selection sort: for each position j, the first row at or after j with the best
/// key (a later row replaces the best only when strictly better) is swapped into j. `keys`
/// runs parallel to `rows` and is swapped with it, so no key is computed per comparison.
void SelectionSortRows(std::span<std::uint16_t> rows, std::span<int> keys, ListSortOrder order);

// Items of the tables' paints.

/// A panel's flags for text right-aligned in the list cell's metrics (the toolkit's
/// right-aligned and table-cell bits).
inline constexpr int kListCellRight = 0x88;
/// Text colour of a panel that keeps the panel's own.
inline constexpr int kListDefaultText = -1;

/// A panel item from (l, t) to (r, b), right and bottom exclusive, its text in `rgb` (0xRRGGBB).
void AddListPanel(InfoItems& items, int l, int t, int r, int b, int flags, std::string text = {},
                  int rgb = kListDefaultText);
