// The real fight of the program.
#include "display/qt/real_fight.h"

// Stand-in: the animated real fight is later work; it shows nothing.
void ShowRealFight(const FightSlot*, int) {}
