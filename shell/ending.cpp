// The ending's parade order and lines, and the staff roll's steps.
#include "shell/ending.h"

#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/master_types.h"
#include "data/name_tables.h"
#include "plat/sjis.h"

// Turns the commander table into a zero-terminated parade order, steps through it, gathers the
// text for each commander, and scrolls the staff roll. The order is built first, and each parade
// step then yields a number whose lines can be looked up. The roll works apart from this: one call
// moves its offset, and painting picks the visible lines and decides when it stops.
EndingOrder BuildEndingOrder()
{
    EndingOrder order{};
    if (!Pilots)
        return order;
    int stored = 0;
    for (int rank = kEndingTopRank; rank >= 0; --rank)
        for (int n = 1; n <= kEndingLastCommander && stored < kEndingOrderCapacity; ++n)
            if (Pilots[n].rank == rank)
                order[stored++] = static_cast<std::uint8_t>(n);
    return order;
}

ParadeStep StepParade(EndingParade& parade)
{
    constexpr int kLastPosition = kEndingOrderCapacity - 1;
    ParadeStep step;
    // The position moves before it is read: order 5, 9, 0 gives 9 first, then 5 with `finished`
    // set. The bound is tested before the array is indexed.
    if (++parade.position > kLastPosition || parade.order[parade.position] == 0) {
        parade.position = 0;
        step.finished = true;
    }
    step.commander = parade.order[parade.position];
    return step;
}

namespace {

template <std::size_t N>
std::string FieldText(const char (&field)[N])
{
    return plat::SjisFieldToUtf8(field, N);
}

void AddTroopLines(ParadeLines& lines, int troopNo)
{
    if (!IsTroopNo(troopNo) || !Troops || !TroopNames || !IsTroopRecordInUse(Troops[troopNo - 1]))
        return;
    const Troop& troop = Troops[troopNo - 1];
    // Division and troop numbers count from 1, hence the -1; the unit type indexes its table
    // directly.
    if (troop.division >= 1 && troop.division <= kDivisionCount && Divisions)
        lines.division = FieldText(Divisions[troop.division - 1].name);
    lines.troop = FieldText(TroopNames[troopNo - 1].name);
    if (troop.unitType <= kUnitTypeCount && UnitIndexes)
        lines.unitType = FieldText(UnitIndexes[troop.unitType].name);
}

}  // namespace

ParadeLines ParadeLinesOf(int commander)
{
    ParadeLines lines;
    if (!Pilots || commander < 1 || commander >= kPilotCount)
        return lines;
    const Pilot& pilot = Pilots[commander];
    lines.face = pilot.face;
    lines.name = FieldText(pilot.name);
    if (pilot.troop != 0)
        AddTroopLines(lines, pilot.troop);
    lines.rank = RankNames[pilot.rank];  // no word past the named ranks
    if (pilot.battles != 0)
        lines.battles = "参加 " + std::to_string(pilot.battles);
    lines.job = JobNames[pilot.job];
    return lines;
}

void StepStaffRoll(StaffRoll& roll) { roll.offset -= kStaffRollSpeed; }

std::vector<RollLine> PaintStaffRoll(StaffRoll& roll)
{
    std::vector<RollLine> lines;
    if (roll.stopped)
        return lines;
    for (int i = 0; i < kStaffRollLines; ++i)
        if (const int y = roll.offset + kStaffRollLineStep * i; y >= kStaffRollTopLimit && y < kStaffRollHeight)
            lines.push_back({i, y});
    // The lines span 22 * 116 = 2552 pixels, so the roll stops at offset -2468. That paint still
    // returns its lines, 112 to 115. Only painting makes this test, so steps alone never stop the
    // roll.
    if (roll.offset + kStaffRollLineStep * kStaffRollLines <= kStaffRollStopAt) {
        roll.offset = kStaffRollHeight;
        roll.stopped = true;
    }
    return lines;
}
