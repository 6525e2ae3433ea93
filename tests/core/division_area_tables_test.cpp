// The division and area tables: rows from the battle record, cells, layouts and rows under points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tables_fixture.h"
#include "windows/division_area_tables.h"

namespace {

// A character cell in pixels; the geometry tests below run once for each size and state their
// expected positions in terms of it.
struct CellCase {
    int w, h;
};

class DivisionTableTest : public GameTablesTest {
protected:
    /// Participant `entry` brings division `division` of `camp`, arriving in `arrival`.
    void Join(int entry, int camp, int division, int arrival, int side = 0)
    {
        // Entries count from 0 but division numbers from 1, so division n lives in Divisions[n -
        // 1]. Camp is written to both records to keep them in agreement, and the name "D" plus the
        // number lets a test find the row's text.
        BattleParticipant& p = TheBattleRecord.participants[entry];
        p.camp = uint8_t(camp);
        p.division = uint8_t(division);
        p.arrivalTurn = int8_t(arrival);
        p.side = int8_t(side);
        Divisions[division - 1].camp = uint8_t(camp);
        std::snprintf(Divisions[division - 1].name, sizeof Divisions[0].name, "D%d", division);
    }
    // The pointers refer into the caller's list, so they must not be used after it is cleared or
    // painted into again.
    static std::vector<const InfoItem*> Of(const InfoItems& items, InfoItemKind kind)
    {
        std::vector<const InfoItem*> found;
        for (const InfoItem& item : items)
            if (item.kind == kind)
                found.push_back(&item);
        return found;
    }
    // Returns the first item with exactly this text, or null when it was not painted; the pointer
    // lives as long as the list is unchanged.
    static const InfoItem* Text(const InfoItems& items, const std::string& text)
    {
        auto it = std::find_if(items.begin(), items.end(), [&](const InfoItem& i) { return i.text == text; });
        return it == items.end() ? nullptr : &*it;
    }
};

TEST_F(DivisionTableTest, FiveDivisionsOfTwoCampsInEntryOrderWithTheirFlags)
{
    // Camps are stored from index 0, so these are camps 2 and 5, whose series numbers come back as
    // the flag ids.
    Camps[1].series = 3;
    Camps[4].series = 7;
    Join(0, 2, 10, 0, 8);
    Join(2, 5, 11, 0, 2);
    Join(3, 2, 12, 3);
    Join(6, 5, 13, 0);
    Join(31, 2, 14, 5);
    TheBattleRecord.turn = 2;
    const TableCharCell cell{8, 20};
    DivListView view;
    view.height = 400;
    view.width = 700;
    RebuildDivList(view, cell);
    // Rows hold the entry index plus 1, so entries 0, 2, 3, 6 and 31 appear as 1, 3, 4, 7 and 32,
    // with the unused entries skipped.
    EXPECT_EQ(view.rows, (std::vector<uint8_t>{1, 3, 4, 7, 32}));
    InfoItems items;
    PaintDivList(items, view, cell);
    const auto flags = Of(items, InfoItemKind::Flag);
    ASSERT_EQ(flags.size(), 5u);
    const int series[] = {3, 7, 3, 7, 3};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(flags[i]->id, series[i]);
        EXPECT_EQ(flags[i]->value, 2);
        // A row is the cell height plus 4, here 24, and the flags start 6 pixels below the first
        // 20: the fifth one is at 20 + 6 + 4 * 24 = 122.
        EXPECT_EQ(flags[i]->top, 20 + 6 + i * 24);
    }
    EXPECT_NE(Text(items, "上"), nullptr);
    EXPECT_NE(Text(items, "下"), nullptr);
    int planned = 0;
    for (const InfoItem& item : items)
        planned += item.text == "予定" ? 1 : 0;
    EXPECT_EQ(planned, 2);  // arriving in turns 3 and 5

    TheBattleRecord.turn = 3;  // the first has arrived
    items.clear();
    // The list is not rebuilt after the turn changes: whether an arrival is still ahead is worked
    // out while painting.
    PaintDivList(items, view, cell);
    planned = 0;
    for (const InfoItem& item : items)
        planned += item.text == "予定" ? 1 : 0;
    EXPECT_EQ(planned, 1);
}

