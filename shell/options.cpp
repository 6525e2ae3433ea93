// What changing the options rebuilds (stand-in until the options dialog is built).
#include "shell/options.h"

// Stand-in: there is no battle map to rebuild yet.
void RebuildOccupancyMap() {}
