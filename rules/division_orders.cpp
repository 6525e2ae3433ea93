// Division orders and reach on the world map.
#include "data/alliances.h"
#include "rules/division_orders.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "data/rule_functions.h"
#include "plat/sjis.h"
#include "rules/division_moves.h"
#include "rules/division_records.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "shell/command_state.h"
#include "shell/message_box.h"
#include "shell/notify.h"
#include "think/area_groups.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Reach
// ---------------------------------------------------------------------------------------------

/// One of the four neighbours a reach search offers, in the order up, right, down, left.
struct ReachStep {
    int dx, dy;
    // The bit tested in the link masks of the area being left, not of the area being entered.
    uint8_t link;
};
constexpr std::array<ReachStep, 4> kReachSteps = {{{0, -1, kLinkUp}, {1, 0, kLinkRight}, {0, 1, kLinkDown}, {-1, 0, kLinkLeft}}};

/// The cost of a step across `link` out of `area`, 0 when the step is not allowed.
using StepCost = int (*)(const Area& area, uint8_t link);

// A road beats a plain land link, so a side with both bits costs 1. With range 3 an army makes
// three road steps, or one road step and one land step.
int LandStep(const Area& a, uint8_t link) { return (a.roadLinks & link) ? 1 : (a.landLinks & link) ? 2 : 0; }
int SeaStep(const Area& a, uint8_t link) { return (a.seaLinks & link) ? 1 : 0; }
// Ignores links altogether; the grid edge, the range and the owner test in SearchReach are then
// the only limits.
int FreeStep(const Area&, uint8_t) { return 1; }
int LandLinkStep(const Area& a, uint8_t link) { return (a.landLinks & link) ? 1 : 0; }

// Leaves out both 0 (unreached) and kReachStart, which is negative, so the start area never counts
// as a destination.
bool IsReached(int8_t cost) { return cost >= 1 && cost <= kMaxReachCost; }

/// The cheapest costs from `start` within `range`. Each area waits in the ring at most once at
/// a time, so the ring never overruns, and every lowered cost is passed on.
void SearchReach(int start, int camp, int range, StepCost step, ReachMap reach)
{
    std::fill(reach, reach + kAreaCount, int8_t{0});
    // Cost 0 doubles as "not reached yet". That is unambiguous because each allowed step costs at
    // least 1 and the start is never entered again.
    std::array<int, kAreaCount> cost{};
    std::array<bool, kAreaCount> queued{};
    std::array<int, kAreaCount> ring{};
    int head = 0, size = 0;
    ring[0] = start;
    size = 1;
    queued[start] = true;
    while (size > 0) {
        const int area = ring[head];
        head = (head + 1) % kAreaCount;
        --size;
        // Cleared on removal, so that an area whose cost drops later can join the ring again and
        // pass the lower cost on.
        queued[area] = false;
        const int column = area % kAreaColumns, row = area / kAreaColumns;
        for (const ReachStep& s : kReachSteps) {
            const int nx = column + s.dx, ny = row + s.dy;
            if (!IsAreaCell(nx, ny)) continue;
            const int next = AreaIndexOf(nx, ny);
            // The owner test looks at the area entered, not the one left, so a search may begin in
            // a foreign area. Camp 0 skips the test.
            if (next == start || (camp != 0 && Areas[next].owner != camp)) continue;
            const int stepCost = step(Areas[area], s.link);
            if (stepCost == 0) continue;
            const int newCost = cost[area] + stepCost;
            // Only a strictly lower cost goes on, which makes the search end. Example: a diagonal
            // neighbour first reached over two land links costs 4; two road steps found later give
            // 2, and 2 replaces 4.
            if (newCost > range || (cost[next] != 0 && cost[next] <= newCost)) continue;
            cost[next] = newCost;
            reach[next] = int8_t(newCost);
            // An area still waiting needs no second entry, since its cost is read only when it
            // leaves the ring.
            if (!queued[next]) {
                // The head has already moved past the current area, so head + size is the first
                // free place, wrapped at the end of the array.
                ring[(head + size) % kAreaCount] = next;
                ++size;
                queued[next] = true;
            }
        }
    }
}

