// New game and loaded game set-up.
#include "data/game_setup.h"

#include <cstring>

#include "data/file_commands.h"
#include "data/game_block.h"
#include "data/rule_functions.h"
#include "data/troop_check.h"
#include "data/alliances.h"
#include "data/area_summaries.h"
#include "data/layer_hooks.h"

namespace {

constexpr int32_t kDefaultBudget = 30000;
constexpr int32_t kDefaultFuel = 10000;
constexpr int kListSampleEntries = 20;  ///< the head of the building list looked at
constexpr int kEmptySampleRows = 15;    ///< more entries on row 0 than this: the list is empty
/// A rebuilt building's durability by its damage state (code & 3).
constexpr uint8_t kDurabilityByState[kCodesPerBuildingClass] = {200, 100, 50, 0};

/// A map whose building list looks unfilled (its head mostly on row 0) gets one built
/// from the building hexes of its world map.
bool IsBuildingListEmpty()
{
    int onRowZero = 0;
    for (int i = 0; i < kListSampleEntries; ++i)
        if (WorldBuildings[i].y == 0)
            ++onRowZero;
    return onRowZero > kEmptySampleRows;
}

void RebuildWorldBuildings()
{
    int n = 0;
    for (int y = 0; y < kWorldSize && n < kWorldBuildingCount; ++y)
        for (int x = 0; x < kWorldSize && n < kWorldBuildingCount; ++x) {
            const int code = WorldMapBytes[y * kWorldSize + x] & kWorldTerrainMask;
            if (code >= kFirstBuildingCode)
                WorldBuildings[n++] = {uint8_t(code), kDurabilityByState[code & 3], uint8_t(x), uint8_t(y)};
        }
    // The map's own entries behind the rebuilt ones would otherwise read as buildings.
    std::memset(WorldBuildings + n, 0, sizeof(WorldBuilding) * std::size_t(kWorldBuildingCount - n));
}

/// A camp in play starts with the defaults for what its map leaves at 0.
void SetCampDefaults(int camp)
{
    Camp& c = Camps[camp - 1];
    if (c.budget == 0)
        c.budget = kDefaultBudget;
    if (c.industry == 0)
        c.industry = SumCampIndustry(camp);
    if (c.fuel == 0)
        c.fuel = kDefaultFuel;
}

void StartHistory()
{
    std::memset(History, 0, sizeof(HistoryLog));
    for (int a = 0; a < kAreaCount; ++a) {
        History->startOwner[a] = Areas[a].owner;
        if (Areas[a].name[0] == '\0') {
            char code[kAreaCodeBytes];
            FormatAreaCode(code, a);
            std::memcpy(Areas[a].name, code, sizeof(code));
        }
    }
}

}  // namespace

void TakeCampWorkCopies(CampCopies which)
{
    for (int camp = 1; camp <= kCampCount; ++camp) {
        const Camp& c = Camps[camp - 1];
        const bool inPlay = which == CampCopies::kAll || c.capitalArea != 0;
        CampSeriesWork[camp] = inPlay ? c.series : 0;
        CampAllianceWork[camp] = inPlay ? uint8_t(c.allianceMask | GetCampBit(camp)) : 0;
    }
}

int InitNewGame()
{
    TheGameState = GameState{};
    std::memcpy(GameHeader->kind, "GAME", sizeof(GameHeader->kind));
    if (IsBuildingListEmpty())
        RebuildWorldBuildings();
    for (int camp = 1; camp <= kCampCount; ++camp)
        if (Camps[camp - 1].capitalArea != 0)
            SetCampDefaults(camp);
    TakeCampWorkCopies(CampCopies::kInPlay);
    StartHistory();
    TheGameState = GameState{};
    ClearBattleMapData();
    ClearTroopTables();
    CountCampAreas();
    ClearPilotSkills();
    CurrentGamePath.clear();
    return 1;
}

int StartLoadedGame()
{
    PlayerCampWork = TheGameState.playerCamp;
    PlayerSideMaskWork = TheGameState.sideMask;
    RunAfterLoad(AfterLoadStep::kTroopMembers);
    return 1;
}
