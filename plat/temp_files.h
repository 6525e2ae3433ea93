// Temporary files beside a file that is about to be replaced, and the folder sync that
// makes a rename last through a power cut. The game files and the settings file share
// them, so every temporary of this program has one recognisable name.
#pragma once

#include <filesystem>
#include <string>

namespace plat {

/// The fixed part of every temporary's name: "." + target name + this + process id.
inline constexpr std::string_view kTempSuffix = ".part.";

/// The name of the temporary that process `pid` writes before replacing `target`.
std::filesystem::path TempPathFor(const std::filesystem::path& target, long pid);

/// Removes the temporaries of `target` that a killed writer left behind: regular files
/// beside it named after the target by this program's pattern whose process is gone (or
/// is this one, which writes one temporary at a time). Nothing else is touched.
void RemoveStaleTemps(const std::filesystem::path& target);

/// Removes stale temporaries, then opens this process's temporary beside `target` for
/// writing; answers the descriptor or -1.
int CreateTempBeside(const std::filesystem::path& target, std::filesystem::path& temp);

/// Flushes the folder that holds `path`, so that a rename inside it is on disk too.
bool SyncFolderOf(const std::filesystem::path& path);

}  // namespace plat
