// The options dialog (stand-ins until the options dialog is built).
#include "shell/options.h"

// Stand-in: the options dialog does not exist yet.
void ShowOptionsDialog() {}
// Stand-in: there is no battle map to rebuild yet.
void RebuildOccupancyMap() {}
