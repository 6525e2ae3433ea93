// Area grid geometry and evaluation maps of the strategic plan.
#include "think/area_maps.h"

#include <algorithm>
#include <array>

#include "data/area_summaries.h"
#include "data/game_block.h"
#include "rules/division_records.h"
#include "think/division_tests.h"

namespace {

// Steps between neighbouring areas of the grid and fills maps with one number per area from the
// area, camp and division tables. The global tables are only read, and each result goes into the
// caller's array. The step functions answer -1 for anything off the grid, and the spreading maps
// rely on that at the edges. Links between areas decide how far a division's strength counts
// beyond the area it stands in.
struct GridStep {
    int row, column;
};
// Clockwise from straight up, so even directions are straight and odd ones diagonal. The four-way
// directions are these halved, and they also number the link bits, so the order can't change
// alone.
constexpr std::array<GridStep, 8> kSteps8 = {{{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}}};

bool Owns(int area, int camp) { return Areas[area].owner == camp; }

/// Calls f(division) for every division record in use that stands on the grid.
template <typename F>
void ForEachPlacedDivision(F f)
{
    for (int i = 0; i < kDivisionCount; ++i) {
        const Division& d = Divisions[i];
        if (d.camp != 0 && DivisionAreaIndex(d) >= 0) f(d);
    }
}

}  // namespace

// Works on column and row separately, so a step over the right edge gives -1 instead of the next
// row's first area. On eight columns, area 27 in direction 1 goes to column 4, row 2, which is
// area 20.
int StepArea8(int area, int direction)
{
    if (!IsAreaIndexValid(area) || direction < 0 || direction >= 8) return -1;
    const int column = area % kAreaColumns + kSteps8[direction].column;
    const int row = area / kAreaColumns + kSteps8[direction].row;
    return IsAreaCell(column, row) ? AreaIndexOf(column, row) : -1;
}

int StepArea4(int area, int direction) { return direction >= 0 && direction < 4 ? StepArea8(area, direction * 2) : -1; }

int GetAreaDir8(int from, int to)
{
    // The test for to >= 0 is needed because a step off the grid gives -1, which would otherwise
    // match a target of -1.
    for (int d = 0; d < 8; ++d)
        if (to >= 0 && StepArea8(from, d) == to) return d;
    return -1;
}

// Diagonal neighbours are odd directions and give -1, like areas that don't touch.
int GetAreaDir4(int from, int to)
{
    const int d8 = GetAreaDir8(from, to);
    return d8 >= 0 && d8 % 2 == 0 ? d8 / 2 : -1;
}

// Armies may use a land or a road link and navies need a sea link. Air types pass in all four
// directions without a look at the grid's edge, so callers find the neighbour with StepArea4
// first.
int IsAreaLinked(int area, int direction, int type)
{
    if (!IsAreaIndexValid(area) || direction < 0 || direction >= 4) return 0;
    const Area& a = Areas[area];
    const uint8_t bit = uint8_t(1u << direction);
    switch (type) {
    case kDivisionArmy: return ((a.landLinks | a.roadLinks) & bit) ? 1 : 0;
    case kDivisionNavy: return (a.seaLinks & bit) ? 1 : 0;
    case kDivisionAirForce:
    case kDivisionNavalAir:
    case kDivisionNavalHeli: return 1;
    default: return 0;
    }
}

void GetAreaOwners(AreaMap map)
{
    for (int a = 0; a < kAreaCount; ++a) map[a] = Areas[a].owner;
}

void GetCapitalMap(AreaMap map)
{
    std::fill(map, map + kAreaCount, 0);
    for (int c = 1; c <= kCampCount; ++c) {
        // Stored from 1, so 0 for no capital becomes -1 and is skipped.
        const int field = Camps[c - 1].capitalArea;
        if (IsAreaIndexValid(field - 1)) map[field - 1] = c;
    }
}