TEST_F(DivisionTableTest, EntriesWithoutADivisionTakeNoRowAndMarksFollowTheTroops)
{
    Join(0, 1, 1, 0);
    Join(1, 1, 2, 0);
    // The number is spoiled after Join, so division 2 keeps a valid record and name, and the
    // missing "D2" is due to the entry's number alone.
    TheBattleRecord.participants[1].division = 200;  // outside 1..128: no row
    Join(2, 1, 3, 0);
    // Slots hold troop numbers counted from 1, so 5 and 6 are Troops[4] and Troops[5], the two
    // records filled in below. Number 900 must give no mark either.
    Divisions[2].troops[0] = 5;
    Divisions[2].troops[3] = 6;
    Divisions[2].troops[4] = 7;  // a free troop record: no mark
    Divisions[2].troops[5] = 900;
    Troops[4].camp = 1, Troops[4].mk = 11;
    Troops[5].camp = 1, Troops[5].mk = 12;
    const TableCharCell cell{8, 20};
    DivListView view;
    view.height = 400;
    view.width = 700;
    RebuildDivList(view, cell);
    // The entry with number 200 is still counted in the rows; it is the painting that passes over
    // it, without leaving a gap, so D3 moves up to the second line.
    ASSERT_EQ(view.rows.size(), 3u);
    InfoItems items;
    PaintDivList(items, view, cell);
    EXPECT_EQ(Text(items, "D2"), nullptr);
    ASSERT_NE(Text(items, "D3"), nullptr);
    EXPECT_EQ(Text(items, "D3")->top, 20 + 6 + 24);  // the second row drawn
    const auto marks = Of(items, InfoItemKind::Mark);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->id, 11);
    EXPECT_EQ(marks[1]->left - marks[0]->left, 18);
    // The four columns before the marks take 4, 14, 5 and 6 cells with 4 pixels after each: 4 + 29
    // * 8 + 16 = 252.
    EXPECT_EQ(marks[0]->left, 4 + (4 + 14 + 5 + 6) * 8 + 16);
}

TEST_F(DivisionTableTest, RebuildRecomputesTheRangeAndPullsTheTopRowBack)
{
    const TableCharCell cell{8, 20};
    for (int e = 0; e < 10; ++e)
        Join(e, 1, e + 1, 0);
    DivListView view;
    // The height is a 24 pixel band and four rows of 24. The list is still empty here, so the
    // scroll range has to come from the rebuild: 10 - 4 = 6.
    LayoutDivList(view, cell, 500, 20 + 4 + 4 * 24);
    RebuildDivList(view, cell);
    EXPECT_EQ(view.rowsFit, 4);
    EXPECT_EQ(view.verticalLimit, 6);  // the added divisions can be reached at once
    view.top = 6;
    // Three entries remain for four rows, so the limit drops to 0 and the top row of 6 has to
    // follow it. The sideways scroll also returns to the first column.
    for (int e = 3; e < 10; ++e)
        TheBattleRecord.participants[e] = BattleParticipant{};
    view.firstColumn = 3;
    RebuildDivList(view, cell);
    EXPECT_EQ(view.firstColumn, 0);
    EXPECT_EQ(view.verticalLimit, 0);
    EXPECT_EQ(view.top, 0);  // a shorter list is not scrolled past its end
}

TEST(DivisionTableTexts, EntrySidesAndArrival)
{
    EXPECT_EQ(EntrySideText(0), "中央");
    EXPECT_EQ(EntrySideText(9), "右上");
    EXPECT_EQ(EntrySideText(10), "");
    EXPECT_EQ(EntrySideText(-1), "");
}

// Derives from the parameter fixture and not from GameTablesTest, so it resets the shared tables
// itself.
class DivAreaGeometry : public ::testing::TestWithParam<CellCase> {
protected:
    void SetUp() override { ResetGameTables(); }
};

TEST_P(DivAreaGeometry, DivisionHeadingsScrollSideways)
{
    const TableCharCell cell{GetParam().w, GetParam().h};
    const int W = cell.width, H = cell.height;
    DivListView view;
    // Band plus three rows, with 2 pixels over that must not count as a fourth row.
    LayoutDivList(view, cell, 60 * W, H + 4 + 3 * (H + 4) + 2);
    EXPECT_EQ(view.rowsFit, 3);
    InfoItems items;
    PaintDivList(items, view, cell);
    ASSERT_EQ(items.size(), 6u);  // the band and five headings
    EXPECT_EQ(items[0].bottom, H + 4);
    EXPECT_EQ(items[1].left, 4);
    EXPECT_EQ(items[1].right, 4 + 4 * W);
    EXPECT_EQ(items[1].top, 2);
    EXPECT_EQ(items[1].bottom, H + 3);
    EXPECT_EQ(items[2].left, 4 + 4 * W + 4);
    // Skipping two of the five headings leaves the band and three; the first one shown moves to
    // the left edge.
    view.firstColumn = 2;
    items.clear();
    PaintDivList(items, view, cell);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].text, "方向");
    EXPECT_EQ(items[1].left, 4);
}

