// `SelectTroopByNo`: a troop chosen by number is clicked on its hex.
#include "rules/troop_pick.h"

#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "rules/move_machine.h"
#include "windows/battle_dialogs.h"

int SelectTroopByNo(int troopNo)
{
    if (troopNo <= 0 || troopNo > kTroopCount)
        return 0;
    const Troop& t = Troops[troopNo - 1];
    OnTroopHexClick(PackHex(t.x, t.y), troopNo - 1);
    ShowSubTroop(troopNo - 1, 0);
    return 1;
}
