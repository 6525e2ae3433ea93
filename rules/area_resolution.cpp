// The automatic resolution of contested areas.
#include "data/alliances.h"
#include "rules/area_resolution.h"

#include "data/game_block.h"
#include "data/rule_functions.h"
#include "rules/phase_flow.h"

int GetBattleCampSet(int mode)
{
    int defender = 0;
    int set = 0;
    for (int camp = 1; camp <= kCampCount; ++camp) {
        const int role = TheBattleRecord.camps[camp - 1].role;
        if (role == kRoleNone) continue;
        set |= GetCampBit(camp);
        if (role == kRoleDefender) defender = camp;
    }
    return mode == kBattleCampDefender ? defender : set;
}

// Stand-in: the resolution dialog is later work; the week begins at once.
void RunAreaProcessing() { SetGamePhase(kPhaseStrategy); }
