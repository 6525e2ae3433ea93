// A camp leaving the game.
#pragma once

/// `RemoveCamp`: camp a leaves the game, b being the camp that caused it (0 = none). Nothing
/// happens for a camp outside 1..8.
void RemoveCamp(int campA, int campB);
