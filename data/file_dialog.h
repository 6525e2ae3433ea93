// The file dialog of every file choice (open a map or a game, save under a name): the
// dialog itself is a user-interface service; what it answers is kept here.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

inline constexpr int kFileDialogOpen = 0;
inline constexpr int kFileDialogSave = 1;
inline constexpr std::string_view kGameExtension = ".q7d";

/// `RunFileDialog`: the open (kFileDialogOpen) or save dialog, starting in `startFolder`,
/// offering "label(pattern)". Answers 1 when a file was chosen (GetFileDialogPath), 0
/// when cancelled. The game defines it in data/qt/, the tests in headless/.
int RunFileDialog(std::string_view title, std::string_view filterLabel, std::string_view pattern,
                  const std::filesystem::path& startFolder, int mode);

/// `GetFileDialogPath`: the file chosen by the last successful dialog.
const std::filesystem::path& GetFileDialogPath();
/// Both dialog services end here with the chosen name: kept as it stands when opening, with
/// the game extension ensured when saving. Answers 1.
int TakeFileDialogChoice(const std::filesystem::path& chosen, int mode);

/// `AddGameExtension`: the name unchanged when it ends in ".q7d" in any letter case and has
/// more than those four characters, else the name with ".q7d" behind it.
std::string AddGameExtension(std::string_view name);

/// The filter text the dialog offers: "label(pattern)".
std::string FileDialogFilter(std::string_view filterLabel, std::string_view pattern);
