// The attack plan (`ThinkAttackPlan`, declared with the other steps): targets, attackers with
// their best four targets each, then one lone attack or up to three attacks in troop order.
#include "think/attack_plan.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "data/force_tables.h"
#include "data/hex_geometry.h"
#include "data/master_tables.h"
#include "rules/movement_range.h"
#include "rules/refuel_map.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "think/attack_estimates.h"
#include "think/block_eval.h"
#include "think/order_queue.h"
#include "think/supply_runs.h"
#include "think/tactical_steps.h"
#include "think/tactics_driver.h"
#include "think/troop_position.h"
#include "think/troop_trial.h"

namespace {

// Chooses attacks for the thinking camp by rating the hexes around each visible enemy for each
// troop that can still act. RateAttacker fills the shared move grid and ThinkRefuelCheck for one
// troop, and FindBestAttackHex and CountFreeNeighbours then read them, so they must not be called
// for another troop before those are refilled. Ratings from a hex not yet reached are made by
// changing the troop's record for a moment under a TroopTrial. The finished rows then compete for
// targets, and each queued attack takes its target off the list.
constexpr int kListSize = 64;
constexpr int kCandidates = 4;
constexpr int kGeneralOrders = 3;
constexpr int kAimPercent = 120;          ///< the damage aimed at, of the target's strength
constexpr int kOwnHexBonus = 2;
constexpr int kHeavyReturnFire = 50;
constexpr int kWeakPercent = 30;          ///< first pass: troops at or below this stay back
constexpr int kShortFuelRate = 50;
constexpr int kShortFuelMargin = 20;
constexpr int kNoOvershoot = 999;

/// Weight of a target by its block's front bits, tested in this order; owner 100, else 50.
struct FrontWeight {
    uint8_t bits;
    uint8_t also;     ///< raises the weight to `high` when set too
    int weight;
    int high;
};
// The first matching row decides: a block with both assault and line bits weighs 150, not 120.
// Defence bits without assault or line match nothing and leave the owner's weight. The line row
// has no second bit, so its `high` is never reached.
constexpr std::array<FrontWeight, 2> kTargetWeights = {{{kFrontAssault, kFrontDefence, 150, 200}, {kFrontLine, 0, 120, 120}}};
constexpr int kOwnBlockWeight = 100, kOtherBlockWeight = 50;

/// Additions to a target's weight by its Mark's bits.
struct MarkAddition {
    bool secondByte;  ///< "mf2" (else "mf1")
    uint8_t bit;
    int add;
    bool whenCarrying;
};
// These add up instead of stopping at the first match: a target of weight 100 with all four bits
// reaches 125, or 135 when `cyno` is not 0.
constexpr std::array<MarkAddition, 4> kMarkAdditions = {{
    {true, 0x40, 10, false}, {false, 0x40, 10, false}, {true, 0x08, 5, false}, {true, 0x20, 10, true}}};

// A taken target is set to 0 in place, not removed, so that the `entry` indices held by candidates
// stay valid.
struct Target {
    int troop = 0;  ///< troop number; 0 taken
};

struct Candidate {
    int target = 0;  ///< troop number; 0 empty
    // Index into the target list, used to see whether another attack has already taken the target.
    int entry = 0;
    // The hex to attack from, not the target's own.
    int x = 0, y = 0;
    int distance = 0;
    int score = 0;
    int overshoot = kNoOvershoot;
    int returnFire = 0;
};

/// The candidate order: higher score, lower overshoot, lower return fire, lower distance.
bool Better(const Candidate& a, const Candidate& b)
{
    if (a.score != b.score) return a.score > b.score;
    if (a.overshoot != b.overshoot) return a.overshoot < b.overshoot;
    if (a.returnFire != b.returnFire) return a.returnFire < b.returnFire;
    return a.distance < b.distance;
}

struct AttackerRow {
    int troop = 0;  ///< troop number; 0 done
    // Counts insertions, not filled places, so it can pass kCandidates; 1 means that exactly one
    // target was worth attacking.
    int count = 0;
    std::array<Candidate, kCandidates> candidates{};

