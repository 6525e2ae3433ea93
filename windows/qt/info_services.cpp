// Information-window services of the real program.
#include "windows/info_services.h"

// Stand-in: the dialog does not exist yet; as if cancelled.
int FormDivision(int) { return 0; }
// Stand-ins: the division dialogs do not exist yet; as if cancelled.
int EditDivisionTroops(int) { return 0; }
