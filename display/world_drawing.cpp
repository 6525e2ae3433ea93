// The world overview (stand-in until the world map drawing is built).
#include "display/world_drawing.h"

#include "data/layer_hooks.h"

// Stand-in: there is no world overview picture yet.
void BuildWorldOverview() {}

[[maybe_unused]] static const bool kBuiltByLoads = SetAfterLoadHook(AfterLoadStep::kWorldOverview, BuildWorldOverview);
