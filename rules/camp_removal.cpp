// A camp leaving the game: its areas, its capital (demoted to a city), its divisions, and the
// contested areas that its leaving settles.
#include "rules/camp_removal.h"

#include "data/alliances.h"
#include "data/area_summaries.h"
#include "data/battle_cells.h"
#include "data/campaign_tables.h"
#include "data/game_block.h"
#include "rules/division_moves.h"
#include "rules/division_targets.h"
#include "shell/notify.h"

namespace {

constexpr int kCapitalClassLast = kFirstBuildingCode + kCodesPerBuildingClass - 1;  ///< codes 32..35
constexpr int kCityStep = kCodesPerBuildingClass;  ///< a capital's code + 4 is the city of its damage state

constexpr bool IsCapitalCode(int code) { return code >= kFirstBuildingCode && code <= kCapitalClassLast; }

int AreaOfWorldHex(int x, int y) { return (x / kAreaHexes) + kAreaColumns * (y / kAreaHexes); }

/// World buildings of capital class in the capital area become cities; the world map byte
/// follows the building's kind, which it must always equal.
void DemoteWorldCapitals(int capitalArea)
{
    for (int i = 0; i < kWorldBuildingCount && WorldBuildings[i].kind != 0; ++i) {
        WorldBuilding& building = WorldBuildings[i];
        if (!IsCapitalCode(building.kind) || AreaOfWorldHex(building.x, building.y) != capitalArea) continue;
        building.kind = static_cast<uint8_t>(building.kind + kCityStep);
        uint8_t& hex = WorldMapBytes[building.y * kWorldSize + building.x];
        hex = static_cast<uint8_t>((hex & ~kWorldTerrainMask) | building.kind);
    }
}

/// Capital-class battle buildings in the battle map's centre area become cities.
void DemoteBattleCapitals()
{
    for (int i = 0; i < kBuildingCount; ++i) {
        Building& building = Buildings[i];
        if (!IsCapitalCode(building.kind) || !IsBattleCentreHex(building.x, building.y)) continue;
        ChangeBuildingKind(building, building.kind + kCityStep);
    }
}

void RemoveCapital(int camp, int causedBy)
{
    Camp& record = Camps[camp - 1];
    const int capital = record.capitalArea - 1;
    record.capitalArea = 0;
    record.airBase = 0;
    record.navyBase = 0;
    record.areaCount = 0;
    record.divisionCount = 0;
    record.troopCount = 0;
    if (capital >= kAreaCount) return;  // a damaged capital byte names no area to hand back
    AddHistoryEntry(kHistoryCampDestroyed, capital, causedBy, camp);
    Area& area = Areas[capital];
    area.flags = static_cast<uint8_t>(area.flags & ~kAreaCapital);
    area.capitalOf = 0;
    area.removedCamp = static_cast<uint8_t>(camp);
    DemoteWorldCapitals(capital);
    DemoteBattleCapitals();
}

/// A contested area whose remaining camps are all allied is no longer contested; it goes to
/// the player when the player is there, else to the lowest-numbered camp there.
void SettleContestedArea(int areaIndex)
{
    uint8_t present[kCampCount] = {};
    for (int d = 0; d < kDivisionCount; ++d) {
        const Division& division = Divisions[d];
        if (!IsCampNoValid(division.camp) || division.areaX + kAreaColumns * division.areaY != areaIndex) continue;
        present[division.camp - 1] = 1;
    }
    if (CountHostilePairs(present) != 0) return;
    Area& area = Areas[areaIndex];
    area.flags = static_cast<uint8_t>(area.flags & ~kAreaContested);
    const int player = PlayerCampWork;
    if (IsCampNoValid(player) && present[player - 1]) {
        area.owner = static_cast<uint8_t>(player);
        return;
    }
    for (int c = 1; c <= kCampCount; ++c) {
        if (present[c - 1]) {
            area.owner = static_cast<uint8_t>(c);
            return;
        }
    }
}

}  // namespace

void RemoveCamp(int campA, int campB)
{
    if (!IsCampNoValid(campA)) return;
    for (int a = 0; a < kAreaCount; ++a)
        if (Areas[a].owner == campA) Areas[a].owner = 0;
    if (Camps[campA - 1].capitalArea != 0) RemoveCapital(campA, campB);
    for (int d = 0; d < kDivisionCount; ++d)
        if (Divisions[d].camp == campA) DestroyDivision(d);
    CountPlacedDivisions();
    UpdateAreaSight();
    CountAreaTargetDivisions();
    for (int a = 0; a < kAreaCount; ++a)
        if (Areas[a].flags & kAreaContested) SettleContestedArea(a);
    PostRedrawWorldMap();
}
