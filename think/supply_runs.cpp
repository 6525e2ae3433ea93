// Supply runs, the capital guard and the troop condition tests of the computer player.
#include "think/supply_runs.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/battle_cells.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/master_tables.h"
#include "rules/movement_range.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "think/order_queue.h"
#include "think/tactics_driver.h"

namespace {

// Also the answer where there is nothing to measure, so a missing store never looks like a
// shortage.
constexpr int kFullRate = 100;
constexpr int kAmmoRateFloor = 10;      ///< the lowest rate counts ammunition at least this high
constexpr int kFifthSlot = 4;
constexpr int kAmmoSlots = 4;           ///< slots 1..4 make the ammunition rate
constexpr uint8_t kSupplyTroopMark = 0x40;  ///< Mark "mf2": a supply troop
constexpr uint8_t kFifthSlotStore = 0x10;   ///< "t5": the fifth slot is a store
constexpr uint8_t kSupplyTroopKinds = 0x03; ///< "cyf" bits that make a supply troop
// The "cyf" bits a supply troop offers, matched against the other troop's "bdf".
constexpr uint8_t kSuppliedKinds = 0x07;
// A point can enter only the first three places of a list; the fourth is filled by entries pushed
// down.
constexpr int kMaxPoints = 128, kMaxCandidates = 256, kNearestPlaces = 4, kEnteringPlaces = 3;
constexpr int kFarthestPoint = 100;     ///< supply points farther away than this are passed over
// Marks an empty place. It lies above the farthest point, so the distance tests reject it.
constexpr uint16_t kNoDistance = 0xFFFF;
constexpr int kPointTroop = 8;          ///< point kind of a supply troop
constexpr int kHexOccupantMask = 0x0FFF;

/// Supply kinds offered and supply level by building class 0..7.
struct ClassSupply {
    uint8_t offered;
    uint8_t level;
};
// Indexed by ClassOf. The offered bits are compared with a unit type's supply mask; classes 2 and
// 4 offer nothing and never become supply points.
constexpr std::array<ClassSupply, kBuildingClassCount> kClassSupply = {{
    {4, 3}, {4, 3}, {0, 0}, {8, 4}, {0, 0}, {1 | 2, 1}, {8, 4}, {2 | 4, 2}}};

/// The service a hex gives, tested in this order.
struct ServiceRow {
    uint8_t maskBit;
    uint8_t buildingClass;
    uint8_t level;
};
// These levels are a scale of their own: class 6 gives 2 here but 4 in `kClassSupply`.
constexpr std::array<ServiceRow, 6> kServiceRows = {{
    {1, 5, 2}, {8, 6, 2}, {8, 3, 1}, {4, 1, 2}, {4, 0, 1}, {2, 7, 1}}};

/// Guard ranks by Mark; any other Mark ranks 1.
struct GuardRank {
    uint8_t mark;
    uint8_t rank;
};
constexpr std::array<GuardRank, 5> kGuardRanks = {{{21, 5}, {28, 4}, {23, 3}, {24, 3}, {22, 2}}};
constexpr uint8_t kStayingGuards[] = {21, 28};  ///< Marks that stay on the capital they hold

// Answers -1 outside the 32 building codes, and callers test for that before using the class as an
// index.
int ClassOf(int code) { return code >= kFirstBuildingCode && code < kFirstBuildingCode + 32 ? (code - kFirstBuildingCode) / kCodesPerBuildingClass : -1; }

// Rounds down, so 1 of 3 is 33. A base of 0 counts as full.
int Percent(int value, int base) { return base == 0 ? kFullRate : value * kFullRate / base; }

// An unknown unit type has no load, which the rates treat as a slot that does not exist.
int FullLoad(const Troop& t, int slot)
{
    const UnitType* type = FindUnitType(t.unitType);
    return type != nullptr ? PackAt(*type, t.pack).ammo[slot] : 0;
}

int FuelRate(const Troop& t) { return Percent(t.fuel, t.def_fuel); }

// Averages the slots that have a load, whatever their size: 10 of 20 and 3 of 4 give 50 and 75, so
// 62.
int AmmoRate(const Troop& t)
{
    int sum = 0, slots = 0;
    for (int s = 0; s < kAmmoSlots; ++s) {
        const int full = FullLoad(t, s);
        if (full == 0) continue;
        sum += t.b[s] * kFullRate / full;
        ++slots;
    }
    return slots == 0 ? kFullRate : sum / slots;
}

// Unpacks GetTroopMemberHp: full strength in the high half, present strength in the low half. A
// troop that is not live gives 0 in both and so rates 100.
int StrengthRate(int troop)
{
    const uint32_t hp = GetTroopMemberHp(troop);
    return Percent(int(hp & 0xFFFF), int(hp >> 16));
}

/// Whether lost members count: a member slot to fill and a battle budget that pays one member.
bool MembersCount(const Troop& t)
{
    const UnitType* type = FindUnitType(t.unitType);
    // Must come before the next line, which divides by `umax` and uses the camp as an index.
    if (t.umax <= 0 || type == nullptr || t.camp < 1 || t.camp > kCampCount) return false;
    // A price of 1000 for 10 members asks for a budget of at least 100.
    return TheBattleRecord.camps[t.camp - 1].budget >= type->price / t.umax;
}

int MembersRate(const Troop& t) { return Percent(t.unum, t.umax); }
int FifthRate(const Troop& t) { return Percent(t.b[kFifthSlot], FullLoad(t, kFifthSlot)); }

/// The troop numbered in a TroopAtHex cell, or null.
Troop* TroopOnHex(int x, int y)
{
    // The cell holds a troop number counted from 1, so the record is one lower.
    const int no = CellTroopNo(CellAt(x, y));
    return IsTroopNo(no) && IsTroopRecordInUse(Troops[no - 1]) ? &Troops[no - 1] : nullptr;
}

int TerrainAt(int x, int y) { return IsOnBattleMap(x, y) ? CellTerrain(MapCellAt(x, y)) : 0; }

/// Range of the troop from its hex with its own move type and its move points.
void ComputeRange(int troop)
{
    // The result goes into the grid that GetMoveGrid gives out. Read the distances before
    // computing the range of another troop.
    const Troop& t = Troops[troop];
    CalcMoveRangeFrom(t.x, t.y, troop, GetTroopMoveType(troop), t.mv_mx);
}

// --- the supply run's tables ---------------------------------------------------------------

struct SupplyPoint {
    int kind = 0;       ///< supply level 1..4, kPointTroop, 0 free or used up
    int offered = 0;
    int index = 0;      ///< building or troop index
    int x = 0, y = 0;
    // How many times the point was entered in a list. It is not lowered when an entry is pushed
    // out or struck.
    int listed = 0;
    // One run per point; Assign sets it to 0.
    int capacity = 1;
};

struct Nearest {
    int point = -1;
    uint16_t distance = kNoDistance;
};

struct Candidate {
    int troop = 0;      ///< troop number; 0 removed
    int supplyMask = 0;
    int bdf = 0;
    std::array<Nearest, kNearestPlaces> nearest;
    // Only the first place counts: a troop takes its nearest remaining point, not one further down
    // its list.
    bool Takes(int point) const { return troop != 0 && nearest[0].point == point && nearest[0].distance < kFarthestPoint; }
};

// Buildings come first and share the limit of 128 with the supply troops, so many buildings can
// leave less room for troops.
std::vector<SupplyPoint> GatherPoints(int camp)
{
    std::vector<SupplyPoint> points;
    for (int i = 0; Buildings != nullptr && i < kBuildingCount && int(points.size()) < kMaxPoints; ++i) {
        const Building& b = Buildings[i];
        const int offered = GetBuildingSupply(b.kind, kSupplyOffered);
        if (b.kind == 0 || b.owner != camp || offered == 0 || !IsOnBattleMap(b.x, b.y)) continue;
        // A building whose hex is occupied is no destination.
        if ((CellAt(b.x, b.y) & kHexOccupantMask) != 0) continue;
        points.push_back({GetBuildingSupply(b.kind, kSupplyLevel), offered, i, b.x, b.y});
    }
    for (int i = 0; i < kTroopCount && int(points.size()) < kMaxPoints; ++i) {
        const Troop& t = Troops[i];
        // The test uses two bits but the offer three: "cyf" 5 passes and offers 5, while 4 alone
        // does not make a supply troop.
        if (t.camp != camp || (t.cyf & kSupplyTroopKinds) == 0 || !IsTroopStandingOnMap(t)) continue;
        points.push_back({kPointTroop, t.cyf & kSuppliedKinds, i, t.x, t.y});
    }
    return points;
}

/// Enters the point where it is nearer than one of the first three places.
void EnterNearest(Candidate& c, int point, uint16_t distance, SupplyPoint& p)
{
    for (int place = 0; place < kEnteringPlaces; ++place) {
        // An equal distance does not displace an earlier point. With 3, 5 and 9 entered, a 4 gives
        // 3, 4, 5, 9, but a 12 is refused although the fourth place is empty.
        if (c.nearest[size_t(place)].point >= 0 && distance >= c.nearest[size_t(place)].distance) continue;
        // Copies from the back because the ranges overlap; the last place falls out.
        std::copy_backward(c.nearest.begin() + place, c.nearest.end() - 1, c.nearest.end());
        c.nearest[size_t(place)] = {point, distance};
        ++p.listed;
        return;
    }
}

// Supply troops are matched by the candidate's "bdf", buildings by its unit type's mask.
bool Serves(const SupplyPoint& p, const Candidate& c)
{
    return (p.offered & (p.kind == kPointTroop ? c.bdf : c.supplyMask)) != 0;
}

// Builds each needy troop's list of nearest points and raises `listed` on the points it enters.
// ThinkSendToSupply relies on both.
std::vector<Candidate> GatherCandidates(int threshold, std::vector<SupplyPoint>& points)
{
    std::vector<Candidate> candidates;
    const RangeGrid* grid = GetMoveGrid();
    for (int i = 0; grid != nullptr && i < kTroopCount && int(candidates.size()) < kMaxCandidates; ++i) {
        const Troop& t = Troops[i];
        if (CheckTroopCanMove(i) != 0 || (t.flag & kTroopSupplied) != 0 || GetTroopNeedFlags(i, threshold) == 0) continue;
        const UnitType* type = FindUnitType(t.unitType);
        const int mask = type != nullptr ? type->supplyMask : 0;
        // A troop already standing on a building that serves it stays there.
        if (GetBuildingService(mask, TerrainAt(t.x, t.y)) != 0) continue;
        ComputeRange(i);
        if (mask == 0 || t.bdf == 0) continue;
        Candidate c;
        c.troop = i + 1;
        c.supplyMask = mask;
        c.bdf = t.bdf;
        for (size_t k = 0; k < points.size(); ++k) {
            SupplyPoint& p = points[k];
            if (p.kind == 0 || !Serves(p, c)) continue;
            if (p.kind == kPointTroop && p.index == i) continue;  // no troop supplies itself
            const uint16_t d = grid->At(p.x, p.y).distance;
            // The fuel must cover the distance: a point 12 away is passed over with fuel 10.
            if (d == kRangeUnreached || d > kFarthestPoint || d > t.fuel) continue;
            EnterNearest(c, int(k), d, p);
        }
        if (c.nearest[0].point < 0 || c.nearest[0].distance >= kFarthestPoint) continue;
        candidates.push_back(c);
    }
    return candidates;
}

/// Takes the used-up point out of every list.
void StrikePoint(std::vector<Candidate>& candidates, int point)
{
    for (Candidate& c : candidates) {
        if (c.troop == 0) continue;
        for (int place = 0; place < kNearestPlaces; ++place) {
            if (c.nearest[size_t(place)].point != point || c.nearest[size_t(place)].distance >= kFarthestPoint) continue;
            // Moves the later places up, so the next nearest point becomes the one the candidate
            // takes.
            std::copy(c.nearest.begin() + place + 1, c.nearest.end(), c.nearest.begin() + place);
            c.nearest.back() = Nearest{};
            // A point is entered at most once per list, so the first match is enough.
            break;
        }
    }
}

/// Queues the run to the point; false when the queue is full.
bool Assign(std::vector<SupplyPoint>& points, std::vector<Candidate>& candidates, Candidate& c, int point)
{
    SupplyPoint& p = points[size_t(point)];
    const bool joins = p.kind == kPointTroop;
    // The order is queued before anything changes, so a full queue leaves the point and the
    // candidate untouched. A supply troop is joined by its index, a building is just a hex to move
    // to.
    if (!AddThinkOrder(c.troop, joins ? kCmdJoin : kCmdMove, 0, joins ? p.index : 0, p.x, p.y, 1)) return false;
    // Cleared before StrikePoint, which skips removed candidates.
    c.troop = 0;
    p.capacity = 0;
    p.kind = 0;
    StrikePoint(candidates, point);
    return true;
}

Candidate* LowestTaker(std::vector<Candidate>& candidates, int point)
{
    Candidate* best = nullptr;
    // Starts above 100, so a taker in full condition can still be chosen. On equal rates the
    // earlier one stays.
    int bestRate = kFullRate + 1;
    for (Candidate& c : candidates) {
        if (!c.Takes(point)) continue;
        const int rate = GetTroopLowestRate(c.troop - 1, kAllAspects);
        if (rate < bestRate) {
            bestRate = rate;
            best = &c;
        }
    }
    return best;
}

int GuardRankOf(int mark)
{
    for (const GuardRank& g : kGuardRanks)
        if (g.mark == mark) return g.rank;
    return 1;
}

}  // namespace

