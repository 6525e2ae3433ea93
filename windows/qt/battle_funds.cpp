// Dialog 102 of the program (stand-in until the dialog is built).
#include "windows/battle_funds.h"

// Stand-in: the dialog is later work; the offered halves are accepted as if OK was pressed.
int ShowBattleFundsDialog(int32_t&, int32_t&, int32_t, int32_t) { return 1; }
