// The troop-information object's record test, which the rules and the windows share.
#include "windows/info_services.h"

#include "data/force_tables.h"

int IsTroopInUse(int troop) { return IsLiveTroop(troop) ? 1 : 0; }
