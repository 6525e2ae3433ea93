// The computer camps' strategic turn on the campaign of computer camps at week 12: the route
// search beside the exhaustive search it stands for, one camp's plan beside the maps it reads,
// the seven computer camps' plans of one end of phase 1, and a whole week of all eight camps.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "data/alliances.h"
#include "data/game_block.h"
#include "data/random.h"
#include "headless/ai_campaign.h"
#include "rules/division_orders.h"
#include "tests/core/exhaustive_route.h"
#include "think/area_groups.h"
#include "think/area_maps.h"
#include "think/strategy.h"
#include "think/strategy_plan.h"

namespace {

constexpr uint32_t kSeed = 7;
constexpr int kPlayer = 1;
constexpr int kWeeks = 12;

struct Snapshot {
    std::unique_ptr<GameBlock> block = std::make_unique<GameBlock>();
    uint32_t random = 0;
    bool ready = false;
};

/// The campaign at week 12, played once; restored before each iteration.
Snapshot& Week12()
{
    static Snapshot snapshot;
    if (!snapshot.ready) {
        for (int kind = 0; kind < kDataBlockKinds; ++kind) AllocDataBlock(kind);
        headless::StartAiCampaign(KORVALIS_DATA_DIR "/core_tests", KORVALIS_DATA_DIR "/korvalis.q7m", kSeed, kPlayer);
        for (int w = 1; w < kWeeks; ++w) headless::PlayAiWeek();
        std::memcpy(snapshot.block.get(), &GameData, sizeof(GameBlock));
        snapshot.random = GetRandomState();
        snapshot.ready = true;
    }
    return snapshot;
}

void RestoreWeek12()
{
    Snapshot& s = Week12();
    std::memcpy(&GameData, s.block.get(), sizeof(GameBlock));
    SeedRandom(s.random);
}

/// Restores the state inside the timing loop, untimed.
void Restore(benchmark::State& state)
{
    state.PauseTiming();
    RestoreWeek12();
    state.ResumeTiming();
}

/// An open grid: every side linked, nothing counted, every area allowed.
struct OpenGrid {
    int8_t allowed[kAreaCount];
    int32_t counts[kAreaCount] = {};
    OpenGrid()
    {
        for (int a = 0; a < kAreaCount; ++a) {
            Areas[a].landLinks = Areas[a].seaLinks = 0x0F;
            allowed[a] = 1;
        }
    }
};

void BM_FindAreaRouteCornerToCorner(benchmark::State& state)
{
    RestoreWeek12();
    OpenGrid grid;
    for (auto _ : state) benchmark::DoNotOptimize(FindAreaRoute(1, 0, 0, 63, grid.allowed, grid.counts, 0));
}
BENCHMARK(BM_FindAreaRouteCornerToCorner);

void BM_ExhaustiveRouteCornerToCorner(benchmark::State& state)
{
    RestoreWeek12();
    OpenGrid grid;
    for (auto _ : state) {
        ExhaustiveRoute search{0, grid.allowed, grid.counts, 63};
        benchmark::DoNotOptimize(search.Run(0));
    }
}
BENCHMARK(BM_ExhaustiveRouteCornerToCorner)->Unit(benchmark::kMillisecond);

void BM_OneCampPlan(benchmark::State& state)
{
    for (auto _ : state) {
        Restore(state);
        RunStrategyPlan(2);
    }
}
BENCHMARK(BM_OneCampPlan)->Unit(benchmark::kMillisecond);

/// The maps a plan reads, each once: danger, influence, planned owners, both groupings and the
/// land, navy and air reach from every area.
void BM_PlanMapsOnce(benchmark::State& state)
{
    for (auto _ : state) {
        Restore(state);
        AreaMap danger, influence, planned, land, sea;
        GetDangerMap(2, danger);
        GetInfluenceMap(2, influence);
        GetPlannedOwnerMap(planned);
        GroupAreasByLand(land);
        GroupAreasBySea(sea);
        for (int a = 0; a < kAreaCount; ++a) {
            ReachMap reach;
            GetLandReach(a, 0, kMaxReachCost, reach);
            GetNavyReach(a, 0, kMaxReachCost, reach);
            GetAirReach(a, 0, kMaxReachCost, reach);
        }
        benchmark::DoNotOptimize(danger[0] + influence[0] + planned[0] + land[0] + sea[0]);
    }
}
BENCHMARK(BM_PlanMapsOnce)->Unit(benchmark::kMillisecond);

void BM_SevenCampPlans(benchmark::State& state)
{
    for (auto _ : state) {
        Restore(state);
        for (int camp = 1; camp <= kCampCount; ++camp)
            if (camp != PlayerCampWork && Camps[camp - 1].capitalArea != 0) ThinkStrategy(camp);
    }
}
BENCHMARK(BM_SevenCampPlans)->Unit(benchmark::kMillisecond);

void BM_WholeWeek(benchmark::State& state)
{
    for (auto _ : state) {
        Restore(state);
        headless::PlayAiWeek();
    }
}
BENCHMARK(BM_WholeWeek)->Unit(benchmark::kMillisecond);

}  // namespace
