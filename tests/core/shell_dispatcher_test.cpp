// The dispatcher: routing, the test gesture, the accelerator gate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/alliances.h"
#include "data/game_block.h"
#include "headless/recorder.h"
#include "shell/command_ids.h"
#include "shell/command_state.h"
#include "shell/dispatcher.h"
#include "shell/sound.h"
#include "shared_state.h"

#include "fake_frame.h"

namespace {

class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedState();
        PlayerCampWork = 0;  // no game in play, whatever ran before: the dialogs open on nothing
        CreateCommandState();
        TheGameState.phase = 0;
        // Loads the enable states for phase 0, so it comes after the table is created and the
        // phase is set. The accelerator test relies on these states.
        SetFrameMenu();
        TestKeyArmed = false;
        // Cleared once more at the end, so that nothing the setup itself called is counted in a
        // test.
        headless::UiRecorder().Clear();
    }
    void TearDown() override
    {
        DestroyCommandState();
        TestKeyArmed = false;
    }
    FakeFrame frame;
};

TEST_F(DispatcherTest, UnknownIdsGoToTheActiveChild)
{
    EXPECT_EQ(DoFrameCommand(frame, 290, 7), 1);
    // The high word is cut off, so 0x10000 | 291 arrives as 291. The child's result of 1 is passed
    // back, while the commands handled by the frame in the tests below return 0.
    EXPECT_EQ(DoFrameCommand(frame, 0x10000 | 291, 0), 1) << "only the low word counts";
    EXPECT_EQ(frame.log, (std::vector<std::string>{"child 290,7", "child 291,0"}));
}

TEST_F(DispatcherTest, ViewMapSizesAndLooksNeverReachTheActiveChild)
{
    // These ids are absorbed whether or not a view map is there to act on them; passing them on
    // would show as a "child" line in the log.
    for (int command : {60, 61, 64, 212, 215, 280, 281, 282})
        DoFrameCommand(frame, command, 0);
    EXPECT_TRUE(frame.log.empty());
}

TEST_F(DispatcherTest, FrameCommandsReachTheFrame)
{
    for (int command : {1, 2, 5, 6, 7, 8})
        EXPECT_EQ(DoFrameCommand(frame, command, 0), 0) << command;
    // The log follows the order of the loop, one call per command: 1 is help, 2 close, 5 tile, 6
    // cascade, 7 arrange and 8 children.
    EXPECT_EQ(frame.log, (std::vector<std::string>{"help", "close", "tile", "cascade", "arrange", "children"}));
}

TEST_F(DispatcherTest, WindowCommandsReachTheirWindowServices)
{
    struct Case {
        int command;
        const char* call;
    };
    const Case cases[] = {
        {cmd::kCloseAllInfo, "CloseAllDataInfo"},         {cmd::kTestTacticsThink, "OpenTacticsThinkMap"},
        {cmd::kTestStrategyThink, "OpenStrategyEvalMap"}, {cmd::kTroopTest, "OpenTroopTest"},
        {cmd::kFormDivision, "FormDivision: 0"},          {cmd::kOptions, "ShowOptionsDialog"},
        {cmd::kWithdrawDivision, "MessageBox: 軍団撤退: 撤退条件を満たした軍団はいません"},
    };
    for (const Case& c : cases) {
        // Clearing for each case lets the comparison demand exactly one call, so a second dialog
        // or a follow-up action would fail.
        headless::UiRecorder().Clear();
        EXPECT_EQ(DoFrameCommand(frame, c.command, 0), 0) << c.call;
        EXPECT_EQ(headless::UiRecorder().Messages(), std::vector<std::string>{c.call})
            << "a cancelled dialog leads to nothing more";
    }
    EXPECT_TRUE(frame.log.empty());
}

TEST_F(DispatcherTest, EnterDoesNothing)
{
    EXPECT_EQ(DoFrameCommand(frame, 39, 0), 0);
    EXPECT_TRUE(frame.log.empty());
}

TEST_F(DispatcherTest, TestPopupNeedsTheFirstKeyFirst)
{
    // 16 alone is ignored. 17 arms the gesture and starts the frame's timer, and only then does 16
    // open the popup.
    DoFrameCommand(frame, 16, 0);
    EXPECT_TRUE(frame.log.empty());
    DoFrameCommand(frame, 17, 0);
    DoFrameCommand(frame, 16, 0);
    EXPECT_EQ(frame.log, (std::vector<std::string>{"timer", "popup"}));
    // Clearing the flag stands for the timer running out. The log staying at two lines shows that
    // 16 is ignored again.
    TestKeyArmed = false;  // the frame's timer ran out
    DoFrameCommand(frame, 16, 0);
    EXPECT_EQ(frame.log.size(), 2u);
}

TEST_F(DispatcherTest, MusicButtonNeedsAMusicDevice)
{
    // Without kMidiPresent the button changes nothing. With it the mode goes from auto to off and
    // back.
    BgmSetting = kSoundAuto;
    DoFrameCommand(frame, 53, 0);
    EXPECT_EQ(BgmMode(), kSoundAuto);
    BgmSetting = kSoundAuto | kMidiPresent;
    DoFrameCommand(frame, 53, 0);
    EXPECT_EQ(BgmMode(), kSoundOff);
    DoFrameCommand(frame, 53, 0);
    // The second press works too, so the device bit survives the first change of mode. BgmMode
    // leaves that bit out of its answer, which is why plain modes are compared.
    EXPECT_EQ(BgmMode(), kSoundAuto);
    BgmSetting = kSoundAuto;
}

TEST_F(DispatcherTest, ThinkOrdersMoveTheCheckMark)
{
    DoFrameCommand(frame, 13, 0);
    // The new item is checked before the old one is unchecked; 12 is the item that holds the mark
    // at the start.
    EXPECT_EQ(frame.log, (std::vector<std::string>{"check 13+", "check 12-"}));
}

TEST_F(DispatcherTest, CampSwitchIgnoresCampsOutOfPlay)
{
    // The block has to be allocated before a camp is written, hence an ASSERT that ends the test
    // on failure. A capitalArea of 0 is what puts the camp out of play.
    ASSERT_NE(AllocDataBlock(kBlockMap), kAllocRefused);
    Camps[2].capitalArea = 0;
    DoFrameCommand(frame, 113, 0);
    EXPECT_TRUE(frame.log.empty());
}

TEST_F(DispatcherTest, AcceleratorGate)
{
    // Phase 0: no key ends a phase or selects a troop.
    EXPECT_FALSE(AcceleratorAllowed(10));
    // 10 and 311 have table entries that are disabled in this mode, and the gate follows them.
    EXPECT_FALSE(AcceleratorAllowed(311));
    // Keys without a table entry and the child's commands pass.
    EXPECT_TRUE(AcceleratorAllowed(40022));
    EXPECT_TRUE(AcceleratorAllowed(16));
    EXPECT_TRUE(AcceleratorAllowed(17));
    EXPECT_TRUE(AcceleratorAllowed(290));
    EXPECT_FALSE(AcceleratorAllowed(60));  // the view map's sizes follow the table
    EXPECT_TRUE(AcceleratorAllowed(1));
    // Changing the phase alone is not enough: SetFrameMenu has to run for the table to take the
    // new mode's states. Then 10 passes, while 311 still waits for tactics.
    TheGameState.phase = 1;
    SetFrameMenu();
    EXPECT_TRUE(AcceleratorAllowed(10));
    EXPECT_FALSE(AcceleratorAllowed(311));
    TheGameState.phase = 0;
}

}  // namespace
