// The attack plan of a camp's turn: the shot estimates, the hex an attack is made from, and the
// orders of one call.
#include "think_fixture.h"

#include "data/hex_geometry.h"
#include "rules/refuel_map.h"
#include "think/attack_estimates.h"
#include "think/attack_plan.h"
#include "think/block_eval.h"
#include "think/tactical_steps.h"
#include "think/troop_position.h"

namespace think_test {
namespace {

using namespace battle_rules_test;

class AttackPlanTest : public ThinkFixture {
protected:
    /// The neighbour of (x, y) in the approach order's entry `k`.
    static void Beside(int x, int y, int k, int& nx, int& ny) { GetHexNeighbourXY(x, y, kApproachNeighbourOrder[size_t(k)], nx, ny); }

    /// The attack hex of troop number `a` on troop number `t`, its range computed first.
    static int BestHex(int a, int t, int& x, int& y, int& returnFire)
    {
        RangeOf(a, Troops[a - 1].mv_mx);
        int overshoot = 0;
        return FindBestAttackHex(a - 1, t - 1, x, y, overshoot, returnFire);
    }
};

TEST_F(AttackPlanTest, ArmourEffectByPenetrationAgainstTheArmour)
{
    struct Case {
        int penetration, armour, effect;
    } const cases[] = {
        {20, 50, 0},   // below half the armour
        {20, 40, 18},  // half: between, 20 / 2 + 15 / 2 + 1
        {20, 20, 18},  // equal counts as between
        {20, 10, 21},  // above: 15 + 20 / 2 / 2 + 1
    };
    for (const Case& c : cases) EXPECT_EQ(CalcArmorEffect(15, c.penetration, c.armour), c.effect) << c.armour;
}

TEST_F(AttackPlanTest, HitRateAndWeaponRatingByHand)
{
    PlaceTroop(1, kThinker, kTankType, 10, 10);
    PlaceTroop(2, kPlayer, kTankType, 11, 10);
    EXPECT_EQ(EstimateHitRate(0, 1, 0, kAttackSide), 60);
    int slot = -1, key = -1;
    // 60 % × 4 members × 1 shot × effect 21 / 200; key |104 - 25| / 2.
    EXPECT_EQ(RateWeaponAttack(0, 1, kAttackSide, slot, key), 25);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(key, 39);
    MapCellAt(11, 10) = uint32_t(kForest);
    EXPECT_EQ(EstimateHitRate(0, 1, 0, kAttackSide), 48) << "forest defends a vehicle by 20 %";
    Troops[0].at_mx = 0;
    EXPECT_EQ(RateWeaponAttack(0, 1, kAttackSide, slot, key), 0);
    EXPECT_EQ(key, 0) << "refused at once";
    Troops[0].at_mx = 2;
    Troops[1].camp = kThinker;
    EXPECT_EQ(RateWeaponAttack(0, 1, kAttackSide, slot, key), 0) << "same camp";
}

TEST_F(AttackPlanTest, CommanderSkillCountsForTheTargetsClass)
{
    PlaceTroop(1, kThinker, kBomberType, 10, 10, 3).altitude = kClassLowAir;
    PlaceTroop(2, kPlayer, kTankType, 11, 10);
    Pilots[3].skills = kSkillAntiGround;
    EXPECT_EQ(EstimateHitRate(0, 1, 0, kAttackSide), 70) << "the bomb's 50 raised by the skill against vehicles";
    Pilots[3].skills = kSkillAntiAir;
    EXPECT_EQ(EstimateHitRate(0, 1, 0, kAttackSide), 50) << "the attacker's own class does not count";
}

TEST_F(AttackPlanTest, AttackHexOwnHexNeighbourAndActions)
{
    PlaceTroop(2, kPlayer, kTankType, 20, 20);
    int nx = 0, ny = 0;
    Beside(20, 20, 3, nx, ny);
    PlaceTroop(1, kThinker, kTankType, nx, ny);
    int x = 0, y = 0, back = 0;
    // Own hex: 25 + 2; return fire 25 × (100 - 33) / 100 = 16; 27 - 16 / 2.
    EXPECT_EQ(BestHex(1, 2, x, y, back), 19);
    EXPECT_EQ(x, nx);
    EXPECT_EQ(y, ny);
    EXPECT_EQ(back, 16);
    Troops[0].at_mx = 1;
    EXPECT_EQ(BestHex(1, 2, x, y, back), 19) << "the own hex needs no second action";

    SetUp();
    PlaceTroop(2, kPlayer, kTankType, 20, 20);
    PlaceTroop(1, kThinker, kTankType, 23, 20);
    // A hex to move to: one action fewer, no bonus; 25 - 17 / 2.
    EXPECT_EQ(BestHex(1, 2, x, y, back), 17);
    EXPECT_EQ(GetHexDistance(x, y, 20, 20), 1);
    EXPECT_EQ(Troops[0].x, 23) << "the stored hex is put back";
    EXPECT_EQ(Troops[0].at_mx, 2);
    Troops[0].at_mx = 1;
    EXPECT_EQ(BestHex(1, 2, x, y, back), 0) << "one action cannot move and attack";
    EXPECT_EQ(x, 0);
}

TEST_F(AttackPlanTest, OwnHexIsRatedFromTheOwnHexAfterATrialElsewhere)
{
    // Lower right of the target lies forest, where the attacker would take less return fire;
    // left and lower left are water. The own hex (right) is rated after the forest was tried.
    PlaceTroop(2, kPlayer, kTankType, 20, 20);
    int forest[2], right[2];
    Beside(20, 20, 2, forest[0], forest[1]);
    Beside(20, 20, 3, right[0], right[1]);
    MapCellAt(forest[0], forest[1]) = uint32_t(kForest);
    for (int k : {0, 1}) {
        int wx = 0, wy = 0;
        Beside(20, 20, k, wx, wy);
        MapCellAt(wx, wy) = uint32_t(kWater);
    }
    PlaceTroop(1, kThinker, kTankType, right[0], right[1]);
    int x = 0, y = 0, back = 0;
    // Forest: 25 - 13 / 2 = 19 with return fire 13; own hex: 27 - 16 / 2 = 19 with 16.
    EXPECT_EQ(BestHex(1, 2, x, y, back), 19);
    EXPECT_EQ(x, forest[0]);
    EXPECT_EQ(y, forest[1]);
    EXPECT_EQ(back, 13);
}

TEST_F(AttackPlanTest, ReturnFireSkipsTheHex)
{
    struct Case {
        const char* name;
        int targetType;
        int attackerMemberHp;
        bool attacked;
    } const cases[] = {
        {"an even fight", kTankType, 20, true},
        {"return fire of 50 or more", kHeavyType, 20, false},
        {"a faster target would destroy the attacker first", kFastTankType, 3, false},
        {"a slower target fires after the attacker", kTankType, 3, true},
    };
    for (const Case& c : cases) {
        SetUp();
        PlaceTroop(2, kPlayer, c.targetType, 20, 20);
        Troop& a = PlaceTroop(1, kThinker, kTankType, 21, 20);
        for (int s = 0; s < 4; ++s) SetMemberHP(a, s, c.attackerMemberHp);
        int x = 0, y = 0, back = 0;
        EXPECT_EQ(BestHex(1, 2, x, y, back) > 0, c.attacked) << c.name;
    }
}

TEST_F(AttackPlanTest, LoneCandidateGetsTheOnlyOrder)
{
    PlaceTroop(2, kPlayer, kTankType, 20, 20);
    PlaceTroop(1, kThinker, kTankType, 21, 20);
    EXPECT_EQ(ThinkAttackPlan(0), 1);
    const ThinkOrder& o = ThinkOrders[0];
    EXPECT_EQ(o.troop, 1);
    EXPECT_EQ(o.action, kCmdAttack);
    EXPECT_EQ(o.weaponSlot, 0);
    EXPECT_EQ(o.target, 1);
    EXPECT_EQ(o.x, 21);
    EXPECT_EQ(o.y, 20);
    EXPECT_EQ(o.markActed, 0);
    EXPECT_EQ(QueuedOrders(), 1);
}

TEST_F(AttackPlanTest, BlockFrontWeighsTheTargets)
{
    // The attacker stands between two targets in two blocks; equal targets keep troop order.
    PlaceTroop(2, kPlayer, kTankType, 15, 20);
    PlaceTroop(3, kPlayer, kTankType, 17, 20);
    PlaceTroop(1, kThinker, kTankType, 16, 20);
    EXPECT_EQ(ThinkAttackPlan(0), 1);
    EXPECT_EQ(ThinkOrders[0].target, 1);

    ClearThinkOrders();
    TheBlockEvaluation.blocks[BlockOfHex(17, 20)].front = kFrontAssault | kFrontDefence;  // 200 against 50
    EXPECT_EQ(ThinkAttackPlan(0), 1);
    EXPECT_EQ(ThinkOrders[0].target, 2);
}

TEST_F(AttackPlanTest, ThreeAttackersAtMostEachOnItsOwnTarget)
{
    // T A T A T A T A T along a row: every attacker has two candidates.
    for (int k = 0; k < 9; ++k) PlaceTroop(k + 1, k % 2 == 0 ? kPlayer : kThinker, kTankType, 10 + k, 20);
    EXPECT_EQ(ThinkAttackPlan(0), 3);
    ASSERT_EQ(QueuedOrders(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(ThinkOrders[k].troop, 2 + 2 * k);
        EXPECT_EQ(ThinkOrders[k].target, 2 * k) << "the left neighbour of each";
    }
}

TEST_F(AttackPlanTest, FirstPassLeavesOutAnAircraftShortOfFuel)
{
    PlaceTroop(2, kPlayer, kTankType, 20, 20);
    Troop& plane = PlaceTroop(1, kThinker, kBomberType, 21, 20);
    plane.altitude = kClassLowAir;
    plane.fuel = uint16_t(plane.def_fuel * 30 / 100);
    EXPECT_EQ(ThinkAttackPlan(1), 0);
    EXPECT_EQ(ThinkAttackPlan(0), 1) << "later passes use it";
    SetUp();
    PlaceTroop(2, kPlayer, kTankType, 20, 20);
    Troop& weak = PlaceTroop(1, kThinker, kTankType, 21, 20);
    for (int s = 0; s < 4; ++s) SetMemberHP(weak, s, 6);
    EXPECT_EQ(ThinkAttackPlan(1), 0) << "strength at 30 %";
}

TEST_F(AttackPlanTest, NoTargetSeenNoOrder)
{
    PlaceTroop(2, kPlayer, kTankType, 20, 20).look = 0;
    PlaceTroop(1, kThinker, kTankType, 21, 20);
    EXPECT_EQ(ThinkAttackPlan(0), 0);
    EXPECT_EQ(QueuedOrders(), 0);
}

TEST_F(AttackPlanTest, LowFuelAircraftAttacksOnlyFromHexesItCanReturnFrom)
{
    // The plane's fuel just brings it home to the airport in the north. Own guards hold every
    // neighbour of the target but the one the longest way round.
    struct Case {
        const char* name;
        int spareFuel;
        int orders;
    } const cases[] = {{"short of fuel", 0, 0}, {"fuel to spare", 30, 1}};
    for (const Case& c : cases) {
        SetUp();
        PlaceTroop(2, kPlayer, kTankType, 20, 20);
        Troop& plane = PlaceTroop(1, kThinker, kBomberType, 22, 20);
        plane.altitude = kClassLowAir;
        AddBuilding(1, kAirport, kThinker, 22, 8);
        BuildRefuelRangeMap(kThinker, kRefuelAirports, 0);
        plane.fuel = uint16_t(GetRefuelDistance(22, 20) + c.spareFuel);
        RangeOf(1, plane.mv_mx);
        int detour = -1, longest = 0;
        for (int k = 0; k < 6; ++k) {
            int nx = 0, ny = 0;
            Beside(20, 20, k, nx, ny);
            const int way = GetMoveGrid()->At(nx, ny).distance + GetRefuelDistance(nx, ny);
            if (way > longest) longest = way, detour = k;
        }
        ASSERT_GT(longest, GetRefuelDistance(22, 20)) << "the free neighbour is a detour";
        for (int k = 0, no = 3; k < 6; ++k) {
            int nx = 0, ny = 0;
            Beside(20, 20, k, nx, ny);
            if (k != detour) PlaceTroop(no++, kThinker, kGuardType, nx, ny);
        }
        EXPECT_EQ(ThinkAttackPlan(0), c.orders) << c.name;
        EXPECT_EQ(QueuedOrders(), c.orders) << c.name;
    }
}
}  // namespace
}  // namespace think_test
