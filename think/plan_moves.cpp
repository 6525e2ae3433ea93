// Division moves of the strategic plan.
#include "think/plan_moves.h"

#include <algorithm>
#include <vector>

#include "data/game_block.h"
#include "rules/division_records.h"
#include "think/area_maps.h"
#include "think/area_route.h"
#include "think/division_tests.h"
#include "think/strategy_plan.h"

namespace {

// Assigns goal areas to a camp's idle divisions. Defence, conquest and attack choose greedily: a
// chosen division lowers the influence or danger figure of the area by its strength until the need
// is met or no suitable division is left. StrategyRun links the steps through counts, the
// divisions sent per area, and the done list, whose divisions conquest and attack pass over.
// Defence and conquest set the next step of a route as the goal, while air moves and attacks set
// the chosen area directly.
constexpr int kFarAway = 99;
// Picks 0 to 2 of an attack enter the target; later picks lend strength from where they stand.
constexpr int kAttackers = 3;

bool IsAirType(int type) { return type == kDivisionAirForce || type == kDivisionNavalAir; }
// Must match the types GetTypeReach fills a map for, since callers read their reach arrays for
// these types.
bool HasReachType(int type) { return type == kDivisionArmy || type == kDivisionNavy || type == kDivisionNavalHeli; }

int ReachValue(const ReachMap reach, int area) { return area >= 0 ? reach[area] : 0; }

/// Sends the division one route step toward `goal` unless the step leads into another camp's
/// area; answers whether it was sent.
bool SendToward(int camp, int division, int goal, StrategyRun& run)
{
    const Division& d = Divisions[division];
    ReachMap reach;
    if (!GetTypeReach(d.type, goal, reach)) return false;
    const int next = FindAreaRoute(camp, d.type, DivisionAreaIndex(d), goal, reach, run.counts, 0);
    // Unowned areas (owner 0) and the camp's own pass. On false the division gets no goal and is
    // not put on the done list here, so a later step may still use it.
    if (next < 0 || (Areas[next].owner != 0 && Areas[next].owner != camp)) return false;
    SendDivision(division, next, run, true);
    return true;
}

/// The idle division of the camp free for a move plan (not done, no transport, not excluded).
bool IsPlanCandidate(int camp, int i, const StrategyRun& run)
{
    return IsDivisionIdle(i, camp, -1) && !IsInDoneList(run.done, i) && !IsTransportDivision(i);
}

}  // namespace

bool GetTypeReach(int type, int area, ReachMap reach)
{
    switch (type) {
    case kDivisionArmy: GetLandReach(area, 0, kMaxReachCost, reach); return true;
    case kDivisionNavy: GetNavyReach(area, 0, kMaxReachCost, reach); return true;
    case kDivisionNavalHeli: GetAirReach(area, 0, kMaxReachCost, reach); return true;
    default: return false;
    }
}

void SendDivision(int division, int area, StrategyRun& run, bool useDoneList)
{
    Division& d = Divisions[division];
    d.goalX = int8_t(area % kAreaColumns);
    d.goalY = int8_t(area / kAreaColumns);
    // Route searches and area limits in later steps read this count, so goals should be set
    // through this function.
    ++run.counts[area];
    if (useDoneList) AddToDoneList(run.done, division);
}

bool MayEnterWithCargo(int camp, int division, int area)
{
    const Division& d = Divisions[division];
    if (CanDivisionEnterArea(camp, d.type, area)) return true;
    // A carrier barred by its own type still qualifies when one carried division may enter; cargo
    // entries without a division are skipped.
    for (uint8_t no : d.cargo)
        if (const Division* c = DivisionByNo(no); c && CanDivisionEnterArea(camp, c->type, area)) return true;
    return false;
}

// The first three picks must be non-air and come from a linked neighbour in one of four
// directions. Later picks may also be air types from any of eight directions; other types still
// need an even direction, which halves to the four-way one. For example, direction 6 tests link 3,
// while direction 3 admits air types alone.
bool CanSupportArea(int target, int from, int type, int pick)
{
    if (pick < kAttackers) {
        const int d = GetAreaDir4(target, from);
        return d >= 0 && !IsAirType(type) && IsAreaLinked(target, d, type);
    }
    const int d8 = GetAreaDir8(target, from);
    if (d8 < 0) return false;
    return IsAirType(type) || (d8 % 2 == 0 && IsAreaLinked(target, d8 / 2, type));
}

