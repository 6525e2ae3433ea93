// Damage of the battle map's buildings.
#include "rules/battle_building.h"

#include "data/battle_cells.h"
#include "data/game_block.h"

namespace {

/// Durability at which each damage state 0..2 begins; below the last, state 3.
inline constexpr int kStateFloors[3] = {200, 100, 50};
inline constexpr int kWorstState = 3;
inline constexpr int kLastCapitalCode = 35;  ///< codes 32..35: capitals are never ruined

}  // namespace

int GetDamageState(int durability)
{
    for (int state = 0; state < kWorstState; ++state)
        if (durability >= kStateFloors[state])
            return state;
    return kWorstState;
}

void DamageBattleBuilding(int building, int damage)
{
    if (building < 0 || building >= kBuildingCount)
        return;
    Building& b = Buildings[building];
    if (b.kind < kFirstBuildingCode)
        return;
    int d = b.durability - damage;
    int classBase = kFirstBuildingCode + (b.kind - kFirstBuildingCode) / kCodesPerBuildingClass *
                                             kCodesPerBuildingClass;
    int code = classBase + GetDamageState(d);
    if (b.kind > kLastCapitalCode && d < 0) {
        b.owner = 0;
        code = kRuinsCode;
    }
    b.durability = uint8_t(d < 0 ? 0 : d);
    if (code == b.kind)
        return;
    ChangeBuildingKind(b, code);
}
