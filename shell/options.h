// The options dialog and what changing its options rebuilds.
#pragma once

/// The options dialog, owned by the frame (a user-interface service).
void ShowOptionsDialog();
/// Rebuilds the troop occupancy map of the battle after the fog was switched off.
void RebuildOccupancyMap();
