// Land groups of the area grid.
#include "think/area_groups.h"

#include <algorithm>

#include "data/game_block.h"
#include "rules/division_orders.h"

namespace {

constexpr int kWholeGrid = 63;  ///< a move range that reaches every linked area

bool StartsLandGroup(const Area& area) { return area.landLinks != 0 || (area.flags & kAreaCapital) != 0; }

}  // namespace

void GroupAreasByLand(int groups[kAreaCount])
{
    std::fill(groups, groups + kAreaCount, 0);
    if (!Areas) return;
    int group = 1;
    for (int start = 0; start < kAreaCount; ++start) {
        if (!StartsLandGroup(Areas[start]) || groups[start] != 0) continue;
        ReachMap reach;
        GetLandReach(start, 0, kWholeGrid, reach);
        for (int k = start; k < kAreaCount; ++k)
            if (reach[k] != 0) groups[k] = group;
        ++group;
    }
}
