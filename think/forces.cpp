// Merging, filling and production of the computer camps' divisions.
#include "think/forces.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/name_tables.h"
#include "data/random.h"
#include "data/unit_jobs.h"
#include "plat/sjis.h"
#include "rules/division_builder.h"
#include "rules/division_orders.h"
#include "rules/division_records.h"
#include "rules/troop_operations.h"
#include "think/area_groups.h"
#include "think/area_maps.h"
#include "think/division_tests.h"
#include "think/strategy_plan.h"
#include "think/troop_choice.h"

namespace {

// Merges under-strength divisions of a computer camp, refills them and founds new ones, paying
// from the camp's budget. Filling and production share one path: collect troop numbers, let
// ChooseDivisionUnitTypes pick unit types and lower the money, then have WriteChosenTroops write
// the records. Pass 0 spends on behalf of areas with a share in the StrategyRun, other passes draw
// on the budget without a target area. The run's free-carrier flags are shared too, and a carrier
// claimed for one naval air division is cleared so that the next cannot claim it.
constexpr int kSlots = kDivisionTroops;
// A draw covers 122 + 0 to 122 + 127, that is commanders 122 to 249.
constexpr int kFirstDrawnPilot = 122;
constexpr int kDrawnPilots = 128;
// Sixteen bytes of text and a closing zero; the buffers start zeroed, so a name of full length
// still ends properly.
constexpr int kNameBytes = 17;
// Starting value of the carrier search: a carrier whose reach value is 99 or more is not chosen.
constexpr int kFarAway = 99;

int HomeField(const Camp& c, int home) { return home == 0 ? c.capitalArea : home == 1 ? c.navyBase : c.airBase; }

/// The area of a home field when it lies on the grid, else -1.
int HomeArea(int camp, int home)
{
    // Camp numbers and the home fields count from 1, array indexes from 0: a field of 5 means area
    // index 4, and a field of 0 becomes -1.
    const int area = HomeField(Camps[camp - 1], home) - 1;
    return IsAreaIndexValid(area) ? area : -1;
}

/// The home of each division type: army and naval helicopters the capital, navy the navy
/// home, the air types the air-force home.
constexpr int kHomeOfType[kDivisionTypeCount] = {0, 1, 2, 2, 0};

/// Reserves up to `n` free troop numbers counting upward; the rest stay 0.
void ReserveTroopNumbers(int usable[kSlots], int from, int n)
{
    // Nothing is marked as taken in the troop table; the numbers differ only because each search
    // starts one past the last find. If 3 and 7 are the first free numbers, the slots get 3, then
    // the search from 4 gives 7. Once a search fails, next stays 0 and the remaining slots get 0.
    // The numbers must be used before anything else creates troops.
    int next = 1;
    for (int s = from; s < from + n && s < kSlots; ++s) {
        const int number = next > 0 ? FindFreeTroopSlot(next) : 0;
        usable[s] = number;
        next = number > 0 ? number + 1 : 0;
    }
}

/// Names, commanders and records of the newly chosen troops, then the division record.
void WriteChosenTroops(int camp, int division, const char* name, int type, int area, const int usable[kSlots],
                       const int slots[kSlots], int oldCount, int filled)
{
    uint16_t numbers[kSlots] = {};
    char names[kSlots][kNameBytes] = {};
    for (int s = 0; s < filled; ++s) {
        numbers[s] = uint16_t(usable[s]);
        if (s >= oldCount) MakeTroopName(camp, names[s], 1);
    }
    WriteDivisionRec(camp, division, name, 0, type, area % kAreaColumns, area / kAreaColumns, filled, numbers);
    for (int s = oldCount; s < filled; ++s) {
        const int pilot = PickFreePilot(type, slots[s]);
        // Set at once so that the next draw in this loop sees the commander as taken; otherwise
        // two new troops could get the same one. A draw that fails gives 0, and the troop is
        // created with pilot 0.
        if (pilot != 0) Pilots[pilot].troop = uint16_t(usable[s]);
        CreateTroop(usable[s], camp, division, pilot, slots[s], names[s]);
    }
}

int CarriedCount(const Division& d) { return int(std::count_if(std::begin(d.cargo), std::end(d.cargo), [](uint8_t c) { return c != 0; })); }

/// The idle navy division with a set free-carrier flag and hangar room for naval air nearest
/// by `reach` (the first when `reach` is null), or -1.
int NearestFreeCarrier(int camp, const StrategyRun& run, const ReachMap* reach)
{
    int best = -1, bestValue = kFarAway;
    for (int i = 0; i < kDivisionCount; ++i) {
        if (!run.freeCarrier[i] || !IsDivisionIdle(i, camp, kDivisionNavy)) continue;
        if (CarriedCount(Divisions[i]) >= kDivisionCargoSlots || !HasHangarRoomFor(camp, i, kDivisionNavalAir)) continue;
        if (!reach) return i;
        const int at = DivisionAreaIndex(Divisions[i]);
        const int value = at >= 0 ? (*reach)[at] : 0;
        // Strictly less, so the lower record index wins among equally near carriers.
        if (value < bestValue) best = i, bestValue = value;
    }
    return best;
}

/// Whether the division may be filled next to area `target` (pass 0) or anywhere (-1).
bool MayFill(int camp, int i, int target, const bool filled[kDivisionCount])
{
    if (filled[i] || !IsDivisionIdle(i, camp, -1) || IsCarryingDivisions(i)) return false;
    const Division& d = Divisions[i];
    const int at = DivisionAreaIndex(d);
    if (at < 0 || CountDivisionTroops(d.troops) >= kSlots) return false;
    if (d.type == kDivisionNavy && !AreaHasPort(at)) return false;
    if (target < 0) return true;
    // Air divisions may reach the target from any of eight neighbouring directions. The others
    // need one of four directions and a link that their division type can use.
    if (d.type == kDivisionAirForce || d.type == kDivisionNavalAir) return GetAreaDir8(at, target) >= 0;
    const int dir = GetAreaDir4(at, target);
    return dir >= 0 && IsAreaLinked(at, dir, d.type);
}

/// The fillable division with the fewest troops (the first on ties), or -1.
int FewestTroops(int camp, int target, const bool filled[kDivisionCount])
{
    int best = -1;
    for (int i = 0; i < kDivisionCount; ++i)
        if (MayFill(camp, i, target, filled) &&
            (best < 0 || CountDivisionTroops(Divisions[i].troops) < CountDivisionTroops(Divisions[best].troops)))
            best = i;
    return best;
}

/// The area with the largest positive share not taken yet, or -1.
int LargestShare(const int32_t shares[kAreaCount], const bool taken[kAreaCount])
{
    int best = -1;
    // Strictly greater, so the lower area index wins a tie. Areas with a share of 0 or less are
    // not returned, which ends the loop in PlanDivisionFilling.
    for (int a = 0; a < kAreaCount; ++a)
        if (!taken[a] && shares[a] > 0 && (best < 0 || shares[a] > shares[best])) best = a;
    return best;
}

}  // namespace

