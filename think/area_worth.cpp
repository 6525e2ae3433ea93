// The computer player's worth of each area.
#include "think/area_worth.h"

// Stand-in: the worth comes from the per-area building counts of the new-game set-up, which
// later work builds; until then every area is worth 0.
void GetAreaWorth(int worth[kAreaCount])
{
    for (int a = 0; a < kAreaCount; ++a) worth[a] = 0;
}
