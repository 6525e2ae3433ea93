// The winner of a battle area (stand-ins until the winner rules are built).
#include "rules/battle_winner.h"

// Stand-in: no battle has a winner yet.
int TestBattleWinner() { return 0; }
// Stand-in: there is never a winner to announce yet.
void AnnounceBattleWinner(int) {}
// Stand-in: capitals are not tracked yet, so no capture ends a camp.
int CheckCapitalCapture(int) { return 0; }
