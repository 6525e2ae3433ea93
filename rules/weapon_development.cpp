// Weapon development lists.
#include "rules/weapon_development.h"

#include <algorithm>

#include "data/area_summaries.h"
#include "data/game_block.h"

// Prices unit types and fills each camp's development list with those of its weapon series. Camps
// without a series or a capital keep the empty list left by the initial clearing.
uint16_t GetDevelopCost(int unitType)
{
    const uint32_t cost = uint32_t(UnitTypes[unitType - 1].devCost) * kDevelopCostFactor;
    return uint16_t(std::min(cost, kDevelopCostCap));  // a wider cost would wrap to a cheap one
}

void BuildDevelopList()
{
    ClearDevelopData();
    for (int camp = 1; camp <= kCampCount; ++camp) {
        const Camp& c = Camps[camp - 1];
        if (c.series == 0 || c.capitalArea == 0)
            continue;
        const int32_t industry = SumCampIndustry(camp);
        DevelopList& list = DevelopLists[camp - 1];
        int n = 0;
        for (int type = 1; type <= kUnitTypeCount && n < kDevelopEntries; ++type) {
            const UnitType& u = UnitTypes[type - 1];
            if (u.series != c.series || u.availability >= kNeverDeveloped)
                continue;
            const uint16_t cost = GetDevelopCost(type);
            // Cost 0 marks a type as already available: a type of cost 60 is listed at 3000, but
            // at 0 when industry is 3000 or more.
            list.entries[n++] = {uint16_t(type), industry >= cost ? uint16_t(0) : cost};
        }
    }
}
