// The computer player's worth of each area, which the world map's value marks show.
#pragma once

#include "data/campaign_types.h"

/// `GetAreaWorth`: per area index its city buildings plus half its factory buildings.
void GetAreaWorth(int worth[kAreaCount]);
/// `GetAreaWorthIcon`: 4 - worth / 3, at least 0, worth being the area's worth above; 4 for an
/// index off the grid.
int GetAreaWorthIcon(int area);