// A record with a type outside the table counts in the total but in no type, and the percentages
// are cut to whole numbers, so they can add up to less than 100: one division in each of three
// types gives 33, 33, 33. Camp 0 always yields 0.
int CountCampDivisions(int camp, int pct[], int counts[])
{
    int byType[kDivisionTypeCount] = {};
    int total = 0;
    for (int i = 0; i < kDivisionCount; ++i)
        if (Divisions[i].camp == camp && camp != 0) {
            if (Divisions[i].type < kDivisionTypeCount) ++byType[Divisions[i].type];
            ++total;
        }
    for (int k = 0; k < kDivisionTypeCount; ++k) {
        if (pct) pct[k] = total == 0 ? 0 : byType[k] * 100 / total;
        if (counts) counts[k] = byType[k];
    }
    return total;
}

void GetCapitalRoom(int camp, int room[3])
{
    for (int home = 0; home < 3; ++home) {
        const int area = HomeArea(camp, home);
        room[home] = 0;
        if (area < 0 || Areas[area].owner != camp) continue;
        int r = kAreaDivisionLimit - CountDivisionsAtArea(camp, area);
        // Divisions on their way to the capital take up room before they arrive; for the other two
        // homes only those present count.
        if (home == 0) r -= CountDivisionsHeadingTo(camp, area);
        // Standing and arriving divisions together can exceed the limit, so the room is held at 0
        // or above.
        room[home] = std::max(r, 0);
    }
}

