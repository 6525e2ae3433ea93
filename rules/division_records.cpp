// Counts of divisions by area.
#include "rules/division_records.h"

int CountStandingDivisions(int area, int camp)
{
    if (!Divisions) return 0;
    int count = 0;
    for (int i = 0; i < kDivisionCount; ++i) {
        const Division& d = Divisions[i];
        // Counts from the records themselves, not from the AreaDivisionCount counter; carried
        // divisions are left out.
        if (d.camp != 0 && d.carrier == 0 && DivisionAreaIndex(d) == area && (camp == 0 || d.camp == camp)) ++count;
    }
    return count;
}

int CountHeadingDivisions(int area)
{
    if (!Divisions) return 0;
    int count = 0;
    for (int i = 0; i < kDivisionCount; ++i) {
        const Division& d = Divisions[i];
        // After a move the target fields hold the origin, so a division flagged as moved is not
        // heading there.
        if (d.camp != 0 && d.carrier == 0 && !(d.weekFlags & kDivisionMoved) && DivisionTargetIndex(d) == area) ++count;
    }
    return count;
}
