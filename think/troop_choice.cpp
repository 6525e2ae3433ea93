// Troop choice for the computer camps' divisions.
#include "think/troop_choice.h"

#include <algorithm>
#include <vector>

#include "data/game_block.h"
#include "data/random.h"
#include "rules/division_builder.h"
#include "rules/division_records.h"
#include "think/division_tests.h"
#include "think/forces.h"

namespace {

constexpr int kSlots = kDivisionTroops;
// Column of `thinkValues` that limits hangar troops; the same column serves composition 6.
constexpr int kNavalAirColumn = 6;
/// The first composition of each division type; armies, navies and air forces have two.
constexpr int kBaseComposition[kDivisionTypeCount] = {0, 2, 4, 6, 7};

int CompositionLimit(int mark, int column) { return Marks[mark].thinkValues[column]; }

// The limits are inclusive maxima: a division still short of a composition's numbers fits it too.
bool FitsComposition(const int counts[kMarkCount], int column)
{
    for (int m = 0; m < kMarkCount; ++m)
        if (counts[m] > CompositionLimit(m, column)) return false;
    return true;
}

// Unit types count from 1. `UnitIndexes` is indexed by the type itself, `UnitTypes` by the type
// less 1. An empty slot's -1 gives mark -1.
int UnitTypeMark(int unitType) { return unitType >= 1 && unitType <= kUnitTypeCount ? UnitIndexes[unitType].mark : -1; }

/// The carrier's free hangar slot kinds: every hangar troop's first "cmx" non-zero slot kinds,
/// less one matching slot per troop it carries already.
std::vector<uint8_t> FreeHangarSlots(int carrier)
{
    // One entry per slot, so equal kinds appear repeatedly; their order decides which slot a
    // carried troop uses up.
    std::vector<uint8_t> slots;
    const Division* c = DivisionAt(carrier);
    if (!c) return slots;
    for (uint16_t t : c->troops) {
        if (t < 1 || t > kTroopCount || Troops[t - 1].cmx == 0) continue;
        const int type = Troops[t - 1].unitType;
        if (type < 1 || type > kUnitTypeCount) continue;
        const int n = std::min<int>(Troops[t - 1].cmx, kCarrierSlots);
        for (int k = 0; k < n; ++k)
            if (UnitTypes[type - 1].carrierSlots[k] != 0) slots.push_back(UnitTypes[type - 1].carrierSlots[k]);
    }
    for (uint8_t no : c->cargo) {
        const Division* carried = DivisionByNo(no);
        if (!carried) continue;
        for (uint16_t t : carried->troops) {
            if (t < 1 || t > kTroopCount) continue;
            const int type = Troops[t - 1].unitType;
            if (type < 1 || type > kUnitTypeCount) continue;
            const uint8_t cargoClass = UnitTypes[type - 1].cargoClass;
            // Kinds and cargo classes are bit masks, and one shared bit is a match. The first
            // match goes: with slots {3, 1}, a troop of class 1 removes the 3 and leaves the 1. A
            // troop that matches none removes nothing.
            auto slot = std::find_if(slots.begin(), slots.end(), [cargoClass](uint8_t kind) { return (kind & cargoClass) != 0; });
            if (slot != slots.end()) slots.erase(slot);
        }
    }
    return slots;
}

/// Whether every fieldable unit type of the mark has a cargo class the slot kind takes.
bool MarkFitsSlot(int camp, int mark, uint8_t kind)
{
    int list[kDevelopEntries];
    // Needed because `all_of` answers true for an empty list.
    const int n = ListCampUnitTypesByMark(camp, mark, list);
    if (n == 0) return false;
    // All types must fit, not just one, because `ChooseDivisionUnitTypes` later picks at random
    // among the mark's types.
    return std::all_of(list, list + n, [kind](int type) { return (UnitTypes[type - 1].cargoClass & kind) != 0; });
}

/// Each free hangar slot becomes a want of the fitting mark with the most room left under its
/// naval-air limit (the lowest mark on ties); a slot no mark fits stays empty.
void QuotaFromHangars(int camp, int carrier, int want[kMarkCount])
{
    bool fieldable[kMarkCount];
    for (int m = 0; m < kMarkCount; ++m) {
        int list[kDevelopEntries];
        fieldable[m] = CompositionLimit(m, kNavalAirColumn) > 0 && ListCampUnitTypesByMark(camp, m, list) > 0;
    }
    for (uint8_t kind : FreeHangarSlots(carrier)) {
        int best = -1, bestRoom = 0;
        for (int m = 0; m < kMarkCount; ++m) {
            if (!fieldable[m] || !MarkFitsSlot(camp, m, kind)) continue;
            // Counts the wants given to earlier slots, so `want` must come in zeroed. With limits
            // 3 and 2 and slots that both marks fit, the picks go first, first (tie at 2), second,
            // first, second; then no room is left and further slots stay empty.
            const int room = CompositionLimit(m, kNavalAirColumn) - want[m];
            if (room > bestRoom) best = m, bestRoom = room;
        }
        if (best >= 0) ++want[best];
    }
}

int FirstFreeSlot(const int usable[kSlots], const int slots[kSlots])
{
    // A slot is free when it holds -1 and the caller marked it usable.
    for (int s = 0; s < kSlots; ++s)
        if (slots[s] == -1 && usable[s] != 0) return s;
    return -1;
}

}  // namespace