void GetProductionMix(int camp, int pct[3])
{
    int land[kAreaCount], sea[kAreaCount];
    GroupAreasByLand(land);
    GroupAreasBySea(sea);
    // Army starts at 1, so the total is never 0 and a camp without areas gets 100, 0, 0. An area
    // may count in several columns: three land areas, one sea area and one airfield give 4, 1, 1
    // of 6, that is 66, 16 and 16 percent.
    int count[3] = {1, 0, 0};
    for (int a = 0; a < kAreaCount; ++a) {
        if (Areas[a].owner != camp) continue;
        count[0] += land[a] != 0;
        count[1] += sea[a] != 0;
        count[2] += (Areas[a].flags & kAreaAirfield) != 0;
    }
    const int total = count[0] + count[1] + count[2];
    for (int k = 0; k < 3; ++k) pct[k] = count[k] * 100 / total;
}

int PickFreePilot(int divisionType, int unitType)
{
    // One draw without a retry: an unsuitable commander means 0 even if others are free. The job
    // has to match the unit type for army divisions only.
    const int p = kFirstDrawnPilot + RandomBelow(kDrawnPilots);
    const Pilot& pilot = Pilots[p];
    if (pilot.name[0] == 0 || pilot.troop != 0 || !IsPilotFitDivision(divisionType, p)) return 0;
    if (divisionType == kDivisionArmy && pilot.job != GetUnitTypeJob(unitType)) return 0;
    return p;
}

// Fills a's gaps in slot order from b's first remaining troop. With two gaps in a and three troops
// in b, b keeps one troop and its record.
void MergeDivisionTroops(int a, int b)
{
    Division* da = DivisionAt(a);
    Division* db = DivisionAt(b);
    if (!da || !db || a == b) return;
    for (uint16_t& slot : da->troops) {
        if (slot != 0) continue;
        uint16_t* from = std::find_if(std::begin(db->troops), std::end(db->troops), [](uint16_t t) { return t != 0; });
        if (from == std::end(db->troops)) break;
        slot = *from;
        *from = 0;
        // The troop's own link has to follow the move. It holds the division number counted from
        // 1, so index a is stored as a + 1.
        if (slot <= kTroopCount) Troops[slot - 1].division = uint8_t(a + 1);
    }
    if (CountDivisionTroops(db->troops) == 0) DeleteDivision(0, b + 1, 0);
}

void PlanDivisionMerging(int camp)
{
    for (int i = 0; i < kDivisionCount; ++i) {
        const Division& di = Divisions[i];
        if (di.camp != camp || di.carrier != 0 || CountDivisionTroops(di.troops) >= kSlots) continue;
        // Starting at i + 1 visits each pair once and moves troops towards the lower record. The
        // room in i is not tested again here: once it is full, MergeDivisionTroops finds no gap
        // and moves nothing.
        for (int j = i + 1; j < kDivisionCount; ++j) {
            const Division& dj = Divisions[j];
            if (di.camp != camp) break;
            if (dj.camp != camp || dj.type != di.type || dj.carrier != 0 || CountDivisionTroops(dj.troops) >= kSlots) continue;
            if (dj.areaX != di.areaX || dj.areaY != di.areaY) continue;
            MergeDivisionTroops(i, j);
        }
    }
}

// Packs the present troops to the front, with their unit types in slots and -1 marking places to
// fill. This closes gaps in the troop list, so a troop's slot may change. The money is passed by
// reference, so the caller can work out the cost from the difference.
int BuildDivisionTroops(int camp, int division, int area, int32_t& money)
{
    Division* d = DivisionAt(division);
    if (!d || !IsAreaIndexValid(area)) return 0;
    int usable[kSlots] = {}, slots[kSlots];
    std::fill(slots, slots + kSlots, -1);
    int old = 0;
    for (uint16_t t : d->troops)
        if (t != 0) {
            usable[old] = t;
            slots[old++] = t <= kTroopCount ? Troops[t - 1].unitType : 0;
        }
    // Occupied slots pass their own troop numbers as usable, empty ones reserved numbers.
    ReserveTroopNumbers(usable, old, kSlots - old);
    const int filled = ChooseDivisionUnitTypes(camp, d->type, usable, slots, money, -1);
    if (filled < 1) return 0;
    char name[kNameBytes] = {};
    std::memcpy(name, d->name, sizeof d->name);
    WriteChosenTroops(camp, division, name, d->type, area, usable, slots, old, filled);
    return 1;
}

