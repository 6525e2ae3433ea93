// Per-area summaries of the world map.
#include "data/area_summaries.h"

// Stand-in: the summaries belong to the new-game set-up, which later work builds; nothing
// reads them yet.
void CountPlacedDivisions() {}
// Stand-in: as above.
void UpdateAreaSight() {}
