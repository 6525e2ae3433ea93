// The player's divisions heading for each area.
#pragma once

/// Counts, per area, the player's divisions whose target it is.
void CountAreaTargetDivisions();
