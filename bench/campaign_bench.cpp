// Campaign rules on the bundled map: the automatic resolution of contested areas one by one,
// the battle map cut from the world beside a bare copy of the same hexes, and the region maps
// beside their range searches made as bare calls.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "bench/battle_fixture.h"
#include "bench/bundled_game.h"
#include "data/alliances.h"
#include "data/game_block.h"
#include "data/game_files.h"
#include "data/hex_geometry.h"
#include "data/master_data_files.h"
#include "data/master_tables.h"
#include "data/random.h"
#include "headless/recorder.h"
#include "rules/area_battle.h"
#include "rules/area_resolution.h"
#include "rules/division_builder.h"
#include "rules/movement_range.h"
#include "rules/troop_operations.h"
#include "rules/weapon_development.h"
#include "shell/data_files.h"
#include "think/terrain_regions.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAreaTroops = 20;        ///< troops of each division
constexpr int kMapArea = 27;           ///< the area whose battle map is cut and analysed
constexpr int kDiagonals[] = {1, 3, 7, 9};
constexpr uint32_t kSeed = 99;
constexpr int kSmallRegion = 4;        ///< land and sea fills below this size are dropped

/// Division number `no` of `camp` and `type` in `area` with 20 troops from `firstTroop`.
void MakeDivision(int no, int camp, int type, int area, int firstTroop)
{
    const int unitType = bench_battle::FieldableType(camp, type);
    uint16_t troops[kDivisionTroops] = {};
    for (int i = 0; i < kAreaTroops; ++i) {
        troops[i] = uint16_t(firstTroop + i);
        CreateTroop(troops[i], camp, no - 1, 0, unitType, "B");
    }
    WriteDivisionRec(camp, no - 1, "B", 0, type, area % kAreaColumns, area / kAreaColumns, kAreaTroops, troops);
}

/// The contest of `area`: two camps of one division each, the holder and the attacker that
/// came from a neighbour, and the holder's air division joining late from a diagonal.
void StageContest(int area)
{
    const int holder = 1 + area % kCampCount;
    const int attacker = 1 + (area + 3) % kCampCount;
    MakeDivision(1, holder, kDivisionArmy, area, 1);
    MakeDivision(2, attacker, kDivisionArmy, area, 1 + kAreaTroops);
    Division& came = Divisions[1];
    const int origin = area % kAreaColumns > 0 ? area - 1 : area + 1;
    came.goalX = int8_t(origin % kAreaColumns);
    came.goalY = int8_t(origin / kAreaColumns);
    for (int keypad : kDiagonals)
        if (const int from = GetKeypadNeighbourArea(area, keypad); from >= 0) {
            MakeDivision(3, holder, kDivisionAirForce, from, 1 + 2 * kAreaTroops);
            break;
        }
    Areas[area].flags |= kAreaContested;
}

void BM_ResolveContestedArea(benchmark::State& state)
{
    if (!bench_battle::LoadBundledGame()) {
        state.SkipWithError("bundled map or master data missing");
        return;
    }
    PlayerCampWork = 1;
    const auto base = std::make_unique<GameBlock>(GameData);
    int area = 0;
    long lost = 0, entries = 0;
    const auto inUse = [] {
        long n = 0;
        for (int i = 0; i < kTroopCount; ++i) n += Troops[i].camp != 0;
        return n;
    };
    for (auto _ : state) {
        state.PauseTiming();
        GameData = *base;
        headless::UiRecorder().Clear();
        SeedRandom(kSeed + uint32_t(area));
        StageContest(area);
        const long before = inUse();
        state.ResumeTiming();
        ProcessContestedArea(area);
        state.PauseTiming();
        lost += before - inUse();
        for (const HistoryEntry& h : std::span(History->entries, std::size_t(History->count))) entries += h.area == area;
        state.ResumeTiming();
        area = (area + 1) % kAreaCount;
    }
    GameData = *base;
    const double n = double(state.iterations());
    state.counters["troops lost"] = double(lost) / n;
    state.counters["logged"] = double(entries) / n;
    state.SetLabel("per area, the 64 areas in turn");
}
BENCHMARK(BM_ResolveContestedArea)->Unit(benchmark::kMillisecond)->Iterations(kAreaCount * 4);

void BM_BuildBattleMap(benchmark::State& state)
{
    if (!bench_battle::LoadBundledGame()) {
        state.SkipWithError("bundled map or master data missing");
        return;
    }
    TheBattleRecord.area = kMapArea;
    for (auto _ : state) {
        BuildBattleMap();
        benchmark::DoNotOptimize(BattleMapCells[0]);
    }
}
BENCHMARK(BM_BuildBattleMap)->Unit(benchmark::kMicrosecond);

