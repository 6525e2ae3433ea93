// Writes the two games the evaluation windows' screenshots open: computer camps against each
// other in the strategy phase of their third week, and a battle of the player's camp in the
// tactics phase with every standing division deployed.
//
//   korvalis_screenshot_games DATA_FOLDER MAP OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>

#include "data/alliances.h"
#include "data/battle_types.h"
#include "data/campaign_tables.h"
#include "data/game_block.h"
#include "data/game_files.h"
#include "headless/ai_campaign.h"
#include "headless/battle_menu_script.h"
#include "rules/area_battle.h"
#include "rules/deployment.h"
#include "rules/phase_flow.h"
#include "think/strategy.h"

namespace {

constexpr uint32_t kSeed = 20260;
constexpr int kFirstPlayerCamp = 1;
constexpr int kWeeks = 2;          ///< weeks before the strategy game is saved
constexpr int kBattleWeeks = 40;   ///< weeks to wait for a battle

/// The contested area with the most divisions; `camp` (0: any) among them. -1 for none.
int BusiestBattle(int camp)
{
    int best = -1, most = 0;
    for (int a = 0; a < kAreaCount; ++a) {
        if ((Areas[a].flags & kAreaContested) == 0) continue;
        SetupAreaBattle(a, camp);
        int divisions = 0;
        bool joins = camp == 0;
        for (const BattleParticipant& p : TheBattleRecord.participants) {
            divisions += p.division != 0 ? 1 : 0;
            joins = joins || (p.division != 0 && p.camp == camp);
        }
        if (joins && divisions > most) {
            most = divisions;
            best = a;
        }
    }
    return best;
}

int Fail(const char* what)
{
    std::fprintf(stderr, "screenshot games: %s\n", what);
    return 1;
}

/// A campaign of the computer camps with the player on `player`, week after week until a
/// battle where `camp` fights (0: any) is contested; the strategy game saved on the way when
/// `out` is not empty. Answers the area, -1 when none came.
int PlayToBattle(const char* dataDir, const char* map, int player, int camp, const std::filesystem::path& out)
{
    if (!headless::StartAiCampaign(dataDir, map, kSeed, player)) return -1;
    for (int week = 0; week < kWeeks; ++week) headless::PlayAiWeek();
    if (!out.empty() && (TheGameState.phase != kPhaseStrategy || SaveGameFile(out / "ai_strategy.q7d") != 1)) return -1;
    for (int week = 0; week < kBattleWeeks && TheGameState.phase == kPhaseStrategy; ++week) {
        ThinkStrategy(PlayerCampWork);
        EndPhase();
        if (const int area = BusiestBattle(camp); area >= 0) return area;
        EndPhase();
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) return Fail("usage: korvalis_screenshot_games DATA_FOLDER MAP OUTPUT_FOLDER");
    const std::filesystem::path out = argv[3];
    std::filesystem::create_directories(out);
    for (int kind = 0; kind < kDataBlockKinds; ++kind)
        if (AllocDataBlock(kind) != kAllocDone) return Fail("no memory for the game tables");
    if (PlayToBattle(argv[1], argv[2], kFirstPlayerCamp, 0, out) < 0) return Fail("no strategy game");
    // A battle of the player's camp, whichever camp the player takes.
    int area = -1, camp = 0;
    for (int player = 1; player <= kCampCount && area < 0; ++player) {
        area = PlayToBattle(argv[1], argv[2], player, player, {});
        camp = player;
    }
    if (area < 0) return Fail("no battle of the player's camp");
    headless::TheBattleMenuScript().result = kBattleMenuStart;
    ShowBattleMenu(nullptr, area);
    if (TheGameState.phase != kPhaseTactics) return Fail("the battle did not start");
    for (const BattleParticipant& p : TheBattleRecord.participants)
        if (p.division != 0 && p.arrivalTurn == 0) AutoDeployDivision(p.division, p.side);
    if (SaveGameFile(out / "ai_battle.q7d") != 1) return Fail("the battle was not saved");
    std::printf("%s/ai_strategy.q7d %s/ai_battle.q7d (area %d, player camp %d)\n", out.c_str(), out.c_str(), area, camp);
    return 0;
}
