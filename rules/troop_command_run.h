// Carrying out the troop command in progress.
#pragma once

/// `ExecTroopCommand`: runs the executor of the troop command in progress; 1 success, 0 not
/// done. The command becomes 0 in every case.
int ExecTroopCommand();