int ClassifyDivision(int type, const int counts[kMarkCount])
{
    if (type < 0 || type >= kDivisionTypeCount) return 0;
    const int base = kBaseComposition[type];
    // A navy made up of transports alone is recognised before the limits are tested; one with any
    // other mark is classified like the rest.
    if (type == kDivisionNavy && counts[kTransportMark] > 0) {
        bool others = false;
        for (int m = 0; m < kMarkCount; ++m) others = others || (m != kTransportMark && counts[m] > 0);
        if (!others) return kTransportComposition;
    }
    // Later types have a single composition, so `base + 1` would belong to another type.
    if (type > kDivisionAirForce) return base;
    // The first composition wins when both fit, as with a division of few troops; only one that
    // exceeds both is decided at random.
    if (FitsComposition(counts, base)) return base;
    if (FitsComposition(counts, base + 1)) return base + 1;
    return base + RandomBelow(2);
}

int ChooseDivisionComposition(int camp, int type)
{
    switch (type) {
    case kDivisionArmy: return RandomBelow(2);
    case kDivisionNavy: {
        // Drawn before the transport test, so the random sequence advances by one draw whichever
        // way the test goes.
        const int r = RandomBelow(2);
        // With a limit of 10 the camp needs at least 9 divisions before a transport division is
        // considered.
        const bool transport = HasOverseasRival(camp) && CountCampDivisions(camp, nullptr, nullptr) > GetDivisionLimit() - 2 &&
                               IsLandGroupConquered(camp, -1) && !CampHasTransport(camp);
        return transport ? kTransportComposition : 2 + r;
    }
    case kDivisionAirForce: return 4 + RandomBelow(2);
    case kDivisionNavalAir: return 6;
    case kDivisionNavalHeli: return 7;
    default: return 0;
    }
}

void GetMarkQuota(int camp, int, int composition, int want[kMarkCount], int carrier)
{
    std::fill(want, want + kMarkCount, 0);
    // A carrier (0 or above) overrides the composition: the wants then come from its free hangar
    // slots alone.
    if (carrier >= 0) {
        QuotaFromHangars(camp, carrier, want);
        return;
    }
    if (composition == kTransportComposition) {
        want[kTransportMark] = kSlots;
        return;
    }
    // Any other composition leaves all wants at 0, so no mark is picked.
    if (composition < 0 || composition > 7) return;
    for (int m = 0; m < kMarkCount; ++m) want[m] = CompositionLimit(m, composition);
}

