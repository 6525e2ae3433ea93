// The area route search written as an exhaustive depth-first search over simple routes, the
// reference the route tests and benchmarks compare the game's search with.
#pragma once

#include <algorithm>
#include <cstdint>

#include "data/game_block.h"
#include "think/area_maps.h"
#include "think/area_route.h"

/// The search as the rules describe it: every simple route by depth first, N E S W, pruned
/// beyond one step more than the best; the last of the shortest wins.
struct ExhaustiveRoute {
    int type;
    const int8_t* allowed;
    const int32_t* counts;
    int goal;
    int best = kMaxRouteSteps;
    int route[kMaxRouteSteps + 2] = {};
    int bestRoute[kMaxRouteSteps + 2] = {};
    bool found = false;
    bool on[kAreaCount] = {};

    bool Step(int from, int d) const
    {
        const int n = StepArea4(from, d);
        if (n < 0 || allowed[n] == 0 || counts[n] > 2 || on[n]) return false;
        const uint8_t bit = uint8_t(1u << d);
        if (type == 0) return (Areas[from].landLinks & bit) != 0;
        if (type == 1) return (Areas[from].seaLinks & bit) != 0;
        return type >= 2 && type <= 4;
    }
    void Search(int at, int depth)
    {
        if (at == goal) {
            if (depth <= best) {
                best = depth;
                std::copy(route, route + depth + 1, bestRoute);
                found = true;
            }
            return;
        }
        if (depth >= best + 1) return;
        for (int d = 0; d < 4; ++d) {
            if (!Step(at, d)) continue;
            const int n = StepArea4(at, d);
            on[n] = true;
            route[depth + 1] = n;
            Search(n, depth + 1);
            on[n] = false;
        }
    }
    int Run(int start)
    {
        on[start] = true;
        route[0] = start;
        Search(start, 0);
        return found ? best : 0;
    }
};
