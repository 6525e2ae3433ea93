// Carrying out the troop command in progress.
#include "rules/troop_command_exec.h"

#include "rules/troop_command.h"

// Stand-in: the executors are later work. Only command 13 "キャンセル" is carried out, as
// the cancel it is: the selection is let go.
int ExecTroopCommand()
{
    const bool cancel = TheTroopCommand.command == kCmdCancel;
    TheTroopCommand.command = kCmdMove;
    if (cancel) ClearTroopCommand();
    return cancel ? 1 : 0;
}