void PlanCapitalDefence(int camp, StrategyRun& run)
{
    const int cap = Camps[camp - 1].capitalArea - 1;
    if (!IsAreaIndexValid(cap)) return;
    AreaMap infl;
    GetInfluenceMap(camp, infl);
    if (infl[cap] == 0) return;
    for (int i = 0; i < kDivisionCount; ++i) {
        if (!IsDivisionIdle(i, camp, -1) || DivisionAreaIndex(Divisions[i]) != cap || IsTransportDivision(i)) continue;
        // Treats the influence figure as strength still needed. Divisions in the capital stay
        // there and are marked done until it is covered: a need of 50 with strengths 30 and 25
        // goes 50, 20, -5 and the step ends.
        infl[cap] -= Divisions[i].strength;
        AddToDoneList(run.done, i);
        if (infl[cap] < 1) return;
    }
    if (run.counts[cap] >= kAreaDivisionLimit) return;
    ReachMap reach[kDivisionTypeCount];
    for (int t : {0, 1, 4}) GetTypeReach(t, cap, reach[t]);
    std::vector<bool> picked(kDivisionCount, false);
    while (infl[cap] >= 1) {
        int best = -1, bestValue = kFarAway;
        for (int i = 0; i < kDivisionCount; ++i) {
            if (picked[i] || !IsDivisionIdle(i, camp, -1) || IsInDoneList(run.done, i) || !HasReachType(Divisions[i].type)) continue;
            const int value = ReachValue(reach[Divisions[i].type], DivisionAreaIndex(Divisions[i]));
            if (value < bestValue) best = i, bestValue = value;
        }
        if (best < 0) break;
        picked[best] = true;
        infl[cap] -= Divisions[best].strength;
    }
    // Sent after the choice is complete, because a sending changes run.counts, which the route
    // search takes in.
    for (int i = 0; i < kDivisionCount; ++i)
        if (picked[i]) SendToward(camp, i, cap, run);
}

void PlanAirForceMoves(int camp, StrategyRun& run)
{
    AreaMap owners, infl;
    GetAreaOwners(owners);
    GetInfluenceMap(camp, infl);
    for (int i = 0; i < kDivisionCount; ++i) {
        if (!IsDivisionIdle(i, camp, -1) || !IsAirType(Divisions[i].type)) continue;
        ReachMap reach = {};
        GetDivisionReach(i, reach);
        int best = -1;
        // Takes the reachable own area with the highest positive influence that is below the
        // division limit; ties keep the lower index. Since SendDivision raises the count, a filled
        // area drops out for the air divisions after it.
        for (int a = 0; a < kAreaCount; ++a)
            if (reach[a] != 0 && owners[a] == camp && run.counts[a] < kAreaDivisionLimit && infl[a] > 0 &&
                (best < 0 || infl[a] > infl[best]))
                best = a;
        if (best >= 0) SendDivision(i, best, run, false);
    }
}

