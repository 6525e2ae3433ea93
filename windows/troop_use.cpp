// Whether a troop record named by the computer player is still in use.
#include "windows/info_services.h"

#include "data/game_block.h"
#include "rules/troop_operations.h"

int IsTroopInUse(int troop)
{
    if (troop < 0 || troop >= kTroopCount || !Troops) return 0;
    return IsTroopRecordInUse(Troops[troop]) ? 1 : 0;
}
