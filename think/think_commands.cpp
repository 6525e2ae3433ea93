// The computer player's commands (stand-ins until the computer player is built).
#include "think/think_commands.h"

// Stand-in: there is no battle turn to update yet.
void CmdTurnUpdate() {}
// Stand-in: there is no battle turn to update yet.
void CmdComputerTurnUpdate() {}
