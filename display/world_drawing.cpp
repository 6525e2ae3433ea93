// The world overview (stand-in until the world map drawing is built).
#include "display/world_drawing.h"

// Stand-in: there is no world overview picture yet.
void BuildWorldOverview() {}
