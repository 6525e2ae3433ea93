// Stand-ins of the weekly turn (later work).
#include "rules/weekly_turn.h"

// Stand-in: the week does not advance yet; the game goes on.
int StartNewWeek() { return 1; }
// Stand-in: no reinforcements are bought yet.
int32_t GetWeekReinforcementSpending() { return 0; }
