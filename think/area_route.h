// The route search over the area grid that turns a far goal into the area a division heads
// for this week.
#pragma once

#include <cstdint>

#include "data/campaign_types.h"

inline constexpr int kMaxRouteSteps = 16;

/// Whether a division of `type` may step from area `from` to its neighbour in direction `d`
/// (0 N, 1 E, 2 S, 3 W) on a route: the neighbour lies on the grid, is allowed, has at most two
/// counted divisions, and the side is linked (an army by land only).
int CanRouteStep(int from, int d, int type, const int8_t allowed[kAreaCount], const int32_t counts[kAreaCount]);

/// `FindAreaRoute`: among the routes of fewest steps (at most 16) from `start` to `goal` the
/// last in N, E, S, W order; from it the area to head for this week by `mode` and `type`, -1 none.
int FindAreaRoute(int camp, int type, int start, int goal, const int8_t allowed[kAreaCount],
                  const int32_t counts[kAreaCount], int mode);
/// The best route itself: r[0] the start ... r[steps] the goal; answers steps, 0 when none.
int FindAreaRoutePath(int type, int start, int goal, const int8_t allowed[kAreaCount], const int32_t counts[kAreaCount],
                      int route[kMaxRouteSteps + 1]);
/// The week's step from a best route (as above), for the search written another way.
int PickRouteStep(int camp, int type, const int route[], int steps, const int8_t allowed[kAreaCount], int mode);
