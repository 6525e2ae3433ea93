// Picking a troop on the battle map.
#include "rules/troop_pick.h"

// Stand-in: the move state machine that a click drives is later work; nothing is picked.
int SelectTroopByNo(int troopNo) { return troopNo == 0 ? 0 : 1; }
