// Information-window services of the real program.
#include "windows/info_services.h"

// Stand-in: the dialog does not exist yet; as if cancelled.
int FormDivision(int) { return 0; }
// Stand-ins: the division dialogs do not exist yet; as if cancelled.
int EditDivisionTroops(int) { return 0; }
// Stand-in: the history table window does not exist yet, so it is never open.
void RefreshHistList() {}
// Stand-in: the history table window does not exist yet, so it is never open.
void ScrollHistListEnd() {}
// Stand-in: the division table window does not exist yet.
void RepaintDivList() {}
