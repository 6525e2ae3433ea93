// One reset for the battle rules' work state.
#include "rules/battle_work.h"

#include "rules/refuel_map.h"
#include "rules/troop_command.h"
#include "rules/troop_select_popup.h"

void ResetBattleWork()
{
    ResetRouteWalk();
    ResetRangeSearchWork();
    ResetFightWork();
    ResetDeployWork();
    ResetPromotionNotice();
    InvalidateRefuelMap();
    DestroySelWindow();
    TheTroopCommand = TroopCommand{};
    ComputerExecutingFlag = false;
}
