// Sea transport of the computer camps' divisions.
#include "think/sea_transport.h"

#include <cstdint>
#include <vector>

#include "data/game_block.h"
#include "rules/division_records.h"
#include "think/area_groups.h"
#include "think/area_maps.h"
#include "think/area_route.h"
#include "think/division_tests.h"
#include "think/plan_moves.h"
#include "think/strategy_plan.h"

namespace {

// Starting bound of the lowest-reach searches. They compare with <=, so a reach of 99 can still
// win and a higher one cannot.
constexpr int kFarAway = 99;
constexpr int kNoDanger = 9999;

/// The group value of a division type in every area: land groups for armies, sea groups for
/// navies, airports for the air types, 1 everywhere for naval helicopters (they fly).
void GroupMapOfType(int type, AreaMap map)
{
    // FindMeetingArea reads value 0 as "cannot stand here" and compares the other values for
    // equality. The default gives one shared value to the whole grid, so a side of that type never
    // narrows the choice.
    switch (type) {
    case kDivisionArmy: GroupAreasByLand(map); break;
    case kDivisionNavy: GroupAreasBySea(map); break;
    case kDivisionAirForce:
    case kDivisionNavalAir: GetAirportMap(map); break;
    default:
        for (int a = 0; a < kAreaCount; ++a) map[a] = 1;
    }
}

// A division without an area reads as 0 and is therefore drawn early from the candidates;
// FindMeetingArea then finds no place for it.
int ReachValue(const ReachMap reach, int area) { return area >= 0 ? reach[area] : 0; }

/// Sends division `d` one route step toward `goal`; answers the step, -1 when not sent.
int StepToward(int camp, int d, int goal, StrategyRun& run)
{
    const Division& div = Divisions[d];
    ReachMap reach;
    const int from = DivisionAreaIndex(div);
    if (!GetTypeReach(div.type, from, reach)) return -1;
    const int next = FindAreaRoute(camp, div.type, from, goal, reach, run.counts, 0);
    // Nothing has been sent at either early return, so the callers put the pair on the done list
    // only after a step of 0 or more.
    if (next < 0) return -1;
    SendDivision(d, next, run, false);
    return next;
}

}  // namespace

// Takes the armies in index order. One stays aboard where its land group is already conquered or
// the area is full.
void PlanDivisionUnloading(int camp, StrategyRun& run)
{
    for (int i = 0; i < kDivisionCount; ++i) {
        const Division& d = Divisions[i];
        if (d.camp != camp || d.type != kDivisionArmy || d.carrier == 0) continue;
        const int at = DivisionAreaIndex(d);
        if (at < 0 || IsLandGroupConquered(camp, i) || run.counts[at] >= kAreaDivisionLimit) continue;
        // Counted at once: with one place left, the first army takes it and the next one stays
        // aboard.
        if (UnloadDivision(i)) ++run.counts[at];
    }
}

int FindMeetingArea(int cargoArea, int carrier, int cargo, const int counts[])
{
    const Division* b = DivisionAt(carrier);
    const Division* c = DivisionAt(cargo);
    if (!b || !c || !IsAreaIndexValid(cargoArea)) return -1;
    AreaMap gB, gC;
    GroupMapOfType(b->type, gB);
    GroupMapOfType(c->type, gC);
    // The cargo's own area wins without a look at the carrier's reach, as long as it has room and
    // both types can stand there.
    if (counts[cargoArea] < kAreaDivisionLimit && gB[cargoArea] != 0 && gC[cargoArea] != 0) return cargoArea;
    ReachMap reach;
    const int from = DivisionAreaIndex(*b);
    if (from < 0 || !GetTypeReach(b->type, from, reach)) return -1;
    int best = -1, bestValue = kFarAway;
    for (int p = 0; p < kAreaCount; ++p) {
        // Both group values must be nonzero and equal to those of the cargo's area. If either is 0
        // there, nothing can match and the answer is -1, so this search finds a place only when
        // the cargo's area is full.
        if (gB[p] == 0 || gC[p] == 0 || gB[p] != gB[cargoArea] || gC[p] != gC[cargoArea] || counts[p] > 2) continue;
        if (reach[p] <= bestValue) best = p, bestValue = reach[p];
    }
    return best;
}

// The carrier goes first. The cargo is sent when the carrier already stands at the meeting area,
// is on the done list or got no route.
int MoveDivisionPairToMeet(int camp, StrategyRun& run, int carrier, int cargo)
{
    const Division& b = Divisions[carrier];
    const Division& c = Divisions[cargo];
    const int meet = FindMeetingArea(DivisionAreaIndex(c), carrier, cargo, run.counts);
    int result = DivisionAreaIndex(b);
    if (meet < 0) return result;
    if (meet != DivisionAreaIndex(b) && !IsInDoneList(run.done, carrier)) {
        // An air carrier is not moved here, and its cargo is not sent either.
        if (b.type == kDivisionAirForce || b.type == kDivisionNavalAir) return result;
        const int next = StepToward(camp, carrier, meet, run);
        if (next >= 0) {
            // Marking both also keeps the cargo from being sent by the block below in the same
            // call, provided the done list had room.
            AddToDoneList(run.done, carrier);
            AddToDoneList(run.done, cargo);
            // The caller goes on with the carrier's target instead of the area it is leaving.
            result = next;
        }
    }
    if (meet != DivisionAreaIndex(c) && !IsInDoneList(run.done, cargo)) {
        if (c.type == kDivisionAirForce || c.type == kDivisionNavalAir) return result;
        if (StepToward(camp, cargo, meet, run) >= 0) {
            AddToDoneList(run.done, carrier);
            AddToDoneList(run.done, cargo);
        }
    }
    return result;
}

