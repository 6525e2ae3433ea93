// The phase flow: ending each phase, the window sets, the game start and the ending test.
#include <filesystem>
#include <string>
#include <vector>

#include "campaign_fixture.h"
#include "fake_frame.h"

#include "data/area_summaries.h"
#include "data/game_files.h"
#include "rules/area_resolution.h"
#include "rules/division_targets.h"
#include "shell/command_state.h"
#include "shell/dispatcher.h"
#include "shell/message_box.h"
#include "windows/battle_funds.h"

namespace campaign_test {
namespace {

using namespace battle_rules_test;
namespace fs = std::filesystem;

class PhaseTest : public CampaignFixture {
protected:
    /// The questions of the phase flow itself (caption "Korvalis"); the resolution that the
    /// end of the execution phase runs says its industry figures under a caption of its own.
    static std::vector<std::string> Questions()
    {
        std::vector<std::string> asked;
        // Finding the text at position 0 is a prefix test; boxes with other captions are dropped.
        for (const std::string& line : headless::UiRecorder().calls)
            if (line.rfind("AskMessageBox: Korvalis: ", 0) == 0) asked.push_back(line);
        return asked;
    }

    // Builds the whole recorded line, starting with the prefix that Questions filters by, so that
    // the two can be compared directly.
    static std::string Question(const std::string& text) { return "AskMessageBox: Korvalis: " + text + ": 6"; }
};

// Kept outside the test because NoteStrategy receives nothing but the camp number. It outlives a
// test, so whoever uses it must clear it first.
std::vector<int> strategyCamps;
void NoteStrategy(int camp) { strategyCamps.push_back(camp); }

TEST_F(PhaseTest, EndPhaseAsksAndAdvances)
{
    struct Case {
        int from;
        // Queued for the message boxes in the order they are asked. With nothing queued, the
        // questions count as agreed to.
        std::vector<int> answers;
        bool pendingBattle;
        std::vector<std::string> questions;
        // Zero does not prove that the phase moved on: cancelling the first question gives 1, but
        // cancelling the one about pending battles gives 0 and the phase still stays at 2.
        int result;
        int to;
    };
    const std::string toExecute = Question("戦略フェーズを終了し\n実行フェーズへ行きます");
    const std::string toOthers = Question("実行フェーズを終了し\n他国を処理します。");
    const std::string pending = Question("未処理戦闘エリアがありますが\nフェーズを更新しますか？");
    // From phase 2 a contested area adds a second question. From phase 4 the game returns to phase
    // 1 because two hostile capitals are left. Phase 5 asks nothing and stays.
    const Case cases[] = {
        {0, {}, false, {Question("初期フェーズを終了し\n戦略フェーズへ行きます")}, 0, 1},
        {1, {kAnswerCancel}, false, {toExecute}, 1, 1},
        {1, {}, false, {toExecute}, 0, 2},
        {2, {}, false, {toOthers}, 0, 1},
        {2, {}, true, {toOthers, pending}, 0, 1},
        {2, {kAnswerOk, kAnswerCancel}, true, {toOthers, pending}, 0, 2},
        {4, {}, false, {Question("他国フェーズを終了し\n終了フェーズへ行きます")}, 0, 1},
        {5, {}, false, {}, 1, 5},
    };
    for (const Case& c : cases) {
        // Run again for every case, since EndPhase changes the game state and the questions
        // recorded for one case must not count for the next.
        SetUp();
        TheGameState.phase = int8_t(c.from);
        GiveCapital(1, 62);  // two hostile capitals: the week after the resolution goes on
        GiveCapital(2, 63);
        Division& d = AddDivision(1, 1, -1);
        // Areas lie in rows of eight, so a division at x 3, y 2 would mark area 3 + 8 * 2 = 19.
        if (c.pendingBattle) Areas[d.areaX + 8 * d.areaY].flags = kAreaContested;
        for (int a : c.answers) headless::UiRecorder().answers.push_back(a);
        EXPECT_EQ(EndPhase(), c.result) << "from " << c.from;
        EXPECT_EQ(Questions(), c.questions) << "from " << c.from;
        EXPECT_EQ(TheGameState.phase, c.to) << "from " << c.from;
    }
}

TEST_F(PhaseTest, ANewGameKeepsNoDivisionCountOfTheGameBefore)
{
    TheGameState.phase = kPhaseInitial;
    // Leftovers of an earlier game; both counts must be back at zero once StartGame has run from
    // the initial phase.
    AreaDivisionCount[9] = 2;
    AreaTargetCounts[9] = 3;
    StartGame(1);
    EXPECT_EQ(AreaDivisionCount[9], 0);
    EXPECT_EQ(AreaTargetCounts[9], 0);
}

TEST_F(PhaseTest, StrategiesRunForTheComputerCampsInPlayInCampOrder)
{
    strategyCamps.clear();
    SetThinkStrategyHandler(NoteStrategy);
    // A capital puts a camp in play. Camp 1 has one too but is the player's, so only 2, 5 and 7
    // are expected, in rising order.
    for (int camp : {1, 2, 5, 7}) Camps[camp - 1].capitalArea = uint8_t(camp);
    TheGameState.phase = kPhaseStrategy;
    EXPECT_EQ(EndPhase(), 0);
    EXPECT_EQ(strategyCamps, (std::vector<int>{2, 5, 7}));
}

TEST_F(PhaseTest, WindowSetsFollowThePhase)
{
    struct Case {
        int phase;
        std::vector<std::string> seen;
        // Calls that must not happen. Phase 4, for example, neither opens nor closes the world
        // map, so it stays as it was.
        std::vector<std::string> unseen;
        int marker;
    };
    const Case cases[] = {
        {1, {"FrameOpenWorldMap", "FrameCloseViewMap", "FrameCloseTroopList"}, {"FrameOpenGameEnd"}, 0},
        {3, {"FrameCloseWorldMap", "FrameOpenViewMap", "FrameOpenSubTroopWin", "FrameOpenHQMap"},
         {"FrameCloseTroopList"}, kBattleArea + 1},
        {4, {"FrameCloseViewMap"}, {"FrameOpenWorldMap", "FrameCloseWorldMap", "FrameCloseTroopList"}, 0},
        {5, {"FrameCloseWorldMap", "FrameOpenGameEnd"}, {}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // A stale value that no case expects, so each phase has to set the marker itself.
        BattleAreaMarker = 9;
        ShowPhaseWindows(c.phase);
        for (const std::string& call : c.seen) EXPECT_TRUE(Saw(call)) << c.phase << ": " << call;
        for (const std::string& call : c.unseen) EXPECT_FALSE(Saw(call)) << c.phase << ": " << call;
        EXPECT_EQ(BattleAreaMarker, c.marker) << c.phase;
    }
}

TEST_F(PhaseTest, ClosedHQMapStaysClosedUntilTheBattleEnds)
{
    // Clears the record before running the step, so the answer covers this step alone and not an
    // earlier opening.
    auto opened = [](auto show) {
        headless::UiRecorder().Clear();
        show();
        return Saw("FrameOpenHQMap");
    };
    // The steps build on one another and cannot be reordered. Closing the map holds for later
    // window sets, and for the next battle if it is still closed when the execution phase comes.
    // Opening it before that makes the next battle show it again.
    EXPECT_TRUE(opened([] { ShowPhaseWindows(kPhaseTactics); })) << "the setting starts at reopen";
    FrameCloseHQMap();  // the player closes it
    EXPECT_FALSE(opened([] { ShowPhaseWindows(kPhaseTactics); })) << "next turn's window set";
    ShowPhaseWindows(kPhaseExecute);  // the battle ends with the map closed
    EXPECT_FALSE(opened([] { ShowPhaseWindows(kPhaseTactics); })) << "the next battle";
    FrameOpenHQMap();
    ShowPhaseWindows(kPhaseExecute);  // this one ends with the map open
    EXPECT_TRUE(opened([] { ShowPhaseWindows(kPhaseTactics); }));
}

TEST_F(PhaseTest, GameLoadedInDeploymentKeepsItsFunds)
{
    const fs::path path = fs::temp_directory_path() / "korvalis_deploy_funds.q7d";
    SetRoles({1, 2});
    Camps[0].budget = 100;
    Camps[0].fuel = 60;
    AddDivision(1, 1, 0);
    MakeReserveTroop(1, 1, kTankType, 1);
    AddDivision(2, 2, 1);
    MakeReserveTroop(2, 2, kTankType, 2);
    TheGameState.phase = kPhaseTactics;
    BringFundsToBattle(1);
    // Half of the 100 has gone into the battle before saving. The file must hold this state, or
    // the checks after loading would prove nothing.
    ASSERT_EQ(Camps[0].budget, 50);
    ASSERT_EQ(SaveGameFile(path), 1);
    // Resets the game between saving and loading, so the values checked below come from the file.
    SetUp();
    ASSERT_EQ(LoadGameFile(path), 1);
    fs::remove(path);
    StartGame(2);
    EXPECT_TRUE(Saw("FrameCheckCampSwitch: 1"));
    EXPECT_TRUE(Saw("FrameOpenDeployWin: 1"));
    // Still 50 and 30, as after the first transfer: starting a loaded game must not take funds
    // from the camp a second time.
    EXPECT_EQ(Camps[0].budget, 50);
    EXPECT_EQ(Camps[0].fuel, 30);
    EXPECT_EQ(TheBattleRecord.camps[0].budget, 50);
}

TEST_F(PhaseTest, NewGameStartsInStrategyOrStopsAtACancelledDialog)
{
    struct Case {
        std::vector<int> answers;  ///< camp set-up, own commander
        int phase;
        bool worldClosed;
    };
    // Cancelling either dialog leaves the phase at the initial one and closes the world map. In
    // the second case the first dialog is cancelled, so no answer is queued for the commander.
    const Case cases[] = {{{1, 1}, kPhaseStrategy, false}, {{0}, kPhaseInitial, true}, {{1, 0}, kPhaseInitial, true}};
    for (const Case& c : cases) {
        SetUp();
        TheGameState.phase = kPhaseInitial;
        // Camp 3 gets series 3 + 2 = 5, the value its working copy must show at the end, even when
        // a dialog was cancelled.
        for (int camp = 1; camp <= kCampCount; ++camp) Camps[camp - 1].series = uint8_t(camp + 2);
        Camps[2].capitalArea = 3;  // in play: the set-up's OK keeps its series
        CampSeriesWork[3] = 0;
        for (int a : c.answers) headless::UiRecorder().answers.push_back(a);
        StartGame(1);
        EXPECT_EQ(TheGameState.phase, c.phase);
        EXPECT_EQ(Saw("FrameCloseWorldMap"), c.worldClosed);
        EXPECT_EQ(CampSeriesWork[3], 5) << "the working copies follow the camp set-up";
        EXPECT_EQ(MenuSetFlag, c.phase == kPhaseStrategy ? 1 : 0);
    }
    EXPECT_EQ(TheGameState.playerCamp, 1);
}

TEST_F(PhaseTest, EndingTestClearsTheMenuSetFlagAndEndsTheGame)
{
    CreateCommandState();
    // Set beforehand so that the command has something to clear.
    MenuSetFlag = 1;
    FakeFrame frame;
    DoFrameCommand(frame, 94, 0);
    EXPECT_EQ(MenuSetFlag, 0);
    EXPECT_EQ(TheGameState.phase, kPhaseEnd);
    EXPECT_TRUE(Saw("FrameOpenGameEnd"));
    // The order counts: the frame deals with its children before it opens the menu.
    EXPECT_EQ(frame.log, (std::vector<std::string>{"children", "openmenu"}));
    DestroyCommandState();
}

TEST_F(PhaseTest, BattleCampSetNamesTheTakersAndTheDefender)
{
    SetRoles({2, 8});
    SetRoles({3, 5}, kRoleDefender);
    // One bit per camp, camp n at bit n - 1: camps 2, 3, 5 and 8 give 2 + 4 + 16 + 128 = 0x96, so
    // the defenders are included.
    EXPECT_EQ(GetBattleCampSet(0), 0x96);
    // Here the result is a camp number and not a bit set: camps 3 and 5 as bits would be 0x14. Of
    // the two defenders, the higher number is returned.
    EXPECT_EQ(GetBattleCampSet(1), 5);
}

}  // namespace
}  // namespace campaign_test
