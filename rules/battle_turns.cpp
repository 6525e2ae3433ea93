// Battle turns (stand-ins until the battle turns are built).
#include "rules/battle_turns.h"

// Stand-in: there is no computer run yet.
bool IsThinkRunning() { return false; }
// Stand-in: there is no computer run to pause.
void ToggleThinkPause() {}
// Stand-in: no player troops act yet.
void SetThinkEndsPlayerTurn(int) {}
// Stand-in: there are no troops to select.
void SelectNextTroop() {}
// Stand-in: there are no battle views yet.
void RefreshMapViews() {}
// Stand-in: no battle has a winner yet.
int CheckAreaWinner(int) { return 0; }
// Stand-in: there is no battle to conclude.
int EndAreaBattle(int) { return 0; }