uint32_t GetTroopMemberHp(int troop)
{
    if (!IsLiveTroop(troop)) return 0;
    const Troop& t = Troops[troop];
    uint32_t full = 0, sum = 0;
    for (int slot = 0; slot < TroopMemberSlots(t); ++slot) {
        const int hp = GetMemberHP(t, slot);
        // Lost members count on neither side: with a full value of 10, members at 10, 0 and 6 give
        // 16 of 20, so 80 percent. Losses show in the members rate instead.
        if (hp == 0) continue;
        sum += uint32_t(hp);
        full += t.defHP;
    }
    // Each half is capped at 65535, so the sum cannot spill into the full value.
    return std::min<uint32_t>(full, 0xFFFF) << 16 | std::min<uint32_t>(sum, 0xFFFF);
}

// A rate equal to the threshold already counts as a need. The flags are also the aspect bits that
// GetTroopLowestRate takes.
int GetTroopNeedFlags(int troop, int threshold)
{
    if (!IsLiveTroop(troop)) return 0;
    const Troop& t = Troops[troop];
    int need = 0;
    if (FuelRate(t) <= threshold) need |= kNeedFuel;
    if (AmmoRate(t) <= threshold) need |= kNeedAmmo;
    if (StrengthRate(troop) <= threshold) need |= kNeedStrength;
    if (MembersCount(t) && MembersRate(t) <= threshold) need |= kNeedMembers;
    if ((MarkAt(t.mk).mf2 & kSupplyTroopMark) != 0 && FullLoad(t, kFifthSlot) > 0 && FifthRate(t) <= threshold)
        need |= kNeedFifthSlot;
    return need;
}

