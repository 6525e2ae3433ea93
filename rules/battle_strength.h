// The strength each camp brings into the current battle.
#pragma once

#include <cstdint>

#include "data/campaign_types.h"

/// `SumCampStrength`: per camp (camp c at c - 1) the strengths of its participants' troops:
/// every troop of an entry that has arrived, only the troops on the map of one still to come.
void SumCampStrength(int32_t strengths[kCampCount]);
