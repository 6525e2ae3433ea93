// Writes the games the Xvfb checks open: computer camps against each other in the strategy
// phase of their third week, the execution phase before a battle of the player's camp, and that
// battle in the tactics phase with every standing division deployed, and the same battle with one
// member lost from a player's troop on a building that replenishes it. Beside them, points.txt
// names world-map points to click (window coordinates at the first map size): "division CODE X Y"
// for a player's division that may take division command CODE in the strategy game, and
// "battle X Y" for the contested area in the execution game.
//
//   korvalis_screenshot_games DATA_FOLDER MAP OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <initializer_list>

#include "data/alliances.h"
#include "data/battle_types.h"
#include "data/campaign_tables.h"
#include "data/game_block.h"
#include "data/battle_tables.h"
#include "data/force_tables.h"
#include "data/game_files.h"
#include "display/world_geometry.h"
#include "headless/ai_campaign.h"
#include "headless/battle_menu_script.h"
#include "rules/area_battle.h"
#include "rules/deployment.h"
#include "rules/phase_flow.h"
#include "rules/supply.h"
#include "rules/troop_operations.h"
#include "rules/division_orders.h"
#include "think/strategy.h"

namespace {

constexpr uint32_t kSeed = 20260;
constexpr int kFirstPlayerCamp = 1;
constexpr int kWeeks = 2;          ///< weeks before the strategy game is saved
constexpr int kBattleWeeks = 40;   ///< weeks to wait for a battle
constexpr int kReplenishBudget = 10000;  ///< added to the battle budget: a new member is paid from it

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

/// A world-map point (window coordinates, first size) whose hit is `hit` in every mode of
/// `modes`, the one nearest the middle of all such points (a click on an edge may miss); false
/// when none.
bool FindWorldPoint(std::initializer_list<int> modes, uint32_t hit, int& x, int& y)
{
    const WorldRect grid = WorldGridRect(0);
    const WorldMapView view = CurrentWorldMapView();
    auto hits = [&](int px, int py) {
        for (int mode : modes)
            if (HitTestWorldMap(px - kWorldGridLeft, py - kWorldGridTop, mode, 0, view) != hit) return false;
        return true;
    };
    long sumX = 0, sumY = 0, count = 0;
    for (int py = grid.top; py < grid.bottom; ++py)
        for (int px = grid.left; px < grid.right; ++px)
            if (hits(px, py)) sumX += px, sumY += py, ++count;
    if (count == 0) return false;
    long best = -1;
    for (int py = grid.top; py < grid.bottom; ++py)
        for (int px = grid.left; px < grid.right; ++px) {
            const long dx = px - sumX / count, dy = py - sumY / count, d = dx * dx + dy * dy;
            if (hits(px, py) && (best < 0 || d < best)) best = d, x = px, y = py;
        }
    return true;
}

/// For each division command, a clickable player's division that may take it.
void WriteDivisionPoints(std::FILE* points)
{
    for (int code = 1; code < kDivCmdBattle; ++code)
        for (int division = 1; division <= kDivisionCount; ++division) {
            int x = 0, y = 0;
            if (CanDoDivisionCmd(division, code) &&
                FindWorldPoint({kWorldModeDivisions}, uint32_t(kWorldHitDivision) << 16 | uint32_t(division), x, y)) {
                std::fprintf(points, "division %d %d %d\n", code, x, y);
                break;
            }
        }
}

/// Whether troop index `troop`, where it stands, would be given members at a turn start.
bool GetsMembers(int troop)
{
    uint32_t kinds = 0;
    return GetTroopSupplyKinds(troop, kinds) && (kinds & kSupplyMembers) != 0;
}

/// A deployed troop of `camp` moved onto a building of its camp that adds members, and one
/// of its members lost; false when none could be.
bool LoseMemberOnBuilding(int camp)
{
    for (int troop = 0; troop < kTroopCount; ++troop) {
        Troop& t = Troops[troop];
        if (t.camp != camp || !(t.flag & kTroopDeployed) || t.umax <= 1 || t.unum != t.umax) continue;
        const int x = t.x, y = t.y;
        for (int b = 0; b < kBuildingCount && !GetsMembers(troop); ++b) {
            if (Buildings[b].owner != camp) continue;
            UndeployTroop(troop);
            if (!PlaceTroopOnHex(troop, Buildings[b].x, Buildings[b].y) || !GetsMembers(troop)) {
                UndeployTroop(troop);
                PlaceTroopOnHex(troop, x, y);
            }
        }
        if (!GetsMembers(troop)) continue;
        for (int slot = TroopMemberSlots(t) - 1; slot >= 0; --slot)
            if (GetMemberHP(t, slot) > 0) {
                SetMemberHP(t, slot, 0);
                --t.unum;
                TheBattleRecord.camps[camp - 1].budget += kReplenishBudget;
                return true;
            }
    }
    return false;
}

int Fail(const char* what)
{
    std::fprintf(stderr, "screenshot games: %s\n", what);
    return 1;
}

/// A campaign of the computer camps with the player on `player`, week after week until a
/// battle where `camp` fights (0: any) is contested; the strategy game saved on the way when
/// `out` is not empty. Answers the area, -1 when none came.
int PlayToBattle(const char* dataDir, const char* map, int player, int camp, const std::filesystem::path& out,
                 std::FILE* points)
{
    if (!headless::StartAiCampaign(dataDir, map, kSeed, player)) return -1;
    for (int week = 0; week < kWeeks; ++week) headless::PlayAiWeek();
    if (!out.empty() && (TheGameState.phase != kPhaseStrategy || SaveGameFile(out / "ai_strategy.q7d") != 1)) return -1;
    if (points) WriteDivisionPoints(points);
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
    std::FILE* points = std::fopen((out / "points.txt").c_str(), "w");
    if (!points) return Fail("points.txt cannot be written");
    if (PlayToBattle(argv[1], argv[2], kFirstPlayerCamp, 0, out, points) < 0) return Fail("no strategy game");
    // A battle of the player's camp, whichever camp the player takes.
    int area = -1, camp = 0;
    for (int player = 1; player <= kCampCount && area < 0; ++player) {
        area = PlayToBattle(argv[1], argv[2], player, player, {}, nullptr);
        camp = player;
    }
    if (area < 0) return Fail("no battle of the player's camp");
    int x = 0, y = 0;
    if (SaveGameFile(out / "battle_execute.q7d") != 1 ||
        !FindWorldPoint({0, kWorldModeTerritory, kWorldModeDivisions}, uint32_t(kWorldHitArea) << 16 | uint32_t(area), x, y))
        return Fail("the execution game was not saved");
    std::fprintf(points, "battle %d %d\n", x, y);
    std::fclose(points);
    headless::TheBattleMenuScript().result = kBattleMenuStart;
    ShowBattleMenu(nullptr, area);
    if (TheGameState.phase != kPhaseTactics) return Fail("the battle did not start");
    for (const BattleParticipant& p : TheBattleRecord.participants)
        if (p.division != 0 && p.arrivalTurn == 0) AutoDeployDivision(p.division, p.side);
    if (SaveGameFile(out / "ai_battle.q7d") != 1) return Fail("the battle was not saved");
    if (LoseMemberOnBuilding(camp) && SaveGameFile(out / "battle_supply.q7d") != 1)
        return Fail("the supply battle was not saved");
    std::printf("%s/ai_strategy.q7d %s/ai_battle.q7d (area %d, player camp %d)\n", out.c_str(), out.c_str(), area, camp);
    return 0;
}
