// Step routines of a camp's battle plan not built yet (stand-ins: they queue no orders, so the
// plan runs through the supply runs, the capital guard, fire, attacks, block moves,
// transformation, occupation, support troops, resupply
// goals, fire positions and scouts alone).
#include "think/tactical_steps.h"

#include "think/tactics_driver.h"

int ThinkRedeploy() { return 0; }

