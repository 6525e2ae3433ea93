// The file commands (stand-ins until the file commands are built).
#include "data/file_commands.h"

std::string CurrentGamePath;

// Stand-in: files cannot be read yet; nothing is opened.
int OpenCommandLineFile(std::string_view) { return 0; }
// Stand-in: the open dialog does not exist yet; as if cancelled.
int OpenGameOrMap(int) { return 0; }
// Stand-in: the save dialog does not exist yet; as if cancelled.
int SaveGameAs() { return 0; }
// Stand-in: games cannot be written yet.
int EmergencySaveAndQuit() { return 0; }
// Stand-in: games cannot be read yet.
int ResumeEmergencySave() { return 0; }
// Stand-in: games cannot be written yet.
int OverwriteSave() { return 0; }
