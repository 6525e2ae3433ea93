// The player's divisions heading for each area.
#include "rules/division_targets.h"

#include <algorithm>
#include <iterator>

#include "data/game_block.h"
#include "data/rule_functions.h"

// Derived data: ResolveDivisionMoves counts entries down as divisions arrive, and the rebuild
// below replaces the whole table.
uint8_t AreaTargetCounts[kAreaCount] = {};

namespace {

bool HeadsSomewhere(const Division& d)
{
    // The grid range tested here is what keeps the index in CountAreaTargetDivisions inside the
    // table.
    return d.camp == PlayerCampWork && d.carrier == 0 && d.goalX != kDivisionHolds && !(d.weekFlags & kDivisionMoved) &&
           d.goalX >= 0 && d.goalX < kAreaColumns && d.goalY >= 0 && d.goalY < kAreaRows;
}

}  // namespace

void CountAreaTargetDivisions()
{
    // Cleared before the table check, so without divisions all counters read 0.
    std::fill(std::begin(AreaTargetCounts), std::end(AreaTargetCounts), 0);
    if (!Divisions) return;
    for (int i = 0; i < kDivisionCount; ++i) {
        const Division& d = Divisions[i];
        if (d.camp == 0 || !HeadsSomewhere(d)) continue;
        uint8_t& count = AreaTargetCounts[d.goalX + kAreaColumns * d.goalY];
        // Stops at 255 instead of wrapping to 0.
        if (count < UINT8_MAX) ++count;
    }
}