/// Whether a camp's division may step into an area owned by `owner` across the border: any
/// area but an allied one (its own areas count as allied).
bool IsBorderOpen(int camp, int owner)
{
    // Unowned areas are open to everyone, and camp 0 may enter any area.
    if (owner == 0 || camp == 0) return true;
    // An own area is refused here because the search has already judged it: one that lay beyond
    // the range stays unreached.
    return owner != camp && !IsCampAllied(camp, owner);
}

/// Gives each neighbour of the start that the search left unreached the step cost across the
/// start's link, beyond the move range.
void BorderStep(int start, int camp, StepCost step, ReachMap reach)
{
    const int column = start % kAreaColumns, row = start / kAreaColumns;
    for (const ReachStep& s : kReachSteps) {
        const int nx = column + s.dx, ny = row + s.dy;
        if (!IsAreaCell(nx, ny)) continue;
        const int next = AreaIndexOf(nx, ny);
        // Keeps the cost the search found. This has to run after SearchReach, which clears the
        // whole map first.
        if (IsReached(reach[next])) continue;
        // The range is not compared, so an army of range 1 still gets a hostile neighbour across a
        // plain land link, at cost 2. Nothing is searched onward from such an area.
        const int stepCost = step(Areas[start], s.link);
        if (stepCost != 0 && IsBorderOpen(camp, Areas[next].owner)) reach[next] = int8_t(stepCost);
    }
}

// Last step of each reach search: marks the start and counts the destinations. Changes made to the
// map after this would not be in the count.
int FinishReach(int start, ReachMap reach)
{
    reach[start] = kReachStart;
    return int(std::count_if(reach, reach + kAreaCount, IsReached));
}

// When this fails the searches answer 0 before touching the caller's map.
bool IsSearchable(int start) { return Areas && IsAreaIndexValid(start); }

// ---------------------------------------------------------------------------------------------
// Command tests
// ---------------------------------------------------------------------------------------------

bool CarriesAny(const Division& d)
{
    return std::any_of(std::begin(d.cargo), std::end(d.cargo), [](uint8_t c) { return c != 0; });
}
int FreeCargoSlot(const Division& d)
{
    for (int s = 0; s < kDivisionCargoSlots; ++s)
        if (d.cargo[s] == 0) return s;
    return -1;
}
bool SameArea(const Division& a, const Division& b) { return a.areaX == b.areaX && a.areaY == b.areaY; }

// Only the navy is tied to a port; the other types pass in any area.
bool HasPortIfNavy(const Division& d, int area)
{
    return d.type != kDivisionNavy || (Areas[area].flags & kAreaPort) != 0;
}

/// Another uncarried division of d's camp in d's area that passes `test`.
template <class Test>
bool HasPartnerInArea(int index, Test test)
{
    // The division must be in use: comparing camps is also what skips free records, whose camp is
    // 0.
    const Division& d = Divisions[index];
    for (int i = 0; i < kDivisionCount; ++i) {
        const Division& other = Divisions[i];
        if (i == index || other.camp != d.camp || other.carrier != 0 || !SameArea(other, d)) continue;
        if (test(i, other)) return true;
    }
    return false;
}

bool MayUnloadHere(const Division& d, int area)
{
    // Standing and heading divisions share the limit. Two standing, the carrier among them, and
    // one on its way make 3, so nothing may be unloaded.
    const int room = AreaTargetCounts[area] + AreaDivisionCount[area];
    if (room >= kAreaDivisionLimit) return false;
    // One carried division that may stand here is enough to offer the command.
    return std::any_of(std::begin(d.cargo), std::end(d.cargo),
                       [area](uint8_t c) { return DivisionByNo(c) && CanDivisionTargetArea(c, area); });
}

