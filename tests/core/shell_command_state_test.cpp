// The command-state table: mode rows, the push to the menu and tool bar, suspension.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/alliances.h"
#include "data/game_block.h"
#include "data/rule_functions.h"
#include "rules/troop_command.h"
#include "shell/command_state.h"
#include "shared_state.h"

namespace {

/// Records what the table pushes.
struct RecordingView : CommandStateView {
    // Each map keeps the last value pushed for a command. Reading an absent command through
    // operator[] adds it as false, so an EXPECT_FALSE on these maps also passes for a command that
    // was never pushed.
    std::map<int, bool> menuEnabled, menuChecked, toolEnabled, toolVisible;
    std::vector<int> menusShown;
    // Counts enable pushes only; check marks and tool buttons are left out, so one changed menu
    // item gives exactly 1.
    int menuPushes = 0;
    void SetMenuItemEnabled(int c, bool on) override { menuEnabled[c] = on; ++menuPushes; }
    void SetMenuItemChecked(int c, bool on) override { menuChecked[c] = on; }
    void SetToolButtonEnabled(int c, bool on) override { toolEnabled[c] = on; }
    void SetToolButtonVisible(int c, bool on) override { toolVisible[c] = on; }
    void ShowFrameMenu(int id) override { menusShown.push_back(id); }
};

class CommandStateTest : public ::testing::Test {
protected:
    // The table has to exist before the view is attached to it. Phase and computer flag are
    // globals that pick the menu and mode, so they are set here by hand.
    void SetUp() override
    {
        ResetSharedState();
        CreateCommandState();
        SetCommandStateView(&view);
        TheGameState.phase = 0;
        ComputerExecutingFlag = false;
    }
    // The view is a member of the fixture, so it is detached before it goes away with the test.
    void TearDown() override
    {
        SetCommandStateView(nullptr);
        DestroyCommandState();
        TheGameState.phase = 0;
        ComputerExecutingFlag = false;
    }
    // Reads the flag held in the table, not what the view was told, so it is up to date even
    // before UpdateCommandState pushes anything.
    bool Enabled(int command) { return CommandFlags(EntryOfCommand(command)) & kCmdEnabled; }
    RecordingView view;
};

TEST_F(CommandStateTest, PhaseZeroPutsUpMenu104InModeOne)
{
    SetFrameMenu();
    ASSERT_EQ(view.menusShown, std::vector<int>{104});
    EXPECT_EQ(CurrentCommandMode(), kModeInitial);
    // A command that was pushed to a menu item is judged by the pushed value, any other by its
    // flag in the table.
    for (int command : {20, 21, 26, 93, 2, 22, 53, 40, 41, 43, 46, 5, 6, 7, 9, 1, 3})
        EXPECT_TRUE(view.menuEnabled.count(command) ? view.menuEnabled[command] : Enabled(command)) << command;
    for (int command : {28, 23, 25, 47, 44, 42, 45, 48, 49, 33, 38, 35, 36})
        EXPECT_FALSE(view.menuEnabled[command]) << command;
    // Buttons: the file and option buttons show, every game button hides; 25 shows disabled.
    for (int command : {25, 22, 93, 53})
        EXPECT_TRUE(view.toolVisible[command]) << command;
    for (int command : {90, 40004, 40003, 40005, 40006, 40007, 40008, 40009, 40012, 289, 311, 40015,
                        40016, 40014, 40017, 40018, 10, 40020})
        EXPECT_FALSE(view.toolVisible[command]) << command;
    // Visible and enabled are separate: 25 and 22 both show, but only 22 can be pressed.
    EXPECT_FALSE(view.toolEnabled[25]);
    EXPECT_TRUE(view.toolEnabled[22]);
}

// One row: phase and computer flag go in, menu id and mode come out. The two lists are samples of
// commands, not the full state of the mode.
struct PhaseCase {
    int phase;
    bool computerExecutes;
    int menu;
    int mode;
    std::vector<int> enabled;
    std::vector<int> disabled;
};

TEST_F(CommandStateTest, EachPhasePutsUpItsMenuAndEnableStates)
{
    // Menu and mode vary independently. Phase 3 keeps menu 103 but goes from mode 4 to 5 when the
    // computer executes; phases 0 and 4 share mode 1 under menus 104 and 101.
    const PhaseCase cases[] = {
        {0, false, 104, 1, {20, 21, 40, 1}, {28, 33, 10, 311}},
        {1, false, 101, 2, {28, 23, 33, 90, 10, 42}, {47, 44, 40004, 311, 289}},
        {2, false, 102, 3, {10, 33, 36}, {90, 289, 47}},
        {3, false, 103, 4, {47, 44, 38, 311, 289, 10, 40020, 60, 212, 35}, {40015, 40018}},
        {3, true, 103, 5, {25, 93, 53, 38, 2}, {20, 22, 10, 311, 289, 40020, 60, 40}},
        {4, false, 101, 1, {20, 40}, {10, 90, 33}},
        {5, false, 104, 6, {40, 43, 2}, {20, 22, 10, 33}},
    };
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " computer " << c.computerExecutes);
        // Assigning a fresh value empties the records but keeps the object's address, so the
        // attached pointer stays good and menusShown holds this case's menu alone.
        view = RecordingView{};
        TheGameState.phase = static_cast<int8_t>(c.phase);
        ComputerExecutingFlag = c.computerExecutes;
        SetFrameMenu();
        ASSERT_EQ(view.menusShown, std::vector<int>{c.menu});
        EXPECT_EQ(CurrentCommandMode(), c.mode);
        for (int command : c.enabled)
            EXPECT_TRUE(Enabled(command)) << command;
        for (int command : c.disabled)
            EXPECT_FALSE(Enabled(command)) << command;
    }
}