int CreateThinkDivision(int camp, int type, int area, int carrier, int32_t& money)
{
    const int record = FindFreeDivision();
    if (record < 0 || !IsAreaIndexValid(area)) return 0;
    int usable[kSlots] = {}, slots[kSlots];
    std::fill(slots, slots + kSlots, -1);
    ReserveTroopNumbers(usable, 0, kSlots);
    // Without a single free troop number the division would have no first troop, so nothing is
    // created and the money is untouched.
    if (usable[0] == 0) return 0;
    const int32_t before = money;
    const int filled = ChooseDivisionUnitTypes(camp, type, usable, slots, money, carrier);
    if (filled == 0) {
        // The choice works directly on the caller's money, so a failed attempt puts the old sum
        // back.
        money = before;
        return 0;
    }
    char utf8[64];
    // The number in the name is the camp's present division count plus one, at least two digits
    // wide: camp 2 with four divisions gets 205 between colour and type name. It is taken before
    // the record is written, and it can repeat once divisions have been lost.
    std::snprintf(utf8, sizeof utf8, "%s%d%02d%s軍団", CampColorNames[camp], camp, CountCampDivisions(camp, nullptr, nullptr) + 1,
                  DivisionTypeNames[type]);
    char name[kNameBytes] = {};
    plat::Utf8ToSjisField(utf8, name, kNameBytes - 1);
    WriteChosenTroops(camp, record, name, type, area, usable, slots, 0, filled);
    return 1;
}

void PlanDivisionFilling(int camp, StrategyRun& run, int pass)
{
    bool filled[kDivisionCount] = {};
    if (pass == 0) {
        bool taken[kAreaCount] = {};
        // Each area is tried once, marked before the search for a division, so an area without a
        // suitable neighbour cannot stall the loop. The share is spent first and the same amount
        // then leaves the budget: a share falling from 500 to 200 costs the camp 300.
        for (int a; (a = LargestShare(run.shares, taken)) >= 0;) {
            taken[a] = true;
            const int i = FewestTroops(camp, a, filled);
            if (i < 0) continue;
            filled[i] = true;
            const int32_t before = run.shares[a];
            BuildDivisionTroops(camp, i, DivisionAreaIndex(Divisions[i]), run.shares[a]);
            Camps[camp - 1].budget -= before - run.shares[a];
        }
        return;
    }
    // Without a target the weakest divisions come first and draw on the budget directly. Setting
    // filled before building ends the loop even when a division gains nothing.
    for (int i; (i = FewestTroops(camp, -1, filled)) >= 0;) {
        filled[i] = true;
        const int at = DivisionAreaIndex(Divisions[i]);
        if (Divisions[i].type == kDivisionNavalAir) {
            ReachMap reach;
            // MayFill has already refused divisions off the grid, so at is a valid starting area
            // for the reach map.
            GetNavyReach(at, 0, kMaxReachCost, reach);
            const int carrier = NearestFreeCarrier(camp, run, &reach);
            if (carrier >= 0) run.freeCarrier[carrier] = 0;
        }
        BuildDivisionTroops(camp, i, at, Camps[camp - 1].budget);
    }
}

