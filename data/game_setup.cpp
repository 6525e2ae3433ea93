// New game and loaded game set-up (stand-ins until the set-up is built).
#include "data/game_setup.h"

// Stand-in: the new-game set-up is built later; the map's tables stay as read.
int InitNewGame() { return 1; }
// Stand-in: the loaded-game set-up is built later; the tables stay as read.
int StartLoadedGame() { return 1; }
