// The battle rules run on a game file image that the game's reader accepts: the sequence
// that the mutated-image property test and the game-image fuzz target share, and the
// damaged saves kept as regression cases. Free of Qt and of GoogleTest, so that a fuzz
// target can link it with korvalis_core and korvalis_headless alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace rules_on_image {

/// Allocates the table blocks and the move and sight buffers, and reads the master data
/// files that lie in `dataDir` (where mkcontent writes them). Answers false when they cannot
/// be read. Call once, before the others.
bool PrepareRules(const std::filesystem::path& dataDir);

/// The image of a saved battle made with the master data: two camps' troops side by side on
/// the map, a carrier with a load table holding two troops, a one-slot carrier holding one,
/// a troop in a building's garrison, and the divisions listing them. The base that mutants
/// are made from.
std::vector<uint8_t> BattleImage();

/// Loads `image` as the player loads a game (it is written to the file `scratch` and read
/// back by the game-file reader). When the reader accepts it, runs on it the troop check, a
/// movement range search, a sight rebuild, a fight, a move, a removal and a deletion.
/// Answers whether the image was accepted.
bool RunRulesOnImage(std::span<const uint8_t> image, const std::filesystem::path& scratch);

/// A damaged save that once crashed the removal of a troop, and what it shows.
struct RegressionImage {
    std::string_view name;
    std::vector<uint8_t> bytes;
};

/// Every damaged save kept as a regression case; the reader refuses each.
std::vector<RegressionImage> RegressionImages();

}  // namespace rules_on_image
