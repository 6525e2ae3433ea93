// Battle windows and dialogs of the program (stand-ins until those windows are built).
#include "windows/battle_dialogs.h"

// Stand-in: the replenishment question is later work; replenishment goes ahead.
int AskReplenish(const ReplenishRecord&) { return 1; }
