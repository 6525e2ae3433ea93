// A campaign of computer camps without windows, for tests, benchmarks and fixture games: a new
// game on a map with the set-up dialogs' default answers and a chosen player's camp, then week
// after week every camp plans (the player's too), the moves are resolved, every contested area
// is settled automatically and the new week begins.
#pragma once

#include <cstdint>
#include <filesystem>

namespace headless {

/// Reads the master data from `dataDir` and starts a new game on `map` from `seed`, the player
/// on `playerCamp`; false when a file or the set-up fails.
bool StartAiCampaign(const std::filesystem::path& dataDir, const std::filesystem::path& map, uint32_t seed, int playerCamp);
/// One week: the player's camp plans, phase 1 ends (the others plan, the divisions move), then
/// phase 2 ends with OK to every question. `afterPhaseEnd` (may be null) runs after each end.
void PlayAiWeek(void (*afterPhaseEnd)(int phaseEnded) = nullptr);
/// Whether the game has reached phase 5.
bool IsAiCampaignOver();

}  // namespace headless