    void Insert(const Candidate& c)
    {
        for (size_t place = 0; place < candidates.size(); ++place) {
            if (candidates[place].target != 0 && !Better(c, candidates[place])) continue;
            // Moves the worse candidates down one place and drops the last: scores 90, 70, 50, 30
            // with a new 60 become 90, 70, 60, 50. Equal candidates stay behind earlier ones,
            // because Better is false for a tie.
            std::copy_backward(candidates.begin() + long(place), candidates.end() - 1, candidates.end());
            candidates[place] = c;
            ++count;
            return;
        }
    }
};

// Price of one strength point, in whole numbers: price 600 with 10 members of 10 points gives 6,
// but price 50 gives 0. A missing type or a zero divisor counts as 1, which avoids a division by
// zero.
int PricePerPoint(const Troop& t)
{
    const UnitType* type = FindUnitType(t.unitType);
    if (type == nullptr) return 1;
    const int divisor = type->members * t.defHP;
    const int price = divisor == 0 ? 1 : type->price / divisor;
    return price < 0 ? 1 : price;
}

// Percentage by which TradePays scales the attack. Unlike in the target weights, defence bits
// alone are enough for the highest value here.
int FrontFactor(uint8_t front)
{
    if ((front & (kFrontAssault | kFrontDefence)) != 0) return 200;
    return (front & kFrontLine) != 0 ? 150 : 100;
}

int TargetWeight(const Troop& t)
{
    const BlockEval& b = TheBlockEvaluation.blocks[BlockOfHex(t.x, t.y)];
    int weight = b.owner == TheTacticsDriver.camp ? kOwnBlockWeight : kOtherBlockWeight;
    for (const FrontWeight& w : kTargetWeights)
        if ((b.front & w.bits) != 0) {
            weight = (b.front & w.also) != 0 ? w.high : w.weight;
            break;
        }
    const Mark& m = MarkAt(t.mk);
    for (const MarkAddition& add : kMarkAdditions)
        if (((add.secondByte ? m.mf2 : m.mf1) & add.bit) != 0 && (!add.whenCarrying || t.cyno != 0)) weight += add.add;
    return weight;
}

int FireRateOf(const Troop& t, int slot)
{
    const UnitType* type = FindUnitType(t.unitType);
    return type != nullptr ? WeaponAt(type->slots[slot].weapon).fireRate : 0;
}

int Rate(int attacker, int target, int side, int& slot)
{
    int key = 0;
    return RateWeaponAttack(attacker, target, side, slot, key);
}

int Rate(int attacker, int target, int side)
{
    int slot = 0;
    return Rate(attacker, target, side, slot);
}

// Compares the value destroyed, scaled by the front factor, with half the value lost. Attack 40,
// factor 150, target price 5 against attacker price 6 and return fire 40 gives 300 against 120 and
// pays; attack 15 at factor 100 gives 75 and does not. Without return fire the right side is 0, so
// any positive attack passes.
bool TradePays(int attack, int factor, int priceTarget, int priceAttacker, int returnFire)
{
    return (attack * factor / 100) * priceTarget >= (priceAttacker * returnFire) / 2;
}

/// One hex's rating: the attack value and the return fire there, or false when it is skipped.
struct HexRating {
    int attack = 0;
    int returnFire = 0;
};

/// Rates the attack of `a` on `t` with `a` standing on neighbour `dir` (its stored hex already
/// moved there); the flanks are the neighbours of t's hex beside it.
bool RateFromHex(int a, int t, int tx, int ty, size_t dir, int factor, HexRating& out, int attack, int attackSlot)
{
    Troop& at = Troops[a];
    int returnSlot = 0;
    int back = Rate(t, a, kReturnSide, returnSlot);
    const int strengthT = GetTroopStrength(t);
    if (back != 0) {
        // Return fire this heavy rules the hex out whatever the attack would gain.
        if (back >= kHeavyReturnFire) return false;
        // The faster target thins out the attacker before it shoots: return fire 30 on strength
        // 120 is 25 %, so attack 80 falls to 60. An attack that would lose everything, or round
        // down to 0, is dropped.
        if (FireRateOf(at, attackSlot) < FireRateOf(Troops[t], returnSlot)) {  // the target fires first
            const int strengthA = GetTroopStrength(a);
            const int p = strengthA > 0 ? back * 100 / strengthA : 100;
            if (p >= 100) return false;
            attack = attack * (100 - p) / 100;
            if (attack <= 0) return false;
        } else if (attack >= strengthT) {
            // The attacker fires first or at the same rate and destroys the target, so no answer
            // is expected.
            back = 0;
        } else {
            // Only the surviving share of the target answers: attack 60 on strength 120 leaves
            // half, so return fire 40 becomes 20. The caller has already ruled out a target
            // strength of 0.
            const int p = attack * 100 / strengthT;
            back = p >= 100 ? 0 : (100 - p) * back / 100;
        }
    }
    const int priceA = PricePerPoint(at), priceT = PricePerPoint(Troops[t]);
    // The trade must pay before the neighbours are counted and again afterwards, so help from a
    // friend on the flank cannot rescue an attack that fails alone.
    if (!TradePays(attack, factor, priceT, priceA, back)) return false;
    // Adding kHexDirections before taking 1 away keeps the unsigned `dir` from wrapping below 0 at
    // the first direction.
    const size_t sides[2] = {(dir + 1) % kHexDirections, (dir + kHexDirections - 1) % kHexDirections};
    for (size_t side : sides) {
        int fx = 0, fy = 0;
        GetHexNeighbourXY(tx, ty, kApproachNeighbourOrder[side], fx, fy);
        const int f = TroopIndexAtHex(fx, fy);
        // The map cells are not changed by the trial, so the attacker can still be found on the
        // hex it would leave. It must not count as its own support.
        if (f < 0 || f == a) continue;
        // Only troops of the attacker's own camp add to the attack, and only those of the target's
        // camp add to the return fire; allies of either are ignored.
        if (Troops[f].camp == at.camp) attack += Rate(f, t, kAttackSide);
        else if (Troops[f].camp == Troops[t].camp) back += Rate(f, a, kAttackSide);
    }
    if (!TradePays(attack, factor, priceT, priceA, back)) return false;
    out = {attack, back};
    return true;
}

bool ListTargets(std::array<Target, kListSize>& list, int& count)
{
    count = 0;
    for (int i = 0; i < kTroopCount && count < kListSize; ++i) {
        const Troop& t = Troops[i];
        // Comparing all the place bits, not just testing one, leaves out troops that have another
        // place bit set beside the deployed one.
        if ((t.flag & kTroopPlaceBits) != kTroopDeployed || !IsThinkEnemy(t) || !IsSeenByThinker(t)) continue;
        list[size_t(count++)].troop = i + 1;
    }
    return count > 0;
}

bool StaysBackInFirstPass(int troop)
{
    const int need = GetTroopNeedFlags(troop, kWeakPercent);
    if ((need & (kNeedStrength | kNeedMembers)) != 0) return true;
    // Low fuel holds back only the classes up to kClassHeli.
    return Troops[troop].altitude <= kClassHeli && (need & kNeedFuel) != 0;
}

/// The attacker's row of best targets, its range left in the grid; false when it has none.
bool RateAttacker(int troop, bool firstPass, const std::array<Target, kListSize>& list, int listed, AttackerRow& row)
{
    int x = 0, y = 0;
    if (GetTroopPos(troop, x, y) == 0) return false;
    if (firstPass && StaysBackInFirstPass(troop)) return false;
    const Troop& t = Troops[troop];
    if (t.x != x && t.y != y) {
        x = t.x;
        y = t.y;
    }
    ClearTroopCommand();
    // Overwrites the shared grid with this troop's range. Everything read from it must be copied
    // into the row before the next troop is rated.
    CalcMoveRangeFrom(x, y, troop, GetTroopMoveType(troop), t.mv_mx);
    PrepareThinkRefuelCheck(troop);
    row = AttackerRow{};
    row.troop = troop + 1;
    const RangeGrid* grid = GetMoveGrid();
    for (int k = 0; k < listed; ++k) {
        const int target = list[size_t(k)].troop - 1;
        const Troop& e = Troops[target];
        if (CountFreeNeighbours(e.x, e.y) == 0) continue;
        Candidate c;
        const int value = FindBestAttackHex(troop, target, c.x, c.y, c.overshoot, c.returnFire);
        if (value <= 0) continue;
        // Weight 150 and value 80 give a score of 120. Small values under a low weight can round
        // to 0 and are then dropped.
        c.score = TargetWeight(e) * value / 100;
        if (c.score <= 0) continue;
        c.target = target + 1;
        c.entry = k;
        c.distance = grid != nullptr ? grid->At(c.x, c.y).distance & 0xFF : 0;
        row.Insert(c);
    }
    return row.count != 0;
}

// A false result has two meanings, told apart by `refused`: false means that the rating came to 0
// and other rows may still be tried, true means that the order queue did not accept the order.
bool QueueAttack(const AttackerRow& row, std::array<Target, kListSize>& list, bool& refused)
{
    const Candidate& c = row.candidates[0];
    int slot = 0;
    refused = false;
    if (Rate(row.troop - 1, c.target - 1, kReturnSide, slot) == 0) return false;
    // The attacker is passed as a troop number, the target as a troop index.
    if (AddThinkOrder(row.troop, kCmdAttack, slot, c.target - 1, c.x, c.y, 0) == 0) {
        refused = true;
        return false;
    }
    // Taking the target off the list stops a second row from attacking it in the same run.
    list[size_t(c.entry)].troop = 0;
    return true;
}

bool StillListed(const AttackerRow& row, const std::array<Target, kListSize>& list)
{
    return row.troop != 0 && list[size_t(row.candidates[0].entry)].troop != 0;
}

}  // namespace