bool PlayerHasDivisionIn(int area)
{
    return CountStandingDivisions(area, PlayerCampWork) > 0;
}

// Holds only the conditions that differ by command. CanDoDivisionCmd has already checked the
// owner, the phase, the command range and that the area is on the grid.
bool IsCommandAllowed(int index, int command, int area)
{
    const Division& d = Divisions[index];
    const bool goal = HasDivisionGoal(d);
    switch (command) {
    case kDivCmdReorganise: return !goal && d.carrier == 0 && !CarriesAny(d) && HasPortIfNavy(d, area);
    case kDivCmdDelete: return d.carrier == 0 && !CarriesAny(d);
    case kDivCmdCancelMove: return goal;
    case kDivCmdBoard:
        // The cheap tests come first, because each candidate that reaches the full CanLoadDivision
        // test copies the troop and load tables. Here i is the would-be carrier.
        return !goal && d.carrier == 0 && !CarriesAny(d) &&
               HasPartnerInArea(index, [index](int i, const Division&) { return CanLoadDivision(index, i) != 0; });
    case kDivCmdUnload: return !goal && CarriesAny(d) && MayUnloadHere(d, area);
    case kDivCmdEditTroops: return !goal;
    case kDivCmdTransfer:
        // The counter rules out lone divisions quickly; the scan then asks for a partner of the
        // same camp that has no target either.
        return !goal && AreaDivisionCount[area] >= 2 &&
               HasPartnerInArea(index, [](int, const Division& other) { return !HasDivisionGoal(other); });
    case kDivCmdBattle:
        // Depends on the area and the phase, not on the orders of the selected division: any
        // uncarried division of the player there will do.
        return TheGameState.phase == kPhaseExecute && (Areas[area].flags & kAreaContested) && PlayerHasDivisionIn(area);
    default: return false;
    }
}

void RedrawAreaOf(const Division& d)
{
    if (const int area = DivisionAreaIndex(d); area >= 0) RedrawWorldMapArea(area);
}

// ---------------------------------------------------------------------------------------------
// Trial loads
// ---------------------------------------------------------------------------------------------

/// The troop and load tables and the troop command as they stood before a trial load, put
/// back whole afterwards, so that the trial leaves no flag, link or cargo entry behind.
class TrialLoadScope {
public:
    TrialLoadScope() : command_(TheTroopCommand)
    {
        // Both tables must be loaded; CanLoadDivision checks that before it opens the scope.
        std::memcpy(troops_.data(), Troops, sizeof(Troop) * kTroopRecords);
        std::memcpy(tables_.data(), LoadTables, sizeof(LoadTable) * kLoadTableCount);
        // The member initialiser has already saved the command, so clearing its troop here is
        // undone by the destructor.
        TheTroopCommand.troop = kNoTroop;  // the command's saved state is no part of a trial
    }
    ~TrialLoadScope()
    {
        std::memcpy(Troops, troops_.data(), sizeof(Troop) * kTroopRecords);
        std::memcpy(LoadTables, tables_.data(), sizeof(LoadTable) * kLoadTableCount);
        TheTroopCommand = command_;
    }
    // A copy would write the tables back a second time when it is destroyed.
    TrialLoadScope(const TrialLoadScope&) = delete;
    TrialLoadScope& operator=(const TrialLoadScope&) = delete;

private:
    // Static, so the large tables stay off the stack. All scopes share these buffers, so two must
    // never be alive at once: the second would overwrite the first one's snapshot.
    static inline std::array<Troop, kTroopRecords> troops_{};
    static inline std::array<LoadTable, kLoadTableCount> tables_{};
    TroopCommand command_;
};

