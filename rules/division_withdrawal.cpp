// Division withdrawal (stand-ins until the withdrawal rules are built).
#include "rules/division_withdrawal.h"

// Stand-in: no route is open yet.
int WithdrawToOrigin(int) { return 0; }
// Stand-in: no route is open yet.
int WithdrawToNeighbour(int) { return 0; }
// Stand-in: no camp withdraws yet.
int AutoWithdrawWeakCamps() { return 0; }
