// The player's divisions heading for each area (stand-in until the division orders are built).
#include "rules/division_targets.h"

// Stand-in: no divisions exist yet.
void CountAreaTargetDivisions() {}