/// Loads troop number `troopNo` into the first troop of `carrier` that takes it.
bool LoadIntoFirstTaker(int troopNo, const Division& carrier)
{
    // Tries the carrier's troops in slot order and stops at the first success, which leaves the
    // troop loaded for the tests that follow.
    for (uint16_t carrierNo : carrier.troops)
        if (carrierNo != 0 && LoadTroop(troopNo, carrierNo)) return true;
    return false;
}

// Changes the live tables as it goes, so it must run inside a TrialLoadScope. Placement is first
// come, first served: a troop once placed is not moved to make room for a later one.
bool CanTroopsLoad(const Division& cargo, const Division& carrier)
{
    // Divisions already aboard are loaded first so that they use up their room. Their results are
    // ignored, since only the new division is in question.
    for (int s = 0; s < kDivisionCargoSlots; ++s)
        if (const Division* carried = DivisionByNo(carrier.cargo[s]))
            for (uint16_t troopNo : carried->troops)
                if (troopNo != 0) LoadIntoFirstTaker(troopNo, carrier);
    // A single troop that finds no place refuses the whole division; a division without troops
    // passes.
    for (uint16_t troopNo : cargo.troops)
        if (troopNo != 0 && !LoadIntoFirstTaker(troopNo, carrier)) return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------------------------

int CanDoDivisionCmd(int division, int command)
{
    const Division* d = DivisionByNo(division);
    if (d == nullptr || !Areas || d->camp != PlayerCampWork || command < 1 || command > kDivisionCommands) return 0;
    // Commands 1 to 7 belong to the strategy phase; battle is left to IsCommandAllowed, which
    // wants the execute phase.
    if (command != kDivCmdBattle && TheGameState.phase != kPhaseStrategy) return 0;
    const int area = DivisionAreaIndex(*d);
    if (area < 0) return 0;
    return IsCommandAllowed(division - 1, command, area) ? 1 : 0;
}

void EnableDivisionCmds(int division)
{
    // Everything goes off first, so the loop below only has to switch on what is allowed, and
    // division 0 leaves all of it off.
    DisableDivisionCommands();
    if (division != 0) {
        // Commands 1 to 7 map to consecutive entries, command 1 to kEntryDivisionFirst itself;
        // battle has its own entry.
        for (int c = 1; c < kDivCmdBattle; ++c)
            if (CanDoDivisionCmd(division, c)) EnableCommand(kEntryDivisionFirst + c - 1, true);
        EnableCommand(kEntryBattle, CanDoDivisionCmd(division, kDivCmdBattle) != 0);
    }
    UpdateCommandState(false);
}

// A target off the grid still counts as a goal here, although DivisionTargetIndex answers -1 for
// it.
int HasDivisionGoal(const Division& division) { return HasTargetFields(division) ? 1 : 0; }

int CanDivisionTargetArea(int division, int area)
{
    const Division* d = DivisionByNo(division);
    if (d == nullptr || !Areas || !IsAreaIndexValid(area)) return 0;
    switch (d->type) {
    case kDivisionArmy: {
        int groups[kAreaCount];
        GroupAreasByLand(groups);
        // Group 0 marks an area outside every land group, where an army cannot go.
        return groups[area] != 0 ? 1 : 0;
    }
    case kDivisionAirForce:
    case kDivisionNavalAir: return (Areas[area].flags & kAreaAirfield) ? 1 : 0;
    default: return 1;
    }
}

void SetDivisionDestination(int column, int row, int division)
{
    Division* d = DivisionByNo(division);
    if (d == nullptr || !Areas || d->camp != PlayerCampWork || !IsAreaCell(column, row)) return;
    // Choosing the present area or the present target again changes nothing, so the heading
    // counter is not touched twice.
    if ((column == d->areaX && row == d->areaY) || (column == d->goalX && row == d->goalY)) return;
    const int area = AreaIndexOf(column, row);
    ReachMap reach;
    GetDivisionReach(division - 1, reach);
    if (!IsReached(reach[area])) return;
    const int heading = AreaTargetCounts[area];
    // In an own area the divisions standing there count too; elsewhere only those heading there.
    // One standing and one heading make 2, which still admits a third.
    const int load = Areas[area].owner == d->camp ? heading + AreaDivisionCount[area] : heading;
    if (load > kAreaDivisionLimit - 1) return;
    // Must come before the goal fields change, because they tell which area's counter to lower.
    DropHeading(*d);
    d->goalX = int8_t(column);
    d->goalY = int8_t(row);
    // Tested again with the new goal: a carried division, or one that has already moved, gets the
    // target without being counted.
    if (CountsAsHeading(*d)) IncreaseCounter(AreaTargetCounts[area]);
    RedrawWorldMap();
}

void CancelDivisionMove(int division)
{
    Division* d = DivisionByNo(division);
    if (d == nullptr || !HasDivisionGoal(*d)) return;
    // Remembered for the repaint, as the target fields are about to be cleared.
    const int oldTarget = DivisionTargetIndex(*d);
    DropHeading(*d);
    ClearDivisionTarget(*d);
    RedrawAreaOf(*d);
    if (oldTarget >= 0) RedrawWorldMapArea(oldTarget);
}

int DeleteDivision(int, int division, int confirm)
{
    Division* d = DivisionByNo(division);
    if (d == nullptr) return 0;
    if (confirm) {
        const std::string name = plat::SjisFieldToUtf8(d->name, sizeof d->name);
        if (AskMessageBox(name + "を削除してよろしいですか？", "軍団の削除", kAskQuestion) != kAnswerOk) return 0;
    }
    // Both areas are read now because DestroyDivision zeroes the record.
    const int area = DivisionAreaIndex(*d);
    const int oldTarget = DivisionTargetIndex(*d);
    // A carried division left the standing counter when it was loaded, so it must not be taken off
    // again.
    if (d->carrier == 0 && area >= 0) DecreaseCounter(AreaDivisionCount[area]);
    DropHeading(*d);
    // Takes the 0-based index, while this function was given the number.
    DestroyDivision(division - 1);
    if (area >= 0) RedrawWorldMapArea(area);
    if (oldTarget >= 0) RedrawWorldMapArea(oldTarget);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Reach
// ---------------------------------------------------------------------------------------------

int GetDivisionReach(int division, ReachMap reach)
{
    const Division* d = DivisionAt(division);
    if (d == nullptr) return 0;
    const int area = DivisionAreaIndex(*d);
    if (area < 0) return 0;
    switch (d->type) {
    case kDivisionArmy: return GetLandReach(area, d->camp, d->moveRange, reach);
    case kDivisionNavy: return GetNavyReach(area, d->camp, d->moveRange, reach);
    case kDivisionAirForce:
    case kDivisionNavalAir: return GetAirBaseReach(area, d->camp, d->moveRange, reach);
    case kDivisionNavalHeli: return GetAirReach(area, d->camp, d->moveRange, reach);
    default: return 0;
    }
}

int GetLandReach(int start, int camp, int range, ReachMap reach)
{
    if (!IsSearchable(start)) return 0;
    SearchReach(start, camp, range, LandStep, reach);
    BorderStep(start, camp, LandStep, reach);
    return FinishReach(start, reach);
}

int GetNavyReach(int start, int camp, int range, ReachMap reach)
{
    if (!IsSearchable(start)) return 0;
    SearchReach(start, camp, range, SeaStep, reach);
    BorderStep(start, camp, SeaStep, reach);
    return FinishReach(start, reach);
}

int GetAirBaseReach(int start, int camp, int range, ReachMap reach)
{
    if (!IsSearchable(start)) return 0;
    // The cap keeps each cost within the range IsReached accepts.
    SearchReach(start, camp, std::min(range, kMaxReachCost), FreeStep, reach);
    // Filtering after the search lets aircraft cross own areas without an airfield and only bars
    // them from stopping there. The start is marked afterwards, so it stays marked even without an
    // airfield. There is no border step.
    for (int a = 0; a < kAreaCount; ++a)
        if (!(Areas[a].flags & kAreaAirfield)) reach[a] = 0;
    return FinishReach(start, reach);
}

int GetAirReach(int start, int camp, int range, ReachMap reach)
{
    if (!IsSearchable(start)) return 0;
    SearchReach(start, camp, range, FreeStep, reach);
    // Inside its own areas the division flies freely, but it enters a foreign neighbour only
    // across a land link, at cost 1.
    BorderStep(start, camp, LandLinkStep, reach);
    return FinishReach(start, reach);
}

// ---------------------------------------------------------------------------------------------
// Carrier divisions
// ---------------------------------------------------------------------------------------------

int LoadDivision(int division, int carrier)
{
    Division* a = DivisionAt(division);
    Division* b = DivisionAt(carrier);
    // Only the place and a free slot are checked here; whether the troops fit is answered by
    // CanLoadDivision.
    if (a == nullptr || b == nullptr || division == carrier || !SameArea(*a, *b)) return 0;
    const int slot = FreeCargoSlot(*b);
    if (slot < 0) return 0;
    const int number = division + 1;
    const bool wasCarried = a->carrier != 0;
    // A division changing carriers is first struck from the old one's list, so that two carriers
    // never both hold it.
    if (Division* old = DivisionByNo(a->carrier))
        for (uint8_t& s : old->cargo)
            if (s == number) s = 0;
    // Has to precede setting the carrier: a carried division no longer counts as heading, and its
    // target's counter would stay one too high.
    DropHeading(*a);
    // Cargo and carrier fields hold numbers, not indexes, so that 0 can mean none: index 5 is
    // stored as 6.
    b->cargo[slot] = uint8_t(number);
    a->carrier = uint8_t(carrier + 1);
    ClearDivisionTarget(*a);
    const int area = DivisionAreaIndex(*a);
    if (!wasCarried && area >= 0) DecreaseCounter(AreaDivisionCount[area]);
    MarkWorldMapArea(0);
    if (area >= 0) RedrawWorldMapArea(area);
    return 1;
}

int UnloadDivision(int division)
{
    Division* a = DivisionAt(division);
    if (a == nullptr) return 0;
    Division* carrier = DivisionByNo(a->carrier);
    if (carrier == nullptr) return 0;
    uint8_t* slot = std::find(std::begin(carrier->cargo), std::end(carrier->cargo), uint8_t(division + 1));
    // If the carrier does not list the division, the call fails before anything is changed.
    if (slot == std::end(carrier->cargo)) return 0;
    *slot = 0;
    a->carrier = 0;
    // Without this an old target would make the division count as heading though no counter was
    // raised for it.
    ClearDivisionTarget(*a);
    const int area = DivisionAreaIndex(*a);
    // Stands on the map again, so it rejoins the counter that LoadDivision took it from. The area
    // limit is not tested here but in MayUnloadHere.
    if (area >= 0) IncreaseCounter(AreaDivisionCount[area]);
    MarkWorldMapArea(0);
    if (area >= 0) RedrawWorldMapArea(area);
    return 1;
}

int CanLoadDivision(int division, int carrier)
{
    const Division* a = DivisionAt(division);
    const Division* b = DivisionAt(carrier);
    if (a == nullptr || b == nullptr || division == carrier || !SameArea(*a, *b)) return 0;
    // All cheap refusals come before the snapshot is taken.
    if (FreeCargoSlot(*b) < 0 || a->carrier != 0 || !Troops || !LoadTables) return 0;
    // Lives until the return value has been worked out, then puts the tables back.
    TrialLoadScope trial;
    return CanTroopsLoad(*a, *b) ? 1 : 0;
}

int CountFilledTroopSlots(const uint16_t troops[kDivisionTroops])
{
    return int(std::count_if(troops, troops + kDivisionTroops, [](uint16_t t) { return t != 0; }));
}
