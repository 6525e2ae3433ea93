// The computer camps' strategic turn: the fixed plan table run once per camp at the end of the
// strategy phase, the work arrays of one run, and the budget shares by area.
#pragma once

#include <array>
#include <cstdint>

#include "data/campaign_types.h"
#include "data/force_types.h"

inline constexpr int kDoneListSize = 20;
inline constexpr int kPlanRows = 15;
inline constexpr int kPlanRowBytes = 5;

/// `StrategyPlanTable`: plan code, argument and three bytes nobody reads, in the order they run.
extern const std::array<std::array<uint8_t, kPlanRowBytes>, kPlanRows> StrategyPlanTable;

/// `DoneList`: divisions (indexes) a step has used, -1 free.
using DoneList = int[kDoneListSize];

/// `StrategyRun`: the work arrays of one `RunStrategyPlan` call.
struct StrategyRun {
    int32_t shares[kAreaCount];         ///< budget set aside for each area
    int32_t counts[kAreaCount];         ///< the camp's divisions at or heading for each area
    DoneList done;
    uint8_t freeCarrier[kDivisionCount];  ///< 0 once used as a new naval-air division's carrier
};

/// `RunStrategyPlan`: prepares the run and runs the 15 rows for the camp.
int RunStrategyPlan(int camp);
/// `ShareBudgetByArea`: the camp's budget by the areas' priorities; 0 (all 0) without priority.
int ShareBudgetByArea(int camp, int32_t shares[kAreaCount]);
/// `RateAreaPriority`: each area's danger less what the camp's forces beside it cover; the sum.
int RateAreaPriority(int camp, int priority[kAreaCount]);
void AddToDoneList(DoneList done, int division);
int IsInDoneList(const DoneList done, int division);
