// The world overview (stand-in until the world map drawing is built).
#include "display/world_drawing.h"

#include "data/area_summaries.h"
#include "data/layer_hooks.h"

// Stand-in: there is no world overview picture yet; the building counts it ends with are
// made all the same, since the area worth and the world map read them.
void BuildWorldOverview() { CountAreaBuildings(); }

[[maybe_unused]] static const bool kBuiltByLoads = SetAfterLoadHook(AfterLoadStep::kWorldOverview, BuildWorldOverview);
