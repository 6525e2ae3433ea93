// Area routes: a breadth-first distance to the goal, then from the start the last direction
// that stays on a shortest route, which is the route an exhaustive N, E, S, W search keeps.
#include "think/area_route.h"

#include <algorithm>

#include "data/game_block.h"
#include "think/area_maps.h"

namespace {

constexpr int kMaxRouteCount = 2;  ///< an area with more counted divisions blocks routes
constexpr int kUnreached = 1 << 20;

bool SideLinked(int from, int d, int type)
{
    const uint8_t bit = uint8_t(1u << d);
    switch (type) {
    case kDivisionArmy: return (Areas[from].landLinks & bit) != 0;
    case kDivisionNavy: return (Areas[from].seaLinks & bit) != 0;
    case kDivisionAirForce:
    case kDivisionNavalAir:
    case kDivisionNavalHeli: return true;
    default: return false;
    }
}

bool OwnedBy(int area, int camp) { return area >= 0 && Areas[area].owner == camp; }

}  // namespace

int CanRouteStep(int from, int d, int type, const int8_t allowed[kAreaCount], const int32_t counts[kAreaCount])
{
    const int n = StepArea4(from, d);
    return n >= 0 && allowed[n] != 0 && counts[n] <= kMaxRouteCount && SideLinked(from, d, type) ? 1 : 0;
}

int FindAreaRoutePath(int type, int start, int goal, const int8_t allowed[kAreaCount], const int32_t counts[kAreaCount],
                      int route[kMaxRouteSteps + 1])
{
    if (!IsAreaIndexValid(start) || !IsAreaIndexValid(goal) || start == goal) return 0;
    // Distance of every area to the goal over the step conditions, walked backwards. The start
    // is never entered again, so steps into it do not count.
    int dist[kAreaCount];
    std::fill(dist, dist + kAreaCount, kUnreached);
    int queue[kAreaCount], head = 0, tail = 0;
    dist[goal] = 0;
    queue[tail++] = goal;
    while (head < tail) {
        const int to = queue[head++];
        if (to == start) continue;
        for (int d = 0; d < 4; ++d) {
            const int from = StepArea4(to, (d + 2) % 4);
            if (from < 0 || dist[from] != kUnreached || !CanRouteStep(from, d, type, allowed, counts)) continue;
            dist[from] = dist[to] + 1;
            queue[tail++] = from;
        }
    }
    const int steps = dist[start];
    if (steps > kMaxRouteSteps) return 0;
    route[0] = start;
    for (int s = 0, at = start; s < steps; ++s) {
        int next = -1;
        for (int d = 0; d < 4; ++d) {
            const int n = StepArea4(at, d);
            if (n >= 0 && n != start && dist[n] == dist[at] - 1 && CanRouteStep(at, d, type, allowed, counts)) next = n;
        }
        route[s + 1] = at = next;
    }
    return steps;
}

int PickRouteStep(int camp, int type, const int route[], int steps, const int8_t allowed[kAreaCount], int mode)
{
    if (steps < 1) return -1;
    const bool twoOwned = steps >= 2 && OwnedBy(route[1], camp) && OwnedBy(route[2], camp);
    if (mode == 1) return route[1];
    switch (type) {
    case kDivisionArmy: return twoOwned && allowed[route[1]] == 1 && allowed[route[2]] == 2 ? route[2] : route[1];
    case kDivisionNavy:
    case kDivisionNavalHeli: return twoOwned ? route[2] : route[1];
    case kDivisionAirForce:
    case kDivisionNavalAir: {
        int pick = -1;
        for (int s = 1; s <= std::min(steps, 3); ++s)
            if (OwnedBy(route[s], camp)) pick = route[s];
        return pick;
    }
    default: return -1;
    }
}

int FindAreaRoute(int camp, int type, int start, int goal, const int8_t allowed[kAreaCount], const int32_t counts[kAreaCount],
                  int mode)
{
    int route[kMaxRouteSteps + 1];
    const int steps = FindAreaRoutePath(type, start, goal, allowed, counts, route);
    return PickRouteStep(camp, type, route, steps, allowed, mode);
}
