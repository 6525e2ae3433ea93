// Table-window services of the real program.
#include "windows/list_services.h"

// Stand-in: the camp, troop and commander tables do not exist yet, so they are never open
// and there is nothing to repaint.
void RedrawCampList() {}
void RefreshPilotLists(int) {}
