// The commander table: its orders, cell texts, header buttons and rows under a point.
#include <gtest/gtest.h>

#include <cstring>

#include "data/force_tables.h"
#include "plat/sjis.h"
#include "tables_fixture.h"
#include "windows/commander_table.h"

namespace {

// Checks the commander table from the stored records through to the painted cells. A test writes
// names, ranks, jobs, skills or assignments into the global Pilots records, builds a view whose
// rows hold record numbers, then orders or paints that view and compares the result. Ordering
// writes the view's rows, and its return value tells whether the press took effect. The geometry
// test takes a character cell as its parameter and carries one view through layout, painting and
// point lookup, so its later steps depend on the settings left by earlier ones.
class CommanderTableTest : public GameTablesTest {
protected:
    void Name(int record, const char* name) { std::strncpy(Pilots[record].name, name, sizeof Pilots[record].name); }
    /// Records 0..n-1 named, a fresh view of `count` rows.
    PilotListView View(int named, int count)
    {
        for (int i = 0; i < named; ++i)
            Name(i, "P");
        PilotListView view;
        view.count = count;
        ResetPilotRows(view);
        return view;
    }
    static std::vector<int> Rows(const PilotListView& view, int n)
    {
        return std::vector<int>(view.rows.begin(), view.rows.begin() + n);
    }
};

TEST_F(CommanderTableTest, RowCountIsFixedOrFollowsTheNamesWhileTheTestKeyIsArmed)
{
    EXPECT_EQ(PilotListRowCount(false), kPilotListRows);
    EXPECT_EQ(PilotListRowCount(true), 0);
    for (int i = 0; i < 130; ++i)
        Name(i, "A");
    EXPECT_EQ(PilotListRowCount(true), 130);
    EXPECT_EQ(PilotListRowCount(false), kPilotListRows);
    for (int i = 0; i < kPilotCount; ++i)
        Name(i, "A");
    EXPECT_EQ(PilotListRowCount(true), kPilotCount);
}

TEST_F(CommanderTableTest, NameOrderTogglesAndLeavesUnnamedRowsAlone)
{
    PilotListView view = View(4, 4);
    Pilots[1].name[0] = 0;
    // Four rows in descending order would read 3, 2, 1, 0. Row 1 is passed over because record 1
    // is unnamed, so record 2, which belonged there, drops out of the view, while row 2 still
    // receives record 1.
    EXPECT_TRUE(OrderPilotRows(view, 100));
    EXPECT_EQ(view.mode, kPilotOrderDescending);
    // Record 1 has no name: row 1 keeps its entry, and record 1 shows twice.
    EXPECT_EQ(Rows(view, 4), (std::vector<int>{3, 1, 1, 0}));
    EXPECT_TRUE(OrderPilotRows(view, 100));
    EXPECT_EQ(view.mode, kPilotOrderAscending);
    EXPECT_EQ(Rows(view, 4), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(CommanderTableTest, RankOrderRunsFromNineDownAndASecondPressChangesNothing)
{
    PilotListView view = View(5, 5);
    // Rank 9 puts record 2 first, the two sixes of records 1 and 3 stay in record order, and
    // record 0 with rank 0 comes last of the named ones.
    const int ranks[] = {0, 6, 9, 6, 3};
    for (int i = 0; i < 5; ++i)
        Pilots[i].rank = uint8_t(ranks[i]);
    Pilots[4].name[0] = 0;  // unnamed: not placed, row 4 keeps its entry
    EXPECT_TRUE(OrderPilotRows(view, 101));
    EXPECT_EQ(Rows(view, 5), (std::vector<int>{2, 1, 3, 0, 4}));
    // No order of five records can give 77, so its survival proves that the second press did not
    // rewrite the row.
    view.rows[0] = 77;
    EXPECT_FALSE(OrderPilotRows(view, 101));
    EXPECT_EQ(view.rows[0], 77);
}

TEST_F(CommanderTableTest, JobOrderRunsFromSixDown)
{
    PilotListView view = View(4, 4);
    const int jobs[] = {0, 6, 2, 2};
    for (int i = 0; i < 4; ++i)
        Pilots[i].job = uint8_t(jobs[i]);
    EXPECT_TRUE(OrderPilotRows(view, 102));
    EXPECT_EQ(Rows(view, 4), (std::vector<int>{1, 2, 3, 0}));
}

TEST_F(CommanderTableTest, SkillOrderIsASelectionThatKeepsRecordZeroInPlace)
{
    PilotListView view = View(4, 4);
    // Row 1 takes the highest value among records 1 to 3, which is the 5 of record 3, so rows 1
    // and 3 change places. Row 2 then compares 3 with 3 and swaps nothing, which leaves 0, 3, 2,
    // 1.
    const uint16_t skills[] = {0xFFFF, 3, 3, 5};
    for (int i = 0; i < 4; ++i)
        Pilots[i].skills = skills[i];
    view.rows[1] = 9;  // the order starts from record order again
    EXPECT_TRUE(OrderPilotRows(view, 103));
    // Record 0 keeps row 0 whatever its skills; the swap that brings record 3 forward moves
    // record 1 behind its equal, record 2.
    EXPECT_EQ(Rows(view, 4), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_FALSE(OrderPilotRows(view, 103));
}

TEST_F(CommanderTableTest, AssignmentOrderPlacesTroopsThenIdleThenHospitalStays)
{
    PilotListView view = View(8, 8);
    // Leaders go by troop number, 5, 859, 860, which gives records 5, 1, 0. The idle records 6 and
    // 7 follow, then the stays by weeks, which gives records 3, 4, 2.
    Pilots[0].troop = 860;
    Pilots[1].troop = 859;
    Pilots[2].hospitalWeeks = 3;
    Pilots[3].hospitalWeeks = 1;
    Pilots[4].hospitalWeeks = 2;
    Pilots[5].troop = 5;
    Pilots[5].hospitalWeeks = 4;  // led troop first: never placed by its stay
    // 6 and 7 are idle.
    EXPECT_TRUE(OrderPilotRows(view, 104));
    EXPECT_EQ(Rows(view, 8), (std::vector<int>{5, 1, 0, 6, 7, 3, 4, 2}));
}

TEST_F(CommanderTableTest, AssignmentTextShowsTheTroopOrTheHospitalStay)
{
    Pilot pilot{};
    EXPECT_EQ(PilotAssignmentText(pilot), "");
    pilot.hospitalWeeks = 3;
    EXPECT_EQ(PilotAssignmentText(pilot), "入院 3");
    TroopCursor troop(7);
    troop.SetTroopName(plat::Utf8ToSjis("赤007"));
    // The stay of 3 weeks is still set, so this also shows that a troop takes precedence over a
    // hospital stay.
    pilot.troop = 7;
    EXPECT_EQ(PilotAssignmentText(pilot), "赤007");
    pilot.troop = 900;  // no such troop: nothing, never another record
    EXPECT_EQ(PilotAssignmentText(pilot), "");
}

TEST_F(CommanderTableTest, RankAndJobWordsOutsideTheirListsAreClampedOrEmpty)
{
    EXPECT_EQ(PilotRankText(0), "曹長");
    EXPECT_EQ(PilotRankText(9), "大佐");
    EXPECT_EQ(PilotJobText(4), "艦長");
    EXPECT_EQ(PilotJobText(5), "");
}

TEST(CommanderTableSkills, FirstSixBitsInOrderAndHighBitsKeepTheirPlaceEmpty)
{
    // Bits 0, 2 and 15 are set. A low bit gives its number plus one, so 1 and 3, and bit 15 gives
    // 0 for an empty place.
    EXPECT_EQ(PilotSkillIcons(0b1000'0000'0000'0101), (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(PilotSkillIcons(0x00FF), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(PilotSkillIcons(0).empty());
}

struct CellCase {
    int w, h;
};
class CommanderTableGeometry : public ::testing::TestWithParam<CellCase> {};

TEST_P(CommanderTableGeometry, ButtonsCellsAndRowsUnderPoints)
{
    const TableCharCell cell{GetParam().w, GetParam().h};
    const int W = cell.width, H = cell.height;
    std::vector<HeaderButtonPlace> buttons = PilotHeaderButtons(cell, 0);
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_EQ(buttons[0].x, 3);
    EXPECT_EQ(buttons[0].width, 16 * W + 8);
    EXPECT_EQ(buttons[0].height, H + 2);
    // A button is 8 pixels wider than its text and 2 pixels separate neighbours, so each column
    // adds 10. With W = 8 the second button starts at 3 + 128 + 10 = 141 and the fifth at 3 + 336
    // + 40 = 379.
    EXPECT_EQ(buttons[1].x, 3 + 16 * W + 10);
    EXPECT_EQ(buttons[4].x, 3 + (16 + 6 + 6 + 14) * W + 40);
    buttons = PilotHeaderButtons(cell, 1);
    EXPECT_EQ(buttons[1].y, -50);
    EXPECT_EQ(buttons[0].x, 3);
    EXPECT_EQ(buttons[2].x, 3 + 16 * W + 10);

    EXPECT_EQ(PilotViewRect(cell, 300, 200), (PixelRect{0, H + 3, 300, 200}));

    // This fixture does not derive from GameTablesTest, so the test resets the tables itself.
    ResetGameTables();
    PilotListView view;
    ResetPilotRows(view);
    // The header takes H + 3 of the height. For H = 20 that leaves 240 - 23 = 217 pixels, which is
    // nine rows of 24 and one pixel over.
    LayoutPilotList(view, cell, 400, 10 * (H + 4));
    EXPECT_EQ(view.rowsFit, 9);
    EXPECT_EQ(view.verticalLimit, kPilotListRows - 10);

    InfoItems items;
    PaintPilotList(items, view, cell);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0].top, 0);
    EXPECT_EQ(items[0].bottom, H + 3);
    EXPECT_EQ(items[1].left, 4);
    EXPECT_EQ(items[1].right, 16 * W + 10);
    EXPECT_EQ(items[2].left, 16 * W + 14);  // the rank
    EXPECT_EQ(items[2].right, 16 * W + 14 + 6 * W + 6);
    EXPECT_EQ(items.size(), 11u * 6u);  // rows that fit + 2, each panel, name and four columns

    view.firstColumn = 1;
    view.top = 5;
    items.clear();
    PaintPilotList(items, view, cell);
    EXPECT_EQ(items[2].left, 16 * W + 14);  // the job moved into the rank's place
    EXPECT_EQ(items[2].text, "全般");

    // Rows under points: each row is H + 4 high.
    EXPECT_EQ(PilotRowAt(view, cell, 0), 5);
    EXPECT_EQ(PilotRowAt(view, cell, H + 3), 5);
    EXPECT_EQ(PilotRowAt(view, cell, H + 4), 6);
    view.top = kPilotListRows - 1;
    EXPECT_EQ(PilotRowAt(view, cell, H + 4), -1);
    EXPECT_EQ(PilotDoubleClickObject(view, cell, 0), kPilotListRows - 1);
    view.top = 0;
    EXPECT_EQ(PilotDragObject(view, cell, 0), 0);
    EXPECT_EQ(PilotDoubleClickObject(view, cell, 0), -1);  // record 0 never opens
}

INSTANTIATE_TEST_SUITE_P(ListCells, CommanderTableGeometry,
                         ::testing::Values(CellCase{6, 16}, CellCase{7, 18}, CellCase{8, 20}));

TEST_F(CommanderTableTest, SkillIconsSitInTheSkillCell)
{
    const TableCharCell cell{8, 20};
    PilotListView view = View(2, 2);
    Pilots[1].skills = 0b1000'0000'0000'0101;
    LayoutPilotList(view, cell, 600, 100);
    InfoItems items;
    PaintPilotList(items, view, cell);
    std::vector<InfoItem> icons;
    for (const InfoItem& item : items)
        if (item.kind == InfoItemKind::SkillIcon)
            icons.push_back(item);
    ASSERT_EQ(icons.size(), 2u);  // bit 15 keeps its place but draws nothing
    // The column starts at 128 + 14 + 116 = 258 and an icon is (112 + 6 - 4) / 6 = 19 wide, so the
    // icons start at 260 and 279. They are placed by position in the list, not by bit, so number 3
    // sits right beside number 1.
    const int skillCellX = 16 * 8 + 14 + 2 * (6 * 8 + 10);
    const int iconWidth = (14 * 8 + 6 - 4) / 6;
    EXPECT_EQ(icons[0].id, 1);
    EXPECT_EQ(icons[0].left, skillCellX + 2);
    EXPECT_EQ(icons[0].top, 20 + 4 + 2);
    EXPECT_EQ(icons[0].right - icons[0].left, iconWidth);
    EXPECT_EQ(icons[0].bottom - icons[0].top, 20 - 2);
    EXPECT_EQ(icons[1].id, 3);
    EXPECT_EQ(icons[1].left, skillCellX + 2 + iconWidth);
}

}  // namespace
