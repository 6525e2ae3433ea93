// The computer player's worth of each area, which the world map's value marks show.
#pragma once

#include "data/campaign_types.h"

/// `GetAreaWorth`: per area index its city buildings plus half its factory buildings.
void GetAreaWorth(int worth[kAreaCount]);
