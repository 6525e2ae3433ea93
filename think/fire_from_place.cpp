// The step that fires without moving (`ThinkFireFromPlace`, declared with the other steps).
#include "think/fire_from_place.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/alliances.h"
#include "data/force_tables.h"
#include "data/hex_geometry.h"
#include "data/master_tables.h"
#include "rules/fight.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "shell/settings.h"
#include "think/attack_estimates.h"
#include "think/order_queue.h"
#include "think/tactical_steps.h"
#include "think/tactics_driver.h"
#include "think/troop_position.h"

namespace {

// Queues fire orders for troops that stay on their hex, in two stages. Area fire comes first:
// every usable area slot is scored by RateFireTarget, and one stored order ends the step.
// Otherwise DirectFire lists the enemies, tables which shooter can hit which target, and hands out
// a few orders, beginning with the targets that the fewest shooters can reach. ListTargets,
// GatherPairs and Assign must run in that order, as each relies on the counters left by the one
// before. The result is the number of orders queued.
constexpr int kPairLimit = 1024;
constexpr int kDirectOrderLimit = 4;
// A target with no hittable neighbour scores exactly 1, so area fire needs more enemies than
// friends around the target.
constexpr int kMinAreaScore = 1;       ///< area fire needs a score above this
// Percent of the target's strength; damage beyond 120 % earns a pair no further preference.
constexpr int kScoreCap = 120;
constexpr uint8_t kAreaFireFlags = 0x04 | 0x08;  ///< "t1".."t5": the slot fires at an area

// Removed pairs are zeroed in place rather than erased. Troop and target are numbers from 1, so 0
// is free to mean removed, while the counters in DirectFire use indexes from 0.
struct FirePair {
    int troop = 0;   ///< firing troop number; 0 removed
    int target = 0;  ///< target troop number; 0 removed
    int value = 0;   ///< expected damage in the target's strength points
    int slot = 0;
};

bool IsStanding(const Troop& t) { return (t.flag & kTroopPlaceBits) == kTroopDeployed; }

bool IsAreaSlot(const Troop& t, int slot) { return (t.t[slot] & kAreaFireFlags) != 0; }

const UnitWeaponSlot& SlotOf(const Troop& t, int slot)
{
    // Static so that the returned reference outlives the call. An unknown unit type yields this
    // zeroed slot; `slot` itself is not range-checked.
    static const UnitWeaponSlot none{};
    const UnitType* type = FindUnitType(t.unitType);
    return type != nullptr ? type->slots[slot] : none;
}

int RangeOf(const Troop& t, int slot) { return GetPilotWeaponRange(t.pilot, SlotOf(t, slot).weapon); }

bool CanFireSlot(const Troop& t, int slot) { return t.b[slot] != 0 && SlotOf(t, slot).apCost <= t.at_mx; }

int AttackRate(const Weapon& w, const Troop& target)
{
    // Altitudes beyond the last target class are read as that class, which keeps the index inside
    // attackHit.
    return w.attackHit[std::min<int>(target.altitude, kTargetClassCount - 1)];
}

bool IsFriendOfThinker(const Troop& t)
{
    return t.camp == TheTacticsDriver.camp || IsCampAllied(t.camp, TheTacticsDriver.camp) != 0;
}

/// Area fire: the troop, slot and target of the best score above 1; answers whether one was found.
bool ChooseAreaFire(int& troop, int& slot, int& target)
{
    int best = kMinAreaScore;
    bool found = false;
    for (int i = 0; i < kTroopCount; ++i) {
        const Troop& t = Troops[i];
        // The acted bit does not exclude a troop here; ThinkFireFromPlace clears it once the order
        // is stored.
        if (!IsStanding(t) || t.camp != TheTacticsDriver.camp || t.at_mx == 0) continue;
        for (int s = 0; s < kWeaponSlots; ++s) {
            if (t.b[s] == 0 || !IsAreaSlot(t, s) || RangeOf(t, s) <= 1 || SlotOf(t, s).apCost > t.at_mx) continue;
            int aim = -1;
            const int score = RateFireTarget(i, s, aim);
            // On equal scores the earlier troop and slot stay chosen.
            if (score <= best) continue;
            best = score;
            troop = i;
            slot = s;
            target = aim;
            found = true;
        }
    }
    return found;
}

/// A slot that can fire, with its range.
struct ReadySlot {
    int slot = 0;
    int range = 0;
};

/// The slots of `t` that can fire, in slot order.
std::vector<ReadySlot> ReadySlotsOf(const Troop& t)
{
    std::vector<ReadySlot> ready;
    for (int s = 0; s < kWeaponSlots; ++s)
        if (CanFireSlot(t, s)) ready.push_back({s, RangeOf(t, s)});
    return ready;
}

/// The direct-fire slot of troop index `troop` against `target` at `distance` of the highest
/// value among its ready slots; -1 for none.
int BestDirectSlot(int troop, int target, int distance, const std::vector<ReadySlot>& ready, int& value)
{
    int best = -1;
    value = 0;
    for (const ReadySlot& r : ready) {
        int usable = 0;
        if (r.range < distance || GetSlotHitRateVs(troop, target, r.slot, usable) <= 0) continue;
        // A slot that can hit but is expected to do 0 damage still counts as 1, otherwise it could
        // never beat the starting value of 0 and the pair would be lost.
        const int v = std::max(1, ExpectedSlotDamage(troop, target, r.slot, kAttackSide));
        if (v > value) {
            value = v;
            best = r.slot;
        }
    }
    return best;
}

int DirectReach(const Troop& t)
{
    // Starts at 1, so a troop without a longer-ranged slot returns 1 and GatherPairs passes it
    // over.
    int reach = 1;
    for (int s = 0; s < kWeaponSlots; ++s)
        if (!IsAreaSlot(t, s) && CanFireSlot(t, s)) reach = std::max(reach, RangeOf(t, s));
    return reach;
}

// The pair table with two counters by troop index: targetCount holds the pairs still open on a
// target, pairCount the pairs a shooter was given. Assign and RemoveShooter keep targetCount in
// step as shooters are used up.
struct DirectFire {
    std::vector<FirePair> pairs;
    std::array<int, kTroopCount> targetCount{};
    std::array<int, kTroopCount> pairCount{};

