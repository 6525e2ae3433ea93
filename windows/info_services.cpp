// Services of the information windows (stand-ins until those windows are built).
#include "windows/info_services.h"

#include "data/game_block.h"
#include "rules/troop_operations.h"

// Stand-in: no data-info popup exists yet.
void CloseAllDataInfo() {}
// Stand-in: the dialog does not exist yet; as if cancelled.
int FormDivision(int) { return 0; }
// Stand-in: the window does not exist yet.
void OpenTroopTest() {}
// Stand-in: the dialog does not exist yet; as if cancelled.
int ShowWithdrawDialog() { return 0; }

int IsTroopInUse(int troop)
{
    if (troop < 0 || troop >= kTroopCount || !Troops) return 0;
    return IsTroopRecordInUse(Troops[troop]) ? 1 : 0;
}
