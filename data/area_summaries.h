// Per-area summaries of the world map kept up to date as divisions move: divisions placed in
// each area and the camps that see each area.
#pragma once

#include <cstdint>

#include "data/campaign_types.h"

/// Divisions standing in each area (not carried, with a camp), by area index.
extern uint8_t AreaDivisionCount[kAreaCount];

/// `CountPlacedDivisions`: rebuilds AreaDivisionCount.
void CountPlacedDivisions();
/// `UpdateAreaSight`: rebuilds the set of camps that see each area.
void UpdateAreaSight();