// `list` needs room for `kDevelopEntries` types. Only entries with cost 0, of the camp's own
// series and not marked never available, are listed.
int ListCampUnitTypesByMark(int camp, int mark, int list[])
{
    if (!IsCampNoValid(camp)) return 0;
    int n = 0;
    const int series = Camps[camp - 1].series;
    for (const DevelopEntry& e : DevelopLists[camp - 1].entries) {
        if (e.cost != 0 || e.unitType < 1 || e.unitType > kUnitTypeCount) continue;
        const UnitIndex& u = UnitIndexes[e.unitType];
        if (u.series == series && u.mark == mark && u.availability != kNeverAvailable) list[n++] = e.unitType;
    }
    return n;
}

int DropTooDearUnitTypes(int count, int32_t money, int list[])
{
    // Compacts the list in place, keeping its order, and answers the new count; what lies behind
    // that count is no longer meaningful. A price equal to the money stays.
    return int(std::remove_if(list, list + count, [money](int type) { return UnitIndexes[type].price > money; }) - list);
}

int PickTopQuotaMark(const int open[kMarkCount], const int want[kMarkCount])
{
    int best = -1;
    // The strict comparison gives ties to the lowest mark; marks that want nothing are never
    // picked, so -1 ends the caller's loop.
    for (int m = 0; m < kMarkCount; ++m)
        if (open[m] != 0 && want[m] > 0 && (best < 0 || want[m] > want[best])) best = m;
    return best;
}

// Fills the free usable slots with unit types, largest quota first, and takes their prices from
// `money`. `slots` holds -1 where empty; the answer counts the troops already there as well as the
// new ones.
int ChooseDivisionUnitTypes(int camp, int type, const int usable[kSlots], int slots[kSlots], int32_t& money, int carrier)
{
    if (usable[0] == 0) return 0;
    int counts[kMarkCount] = {};
    int filled = 0;
    for (int s = 0; s < kSlots; ++s)
        if (slots[s] != -1) {
            ++filled;
            const int mark = UnitTypeMark(slots[s]);
            if (mark >= 0 && mark < kMarkCount) ++counts[mark];
        }
    int slot = FirstFreeSlot(usable, slots);
    if (slot < 0) return filled;
    // A division that already has troops keeps to the composition they suggest; an empty one gets
    // a fresh choice.
    const int composition = filled > 0 ? ClassifyDivision(type, counts) : ChooseDivisionComposition(camp, type);
    int want[kMarkCount];
    GetMarkQuota(camp, type, composition, want, carrier);
    // Wants of marks with no fieldable type, handed out again in the second pass.
    int carry = 0;
    for (int pass = 0; pass < 2; ++pass) {
        int open[kMarkCount];
        std::fill(open, open + kMarkCount, 1);
        // The step closes the mark on `continue` too, so each mark comes up at most once per pass.
        for (int m; (m = PickTopQuotaMark(open, want)) >= 0; open[m] = 0) {
            int n = want[m];
            // The first mark in quota order takes the whole carry, and a mark without types passes
            // it on. With wants 5, 3 and 2 where the second mark has no types, pass 0 carries 3
            // and pass 1 offers the first mark 3 more.
            if (pass == 1) n = carry, carry = 0;
            int list[kDevelopEntries];
            int count = ListCampUnitTypesByMark(camp, m, list);
            if (count == 0) {
                carry += n;
                continue;
            }
            // Done after the carry test: wants dropped for lack of money are not carried to other
            // marks.
            count = DropTooDearUnitTypes(count, money, list);
            for (int i = 0; i < n && count > 0; ++i) {
                const int pick = list[RandomBelow(count)];
                slots[slot] = pick;
                ++filled;
                money -= UnitIndexes[pick].price;
                slot = FirstFreeSlot(usable, slots);
                if (slot < 0) return filled;
                // The purchase shrank `money`, so the list is filtered again before the next pick;
                // this keeps `money` from going below 0 through a purchase.
                count = DropTooDearUnitTypes(count, money, list);
            }
        }
    }
    return filled;
}
