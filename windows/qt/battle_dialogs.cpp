// Battle windows and dialogs of the program (stand-ins until those windows are built).
#include "windows/battle_dialogs.h"

// Stand-in: the developers' troop window is later work.
void ShowTroopTest(int) {}
// Stand-in: the troop table is later work.
void NotifyTroopList(int) {}
// Stand-in: the division lists are later work.
void RefreshDivLists() {}
// Stand-in: the separation dialog is later work; nothing is exchanged.
int ShowSeparationDialog(int, int) { return 0; }
// Stand-in: the armament dialog is later work; the change is cancelled.
int ShowArmChangeDialog(int) { return 0; }
