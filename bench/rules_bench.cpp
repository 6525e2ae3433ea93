// Battle rules on a full 64 × 64 battle map with 860 troops: one troop's movement range beside a
// bare Dijkstra over the same grid and costs, a full sight rebuild beside a bare loop marking the
// same discs, and a refuel map rebuild.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <queue>
#include <vector>

#include "bench/battle_fixture.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/master_data_files.h"
#include "data/master_tables.h"
#include "headless/recorder.h"
#include "rules/movement_range.h"
#include "rules/refuel_map.h"
#include "rules/sight_map.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "shell/settings.h"

namespace {

using namespace bench_battle;

// Both searchers are overridden at the end of MakeBattle to camp 1 with 255 movement points, so
// their results differ by unit type and position, not by allowance.
constexpr int kSearcher = 0;        ///< troop index of the searching troop, hemmed in by zones
constexpr int kSearchX = 32;
constexpr int kSearchY = 32;
constexpr int kWideSearcher = 1;    ///< a submarine no weapon hits: its search spans the map
constexpr int kWideType = 5;
constexpr int kSubmergedClass = 6;
constexpr int kTerrainCodes = 4;    ///< plain, forest, hills, marsh: costs 1..4
constexpr int kTypes = 4;           ///< tank, artillery, infantry, aircraft
constexpr int kBuildingsUsed = 128;

/// The battle: terrain of costs 1..4, 860 troops of 8 camps (every one seen), 128 buildings.
void MakeBattle()
{
    // Built once per process and shared by every benchmark below, so none of them may leave the
    // troops or tables changed.
    static bool made = false;
    if (made) return;
    made = true;
    AllocBattleBuffers();
    StartFoggedTactics();

    // Move type 0 serves the three ground types, move type 1 the aircraft and the submarine, for
    // which each terrain costs 1.
    MoveType& land = MoveTypes[0];
    MoveType& air = MoveTypes[1];
    for (int code = 1; code <= kTerrainCodes; ++code) land.terrainCost[code] = uint8_t(code);
    for (uint8_t& c : land.buildingCost) c = 1;
    land.roadCost = 1;
    for (uint8_t& c : air.terrainCost) c = 1;
    for (uint8_t& c : air.buildingCost) c = 1;
    // Weapon, mark and unit type share the numbers 1 to 4, so type 2 carries weapon 2 with range
    // 3. Unit types sit at number - 1 in their table, weapons and marks at the number itself.
    const int weaponRange[kTypes] = {1, 3, 1, 2};
    for (int w = 1; w <= kTypes; ++w) {
        Weapons[w].range = uint8_t(weaponRange[w - 1]);
        for (int c = 0; c < kTargetClassCount; ++c) Weapons[w].attackHit[c] = 40;
    }
    const int markClass[kTypes] = {3, 3, 4, 1};
    for (int type = 1; type <= kTypes; ++type) {
        Marks[type].targetClass = uint8_t(markClass[type - 1]);
        UnitType& t = UnitTypes[type - 1];
        t.mark = uint8_t(type);
        t.moveType = type == kTypes ? 1 : 0;
        t.members = 4;
        t.sight[0] = uint8_t(3 + type);  // ground sight 4..7
        t.sight[1] = 3;
        t.sight[2] = 5;
        t.sight[3] = 1;
        t.slots[0].weapon = uint8_t(type);
        t.slots[0].apCost = 1;
        t.packs[0] = {100, 200, 5, 6, 2, {10, 0, 0, 0, 0}, 0, 0};
        if (type == kTypes) t.carrierSlots[0] = 0x01;
    }
    Marks[kWideType].targetClass = kSubmergedClass;
    UnitType& sub = UnitTypes[kWideType - 1];
    // Copies the finished type 1 whole, so it has to come after the loop and before the two lines
    // that change mark and move type.
    sub = UnitTypes[0];
    sub.mark = kWideType;
    sub.moveType = 1;
    // Overrides the 40 set above for every target class, so it must follow that loop.
    for (int w = 1; w <= kTypes; ++w) Weapons[w].attackHit[kSubmergedClass] = 0;
    BuildUnitIndex();
    for (int i = 0; i < kBattleCells; ++i) {
        // Neighbouring hexes differ in cost: row 0 repeats 1, 4, 3, 2 and row 1 starts at 4.
        BattleMapCells[i] = uint32_t(1 + (i * 7 + i / kBattleMapSize * 3) % kTerrainCodes);
    }
    HexNames[52].sight[2] = 6;
    for (int b = 0; b < kBuildingsUsed; ++b) {
        Building& rec = Buildings[b];
        rec.kind = 52;  // airports
        // Since 23 is odd, x repeats only after 64 buildings, and the b / 8 term then shifts y by
        // 8: building 0 stands on (0, 0), building 64 on (0, 8). No two share a hex.
        rec.x = uint8_t((b * 23) % 64);
        rec.y = uint8_t((b * 37 + b / 8) % 64);
        rec.owner = uint8_t(1 + b % kCampCount);
    }

    // The searching troop at the centre, then 859 more on scattered free hexes.
    std::vector<bool> taken(kBattleCells, false);
    // The centre is cell 32 × 64 + 32 = 2080, which troop 0 takes. Troop 1 finds it taken and
    // steps to 1497, the hex (25, 23). The sequence is fixed, so the layout is the same in every
    // run.
    uint32_t cell = kSearchY * kBattleMapSize + kSearchX;
    for (int t = 0; t < kTroopCount; ++t) {
        while (taken[cell]) cell = (cell * 1103515245u + 12345u) % kBattleCells;
        taken[cell] = true;
        const int type = t == kWideSearcher ? kWideType : 1 + t % kTypes;
        PlaceBenchTroop(t, 1 + t % kCampCount, type, int(cell % kBattleMapSize), int(cell / kBattleMapSize));
    }
    // Done after placing, since creation gives the troops their ordinary values and the wide
    // searcher starts out in camp 2.
    for (int t : {kSearcher, kWideSearcher}) {
        Troops[t].mv_mx = 255;
        Troops[t].fuel = 999;
        Troops[t].camp = 1;
    }
}

/// The entry costs and zones a search of the searching troop sees, for the bare Dijkstra.
struct BareGrid {
    std::vector<int> cost;     ///< 0 = blocked
    std::vector<bool> zone;    ///< entered, never expanded
    std::vector<std::array<int, kHexDirections>> neighbours;  ///< cell numbers, -1 off the map
};

// Takes the zones from a real search, so that the bare search stops at the same hexes. Only the
// zones are copied, not the distances.
BareGrid MakeBareGrid(int searcher)
{
    // Has to run first: the grid read below holds the result of this search.
    CalcTroopMoveRange(searcher);
    BareGrid g{std::vector<int>(kBattleCells), std::vector<bool>(kBattleCells, false),
               std::vector<std::array<int, kHexDirections>>(kBattleCells)};
    const RangeGrid& grid = *GetMoveGrid();
    for (int i = 0; i < kBattleCells; ++i) {
        const int moveType = UnitTypes[Troops[searcher].unitType - 1].moveType;
        g.cost[i] = MoveTypes[moveType].terrainCost[CellTerrain(BattleMapCells[i])];
        g.zone[i] = grid.cells[i].state == kRangeInZone;
        const int no = CellTroopNo(TroopAtHexCells[i]);
        // A hex held by another camp is blocked; one held by the searcher's own camp keeps its
        // cost and can be crossed.
        if (no != 0 && Troops[no - 1].camp != Troops[searcher].camp) g.cost[i] = 0;
        for (int dir = 0; dir < kHexDirections; ++dir) {
            int nx = 0;
            int ny = 0;
            GetHexNeighbourXY(i % kBattleMapSize, i / kBattleMapSize, dir, nx, ny);
            g.neighbours[i][dir] = nx < 0 ? -1 : ny * kBattleMapSize + nx;
        }
    }
    return g;
}

/// A textbook Dijkstra with a binary heap over the same costs and zones.
int BareDijkstra(const BareGrid& g, std::vector<int>& dist, int start, int limit)
{
    // 0xFFFF marks an unreached hex and lies far above the limit of 255, so the first path found
    // is always shorter.
    std::fill(dist.begin(), dist.end(), 0xFFFF);
    using Item = std::pair<int, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    dist[start] = 0;
    open.push({0, start});
    int reached = 0;
    while (!open.empty()) {
        auto [d, h] = open.top();
        open.pop();
        // A hex is queued again whenever a shorter path turns up. If it was queued at 6 and then
        // at 4, the 4 comes out first and the 6 is skipped here, so each hex is counted once.
        if (d != dist[h]) continue;
        ++reached;
        // A zone hex counts as reached but leads no further. The start is exempt, or a troop
        // standing in a zone could not move at all.
        if (h != start && g.zone[h]) continue;
        for (int n : g.neighbours[h]) {
            if (n < 0 || g.cost[n] == 0 || n == start) continue;
            const int nd = d + g.cost[n];
            if (nd <= limit && nd < dist[n]) {
                dist[n] = nd;
                open.push({nd, n});
            }
        }
    }
    return reached;
}

// The argument is the troop index, giving one run for the hemmed-in searcher and one for the wide
// one.
void BM_TroopMoveRange(benchmark::State& state)
{
    MakeBattle();
    const int troop = int(state.range(0));
    for (auto _ : state) {
        CalcTroopMoveRange(troop);
        benchmark::DoNotOptimize(GetMoveGrid()->cells[0]);
    }
}
BENCHMARK(BM_TroopMoveRange)->Arg(kSearcher)->Arg(kWideSearcher);

void BM_BareDijkstraSameGrid(benchmark::State& state)
{
    MakeBattle();
    const int troop = int(state.range(0));
    // Costs, zones and neighbours are prepared outside the loop, so only the search itself is
    // timed, including the refill of dist.
    const BareGrid g = MakeBareGrid(troop);
    std::vector<int> dist(kBattleCells);
    const int start = Troops[troop].y * kBattleMapSize + Troops[troop].x;
    for (auto _ : state) benchmark::DoNotOptimize(BareDijkstra(g, dist, start, 255));
}
BENCHMARK(BM_BareDijkstraSameGrid)->Arg(kSearcher)->Arg(kWideSearcher);

void BM_SightRebuildAll(benchmark::State& state)
{
    MakeBattle();
    for (auto _ : state) {
        RebuildSightMapAll();
        headless::UiRecorder().Clear();  // the view-map redraw it records
        benchmark::DoNotOptimize(GetSightBuffer()->cells[0]);
    }
}
BENCHMARK(BM_SightRebuildAll);

/// One disc the full rebuild marks.
struct Disc {
    int x;
    int y;
    int range;
    // Counts from 1, so users subtract 1 for the sight tables and the layer's offset.
    int layer;
    // One bit per camp: camp 1 is 1, camp 8 is 128.
    uint8_t bits;
};

/// The discs of a full rebuild, gathered the way the sight rules choose them.
std::vector<Disc> GatherDiscs()
{
    std::vector<Disc> discs;
    for (int camp = 1; camp <= kCampCount; ++camp) {
        const uint8_t bit = uint8_t(1 << (camp - 1));
        for (int b = 0; b < kBuildingCount; ++b) {
            const Building& rec = Buildings[b];
            // Kind 0 is an unused record and marks nothing.
            if (rec.kind == 0 || rec.owner != camp) continue;
            for (int layer = 1; layer <= kSightLayerCount; ++layer) {
                discs.push_back({rec.x, rec.y, HexNames[rec.kind].sight[layer - 1], layer, bit});
            }
        }
        for (int t = 0; t < kTroopCount; ++t) {
            if (Troops[t].camp != camp) continue;
            for (int layer = 1; layer <= kSightLayerCount; ++layer) {
                discs.push_back({Troops[t].x, Troops[t].y, GetTroopSightRange(t, layer), layer, bit});
            }
        }
    }
    return discs;
}

void BM_BareDiscLoop(benchmark::State& state)
{
    MakeBattle();
    const std::vector<Disc> discs = GatherDiscs();
    std::vector<uint8_t> seen(kSightLayerCount * kBattleCells);
    for (auto _ : state) {
        std::fill(seen.begin(), seen.end(), 0);
        for (const Disc& d : discs) {
            // A range of 0 is raised to 1, so it still marks the hex and its neighbours.
            const int r = std::clamp(d.range, 1, 20);
            uint8_t* layer = &seen[(d.layer - 1) * kBattleCells];
            // Walks the square around the centre, cut off at the map edge, and lets the hex
            // distance pick the disc. With x = 2 and r = 6 the columns run from 0 to 8.
            for (int y = std::max(d.y - r, 0); y <= std::min(d.y + r, kBattleMapSize - 1); ++y) {
                for (int x = std::max(d.x - r, 0); x <= std::min(d.x + r, kBattleMapSize - 1); ++x) {
                    // Bits are added, not assigned, because discs of several camps overlap on one
                    // hex.
                    if (CalcHexDistance(d.x, d.y, x, y) <= r) layer[y * kBattleMapSize + x] |= d.bits;
                }
            }
        }
        benchmark::DoNotOptimize(seen.data());
    }
}
BENCHMARK(BM_BareDiscLoop);

void BM_RefuelMapRebuild(benchmark::State& state)
{
    MakeBattle();
    for (auto _ : state) {
        // Invalidated on every pass, so that the build cannot rest on the map from the pass
        // before.
        InvalidateRefuelMap();
        BuildRefuelRangeMap(1, kRefuelAirports | kRefuelReserve, kRefuelCarryMask);
        benchmark::DoNotOptimize(GetRefuelDistance(0, 0));
    }
}
BENCHMARK(BM_RefuelMapRebuild);

}  // namespace
