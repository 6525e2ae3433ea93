// Step routines of a camp's battle plan not built yet (stand-ins: they queue no orders, so the
// plan runs through the supply runs, the capital guard, fire and the attack plan alone).
#include "think/tactical_steps.h"

#include "think/tactics_driver.h"

int ThinkTransformTroops() { return 0; }
int ThinkOccupy(int) { return 0; }
int ThinkPlaceTroops() { return 0; }
int ThinkFirePositions(int) { return 0; }
int ThinkMoveReadyTroops() { return 0; }
int ThinkRedeploy() { return 0; }
int ThinkPlaceSupportTroops() { return 0; }
int ThinkTacticalMoves() { return 0; }

int ThinkMoveByBlockValue(int)
{
    TheTacticsDriver.troopCursor = kThinkCursorDone;  // its scan has run out of troops
    return 0;
}
