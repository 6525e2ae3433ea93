// The steps of the strategic plan that give a computer camp's divisions their target areas:
// capital defence, air-force moves, conquest of areas and attacks.
#pragma once

#include <cstdint>

#include "data/campaign_types.h"
#include "rules/division_orders.h"

struct StrategyRun;

/// The reach map of a division type from `area` (camp 0, the whole grid): land for armies, sea
/// for navies, air for naval helicopters; false (map untouched) for the air types.
bool GetTypeReach(int type, int area, ReachMap reach);
/// Gives the division the target area, counts it there and, with a done list, records it.
void SendDivision(int division, int area, StrategyRun& run, bool useDoneList);
/// Whether the division (or a division it carries) may be sent into the area.
bool MayEnterWithCargo(int camp, int division, int area);

void PlanCapitalDefence(int camp, StrategyRun& run);
void PlanAirForceMoves(int camp, StrategyRun& run);
void PlanAreaConquest(int camp, StrategyRun& run);
void PlanAreaAttack(int camp, StrategyRun& run);
/// The neighbour test of attacks and priorities: pick number `pick` (0-based) may come from
/// `from` into `target` for a division of `type`.
bool CanSupportArea(int target, int from, int type, int pick);
