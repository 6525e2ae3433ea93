// The computer player's battle turn on a 64 × 64 map with 120 troops of two camps: one driver
// tick that refreshes both evaluations and runs the supply run with every troop of the camp a
// candidate, beside as many bare range searches; and one camp's whole turn through the run,
// beside the same requests replayed through the rules alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/battle_fixture.h"
#include "data/alliances.h"
#include "data/game_block.h"
#include "data/master_data_files.h"
#include "headless/recorder.h"
#include "rules/battle_turns.h"
#include "rules/battle_work.h"
#include "rules/movement_range.h"
#include "rules/sight_map.h"
#include "think/block_eval.h"
#include "think/order_queue.h"
#include "think/supply_runs.h"
#include "think/tactical_steps.h"
#include "think/tactics_driver.h"
#include "think/terrain_regions.h"
#include "think/think_commands.h"

namespace {

using namespace bench_battle;

constexpr int kThinker = 2;
constexpr int kTroopsPerCamp = 60;
constexpr int kSupplyStep = 12;      ///< the plan's step of the supply run at 45 %
constexpr int kTerrainCodes = 4;     ///< costs 1..4
constexpr int kCityCode = 36;
constexpr int kCities = 24;

std::unique_ptr<GameBlock> saved;    ///< the battle as made, restored outside the timing

void MakeBattle()
{
    if (saved) return;
    AllocBattleBuffers();
    StartFoggedTactics();
    PlayerCampWork = 1;
    for (int code = 1; code <= kTerrainCodes; ++code) {
        MoveTypes[0].terrainCost[code] = uint8_t(code);
        MoveTypes[kLandRegionMoveType].terrainCost[code] = 1;
    }
    for (uint8_t& c : MoveTypes[0].buildingCost) c = 1;
    for (uint8_t& c : MoveTypes[kLandRegionMoveType].buildingCost) c = 1;
    MoveTypes[0].roadCost = MoveTypes[kLandRegionMoveType].roadCost = 1;
    Marks[1].targetClass = 3;
    Weapons[1].range = 1;
    Weapons[1].power = 20;
    for (int c = 0; c < kTargetClassCount; ++c) Weapons[1].attackHit[c] = 40;
    UnitType& tank = UnitTypes[0];
    tank.mark = 1;
    tank.members = 4;
    tank.sight[0] = 5;
    tank.supplyMask = 0x04;
    tank.cargoClass = 0x01;
    tank.slots[0] = {1, 0, 1, 0, 0, 1};
    tank.packs[0] = {100, 200, 5, 6, 2, {10, 0, 0, 0, 0}, 0, 0};
    BuildUnitIndex();
    for (int i = 0; i < kBattleCells; ++i) BattleMapCells[i] = uint32_t(1 + (i * 7 + i / kBattleMapSize * 3) % kTerrainCodes);
    for (int b = 0; b < kCities; ++b) {
        Building& rec = Buildings[b];
        rec.kind = kCityCode;
        rec.durability = rec.occupyLeft = 200;
        rec.x = uint8_t((b * 23 + 5) % 64);
        rec.y = uint8_t((b * 37 + 11) % 64);
        rec.owner = uint8_t(1 + b % 2);
        BattleMapCells[rec.y * kBattleMapSize + rec.x] = WithCellBuildingNo(kCityCode, b + 1);
    }
    for (int camp : {1, 2}) {
        TheBattleRecord.camps[camp - 1].role = 1;
        Camps[camp - 1].capitalArea = uint8_t(camp);
    }
    TheBattleRecord.turn = 1;
    TheBattleRecord.turnLimit = 24;
    std::vector<bool> taken(kBattleCells, false);
    uint32_t cell = 32 * kBattleMapSize + 32;
    for (int t = 0; t < 2 * kTroopsPerCamp; ++t) {
        while (taken[cell] || CellBuildingNo(BattleMapCells[cell]) != 0) cell = (cell * 1103515245u + 12345u) % kBattleCells;
        taken[cell] = true;
        PlaceBenchTroop(t, 1 + t % 2, 1, int(cell % kBattleMapSize), int(cell / kBattleMapSize));
        Troops[t].fuel = 80;  // 40 %: every troop wants supply at 45 %
    }
    MakeTerrainGraspMap();
    RebuildSightMapAll();
    headless::UiRecorder().Clear();
    saved = std::make_unique<GameBlock>(GameData);
}

void Restore()
{
    GameData = *saved;
    ResetBattleWork();
    ResetBattleTurnState();
    ResetTacticsWork();
    MakeTerrainGraspMap();  // the road regions live outside the game block
    headless::UiRecorder().Clear();
    TheGameState.actingCamp = kThinker;
}

void BM_ThinkTickWithSupplyRun(benchmark::State& state)
{
    MakeBattle();
    for (auto _ : state) {
        state.PauseTiming();
        Restore();
        TheTacticsDriver.step = kSupplyStep;
        state.ResumeTiming();
        benchmark::DoNotOptimize(ThinkTacticsStep(kThinker));
    }
    int queued = 0;
    while (queued < kThinkOrderCount && ThinkOrders[queued].troop != 0) ++queued;
    state.counters["orders"] = double(queued);
}
BENCHMARK(BM_ThinkTickWithSupplyRun)->Unit(benchmark::kMillisecond);

void BM_BlockForces(benchmark::State& state)
{
    MakeBattle();
    Restore();
    for (auto _ : state) AnalyzeBlockForces(kThinker);
}
BENCHMARK(BM_BlockForces)->Unit(benchmark::kMillisecond);

void BM_SupplyRunAlone(benchmark::State& state)
{
    MakeBattle();
    for (auto _ : state) {
        state.PauseTiming();
        Restore();
        TheTacticsDriver.camp = kThinker;
        state.ResumeTiming();
        benchmark::DoNotOptimize(ThinkSendToSupply(45));
    }
}
BENCHMARK(BM_SupplyRunAlone)->Unit(benchmark::kMillisecond);

void BM_AttackPlan(benchmark::State& state)
{
    MakeBattle();
    for (auto _ : state) {
        state.PauseTiming();
        Restore();
        TheTacticsDriver.camp = kThinker;
        for (int t = 0; t < 2 * kTroopsPerCamp; ++t) Troops[t].look = 0xFF;  // every target seen
        state.ResumeTiming();
        benchmark::DoNotOptimize(ThinkAttackPlan(0));
    }
}
BENCHMARK(BM_AttackPlan)->Unit(benchmark::kMillisecond);

void BM_BlockMaps(benchmark::State& state)
{
    MakeBattle();
    Restore();
    for (auto _ : state) AnalyzeBlockMaps();
}
BENCHMARK(BM_BlockMaps)->Unit(benchmark::kMillisecond);

void BM_BareRangesOfTheCandidates(benchmark::State& state)
{
    MakeBattle();
    for (auto _ : state) {
        state.PauseTiming();
        Restore();
        state.ResumeTiming();
        for (int t = 0; t < 2 * kTroopsPerCamp; ++t) {
            const Troop& tr = Troops[t];
            if (tr.camp != kThinker) continue;
            CalcMoveRangeFrom(tr.x, tr.y, t, kOwnMoveType, tr.mv_mx);
        }
        benchmark::DoNotOptimize(GetMoveGrid()->cells[0]);
    }
}
BENCHMARK(BM_BareRangesOfTheCandidates)->Unit(benchmark::kMillisecond);

/// The requests camp 2's plan hands out from the restored battle, in order.
std::vector<ActionRequest> RecordRequests()
{
    Restore();
    std::vector<ActionRequest> requests;
    ResetThinkOrders();
    for (int ticks = 0; ticks < 100000; ++ticks) {
        if (!ThinkTacticsStep(kThinker)) continue;
        if (TheActionRequest.status == kThinkPlanFinished) break;
        requests.push_back(TheActionRequest);
        ExecuteActionRequest();
    }
    return requests;
}

void BM_CampTurnThroughTheRun(benchmark::State& state)
{
    MakeBattle();
    for (auto _ : state) {
        state.PauseTiming();
        Restore();
        TheGameState.actingCamp = 0;
        state.ResumeTiming();
        RunThinkTurn();
    }
}
BENCHMARK(BM_CampTurnThroughTheRun)->Unit(benchmark::kMillisecond);

void BM_SameRequestsReplayed(benchmark::State& state)
{
    MakeBattle();
    const std::vector<ActionRequest> requests = RecordRequests();
    for (auto _ : state) {
        state.PauseTiming();
        Restore();
        state.ResumeTiming();
        for (const ActionRequest& r : requests) {
            TheActionRequest = r;
            ExecuteActionRequest();
        }
    }
    state.counters["requests"] = double(requests.size());
}
BENCHMARK(BM_SameRequestsReplayed)->Unit(benchmark::kMillisecond);

}  // namespace
