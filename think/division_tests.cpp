// Division tests and counts of the strategic plan.
#include "think/division_tests.h"

#include <algorithm>
#include <iterator>

#include "data/game_block.h"
#include "rules/division_orders.h"
#include "rules/division_records.h"
#include "think/area_groups.h"
#include "think/troop_choice.h"

namespace {

// Answers yes/no questions and counts for planning from the shared division, troop, camp and area
// tables, working each answer out afresh and caching nothing. Divisions are passed as indexes from
// 0, while troop slots and cargo entries hold numbers from 1 with 0 for empty, so the code shifts
// by one between the two. The land tests regroup the areas through GroupAreasByLand and compare
// group ids, where 0 means no group. CanLoadDivisionIfMet alone writes to a division record, and
// it puts the old values back before returning.
constexpr int kNavalAirCargo = 3;
constexpr int kNavalHeliCargo = 4;

// Camp 0 asks for divisions of every camp; records whose own camp is 0 are skipped in either case.
bool Uncarried(const Division& d, int camp) { return d.camp != 0 && d.carrier == 0 && (camp == 0 || d.camp == camp); }

// Takes a troop number, so an empty slot (0) gives null, as does a troop whose unit type lies
// outside the table.
const UnitType* TroopUnitType(int troopNo)
{
    if (troopNo < 1 || troopNo > kTroopCount) return nullptr;
    const int type = Troops[troopNo - 1].unitType;
    return type >= 1 && type <= kUnitTypeCount ? &UnitTypes[type - 1] : nullptr;
}

int HangarBits(int troopNo)
{
    // The type check must come first, because UnitIndexes is read with the raw unit type number
    // while UnitTypes is read at that number minus one.
    const UnitType* type = TroopUnitType(troopNo);
    return type ? UnitIndexes[Troops[troopNo - 1].unitType].classBits : 0;
}

int LandGroupOfCapital(int camp, const int groups[kAreaCount])
{
    // A camp without a capital has capitalArea 0, which becomes index -1 here and ends up as group
    // 0.
    const int area = Camps[camp - 1].capitalArea - 1;
    return IsAreaIndexValid(area) ? groups[area] : 0;
}

/// The first other camp in play whose capital lies in (same) or outside (!same) the camp's land group.
int FindCapitalRival(int camp, bool same)
{
    if (!IsCampNoValid(camp)) return 0;
    int groups[kAreaCount];
    GroupAreasByLand(groups);
    // The groups are built once for all camps. The answer is just 1 or 0, never the rival's
    // number.
    const int g = LandGroupOfCapital(camp, groups);
    for (int c = 1; c <= kCampCount; ++c)
        if (c != camp && Camps[c - 1].capitalArea != 0 && (LandGroupOfCapital(c, groups) == g) == same) return 1;
    return 0;
}

}  // namespace

int CountAllDivisionsInArea(int area)
{
    return int(std::count_if(Divisions, Divisions + kDivisionCount,
                             [area](const Division& d) { return Uncarried(d, 0) && DivisionAreaIndex(d) == area; }));
}

int CountDivisionsHeadingTo(int camp, int area)
{
    return int(std::count_if(Divisions, Divisions + kDivisionCount,
                             [=](const Division& d) { return Uncarried(d, camp) && DivisionTargetIndex(d) == area; }));
}

int CountDivisionsAtArea(int camp, int area)
{
    int count = CountDivisionsHeadingTo(camp, area);
    for (int i = 0; i < kDivisionCount; ++i)
        if (Uncarried(Divisions[i], camp) && DivisionAreaIndex(Divisions[i]) == area) ++count;
    return count;
}

int IsDivisionIdle(int division, int camp, int type)
{
    const Division* d = DivisionAt(division);
    return d && d->camp == camp && (type == -1 || d->type == type) && d->carrier == 0 && !HasTargetFields(*d) ? 1 : 0;
}

int CountDivisionTroops(const uint16_t troops[kDivisionTroops]) { return CountFilledTroopSlots(troops); }

void CountDivisionMarks(const Division& division, int counts[64])
{
    std::fill(counts, counts + 64, 0);
    for (uint16_t t : division.troops) {
        if (!TroopUnitType(t)) continue;
        const int mark = UnitIndexes[Troops[t - 1].unitType].mark;
        // Marks of 64 and above are dropped, since the caller's array has exactly 64 counters.
        if (mark < 64) ++counts[mark];
    }
}

