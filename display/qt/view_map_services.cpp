// View-map services of the real program.
#include "display/view_map_services.h"

// Stand-in: the view map window does not exist yet, so it is never open.
void UpdateMapHex(int, int) {}
void CenterViewOnHex(int, int, int) {}
