// The tactics evaluation window's logic: choosing items, the line of every item, the colour
// modes at their thresholds, the legend, the hit test, the block frame on the view map, and
// the driver's evaluation after the window evaluated another camp.
#include <string>
#include <vector>

#include "think_fixture.h"

#include "data/battle_cells.h"
#include "headless/view_map.h"
#include "plat/sjis.h"
#include "think/block_eval.h"
#include "think/tactics_think_map.h"

namespace think_test {
namespace {

using namespace battle_rules_test;

// Choosing an id that is already held takes it out and closes the gap. A new id goes into the
// first 0 slot or, when all four are taken, to the end after the first slot's id is pushed out, so
// zeros stay behind the items.
TEST(ThinkItemChoice, SelectAddsRemovesCompactsAndDropsTheOldest)
{
    // The answer is the id that left the slots, toggled off or pushed out, and 0 when none left.
    // Adding 711 and refusing 712 both answer 0, so the slots must be compared as well.
    struct Case {
        ThinkItemSlots before;
        int id;
        ThinkItemSlots after;
        int answer;
    };
    const Case cases[] = {
        {{680, 682, 688, 685}, 700, {682, 688, 685, 700}, 680},  // a fifth item drops the oldest
        {{680, 682, 688, 685}, 682, {680, 688, 685, 0}, 682},    // out of the middle, the rest moves up
        {{680, 682, 688, 685}, 685, {680, 682, 688, 0}, 685},
        {{680, 682, 688, 0}, 711, {680, 682, 688, 711}, 0},      // into the first free slot
        {{0, 0, 0, 0}, 690, {690, 0, 0, 0}, 0},
        {{690, 0, 0, 0}, 690, {0, 0, 0, 0}, 690},
        {{681, 683, 0, 0}, 681, {683, 0, 0, 0}, 681},
        {{681, 683, 0, 0}, 0, {681, 683, 0, 0}, 0},      // not an item's id
        {{681, 683, 0, 0}, 712, {681, 683, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        // The call edits the slots in place, so each case works on a copy.
        ThinkItemSlots slots = c.before;
        EXPECT_EQ(SelectThinkItem(slots, c.id), c.answer) << c.id;
        EXPECT_EQ(slots, c.after) << c.id;
    }
    EXPECT_EQ(ThinkMapState{}.items, (ThinkItemSlots{680, 682, 688, 685}));
    EXPECT_EQ(ThinkMapState{}.colourMode, 0);
}

/// A block with a distinct value in every field the items read.
BlockEval CraftedBlock()
{
    BlockEval e;
    for (int g = 0; g < kBlockGroups; ++g) {
        BlockGroupForces& f = e.groups[g];
        const int base = 10 * (g + 1);  // own 10.., enemy 20.., allied 30..
        for (int l = 0; l < kBlockLayers; ++l) {
            // The layers run air, land, sea, undersea, so own attack is 10, 11, 12, 13 and own
            // durability 15 to 18. Item 696, the land line, therefore reads 11P 16H.
            f.attack[l] = int16_t(base + l);
            f.durability[l] = int16_t(base + 5 + l);
            // The groups get 0 1 2 3, 1 2 3 4 and 2 3 4 5. Item 691 adds them layer by layer to 3,
            // 6, 9 and 12.
            f.troops[l] = uint8_t(g + l);
        }
        // Item 686 sums the groups, 100 + 200 + 300 = 600 and 1000 + 1001 + 1002 = 3003, while
        // item 687 takes the own group alone.
        f.attackTotal = int16_t(100 * (g + 1));
        f.durabilityTotal = int16_t(1000 + g);
        f.troopCount = uint8_t(base / 10);
        f.attackTroops = uint8_t(g + 4);
        f.escortTargets = uint8_t(g + 7);
        f.reconTroops = uint8_t(g + 1);
        f.occupyTroops = uint8_t(g + 2);
        f.supplyTroops = uint8_t(g + 3);
        f.transportTroops = uint8_t(g + 4);
        f.fixedTroops = uint8_t(g + 5);
        // Slot 0 feeds item 680: 1 + 2 + 3 = 6 in all, 1 own and 2 enemy. The own group's slots 1
        // to 3 give the 2, 3 and 4 of item 681.
        for (int k = 0; k < kBuildingCountSlots; ++k) e.buildings[g][k] = uint8_t(g + k + 1);
    }
    e.actionRange[kRangeAirfield] = 3;
    e.actionRange[kRangeCity] = 64;
    e.actionRange[kRangePort] = 7;
    e.landHexes = 48;
    e.seaHexes = 16;
    e.defensiveHexes = 1;
    e.danger = 1234;
    e.enemyDirection = -5;
    // The line prints one character for each set bit in a fixed order, here assault, alert,
    // advance, and leaves no gap for bits that are not set.
    e.front = kFrontAdvance | kFrontAssault | kFrontAlert;
    e.roadRegions = 0x0105;  // regions 1, 3 and 9
    e.landRegions = 0x0005;
    e.seaRegions = 0xFE00;   // 10 and up are not shown
    // These become percentages of 64 hexes: 100, 50, 1 and 0. Each number is padded to two places,
    // so 100 runs over its field and the line reads "10050 1 0".
    e.visible[0] = 64;
    e.visible[1] = 32;
    e.visible[2] = 1;
    e.visible[3] = 0;
    return e;
}

TEST(ThinkItemLines, EveryItemFormatsItsFields)
{
    const BlockEval e = CraftedBlock();
    struct Case {
        int id;
        const char* label;
        const char* line;
    };
    const Case cases[] = {
        {680, "総建物数", " 6A 1U 2E"},
        {681, "自国建物", " 2A 3T 4H"},
        {682, "行動範囲", " 3A64T 7S"},
        {683, "地形", "75R25S 1D"},  // 48, 16 and 1 of 64 hexes
        {684, "危険指数", "1234  -5"},
        {685, "戦線確認", "突警進"},
        {686, "総合戦力", " 600P3003H"},
        {687, "自国戦力", " 100P1000H"},
        {688, "総合部隊", " 1U 2E 3F"},
        {689, "自国部隊", " 1N 4A 7D"},
        {690, "敵部隊", " 2N 5A 8D"},
        {691, "総合部隊階層", "A 3 6 912"},
        {692, "自国部隊階層", "S 0 1 2 3"},
        {693, "敵部隊階層", "E 1 2 3 4"},
        {694, "同盟部隊階層", "F 2 3 4 5"},
        {695, "航空戦力", "F 10P 15H"},
        {696, "陸上戦力", "T 11P 16H"},
        {697, "海上戦力", "S 12P 17H"},
        {698, "海中戦力", "M 13P 18H"},
        {699, "敵航空戦力", "F 20P 25H"},
        {700, "敵陸上戦力", "T 21P 26H"},
        {701, "敵海上戦力", "S 22P 27H"},
        {702, "敵海中戦力", "M 23P 28H"},
        {703, "偵察部隊", "偵 1 2 3"},
        {704, "占領部隊", "占 2 3 4"},
        {705, "補給部隊", "補 3 4 5"},
        {706, "輸送部隊", "輸 4 5 6"},
        {707, "固定部隊", "砲 5 6 7"},
        {708, "道繋がり", "1-3-----9"},
        {709, "大陸", "1-3------"},
        {710, "海繋がり", "---------"},
        {711, "視界", "10050 1 0"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(ThinkItemLabel(c.id), c.label) << c.id;
        EXPECT_EQ(FormatThinkItemLine(c.id, e), c.line) << c.id;
    }
    EXPECT_EQ(FormatThinkItemLine(0, e), "");  // an empty slot
    EXPECT_EQ(FormatThinkItemLine(712, e), "");
    EXPECT_EQ(FormatThinkItemLine(685, BlockEval{}), "");  // no front bit: an empty line
    BlockEval front;
    // All six bits together pin down the complete print order.
    front.front = 0x3F;
    EXPECT_EQ(FormatThinkItemLine(685, front), "突戦警援防進");
    // Wider numbers than the fields widen the line.
    front.danger = -12345;
    EXPECT_EQ(FormatThinkItemLine(684, front), "-12345   0");
}

TEST(ThinkItemLines, ModeLabels)
{
    // The position in this array is the mode number, the same number the colour tests below pass
    // as plain 1, 2 or 5 to 9.
    const char* labels[kThinkModeCount] = {"なし", "陸海", "優利地形", "戦線", "領土", "戦力比",
                                           "対空戦力", "対地戦力", "対艦戦力", "対潜戦力", "上陸"};
    for (int m = 0; m < kThinkModeCount; ++m) EXPECT_STREQ(ThinkModeLabel(m), labels[m]);
    // One past the last mode gives an empty string and not a null pointer, which this comparison
    // would reject.
    EXPECT_STREQ(ThinkModeLabel(11), "");
}

// The window's state, the block evaluation, the cell marks and the recorder are shared by the
// whole program, so every test starts from a reset and leaves one behind.
class ThinkMapTest : public ThinkFixture {
protected:
    void SetUp() override
    {
        ThinkFixture::SetUp();
        ResetThinkMapState();
        // Visible counts of zero stand for a closed view map. Tests that expect a notice set real
        // counts first.
        headless::SetViewVisibleCounts(0, 0);
        headless::UiRecorder().Clear();
    }
    void TearDown() override
    {
        ResetThinkMapState();
        headless::SetViewVisibleCounts(0, 0);
        ThinkFixture::TearDown();
    }

    /// Block 0's colour in `mode` after `craft` changed its record.
    template <typename F>
    static int ColourOf(int mode, F craft)
    {
        // A fresh record keeps one case's values out of the next. The evaluated camp and the
        // landing mask lie outside the record, so they stay as the test set them.
        TheBlockEvaluation.blocks[0] = BlockEval{};
        craft(TheBlockEvaluation.blocks[0]);
        TheThinkMapState.colourMode = mode;
        return GetBlockColourCode(0);
    }

    static bool Highlighted(int x, int y) { return (CellMarks(MapCellAt(x, y)) & kMarkReach) != 0; }
    // The count covers the whole map, so a stray mark far from the expected block also fails a
    // test.
    static int HighlightCount()
    {
        int n = 0;
        for (int y = 0; y < kBattleMapSize; ++y)
            for (int x = 0; x < kBattleMapSize; ++x) n += Highlighted(x, y);
        return n;
    }
    static std::vector<std::string> Notices() { return headless::UiRecorder().calls; }
};

// Mode 1 gives 4 from 54 land hexes and 1 from 54 sea hexes. Below that, 38 land hexes, or 25 with
// at most 6 of sea, give 5, and the same counts swapped give 6. Mode 2 gives 4 from 38 defensive
// hexes and 6 from 25. Everything else has colour 0.
TEST_F(ThinkMapTest, TerrainModesAtTheirThresholdsFromBothSides)
{
    struct Case {
        int mode, land, sea, defensive;
        int colour;
    };
    // The pair 54 and 54 exceeds a block's 64 hexes. It is there to fix the order: land is asked
    // before sea.
    const Case cases[] = {
        {1, 54, 0, 0, 4},  {1, 53, 0, 0, 5},  {1, 54, 54, 0, 4}, {1, 0, 54, 0, 1},  {1, 0, 53, 0, 6},
        {1, 38, 30, 0, 5}, {1, 37, 30, 0, 0}, {1, 25, 6, 0, 5},  {1, 25, 7, 0, 0},  {1, 24, 6, 0, 0},
        {1, 30, 38, 0, 6}, {1, 30, 37, 0, 0}, {1, 6, 25, 0, 6},  {1, 7, 25, 0, 0},  {1, 6, 24, 0, 0},
        {2, 0, 0, 38, 4},  {2, 0, 0, 37, 6},  {2, 0, 0, 25, 6},  {2, 0, 0, 24, 0},  {0, 64, 0, 64, 0},
    };
    for (const Case& c : cases) {
        const int colour = ColourOf(c.mode, [&](BlockEval& e) {
            e.landHexes = uint8_t(c.land);
            e.seaHexes = uint8_t(c.sea);
            e.defensiveHexes = uint8_t(c.defensive);
        });
        EXPECT_EQ(colour, c.colour) << "mode " << c.mode << " land " << c.land << " sea " << c.sea << " def "
                                    << c.defensive;
    }
}

// The bits are asked in the order assault, line, alert, support, defence, and the first one set
// decides. Only when none of them is set does an own block get 8, so the first case answers 3
// although the thinker owns the block.
TEST_F(ThinkMapTest, FrontModeTakesTheFirstBitInItsOrderThenTheOwnBlock)
{
    // A block counts as own when its owner equals the evaluated camp, so the camp must be set
    // before any colour is asked.
    TheBlockEvaluation.camp = kThinker;
    struct Case {
        uint8_t front;
        int owner;
        int colour;
    };
    const Case cases[] = {
        {0x3F, kThinker, 3},
        {kFrontLine | kFrontAlert | kFrontSupport | kFrontDefence, 0, 2},
        {kFrontAlert | kFrontSupport | kFrontDefence, 0, 5},
        {kFrontSupport | kFrontDefence, 0, 6},
        {kFrontDefence, 0, 4},
        {kFrontAdvance, kThinker, 8},  // the advance bit has no colour
        {kFrontAdvance, kPlayer, 0},
        {0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColourOf(kThinkModeFront, [&](BlockEval& e) {
                      e.front = c.front;
                      e.owner = int8_t(c.owner);
                  }),
                  c.colour)
            << int(c.front);
    // In this mode the colour code is the owner's number itself, with 0 for no owner.
    for (int owner = 0; owner <= 8; ++owner)
        EXPECT_EQ(ColourOf(kThinkModeOwner, [&](BlockEval& e) { e.owner = int8_t(owner); }), owner);
}

// A block without friendly forces has no colour, unless it is the camp's own and an enemy is
// there, which gives 2. Otherwise 2 means that enemy attack exceeds friendly durability or that
// half the enemy durability exceeds friendly attack, and 6 is the rest. Equality stays at 6: 20
// against 20 is not above, and 22 / 2 = 11 is above 10 where 21 / 2 = 10 is not.
TEST_F(ThinkMapTest, ForceRatioAtItsRules)
{
    TheBlockEvaluation.camp = kThinker;
    struct Case {
        int mode;
        int layer;  ///< the layer the values go to
        int ownAttack, ownDurability, alliedDurability, enemyAttack, enemyDurability, owner;
        int colour;
    };
    const Case cases[] = {
        {5, kLayerLand, 0, 0, 0, 50, 50, 0, 0},          // no friends: no colour
        {5, kLayerLand, 0, 0, 0, 0, 0, kThinker, 0},     // own block, no enemy
        {5, kLayerLand, 0, 0, 0, 0, 10, kThinker, 2},    // own block under an enemy
        {5, kLayerLand, 10, 20, 0, 21, 0, 0, 2},         // enemy attack above friendly durability
        {5, kLayerLand, 10, 20, 0, 20, 0, 0, 6},
        {5, kLayerLand, 10, 20, 0, 0, 22, 0, 2},         // half the enemy durability above attack
        {5, kLayerLand, 10, 20, 0, 0, 21, 0, 6},         // 21 / 2 = 10
        {5, kLayerAir, 0, 0, 5, 0, 0, 0, 6},             // allied durability counts as friendly
        {6, kLayerAir, 10, 20, 0, 21, 0, 0, 2},
        {6, kLayerLand, 10, 20, 0, 21, 0, 0, 0},         // another layer's values: no friends in the air
        {7, kLayerLand, 10, 20, 0, 20, 0, 0, 6},
        {8, kLayerSea, 10, 20, 0, 20, 22, 0, 2},
        {9, kLayerUndersea, 10, 20, 0, 0, 0, 0, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColourOf(c.mode, [&](BlockEval& e) {
                      // Only the layer arrays are filled, not the group totals, so mode 5 must get
                      // its result from the layers. Modes 6 to 9 each look at one layer: air,
                      // land, sea, undersea.
                      e.groups[kGroupOwn].attack[c.layer] = int16_t(c.ownAttack);
                      e.groups[kGroupOwn].durability[c.layer] = int16_t(c.ownDurability);
                      e.groups[kGroupAllied].durability[c.layer] = int16_t(c.alliedDurability);
                      e.groups[kGroupEnemy].attack[c.layer] = int16_t(c.enemyAttack);
                      e.groups[kGroupEnemy].durability[c.layer] = int16_t(c.enemyDurability);
                      e.owner = int8_t(c.owner);
                  }),
                  c.colour)
            << "mode " << c.mode << " layer " << c.layer << " enemy " << c.enemyAttack << "/" << c.enemyDurability;
}

TEST_F(ThinkMapTest, LandingModeAgainstTheLandingMask)
{
    // A block is coloured when its land regions share a bit with this mask: 0x0004 & 0x0006 is 4,
    // but 0x0009 & 0x0006 is 0.
    TheBlockEvaluation.landingSectors = 0x0006;
    EXPECT_EQ(ColourOf(kThinkModeLanding, [](BlockEval& e) { e.landRegions = 0x0004; }), 6);
    EXPECT_EQ(ColourOf(kThinkModeLanding, [](BlockEval& e) { e.landRegions = 0x0009; }), 0);
    EXPECT_EQ(ColourOf(kThinkModeLanding, [](BlockEval& e) { e.landRegions = 0; }), 0);
    TheThinkMapState.colourMode = kThinkModeLanding;
    // Block numbers run from 0 to 63. The numbers just outside answer 0 even in a mode that could
    // colour a block.
    EXPECT_EQ(GetBlockColourCode(-1), 0);
    EXPECT_EQ(GetBlockColourCode(64), 0);
}

// Entries follow the order of the slots, not of the ids. The mode's legend brings its own leading
// newline, which is why it stands alone on a second line when all slots are empty.
TEST(ThinkLegend, FourLongItemsAndTheFrontModeByteForByte)
{
    const std::string legend = FormatThinkLegend({689, 690, 688, 683}, kThinkModeFront);
    const std::string expected = plat::Utf8ToSjis(
        "自国部隊:N=部隊数,A=攻撃部隊,D=護衛対象\n"
        "敵  部隊:N=部隊数,A=攻撃部隊,D=護衛対象\n"
        "総合部隊:U=自部隊,E=敵部隊,F=同盟部隊\n"
        "地形  R=陸率,S=海率,D=防御率"
        "\n戦線 戦線:赤 警戒:黄 支援:青 防衛:緑\n     突撃:紫 自国:灰");
    EXPECT_EQ(legend, expected);
    // The sizes are counted after conversion, where a kanji takes two bytes, not the three of
    // UTF-8. The sum is 204 bytes, which must fit the legend's limit.
    EXPECT_EQ(legend.size(), 40u + 40u + 38u + 28u + 58u);
    EXPECT_LE(legend.size(), size_t(kThinkLegendBytes));
    // No mode legend for "なし"; empty slots add nothing.
    EXPECT_EQ(FormatThinkLegend({685, 0, 0, 0}, kThinkModeNone), plat::Utf8ToSjis("戦線確認\n"));
    EXPECT_EQ(FormatThinkLegend({0, 0, 0, 0}, 5), plat::Utf8ToSjis("\n戦力比 工事中"));
    EXPECT_EQ(FormatThinkLegend({0, 0, 0, 0}, 9), plat::Utf8ToSjis("\n対潜戦力 不利=赤,優利=青,その他=黄"));
}

TEST(ThinkHitTest, CellBordersAndBeyondTheGrid)
{
    constexpr int kCw = 6, kLh = 12;  // cells 60 wide, 50 high
    struct Case {
        int x, y;
        bool inside;
        int column, row;
    };
    // The grid starts at (2, 1), so a column is (x - 2) / 60 and a row (y - 1) / 50. For x = 481
    // that is 479 / 60 = 7, the last column, and 482 gives 8, which is outside. For x = -70 the
    // result -1 is -72 / 60 cut toward zero.
    const Case cases[] = {
        {2, 1, true, 0, 0},      {61, 50, true, 0, 0},    {62, 50, true, 1, 0},   {61, 51, true, 0, 1},
        {481, 401 - 1, true, 7, 7}, {482, 100, false, 8, 1}, {100, 401, false, 1, 8}, {600, 500, false, 9, 9},
        {-70, 10, false, -1, 0},
    };
    for (const Case& c : cases) {
        // The start values of -9 show that column and row are written even when the point lies
        // outside the grid.
        int column = -9, row = -9;
        EXPECT_EQ(ThinkBlockAtPoint(c.x, c.y, kCw, kLh, column, row), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(column, c.column) << c.x;
        EXPECT_EQ(row, c.row) << c.y;
    }
    constexpr ThinkCellPoint second = ThinkCellOrigin(1, 1, kCw, kLh);
    static_assert(second.x == 62 && second.y == 51);
    static_assert(ThinkLineOffset(3, kLh) == 33);
}

TEST_F(ThinkMapTest, FrameMarksTheBlocksTwentyEightBorderHexes)
{
    // Block (2, 3) covers hexes 16 to 23 across and 24 to 31 down. Its border has 4 * 8 - 4 = 28
    // hexes, since each corner belongs to two sides.
    HighlightThinkBlock(2, 3);
    EXPECT_EQ(HighlightCount(), 28);
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(Highlighted(16 + i, 24));
        EXPECT_TRUE(Highlighted(16 + i, 31));
        EXPECT_TRUE(Highlighted(16, 24 + i));
        EXPECT_TRUE(Highlighted(23, 24 + i));
    }
    EXPECT_FALSE(Highlighted(17, 25));
    EXPECT_TRUE(Notices().empty());  // the view map is closed: nothing is sent
    HighlightThinkBlock(7, 7);       // the frame moves
    EXPECT_EQ(HighlightCount(), 28);
    EXPECT_FALSE(Highlighted(16, 24));
    EXPECT_TRUE(Highlighted(63, 63));
    HighlightThinkBlock(-1, -1);
    EXPECT_EQ(HighlightCount(), 0);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(ThinkMapTest, FrameBringsTheBlockIntoViewWithAnOriginNeverBelowZero)
{
    struct Case {
        int w, h, column, row;
        const char* sent;
    };
    // The block is centred and the origin then kept between 0 and 64 minus the visible count.
    // Block (3, 2) starts at (24, 16): 24 - (20 - 8) / 2 = 18 and 16 - (15 - 8) / 2 = 13. For
    // block 7, 56 - 6 = 50 is cut to 64 - 20 = 44. A view wider than the map would give 64 - 70 =
    // -6, which becomes 0.
    const Case cases[] = {
        {20, 15, 0, 0, "MoveViewOriginNow: 0,0"},
        {20, 15, 7, 7, "MoveViewOriginNow: 44,49"},
        {20, 15, 3, 2, "MoveViewOriginNow: 18,13"},
        {8, 8, 7, 7, "MoveViewOriginNow: 56,56"},
        {64, 64, 7, 7, "MoveViewOriginNow: 0,0"},
        {70, 80, 7, 7, "MoveViewOriginNow: 0,0"},
        {70, 10, 0, 7, "MoveViewOriginNow: 0,54"},
    };
    for (const Case& c : cases) {
        headless::UiRecorder().Clear();
        headless::SetViewVisibleCounts(c.w, c.h);
        HighlightThinkBlock(c.column, c.row);
        // Exactly one notice is expected, also when the same block is framed again in a view of
        // another size.
        EXPECT_EQ(Notices(), std::vector<std::string>{c.sent}) << c.w << "x" << c.h;
    }
}

TEST_F(ThinkMapTest, RemovingTheFrameKeepsTheDeploymentMarksAndRedrawsOnlyAfterAFrame)
{
    headless::SetViewVisibleCounts(20, 15);
    // The frame uses the same mark bit as these hexes, so it has to remember which border hexes
    // were marked before it came. Otherwise removing it would wipe this one.
    MapCellAt(16, 24) |= CellMarkBits(kMarkReach);  // under the frame
    MapCellAt(17, 25) |= CellMarkBits(kMarkReach);  // inside it
    MapCellAt(15, 24) |= CellMarkBits(kMarkReach);  // beside it
    HighlightThinkBlock(-1, -1);
    EXPECT_TRUE(Notices().empty());  // no frame was shown
    HighlightThinkBlock(2, 3);
    // The mark at (16, 24) lies on the border and is already among the 28. Only the other two add
    // to the count.
    EXPECT_EQ(HighlightCount(), 28 + 2);
    headless::UiRecorder().Clear();
    HighlightThinkBlock(-1, -1);
    EXPECT_EQ(Notices(), std::vector<std::string>{"RedrawViewMap: 0"});
    EXPECT_TRUE(Highlighted(16, 24));
    EXPECT_TRUE(Highlighted(17, 25));
    EXPECT_TRUE(Highlighted(15, 24));
    EXPECT_EQ(HighlightCount(), 3);
    headless::UiRecorder().Clear();
    HighlightThinkBlock(-1, -1);
    EXPECT_TRUE(Notices().empty());
}

// The step routine is a plain function without arguments, so it hands the camp it saw to the test
// through this variable.
int campAtRoutine = 0;
int RecordEvaluatedCamp()
{
    campAtRoutine = TheBlockEvaluation.camp;
    return 1;  // stays, keeping the evaluation
}

TEST_F(ThinkMapTest, AnotherCampChosenDuringARunIsNotWhatTheDriverPlansWith)
{
    TheBattleRecord.camps[kThinker - 1].role = kRoleAttacker;
    Camps[kThinker - 1].capitalArea = 10;
    SetTacticsStepRoutine(5, RecordEvaluatedCamp);
    TheTacticsDriver.step = 5;
    // With nothing valid, the first tick must build both the maps and the forces before it runs
    // the routine.
    TheTacticsDriver.validity = 0;
    ThinkTacticsStep(kThinker);
    EXPECT_EQ(campAtRoutine, kThinker);
    EXPECT_EQ(TheTacticsDriver.validity, kBlockMapsValid | kBlockForcesValid);
    // This overwrites the shared evaluation with camp 3's forces. It keeps the maps bit and drops
    // the forces bit, which is how the driver learns that the forces are no longer its own.
    EvaluateThinkCamp(3);  // the window's camp choice between two ticks
    EXPECT_EQ(TheBlockEvaluation.camp, 3);
    EXPECT_EQ(TheTacticsDriver.validity, kBlockMapsValid);
    ThinkTacticsStep(kThinker);
    EXPECT_EQ(campAtRoutine, kThinker);
    // Both bits are back, so the tick counted the thinker's forces again before its routine ran.
    EXPECT_EQ(TheTacticsDriver.validity, kBlockMapsValid | kBlockForcesValid);
}

}  // namespace
}  // namespace think_test