int IsTransportDivision(int division)
{
    const Division* d = DivisionAt(division);
    if (!d || d->type != kDivisionNavy) return 0;
    int counts[64];
    CountDivisionMarks(*d, counts);
    return ClassifyDivision(kDivisionNavy, counts) == kTransportComposition ? 1 : 0;
}

int IsCarryingDivisions(int division)
{
    const Division* d = DivisionAt(division);
    return d && std::any_of(std::begin(d->cargo), std::end(d->cargo), [](uint8_t c) { return c != 0; }) ? 1 : 0;
}

int AreLoadedTogether(int a, int b)
{
    const Division* da = DivisionAt(a);
    const Division* db = DivisionAt(b);
    if (!da || !db) return 0;
    // Cargo entries hold division numbers, so index 5 is searched for as 6. The largest index,
    // 127, becomes 128 and still fits the byte.
    auto carries = [](const Division& x, int y) { return std::find(std::begin(x.cargo), std::end(x.cargo), uint8_t(y + 1)) != std::end(x.cargo); };
    return carries(*da, b) || carries(*db, a) ? 1 : 0;
}

int CampHasTransport(int camp)
{
    for (int i = 0; i < kDivisionCount; ++i)
        if (Divisions[i].camp == camp && Divisions[i].type == kDivisionNavy && IsTransportDivision(i)) return 1;
    return 0;
}

int HasHangarTroops(int division)
{
    const Division* d = DivisionAt(division);
    return d && std::any_of(std::begin(d->troops), std::end(d->troops), [](uint16_t t) { return HangarBits(t) != 0; }) ? 1 : 0;
}

int CountHangarSlotsFor(int unitType, int mask)
{
    if (unitType < 1 || unitType > kUnitTypeCount) return 0;
    const UnitType& type = UnitTypes[unitType - 1];
    // A slot counts once however many bits match: kinds 1, 2 and 4 against mask 3 give 2.
    return int(std::count_if(std::begin(type.carrierSlots), std::end(type.carrierSlots),
                             [mask](uint8_t kind) { return (kind & mask) != 0; }));
}

int HasHangarRoomFor(int, int division, int type)
{
    const Division* d = DivisionAt(division);
    if (!d) return 0;
    // The masks are bit sets: 3 accepts hangar kinds with bit 1 or bit 2, 4 only those with bit 4.
    const int mask = type == kDivisionNavalAir ? kNavalAirCargo : kNavalHeliCargo;
    int room = 0;
    for (uint16_t t : d->troops)
        if ((HangarBits(t) & mask) != 0) room += CountHangarSlotsFor(Troops[t - 1].unitType, mask);
    for (uint8_t c : d->cargo)
        if (const Division* carried = DivisionByNo(c); carried && carried->type == kDivisionNavalAir)
            room -= CountDivisionTroops(carried->troops);
    return room > 0 ? 1 : 0;
}

int IsLandGroupConquered(int camp, int division)
{
    int area = -1;
    if (division == -1) area = IsCampNoValid(camp) ? Camps[camp - 1].capitalArea - 1 : -1;
    else if (const Division* d = DivisionAt(division)) area = DivisionAreaIndex(*d);
    if (!IsAreaIndexValid(area)) return 1;
    int groups[kAreaCount];
    GroupAreasByLand(groups);
    const int g = groups[area];
    // With no valid area or no land group there is nothing left to take, so the answer is 1, not
    // 0.
    if (g == 0) return 1;
    for (int a = 0; a < kAreaCount; ++a)
        if (groups[a] == g && Areas[a].owner != camp) return 0;
    return 1;
}

int HasOverseasRival(int camp) { return FindCapitalRival(camp, false); }
int HasLandRival(int camp) { return FindCapitalRival(camp, true); }

int CanLoadDivisionIfMet(int cargo, int carrier)
{
    Division* a = DivisionAt(cargo);
    Division* b = DivisionAt(carrier);
    if (!a || !b) return 0;
    // CanLoadDivision reads positions from the table itself, so the carrier is briefly placed in
    // the cargo's area. Any return added before the restore would leave the carrier displaced.
    const int8_t x = b->areaX, y = b->areaY;
    b->areaX = a->areaX;
    b->areaY = a->areaY;
    const int can = CanLoadDivision(cargo, carrier);
    b->areaX = x;
    b->areaY = y;
    return can;
}
