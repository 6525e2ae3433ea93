// The weapon, terrain and move-type tables: rows, painted headers and layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tables_fixture.h"
#include "windows/weapon_tables.h"

namespace {

// Small changes to the global weapon, terrain and move-type tables are followed through to the
// items a window would paint. A test fills the tables, builds the rows or columns, lays the view
// out for a cell and client size, and paints into InfoItems. The layout comes first because it
// sets how many rows or columns fit and how far the view scrolls. Items are then found by text or
// position, and their edges are compared with formulas in the cell's width and height, so the same
// checks hold for several cell sizes.
struct CellCase {
    int w, h;
};

// Matches are exact and in paint order. The pointers refer into items, so they are valid only
// until that container is cleared or grows.
std::vector<const InfoItem*> WithText(const InfoItems& items, const std::string& text)
{
    std::vector<const InfoItem*> found;
    for (const InfoItem& item : items)
        if (item.text == text)
            found.push_back(&item);
    return found;
}

class WeaponTablesTest : public GameTablesTest {};

TEST_F(WeaponTablesTest, WeaponRowsHoldWeaponsWithAnyFigure)
{
    Weapons[0].range = 1;  // weapon 0 qualifies; its row stays empty
    Weapons[3].penetration = 2;
    Weapons[7].power = 1;
    Weapons[9].attackHit[0] = 50;  // hit rates alone do not list it
    // Range, penetration or power above zero lists a weapon. The rows hold weapon indexes, so a
    // position in the list and a weapon number differ as soon as one is skipped.
    EXPECT_EQ(BuildWeaponRows(), (std::vector<uint8_t>{0, 3, 7}));

    WeaponListView view;
    view.rows = BuildWeaponRows();
    const TableCharCell cell{8, 20};
    LayoutWeaponList(view, cell, 600, 400);
    InfoItems items;
    PaintWeaponList(items, view, cell);
    // Row 0 (weapon 0) is an empty panel: the first name cell is weapon 3's, one row down.
    const auto name =
        std::find_if(items.begin(), items.end(), [](const InfoItem& i) { return i.left == 4 && i.top > 60; });
    ASSERT_NE(name, items.end());
    // The header takes 3 * 20 = 60 pixels and a row 2 * 20 + 8 = 48, so row 1 starts at 108 and
    // its name 4 pixels lower.
    EXPECT_EQ(name->top, 3 * 20 + 4 + 48);
    // A click on weapon 0's empty row gives -1, the same as one below the last row.
    EXPECT_EQ(WeaponAtPoint(view, cell, 3 * 20 + 4), -1);
    EXPECT_EQ(WeaponAtPoint(view, cell, 3 * 20 + 48 + 4), 3);
    EXPECT_EQ(WeaponAtPoint(view, cell, 3 * 20 + 3 * 48), -1);
}

TEST(WeaponTableLabels, ClassLabelsSplitIntoDoubleBytePieces)
{
    EXPECT_EQ(WeaponClassPieces("対高空"), (std::vector<std::string>{"対", "高", "空"}));
    // A piece is one double-byte character or two half-width ones, so the two trailing spaces stay
    // together.
    EXPECT_EQ(WeaponClassPieces("対艦  "), (std::vector<std::string>{"対", "艦", "  "}));
    // A half-width character before a double-byte one never splits it.
    EXPECT_EQ(WeaponClassPieces("a対b"), (std::vector<std::string>{"a", "対", "b"}));
}

class WeaponTableGeometry : public ::testing::TestWithParam<CellCase> {
protected:
    // These suites derive from TestWithParam instead of GameTablesTest, so they have to reset the
    // shared tables themselves.
    void SetUp() override { ResetGameTables(); }
};

TEST_P(WeaponTableGeometry, HeaderRowsScrollAndRowsUnderPoints)
{
    const TableCharCell cell{GetParam().w, GetParam().h};
    const int W = cell.width, H = cell.height;
    for (int i = 1; i <= 10; ++i)
        Weapons[i].range = uint8_t(i);
    WeaponListView view;
    view.rows = BuildWeaponRows();
    // The header is not taken off the height: four row heights plus 5 spare pixels give four rows.
    LayoutWeaponList(view, cell, 40 * W, 4 * (2 * H + 8) + 5);
    EXPECT_EQ(view.rowsFit, 4);
    // The scroll limit is 7, one more than the largest top a layout leaves, which is 10 - 4 = 6.
    EXPECT_EQ(view.verticalLimit, 10 - 4 + 1);
    view.top = 9;
    LayoutWeaponList(view, cell, 40 * W, 4 * (2 * H + 8) + 5);
    EXPECT_EQ(view.top, 6);  // pulled back to a full last page
    LayoutWeaponList(view, cell, 40 * W, 1);
    // Even a height of 1 keeps one row, unlike the move table, which can drop to none.
    EXPECT_EQ(view.rowsFit, 1);

    view.top = 0;
    LayoutWeaponList(view, cell, 40 * W, 2 * (2 * H + 8));
    InfoItems items;
    PaintWeaponList(items, view, cell);
    EXPECT_EQ(items[0].bottom, 3 * H + 2);
    const auto range = WithText(items, "射程");
    ASSERT_EQ(range.size(), 1u);
    EXPECT_EQ(range[0]->left, 4);
    EXPECT_EQ(range[0]->top, H);
    EXPECT_EQ(WithText(items, "破壊")[0]->left, 4 * W + 28);
    const auto high = WithText(items, "対");
    // Eight class columns start with this character. They are 2 * W + 12 apart, which the next two
    // checks measure.
    ASSERT_EQ(high.size(), 8u);
    EXPECT_EQ(high[0]->left, 16 * W + 16);
    EXPECT_EQ(high[1]->left, 16 * W + 16 + 2 * W + 12);
    EXPECT_EQ(WithText(items, "高")[0]->top, H + 2);
    // The first row: name from 3H + 4, figures on the second line.
    const auto name =
        std::find_if(items.begin(), items.end(), [&](const InfoItem& i) { return i.left == 4 && i.top == 3 * H + 4; });
    ASSERT_NE(name, items.end());
    EXPECT_EQ(name->right, 15 * W + 12);

    // Classes count from 0, so 7 is the last of the eight; it moves to the place the first column
    // had.
    view.firstClass = 7;  // only "対建物" remains
    items.clear();
    PaintWeaponList(items, view, cell);
    EXPECT_EQ(WithText(items, "対").size(), 1u);
    EXPECT_EQ(WithText(items, "建")[0]->left, 16 * W + 16);

    // Rows under points: (y - 3H) / (2H + 8) + top.
    view.top = 2;
    EXPECT_EQ(WeaponRowAt(view, cell, 3 * H), 2);
    EXPECT_EQ(WeaponRowAt(view, cell, 3 * H + 2 * H + 7), 2);
    EXPECT_EQ(WeaponRowAt(view, cell, 3 * H + 2 * H + 8), 3);
    // Weapon 0 has no figures in this test, so the rows start at weapon 1 and row 2 holds weapon
    // 3.
    EXPECT_EQ(WeaponAtPoint(view, cell, 3 * H), 3);
}

TEST_P(WeaponTableGeometry, TerrainRowsIconsAndDefence)
{
    const TableCharCell cell{GetParam().w, GetParam().h};
    const int W = cell.width, H = cell.height;
    // A zero flag lists the terrain, so the even codes stay.
    for (int code = 0; code < kHexNameCount; ++code)
        HexNames[code].listFlag = code % 2;
    std::strcpy(HexNames[34].name, "X");
    HexNames[34].defence = 100;
    HexListView view;
    view.rows = BuildHexRows();
    ASSERT_EQ(view.rows.size(), 32u);
    // Rows store the code plus one: row 17 is the eighteenth even code, 34, stored as 35.
    EXPECT_EQ(view.rows[17], 35);
    EXPECT_EQ(HexRowHeight(cell), std::max(H + 4, 24));
    const int rowHeight = HexRowHeight(cell);
    LayoutHexList(view, cell, 30 * W, H + 4 + 6 * rowHeight);
    // Six row heights are left under the header of H + 4, but the layout counts one fewer.
    EXPECT_EQ(view.rowsFit, 5);
    EXPECT_EQ(view.verticalLimit, 32 - 5 - 1);
    view.top = 17;
    InfoItems items;
    PaintHexList(items, view, cell, true);
    EXPECT_EQ(WithText(items, "地形名")[0]->right, 8 * W + 36);
    EXPECT_EQ(WithText(items, "防御率")[0]->left, 8 * W + 40);
    const auto isIcon = [](const InfoItem& i) { return i.kind == InfoItemKind::Picture; };
    const auto icon = std::find_if(items.begin(), items.end(), isIcon);
    ASSERT_NE(icon, items.end());
    EXPECT_EQ(icon->left, 4);
    EXPECT_EQ(icon->top, H + 4 + 1);
    // The icon is taken by code, not by the stored number. Code 34 is 32 + 2, so with 32 icons of
    // 16 pixels in a line it is the third one in the second line: 32, 16.
    EXPECT_EQ(icon->sx, 16 * 2);
    EXPECT_EQ(icon->sy, 16);
    EXPECT_EQ(WithText(items, "100").size(), 1u);
    items.clear();
    PaintHexList(items, view, cell, false);
    EXPECT_TRUE(std::none_of(items.begin(), items.end(), isIcon));
}

INSTANTIATE_TEST_SUITE_P(ListCells, WeaponTableGeometry,
                         ::testing::Values(CellCase{6, 16}, CellCase{7, 18}, CellCase{8, 20}));

TEST(TerrainDefence, PercentCutToThreeCharacters)
{
    // The percent sign is added before the cut, so "100%" loses it and "50%" just fits.
    EXPECT_EQ(TerrainDefenceText(100), "100");
    EXPECT_EQ(TerrainDefenceText(50), "50%");
    EXPECT_EQ(TerrainDefenceText(0), "0%");
}

TEST_F(WeaponTablesTest, MoveColumnsAndCosts)
{
    // Codes 1 to 3 alone keep a zero flag, which gives the three terrain columns after rail, road
    // and the seven buildings. Hiding code 36 here does not remove the building column that takes
    // its label from it.
    for (int code = 0; code < kHexNameCount; ++code)
        HexNames[code].listFlag = code == 0 || code > 3 ? 1 : 0;
    std::strcpy(HexNames[1].name, "\x91\x90\x8c\xb4\x91\x90\x8c\xb4");  // "草原草原": cut after 6 bytes
    std::strcpy(HexNames[36].name, "\x93\x73\x8e\x73\x8f\xac");      // "都市小": the first 2 bytes go
    const std::vector<MoveColumn> columns = BuildMoveColumns();
    ASSERT_EQ(columns.size(), 2u + 7u + 3u);
    EXPECT_EQ(MoveColumnLabel(columns[0]), "鉄道");
    EXPECT_EQ(MoveColumnLabel(columns[1]), "道路");
    EXPECT_EQ(MoveColumnLabel(columns[3]), "市小");
    // Position 9 is the first terrain column, and its index is the terrain code 1, because code 0
    // is hidden.
    EXPECT_EQ(columns[9].index, 1);
    EXPECT_EQ(MoveColumnLabel(columns[9]), "草原草");
    MoveTypes[2].railCost = 7;
    MoveTypes[2].buildingCost[1] = 4;
    MoveTypes[2].terrainCost[1] = 3;
    // Three different costs show that each kind of column reads its own field: rail 7, building 1
    // costs 4 and terrain 1 costs 3.
    EXPECT_EQ(MoveColumnCost(2, columns[0]), 7);
    EXPECT_EQ(MoveColumnCost(2, columns[3]), 4);
    EXPECT_EQ(MoveColumnCost(2, columns[9]), 3);
}

class MoveTableGeometry : public ::testing::TestWithParam<CellCase> {
protected:
    void SetUp() override { ResetGameTables(); }
};

TEST_P(MoveTableGeometry, RowsColumnsAndNarrowWindows)
{
    const TableCharCell cell{GetParam().w, GetParam().h};
    const int W = cell.width, H = cell.height;
    MoveListView view;
    view.columns = BuildMoveColumns();  // every terrain listed: 2 + 7 + 32
    const int count = int(view.columns.size());
    // The name column takes 14 * W and a cost column 3 * W; the header takes 2 * H. The extra
    // pixel is too little for a sixth column.
    LayoutMoveList(view, cell, 14 * W + 5 * 3 * W + 1, 2 * H + 30 * H);
    EXPECT_EQ(view.rowsFit, 30);
    EXPECT_EQ(view.verticalLimit, 0);  // at most 16 move types
    EXPECT_EQ(view.columnsFit, 5);
    EXPECT_EQ(view.horizontalLimit, count - 5);
    InfoItems items;
    PaintMoveList(items, view, cell);
    const auto rail = WithText(items, "鉄道");
    ASSERT_EQ(rail.size(), 1u);
    EXPECT_EQ(rail[0]->left, 15 * W - 2);
    EXPECT_EQ(rail[0]->bottom, 3 * H + 1);
    EXPECT_EQ(WithText(items, "移動型式")[0]->top, 2 * H);
    int rowPanels = 0;
    // Panels at the left edge are counted as rows: 30 would fit, but no more than the 16 move
    // types are painted.
    for (const InfoItem& item : items)
        rowPanels += item.kind == InfoItemKind::Panel && item.left == 0 ? 1 : 0;
    EXPECT_EQ(rowPanels, 16);

    // Narrower than 14W: no column fits, and the range ends at the column list's end.
    LayoutMoveList(view, cell, 10 * W, 5 * H);
    EXPECT_EQ(view.columnsFit, 0);
    EXPECT_EQ(view.horizontalLimit, count);
    EXPECT_EQ(view.rowsFit, 3);
    // Under the header, 5 * H - 2 * H leaves three rows, so the range is 16 - 3 = 13.
    EXPECT_EQ(view.verticalLimit, 13);
    LayoutMoveList(view, cell, 10 * W, H);
    // A height below the header's gives 0 rows, not a negative count.
    EXPECT_EQ(view.rowsFit, 0);
}

INSTANTIATE_TEST_SUITE_P(ListCells, MoveTableGeometry,
                         ::testing::Values(CellCase{6, 16}, CellCase{7, 18}, CellCase{8, 20}));

}  // namespace