TEST_F(CommandStateTest, DamagedPhaseKeepsMenuAndMode)
{
    // The first call sets up menu 104 and mode 1. Phase 9 is none of the phases 0 to 5, so the
    // second call must show nothing and leave that mode standing.
    SetFrameMenu();
    view.menusShown.clear();
    TheGameState.phase = 9;
    SetFrameMenu();
    EXPECT_TRUE(view.menusShown.empty());
    EXPECT_EQ(CurrentCommandMode(), kModeInitial);
}

TEST_F(CommandStateTest, UnforcedPushTouchesOnlyTheChangedItem)
{
    TheGameState.phase = 1;
    SetFrameMenu();
    // SetFrameMenu makes pushes of its own, so the count restarts here. Command 47 is disabled in
    // phase 1, which makes enabling it a real change.
    view.menuPushes = 0;
    EnableCommand(EntryOfCommand(47), true);
    UpdateCommandState(false);
    EXPECT_EQ(view.menuPushes, 1);
    EXPECT_TRUE(view.menuEnabled[47]);
}

TEST_F(CommandStateTest, StrategyShowsDivisionButtonsDisabledUntilADivisionIsSelected)
{
    TheGameState.phase = 1;
    SetFrameMenu();
    // In phase 1 these seven buttons are shown but cannot be pressed until something enables them.
    for (int command = 40003; command <= 40009; ++command) {
        EXPECT_TRUE(view.toolVisible[command]) << command;
        EXPECT_FALSE(view.toolEnabled[command]) << command;
    }
    // The argument is an entry index, not a command id. The call changes the table only; the
    // button follows when UpdateCommandState runs.
    EnableCommand(kEntryDivisionFirst, true);  // 40004 "軍団再編成"
    UpdateCommandState(false);
    EXPECT_TRUE(view.toolEnabled[40004]);
    DisableDivisionCommands();
    UpdateCommandState(false);
    EXPECT_FALSE(view.toolEnabled[40004]);
}

TEST_F(CommandStateTest, ComputerRunDisablesAllButtonsButThree)
{
    TheGameState.phase = 3;
    SetFrameMenu();
    // With the computer flag clear, SetFrameMenu has just put up the player's mode for phase 3.
    // The switch to the computer's mode is made on top of it, without a new menu, and the forced
    // update then pushes the states again.
    SetCmdModeThinkRun();
    ShowToolbarButtonsForMode();
    UpdateCommandState(true);
    // Walks the buttons that were pushed at least once: 25, 93 and 53 must be enabled and the
    // others disabled.
    for (const auto& [command, enabled] : view.toolEnabled)
        EXPECT_EQ(enabled, command == 25 || command == 93 || command == 53) << command;
}

