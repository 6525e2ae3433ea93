// Step routines of a camp's battle plan not built yet (stand-ins: they queue no orders, so the
// plan runs through the supply runs, the capital guard, fire, attacks, block moves,
// transformation, occupation, support troops and resupply
// goals alone).
#include "think/tactical_steps.h"

#include "think/tactics_driver.h"

int ThinkPlaceTroops() { return 0; }
int ThinkFirePositions(int) { return 0; }
int ThinkRedeploy() { return 0; }

