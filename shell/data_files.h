// Where the game's files are: the program and data directories, data-file lookup,
// and the per-user fallback for files the game writes.
#pragma once

#include <filesystem>
#include <string_view>

/// Sets the program directory from the executable's path (its parent folder).
void SetProgramDirectory(const std::filesystem::path& executable);
const std::filesystem::path& ProgramDirectory();
/// The executable's file name without extension, which names the settings file.
const std::string& ProgramStem();

/// The data directory from the `CDPath` setting; empty means none.
void SetDataDirectory(std::string_view cdPath);
const std::filesystem::path& DataDirectory();

/// Looks `name` up beside the program, then in the data directory. Answers whether
/// it was found; `out` is the path found, or the bare name when neither holds it.
bool FindDataFile(std::filesystem::path& out, std::string_view name);
/// `OpenDataFile`: opens `name`, looked up as FindDataFile does (only a regular file), for
/// reading; when neither place holds it, shows the name and answers false.
bool OpenDataFile(class FileHandle& file, std::string_view name);
/// The path of `name` as found by FindDataFile, or the bare name.
std::filesystem::path DataFilePath(std::string_view name);

/// Shows one of the file errors: 0 "指定ファイルが無いようです", 1 "ファイルが違います",
/// 2 "マップのバージョンが違います", 3 "書き込めません".
void ShowFileError(int code);

/// Where a file the game writes for itself (settings, emergency save) lives: beside
/// the program when that folder is writable, else in the per-user folder of its kind.
enum class UserFileKind { Config, Data };
std::filesystem::path WritableFilePath(std::string_view name, UserFileKind kind);
/// The settings file: the program's name with the extension "INI".
std::filesystem::path SettingsFilePath();
