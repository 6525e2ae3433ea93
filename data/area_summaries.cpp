// Per-area summaries of the world map.
#include "data/area_summaries.h"

#include <cstring>

#include "data/game_block.h"

uint8_t AreaDivisionCount[kAreaCount];

void CountPlacedDivisions()
{
    std::memset(AreaDivisionCount, 0, sizeof(AreaDivisionCount));
    if (!Divisions) return;
    for (int i = 0; i < kDivisionCount; ++i) {
        const Division& d = Divisions[i];
        if (d.camp != 0 && d.carrier == 0 && d.areaX >= 0 && d.areaX < kAreaColumns && d.areaY >= 0 &&
            d.areaY < kAreaRows)
            ++AreaDivisionCount[d.areaX + kAreaColumns * d.areaY];
    }
}
// Stand-in: the sight of the areas belongs to the new-game set-up, which later work builds;
// nothing here reads it.
void UpdateAreaSight() {}