/// The same 64 × 64 world hexes copied by a bare loop: the floor of the cut.
void BM_BareWorldCopy(benchmark::State& state)
{
    if (!bench_battle::LoadBundledGame()) {
        state.SkipWithError("bundled map or master data missing");
        return;
    }
    int originX = 0, originY = 0;
    GetBattleOrigin(kMapArea, originX, originY);
    for (auto _ : state) {
        for (int row = 0; row < kBattleMapSize; ++row) {
            const int y = originY + row;
            for (int column = 0; column < kBattleMapSize; ++column) {
                const int x = originX + column;
                BattleMapCells[row * kBattleMapSize + column] = IsOnWorldMap(x, y) ? WorldMapBytes[y * kWorldMapSize + x] : 0;
            }
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareWorldCopy)->Unit(benchmark::kMicrosecond);

void PrepareAnalysedMap()
{
    TheBattleRecord.area = kMapArea;
    BuildBattleMap();
}

void BM_MakeTerrainGraspMap(benchmark::State& state)
{
    if (!bench_battle::LoadBundledGame()) {
        state.SkipWithError("bundled map or master data missing");
        return;
    }
    PrepareAnalysedMap();
    for (auto _ : state) {
        MakeTerrainGraspMap();
        benchmark::DoNotOptimize(LandRegionCells[0]);
    }
}
BENCHMARK(BM_MakeTerrainGraspMap)->Unit(benchmark::kMillisecond);

/// One range search of the region analysis.
struct RegionSearch {
    int x, y, moveType;
    bool withoutLines;  ///< roads and railways cost 0 meanwhile (the land pass)
};

bool HasCost(const uint8_t row[kMoveRowSize], int code) { return row[code & kWorldTerrainMask] != 0; }

/// Marks the hexes the search reached that were not marked yet; answers how many.
int MarkReached(const RangeGrid* grid, std::vector<uint8_t>& seen, bool keep = true)
{
    int reached = 0;
    for (int c = 0; c < kBattleCells; ++c)
        if (grid && grid->cells[c].distance != kRangeUnreached && !seen[std::size_t(c)]) {
            ++reached;
            if (keep) seen[std::size_t(c)] = 1;
        }
    return reached;
}

void SetLines(bool off, uint8_t& road, uint8_t& rail)
{
    MoveType& land = MoveTypes[kLandRegionMoveType];
    if (off) {
        road = land.roadCost;
        rail = land.railCost;
        land.roadCost = land.railCost = 0;
    } else {
        land.roadCost = road;
        land.railCost = rail;
    }
}

/// The searches of the three passes, from the hexes where the analysis starts a fill: the
/// buildings on land for the roads, then every hex not yet in a kept region on land and at sea.
std::vector<RegionSearch> CollectRegionSearches()
{
    std::vector<RegionSearch> searches;
    uint8_t row[kMoveRowSize];
    std::vector<uint8_t> seen(kBattleCells, 0);
    GetMoveCostRow(kLandRegionMoveType, row);
    for (int i = 0; i < kBuildingCount; ++i) {
        const Building& b = Buildings[i];
        if ((b.kind & kWorldTerrainMask) == 0) continue;  // a cleared entry hides no later one
        if (!HasCost(row, b.kind) || !IsOnBattleMap(b.x, b.y) || seen[std::size_t(b.y * kBattleMapSize + b.x)]) continue;
        searches.push_back({b.x, b.y, kLandRegionMoveType, false});
        MarkReached(CalcMoveRangeAt(b.x, b.y, kLandRegionMoveType), seen);
    }
    for (const int moveType : {kLandRegionMoveType, kSeaRegionMoveType}) {
        const bool withoutLines = moveType == kLandRegionMoveType;
        uint8_t road = 0, rail = 0;
        if (withoutLines) SetLines(true, road, rail);
        std::fill(seen.begin(), seen.end(), uint8_t(0));
        GetMoveCostRow(moveType, row);
        for (int c = 0; c < kBattleCells; ++c) {
            if (!HasCost(row, int(BattleMapCells[c] & kCellCodeMask)) || seen[std::size_t(c)]) continue;
            searches.push_back({c % kBattleMapSize, c / kBattleMapSize, moveType, withoutLines});
            // A fill below four hexes is dropped and its hexes are free again: the scan starts
            // another search from each of them it has not passed yet.
            const RangeGrid* grid = CalcMoveRangeAt(c % kBattleMapSize, c / kBattleMapSize, moveType);
            if (MarkReached(grid, seen, false) >= kSmallRegion) MarkReached(grid, seen);
        }
        if (withoutLines) SetLines(false, road, rail);
    }
    return searches;
}

void BM_RegionSearchesBare(benchmark::State& state)
{
    if (!bench_battle::LoadBundledGame()) {
        state.SkipWithError("bundled map or master data missing");
        return;
    }
    PrepareAnalysedMap();
    const std::vector<RegionSearch> searches = CollectRegionSearches();
    for (auto _ : state) {
        uint8_t road = 0, rail = 0;
        bool off = false;
        for (const RegionSearch& s : searches) {
            if (s.withoutLines != off) SetLines(off = s.withoutLines, road, rail);
            benchmark::DoNotOptimize(CalcMoveRangeAt(s.x, s.y, s.moveType));
        }
        if (off) SetLines(false, road, rail);
    }
    state.counters["searches"] = double(searches.size());
}
BENCHMARK(BM_RegionSearchesBare)->Unit(benchmark::kMillisecond);

}  // namespace