    void ListTargets(bool fog)
    {
        for (int i = 0; i < kTroopCount; ++i) {
            const Troop& t = Troops[i];
            // The 1 only marks the troop as a target; GatherPairs takes it off again after
            // counting.
            if (IsStanding(t) && IsThinkEnemy(t) && (!fog || IsSeenByThinker(t))) targetCount[size_t(i)] = 1;
        }
    }

    bool Full() const { return int(pairs.size()) >= kPairLimit; }

    void GatherPairs(bool fog)
    {
        // Nothing a pair is judged by changes while the table fills: the targets and each
        // shooter's ready slots are listed once. Once the table is full the walk stops.
        std::vector<int> targets;
        for (int j = 0; j < kTroopCount; ++j) {
            if (targetCount[size_t(j)] == 0 || IsTroopOnMap(j) == 0) continue;
            const Troop& e = Troops[j];
            if (IsThinkEnemy(e) && (!fog || IsSeenByThinker(e))) targets.push_back(j);
        }
        for (int i = 0; i < kTroopCount && !Full(); ++i) {
            if (GetTroopActState(i) != 0) continue;
            const Troop& t = Troops[i];
            if (DirectReach(t) <= 1) continue;
            const std::vector<ReadySlot> ready = ReadySlotsOf(t);
            for (size_t k = 0; k < targets.size() && !Full(); ++k) {
                const int j = targets[k];
                const Troop& e = Troops[j];
                const int distance = GetHexDistance(t.x, t.y, e.x, e.y);
                if (distance == 1) continue;  // the attack plan deals with neighbours
                int value = 0;
                const int slot = BestDirectSlot(i, j, distance, ready, value);
                if (slot < 0) continue;
                pairs.push_back({i + 1, j + 1, value, slot});
                ++targetCount[size_t(j)];
                ++pairCount[size_t(i)];
            }
        }
        // Removes the marker set by ListTargets. An enemy with three shooters goes 1 + 3 - 1 = 3,
        // and one that nobody can hit falls to 0 and is never picked.
        for (int& c : targetCount)
            if (c > 0) --c;
    }

    // Picks the smallest count above 0, the lowest index on a tie, so hard-to-reach targets are
    // served before their few shooters are spent elsewhere.
    int NextTarget() const
    {
        int best = -1;
        for (int j = 0; j < kTroopCount; ++j)
            if (targetCount[size_t(j)] > 0 && (best < 0 || targetCount[size_t(j)] < targetCount[size_t(best)])) best = j;
        return best;
    }

    /// The winning pair on the target among those whose shooter passes `onlyOne`; -1 none.
    int WinningPair(int target, int strength, bool onlyOne) const
    {
        int best = -1, bestScore = 0;
        for (size_t k = 0; k < pairs.size(); ++k) {
            const FirePair& p = pairs[k];
            if (p.target != target + 1 || p.troop == 0) continue;
            // In the first pass only shooters with a single pair qualify, which saves those with a
            // choice of targets for later.
            if (onlyOne && pairCount[size_t(p.troop - 1)] != 1) continue;
            // Strength must be above 0, which Assign checks. Value 45 against strength 30 gives
            // 150, capped to 120; value 1 against 150 gives 0 and cannot win, so -1 is possible
            // even with pairs left.
            const int score = std::min(kScoreCap, p.value * 100 / strength);
            if (score > bestScore) {
                bestScore = score;
                best = int(k);
            }
        }
        return best;
    }

