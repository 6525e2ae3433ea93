// What the battle dialogs' answers do to the game tables.
#include "windows/battle_dialogs.h"

#include "data/force_tables.h"
#include "data/game_block.h"
#include "rules/troop_operations.h"

int CommitSeparation(int troopA, int, int membersA)
{
    if (IsTroopIndex(troopA) && membersA <= 0)
        RemoveTroop(troopA);
    return 1;
}

int CommitArmChange(int troop, int pack)
{
    if (IsTroopIndex(troop) && pack != Troops[troop].pack)
        SetTroopWeaponPack(troop + 1, pack);
    return 1;
}