// Handles the carriers with hangar troops one after another; `visited` gives each a single turn,
// which ends the outer loop.
void PlanTransportLoading(int camp, StrategyRun& run)
{
    std::vector<bool> visited(kDivisionCount, false);
    for (;;) {
        int carrier = -1;
        for (int i = 0; i < kDivisionCount && carrier < 0; ++i)
            if (Divisions[i].camp == camp && Divisions[i].carrier == 0 && !visited[i] && HasHangarTroops(i)) carrier = i;
        if (carrier < 0) return;
        visited[carrier] = true;
        int cArea = DivisionAreaIndex(Divisions[carrier]);
        std::vector<int> candidates;
        for (int d = 0; d < kDivisionCount; ++d) {
            const Division& div = Divisions[d];
            if (div.camp != camp || div.carrier != 0 || d == carrier || AreLoadedTogether(d, carrier)) continue;
            if (div.type == kDivisionNavy || div.type == kDivisionAirForce) continue;
            // An army is cargo only once its land group is conquered, the reverse of the test that
            // puts armies ashore in PlanDivisionUnloading.
            if (div.type == kDivisionArmy && !IsLandGroupConquered(camp, d)) continue;
            if (div.type > kDivisionNavalHeli || !CanLoadDivisionIfMet(d, carrier)) continue;
            candidates.push_back(d);
        }
        ReachMap reach;
        // Measured once from the carrier's starting area; it is not renewed when `cArea` changes
        // below.
        if (cArea < 0 || !GetTypeReach(Divisions[carrier].type, cArea, reach)) continue;
        while (!candidates.empty()) {
            size_t best = 0;
            int bestValue = kFarAway;
            for (size_t k = 0; k < candidates.size(); ++k) {
                const int value = ReachValue(reach, DivisionAreaIndex(Divisions[candidates[k]]));
                // On a tie the later candidate wins: reaches 3, 2, 2 pick the third. If every
                // reach is above 99, the first candidate is taken.
                if (value <= bestValue) best = k, bestValue = value;
            }
            const int cargo = candidates[best];
            candidates.erase(candidates.begin() + long(best));
            if (DivisionAreaIndex(Divisions[cargo]) == cArea) {
                if (LoadDivision(cargo, carrier)) {
                    AddToDoneList(run.done, carrier);
                    AddToDoneList(run.done, cargo);
                }
            } else {
                // Later candidates are compared with the area the carrier is now heading for.
                cArea = MoveDivisionPairToMeet(camp, run, carrier, cargo);
            }
        }
    }
}

void PlanFleetMoves(int camp, StrategyRun& run)
{
    // `navyBase` counts from 1, so a camp without one gives -1 and plans no fleet moves.
    const int home = Camps[camp - 1].navyBase - 1;
    if (!IsAreaIndexValid(home)) return;
    AreaMap danger, land, sea;
    GetDangerMap(camp, danger);
    GroupAreasByLand(land);
    GroupAreasBySea(sea);
    bool free[kAreaCount];
    for (bool& f : free) f = true;
    for (;;) {
        int fleet = -1;
        // The loop runs to the end, so the matching fleet with the highest index is taken.
        for (int i = 0; i < kDivisionCount; ++i)
            if (IsDivisionIdle(i, camp, kDivisionNavy) && !IsInDoneList(run.done, i) && IsTransportDivision(i) &&
                IsCarryingDivisions(i))
                fleet = i;
        if (fleet < 0) return;
        const int from = DivisionAreaIndex(Divisions[fleet]);
        if (from < 0) return;
        ReachMap reach;
        GetNavyReach(from, 0, kMaxReachCost, reach);
        int landing = -1, bestDanger = kNoDanger, bestReach = kFarAway;
        for (int a = 0; a < kAreaCount; ++a) {
            // A landing must be reachable coast on the home base's sea but on another landmass.
            if (!free[a] || reach[a] == 0 || land[a] == 0 || land[a] == land[home] || sea[a] == 0 || sea[a] != sea[home]) continue;
            // A later area must be no worse in both values. With danger 20 and reach 4 held,
            // danger 10 at reach 5 is refused, so index order matters.
            if (danger[a] <= bestDanger && reach[a] <= bestReach) landing = a, bestDanger = danger[a], bestReach = reach[a];
        }
        if (landing < 0) return;
        // Each round uses up one landing, even if no route is found. A fleet left idle can be
        // tried with another, and the outer loop still ends.
        free[landing] = false;
        const int next = FindAreaRoute(camp, kDivisionNavy, from, landing, reach, run.counts, 0);
        if (next >= 0) SendDivision(fleet, next, run, true);
    }
}
