// The strategic turn of a computer camp: the plan table and its run.
#include "think/strategy_plan.h"

#include <algorithm>
#include <iterator>

#include "data/game_block.h"
#include "data/troop_strength.h"
#include "rules/division_records.h"
#include "think/area_maps.h"
#include "think/division_tests.h"
#include "think/forces.h"
#include "think/plan_moves.h"
#include "think/sea_transport.h"

// In effect the order is defence, merging, filling and production with pass 0, both again with
// pass 1, unloading, loading, fleets, air force, conquest, attack. The rows with codes 4, 12 and 6
// do nothing. Moving a row changes what later steps find in the shared StrategyRun.
const std::array<std::array<uint8_t, kPlanRowBytes>, kPlanRows> StrategyPlanTable = {{
    {3, 0, 0, 0, 0},
    {14, 0, 0, 0, 1},
    {4, 50, 50, 0, 0},
    {15, 0, 0, 0, 0},
    {11, 0, 0, 0, 0},
    {15, 1, 0, 0, 0},
    {11, 1, 0, 0, 0},
    {12, 0, 0, 0, 0},
    {13, 0, 0, 0, 0},
    {6, 0, 0, 0, 0},
    {5, 0, 0, 0, 0},
    {8, 0, 0, 0, 0},
    {2, 0, 0, 0, 0},
    {7, 0, 0, 0, 0},
    {1, 0, 0, 0, 0},
}};

namespace {

using PlanStep = void (*)(int camp, StrategyRun& run, int argument);

// Fills the idle codes, so the table can be called without a null test.
void Nothing(int, StrategyRun&, int) {}
// These wrappers give the planners one signature. The row's argument matters only to Production
// and Filling, which take it as their pass.
void Attack(int camp, StrategyRun& run, int) { PlanAreaAttack(camp, run); }
void AirForce(int camp, StrategyRun& run, int) { PlanAirForceMoves(camp, run); }
void Defence(int camp, StrategyRun& run, int) { PlanCapitalDefence(camp, run); }
void Loading(int camp, StrategyRun& run, int) { PlanTransportLoading(camp, run); }
void Conquest(int camp, StrategyRun& run, int) { PlanAreaConquest(camp, run); }
void Fleets(int camp, StrategyRun& run, int) { PlanFleetMoves(camp, run); }
void Unloading(int camp, StrategyRun& run, int) { PlanDivisionUnloading(camp, run); }
void Merging(int camp, StrategyRun&, int) { PlanDivisionMerging(camp); }
// Production and filling change strengths that the later steps read.
void Production(int camp, StrategyRun& run, int pass)
{
    PlanDivisionProduction(camp, run, pass);
    UpdateDivisionPower();
}
void Filling(int camp, StrategyRun& run, int pass)
{
    PlanDivisionFilling(camp, run, pass);
    UpdateDivisionPower();
}

/// The step of each plan code 0..15; codes 4, 6, 9, 10, 12 and those outside do nothing.
constexpr PlanStep kPlanSteps[16] = {Nothing,  Attack,     AirForce, Defence, Nothing, Loading, Nothing, Conquest,
                                     Fleets,   Nothing,    Nothing,  Production, Nothing, Unloading, Merging, Filling};

/// Lowers the area's priority by the camp's strongest uncounted divisions beside it, by the
/// attack's neighbour rules, until it falls below 0 or no division is left.
void CoverPriority(int camp, int area, int& priority, std::array<bool, kDivisionCount>& counted)
{
    // `pick` tells CanSupportArea how many divisions have been taken before, so the choice can
    // differ from round to round.
    for (int pick = 0;; ++pick) {
        int best = -1;
        for (int i = 0; i < kDivisionCount; ++i) {
            const Division& d = Divisions[i];
            if (d.camp != camp || counted[i] || !CanSupportArea(area, DivisionAreaIndex(d), d.type, pick)) continue;
            // On equal strength the lower index stays.
            if (best < 0 || d.strength > Divisions[best].strength) best = i;
        }
        if (best < 0) return;
        counted[best] = true;
        // Priority 50 against strengths 30 and 25 goes to 20, then to -5, which is stored as 0.
        priority -= Divisions[best].strength;
        if (priority < 0) {
            priority = 0;
            return;
        }
    }
}

}  // namespace

int RateAreaPriority(int camp, int priority[kAreaCount])
{
    GetDangerMap(camp, priority);
    for (int a = 0; a < kAreaCount; ++a) {
        // The camp's own areas keep their full danger as priority; cover is taken off only
        // elsewhere.
        if (Areas[a].owner == camp || priority[a] <= 0) continue;
        // Starts empty for each area, so one division may cover several neighbouring areas.
        std::array<bool, kDivisionCount> counted{};
        CoverPriority(camp, a, priority[a], counted);
    }
    int sum = 0;
    for (int a = 0; a < kAreaCount; ++a) sum += priority[a];
    return sum;
}

// The shares are cleared before the zero test, so the caller can use them whatever the answer.
int ShareBudgetByArea(int camp, int32_t shares[kAreaCount])
{
    int priority[kAreaCount];
    const int64_t total = RateAreaPriority(camp, priority);
    std::fill(shares, shares + kAreaCount, 0);
    if (total == 0) return 0;
    const int64_t budget = Camps[camp - 1].budget;
    // Rounds down to whole percents first: priority 1 of 3 with budget 1000 gives 33 percent, so
    // 330. The shares can add up to less than the budget, and a priority under one percent gets
    // nothing. 64 bits keep the products from overflowing.
    for (int a = 0; a < kAreaCount; ++a) shares[a] = int32_t(int64_t(priority[a]) * 100 / total * budget / 100);
    return 1;
}

void AddToDoneList(DoneList done, int division)
{
    if (IsInDoneList(done, division)) return;
    int* free = std::find(done, done + kDoneListSize, -1);
    // When all 20 places are taken the division is dropped silently, and IsInDoneList goes on
    // answering 0 for it.
    if (free != done + kDoneListSize) *free = division;
}

int IsInDoneList(const DoneList done, int division)
{
    return std::find(done, done + kDoneListSize, division) != done + kDoneListSize ? 1 : 0;
}

// One StrategyRun serves all the rows. The done list is not cleared between them, so a division
// used by loading is passed over by the fleet moves.
int RunStrategyPlan(int camp)
{
    if (!IsCampNoValid(camp) || !Camps || !Divisions) return 0;
    StrategyRun run{};
    ShareBudgetByArea(camp, run.shares);
    for (int a = 0; a < kAreaCount; ++a) run.counts[a] = CountDivisionsAtArea(camp, a);
    // Division 0 is a valid index, so the zeros from the initialiser would mark it as done.
    std::fill(std::begin(run.done), std::end(run.done), -1);
    std::fill(std::begin(run.freeCarrier), std::end(run.freeCarrier), uint8_t(1));
    UpdateDivisionPower();
    // A code past the step table is skipped.
    for (const auto& row : StrategyPlanTable)
        if (row[0] < std::size(kPlanSteps)) kPlanSteps[row[0]](camp, run, row[1]);
    return 1;
}