TEST_P(DivAreaGeometry, AreaCellsAndRowsUnderPoints)
{
    const TableCharCell cell{GetParam().w, GetParam().h};
    const int W = cell.width, H = cell.height;
    Areas[9].owner = 3;
    Areas[9].buildingCount = 12;
    Areas[9].flags = kAreaCapital | kAreaAirfield;
    std::strcpy(Areas[9].name, "Nine");
    AreaListView view;
    LayoutAreaList(view, cell, 50 * W, H + 4 + 5 * (H + 4));
    EXPECT_EQ(view.rowsFit, 5);
    EXPECT_EQ(view.verticalLimit, 64 - 5);
    view.top = 9;
    InfoItems items;
    PaintAreaList(items, view, cell);
    EXPECT_EQ(items[0].bottom, H + 4);
    EXPECT_EQ(items[1].text, "XY");
    EXPECT_EQ(items[1].right, 4 + 2 * W + 8);
    EXPECT_EQ(items[2].left, 4 + 2 * W + 12);
    EXPECT_EQ(items[1].bottom, H + 2);
    // The first row: panel from H + 4, the code and name on the owner's colour.
    EXPECT_EQ(items[5].top, H + 4);
    EXPECT_EQ(items[6].kind, InfoItemKind::CampPanel);
    EXPECT_EQ(items[6].text, "B2");
    EXPECT_EQ(items[6].camp, 3);
    EXPECT_EQ(items[7].kind, InfoItemKind::CampPanel);
    EXPECT_EQ(items[7].text, "Nine");
    EXPECT_EQ(items[8].text, "12");
    EXPECT_TRUE(items[8].flags & kItemRight);
    // Both area flags share one cell, their signs parted by a full-width blank.
    EXPECT_EQ(items[9].text, "首　空");
    EXPECT_EQ(items[11].kind, InfoItemKind::Panel);  // area 10 has no owner
    EXPECT_EQ(items[11].text, "C2");

    // The heading band and the points above it select nothing; below it the rows are H + 4
    // high from y = H + 4 (their row under the point starts 2 pixels lower).
    EXPECT_EQ(AreaRowAt(view, cell, 0), -1);
    EXPECT_EQ(AreaRowAt(view, cell, H - 8), -1);
    EXPECT_EQ(AreaRowAt(view, cell, H - 7), -1);
    EXPECT_EQ(AreaRowAt(view, cell, H + 3), -1);
    // With a cell height of 20 the first row answers from y = 24 to 49 and the second from 50, so
    // the first catches 26 pixels although rows are 24 apart.
    EXPECT_EQ(AreaRowAt(view, cell, H + 4), 9);
    EXPECT_EQ(AreaRowAt(view, cell, H + 6 + H + 3), 9);
    EXPECT_EQ(AreaRowAt(view, cell, H + 6 + H + 4), 10);
    // 63 is the last area, so a point on the second row would mean area 64 and selects nothing.
    view.top = 63;
    EXPECT_EQ(AreaRowAt(view, cell, H + 6), 63);
    EXPECT_EQ(AreaRowAt(view, cell, H + 6 + H + 4), -1);
    // Past the last area the rows are empty panels and the painting stops.
    items.clear();
    PaintAreaList(items, view, cell);
    EXPECT_EQ(items.back().kind, InfoItemKind::Panel);
    EXPECT_EQ(items.back().top, H + 4 + H + 4);
    EXPECT_TRUE(items.back().text.empty());
}

INSTANTIATE_TEST_SUITE_P(ListCells, DivAreaGeometry,
                         ::testing::Values(CellCase{6, 16}, CellCase{7, 18}, CellCase{8, 20}));

TEST(AreaCodes, LetterByColumnDigitByRow)
{
    // These three lie on the diagonal and read the same with column and row swapped. The "C2"
    // expected for area 10 above settles it: 10 % 8 = 2 gives C, 10 / 8 = 1 gives 2.
    EXPECT_EQ(AreaCodeText(0), "A1");
    EXPECT_EQ(AreaCodeText(9), "B2");
    EXPECT_EQ(AreaCodeText(63), "H8");
}

}  // namespace