void PlanDivisionProduction(int camp, StrategyRun& run, int pass)
{
    int mix[3];
    GetProductionMix(camp, mix);
    bool allowed[kDivisionTypeCount] = {true, true, true, true, true};
    int room[3];
    GetCapitalRoom(camp, room);
    int limit = GetDivisionLimit();
    const bool overseas = HasOverseasRival(camp);
    if (CountCampDivisions(camp, nullptr, nullptr) >= limit) return;
    if (room[2] == 0) allowed[kDivisionAirForce] = allowed[kDivisionNavalAir] = false;
    if (room[1] == 0) allowed[kDivisionNavy] = allowed[kDivisionNavalAir] = allowed[kDivisionNavalHeli] = false;
    if (!CampHasUnitTypeForDivType(camp, kDivisionNavalAir)) allowed[kDivisionNavalAir] = false;
    if (!CampHasUnitTypeForDivType(camp, kDivisionNavalHeli)) allowed[kDivisionNavalHeli] = false;
    // With a rival on land, neither a navy nor a naval helicopter division is allowed at the
    // start.
    if (HasLandRival(camp)) allowed[kDivisionNavy] = allowed[kDivisionNavalHeli] = false;
    int target = -1;
    int32_t money = Camps[camp - 1].budget;
    if (pass == 0) {
        const bool none[kAreaCount] = {};
        target = LargestShare(run.shares, none);
        if (target < 0) return;
        // Spending is bounded by the smaller of budget and share: a budget of 800 with a share of
        // 300 leaves 300 for this pass.
        money = std::min(money, run.shares[target]);
    }
    const int32_t start = money;
    const int navyHome = HomeArea(camp, 1);
    ReachMap navyReach = {};
    if (navyHome >= 0) GetNavyReach(navyHome, 0, kMaxReachCost, navyReach);
    for (;;) {
        // Room, count and percentages are read again in each round, because the division just
        // created changes all three. Each round either adds a division or strikes out the type
        // that failed, which brings the loop to an end.
        GetCapitalRoom(camp, room);
        int pct[kDivisionTypeCount];
        const int count = CountCampDivisions(camp, pct, nullptr);
        if (count >= limit) break;
        int type = -1;
        // Keeps the last free place for a navy division while an overseas rival exists and the
        // camp has no transport. With a limit of 20 this applies at 19 divisions, not at 18. If
        // the camp's land group is not conquered yet, production stops and the place stays open.
        if (count > limit - 2 && overseas && !CampHasTransport(camp)) {
            for (int k = 0; k < kDivisionTypeCount; ++k)
                if (k != kDivisionNavy) allowed[k] = false;
            if (!IsLandGroupConquered(camp, -1) || !allowed[kDivisionNavy]) break;
            type = kDivisionNavy;
        } else {
            for (int k = 0; k < 3; ++k) {
                if (!allowed[k] || room[k] <= 0 || !CanDivisionEnterArea(camp, k, target)) continue;
                // Picks the type furthest below its wanted share. A mix of 66, 16, 16 against
                // present percentages of 80, 0, 20 gives gaps of -14, 16 and -4, so navy is next;
                // on equal gaps the earlier type stays.
                if (type < 0 || mix[k] - pct[k] > mix[type] - pct[type]) type = k;
            }
            if (type < 0) break;
        }
        int carrier = -1;
        if (type == kDivisionAirForce) {
            // A free carrier turns the planned air-force division into a naval air one, which
            // starts from the same home. Without a navy home there is no reach map, and the first
            // suitable carrier is taken.
            carrier = NearestFreeCarrier(camp, run, navyHome >= 0 ? &navyReach : nullptr);
            if (carrier >= 0) {
                run.freeCarrier[carrier] = 0;
                type = kDivisionNavalAir;
            }
        }
        const int home = HomeArea(camp, kHomeOfType[type]);
        if (home >= 0 && CreateThinkDivision(camp, type, home, carrier, money)) {
            ++run.counts[home];
            allowed[type] = true;
        } else if (type == kDivisionArmy) {
            // A failed type is struck out together with its partner type so that the next rounds
            // try something else.
            allowed[kDivisionArmy] = allowed[kDivisionNavalHeli] = false;
        } else if (type == kDivisionNavy) {
            allowed[kDivisionNavy] = false;
        } else {
            allowed[kDivisionAirForce] = allowed[kDivisionNavalAir] = false;
        }
        if (std::none_of(allowed, allowed + kDivisionTypeCount, [](bool b) { return b; })) break;
        limit = GetDivisionLimit();
    }
    // The loop works on a local sum, so the budget is charged once here. Leaving the loop by break
    // still passes this line; a return from inside it would give the divisions away for free.
    Camps[camp - 1].budget -= start - money;
}
