// The computer player's worth of each area.
#include "think/area_worth.h"

#include "data/area_summaries.h"

void GetAreaWorth(int worth[kAreaCount])
{
    for (int a = 0; a < kAreaCount; ++a)
        worth[a] = AreaBuildingTable[a][kBuildingClassCity] + AreaBuildingTable[a][kBuildingClassFactory] / 2;
}
