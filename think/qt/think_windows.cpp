// The computer player's windows in the program.
#include "think/think_windows.h"

// Stand-in: the window does not exist yet.
void OpenTacticsThinkMap() {}
// Stand-in: the window does not exist yet.
void OpenStrategyEvalMap() {}
// Stand-in: the tactics evaluation window does not exist yet.
void RepaintThinkMap() {}
