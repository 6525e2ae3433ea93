// The player's divisions heading for each area.
#pragma once

#include <cstdint>

#include "data/campaign_types.h"

/// Heading counters: per area index the player's uncarried divisions whose target it is.
extern uint8_t AreaTargetCounts[kAreaCount];

/// `CountAreaTargetDivisions`: rebuilds the heading counters. A division that moved this week
/// is skipped: its target fields hold the area it came from.
void CountAreaTargetDivisions();
