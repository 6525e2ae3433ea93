// Information-window services of the real program.
#include "windows/info_services.h"

// Stand-in: the history table window does not exist yet, so it is never open.
void RefreshHistList() {}
// Stand-in: the unit-type table does not exist yet.
void RefreshUnitList() {}
// Stand-in: the weekly report dialog does not exist yet.
void ShowWeekReport() {}