void GetAirportMap(AreaMap map)
{
    constexpr int kAirportClass = 5;
    for (int a = 0; a < kAreaCount; ++a)
        map[a] = (Areas[a].flags & kAreaAirfield) ? AreaBuildingTable[a][kAirportClass] : 0;
}

// Whole percentages of the camp's own building total, given for foreign areas too. If the camp
// owns areas with 30 and 10 buildings, these get 75 and 25, and a foreign area with 60 gets 150. A
// total of 0 gives 0 everywhere.
void GetIncomeShareMap(AreaMap map, int camp)
{
    int total = 0;
    for (int a = 0; a < kAreaCount; ++a)
        if (Owns(a, camp)) total += Areas[a].buildingCount;
    for (int a = 0; a < kAreaCount; ++a) map[a] = total == 0 ? 0 : Areas[a].buildingCount * 100 / total;
}

// A foreign capital starts at 1. In areas owned by another camp, that owner's divisions add their
// full strength, or half from a neighbouring area it also owns: straight neighbours need a link,
// diagonal ones an air force. Strength 10 inside and 7 next door make 10 + 3 = 13.
void GetDangerMap(int camp, AreaMap map)
{
    AreaMap capitals;
    GetCapitalMap(capitals);
    for (int a = 0; a < kAreaCount; ++a) {
        map[a] = capitals[a] != 0 && capitals[a] != camp ? 1 : 0;
        const int owner = Areas[a].owner;
        if (owner == 0 || owner == camp) continue;
        ForEachPlacedDivision([&](const Division& d) {
            if (d.camp != owner) return;
            const int at = DivisionAreaIndex(d);
            if (at == a) {
                map[a] += d.strength;
                return;
            }
            const int d8 = GetAreaDir8(a, at);
            if (d8 < 0 || !Owns(at, owner)) return;
            if (d8 % 2 == 0 && IsAreaLinked(a, d8 / 2, d.type)) map[a] += d.strength / 2;
            if (d8 % 2 == 1 && d.type == kDivisionAirForce) map[a] += d.strength / 2;
        });
    }
}

// Each foreign division spreads on its own and the results are summed. Strength 40 gives 20, 10,
// 5, 2 and 1 along a chain, then halving reaches 0 and stops it. An area that has a value keeps it
// in later passes, so every further pass must fill an empty area and the loop ends.
void GetInfluenceMap(int camp, AreaMap map)
{
    std::fill(map, map + kAreaCount, 0);
    int occupied[kAreaCount];
    for (int a = 0; a < kAreaCount; ++a) occupied[a] = CountAllDivisionsInArea(a);
    ForEachPlacedDivision([&](const Division& d) {
        if (d.camp == camp) return;
        int w[kAreaCount] = {};
        w[DivisionAreaIndex(d)] = d.strength;
        for (bool changed = true; changed;) {
            changed = false;
            for (int a = 0; a < kAreaCount; ++a) {
                if (w[a] != 0) continue;
                for (int dir = 0; dir < 4; ++dir) {
                    const int n = StepArea4(a, dir);
                    // The condition is on n, where the value comes from: an area occupied and not
                    // owned by the division's camp can receive a value but doesn't pass it on.
                    if (n < 0 || !(Owns(n, d.camp) || occupied[n] == 0) || !IsAreaLinked(a, dir, d.type)) continue;
                    if (w[n] / 2 > w[a]) {
                        w[a] = w[n] / 2;
                        changed = true;
                    }
                }
            }
        }
        for (int a = 0; a < kAreaCount; ++a) map[a] += w[a];
    });
}