int GetTroopLowestRate(int troop, int aspects)
{
    if (!IsLiveTroop(troop)) return kFullRate;
    const Troop& t = Troops[troop];
    int lowest = kFullRate;
    if (aspects & kNeedFuel) lowest = std::min(lowest, FuelRate(t));
    // Empty ammunition counts as 10, so a troop with 5 percent fuel ranks as worse off.
    if (aspects & kNeedAmmo) lowest = std::min(lowest, std::max(kAmmoRateFloor, AmmoRate(t)));
    if (aspects & kNeedStrength) lowest = std::min(lowest, StrengthRate(troop));
    if ((aspects & kNeedMembers) && MembersCount(t)) lowest = std::min(lowest, MembersRate(t));
    // Here the slot's own store bit decides, while GetTroopNeedFlags asks the Mark.
    if ((aspects & kNeedFifthSlot) && (t.t[kFifthSlot] & kFifthSlotStore) && FullLoad(t, kFifthSlot) > 0)
        lowest = std::min(lowest, FifthRate(t));
    return lowest;
}

int GetBuildingSupply(int code, int kind)
{
    const int cls = ClassOf(code);
    if (cls < 0) return 0;
    const ClassSupply& s = kClassSupply[size_t(cls)];
    if (kind == kSupplyLevel) return s.level;
    // Class 5 offers 3 at level 1, packed as 3 * 65536 + 1 = 196609.
    if (kind == kSupplyBoth) return s.offered << 16 | s.level;
    return s.offered;
}

