// Troop editing through its headless double: the candidates offered, commanders moved between
// the troops of one run and written on OK only, renames, and the abilities shown.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "strategy_fixture.h"
#include "headless/division_dialog_scripts.h"
#include "plat/sjis.h"
#include "shell/command_state.h"
#include "windows/info_services.h"
#include "windows/troop_editing.h"

namespace {

using namespace strategy_test;

// Answers for the headless dialogs. kRename and kChange open a further dialog from the troop
// dialog, whose own answer comes next in the script. kOk confirms the troop dialog and the name
// dialog alike, 0 cancels, and kOpeningRow confirms the commander dialog on the row selected when
// it opened.
constexpr int kOk = 1, kRename = 3, kChange = 4, kOpeningRow = -1;
// kSelectTroopRow itself picks the first troop of the division, so one more picks the second.
constexpr int kSecondEntry = headless::kSelectTroopRow + 1;
// These are indexes into Pilots and also the numbers shown between brackets in the recorded
// candidate lists, so "[0 2]" means no commander or the tank commander.
constexpr int kGeneral = 1, kTankCommander = 2, kCaptain = 3, kFreeGeneral = 4;
constexpr int kHighCommander = 200;  ///< beyond the commanders a player's troop is given here
constexpr int kVehicleClass = 22;    ///< a troop class whose commander is a "車長"

/// The answer that picks candidate row `row` in the commander dialog.
constexpr int Row(int row) { return row + 1; }

// Takes a troop number counted from 1 and converts the 16-byte Shift-JIS name field.
std::string NameOfTroop(int troopNo) { return plat::SjisFieldToUtf8(TroopNames[troopNo - 1].name, 16); }

// Each dialog case builds division 1 with MakeArmy, plays a script of answers with Play, then
// checks the recorded dialog lines and the troop and pilot tables.
class TroopEditingTest : public StrategyFixture {
protected:
    void SetUp() override
    {
        StrategyFixture::SetUp();
        // The class of the unit type decides which job may lead the troop. With this class the
        // army case offers just commander 2, the one whose job is kJobCommander.
        UnitTypes[rules_test::kTankType - 1].mark = kVehicleClass;
        BuildUnitIndex();
        // A pilot is free when his troop is 0. Marking every record from 1 up as busy first keeps
        // the candidate lists down to the few pilots released below.
        for (int p = 1; p < kPilotCount; ++p) Pilots[p].troop = 999;  // busy elsewhere
        // kHighCommander is as free as the others and has a general's job, yet the navy case lists
        // 0, 1, 3 and 4: his absence is due to his number, not to his job or his troop.
        const struct {
            int pilot, job;
            const char* name;
        } pilots[] = {{kGeneral, kJobGeneral, "Gen"},
                      {kTankCommander, kJobCommander, "Tank"},
                      {kCaptain, kJobCaptain, "Cap"},
                      {kFreeGeneral, kJobGeneral, "Free"},
                      {kHighCommander, kJobGeneral, "High"}};
        for (const auto& p : pilots) {
            Pilots[p.pilot].job = uint8_t(p.job);
            Pilots[p.pilot].troop = 0;
            std::strcpy(Pilots[p.pilot].name, p.name);
        }
        // The typed texts are shared by all cases, so a text left unused would otherwise be taken
        // by the next rename.
        headless::TypedTexts().clear();
    }

    /// Division 1 of the player: troop 1 led by `first`, troop 2 by `second` (0 none).
    static void MakeArmy(int first, int second, int unitType = rules_test::kTankType, int type = kDivisionArmy)
    {
        MakeDivision(1, kPlayer, type, 2, 3);
        const int leaders[] = {first, second};
        for (int t = 1; t <= 2; ++t) {
            AddTroop(1, t, unitType).pilot = uint8_t(leaders[t - 1]);
            // The link is held on both sides, the troop's pilot and the pilot's troop, and the two
            // must agree before the dialog runs. Commander 0 means none, so record 0 is left
            // alone.
            if (leaders[t - 1] != 0) Pilots[leaders[t - 1]].troop = uint16_t(t);
        }
    }

