// Stand-ins of the division upkeep that the automatic resolution calls.
#include "rules/division_moves.h"

// Stand-in: carried divisions are kept with their carriers by the division moves, later work.
void SyncCarriedDivisions() {}
