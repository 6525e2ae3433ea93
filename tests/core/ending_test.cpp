// The ending's parade order, its steps and lines, and the staff roll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "shell/ending.h"
#include "tables_fixture.h"

namespace {

// Checks the ending in three stages: the order in which commanders parade, the text lines shown
// for a commander, and the scrolling staff roll. The order and the lines are built from the global
// game tables, which the fixture resets, while the parade and the roll keep their position in a
// small state object that a step function moves on. Setup gives the commanders a rank outside the
// scanned range, so a test brings in only those it ranks itself.
class EndingTest : public GameTablesTest {
protected:
    void SetUp() override
    {
        GameTablesTest::SetUp();
        for (int n = 0; n < kPilotCount; ++n)
            Pilots[n].rank = 11;  // past every rank the order scans
    }
    // Pads a short text with zeros up to the width; a text as long as the field would get no
    // terminator.
    static void Name(char* field, std::size_t width, const char* text) { std::strncpy(field, text, width); }
};

TEST_F(EndingTest, OrderRunsFromTheHighestRankAndByNumberWithinARank)
{
    Pilots[9].rank = 0;
    Pilots[7].rank = 6;
    Pilots[3].rank = 6;
    Pilots[5].rank = 10;
    Pilots[121].rank = 10;
    Pilots[122].rank = 10;  // past the commanders that parade
    Pilots[200].rank = 10;
    const EndingOrder order = BuildEndingOrder();
    // Rank 10 gives 5 and 121, rank 6 gives 3 and 7 although 7 was set first, and rank 0 gives 9.
    // Numbers 122 and 200 are left out despite their rank, and 0 closes the order.
    const std::vector<int> expected{5, 121, 3, 7, 9, 0};
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 6), expected);
    EXPECT_TRUE(std::all_of(order.begin() + 5, order.end(), [](std::uint8_t n) { return n == 0; }));
}

TEST_F(EndingTest, EveryCommanderOfRankZeroToTenParadesOnce)
{
    // Spreads the ranks evenly: 10 is the first number with rank 10, and 121 = 11 * 11 falls on
    // rank 0, which makes it the last to parade.
    for (int n = 1; n < kPilotCount; ++n)
        Pilots[n].rank = static_cast<std::uint8_t>(n % 11);
    const EndingOrder order = BuildEndingOrder();
    EXPECT_EQ(order[0], 10);  // the first of rank 10
    EXPECT_EQ(order[120], 121);  // the last of rank 0
    EXPECT_EQ(order[121], 0);
}

TEST_F(EndingTest, ParadeShowsTheRestOfTheOrderThenItsFirstAtTheEnd)
{
    EndingParade parade;
    parade.order = {5, 3, 7};
    std::vector<std::pair<int, bool>> steps;
    for (int i = 0; i < 3; ++i) {
        const ParadeStep step = StepParade(parade);
        steps.push_back({step.commander, step.finished});
    }
    // The first number is held back for the end: the steps give 3, then 7, then 5 with the
    // finished mark, and the position returns to 0.
    const std::vector<std::pair<int, bool>> expected{{3, false}, {7, false}, {5, true}};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(parade.position, 0);
}

TEST_F(EndingTest, AnEmptyOrderEndsAtTheFirstStep)
{
    EndingParade parade;
    const ParadeStep step = StepParade(parade);
    EXPECT_TRUE(step.finished);
    EXPECT_EQ(step.commander, 0);
}

TEST_F(EndingTest, AFullOrderEndsAfterItsLastNumber)
{
    EndingParade parade;
    // No entry is 0, so nothing marks the end and the step has to stop at the capacity itself.
    for (int i = 0; i < kEndingOrderCapacity; ++i)
        parade.order[i] = static_cast<std::uint8_t>(i + 1);
    // Starts at 1 because the loop body is not run for the step that finishes.
    int steps = 1;
    while (!StepParade(parade).finished)
        ++steps;
    EXPECT_EQ(steps, kEndingOrderCapacity);
}

struct LinesCase {
    const char* name;
    int troopNo;       ///< the commander's troop number
    bool troopInUse;   ///< whether that record holds a troop
    int division;      ///< the troop's division byte
    int rank, job, battles, face;
    // The fields follow the order face, name, division, troop, unit type, rank, battles, job.
    ParadeLines expected;
};

