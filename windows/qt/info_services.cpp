// Information-window services of the real program.
#include "windows/info_services.h"

// Stand-in: the window does not exist yet.
void OpenTroopTest() {}
// Stand-in: the history table window does not exist yet, so it is never open.
void RefreshHistList() {}
// Stand-in: the history table window does not exist yet, so it is never open.
void ScrollHistListEnd() {}
// Stand-in: the division table window does not exist yet.
void RepaintDivList() {}
// Stand-in: the unit-type table does not exist yet.
void RefreshUnitList() {}
