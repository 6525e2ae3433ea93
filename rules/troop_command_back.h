// The steps back of the move state machine: ending and cancelling the command in progress.
#pragma once

/// Ends the selected troop's command ("行動中止").
void EndTroopCommand();
/// Cancels a troop command in progress, leaving no half-made selection.
void CancelTroopCommand();
