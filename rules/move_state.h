// The move state machine of a troop command.
#pragma once

/// Forgets the picked troop and the move in progress.
void ClearMoveSelect();
