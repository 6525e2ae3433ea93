// Battle windows and dialogs of the program (stand-ins until those windows are built).
#include "windows/battle_dialogs.h"

// Stand-in: the developers' troop window is later work.
void ShowTroopTest(int) {}
// Stand-in: the troop table is later work.
void NotifyTroopList(int) {}
// Stand-in: the division lists are later work.
void RefreshDivLists() {}
