// Table-window services of the real program.
#include "windows/list_services.h"

#include "windows/battle_dialogs.h"

// The troop table repaints; the commander table and the selected-troop panel take nothing.
void RefreshPilotLists(int) { NotifyTroopList(0); }
