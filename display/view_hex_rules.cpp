// What the hex renderer reads of the battle tables.
#include "data/alliances.h"
#include "display/view_hex_rules.h"

#include "data/battle_types.h"
#include "data/force_types.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/rule_functions.h"
#include "rules/sight_map.h"
#include "shell/dispatcher.h"

namespace {

constexpr uint16_t kNotATroop = 0x0800;   ///< a TroopAtHex entry that holds no troop
constexpr uint8_t kNeutralCamp = 0;

// Camp 1 gives bit 0 and camp 3 gives 4. Neutral and out-of-range camps give 0, which matches no
// side in a mask.
uint8_t CampBit(int camp) { return camp >= 1 && camp <= kCampCount ? uint8_t(1u << (camp - 1)) : 0; }

}  // namespace

int ViewTroopNumber(uint16_t word)
{
    // The marker is tested before masking, as the remaining bits of such an entry are no troop
    // number.
    if (word & kNotATroop)
        return 0;
    const int number = word & kTroopAtHexMask;
    return number <= kTroopCount ? number : 0;
}

const Troop* ViewTroopAt(int x, int y)
{
    if (!TroopAtHexCells || !Troops || !IsOnBattleMap(x, y))
        return nullptr;
    const int number = ViewTroopNumber(TroopAtHexCells[y * kBattleMapSize + x]);
    if (number == 0)
        return nullptr;
    // Troop numbers count from 1, with 0 for an empty hex, hence the -1. A troop that is not
    // deployed or has a nonzero trcno is treated as absent.
    const Troop& troop = Troops[number - 1];
    if (!(troop.flag & kTroopDeployed) || troop.trcno != 0)
        return nullptr;
    return &troop;
}

int ViewTroopCamp(const Troop& troop)
{
    // Without fog, or when look shares a bit with the player's mask, the real camp is shown.
    // Otherwise ReconSatelliteTest decides between a neutral appearance and none.
    if (!IsFogOfWarOn() || (troop.look & PlayerSideMaskWork) != 0)
        return troop.camp;
    return ReconSatelliteTest ? kNeutralCamp : kNoViewTroop;
}

uint8_t RailwayMaskFromNeighbours(int x, int y)
{
    uint8_t mask = 0;
    for (int bit = 0; bit < kHexDirections; ++bit) {
        int nx = -1, ny = -1;
        // Mask bits follow the line order, translated through kLineBitToHexDir, not the direction
        // numbers. A neighbour whose nx is negative is skipped before the map is read. The hex's
        // own railway is not checked.
        GetHexNeighbourXY(x, y, kLineBitToHexDir[size_t(bit)], nx, ny);
        if (nx >= 0 && (BattleMapCells[ny * kBattleMapSize + nx] & kWorldRailway))
            mask = uint8_t(mask | (1u << bit));
    }
    return mask;
}

int GetGarrisonCamp(int building)
{
    if (!Buildings || !Garrisons || !Troops || building < 0 || building >= kBuildingCount)
        return 0;
    const int garrison = Buildings[building].garrison;
    if (garrison < 1 || garrison > kGarrisonCount)
        return 0;
    // The first listed troop with a nonzero camp decides; invalid numbers and neutral troops are
    // passed over.
    for (uint16_t number : Garrisons[garrison - 1].troops)
        if (number >= 1 && number <= kTroopCount && Troops[number - 1].camp != 0)
            return Troops[number - 1].camp;
    return 0;
}

bool ShowsGarrisonFlag(int building, int camp)
{
    // This shortcut needs no building data; past it, building indexes Buildings directly and must
    // be valid. The flag then shows only if the player's side has ground sight of the building's
    // hex.
    if (!IsFogOfWarOn() || (CampBit(camp) & PlayerSideMaskWork) != 0)
        return true;
    const Building& b = Buildings[building];
    return (GetSightBits(b.x, b.y, kGroundSightLayer) & PlayerSideMaskWork) != 0;
}