void PrepareThinkRefuelCheck(int troop)
{
    ThinkRefuelCheck = 0;
    const Troop& t = Troops[troop];
    if (t.altitude > kClassHeli) return;
    // The check is skipped only when both tests show enough fuel: with a movement of 60 the troop
    // needs more than 80 units as well as a rate above 50.
    if (GetTroopLowestRate(troop, kNeedFuel) > kShortFuelRate && t.fuel > t.mv_mx + kShortFuelMargin) return;
    const UnitTypeCursor type(t.unitType);
    BuildRefuelRangeMap(t.camp, type.GetUnitTypeSupplyMask(), type.GetUnitTypeByte3C());
    // The class is stored plus one so that class 0 still switches the check on. If no refuelling
    // is in reach the check stays off, and hexes are then not refused for want of a way back.
    if (HasRefuelInReach(troop) == 1) ThinkRefuelCheck = uint8_t(t.altitude + 1);
}

// Counts the neighbours that are on the map, unoccupied and reached in the current move grid.
// Without a grid the answer is 0.
int CountFreeNeighbours(int x, int y)
{
    const RangeGrid* grid = GetMoveGrid();
    int count = 0;
    for (int dir : kApproachNeighbourOrder) {
        int nx = 0, ny = 0;
        GetHexNeighbourXY(x, y, dir, nx, ny);
        if (!IsOnBattleMap(nx, ny) || TroopIndexAtHex(nx, ny) >= 0) continue;
        if (grid != nullptr && grid->At(nx, ny).distance != kRangeUnreached) ++count;
    }
    return count;
}

