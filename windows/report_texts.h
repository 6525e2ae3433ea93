// The texts of the replenishment question (dialog 109) and the weekly report (dialog 103).
#pragma once

#include <cstdint>
#include <string>

// Controls of dialog 109.
inline constexpr int kReplenishFlagId = 1032;     ///< the camp's flag is drawn into it
inline constexpr int kReplenishTroopId = 1033;
inline constexpr int kReplenishMarkId = 1034;     ///< the troop's mark is drawn into it
inline constexpr int kReplenishTypeId = 1035;
inline constexpr int kReplenishCountId = 1037;

// Controls of dialog 103.
inline constexpr int kWeekAreasId = 1004;
inline constexpr int kWeekDivisionsId = 1005;
inline constexpr int kWeekTroopsId = 1006;
inline constexpr int kWeekBudgetBeforeId = 1007;
inline constexpr int kWeekBudgetIncomeId = 1010;
inline constexpr int kWeekBudgetAfterId = 1011;
inline constexpr int kWeekFuelBeforeId = 1009;
inline constexpr int kWeekFuelIncomeId = 1013;
inline constexpr int kWeekFuelAfterId = 1015;
inline constexpr int kWeekIndustryAfterId = 1014;

/// The members before and after, each right-aligned in three places, with the arrow between.
std::string ReplenishCountText(int32_t before, int32_t after);
/// The troops beside the division count: "（ 3部隊 ）".
std::string WeekTroopsText(int32_t troops);

/// One figure of the weekly report: the control and its value.
struct WeekReportField {
    int id;
    int32_t value;
};
inline constexpr int kWeekReportFields = 9;
/// The report's figures in the order the dialog shows them (the troops have their own text).
void WeekReportFields(WeekReportField (&fields)[kWeekReportFields]);
