// The file commands behind the file menu, the tool bar's open button and the command line.
#include "data/file_commands.h"

#include <iterator>
#include <string>

#include "data/file_dialog.h"
#include "data/game_files.h"
#include "shell/data_files.h"
#include "shell/message_box.h"
#include "shell/notify.h"

namespace fs = std::filesystem;

fs::path CurrentGamePath;

namespace {

constexpr std::string_view kCaption = "Korvalis";
constexpr int kOpenMapMode = 1;
constexpr int kOpenGameMode = 2;

struct OpenDialogText {
    int mode;
    std::string_view title, label, pattern;
};
/// By command mode; the last row serves every other mode.
constexpr OpenDialogText kOpenDialogs[] = {
    {kOpenMapMode, "新規ゲーム", "マップ", "*.q7m"},
    {kOpenGameMode, "ゲーム再開（ロード）", "ゲーム", "*.q7d"},
    {0, "マップ・ゲームファイルを開く", "全てのファイル", "*.q7m;*.q7d"},
};

// Modes are matched row by row; a mode that matches none, such as 7, falls through to the last row
// and so offers both maps and games.
const OpenDialogText& OpenDialogOf(int mode)
{
    for (const OpenDialogText& d : kOpenDialogs)
        if (d.mode == mode)
            return d;
    return kOpenDialogs[std::size(kOpenDialogs) - 1];
}

// Set as soon as a choice is accepted, before the load or save is tried, so after a failure it
// still names the chosen file. It is separate from CurrentGamePath, which OverwriteSave uses.
fs::path chosenFilePath;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

void SetCurrentFileName(const fs::path& path) { chosenFilePath = path; }
const fs::path& GetCurrentFileName() { return chosenFilePath; }

int OpenFileByKind(int kind)
{
    switch (kind) {
    case kOpenedMap: return LoadMapFile(chosenFilePath);
    case kOpenedGame: return LoadGameFile(chosenFilePath);
    default: return 0;
    }
}

int SaveCurrentGame() { return SaveGameFile(chosenFilePath); }

int OpenGameOrMap(int mode)
{
    const OpenDialogText& d = OpenDialogOf(mode);
    // The error_code overload keeps current_path from throwing when the working folder cannot be
    // determined; the dialog then gets an empty start folder.
    std::error_code error;
    if (!RunFileDialog(d.title, d.label, d.pattern, fs::current_path(error), kFileDialogOpen))
        return kOpenedNothing;
    int kind = kFileKindUnknown;
    // The probe runs before the choice is recorded, so an unrecognised file leaves the earlier
    // chosen path in place.
    if (!ProbeFileKind(GetFileDialogPath(), kind) || kind == kFileKindUnknown)
        return kOpenedNothing;
    // The file's own kind decides: a game chosen in the new-game dialog loads as a game.
    const int opened = kind == kFileKindMap ? kOpenedMap : kOpenedGame;
    SetCurrentFileName(GetFileDialogPath());
    return OpenFileByKind(opened) ? opened : kOpenedNothing;
}

int SaveGameAs()
{
    std::error_code error;
    if (!RunFileDialog("名前をつけて保存", "ゲーム", "*.q7d", fs::current_path(error), kFileDialogSave))
        return kSaveCancelled;
    SetCurrentFileName(GetFileDialogPath());
    if (SaveCurrentGame())
        return kSaveWritten;
    ShowFileError(kFileErrorWrite);
    return kSaveFailed;
}

int OverwriteSave()
{
    if (CurrentGamePath.empty())
        return SaveGameAs();
    const std::string question = CurrentGamePath.string() + "\n" + "に上書きします";
    if (AskMessageBox(question, kCaption, kAskOkCancel) != kAnswerOk)
        return kSaveCancelled;
    // WriteGameFile answers 0 for success, the reverse of SaveGameFile and LoadGameFile, whose
    // nonzero answer counts as success in these commands.
    if (WriteGameFile(CurrentGamePath) != 0) {
        AskMessageBox("上書き失敗", kCaption, 0);
        return kSaveFailed;
    }
    return kSaveWritten;
}

int EmergencySave() { return SaveGameFile(GetProgramFilePath(kEmergencySaveName)); }

int EmergencySaveAndQuit()
{
    MinimiseFrame();
    if (EmergencySave()) {
        DestroyFrameWindow();
        return 1;
    }
    // Retry and Cancel both end in the answer 0; they differ in that Retry restores the minimised
    // frame and keeps it, while Cancel destroys it.
    if (AskMessageBox("セーブ失敗\n再試行でゲームに戻ります", kCaption, kAskRetryCancel | kAskExclamation) ==
        kAnswerRetry) {
        RestoreFrame();
        return 0;
    }
    DestroyFrameWindow();
    return 0;
}

int ResumeEmergencySave() { return LoadGameFile(GetProgramFilePath(kEmergencySaveName)); }

int OpenCommandLineFile(std::string_view commandLine)
{
    // The whole command line is one path; its name decides how it opens.
    const fs::path path{std::string(commandLine)};
    // The match is case-sensitive and may fall anywhere in the text, and the map test comes first:
    // "a.q7m.q7d" opens as a map.
    if (Contains(commandLine, ".q7m"))
        return LoadMapFile(path) ? kOpenedMap : kOpenedNothing;
    if (!Contains(commandLine, ".q7g") && !Contains(commandLine, ".q7d"))
        return kOpenedNothing;
    if (ReadGameFile(path) != 0)
        return kOpenedNothing;
    // Reached only after ReadGameFile answered 0, so a game is never set up from a failed read.
    SetUpLoadedGame();
    return kOpenedGame;
}
