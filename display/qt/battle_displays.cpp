// Battle displays of the program (stand-ins until the fight displays and notices are built).
#include "display/battle_displays.h"

#include "data/battle_types.h"

// Stand-in: the weapon dialog is later work; encounters and preset slots answer by the
// rule, any other fight takes slot 0 with the display of the setting.
int ShowAttackDialog(FightSlot* slots) { return PresetAttackSlot(slots).value_or(0); }
// Stand-in: the fight displays are later work.
int ShowFightDisplay(int, const FightSlot*) { return 1; }
// Stand-in: the level-up notice is later work.
int ShowTroopLevelUp(int) { return 0; }
// Stand-in: the promotion notice is later work.
int ShowPilotPromotion(int) { return 0; }
// Stand-in: the occupation notice is later work.
int ShowOccupation(const OccupationRecord&, int) { return 0; }
// Stand-in: the occupation notice never opens yet.
bool IsOccupationNoticeOpen() { return false; }
// `AnimateFightBursts` and `GetViewMapHexRect` are the view map's (view_map_window.cpp).