void PlanAreaConquest(int camp, StrategyRun& run)
{
    const int cap = Camps[camp - 1].capitalArea - 1;
    if (!IsAreaIndexValid(cap)) return;
    AreaMap danger, planned;
    GetDangerMap(camp, danger);
    GetPlannedOwnerMap(planned);
    int targeted[kAreaCount] = {};
    for (int i = 0; i < kDivisionCount; ++i) {
        const int t = Divisions[i].camp == camp ? DivisionTargetIndex(Divisions[i]) : -1;
        if (t >= 0 && Areas[t].owner != camp) ++targeted[t];
    }
    ReachMap land, navy;
    GetLandReach(cap, 0, kMaxReachCost, land);
    GetNavyReach(cap, 0, kMaxReachCost, navy);
    // A reach of 0 means unreached. Land 5 and sea 7 give 5, land 0 and sea 7 give 7, both 0 give
    // 99.
    auto distance = [&](int a) {
        const int l = land[a], n = navy[a];
        if (l == 0 && n == 0) return kFarAway;
        if (l == 0) return n;
        if (n == 0) return l;
        return std::min(l, n);
    };
    // Pass 0 takes areas planned for the camp, pass 1 areas with positive danger. A pass ends when
    // no target is left, which must happen because a chosen area is marked as targeted even if
    // nobody can be sent.
    for (int pass = 0; pass < 2;) {
        int target = -1;
        for (int a = 0; a < kAreaCount; ++a) {
            if (Areas[a].owner == camp || targeted[a] != 0 || distance(a) == kFarAway) continue;
            if (pass == 0 ? planned[a] != camp : danger[a] <= 0) continue;
            if (target < 0 || distance(a) < distance(target) ||
                (distance(a) == distance(target) && (pass == 0 || danger[a] >= danger[target])))
                target = a;
        }
        if (target < 0) {
            ++pass;
            continue;
        }
        ++targeted[target];
        std::vector<int> movers;
        std::vector<bool> picked(kDivisionCount, false);
        ReachMap reach[kDivisionTypeCount];
        for (int t : {0, 1, 4}) GetTypeReach(t, target, reach[t]);
        for (;;) {
            int best = -1, bestValue = kFarAway;
            for (int i = 0; i < kDivisionCount; ++i) {
                if (picked[i] || !IsPlanCandidate(camp, i, run) || !MayEnterWithCargo(camp, i, target)) continue;
                const Division& d = Divisions[i];
                const int d8 = GetAreaDir8(target, DivisionAreaIndex(d));
                // A division next to the target in an even direction stays put and lends its
                // strength. With danger 60, a neighbour of 40 leaves 20, and a mover of 30 then
                // completes the need. The picked list is new for each target, so the neighbour
                // remains available for others.
                if (pass == 1 && d8 >= 0 && d8 % 2 == 0) {
                    picked[i] = true;
                    danger[target] -= d.strength;
                    continue;
                }
                if (d8 >= 0 && d8 % 2 == 1 && IsAirType(d.type)) continue;
                if (!HasReachType(d.type)) continue;
                const int value = ReachValue(reach[d.type], DivisionAreaIndex(d));
                if (value != 0 && value < bestValue) best = i, bestValue = value;
            }
            if (best < 0) break;
            picked[best] = true;
            movers.push_back(best);
            danger[target] -= Divisions[best].strength;
            if (danger[target] < 0) {
                danger[target] = 0;
                break;
            }
        }
        std::sort(movers.begin(), movers.end());
        for (int i : movers) {
            const Division& d = Divisions[i];
            ReachMap r;
            GetTypeReach(d.type, target, r);
            const int next = FindAreaRoute(camp, d.type, DivisionAreaIndex(d), target, r, run.counts, 0);
            if (next < 0 || (Areas[next].owner != 0 && Areas[next].owner != camp)) continue;
            SendDivision(i, next, run, true);
            // Takes the step's area off the pass 0 candidates, as a division is now on its way
            // there.
            planned[next] = 0;
        }
    }
}

void PlanAreaAttack(int camp, StrategyRun& run)
{
    int attacked[kAreaCount] = {};
    // Pass 0 attacks areas of PlayerCampWork, pass 1 the remaining foreign and unowned ones;
    // attacked carries over, so an area attacked in pass 0 is skipped in pass 1.
    for (int pass = 0; pass < 2; ++pass) {
        AreaMap danger;
        GetDangerMap(camp, danger);
        for (int target = 0; target < kAreaCount; ++target) {
            const int owner = Areas[target].owner;
            if (owner == camp || attacked[target] != 0 || (pass == 0 && owner != PlayerCampWork)) continue;
            std::vector<int> picks;
            std::vector<bool> picked(kDivisionCount, false);
            bool on = false;
            for (;;) {
                const int pick = int(picks.size());
                int best = -1;
                for (int i = 0; i < kDivisionCount; ++i) {
                    if (picked[i] || !IsPlanCandidate(camp, i, run) || !MayEnterWithCargo(camp, i, target)) continue;
                    const Division& d = Divisions[i];
                    if (!CanSupportArea(target, DivisionAreaIndex(d), d.type, pick)) continue;
                    if (best < 0 || d.strength > Divisions[best].strength) best = i;
                }
                if (best < 0) break;
                picked[best] = true;
                picks.push_back(best);
                danger[target] -= Divisions[best].strength;
                // Zero is not enough: danger 50 against strengths 30 and 20 leaves 0 and calls for
                // a third division.
                if (danger[target] < 0) {
                    danger[target] = -1;
                    on = true;
                    break;
                }
            }
            // Nothing has been recorded yet, so the divisions of an abandoned attack stay free for
            // the next target.
            if (!on) continue;
            for (int k = 0; k < int(picks.size()); ++k) {
                AddToDoneList(run.done, picks[k]);
                if (k >= kAttackers) continue;
                SendDivision(picks[k], target, run, false);
                ++attacked[target];
            }
        }
    }
}
