// Reading what mkcontent wrote back through the game's own file readers.
#pragma once

#include <filesystem>

namespace mkcontent {

/// Reads the seven master data files in `out` as the game does at start-up; answers false
/// (after printing why) when the game would refuse one of them.
bool CheckMasterFilesWithGame(const std::filesystem::path& out);
/// Reads a map file as the game does when it opens a map; false when the game would refuse it.
bool CheckMapWithGame(const std::filesystem::path& mapFile);

}  // namespace mkcontent
