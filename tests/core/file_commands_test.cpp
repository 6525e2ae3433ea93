// The file commands: the open dialogs by the kind of the file chosen, saving under a
// name, overwriting, the emergency save and its resume, the command line and the game
// extension of saved names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/alliances.h"
#include "data/area_summaries.h"
#include "data/file_commands.h"
#include "data/file_dialog.h"
#include "data/force_tables.h"
#include "data/game_files.h"
#include "data/rule_functions.h"
#include "headless/file_dialog_queue.h"
#include "shell/data_files.h"
#include "shell/message_box.h"
#include "tables_fixture.h"
#include "temp_files.h"

namespace {

using namespace test_files;
using headless::UiRecorder;

// Runs the file commands against a temporary folder, with queued paths in place of file dialogs
// and recorded calls in place of windows. Games and maps are written by the helpers, the tables
// are then reset, and a command has to bring the state back from the file. The tests follow the
// returned code, the messages shown and CurrentGamePath, which decides where a later overwrite
// goes.
constexpr const char* kWriteMessage = "ShowGameMessage: 書き込めません";
constexpr uint8_t kSavedCamp = 6;

class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGameTables();
        headless::FileDialogQueue().clear();
        savedProgramDirectory_ = ProgramDirectory();
        // The call takes the path of the program, not of its folder, so a file name is added here
        // and again when the old folder is restored.
        SetProgramDirectory(folder / "korvalis");
        CurrentGamePath.clear();
        PlayerCampWork = 0;
        WriteFile(folder / "PILOT.DAT", Bytes(sizeof(Pilot) * kPilotCount, 0));  // read again by a new game
    }
    void TearDown() override
    {
        headless::FileDialogQueue().clear();
        if (!savedProgramDirectory_.empty())
            SetProgramDirectory(savedProgramDirectory_ / "korvalis");
    }

    /// A saved game of camp 6 with one troop whose members outnumber its living count.
    fs::path WriteGame(const std::string& name)
    {
        TheGameState.playerCamp = kSavedCamp;
        // Bit 5 is the bit of camp 6, counting camps from 1.
        TheGameState.sideMask = 0x20;
        TheGameState.phase = kPhaseStrategy;
        Troop& t = Troops[0];
        t.unitType = 1;
        t.camp = kSavedCamp;
        t.umax = 3;
        t.unum = 1;
        // Three members have hit points while unum says one lives. Loading through the commands
        // must cut them down to one, which LivingMembers checks.
        for (int p = 0; p < 3; ++p) SetMemberHP(t, p, 10);
        const fs::path path = folder / name;
        EXPECT_EQ(SaveGameFile(path), 1);
        // Clears what was just saved, so that anything a test finds later was read from the file.
        ResetGameTables();
        CurrentGamePath.clear();
        return path;
    }

    fs::path WriteMap(const std::string& name)
    {
        static MapFileImage map;
        // The image is static and keeps its content between calls, so it is emptied first.
        map = MapFileImage{};
        std::memcpy(&map.header, kMapMagic.data(), kMagicBytes);
        map.areas[3].owner = 2;
        const fs::path path = folder / name;
        WriteFile(path, &map, sizeof(map));
        return path;
    }

    // One queued path answers one dialog; with an empty queue the dialog counts as cancelled.
    static void Choose(const fs::path& path) { headless::FileDialogQueue().push_back(path); }
    static const std::vector<std::string>& Calls() { return UiRecorder().calls; }
    static int LivingMembers() { return (GetMemberHP(Troops[0], 0) > 0) + (GetMemberHP(Troops[0], 1) > 0) + (GetMemberHP(Troops[0], 2) > 0); }

    TempFolder folder;

private:
    fs::path savedProgramDirectory_;
};