TEST_F(EndingTest, ParadeLinesByWhatTheCommanderHas)
{
    const LinesCase cases[] = {
        {"without troop", 0, false, 0, 2, 1, 4, 3, {3, "Kato", "", "", "", "中尉", "参加 4", "車長"}},
        {"face 0, rank 8, job 7, no battles", 0, false, 0, 8, 7, 0, 0, {0, "Kato", "", "", "", "", "", ""}},
        {"troop in a division", 12, true, 2, 6, 4, 1, 1, {1, "Kato", "2nd", "Falcon", "Hawk", "大佐", "参加 1", "艦長"}},
        {"troop without division", 12, true, 0, 0, 0, 0, 1, {1, "Kato", "", "Falcon", "Hawk", "曹長", "", "全般"}},
        // A free record's fields are not checked by the game file: its division lies past
        // the table here.
        {"troop record free", 12, false, 200, 0, 0, 0, 1, {1, "Kato", "", "", "", "曹長", "", "全般"}},
    };
    for (const LinesCase& c : cases) {
        ResetGameTables();
        Pilot& p = Pilots[4];
        Name(p.name, sizeof p.name, "Kato");
        p.troop = static_cast<std::uint16_t>(c.troopNo);
        p.rank = static_cast<std::uint8_t>(c.rank);
        p.job = static_cast<std::uint8_t>(c.job);
        p.battles = static_cast<std::uint16_t>(c.battles);
        p.face = static_cast<std::uint8_t>(c.face);
        // Names are filled in for all rows, so an empty line proves that the lookup was not made.
        // Division 2 and troop 12 count from 1 and sit at indexes 1 and 11, while unit type 30 is
        // its own index.
        Name(Divisions[1].name, sizeof Divisions[1].name, "2nd");
        Name(TroopNames[11].name, sizeof TroopNames[11].name, "Falcon");
        Name(UnitIndexes[30].name, sizeof UnitIndexes[30].name, "Hawk");
        Troop& t = Troops[11];
        t.division = static_cast<std::uint8_t>(c.division);
        // Camp 0 marks the record as free, and its division byte must then not be followed.
        t.camp = c.troopInUse ? 1 : 0;
        t.unitType = 30;
        const ParadeLines lines = ParadeLinesOf(4);
        EXPECT_EQ(lines.face, c.expected.face) << c.name;
        EXPECT_EQ(lines.name, c.expected.name) << c.name;
        EXPECT_EQ(lines.division, c.expected.division) << c.name;
        EXPECT_EQ(lines.troop, c.expected.troop) << c.name;
        EXPECT_EQ(lines.unitType, c.expected.unitType) << c.name;
        EXPECT_EQ(lines.rank, c.expected.rank) << c.name;
        EXPECT_EQ(lines.battles, c.expected.battles) << c.name;
        EXPECT_EQ(lines.job, c.expected.job) << c.name;
    }
}

TEST(StaffRoll, StopsAfter1298StepsWithItsLastLineAt62)
{
    StaffRoll roll;
    std::vector<RollLine> last;
    int steps = 0;
    // The bound ends the test if the roll never stops.
    while (!roll.stopped && steps < 5000) {
        StepStaffRoll(roll);
        ++steps;
        last = PaintStaffRoll(roll);
        for (const RollLine& line : last) {
            EXPECT_GE(line.y, kStaffRollTopLimit);
            EXPECT_LT(line.y, kStaffRollHeight);
        }
    }
    EXPECT_EQ(steps, 1298);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back(), (RollLine{kStaffRollLines - 1, 62}));
    EXPECT_EQ(roll.offset, kStaffRollHeight);
    EXPECT_TRUE(PaintStaffRoll(roll).empty());  // later paints show the background only
}

TEST(StaffRoll, LinesEnterFromTheBottomTwentyTwoPixelsApart)
{
    StaffRoll roll;
    EXPECT_TRUE(PaintStaffRoll(roll).empty());
    for (int i = 0; i < 12; ++i)
        StepStaffRoll(roll);  // offset 104
    // A third line would stand at 148, still below the visible height.
    const std::vector<RollLine> expected{{0, 104}, {1, 126}};
    EXPECT_EQ(PaintStaffRoll(roll), expected);
    for (int i = 0; i < 60; ++i)
        StepStaffRoll(roll);  // offset -16: line 0 at the top limit still shows
    EXPECT_EQ(PaintStaffRoll(roll).front(), (RollLine{0, -16}));
    StepStaffRoll(roll);
    EXPECT_EQ(PaintStaffRoll(roll).front().index, 1);
}

}  // namespace
