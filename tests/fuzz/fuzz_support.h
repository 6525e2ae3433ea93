// What every fuzz target shares: the tables and buffers the readers and rules need, the data
// files beside the target, and a private folder where each input is written as a file, so
// that the readers run exactly as they do on a player's files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fuzz {

/// Allocates every table block, the move grids and the sight buffer, and makes the folder of
/// the running target the program folder (the shipped data files lie beside it).
void PrepareTables();
/// Reads the shipped master data; aborts when it is missing, as no input could be judged.
void ReadShippedMasterData();
/// This process's own folder for input files; made on first use, removed at exit.
const std::filesystem::path& ScratchFolder();
/// Writes `size` bytes to `name` in the scratch folder; answers its path.
std::filesystem::path WriteInput(std::string_view name, const uint8_t* data, std::size_t size);
/// Forgets what the user-interface doubles recorded, so memory stays flat over a long run.
void ForgetUiCalls();

}  // namespace fuzz
