// Sea transport in the strategic plan: carried armies put ashore where land is left to take,
// divisions brought together with the divisions that can carry them, and loaded fleets sent
// toward another landmass. Divisions are record indexes 0..127.
#pragma once

struct StrategyRun;

void PlanDivisionUnloading(int camp, StrategyRun& run);
void PlanTransportLoading(int camp, StrategyRun& run);
void PlanFleetMoves(int camp, StrategyRun& run);
/// `FindMeetingArea`: where carrier and cargo can both stand, the cargo's area first; -1 none.
int FindMeetingArea(int cargoArea, int carrier, int cargo, const int counts[]);
/// `MoveDivisionPairToMeet`: sends the carrier (else the cargo) one step toward their meeting
/// area; answers the carrier's area or its new target.
int MoveDivisionPairToMeet(int camp, StrategyRun& run, int carrier, int cargo);