    void RemoveShooter(int troopNo)
    {
        pairCount[size_t(troopNo - 1)] = 0;
        for (FirePair& p : pairs) {
            if (p.troop != troopNo) continue;
            // Assign may already have set this target's count to 0 when giving it up, so the check
            // keeps it from going negative.
            if (p.target != 0 && targetCount[size_t(p.target - 1)] > 0) --targetCount[size_t(p.target - 1)];
            p = FirePair{};
        }
    }

    // Each round either gives up a target or removes a shooter, so the loop ends. A target that
    // was fired at stays open for its other shooters, and its strength is not reduced by orders
    // already queued.
    int Assign()
    {
        int orders = 0;
        for (int target = NextTarget(); target >= 0; target = NextTarget()) {
            const int strength = GetTroopStrength(target);
            int k = strength > 0 ? WinningPair(target, strength, true) : -1;
            if (k < 0 && strength > 0) k = WinningPair(target, strength, false);
            if (k < 0) {
                targetCount[size_t(target)] = 0;
                continue;
            }
            const FirePair p = pairs[size_t(k)];
            const Troop& shooter = Troops[p.troop - 1];
            // The order takes the shooter as a number but the target as an index, and the
            // shooter's own hex as the place. A 0 means it was not stored, so the count so far is
            // returned.
            if (AddThinkOrder(p.troop, kCmdFire, p.slot, target, shooter.x, shooter.y, 0) == 0) return orders;
            if (++orders == kDirectOrderLimit) return orders;
            RemoveShooter(p.troop);
        }
        return orders;
    }
};

}  // namespace

// Treats each seen enemy in range as the centre of the fire and scores it with its neighbouring
// hexes. Ties go to the higher member total, then to the higher sum of hit rates. `target` is left
// untouched if no enemy qualifies, and it can be set even with a score of 0, so callers should
// judge by the score.
int RateFireTarget(int troop, int slot, int& target)
{
    const Troop& shooter = Troops[troop];
    const UnitWeaponSlot& ws = SlotOf(shooter, slot);
    const Weapon& w = WeaponAt(ws.weapon);
    const int range = GetPilotWeaponRange(shooter.pilot, ws.weapon);
    int bestScore = 0, bestMembers = 0, bestRates = 0;
    for (int i = 0; i < kTroopCount; ++i) {
        const Troop& e = Troops[i];
        if (!IsStanding(e) || !IsThinkEnemy(e) || !IsSeenByThinker(e)) continue;
        if (GetHexDistance(shooter.x, shooter.y, e.x, e.y) > range) continue;
        const int rate = AttackRate(w, e);
        if (rate == 0) continue;
        int score = 1, members = e.unum, rates = rate;
        for (int dir : kApproachNeighbourOrder) {
            int nx = 0, ny = 0;
            GetHexNeighbourXY(e.x, e.y, dir, nx, ny);
            const int n = TroopIndexAtHex(nx, ny);
            if (n < 0) continue;
            const Troop& near = Troops[n];
            const int nearRate = AttackRate(w, near);
            if (nearRate == 0) continue;
            // Friends count against the target. A centre of 4 members with an enemy of 3 and a
            // friend of 2 beside it gives score 1 + 1 - 1 = 1 and members 4 + 3 - 2 = 5.
            const int sign = IsFriendOfThinker(near) ? -1 : 1;
            score += sign;
            members += sign * near.unum;
            if (sign > 0) rates += nearRate;
        }
        const bool better = score > bestScore || (score == bestScore && members > bestMembers) ||
                            (score == bestScore && members == bestMembers && rates > bestRates);
        if (!better) continue;
        bestScore = score;
        bestMembers = members;
        bestRates = rates;
        target = i;
    }
    return bestScore;
}

int ThinkFireFromPlace()
{
    if (Troops == nullptr) return 0;
    int troop = -1, slot = 0, target = -1;
    // If the area order cannot be stored, control falls through to direct fire.
    if (ChooseAreaFire(troop, slot, target)) {
        Troop& t = Troops[troop];
        // The acted bit goes only with a stored order: a full queue must not free the troop.
        if (AddThinkOrder(troop + 1, kCmdFire, slot, target, t.x, t.y, 0) != 0) {
            t.flag = uint8_t(t.flag & ~kTroopActed);
            return 1;
        }
    }
    // Without fog every standing enemy is open to direct fire; area fire asks IsSeenByThinker in
    // either case.
    const bool fog = IsFogOfWarOn();
    DirectFire fire;
    fire.pairs.reserve(kPairLimit);
    fire.ListTargets(fog);
    fire.GatherPairs(fog);
    return fire.Assign();
}