TEST(AddGameExtensionTest, EnsuresTheGameExtension)
{
    // The extension is compared without regard to case, and a different one is kept and added to,
    // not replaced. A name that is only ".q7d" counts as having no extension.
    const std::pair<const char*, const char*> cases[] = {
        {"war", "war.q7d"},       {"WAR.Q7D", "WAR.Q7D"},       {".q7d", ".q7d.q7d"},
        {"a.q7d", "a.q7d"},       {"war.TXT", "war.TXT.q7d"},   {"", ".q7d"},
        {"/games/x.Q7d", "/games/x.Q7d"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(AddGameExtension(name), expected) << name;
}

TEST_F(FileCommandsTest, OpenDialogsOpenByTheKindOfTheFileChosen)
{
    const fs::path game = WriteGame("war.q7d");
    const fs::path map = WriteMap("world.q7m");
    WriteFile(folder / "notes.txt", Bytes(300, 'x'));

    EXPECT_EQ(OpenGameOrMap(1), kOpenedNothing);  // cancelled
    EXPECT_EQ(Calls().back(), "RunFileDialog: 新規ゲーム: マップ(*.q7m): 0");
    Choose(folder / "notes.txt");
    EXPECT_EQ(OpenGameOrMap(7), kOpenedNothing);
    EXPECT_EQ(Calls().back(), "RunFileDialog: マップ・ゲームファイルを開く: 全てのファイル(*.q7m;*.q7d): 0");
    Choose(folder / "gone.q7d");
    EXPECT_EQ(OpenGameOrMap(2), kOpenedNothing);
    // Neither the text file nor the missing game brings up a message.
    EXPECT_FALSE(UiRecorder().Saw("ShowGameMessage"));

    // A game chosen in the new-game dialog is loaded as a game.
    Choose(game);
    EXPECT_EQ(OpenGameOrMap(1), kOpenedGame);
    EXPECT_EQ(PlayerCampWork, kSavedCamp);
    EXPECT_EQ(CurrentGamePath, game);
    EXPECT_EQ(GetCurrentFileName(), game);
    Choose(map);
    EXPECT_EQ(OpenGameOrMap(2), kOpenedMap);
    EXPECT_EQ(History->startOwner[3], 2);
    EXPECT_TRUE(CurrentGamePath.empty());  // a new game has no file yet
}

TEST_F(FileCommandsTest, SaveAsWritesTheNameWithItsExtension)
{
    EXPECT_EQ(SaveGameAs(), kSaveCancelled);
    EXPECT_EQ(Calls().back(), "RunFileDialog: 名前をつけて保存: ゲーム(*.q7d): 1");
    TheGameState.week = 7;
    Choose(folder / "war");
    EXPECT_EQ(SaveGameAs(), kSaveWritten);
    EXPECT_EQ(CurrentGamePath, folder / "war.q7d");
    EXPECT_EQ(ReadFile(folder / "war.q7d").size(), std::size_t(kGameFileBytes));
}

TEST_F(FileCommandsTest, FailedSaveAsSaysSoOnceAndKeepsTheGamePath)
{
    CurrentGamePath = folder / "kept.q7d";
    Choose(folder / "no-such-folder" / "war.q7d");
    EXPECT_EQ(SaveGameAs(), kSaveFailed);
    EXPECT_EQ(Calls().back(), kWriteMessage);
    EXPECT_EQ(CurrentGamePath, folder / "kept.q7d");
    {
        FileSizeLimit full(1000);  // a full disk: the write itself fails
        Choose(folder / "full.q7d");
        EXPECT_EQ(SaveGameAs(), kSaveFailed);
    }
    // A write that breaks off must not leave a partial file behind.
    EXPECT_FALSE(fs::exists(folder / "full.q7d"));
    // One message for the missing folder and one for the full disk.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), kWriteMessage), 2);
    EXPECT_EQ(CurrentGamePath, folder / "kept.q7d");
}

TEST_F(FileCommandsTest, OverwriteAsksForANameWithoutAGamePath)
{
    Choose(folder / "first");
    EXPECT_EQ(OverwriteSave(), kSaveWritten);
    EXPECT_TRUE(UiRecorder().Saw("RunFileDialog: 名前をつけて保存"));
    EXPECT_FALSE(UiRecorder().Saw("AskMessageBox"));
    EXPECT_EQ(CurrentGamePath, folder / "first.q7d");
}

TEST_F(FileCommandsTest, OverwriteAsksAndWritesTheGamePath)
{
    const fs::path path = folder / "war.q7d";
    CurrentGamePath = path;
    // Only one answer is queued. The second overwrite below finds none left, and the box then
    // agrees to the write.
    UiRecorder().answers = {kAnswerCancel};
    EXPECT_EQ(OverwriteSave(), kSaveCancelled);
    EXPECT_EQ(Calls().back(), "AskMessageBox: Korvalis: " + path.string() + "\nに上書きします: 2");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(OverwriteSave(), kSaveWritten);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(UiRecorder().Saw("RunFileDialog"));

    CurrentGamePath = folder / "no-such-folder" / "war.q7d";
    UiRecorder().Clear();
    EXPECT_EQ(OverwriteSave(), kSaveFailed);
    // The question, the general write message, then the notice that overwriting failed.
    ASSERT_EQ(Calls().size(), 3u);
    EXPECT_EQ(Calls()[1], kWriteMessage);
    EXPECT_EQ(Calls()[2], "AskMessageBox: Korvalis: 上書き失敗: 0");
}

TEST_F(FileCommandsTest, EmergencySaveQuitsAndResumes)
{
    EXPECT_EQ(ResumeEmergencySave(), 0);  // no file yet: nothing, silently
    EXPECT_TRUE(Calls().empty());
    TheGameState.playerCamp = 4;
    EXPECT_EQ(EmergencySaveAndQuit(), 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"MinimiseFrame", "DestroyFrameWindow"}));
    const fs::path file = folder / "Q7GAMEM.TMP";
    EXPECT_EQ(CurrentGamePath, file);
    ResetGameTables();
    CurrentGamePath.clear();
    EXPECT_EQ(ResumeEmergencySave(), 1);
    EXPECT_EQ(PlayerCampWork, 4);
    EXPECT_EQ(CurrentGamePath, file);
    EXPECT_TRUE(fs::exists(file));  // it may be resumed again
}

