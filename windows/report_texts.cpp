// The texts of the replenishment question and the weekly report.
#include "windows/report_texts.h"

#include <cstdio>

#include "rules/weekly_turn.h"

std::string ReplenishCountText(int32_t before, int32_t after)
{
    char text[40];
    // Shorter numbers are padded with spaces: 7 and 12 give "  7 →  12". Even two eleven-character
    // values fit in the buffer with the arrow.
    std::snprintf(text, sizeof text, "%3d → %3d", int(before), int(after));
    return text;
}

std::string WeekTroopsText(int32_t troops)
{
    char text[40];
    std::snprintf(text, sizeof text, "（ %d部隊 ）", int(troops));
    return text;
}

// Taking the array by reference fixes its length at compile time, so a caller cannot pass a
// shorter one. The nine entries are written in full on each call.
void WeekReportFields(WeekReportField (&fields)[kWeekReportFields])
{
    const WeekReport& r = TheWeekReport;
    fields[0] = {kWeekAreasId, r.areas};
    fields[1] = {kWeekDivisionsId, r.divisions};
    fields[2] = {kWeekBudgetBeforeId, r.budgetBefore};
    fields[3] = {kWeekBudgetIncomeId, r.budgetIncome};
    fields[4] = {kWeekBudgetAfterId, r.budgetAfter};
    fields[5] = {kWeekFuelBeforeId, r.fuelBefore};
    fields[6] = {kWeekFuelIncomeId, r.fuelIncome};
    fields[7] = {kWeekFuelAfterId, r.fuelAfter};
    fields[8] = {kWeekIndustryAfterId, r.industryAfter};
}