TEST_F(CommandStateTest, NestedSuspensionRestoresTheOutermostState)
{
    TheGameState.phase = 1;
    SetFrameMenu();
    // The mode leaves 40004 disabled in phase 1. Enabling it first shows that resuming brings back
    // the saved state and not the mode's own row.
    EnableCommand(kEntryDivisionFirst, true);
    SuspendCommands();
    EXPECT_FALSE(Enabled(40004));
    EXPECT_FALSE(Enabled(20));
    // The second suspension must not save the already disabled state over the first one.
    // Suspensions are not counted either: a single resume ends both.
    SuspendCommands();
    ResumeCommands();
    EXPECT_TRUE(Enabled(40004));
    EXPECT_TRUE(Enabled(20));
    EXPECT_FALSE(CommandsSuspended());
}

TEST_F(CommandStateTest, TroopActionsFollowTheSelectedTroopsMask)
{
    TheGameState.phase = 3;
    SetFrameMenu();
    // Phase 3 by itself leaves 40015 and 40018 disabled, so it is the mask with bits 9 and 13 that
    // enables them, while 40016 stays off.
    ApplyTroopActionCommands((1u << 9) | (1u << 13));
    EXPECT_TRUE(Enabled(40015));
    EXPECT_FALSE(Enabled(40016));
    EXPECT_TRUE(Enabled(40018));
    EXPECT_TRUE(Enabled(311));
    // In the computer's mode an empty mask must also leave 311 and 289 disabled, although the
    // player's mode enables them.
    SetCmdModeThinkRun();
    ComputerExecutingFlag = true;
    ApplyTroopActionCommands(0);
    EXPECT_FALSE(Enabled(311));
    EXPECT_FALSE(Enabled(289));
}

// Uses no fixture, since it only looks up the mode rows and the mapping between entries and
// commands. A row of 0 has no kind bits, so nothing is pushed for that entry in that mode.
TEST(CommandStateTable, HiddenBattleButtonIsNeverTouchedInExecution)
{
    EXPECT_EQ(CommandModeRow(kModeExecution, kEntryBattle), 0);
    for (int mode : {1, 2, 4, 5, 6})
        EXPECT_EQ(CommandModeRow(mode, kEntryBattle), kCmdToolHidden);
    // Entries 0 and 49 carry no command and answer 0. The reverse lookup of 0 gives -1, so an
    // empty entry is never found by its command.
    EXPECT_EQ(CommandOfEntry(0), 0);
    EXPECT_EQ(CommandOfEntry(49), 0);
    EXPECT_EQ(EntryOfCommand(0), -1);
}

}  // namespace

#include "headless/recorder.h"

namespace {

TEST(FundsStatus, ShowsTheBroughtBudgetAndFuelInTacticsOnly)
{
    headless::UiRecorder().Clear();
    // The two camp values differ on purpose. PlayerCampWork 2 selects camps[1], so the record
    // index is the camp number less one; reading playerCamp would miss the amounts set below.
    TheGameState.playerCamp = 5;  // the working copy is the one read
    PlayerCampWork = 2;
    TheBattleRecord.camps[1].budget = 1200;
    TheBattleRecord.camps[1].fuel = 340;
    TheGameState.phase = 3;
    ShowFundsStatus();
    // Outside tactics the call still happens, but with an empty text that clears the line.
    TheGameState.phase = 1;
    ShowFundsStatus();
    // The globals are put back before the comparison, which needs only the recorder.
    TheGameState.phase = 0;
    TheGameState.playerCamp = 0;
    PlayerCampWork = 0;
    TheBattleRecord.camps[1] = {};
    EXPECT_EQ(headless::UiRecorder().calls,
              (std::vector<std::string>{"SetStatusText: 資金 : 1200, 燃料 : 340", "SetStatusText: "}));
}

}  // namespace
