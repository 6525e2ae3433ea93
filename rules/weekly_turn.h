// The weekly turn: weather, building repair, hospital weeks, orders cleared, forces counted,
// income, reinforcements, the week counter and the end of the game; weapon development and
// the figures of the weekly report.
#pragma once

#include <cstdint>

#include "data/campaign_types.h"

inline constexpr int kWeekCaptionBytes = 16;

/// The figures the weekly report shows, all of the player's camp.
struct WeekReport {
    int32_t week;                      ///< week number
    char caption[kWeekCaptionBytes];   ///< "第%d週", Shift-JIS, terminated
    int32_t areas;                     ///< areas held
    int32_t divisions;
    int32_t troops;
    int32_t budgetBefore, budgetIncome, budgetAfter;
    int32_t industryBefore, industryFromBuildings, industryAfter;
    int32_t fuelBefore, fuelIncome, fuelAfter;
};

/// The one report of the program; zero until the first weekly turn.
extern WeekReport TheWeekReport;
/// Industry the player's camp spent on reinforcements in the last weekly turn.
extern int32_t PlayerReinforcementSpending;

/// `StartNewWeek`: the weekly turn; 1 when the game goes on, 0 when it ended (phase 5).
int StartNewWeek();
void UpdateWeather();
void RepairWorldBuildings();
void AdvanceHospitalWeek();
void CountCampForces();
void CollectWeeklyIncome();
void ReinforceTroops();
/// `IsGameGoingOn`: 0 when the game has ended (the player lost the capital, or no hostile pair
/// of camps both holding their capitals is left), else the number of such pairs.
int IsGameGoingOn();
/// Tells the player "ゲーム終了です" and enters phase 5.
void AnnounceGameEnd();
/// `AdvanceDevelopment`: frees every listed unit type whose cost the camp's industry reaches.
void AdvanceDevelopment();

void FillWeekReportHead();
void FillWeekReportBefore();
void SetWeekReportBudget(int32_t income, int32_t after);
void SetWeekReportIndustry(int32_t fromBuildings, int32_t after);
void SetWeekReportFuel(int32_t income, int32_t after);

/// Forgets the report and the spending (between games and tests).
void ResetWeeklyTurnState();
