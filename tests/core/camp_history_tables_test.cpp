// The camp and history tables: home areas, camp rows, history rows and their layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tables_fixture.h"
#include "windows/camp_history_tables.h"

namespace {

// The camp and history tests fill the global tables, lay a view out, paint it into a list of items
// and check positions and texts there. Each runs once per cell size, so expected coordinates are
// written in W and H; a change to a margin must hold for every size.
struct CellCase {
    int w, h;
};

TEST(FormatHomeArea, NoHomeAndAreaCodes)
{
    EXPECT_EQ(FormatHomeArea("空軍", 0), "空軍:--");
    // Area numbers start at 1, with 0 meaning none. For 11 the index is 10: 10 % 8 = 2 gives
    // column C and 10 / 8 = 1 gives row 2.
    EXPECT_EQ(FormatHomeArea("海軍", 11), "海軍:C2");
    EXPECT_EQ(FormatHomeArea("陸軍", 1), "陸軍:A1");
    EXPECT_EQ(FormatHomeArea("陸軍", 64), "陸軍:H8");
}

class CampHistoryGeometry : public ::testing::TestWithParam<CellCase> {
protected:
    // The tests write to global tables, so each case needs them reset before it starts.
    void SetUp() override { ResetGameTables(); }
    // Finds the first item whose text matches exactly, or null. The pointer points into the list,
    // so it must not be used after the list changes.
    static const InfoItem* Text(const InfoItems& items, const std::string& text)
    {
        auto it = std::find_if(items.begin(), items.end(), [&](const InfoItem& i) { return i.text == text; });
        return it == items.end() ? nullptr : &*it;
    }
};

TEST_P(CampHistoryGeometry, CampRowsTwoLinesEach)
{
    const TableCharCell cell{GetParam().w, GetParam().h};
    // A row holds two text lines plus 8 pixels of spacing: 40 pixels for a cell height of 16.
    const int W = cell.width, H = cell.height, row = 2 * H + 8;
    Camp& third = Camps[2];
    std::strcpy(third.name, "Third");
    third.series = 2;
    third.areaCount = 5;
    third.divisionCount = 3;
    third.troopCount = 41;
    third.capitalArea = 10;
    third.airBase = 0;
    third.navyBase = 11;
    third.budget = 12345;
    third.industry = 678;
    third.fuel = 9;
    CampListView view;
    // The 5 spare pixels are too few for a fourth row, so three rows fit and the scroll limit is 8
    // - 3 = 5.
    LayoutCampList(view, cell, 90 * W, 3 * row + 5);
    EXPECT_EQ(view.rowsFit, 3);
    EXPECT_EQ(view.verticalLimit, 5);
    // The top row is a 0-based index, so 2 puts Camps[2], which is camp number 3, on the first
    // row.
    view.top = 2;
    InfoItems items;
    PaintCampList(items, view, cell);
    EXPECT_EQ(items[0].top, 0);
    EXPECT_EQ(items[0].bottom, 2 * H + 8);
    const InfoItem* name = Text(items, "Third");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->kind, InfoItemKind::CampPanel);
    EXPECT_EQ(name->camp, 3);
    EXPECT_EQ(name->left, 4);
    EXPECT_EQ(name->right, 21 * W + 8);
    EXPECT_EQ(name->top, 2);
    const InfoItem* series = Text(items, "アメリカ系");
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->left, 21 * W + 16);
    EXPECT_NE(Text(items, "領土:5"), nullptr);
    const InfoItem* forces = Text(items, "3:41");
    ASSERT_NE(forces, nullptr);
    EXPECT_TRUE(forces->flags & kItemRight);
    const InfoItem* army = Text(items, "陸軍:B2");
    ASSERT_NE(army, nullptr);
    EXPECT_EQ(army->left, 4);
    EXPECT_EQ(army->top, 2 + H + 2);
    EXPECT_NE(Text(items, "空軍:--"), nullptr);
    EXPECT_NE(Text(items, "海軍:C2"), nullptr);
    EXPECT_NE(Text(items, "12345$"), nullptr);
    EXPECT_NE(Text(items, "678ｴ"), nullptr);
    const InfoItem* fuel = Text(items, "9#");
    ASSERT_NE(fuel, nullptr);
    // Fuel is the sixth column of the second line, five steps of 8 * W + 12 from the left margin:
    // 304 when W is 6.
    EXPECT_EQ(fuel->left, 4 + 5 * (8 * W + 12));

    // Rows under points, and nothing below the eighth camp of a tall table.
    EXPECT_EQ(CampRowAt(view, cell, 0), 3);
    EXPECT_EQ(CampRowAt(view, cell, row - 1), 3);
    EXPECT_EQ(CampRowAt(view, cell, row), 4);
    LayoutCampList(view, cell, 90 * W, 12 * row);
    EXPECT_EQ(view.top, 0);  // pulled back: all eight fit
    EXPECT_EQ(view.verticalLimit, 0);
    EXPECT_EQ(CampRowAt(view, cell, 7 * row), 8);
    EXPECT_EQ(CampRowAt(view, cell, 8 * row), -1);
}

TEST_P(CampHistoryGeometry, HistoryRowsLayoutAndScrollToTheEnd)
{
    const TableCharCell cell{GetParam().w, GetParam().h};
    const int H = cell.height;
    History->count = 12;
    for (int i = 0; i < 12; ++i)
        History->entries[i] = {kHistoryWeekEnd, 0, 0, uint8_t(i + 1)};
    HistListView view;
    view.width = 300;
    // Five whole rows and 3 pixels of a sixth: the sixth is still painted but does not count as
    // fitting, so the limit is 12 - 5 = 7.
    view.height = 5 * (H + 4) + 3;
    view.count = 12;
    LayoutHistList(view, cell);
    EXPECT_EQ(view.rowsFit, 5);
    EXPECT_EQ(view.verticalLimit, 7);
    InfoItems items;
    PaintHistList(items, view, cell);
    ASSERT_EQ(items.size(), 12u);  // six row panels, each with its sentence
    EXPECT_EQ(items[0].top, 0);
    EXPECT_EQ(items[0].bottom, H + 4);
    EXPECT_EQ(items[1].left, 4);
    EXPECT_EQ(items[1].right, 296);
    EXPECT_EQ(items[1].top, 2);
    EXPECT_EQ(items[1].text, "第1週 終了");

    ScrollHistToEnd(view, cell, 12);
    EXPECT_EQ(view.top, 7);
    items.clear();
    PaintHistList(items, view, cell);
    // With the top at 7 the first row shows entries[7], whose week is 8.
    EXPECT_EQ(items[1].text, "第8週 終了");
    EXPECT_EQ(items.size(), 11u);  // the sixth row past the end is an empty panel

    // A new entry: its row can be scrolled to at once, and the rows shown stay.
    History->entries[12] = {kHistoryWeekEnd, 0, 0, 13};
    History->count = 13;
    RecountHistList(view, cell, 13);
    // 13 entries less 5 rows gives 8, while the top stays at 7.
    EXPECT_EQ(view.verticalLimit, 8);
    EXPECT_EQ(view.top, 7);

    // 3 - 5 would be negative, so the limit stops at 0 and pulls the top back from 7.
    view.count = 3;  // fewer entries than fit: back to the top
    LayoutHistList(view, cell);
    EXPECT_EQ(view.top, 0);
    EXPECT_EQ(view.verticalLimit, 0);
}

INSTANTIATE_TEST_SUITE_P(ListCells, CampHistoryGeometry,
                         ::testing::Values(CellCase{6, 16}, CellCase{7, 18}, CellCase{8, 20}));

}  // namespace