    // Loads the whole script before the call, since the dialogs take their answers in order while
    // EditDivisionTroops runs. The result is 1 when the run ended on OK and 0 when it was
    // cancelled. Texts in `typed` are used up by confirmed renames.
    static int Play(std::vector<int> steps, std::vector<std::string> typed = {})
    {
        headless::UiRecorder().answers.assign(steps.begin(), steps.end());
        headless::TypedTexts().assign(typed.begin(), typed.end());
        const int result = EditDivisionTroops(1);
        // Whichever way the run ends, commands must be enabled again afterwards.
        EXPECT_FALSE(CommandsSuspended());
        return result;
    }
};

TEST_F(TroopEditingTest, CandidatesFollowTheDivisionTypeAndTheJobRule)
{
    MakeArmy(0, 0);
    // Opens the commander dialog, cancels it, then cancels the troop dialog; the candidate list is
    // recorded although nothing is chosen.
    Play({kChange, 0, 0});
    EXPECT_TRUE(Saw("ChangeTroopCommander: T -  [0 2]")) << "an army troop: commander 0, then the job its unit type needs";
    // The second run must be judged by its own lines, not by those left from the army troop.
    headless::UiRecorder().Clear();
    MakeArmy(0, 0, rules_test::kShipType, kDivisionNavy);
    Play({kChange, 0, 0});
    EXPECT_TRUE(Saw("ChangeTroopCommander: T -  [0 1 3 4]")) << "a navy troop: every free commander fitting the navy";
}

TEST_F(TroopEditingTest, ACommanderReleasedInTheRunIsOfferedToAnotherTroop)
{
    MakeArmy(kTankCommander, 0);
    // Row(0) gives the first troop commander 0, which frees the tank commander. The second troop
    // is then offered [0 2], and Row(1) takes number 2. Nothing but the last kOk writes the
    // tables, so the release has to be known within the run.
    EXPECT_EQ(Play({kChange, Row(0), kSecondEntry, kChange, Row(1), kOk}), 1);
    EXPECT_TRUE(Saw("ChangeTroopCommander: T - Tank [0 2]")) << "his own troop still lists him, selected";
    const auto& calls = headless::UiRecorder().calls;
    // The first troop's line names "Tank" before the list, so the line with a blank commander can
    // come only from the second troop; it must occur exactly once.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ChangeTroopCommander: T -  [0 2]"), 1)
        << "released by the first troop, he is offered to the second";
    EXPECT_EQ(Troops[0].pilot, 0);
    EXPECT_EQ(Troops[1].pilot, kTankCommander);
    EXPECT_EQ(Pilots[kTankCommander].troop, 2);
}

TEST_F(TroopEditingTest, SwapsThroughCommanderZeroOrAFreeOneBindBothWays)
{
    for (const int between : {0, kFreeGeneral}) {
        SCOPED_TRACE(between);
        // Both passes run inside one test, so the fixture is torn down and set up again by hand;
        // otherwise the second pass would start from the first one's commanders and recorded
        // lines.
        TearDown();
        SetUp();
        MakeArmy(kGeneral, kCaptain, rules_test::kShipType, kDivisionNavy);
        // First troop to `between`, the second to the general, the first to the captain.
        // The first troop is offered 0, the general (his own) and the free general; the second
        // then 0, the general and the captain (his own); the first at last 0, the captain and
        // whoever is free of the free general.
        const int betweenRow = between == 0 ? 0 : 2;
        EXPECT_EQ(Play({kChange, Row(betweenRow), kSecondEntry, kChange, Row(1), headless::kSelectTroopRow, kChange,
                        Row(1), kOk}),
                  1);
        EXPECT_EQ(Troops[0].pilot, kCaptain);
        EXPECT_EQ(Troops[1].pilot, kGeneral);
        EXPECT_EQ(Pilots[kCaptain].troop, 1);
        EXPECT_EQ(Pilots[kGeneral].troop, 2);
        // On the second pass the free general led the first troop for a while. That passing link
        // must not reach the table once the captain has replaced him.
        EXPECT_EQ(Pilots[kFreeGeneral].troop, 0);
    }
}

TEST_F(TroopEditingTest, RenamesAreWrittenOnOkAndCancelChangesNoByte)
{
    MakeArmy(kTankCommander, 0);
    // Whole tables are copied before the run and compared byte by byte, so a change to a record
    // outside the division would be noticed too.
    const std::vector<Troop> troops(Troops, Troops + kTroopCount);
    const std::vector<::TroopName> names(TroopNames, TroopNames + kTroopCount);
    const std::vector<Pilot> pilots(Pilots, Pilots + kPilotCount);
    // The script confirms a rename and moves the commander from the first troop to the second;
    // just the final 0 rejects the run. Confirming an inner dialog therefore must not write
    // anything yet.
    EXPECT_EQ(Play({kRename, kOk, kChange, Row(0), kSecondEntry, kChange, Row(1), 0}, {"Renamed"}), 0);
    EXPECT_TRUE(Saw("AskTroopName: T"));
    EXPECT_EQ(std::memcmp(troops.data(), Troops, sizeof(Troop) * kTroopCount), 0);
    EXPECT_EQ(std::memcmp(names.data(), TroopNames, sizeof(::TroopName) * kTroopCount), 0);
    EXPECT_EQ(std::memcmp(pilots.data(), Pilots, sizeof(Pilot) * kPilotCount), 0);
    // The first rename is cancelled and must not use up "Second", which the second rename then
    // takes. Of the two closing kOk, one confirms the name and the other the troop dialog.
    EXPECT_EQ(Play({kSecondEntry, kRename, 0, kRename, kOk, kOk}, {"Second"}), 1);
    EXPECT_EQ(NameOfTroop(1), "T");
    EXPECT_EQ(NameOfTroop(2), "Second") << "a cancelled rename leaves the next one";
}

TEST_F(TroopEditingTest, ATroopLedByAHighCommanderKeepsHimUntilAnotherIsChosen)
{
    MakeArmy(kHighCommander, 0, rules_test::kShipType, kDivisionNavy);
    EXPECT_EQ(Play({kChange, kOpeningRow, kRename, kOk, kOk}, {"Kept"}), 1);
    EXPECT_TRUE(Saw("ChangeTroopCommander: T -  [0 1 3 4]"))
        << "he is no candidate: row 0 is selected";
    EXPECT_EQ(Troops[0].pilot, 0) << "OK on the opening row chose commander 0";
    EXPECT_EQ(Pilots[kHighCommander].troop, 0) << "released in the commander table";
    EXPECT_EQ(NameOfTroop(1), "Kept");
    // Renaming alone keeps him.
    MakeArmy(kHighCommander, 0, rules_test::kShipType, kDivisionNavy);
    // The commander dialog is not opened here, so OK has no choice to write and both sides of his
    // link stay as they were.
    EXPECT_EQ(Play({kRename, kOk, kOk}, {"Again"}), 1);
    EXPECT_EQ(Troops[0].pilot, kHighCommander);
    EXPECT_EQ(Pilots[kHighCommander].troop, 1);
}

TEST(TroopEditingAbilities, TheFirstSixInAbilityOrderAreShown)
{
    // Bit n − 1 of the skills stands for ability n: 0b1010'0000'0001 has bits 0, 9 and 11 set and
    // gives 1, 10 and 12. The list stops after six entries, so 0xFF loses abilities 7 and 8.
    const struct {
        int skills;
        std::vector<int> shown;
    } cases[] = {
        {0, {}},
        {0xFF, {1, 2, 3, 4, 5, 6}},
        {0xFFF, {1, 2, 3, 4, 5, 6}},
        {0b1010'0000'0001, {1, 10, 12}},
        {0b1111'1100'0000, {7, 8, 9, 10, 11, 12}},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownAbilities(c.skills), c.shown) << c.skills;
}

}  // namespace
