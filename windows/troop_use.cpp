// Whether a troop record named by the computer player is still in use.
#include "windows/info_services.h"

#include "data/force_tables.h"

int IsTroopInUse(int troop) { return IsLiveTroop(troop) ? 1 : 0; }
