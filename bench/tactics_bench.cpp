// The computer player's battle turn on a 64 × 64 map with 120 troops of two camps: one driver
// tick that refreshes both evaluations and runs the supply run with every troop of the camp a
// candidate, beside as many bare range searches; and one camp's whole turn through the run,
// beside the same requests replayed through the rules alone, as the run carries them out.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/battle_fixture.h"
#include "bench/bundled_game.h"
#include "data/alliances.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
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
#include "rules/area_battle.h"
#include "rules/fight.h"
#include "think/redeploy.h"

namespace {

using namespace bench_battle;

constexpr int kThinker = 2;
constexpr int kTroopsPerCamp = 60;
constexpr int kAttackersPerCamp = 64;  ///< the attack plan's full rows and target list
constexpr int kCarrierCount = 32;
constexpr int kSupplyStep = 12;        ///< the plan's step of the supply run at 45 %
constexpr int kTransportHeliMark = 20;

/// The kinds of battle set up: each is made once and restored outside the timing.
enum class Setup { kTurn, kAttack, kCarriers };

/// A free hex of the battle map that `moveType` can enter, between columns `left` and
/// `right`, taken from a fixed pseudo-random walk over the map.
bool FindFreeHex(int moveType, int left, int right, uint32_t& walk, int& x, int& y)
{
    uint8_t costs[kMoveRowSize] = {};
    GetMoveCostRow(moveType, costs);
    for (int tries = 0; tries < kBattleCells * 4; ++tries) {
        walk = walk * 1103515245u + 12345u;
        const int cell = int((walk >> 8) % kBattleCells);
        x = cell % kBattleMapSize;
        y = cell / kBattleMapSize;
        const uint32_t code = BattleMapCells[cell];
        if (x < left || x > right || CellBuildingNo(code) != 0 || CellTroopNo(TroopAtHexCells[cell]) != 0) continue;
        if (costs[CellTerrain(code)] != 0) return true;
    }
    return false;
}

/// The camp's first fieldable army type that fights on the ground (the first of all may fly).
int GroundType(int camp)
{
    for (const DevelopEntry& e : DevelopLists[camp - 1].entries) {
        if (e.unitType == 0 || e.cost != 0) continue;
        const UnitType& type = UnitTypes[e.unitType - 1];
        const int c = MarkAt(type.mark).targetClass;
        if ((type.divMask & (1 << kDivisionArmy)) != 0 && (c == kClassVehicle || c == kClassInfantry)) return e.unitType;
    }
    return 0;
}

/// `count` ground troops of the camp stood from troop index `first` on its half.
int PlaceSide(int camp, int first, int count, uint32_t& walk)
{
    const int type = GroundType(camp);
    const int left = camp == 1 ? 0 : kBattleMapSize / 2, right = left + kBattleMapSize / 2 - 1;
    int placed = 0;
    for (int t = first; t < first + count; ++t) {
        CreateTroop(t + 1, camp, 0, 0, type, "B");
        int x = 0, y = 0;
        if (!FindFreeHex(GetTroopMoveType(t), left, right, walk, x, y)) break;
        PlaceBenchTroop(t, camp, type, x, y);
        Troops[t].fuel = uint16_t(Troops[t].def_fuel * 40 / 100);  // every troop wants supply at 45 %
        ++placed;
    }
    return placed;
}

/// The first unit type of the Mark, or 0.
int TypeOfMark(int mark)
{
    for (int i = 0; i < kUnitTypeCount; ++i)
        if (UnitTypes[i].mark == mark && UnitTypes[i].name[0] != 0) return i + 1;
    return 0;
}

/// Transport helicopters of the thinking camp, each carrying a ground troop.
void PlaceCarriers(int first, uint32_t& walk)
{
    const int heli = TypeOfMark(kTransportHeliMark);
    const int ground = GroundType(kThinker);
    for (int k = 0; k < kCarrierCount; ++k) {
        const int carrier = first + 2 * k, cargo = carrier + 1;
        CreateTroop(carrier + 1, kThinker, 0, 0, heli, "H");
        int x = 0, y = 0;
        if (!FindFreeHex(GetTroopMoveType(carrier), kBattleMapSize / 2, kBattleMapSize - 1, walk, x, y)) return;
        PlaceBenchTroop(carrier, kThinker, heli, x, y);
        CreateTroop(cargo + 1, kThinker, 0, 0, ground, "G");
        Troops[cargo].flag = kTroopDeployed | kTroopCarried;
        Troops[cargo].trcno = int16_t(carrier + 1);
        Troop& c = Troops[carrier];
        if (c.cytbl != 0)
            LoadTables[c.cytbl - 1].cargo[0] = uint16_t(cargo + 1);
        else
            c.cyno = int16_t(cargo + 1);
    }
}

/// A battle in the bundled map's area, cut from the world as the game does: camp 1 holds the
/// left half, the thinking camp 2 the right, the buildings owned by the half they stand in.
std::unique_ptr<GameBlock> MakeBattle(Setup setup)
{
    if (!LoadBundledGame()) return nullptr;
    StartFoggedTactics();
    PlayerCampWork = 1;
    BuildBattleMap();
    for (int b = 0; b < kBuildingCount; ++b)
        if (Buildings[b].kind != 0) Buildings[b].owner = uint8_t(Buildings[b].x < kBattleMapSize / 2 ? 1 : 2);
    for (int camp : {1, 2}) TheBattleRecord.camps[camp - 1].role = 1;
    TheBattleRecord.turn = 1;
    TheBattleRecord.turnLimit = 24;
    for (int t = 0; t < kTroopCount; ++t) Troops[t] = Troop{};
    for (int cell = 0; cell < kBattleCells; ++cell) TroopAtHexCells[cell] = 0;
    uint32_t walk = 7;
    const int perCamp = setup == Setup::kAttack ? kAttackersPerCamp : kTroopsPerCamp;
    const int placed = PlaceSide(1, 0, perCamp, walk);
    PlaceSide(kThinker, placed, perCamp, walk);
    if (setup == Setup::kCarriers) PlaceCarriers(2 * perCamp, walk);
    MakeTerrainGraspMap();
    RebuildSightMapAll();
    headless::UiRecorder().Clear();
    return std::make_unique<GameBlock>(GameData);
}

const GameBlock* Battle(Setup setup)
{
    static std::unique_ptr<GameBlock> made[3];
    std::unique_ptr<GameBlock>& slot = made[int(setup)];
    if (!slot) slot = MakeBattle(setup);
    return slot.get();
}

void Restore(const GameBlock& battle)
{
    GameData = battle;
    ResetBattleWork();
    ResetBattleTurnState();
    ResetTacticsWork();
    MakeTerrainGraspMap();  // the road regions live outside the game block
    headless::UiRecorder().Clear();
    TheGameState.actingCamp = kThinker;
}

/// The battle of `setup`, or null with the benchmark skipped.
const GameBlock* BattleOrSkip(benchmark::State& state, Setup setup)
{
    const GameBlock* battle = Battle(setup);
    if (battle == nullptr) state.SkipWithError("bundled map or master data missing");
    return battle;
}

/// Range searches of every standing troop of the thinking camp, as a step makes them.
void BareRanges(int limitOfTroop(const Troop&))
{
    for (int t = 0; t < kTroopCount; ++t) {
        const Troop& tr = Troops[t];
        if (tr.camp != kThinker || !IsTroopStandingOnMap(tr)) continue;
        CalcMoveRangeFrom(tr.x, tr.y, t, kOwnMoveType, limitOfTroop(tr));
    }
    benchmark::DoNotOptimize(GetMoveGrid()->cells[0]);
}

int MoveLimit(const Troop& t) { return t.mv_mx; }

/// Both evaluations of the thinking camp, as the driver refreshes them before a step.
void Evaluate()
{
    TheBlockEvaluation.camp = int8_t(kThinker);
    AnalyzeBlockMaps();
    AnalyzeBlockForces(kThinker);
}

/// No block offers the airlift a landing place, so each carrier searches with the wide limit.
constexpr int kAirliftWideLimit = 99 * 12;
void NoAirliftBlock()
{
    for (BlockEval& b : TheBlockEvaluation.blocks) b.buildings[kGroupOwn][kCountBuildings] = b.buildings[kGroupOwn][kCountAirfields] = 0;
}

#define BATTLE_OR_RETURN(setup)                                \
    const GameBlock* battle = BattleOrSkip(state, setup);      \
    if (battle == nullptr) return

void BM_ThinkTickWithSupplyRun(benchmark::State& state)
{
    BATTLE_OR_RETURN(Setup::kTurn);
    for (auto _ : state) {
        state.PauseTiming();
        Restore(*battle);
        TheTacticsDriver.step = kSupplyStep;
        state.ResumeTiming();
        benchmark::DoNotOptimize(ThinkTacticsStep(kThinker));
    }
    int queued = 0;
    while (queued < kThinkOrderCount && ThinkOrders[queued].troop != 0) ++queued;
    state.counters["orders"] = double(queued);
}
BENCHMARK(BM_ThinkTickWithSupplyRun)->Unit(benchmark::kMillisecond);

/// The supply run's searches made bare: every candidate's range with its move points.
void BM_BareRangesOfTheCandidates(benchmark::State& state)
{
    BATTLE_OR_RETURN(Setup::kTurn);
    for (auto _ : state) {
        state.PauseTiming();
        Restore(*battle);
        state.ResumeTiming();
        BareRanges(MoveLimit);
    }
}
BENCHMARK(BM_BareRangesOfTheCandidates)->Unit(benchmark::kMillisecond);

void BM_BlockForces(benchmark::State& state)
{
    BATTLE_OR_RETURN(Setup::kTurn);
    Restore(*battle);
    for (auto _ : state) AnalyzeBlockForces(kThinker);
}
BENCHMARK(BM_BlockForces)->Unit(benchmark::kMillisecond);

void BM_BlockMaps(benchmark::State& state)
{
    BATTLE_OR_RETURN(Setup::kTurn);
    Restore(*battle);
    for (auto _ : state) AnalyzeBlockMaps();
}
BENCHMARK(BM_BlockMaps)->Unit(benchmark::kMillisecond);

/// Every troop of camp 1 seen by the thinking camp: under fog the sight map shows only a few.
void SeeEveryEnemy()
{
    for (int t = 0; t < kTroopCount; ++t)
        if (Troops[t].camp == 1) Troops[t].look = uint8_t(Troops[t].look | GetCampBit(kThinker));
}

/// The first pass of the attack plan: 64 attackers, 64 targets, every one seen.
void BM_AttackPlanFirstPass(benchmark::State& state)
{
    BATTLE_OR_RETURN(Setup::kAttack);
    for (auto _ : state) {
        state.PauseTiming();
        Restore(*battle);
        SeeEveryEnemy();
        TheTacticsDriver.camp = kThinker;
        Evaluate();
        state.ResumeTiming();
        benchmark::DoNotOptimize(ThinkAttackPlan(1));
    }
}
BENCHMARK(BM_AttackPlanFirstPass)->Unit(benchmark::kMillisecond);

void BM_BareRangesOfTheAttackers(benchmark::State& state)
{
    BATTLE_OR_RETURN(Setup::kAttack);
    for (auto _ : state) {
        state.PauseTiming();
        Restore(*battle);
        SeeEveryEnemy();  // the searches mark the enemies they see
        state.ResumeTiming();
        BareRanges(MoveLimit);
    }
}
BENCHMARK(BM_BareRangesOfTheAttackers)->Unit(benchmark::kMillisecond);

/// Direct fire from where the troops stand with every enemy seen and in reach: the pair table
/// fills.
void ReachEverywhere()
{
    SeeEveryEnemy();
    for (int t = 0; t < kTroopCount; ++t)
        if (Troops[t].camp == kThinker)
            for (int s = 0; s < kWeaponSlots; ++s) Troops[t].t[s] = uint8_t(Troops[t].t[s] & ~kWeaponArea);
    for (int w = 1; w < kWeaponCount; ++w)
        if (Weapons[w].range != 0) Weapons[w].range = 120;
}

void BM_FireFromPlaceFullTable(benchmark::State& state)
{
    BATTLE_OR_RETURN(Setup::kAttack);
    for (auto _ : state) {
        state.PauseTiming();
        Restore(*battle);
        ReachEverywhere();
        TheTacticsDriver.camp = kThinker;
        state.ResumeTiming();
        benchmark::DoNotOptimize(ThinkFireFromPlace());
    }
    ReadMasterDataFiles();  // the weapon ranges as shipped
}
BENCHMARK(BM_FireFromPlaceFullTable)->Unit(benchmark::kMillisecond);

/// The hit rates the table's 1,024 pairs ask for made bare, in the table's order: neighbours
/// are no pairs, and only a slot with ammunition is asked.
void BM_BareHitRatesOfThePairs(benchmark::State& state)
{
    BATTLE_OR_RETURN(Setup::kAttack);
    Restore(*battle);
    ReachEverywhere();
    for (auto _ : state) {
        int pairs = 0, sum = 0;
        for (int i = 0; i < kTroopCount && pairs < 1024; ++i) {
            if (Troops[i].camp != kThinker) continue;
            for (int j = 0; j < kTroopCount && pairs < 1024; ++j) {
                if (Troops[j].camp != 1 || GetHexDistance(Troops[i].x, Troops[i].y, Troops[j].x, Troops[j].y) == 1) continue;
                for (int slot = 0; slot < kWeaponSlots; ++slot) {
                    int usable = 0;
                    if (Troops[i].b[slot] != 0) sum += GetSlotHitRateVs(i, j, slot, usable);
                }
                ++pairs;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    ReadMasterDataFiles();
}
BENCHMARK(BM_BareHitRatesOfThePairs)->Unit(benchmark::kMillisecond);

/// The carriers' redeployment as the driver runs it: it stays on the step while the step
/// answers 1, and each order is carried out (here the troop is only marked acted) before the
/// step runs again. Answers the ordered troops in order.
std::vector<int> RedeployAll()
{
    std::vector<int> ordered;
    while (ThinkRedeploy() != 0) {
        ordered.push_back(ThinkOrders[0].troop - 1);
        Troops[ordered.back()].flag |= kTroopActed;
        ClearThinkOrders();
    }
    return ordered;
}

void PrepareRedeploy(const GameBlock& battle)
{
    Restore(battle);
    TheTacticsDriver.camp = kThinker;
    Evaluate();
    NoAirliftBlock();
}

/// Redeployment with every transport helicopter a candidate: no block offers a landing place,
/// so each searches from its own block with the airlift's wide range.
void BM_RedeployCarriers(benchmark::State& state)
{
    BATTLE_OR_RETURN(Setup::kCarriers);
    for (auto _ : state) {
        state.PauseTiming();
        PrepareRedeploy(*battle);
        state.ResumeTiming();
        benchmark::DoNotOptimize(RedeployAll());
    }
}
BENCHMARK(BM_RedeployCarriers)->Unit(benchmark::kMillisecond);

/// The searches the redeployment makes, made bare: each run of the step searches for every
/// carrier that has not acted, in troop order, until the one that gets its order; the last
/// run, which orders nothing, searches for all that are left.
void BM_BareRangesOfTheCarriers(benchmark::State& state)
{
    BATTLE_OR_RETURN(Setup::kCarriers);
    PrepareRedeploy(*battle);
    std::vector<int> ordered = RedeployAll();
    ordered.push_back(kTroopCount);
    for (auto _ : state) {
        state.PauseTiming();
        Restore(*battle);
        state.ResumeTiming();
        std::vector<bool> acted(kTroopCount);
        for (const int last : ordered) {
            for (int t = 0; t < kTroopCount && t <= last; ++t) {
                const Troop& tr = Troops[t];
                if (tr.camp != kThinker || tr.mk != kTransportHeliMark || acted[size_t(t)]) continue;
                CalcMoveRangeFrom(tr.x, tr.y, t, kOwnMoveType, kAirliftWideLimit);
            }
            if (last < kTroopCount) acted[size_t(last)] = true;
        }
        benchmark::DoNotOptimize(GetMoveGrid()->cells[0]);
    }
}
BENCHMARK(BM_BareRangesOfTheCarriers)->Unit(benchmark::kMillisecond);

/// A request of camp 2's plan with the range grid it is carried out on: with the computer
/// acting, the rules walk the route the plan's own search left in the grid.
struct RecordedRequest {
    ActionRequest request;
    RangeGrid grid;
};

/// Where each troop stands and what it has left: the replay must end where the plan did.
std::vector<uint32_t> TroopPlaces()
{
    std::vector<uint32_t> places(kTroopCount);
    for (int t = 0; t < kTroopCount; ++t) {
        const Troop& tr = Troops[t];
        places[t] = uint32_t(tr.x) | uint32_t(tr.y) << 8 | uint32_t(tr.mv_mx) << 16 | uint32_t(tr.fuel & 0xFF) << 24;
    }
    return places;
}

/// The requests camp 2's plan hands out from the restored battle, in order, carried out with
/// the computer acting as the run does; `places` gets the troops' places at the plan's end.
std::vector<RecordedRequest> RecordRequests(const GameBlock& battle, std::vector<uint32_t>& places)
{
    Restore(battle);
    ComputerExecutingFlag = true;
    std::vector<RecordedRequest> requests;
    ResetThinkOrders();
    for (int ticks = 0; ticks < 100000; ++ticks) {
        if (!ThinkTacticsStep(kThinker)) continue;
        if (TheActionRequest.status == kThinkPlanFinished) break;
        requests.push_back({TheActionRequest, *GetMoveGrid()});
        ExecuteActionRequest();
    }
    places = TroopPlaces();
    return requests;
}

void BM_CampTurnThroughTheRun(benchmark::State& state)
{
    BATTLE_OR_RETURN(Setup::kTurn);
    for (auto _ : state) {
        state.PauseTiming();
        Restore(*battle);
        TheGameState.actingCamp = 0;
        state.ResumeTiming();
        RunThinkTurn();
    }
}
BENCHMARK(BM_CampTurnThroughTheRun)->Unit(benchmark::kMillisecond);

void BM_SameRequestsReplayed(benchmark::State& state)
{
    BATTLE_OR_RETURN(Setup::kTurn);
    std::vector<uint32_t> planned;
    const std::vector<RecordedRequest> requests = RecordRequests(*battle, planned);
    for (auto _ : state) {
        state.PauseTiming();
        Restore(*battle);
        ComputerExecutingFlag = true;
        state.ResumeTiming();
        for (const RecordedRequest& r : requests) {
            TheActionRequest = r.request;
            *GetMoveGrid() = r.grid;
            ExecuteActionRequest();
        }
    }
    if (TroopPlaces() != planned) state.SkipWithError("the replay ended elsewhere than the plan");
    state.counters["requests"] = double(requests.size());
}
BENCHMARK(BM_SameRequestsReplayed)->Unit(benchmark::kMillisecond);

}  // namespace
