// The troop deployment window's measures and texts without windows: rows, scroll ranges and
// the top-row clamp, the entry under a point, the boxes of a row at each cell, the cell texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign_fixture.h"
#include "rules/deployment.h"
#include "windows/deploy_window.h"

namespace campaign_test {
namespace {

constexpr int kTinyHeight = 30;   ///< the heading band and a part of one row (cell height 16)
constexpr int kTallHeight = 420;  ///< twenty rows of 20 below the band

TEST(DeployGeometryTest, RowsRangesAndTopRowClamps)
{
    // At cell height 16 the band and a row both take 20 pixels. 30 - 20 leaves 10, less than one
    // row; 420 - 20 = 400 holds exactly 20.
    EXPECT_EQ(DeployRows(kTinyHeight, 16), 0);
    EXPECT_EQ(DeployRows(kTallHeight, 16), 20);
    EXPECT_EQ(DeployRows(5, 16), 0) << "never negative";
    struct Case {
        int count, clientHeight, topRow;
        int limit, clampedTop;
    };
    // The limit is the count less the rows that fit, held at 0: 256 - 20 = 236, and 5 entries in
    // 20 rows need no scrolling. With no whole row the limit is the count itself, so a top row of
    // 5 out of 5 is accepted. A top row past the limit is pulled back to it, as 250 to 236.
    const Case cases[] = {
        {0, kTinyHeight, 0, 0, 0},        {5, kTinyHeight, 3, 5, 3},      {5, kTinyHeight, 7, 5, 5},
        {256, kTinyHeight, 200, 256, 200}, {0, kTallHeight, 4, 0, 0},      {5, kTallHeight, 3, 0, 0},
        {256, kTallHeight, 10, 236, 10},   {256, kTallHeight, 250, 236, 236},
    };
    for (const Case& c : cases) {
        const int rows = DeployRows(c.clientHeight, 16);
        EXPECT_EQ(DeployScrollLimit(c.count, rows), c.limit) << c.count << " in " << c.clientHeight;
        EXPECT_EQ(ClampDeployTopRow(c.topRow, c.count, rows), c.clampedTop) << c.count << " in " << c.clientHeight;
    }
}

TEST(DeployGeometryTest, EntryUnderAPoint)
{
    struct Case {
        int y, topRow, count, entry;
    };
    // The entry is the top row plus the whole rows between the band and the point. For y = 400 and
    // top row 236 that is 236 + 380 / 20 = 255; y = 420 gives 256, which equals the count and so
    // is no entry.
    const Case cases[] = {
        {0, 0, 5, kDeployNoEntry},   {19, 0, 5, kDeployNoEntry},  // the heading band
        {20, 0, 5, 0},               {39, 0, 5, 0},     {40, 0, 5, 1},   // row borders
        {100, 0, 5, 4},              {120, 0, 5, kDeployNoEntry},     // below the last entry
        {40, 3, 5, 4},               {400, 236, 256, 255},            // the last entry of a full list
        {420, 236, 256, kDeployNoEntry}, {-1, 0, 5, kDeployNoEntry},
    };
    for (const Case& c : cases) EXPECT_EQ(DeployEntryAt(c.y, c.topRow, c.count, 16), c.entry) << c.y << "," << c.topRow;
}

TEST(DeployGeometryTest, BoxesAtEveryCellFromTheFirstColumnShown)
{
    using K = DeployBoxKind;
    struct Case {
        int cellWidth, firstColumn;
        std::vector<std::pair<int, int>> boxes;  ///< x and width, left to right
        K last;
    };
    // Widths follow the cell except for the last box, fixed at 160. At cell 6 the second box is 23
    // * 6 = 138 wide and the next starts 4 pixels after it, 21 + 138 + 4 = 163. Starting from
    // column 2 drops the 42 and 24 wide boxes, and the 84 wide one moves up to 163.
    const Case cases[] = {
        {6, 0, {{4, 15}, {21, 138}, {163, 42}, {209, 24}, {237, 84}, {325, 84}, {413, 84}, {501, 160}}, K::Cargo},
        {6, 2, {{4, 15}, {21, 138}, {163, 84}, {251, 84}, {339, 84}, {427, 160}}, K::Cargo},
        {7, 0, {{4, 17}, {23, 161}, {188, 49}, {241, 28}, {273, 98}, {375, 98}, {477, 98}, {579, 160}}, K::Cargo},
        {7, 2, {{4, 17}, {23, 161}, {188, 98}, {290, 98}, {392, 98}, {494, 160}}, K::Cargo},
        {8, 0, {{4, 19}, {25, 184}, {213, 56}, {273, 32}, {309, 112}, {425, 112}, {541, 112}, {657, 160}}, K::Cargo},
        {8, 2, {{4, 19}, {25, 184}, {213, 112}, {329, 112}, {445, 112}, {561, 160}}, K::Cargo},
    };
    for (const Case& c : cases) {
        const std::vector<DeployBox> boxes = DeployRowBoxes(c.cellWidth, c.firstColumn);
        std::vector<std::pair<int, int>> placed;
        for (const DeployBox& b : boxes) placed.push_back({b.x, b.width});
        EXPECT_EQ(placed, c.boxes) << c.cellWidth << " from " << c.firstColumn;
        // The first two boxes stay in place whatever the first column is; scrolling changes what
        // stands from the third box on.
        EXPECT_EQ(boxes.front().kind, K::Mark);
        EXPECT_EQ(boxes[1].kind, K::UnitType);
        EXPECT_EQ(boxes[2].kind, c.firstColumn == 0 ? K::Location : K::TroopName);
        EXPECT_EQ(boxes.back().kind, c.last);
    }
}

class DeployTextTest : public CampaignFixture {};

TEST_F(DeployTextTest, LocationTexts)
{
    SetPlayer(1);
    AddDivision(1, 1, 0);
    // Side 7 belongs to division 1's entry in the wave and is what the text of troop 2 is taken
    // from.
    TheBattleRecord.participants[0].side = 7;
    AddDivision(2, 1, -1);  // not in the wave
    Troop& onMap = FieldTroop(1, 1, 1, 5, 12);
    Troop& waiting = FieldTroop(2, 1, 1, 0, 0);
    // Clearing the flag makes the troop count as not yet deployed, so its text comes from its
    // division's entry and not from its position.
    waiting.flag = 0;
    Troop& stranger = FieldTroop(3, 1, 2, 0, 0);
    stranger.flag = 0;
    Troop& garrisoned = FieldTroop(4, 1, 1, 6, 6);
    // This troop and the next two have map positions as well; being in garrison or carried must
    // win over the coordinates.
    garrisoned.flag = kTroopDeployed | kTroopInGarrison;
    Troop& carried = FieldTroop(5, 1, 1, 7, 7);
    carried.flag = kTroopDeployed | kTroopCarried;
    Troop& aboard = FieldTroop(6, 1, 1, 8, 8);
    // A carrier number in trcno is enough for the carried text, without the flag that troop 5
    // uses.
    aboard.trcno = 1;
    // The list is built before any text is asked for; an empty one ends the test here.
    ASSERT_GT(BuildDeployList(1, 1), 0);
    // Coordinates are padded to two places, hence the leading blank before 5.
    EXPECT_EQ(DeployLocationText(1), " 5,12");
    EXPECT_EQ(DeployLocationText(2), "左上") << "the entry side of its division";
    EXPECT_EQ(DeployLocationText(3), "中央") << "a division not in the wave";
    EXPECT_EQ(DeployLocationText(4), "格納");
    EXPECT_EQ(DeployLocationText(5), "搭載");
    EXPECT_EQ(DeployLocationText(6), "搭載");
    // The level is changed after the list was built, so the cell text has to read the troop record
    // itself and not a copy made while building.
    onMap.level = 3;
    EXPECT_EQ(DeployCellText(DeployBoxKind::Level, 1), "Lv3");
    EXPECT_EQ(DeployCellText(DeployBoxKind::Division, 1), "D1");
    EXPECT_EQ(DeployCountText(3), "未配置 3 部隊");
    EXPECT_TRUE(IsDeployRowPlaced(1));
    EXPECT_FALSE(IsDeployRowPlaced(2));
}

}  // namespace
}  // namespace campaign_test