TEST_F(FileCommandsTest, FailedEmergencySaveOffersRetryOrCancel)
{
    // Built from the same constants as the box, as the recorder adds the button and icon flags to
    // the text.
    const std::string question = "AskMessageBox: Korvalis: セーブ失敗\n再試行でゲームに戻ります: " +
                                 std::to_string(kAskRetryCancel | kAskExclamation);
    {
        // The limit ends with this block, so it covers both failed saves but not the checks after
        // it.
        FileSizeLimit full(1000);
        UiRecorder().answers = {kAnswerRetry};
        EXPECT_EQ(EmergencySaveAndQuit(), 0);
        // Retry brings the frame back and returns to the game. Cancel, below, closes the window
        // although nothing was saved; the result is 0 in both cases.
        EXPECT_EQ(Calls(), (std::vector<std::string>{"MinimiseFrame", question, "RestoreFrame"}));
        UiRecorder().Clear();
        UiRecorder().answers = {kAnswerCancel};
        EXPECT_EQ(EmergencySaveAndQuit(), 0);
        EXPECT_EQ(Calls(), (std::vector<std::string>{"MinimiseFrame", question, "DestroyFrameWindow"}));
    }
    EXPECT_FALSE(fs::exists(folder / "Q7GAMEM.TMP"));
    EXPECT_TRUE(CurrentGamePath.empty());
}

TEST_F(FileCommandsTest, EmergencyFileMovesToTheUserFolderWhenTheProgramsCannotBeWritten)
{
    const char* savedData = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the text getenv points to may not survive the setenv below.
    const std::string kept = savedData ? savedData : "";
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    SetProgramDirectory(folder / "installed" / "korvalis");  // a folder nobody can write into
    TheGameState.playerCamp = 2;
    EXPECT_EQ(EmergencySaveAndQuit(), 1);
    const fs::path file = folder / "data" / "korvalis" / "Q7GAMEM.TMP";
    EXPECT_TRUE(fs::exists(file));
    ResetGameTables();
    EXPECT_EQ(ResumeEmergencySave(), 1);
    EXPECT_EQ(PlayerCampWork, 2);
    // A variable that was not set before is removed again, as an empty value is not the same as
    // none.
    if (savedData)
        ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST_F(FileCommandsTest, CommandLineOpensByTheNameItHolds)
{
    const fs::path game = WriteGame("war.q7d");
    const fs::path oldGame = folder / "war.q7g";
    fs::copy_file(game, oldGame);
    const fs::path map = WriteMap("world.q7m");
    fs::copy_file(map, folder / "WORLD.Q7M");
    fs::copy_file(map, folder / "both.q7g.q7m");
    fs::copy_file(map, folder / "map-as-game.q7d");

    struct Case {
        fs::path path;
        int opened;
        bool message;  ///< a file error is shown
    };
    // Here the name decides and case matters: WORLD.Q7M opens nothing. A name with .q7m is taken
    // as a map even if it also holds .q7g. A missing map stays silent, while a missing game or a
    // map under a game's name shows an error. The two rows with a message stand last, so a
    // recorded message cannot upset a row that expects none.
    const Case cases[] = {
        {map, kOpenedMap, false},
        {folder / "WORLD.Q7M", kOpenedNothing, false},
        {game, kOpenedGame, false},
        {oldGame, kOpenedGame, false},
        {folder / "both.q7g.q7m", kOpenedMap, false},
        {folder / "gone.q7m", kOpenedNothing, false},
        {folder / "gone.q7d", kOpenedNothing, true},
        {folder / "map-as-game.q7d", kOpenedNothing, true},
    };
    for (const Case& c : cases) {
        ResetGameTables();
        PlayerCampWork = 0;
        EXPECT_EQ(OpenCommandLineFile(c.path.string()), c.opened) << c.path;
        EXPECT_EQ(UiRecorder().Saw("ShowGameMessage"), c.message) << c.path;
        if (c.opened == kOpenedGame) {
            // Taken over as the dialogs do: the camp, and members clamped to the living count.
            EXPECT_EQ(PlayerCampWork, kSavedCamp) << c.path;
            EXPECT_EQ(LivingMembers(), 1) << c.path;
            EXPECT_EQ(CurrentGamePath, c.path);
        }
    }
}

}  // namespace