// Needs the move grid of this very attacker. All outputs are 0 when no hex qualifies, and the
// value returned can be negative when return fire outweighs the attack, so callers must test for a
// value above 0.
int FindBestAttackHex(int attacker, int target, int& x, int& y, int& overshoot, int& returnFire)
{
    x = y = overshoot = returnFire = 0;
    int tx = 0, ty = 0;
    const RangeGrid* grid = GetMoveGrid();
    if (grid == nullptr || GetTroopPos(target, tx, ty) == 0) return 0;
    const int strengthT = GetTroopStrength(target);
    if (strengthT < 1) return 0;
    Troop& a = Troops[attacker];
    const int factor = FrontFactor(TheBlockEvaluation.blocks[BlockOfHex(tx, ty)].front);
    const int aim = strengthT * kAimPercent / 100;
    const int limit = a.mv_mx;
    int best = 0, bestOvershoot = 0, bestReturn = 0, bestDistance = 0;
    for (size_t dir = 0; dir < kApproachNeighbourOrder.size(); ++dir) {
        int hx = 0, hy = 0;
        GetHexNeighbourXY(tx, ty, kApproachNeighbourOrder[dir], hx, hy);
        if (!IsOnBattleMap(hx, hy)) continue;
        const int d = grid->At(hx, hy).distance;
        // Distance 0 is the attacker's own hex, which is occupied by the attacker itself and must
        // not be refused for that.
        if (d == kRangeUnreached || d > limit || (d != 0 && TroopIndexAtHex(hx, hy) >= 0)) continue;
        if (ThinkRefuelCheck != 0 && CanReturnFromHex(attacker, hx, hy) != 1) continue;
        // Each neighbour is rated from a's own hex or its own trial hex, never an earlier one.
        TroopTrial trial(a);
        int slot = 0, attack = 0;
        if (d == 0) {
            attack = Rate(attacker, target, kAttackSide, slot);
            // The bonus is added only to a real attack; otherwise a weapon without effect would
            // pass the zero test below.
            if (attack != 0) attack += kOwnHexBonus;
        } else {
            // Moving first uses up one action point, so the slots are rated with one less: a troop
            // with 2 points can still use a slot costing 1, but not one costing 2.
            if (a.at_mx < 2) continue;
            // The record must hold the trial hex while return fire is rated, because the terrain
            // defence is looked up at the stored position.
            a.x = uint8_t(hx);
            a.y = uint8_t(hy);
            --a.at_mx;
            attack = Rate(attacker, target, kAttackSide, slot);
            ++a.at_mx;
        }
        if (attack == 0) continue;
        HexRating r;
        if (!RateFromHex(attacker, target, tx, ty, dir, factor, r, attack, slot)) continue;
        int value = r.attack - r.returnFire / 2;
        // The distance from the aim is measured before the value is held down, so overkill stays
        // visible: strength 100 gives aim 120, and a value of 140 is kept as 120 with overshoot
        // 20.
        const int over = std::abs(value - aim);
        value = std::min(value, aim);
        // A later hex must be at least as good in both value and overshoot, then better in one of
        // them or lower in return fire; with equal return fire it wins if it is no farther.
        // Against 120 with overshoot 20, a hex of 120 with overshoot 30 loses even if its return
        // fire is lower.
        const bool takes = best == 0 || (value >= best && over <= bestOvershoot &&
                                         (value > best || over < bestOvershoot || r.returnFire < bestReturn ||
                                          (r.returnFire == bestReturn && d <= bestDistance)));
        if (!takes) continue;
        best = value;
        bestOvershoot = over;
        bestReturn = r.returnFire;
        bestDistance = d;
        x = hx;
        y = hy;
        overshoot = over;
        returnFire = r.returnFire;
    }
    return best;
}

