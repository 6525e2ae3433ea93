// The table windows' shared arithmetic: cell and button places in the three list cells,
// scrolled and not, the rows drawn, the row under a point and the selection sort.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "windows/list_geometry.h"
#include "windows/troop_table.h"
#include "windows/unit_table.h"

namespace {

struct PlaceCase {
    int cellWidth;
    int firstOptional;
    int column;
    ListColumnPlace place;
};

TEST(ListGeometry, TroopColumnsInEachCellScrolledAndNot)
{
    const PlaceCase cases[] = {
        {6, 0, 0, {4, 14, true}},    {6, 0, 1, {22, 152, true}},  {6, 0, 2, {178, 38, true}},
        {6, 0, 3, {220, 20, true}},  {7, 0, 0, {4, 15, true}},    {7, 0, 1, {23, 176, true}},
        {7, 0, 2, {203, 43, true}},  {7, 0, 3, {250, 22, true}},  {8, 0, 1, {24, 200, true}},
        {8, 0, 2, {228, 48, true}},  {8, 0, 3, {280, 24, true}},
        // One step right hides "機数"; the next column takes its place, "M" and the name stay.
        {8, 1, 0, {4, 16, true}},    {8, 1, 1, {24, 200, true}},  {8, 1, 2, {228, 48, false}},
        {8, 1, 3, {228, 24, true}},  {6, 1, 3, {178, 20, true}},
        // At the limit only "搭載" is left beside the fixed columns.
        {8, 8, 9, {228, 136, false}}, {8, 8, 10, {228, 136, true}},
    };
    for (const PlaceCase& c : cases) {
        const auto places = PlaceListColumns(kTroopColumnChars, kTroopFixedColumns, c.firstOptional, c.cellWidth);
        EXPECT_EQ(places[size_t(c.column)], c.place)
            << "W " << c.cellWidth << " scrolled " << c.firstOptional << " column " << c.column;
    }
}

TEST(ListGeometry, UnitTypeColumnsInEachCellScrolledAndNot)
{
    const PlaceCase cases[] = {
        {6, 0, 1, {22, 152, true}}, {6, 0, 2, {178, 26, true}}, {6, 0, 3, {208, 32, true}},
        {7, 0, 1, {23, 176, true}}, {7, 0, 2, {203, 29, true}}, {7, 0, 3, {236, 36, true}},
        {8, 0, 2, {228, 32, true}}, {8, 0, 3, {264, 40, true}},
        // Three steps right: "国", "移動" and "燃料" go, "耐久" starts where "国" stood.
        {8, 3, 4, {228, 40, false}}, {8, 3, 5, {228, 40, true}}, {7, 3, 5, {203, 36, true}},
        // At the limit only "変形" is left beside the fixed columns.
        {8, 10, 12, {228, 40, true}},
    };
    for (const PlaceCase& c : cases) {
        const auto places = PlaceListColumns(kUnitColumnChars, kUnitFixedColumns, c.firstOptional, c.cellWidth);
        EXPECT_EQ(places[size_t(c.column)], c.place)
            << "W " << c.cellWidth << " scrolled " << c.firstOptional << " column " << c.column;
    }
    // The frame's buttons are H + 2 high.
    const auto buttons = PlaceHeaderButtons(kUnitColumnChars, kUnitFixedColumns, 0, 8, 22);
    EXPECT_EQ(buttons[0], (PixelRect{4, 2, 20, 24}));
    EXPECT_EQ(buttons[12].left, 4 + 20 + 204 + 36 + 4 * 44 + 52 + 44 + 92 + 92 + 76);
}

TEST(ListGeometry, HeaderButtonsFollowTheColumnsAndHideScrolledOnes)
{
    const auto buttons = PlaceHeaderButtons(kTroopColumnChars, kTroopFixedColumns, 3, 7, 18);
    EXPECT_EQ(buttons[0], (PixelRect{4, 2, 19, 20}));
    EXPECT_EQ(buttons[1], (PixelRect{23, 2, 199, 20}));
    for (int c = 2; c <= 4; ++c)
        EXPECT_EQ(buttons[size_t(c)].top, kListHiddenButtonY) << c;
    EXPECT_EQ(buttons[5], (PixelRect{203, 2, 239, 20}));  // "燃料" where "機数" stood
}

struct RowCase {
    int y, cellHeight, top, headerRows, row;
};

TEST(ListGeometry, RowUnderAPointAtRowBordersAndInTheBand)
{
    const RowCase cases[] = {
        // The troop table: its band counts as a row above the first.
        {0, 16, 0, 1, -1}, {19, 16, 0, 1, -1}, {20, 16, 0, 1, 0},  {39, 16, 0, 1, 0},
        {40, 16, 0, 1, 1}, {20, 16, 5, 1, 5},  {21, 18, 0, 1, -1}, {22, 18, 0, 1, 0},
        {23, 20, 0, 1, -1}, {24, 20, 2, 1, 2},
        // The unit-type list child: rows from y 0.
        {0, 16, 0, 0, 0},  {19, 16, 0, 0, 0},  {20, 16, 0, 0, 1},  {47, 20, 3, 0, 4},
    };
    for (const RowCase& c : cases)
        EXPECT_EQ(ListRowAt(c.y, c.cellHeight, c.top, c.headerRows), c.row) << "y " << c.y << " H " << c.cellHeight;
}

TEST(ListGeometry, ScrollLimitAndTopRowPullBack)
{
    EXPECT_EQ(ListScrollLimit(10, 4), 6);
    EXPECT_EQ(ListScrollLimit(3, 4), 0);
    EXPECT_EQ(PullBackTopRow(5, 10, 4), 5);  // the last page is still full
    EXPECT_EQ(PullBackTopRow(8, 10, 4), 6);
    EXPECT_EQ(PullBackTopRow(2, 3, 4), 0);
}

TEST(ListGeometry, VisibleRowsSkipEmptyEntriesWithoutARow)
{
    const std::array<std::uint16_t, 8> rows = {5, 0, 7, 0, 0, 9, 11, 12};
    const std::vector<ListVisibleRow> expected = {{2, 7}, {5, 9}, {6, 11}};
    EXPECT_EQ(VisibleListRows(rows, 7, 1, 3), expected);
    EXPECT_EQ(VisibleListRows(rows, 7, 6, 3), (std::vector<ListVisibleRow>{{6, 11}}));  // stops at the count
    EXPECT_TRUE(VisibleListRows(rows, 0, 0, 3).empty());
}

TEST(ListGeometry, SelectionSortKeepsTiesOnlyWhereNoSwapMovedThem)
{
    struct SortCase {
        std::vector<std::uint16_t> rows;
        std::vector<int> keys;
        ListSortOrder order;
        std::vector<std::uint16_t> sorted;
    };
    const SortCase cases[] = {
        {{1, 2, 3}, {1, 2, 2}, ListSortOrder::Descending, {2, 3, 1}},
        {{1, 2, 3}, {1, 1, 2}, ListSortOrder::Descending, {3, 2, 1}},  // the swap moved 1 behind 2
        {{1, 2, 3, 4}, {3, 1, 1, 2}, ListSortOrder::Ascending, {2, 3, 4, 1}},
        {{4}, {9}, ListSortOrder::Descending, {4}},
    };
    for (SortCase c : cases) {
        SelectionSortRows(c.rows, c.keys, c.order);
        EXPECT_EQ(c.rows, c.sorted);
    }
}

}  // namespace
