// Battle windows and dialogs of the program (stand-ins until those windows are built).
#include "windows/battle_dialogs.h"

// Stand-in: the replenishment question is later work; replenishment goes ahead.
int AskReplenish(const ReplenishRecord&) { return 1; }
// Stand-in: the separation dialog is later work; nothing is exchanged.
int ShowSeparationDialog(int, int) { return 0; }
// Stand-in: the armament dialog is later work; the change is cancelled.
int ShowArmChangeDialog(int) { return 0; }