namespace {

/// Adds every area's value once to its neighbours of the same owner that `reaches` allows.
template <typename Reaches>
void SpreadOnce(AreaMap layer, int directions, Reaches reaches)
{
    // Gains are collected apart so that all areas give their original value. Linked neighbours
    // with 10 and 4 both end at 14, and nothing travels two steps.
    int gain[kAreaCount] = {};
    for (int a = 0; a < kAreaCount; ++a) {
        if (layer[a] == 0) continue;
        for (int d = 0; d < directions; ++d) {
            const int n = directions == 4 ? StepArea4(a, d) : StepArea8(a, d);
            if (n >= 0 && Areas[n].owner == Areas[a].owner && reaches(a, d)) gain[n] += layer[a];
        }
    }
    for (int a = 0; a < kAreaCount; ++a) layer[a] += gain[a];
}

}  // namespace

// Naval aircraft count towards the navy layer and spread over sea links with it; the air layer
// spreads diagonally too and needs only a common owner.
void GetStrengthLayers(AreaMap army, AreaMap navy, AreaMap air)
{
    std::fill(army, army + kAreaCount, 0);
    std::fill(navy, navy + kAreaCount, 0);
    std::fill(air, air + kAreaCount, 0);
    ForEachPlacedDivision([&](const Division& d) {
        const int a = DivisionAreaIndex(d);
        if (d.type == kDivisionArmy) army[a] += d.strength;
        if (d.type == kDivisionNavy || d.type == kDivisionNavalAir || d.type == kDivisionNavalHeli) navy[a] += d.strength;
        if (d.type == kDivisionAirForce) air[a] += d.strength;
    });
    SpreadOnce(army, 4, [](int a, int d) { return IsAreaLinked(a, d, kDivisionArmy) != 0; });
    SpreadOnce(navy, 4, [](int a, int d) { return IsAreaLinked(a, d, kDivisionNavy) != 0; });
    SpreadOnce(air, 8, [](int, int) { return true; });
}

void GetPlannedOwnerMap(AreaMap map)
{
    GetAreaOwners(map);
    for (bool grew = true; grew;) {
        grew = false;
        // Each pass reads the old map and writes this copy, so the index order has no effect.
        // Linked areas 1, 0, 0, 2 become 1, 1, 2, 2 in one pass.
        AreaMap next;
        std::copy(map, map + kAreaCount, next);
        for (int a = 0; a < kAreaCount; ++a) {
            if (map[a] != 0) continue;
            int only = 0;
            for (int d = 0; d < 4; ++d) {
                const int n = StepArea4(a, d);
                if (n < 0 || map[n] == 0) continue;
                if (!IsAreaLinked(a, d, kDivisionArmy) && !IsAreaLinked(a, d, kDivisionNavy)) continue;
                if (only != 0 && map[n] != only) {
                    // Two different owners leave the area unclaimed; stopping here keeps a further
                    // neighbour from overwriting the -1.
                    only = -1;
                    break;
                }
                only = map[n];
            }
            if (only > 0) {
                next[a] = only;
                grew = true;
            }
        }
        std::copy(next, next + kAreaCount, map);
    }
}

// Foreign divisions that aren't carried decide. One that opens the area to this type outweighs all
// others, and an area without any is free. A navy alone keeps an army out, but a navy together
// with an army lets it in.
int CanDivisionEnterArea(int camp, int type, int area)
{
    if (area == -1) return 1;
    if (!IsAreaIndexValid(area)) return 0;
    bool open = false, held = false;
    for (int i = 0; i < kDivisionCount; ++i) {
        const Division& d = Divisions[i];
        if (d.camp == 0 || d.camp == camp || d.carrier != 0 || DivisionAreaIndex(d) != area) continue;
        bool opens = false;
        if (type == kDivisionArmy) opens = d.type == kDivisionArmy || d.type == kDivisionAirForce || d.type == kDivisionNavalAir;
        else if (type == kDivisionNavy || type == kDivisionNavalHeli) opens = d.type == kDivisionNavy;
        (opens ? open : held) = true;
    }
    // For the remaining types nothing can open an area, so they get 0 for every area on the grid.
    if (type != kDivisionArmy && type != kDivisionNavy && type != kDivisionNavalHeli) held = true;
    return open || !held ? 1 : 0;
}
