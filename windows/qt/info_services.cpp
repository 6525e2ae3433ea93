// Information-window services of the real program.
#include "windows/info_services.h"

// Stand-ins: the division dialogs do not exist yet; as if cancelled.
int ShowBoardDivisionDialog(int) { return 0; }
int ShowUnloadDivisionDialog(int) { return 0; }
int ShowTroopTransferDialog(int) { return 0; }
// Stand-in: the window does not exist yet.
void OpenTroopTest() {}
// Stand-in: the dialog does not exist yet; as if cancelled.
int ShowWithdrawDialog() { return 0; }
// Stand-in: the history table window does not exist yet, so it is never open.
void RefreshHistList() {}
// Stand-in: the history table window does not exist yet, so it is never open.
void ScrollHistListEnd() {}
// Stand-in: the division table window does not exist yet.
void RepaintDivList() {}
// Stand-in: the unit-type table does not exist yet.
void RefreshUnitList() {}
// Stand-in: the weekly report dialog does not exist yet.
void ShowWeekReport() {}