int GetBuildingService(int supplyMask, int code)
{
    // The mask strips the other bits of the terrain value before the class is looked up.
    const int cls = ClassOf(code & kWorldTerrainMask);
    if (cls < 0) return 0;
    for (const ServiceRow& row : kServiceRows)
        if ((supplyMask & row.maskBit) != 0 && row.buildingClass == cls) return row.level;
    return 0;
}

// Answers the number of orders queued. Orders already queued stay when a full queue ends the work
// early.
int ThinkSendToSupply(int threshold)
{
    if (Troops == nullptr) return 0;
    std::vector<SupplyPoint> points = GatherPoints(TheTacticsDriver.camp);
    std::vector<Candidate> candidates = GatherCandidates(threshold, points);
    if (candidates.empty()) return 0;
    int queued = 0;
    auto open = [&](const SupplyPoint& p) { return p.kind != 0 && p.capacity > 0; };
    // Points with one taker go to it.
    for (size_t k = 0; k < points.size(); ++k) {
        // A sole entry may still sit in second place or lower; then no candidate takes the point
        // here and it stays open for the second pass.
        if (!open(points[k]) || points[k].listed != 1) continue;
        for (Candidate& c : candidates) {
            if (!c.Takes(int(k))) continue;
            if (!Assign(points, candidates, c, int(k))) return queued;
            ++queued;
            break;
        }
    }
    // Contested points go to the taker in the worst condition; the scan starts again after each.
    for (size_t k = 0; k < points.size(); ++k) {
        if (!open(points[k]) || points[k].listed < 1) continue;
        // Null when the point is nobody's nearest at the moment.
        Candidate* c = LowestTaker(candidates, int(k));
        if (c == nullptr) continue;
        Troops[c->troop - 1].flag &= uint8_t(~kTroopActed);
        if (!Assign(points, candidates, *c, int(k))) return queued;
        ++queued;
        // The increment wraps this to 0. Striking a point can make an earlier one some candidate's
        // nearest, so the scan must restart; each restart has closed a point, which ends the loop.
        k = size_t(-1);
    }
    return queued;
}

