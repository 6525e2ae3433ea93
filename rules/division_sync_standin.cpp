// Carried divisions kept with their carriers (stand-in copy until the division upkeep of the
// phase flow lands beside DestroyDivision; delete this file then).
#include "rules/division_moves.h"

#include "data/game_block.h"

namespace {

bool IsCarrierNo(int number) { return number >= 1 && number <= kDivisionCount; }

/// One pass of the carried divisions; true when a division changed.
bool SyncOnePass()
{
    for (int i = 0; i < kDivisionCount; ++i) {
        Division& d = Divisions[i];
        if (d.camp == 0 || !IsCarrierNo(d.carrier)) continue;
        const Division& carrier = Divisions[d.carrier - 1];
        if (carrier.camp != d.camp || (d.areaX == carrier.areaX && d.areaY == carrier.areaY)) continue;
        d.areaX = carrier.areaX;
        d.areaY = carrier.areaY;
        d.goalX = carrier.goalX;
        d.goalY = carrier.goalY;
        d.weekFlags |= kDivisionMoved;
        return true;
    }
    return false;
}

}  // namespace

void SyncCarriedDivisions()
{
    if (!Divisions) return;
    for (int passes = 0; passes < kDivisionCount * kDivisionCount && SyncOnePass(); ++passes) {}
}
