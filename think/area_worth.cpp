// The computer player's worth of each area.
#include "think/area_worth.h"

namespace {
constexpr int kWorthPerIconStep = 3;  ///< each 3 points of worth raise the value mark one step
constexpr int kLowestWorthIcon = 4;   ///< mark of an area worth nothing
}  // namespace

// Stand-in: the worth comes from the per-area building counts of the new-game set-up, which
// later work builds; until then every area is worth 0.
void GetAreaWorth(int worth[kAreaCount])
{
    for (int a = 0; a < kAreaCount; ++a) worth[a] = 0;
}

int GetAreaWorthIcon(int area)
{
    if (area < 0 || area >= kAreaCount) return kLowestWorthIcon;
    int worth[kAreaCount] = {};
    GetAreaWorth(worth);
    const int icon = kLowestWorthIcon - worth[area] / kWorthPerIconStep;
    return icon > 0 ? icon : 0;
}
