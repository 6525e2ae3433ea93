// The file commands: opening maps and games, saving, the emergency save.
#pragma once

#include <string>
#include <string_view>

/// The path of the game file last loaded or saved; empty when there is none.
extern std::string CurrentGamePath;

/// Opens the file named on the command line as a map or a game; answers what
/// `StartGame` takes (0 = nothing opened).
int OpenCommandLineFile(std::string_view commandLine);
/// The open dialog: 1 new game (maps), 2 load a game, 7 either; answers as above.
int OpenGameOrMap(int mode);
int SaveGameAs();
int EmergencySaveAndQuit();
/// Answers non-zero when the emergency save was read back.
int ResumeEmergencySave();
/// Overwrites CurrentGamePath after asking; acts as SaveGameAs without a path.
int OverwriteSave();
