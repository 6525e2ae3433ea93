// The computer player's view of the 8 x 8 area grid: steps and directions between areas, the
// link rule of each division type, and the per-area maps its strategic plan judges by. Every
// map is computed afresh from the game tables; nothing is kept.
#pragma once

#include "data/campaign_types.h"

/// One map value per area index.
using AreaMap = int[kAreaCount];

/// `StepArea4`: the neighbour of `area` in direction 0 N, 1 E, 2 S, 3 W; -1 off the grid.
int StepArea4(int area, int direction);
/// `StepArea8`: the neighbour in direction 0 N, 1 NE, 2 E, 3 SE, 4 S, 5 SW, 6 W, 7 NW; -1 off the grid.
int StepArea8(int area, int direction);
/// `GetAreaDir4`, `GetAreaDir8`: the direction leading from `from` to `to`, -1 when not a neighbour.
int GetAreaDir4(int from, int to);
int GetAreaDir8(int from, int to);
/// `IsAreaLinked`: 1 when a division of `type` may cross side `direction` of `area`: an army by
/// land or road, a navy by sea, the air types always.
int IsAreaLinked(int area, int direction, int type);

/// `GetAreaOwners`: the owner camp of each area, 0 neutral.
void GetAreaOwners(AreaMap map);
/// `GetCapitalMap`: the camp whose capital field names the area, else 0.
void GetCapitalMap(AreaMap map);
/// `GetAirportMap`: the airport buildings of each area with the airfield flag, else 0.
void GetAirportMap(AreaMap map);
/// `GetIncomeShareMap`: each area's building count in percent of those of the camp's areas.
void GetIncomeShareMap(AreaMap map, int camp);
/// `GetDangerMap`: what the other camps' forces in and beside their areas threaten, for `camp`.
void GetDangerMap(int camp, AreaMap map);
/// `GetInfluenceMap`: the other camps' divisions' strength, halving with every area it spreads.
void GetInfluenceMap(int camp, AreaMap map);
/// `GetStrengthLayers`: the strength of army, navy and air divisions per area, spread once.
void GetStrengthLayers(AreaMap army, AreaMap navy, AreaMap air);
/// `GetPlannedOwnerMap`: the owners, with every neutral area that only one camp borders given
/// to that camp, ring by ring.
void GetPlannedOwnerMap(AreaMap map);
/// `CanDivisionEnterArea`: 1 when a division of `type` of `camp` may be sent into `area` (-1: always).
int CanDivisionEnterArea(int camp, int type, int area);
