// The computer player's grouping of the area grid into land- and sea-connected groups.
#pragma once

#include "data/campaign_types.h"

/// `GroupAreasByLand`: the land-group number (1, 2, ...) of every area index, 0 for an area in
/// no group. Each area with a land link or the capital flag that has no group yet starts the
/// next group over its land reach for camp 0 and range 63; later groups may renumber later
/// areas, never earlier ones.
void GroupAreasByLand(int groups[kAreaCount]);
/// `GroupAreasBySea`: the same over sea links and the port flag with the navy reach.
void GroupAreasBySea(int groups[kAreaCount]);