// Returns the number of attacks queued. A non-zero `firstPass` keeps weakened troops out of the
// plan.
int ThinkAttackPlan(int firstPass)
{
    if (Troops == nullptr) return 0;
    std::array<Target, kListSize> list{};
    int listed = 0;
    if (!ListTargets(list, listed)) return 0;
    std::array<AttackerRow, kListSize> rows{};
    int kept = 0;
    for (int i = 0; i < kTroopCount && kept < kListSize; ++i) {
        if (GetTroopActState(i) == 1) continue;
        // `kept` moves on only when the row is usable, so a rejected troop's row is overwritten by
        // the next one.
        if (RateAttacker(i, firstPass != 0, list, listed, rows[size_t(kept)])) ++kept;
    }
    if (kept == 0) return 0;
    // A lone candidate: the best of such rows by the candidate order, the first among equals.
    int chosen = -1;
    for (int r = 0; r < kept; ++r) {
        const AttackerRow& row = rows[size_t(r)];
        if (row.count != 1 || !StillListed(row, list)) continue;
        if (Rate(row.troop - 1, row.candidates[0].target - 1, kReturnSide) == 0) continue;
        if (chosen < 0 || Better(row.candidates[0], rows[size_t(chosen)].candidates[0])) chosen = r;
    }
    bool refused = false;
    // A successful lone attack ends the run with a single order. If the queue refuses it, the
    // general round below still runs, and that row takes part again.
    if (chosen >= 0 && QueueAttack(rows[size_t(chosen)], list, refused)) return 1;
    int orders = 0;
    for (int r = 0; r < kept; ++r) {
        AttackerRow& row = rows[size_t(r)];
        if (!StillListed(row, list)) continue;
        if (!QueueAttack(row, list, refused)) {
            // A refusal by the queue ends the round with the orders made so far, while a rating of
            // 0 only passes over this row.
            if (refused) return orders;
            continue;
        }
        if (++orders == kGeneralOrders) return orders;
        row.troop = 0;
    }
    return orders;
}
