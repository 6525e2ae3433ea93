// The unit-type table "兵器表": rows read again from "UNIT32.DAT", rebuilt by mark, by unit
// type or by weapon series under a series filter, sorted by the other columns; its cell texts
// and the items of a paint of its list child.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/master_types.h"
#include "shell/window_rules.h"
#include "windows/info_layout.h"

inline constexpr int kUnitColumnCount = 13;
inline constexpr int kUnitFixedColumns = 2;  ///< "M" and the name never scroll out
inline constexpr int kUnitColumnRange = 8;   ///< the horizontal bar's range 0..8 ...
inline constexpr int kUnitColumnLimit = 10;  ///< ... and the limit its steps stop at
inline constexpr int kUnitColumnPage = 10;
inline constexpr int kUnitSeriesFilters = 11;  ///< filters 1..11, the weapon series
inline constexpr int kUnitSeriesOff = 13;      ///< a series no rebuild lists

/// Cells per column: M, ユニット名, 国, 移動, 燃料, 耐久, 装甲, 価格, 行動, 所属, 格納庫, 搭乗種類, 変形.
inline constexpr std::array<int, kUnitColumnCount> kUnitColumnChars = {1, 24, 3, 4, 4, 4, 4, 5, 4, 10, 10, 8, 4};
extern const std::array<const char*, kUnitColumnCount> kUnitColumnLabels;

// The list child's commands: rebuilds 100..102, sorts 103..112.
inline constexpr int kUnitByMark = 100;
inline constexpr int kUnitByType = 101;
inline constexpr int kUnitBySeries = 102;
inline constexpr int kUnitSortFirst = 103;
inline constexpr int kUnitSortLast = 112;

/// What a row keeps of its record of "UNIT32.DAT".
struct UnitListRow {
    std::int8_t moves = 0;         ///< of armament pack 1
    std::int8_t action = 0;
    std::int8_t armour = 0;
    std::uint16_t cruise = 0;
    std::uint16_t durability = 0;
    std::uint8_t carrierSlots = 0;      ///< non-zero carrier slot kinds among the eight
    std::uint8_t hangarReversed = 0;    ///< carried-class bits, bit 0 as bit 7
    std::uint8_t boardingReversed = 0;  ///< cargo-class bits, bit 0 as bit 7
    std::uint16_t transform = 0;        ///< the unit type it transforms into, 0 none
    std::uint8_t series = 0;            ///< the record's own weapon series
};

/// The view state; the series filter outlives the window, the rows live while it is open.
struct UnitListState {
    std::vector<UnitListRow> block;              ///< row n − 1 of unit type n; empty while closed
    std::array<std::uint16_t, kUnitTypeCount> rows{};  ///< unit-type numbers in display order
    int count = 0;
    int filter = 0;       ///< 0 every series, else 1..11
    int top = 0;
    int fit = 0;
    int firstColumn = 0;  ///< first optional column shown
    int width = 0;        ///< the list child's client size
    int height = 0;
};
extern UnitListState TheUnitList;

/// A row of record `record`.
UnitListRow UnitRowOf(const UnitType& record);

/// Reads "UNIT32.DAT" through the data-file lookup into a fresh block: at most 896 records,
/// up to the first short read; lists every unit type of the file with a series. False, with the
/// game's messages, when the file does not open.
bool LoadUnitListRows(UnitListState& state);

/// A rebuild (100..102) from the unit index under the filter, or a sort (103..112) of the rows.
/// Answers whether the row count changed.
bool UnitListCommand(UnitListState& state, int id);

/// Size change of the list child: the rows that fit, the top row pulled back.
void LayOutUnitList(UnitListState& state, const TableCharCell& cell);
int UnitRowLimit(const UnitListState& state);
/// The list index under height `y` of the list child.
int UnitRowAt(const UnitListState& state, int y, const TableCharCell& cell);

/// The text of column 1 and 3..11 for unit type `unitNo` (UTF-8).
std::string UnitCellText(const UnitListState& state, int unitNo, int column);

/// The items of a paint of the list child.
void LayoutUnitList(InfoItems& items, const UnitListState& state, const TableCharCell& cell);
