// The campaign of computer camps without windows.
#include "headless/ai_campaign.h"

#include "data/alliances.h"
#include "data/game_block.h"
#include "data/game_files.h"
#include "data/master_data_files.h"
#include "data/random.h"
#include "headless/recorder.h"
#include "headless/setup_dialog_scripts.h"
#include "rules/phase_flow.h"
#include "rules/sight_map.h"
#include "shell/data_files.h"
#include "think/strategy.h"
#include "windows/camp_setup.h"

namespace headless {

// Runs a campaign without windows: StartAiCampaign loads the data and the map and starts the game,
// then PlayAiWeek is called until IsAiCampaignOver. Seeding comes before StartGame, so the new
// game draws from the given seed, and the phase reached tells whether the set-up succeeded.
bool StartAiCampaign(const std::filesystem::path& dataDir, const std::filesystem::path& map, uint32_t seed, int playerCamp)
{
    SetProgramDirectory(dataDir);
    if (ReadMasterDataFiles() != kMasterDataRead || !AllocSightBuffer()) return false;
    if (LoadMapFile(map) != 1) return false;
    SeedRandom(seed);
    SetCampSetupScript([playerCamp](CampSetupModel& m) {
        m.Select(playerCamp - 1);
        return 1;
    });
    StartGame(1);  // a new game
    return TheGameState.phase == kPhaseStrategy;
}

void PlayAiWeek(void (*afterPhaseEnd)(int phaseEnded))
{
    UiRecorder().Clear();
    // Must precede the first EndPhase, which plans only for the other camps and then moves the
    // divisions.
    ThinkStrategy(PlayerCampWork);
    for (int phase : {kPhaseStrategy, kPhaseExecute}) {
        EndPhase();
        if (afterPhaseEnd) afterPhaseEnd(phase);
    }
}

bool IsAiCampaignOver() { return TheGameState.phase == kPhaseEnd; }

}  // namespace headless
