// The computer camps' forces: merging weak divisions, filling under-strength ones and producing
// new ones at the camp's homes within its budget, and the small rules the player's division
// organisation shares with them. Divisions are record indexes 0..127.
#pragma once

#include <cstdint>

struct StrategyRun;

/// `CountCampDivisions`: the camp's division records by type into `counts` and their percentages
/// into `pct` (either may be null); answers the total.
int CountCampDivisions(int camp, int pct[], int counts[]);
/// `GetCapitalRoom`: divisions the capital, navy home and air-force home still take.
void GetCapitalRoom(int camp, int room[3]);
/// `GetProductionMix`: the wanted percent of army, navy and air-force divisions.
void GetProductionMix(int camp, int pct[3]);
/// `PickFreePilot`: one draw among commanders 122..249; the commander when he is named, free and
/// fits, else 0.
int PickFreePilot(int divisionType, int unitType);
/// `MergeDivisionTroops`: moves b's troops into a's empty slots; deletes b when emptied.
void MergeDivisionTroops(int a, int b);
/// `BuildDivisionTroops`: adds troops to the division's empty slots within `money`; 1 added.
int BuildDivisionTroops(int camp, int division, int area, int32_t& money);
/// `CreateThinkDivision`: a new division of `type` at `area` within `money`; 1 created.
int CreateThinkDivision(int camp, int type, int area, int carrier, int32_t& money);

void PlanDivisionMerging(int camp);
void PlanDivisionFilling(int camp, StrategyRun& run, int pass);
void PlanDivisionProduction(int camp, StrategyRun& run, int pass);
