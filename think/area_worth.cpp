// The computer player's worth of each area.
#include "think/area_worth.h"

#include "data/area_summaries.h"

namespace {
constexpr int kWorthPerIconStep = 3;  ///< each 3 points of worth raise the value mark one step
constexpr int kLowestWorthIcon = 4;   ///< mark of an area worth nothing
}  // namespace

void GetAreaWorth(int worth[kAreaCount])
{
    for (int a = 0; a < kAreaCount; ++a)
        worth[a] = AreaBuildingTable[a][kBuildingClassCity] + AreaBuildingTable[a][kBuildingClassFactory] / 2;
}

int GetAreaWorthIcon(int area)
{
    if (area < 0 || area >= kAreaCount) return kLowestWorthIcon;
    int worth[kAreaCount] = {};
    GetAreaWorth(worth);
    const int icon = kLowestWorthIcon - worth[area] / kWorthPerIconStep;
    return icon > 0 ? icon : 0;
}
