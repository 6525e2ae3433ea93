// The step routines of a camp's battle plan that the driver runs beside the supply runs and
// the capital guard. Each answers how many orders it queued.
#pragma once

/// `ThinkTransformTroops`: troops that are better off transformed.
int ThinkTransformTroops();
/// `ThinkOccupy` (mode 0 or 1): troops that can occupy a building.
int ThinkOccupy(int mode);
/// `ThinkPlaceTroops`: troops put where they hold best.
int ThinkPlaceTroops();
/// `ThinkFirePositions` (mode): fire troops moved into positions.
int ThinkFirePositions(int mode);
/// `ThinkFireFromPlace`: fire from where the troops stand.
int ThinkFireFromPlace();
/// `ThinkAttackPlan` (mode 0 or 1): moves and attacks on the enemies in reach.
int ThinkAttackPlan(int mode);
/// `ThinkMoveReadyTroops`: troops waiting fully supplied set out.
int ThinkMoveReadyTroops();
/// `ThinkRedeploy`: troops shifted between sectors.
int ThinkRedeploy();
/// `ThinkPlaceSupportTroops`: support troops placed beside the fighting ones.
int ThinkPlaceSupportTroops();
/// `ThinkTacticalMoves`: goal-directed resupply moves.
int ThinkTacticalMoves();
/// `ThinkMoveByBlockValue` (mode 0 or 1): moves towards the blocks of most value; the troop
/// cursor tells where its scan goes on.
int ThinkMoveByBlockValue(int mode);
