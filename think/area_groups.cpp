// Land groups of the area grid.
#include "think/area_groups.h"

#include <algorithm>

#include "data/game_block.h"
#include "rules/division_orders.h"

namespace {

constexpr int kWholeGrid = 63;  ///< a move range that reaches every linked area

bool StartsLandGroup(const Area& area) { return area.landLinks != 0 || (area.flags & kAreaCapital) != 0; }
bool StartsSeaGroup(const Area& area) { return area.seaLinks != 0 || (area.flags & kAreaPort) != 0; }

/// Numbers the groups: each starting area without a group yet numbers the areas from it on that
/// its reach finds.
void NumberGroups(int groups[kAreaCount], bool (*starts)(const Area&), int (*reachOf)(int, int, int, ReachMap))
{
    std::fill(groups, groups + kAreaCount, 0);
    if (!Areas) return;
    int group = 1;
    for (int start = 0; start < kAreaCount; ++start) {
        if (!starts(Areas[start]) || groups[start] != 0) continue;
        ReachMap reach;
        reachOf(start, 0, kWholeGrid, reach);
        for (int k = start; k < kAreaCount; ++k)
            if (reach[k] != 0) groups[k] = group;
        ++group;
    }
}

}  // namespace

void GroupAreasByLand(int groups[kAreaCount]) { NumberGroups(groups, StartsLandGroup, GetLandReach); }
void GroupAreasBySea(int groups[kAreaCount]) { NumberGroups(groups, StartsSeaGroup, GetNavyReach); }
