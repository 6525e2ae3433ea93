// The file commands: opening maps and games, saving, the emergency save.
#pragma once

#include <filesystem>
#include <string_view>

/// The path of the game file last loaded or saved; empty when there is none.
extern std::filesystem::path CurrentGamePath;

// What the open commands answer, as `StartGame` takes it.
inline constexpr int kOpenedNothing = 0;
inline constexpr int kOpenedMap = 1;   ///< a new game was set up from a map
inline constexpr int kOpenedGame = 2;  ///< a saved game was loaded

// What the save commands answer.
inline constexpr int kSaveCancelled = 0;
inline constexpr int kSaveWritten = 1;
inline constexpr int kSaveFailed = -1;  ///< "書き込めません" was shown

/// `SetCurrentFileName`, `GetCurrentFileName`: the path the last file dialog chose.
void SetCurrentFileName(const std::filesystem::path& path);
const std::filesystem::path& GetCurrentFileName();
/// `OpenFileByKind`: loads the chosen path as a map (1) or a game (2); other kinds 0.
int OpenFileByKind(int kind);
/// `SaveCurrentGame`: saves to the chosen path; the saver's answer.
int SaveCurrentGame();

/// Opens the file named on the command line: a name holding ".q7m" as a map, else one
/// holding ".q7g" or ".q7d" as a game; answers kOpened*.
int OpenCommandLineFile(std::string_view commandLine);
/// The open dialog: 1 new game (maps), 2 load a game, 7 either; answers kOpened* by the
/// kind of the file chosen.
int OpenGameOrMap(int mode);
/// "名前をつけて保存": answers kSave*; a failed save keeps the current game path.
int SaveGameAs();
/// `EmergencySave`: writes the emergency file; 1 when written and flushed.
int EmergencySave();
/// "緊急中断": the emergency save, then the program ends; a failed save offers Retry (back
/// to the game) or Cancel (quit unsaved). Answers 1 when the program ends saved.
int EmergencySaveAndQuit();
/// "緊急中断の再開": answers 1 when the emergency file was read back.
int ResumeEmergencySave();
/// "上書き保存": overwrites CurrentGamePath after asking; acts as SaveGameAs without a
/// path. Answers kSave*.
int OverwriteSave();
