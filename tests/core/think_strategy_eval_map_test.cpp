// The strategy evaluation window's layers: choosing them, the order of their lines, the line
// each prints from its values, and the evaluators run on a crafted world.
#include <string>
#include <vector>

#include "strategy_fixture.h"

#include "data/area_summaries.h"
#include "think/strategy_eval_map.h"

namespace strategy_test {
namespace {

// Adds two helpers to the strategy world: one places a division of a known strength, the other
// runs a layer's evaluator and keeps just the areas that print something, so a test can compare a
// whole layer with a short list.
class StrategyEvalMapTest : public StrategyFixture {
protected:
    // Areas are numbered row by row, eight to a row, so area 27 is column 3, row 3. The strength
    // is written straight into the record, and no troops have to be placed for it.
    static Division& Strong(int no, int camp, int type, int area, int strength)
    {
        Division& d = MakeDivision(no, camp, type, area % 8, area / 8);
        d.strength = uint16_t(strength);
        return d;
    }

    /// The areas layer `layer` prints a line for, with their lines.
    static std::vector<std::pair<int, std::string>> Lines(int layer)
    {
        EvalLayerValues values;
        RunEvalLayer(layer, values);
        std::vector<std::pair<int, std::string>> lines;
        // Areas are visited in ascending order, and the expected lists below must name them in
        // that order too.
        for (int a = 0; a < kAreaCount; ++a)
            if (std::string line = FormatEvalLayerLine(layer, values, a); !line.empty()) lines.push_back({a, line});
        return lines;
    }
};

TEST(EvalLayerChoice, ToggleAddsRemovesCompactsAndDropsTheOldest)
{
    // An id is 100 plus the layer's number. The answer is the layer that left the slots, whether
    // switched off or pushed out, and -1 if none did. With {0, 1, 2}, id 103 pushes out layer 0
    // and leaves {1, 2, 3}; ids 99 and 124 lie just outside the 24 layers and change nothing.
    struct Case {
        EvalLayerSlots before;
        int id;
        EvalLayerSlots after;
        int answer;
    };
    const Case cases[] = {
        {{0, 1, 2}, 103, {1, 2, 3}, 0},        // a fourth layer drops the oldest
        {{0, 1, 2}, 101, {0, 2, -1}, 1},       // out of the middle, the rest moves up
        {{0, 1, 2}, 100, {1, 2, -1}, 0},
        {{0, 1, 2}, 102, {0, 1, -1}, 2},
        {{5, -1, -1}, 123, {5, 23, -1}, -1},   // into the first free slot
        {{-1, -1, -1}, 107, {7, -1, -1}, -1},
        {{7, -1, -1}, 107, {-1, -1, -1}, 7},
        {{9, 4, 16}, 116, {9, 4, -1}, 16},
        {{9, 4, 16}, 99, {9, 4, 16}, -1},      // not a layer's id
        {{9, 4, 16}, 124, {9, 4, 16}, -1},
    };
    for (const Case& c : cases) {
        EvalLayerSlots slots = c.before;
        EXPECT_EQ(ToggleEvalLayer(slots, c.id), c.answer) << c.id;
        EXPECT_EQ(slots, c.after) << c.id;
    }
}

// An empty slot is -1, smaller than any layer number, so a plain ascending sort would wrongly put
// it first.
TEST(EvalLayerChoice, LinesOfACellComeInLayerOrderWithEmptySlotsLast)
{
    EXPECT_EQ(SortedEvalLayers({23, 2, 10}), (EvalLayerSlots{2, 10, 23}));
    EXPECT_EQ(SortedEvalLayers({5, 1, -1}), (EvalLayerSlots{1, 5, -1}));
    EXPECT_EQ(SortedEvalLayers({-1, -1, -1}), (EvalLayerSlots{-1, -1, -1}));
    EXPECT_EQ(kFirstEvalLayers, (EvalLayerSlots{0, 1, 2}));
}

TEST(EvalLayerLines, EachLayerPrintsItsLineOnlyForAValue)
{
    constexpr int kArea = 27;
    struct Case {
        int layer;
        int first, second, third;  ///< the values of the area
        const char* line;
    };
    // The test for a value is "not zero", not "positive": -1 in layer 23 still prints, and layer 0
    // prints as soon as one of its three values is set.
    const Case cases[] = {
        {0, 0, 0, 0, ""},  // no strength of any kind: no line
        {0, 0, 0, 3, "戦:0 0 3"},
        {0, 0, 7, 0, "戦:0 7 0"},
        {0, 120, -4, 9, "戦:120 -4 9"},
        {1, 0, 5, 5, ""},  // other layers look at their one value only
        {1, 136, 0, 0, "危:136"},
        {2, 3, 0, 0, "陣営:3"},
        {3, 2, 0, 0, "首都:2"},
        {4, 1, 0, 0, "陸:1"},
        {5, 12, 0, 0, "海:12"},
        {6, 4, 0, 0, "空港"},  // the word alone
        {6, 0, 0, 0, ""},
        {7, 5, 0, 0, "占領:5"},
        {8, 45, 0, 0, "収入1:45"},
        {15, 100, 0, 0, "収入8:100"},
        {16, 3300, 0, 0, "割振1:3300"},
        {23, -1, 0, 0, "割振8:-1"},
        {23, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        EvalLayerValues values;
        values.maps[0][kArea] = c.first;
        values.maps[1][kArea] = c.second;
        values.maps[2][kArea] = c.third;
        EXPECT_EQ(FormatEvalLayerLine(c.layer, values, kArea), c.line) << c.layer;
        // The next area was left at zero, so a line here would mean the area index is not
        // respected.
        EXPECT_EQ(FormatEvalLayerLine(c.layer, values, kArea + 1), "") << c.layer;
    }
    EvalLayerValues values;
    // The value is set so that the empty answer for layer 24, one past the last, comes from the
    // layer number and not from a zero.
    values.maps[0][0] = 1;
    EXPECT_EQ(FormatEvalLayerLine(24, values, 0), "");
    EXPECT_EQ(FormatEvalLayerLine(1, values, kAreaCount), "");
}

TEST(EvalLayerLines, LabelsOfTheMenu)
{
    // The menu labels are spelled differently from the printed lines: "割振り1" here, "割振1:" in a
    // cell.
    const char* labels[kEvalLayerCount] = {"戦力", "危険度", "陣営", "首都", "陸", "海", "空港", "占領予定エリア",
                                           "収入評価1", "収入評価2", "収入評価3", "収入評価4", "収入評価5",
                                           "収入評価6", "収入評価7", "収入評価8", "割振り1", "割振り2", "割振り3",
                                           "割振り4", "割振り5", "割振り6", "割振り7", "割振り8"};
    for (int layer = 0; layer < kEvalLayerCount; ++layer) EXPECT_STREQ(EvalLayerLabel(layer), labels[layer]);
    EXPECT_STREQ(EvalLayerLabel(-1), "");
}

// The strengths 30 and 60 add up to 90, giving 33 and 66 percent after truncation, and of a budget
// of 10000 that is 3300 and 6600. With both divisions gone nothing has priority, the shares are
// zero and no area prints.
TEST_F(StrategyEvalMapTest, SharesOfACraftedBudgetAndNoneWithoutPriority)
{
    LinkWholeGrid(0, false);
    SetArea(27, kEnemy, kAllLinks);
    SetArea(40, kEnemy, kAllLinks);
    Strong(1, kEnemy, kDivisionArmy, 27, 30);
    Strong(2, kEnemy, kDivisionArmy, 40, 60);
    Camps[kThird - 1].budget = 10000;
    const int shareLayer = 16 + kThird - 1;  // "割振り3"
    EXPECT_EQ(Lines(shareLayer), (std::vector<std::pair<int, std::string>>{{27, "割振3:3300"}, {40, "割振3:6600"}}));
    Divisions[0] = {};
    Divisions[1] = {};
    EXPECT_TRUE(Lines(shareLayer).empty());
}

TEST_F(StrategyEvalMapTest, StrengthAndAirportsPrintOnlyWhereThereAreAny)
{
    Strong(1, kEnemy, kDivisionAirForce, 0, 40);
    const auto strength = Lines(0);
    // An air force spreads once into its eight neighbours; the far corner has nothing.
    ASSERT_FALSE(strength.empty());
    // rfind with position 0 matches only at the start of the text: the army and navy numbers must
    // be 0, while the air number after them is left open.
    EXPECT_EQ(strength.front().second.rfind("戦:0 0 ", 0), 0u) << strength.front().second;
    for (const auto& [area, line] : strength) EXPECT_NE(area, 63) << line;

    Areas[9].flags |= kAreaAirfield;
    // Area 9 has both the flag and the buildings, area 10 the buildings alone, so only 9 may
    // print.
    AreaBuildingTable[9][5] = 2;
    AreaBuildingTable[10][5] = 3;  // airport buildings without the airfield flag
    EXPECT_EQ(Lines(6), (std::vector<std::pair<int, std::string>>{{9, "空港"}}));
    AreaBuildingTable[9][5] = 0;
    AreaBuildingTable[10][5] = 0;
}

TEST(EvalLayerLayout, LinesOfAnAreaCell)
{
    struct Case {
        int column, row, line, cw, lh;
        EvalLinePoint at;
    };
    // The row step grows with the line height, 41 at height 12 and 44 at 13, which fits three
    // lines plus 5. The column step is 92 at character width 6, the one width tried here.
    const Case cases[] = {
        {0, 0, 0, 6, 12, {0, 0}},
        {1, 0, 0, 6, 12, {92, 0}},
        {0, 1, 0, 6, 12, {0, 41}},
        {7, 7, 2, 6, 13, {7 * 92, 2 * 13 + 7 * 44}},
    };
    for (const Case& c : cases) {
        const EvalLinePoint at = EvalLineOrigin(c.column, c.row, c.line, c.cw, c.lh);
        EXPECT_EQ(at.x, c.at.x);
        EXPECT_EQ(at.y, c.at.y);
    }
}

}  // namespace
}  // namespace strategy_test