// Keeps a troop of class kClassVehicle on the capital, or sends one when the hex is empty.
void ThinkGuardCapital()
{
    if (Buildings == nullptr || Troops == nullptr) return;
    const int camp = TheTacticsDriver.camp;
    int cx = -1, cy = -1;
    for (int i = 0; i < kBuildingCount; ++i) {
        const Building& b = Buildings[i];
        if (b.owner != camp || ClassOf(b.kind) != 0 || !IsOnBattleMap(b.x, b.y)) continue;
        cx = b.x;
        cy = b.y;
        Troop* holder = TroopOnHex(cx, cy);
        // Without such a holder the search goes on, and the last capital found is the one
        // considered below.
        if (holder == nullptr || holder->camp != camp || holder->altitude != kClassVehicle) continue;
        // The acted flag holds these Marks in place. Another holder stays free to move, but no
        // second guard is sent for it.
        if (std::find(std::begin(kStayingGuards), std::end(kStayingGuards), holder->mk) != std::end(kStayingGuards))
            holder->flag |= kTroopActed;
        return;
    }
    // A troop of whatever kind on the hex blocks the move.
    if (cx < 0 || CellTroopNo(CellAt(cx, cy)) != 0) return;
    int best = -1, bestRank = 0, bestDistance = 0;
    for (int i = 0; i < kTroopCount; ++i) {
        if (CheckTroopCanMove(i) != 0 || Troops[i].altitude != kClassVehicle) continue;
        ComputeRange(i);
        const RangeGrid* grid = GetMoveGrid();
        const int d = grid != nullptr ? grid->At(cx, cy).distance : kRangeUnreached;
        if (d == kRangeUnreached) continue;
        const int rank = GuardRankOf(Troops[i].mk);
        // Rank comes before distance: rank 5 at 20 beats rank 4 at 3. Among equals the nearer one
        // wins, then the lower index.
        if (rank > bestRank || (rank == bestRank && d < bestDistance)) {
            best = i;
            bestRank = rank;
            bestDistance = d;
        }
    }
    // Orders take troop numbers, which are one above the index.
    if (best >= 0) AddThinkOrder(best + 1, kCmdMove, 0, 0, cx, cy, 1);
}
