// Fire from where the troops stand: area fire at the densest enemy group, direct fire at range.
#include "think_fixture.h"

#include "shell/settings.h"
#include "think/attack_estimates.h"
#include "think/fire_from_place.h"
#include "think/tactical_steps.h"

namespace think_test {
namespace {

using namespace battle_rules_test;

// Places troops by hand, calls ThinkFireFromPlace once and compares the returned number of orders
// with what stands in ThinkOrders. The tests go from weapon ranges through area fire to direct
// fire, and end with the choice of the weapon slot and the size of the pair table. Troops,
// weapons, unit types and the queue are global, so loops over cases call SetUp again before each
// case. In an order the troop is a number counted from 1 but the target is an index counted from
// 0, so target 1 means troop number 2.
class FireFromPlaceTest : public ThinkFixture {
protected:
    // Forces slot 0 to kWeaponArea after placing, which is what puts the troop on the area fire
    // path. The returned reference lets a test change its flags in the same statement.
    static Troop& Howitzer(int no, int x, int y)
    {
        Troop& t = PlaceTroop(no, kThinker, kHowitzerType, x, y);
        t.t[0] = kWeaponArea;
        return t;
    }

    // Takes up each of the kThinkOrderCount places with orders of troop 800, a number no test here
    // places. The orders are never executed; they only make the next AddThinkOrder fail.
    static void FillQueue()
    {
        for (int k = 0; k < kThinkOrderCount; ++k) AddThinkOrder(800, kCmdMove, 0, 0, 1, 1, 0);
    }
};

// Pilot 0 shows the plain range and pilot 4 the range with the skill: the howitzer goes from 3 to
// 4 and the long gun from 2 to 3, while the range-1 gun gains nothing.
TEST_F(FireFromPlaceTest, CommanderRangeSkillOnlyLengthensLongWeapons)
{
    Pilots[4].skills = kSkillIndirect;
    EXPECT_EQ(GetPilotWeaponRange(0, kHowitzer), 3);
    EXPECT_EQ(GetPilotWeaponRange(4, kHowitzer), 4);
    EXPECT_EQ(GetPilotWeaponRange(4, kLongGun), 3);
    EXPECT_EQ(GetPilotWeaponRange(4, kGun), 1) << "never a range-1 weapon";
}

// The score is the enemies around the target, the target included, less the friends there, and it
// must exceed 1. Two enemies give 2 and an order; a friend at column 12 makes it 2 - 1 = 1, no
// better than a lone enemy.
TEST_F(FireFromPlaceTest, AreaFireNeedsTheEnemiesToOutnumberTheFriendsAroundTheTarget)
{
    struct Case {
        const char* name;
        bool secondEnemy;
        bool friendBeside;
        int orders;
    } const cases[] = {
        {"a lone enemy scores 1", false, false, 0},
        {"two enemies side by side score 2", true, false, 1},
        {"a friend beside them takes one back", true, true, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Howitzer(1, 10, 20);
        PlaceTroop(2, kPlayer, kTankType, 13, 20);
        if (c.secondEnemy) PlaceTroop(3, kPlayer, kTankType, 14, 20);
        if (c.friendBeside) PlaceTroop(4, kThinker, kTankType, 12, 20);
        EXPECT_EQ(ThinkFireFromPlace(), c.orders) << c.name;
        if (c.orders == 0) continue;
        const ThinkOrder& o = ThinkOrders[0];
        EXPECT_EQ(o.troop, 1);
        EXPECT_EQ(o.action, kCmdFire);
        EXPECT_EQ(o.target, 1) << "the first of equal scores";
        // The order names the howitzer's own hex, since this step fires without moving.
        EXPECT_EQ(o.x, 10);
        EXPECT_EQ(o.y, 20);
    }
}

// A troop already marked acted may still fire its area weapon. Its flag is cleared only together
// with a queued order; if it were cleared with the queue full, the troop would be released with
// nothing to do.
TEST_F(FireFromPlaceTest, MovedTroopFiresItsAreaSlotButAFullQueueKeepsItsHold)
{
    Howitzer(1, 10, 20).flag |= kTroopActed;
    PlaceTroop(2, kPlayer, kTankType, 13, 20);
    PlaceTroop(3, kPlayer, kTankType, 14, 20);
    FillQueue();
    EXPECT_EQ(ThinkFireFromPlace(), 0);
    EXPECT_NE(Troops[0].flag & kTroopActed, 0) << "no order, so the troop stays held";
    // Emptying the queue is the only change between the two calls, so the different flag
    // afterwards comes from the order being accepted.
    ClearThinkOrders();
    EXPECT_EQ(ThinkFireFromPlace(), 1);
    EXPECT_EQ(Troops[0].flag & kTroopActed, 0);
}

TEST_F(FireFromPlaceTest, AreaFireAlwaysNeedsTheTargetSeen)
{
    // Fog is off here, and direct fire at an unseen enemy would be allowed then. The two tanks
    // also make up the group that scores 2 when seen, so only the missing sight can explain the 0.
    TheSettings.gameMode1 = 0;
    Howitzer(1, 10, 20);
    PlaceTroop(2, kPlayer, kTankType, 13, 20).look = 0;
    PlaceTroop(3, kPlayer, kTankType, 14, 20).look = 0;
    EXPECT_EQ(ThinkFireFromPlace(), 0);
}

// The gun stands at column 10 with range 2, so columns 11, 12 and 13 are distances 1, 2 and 3, and
// only 2 is accepted. The last two cases keep that distance and vary only the fog, so that range
// cannot decide them.
TEST_F(FireFromPlaceTest, DirectFireAtRangeNeverAtNeighboursAndUnseenOnlyWithoutFog)
{
    struct Case {
        const char* name;
        int enemyX;
        bool seen;
        bool fog;
        int orders;
    } const cases[] = {
        {"two hexes away", 12, true, true, 1},
        {"adjacent", 11, true, true, 0},
        {"out of range", 13, true, true, 0},
        {"unseen in fog", 12, false, true, 0},
        {"unseen without fog", 12, false, false, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        TheSettings.gameMode1 = c.fog ? kGameFog : 0;
        PlaceTroop(1, kThinker, kLongGunType, 10, 20);
        PlaceTroop(2, kPlayer, kTankType, c.enemyX, 20).look = c.seen ? 0xFFFF : 0;
        EXPECT_EQ(ThinkFireFromPlace(), c.orders) << c.name;
        if (c.orders == 0) continue;
        EXPECT_EQ(ThinkOrders[0].action, kCmdFire);
        EXPECT_EQ(ThinkOrders[0].target, 1);
        EXPECT_EQ(ThinkOrders[0].x, 10);
    }
    SetUp();
    // The last argument puts the gun under pilot 4. Distance 3, refused as out of range in the
    // table above, is now reached because the skill raises the range from 2 to 3.
    PlaceTroop(1, kThinker, kLongGunType, 10, 20, 4);
    Pilots[4].skills = kSkillIndirect;
    PlaceTroop(2, kPlayer, kTankType, 13, 20);
    EXPECT_EQ(ThinkFireFromPlace(), 1) << "the skill reaches three hexes";
}

// Troop 4 has one possible shooter and troop 3 has two, so troop 4 is served first and takes troop
// 2. Troop 1 is then left for troop 3. Served the other way round, troop 2 could be spent on troop
// 3 and nobody would be left to hit troop 4.
TEST_F(FireFromPlaceTest, TargetWithFewestShootersIsServedFirst)
{
    PlaceTroop(1, kThinker, kLongGunType, 10, 20);
    PlaceTroop(2, kThinker, kLongGunType, 14, 20);
    PlaceTroop(3, kPlayer, kTankType, 12, 20);  // both reach it
    PlaceTroop(4, kPlayer, kTankType, 16, 20);  // only troop 2 reaches it
    EXPECT_EQ(ThinkFireFromPlace(), 2);
    EXPECT_EQ(ThinkOrders[0].troop, 2);
    EXPECT_EQ(ThinkOrders[0].target, 3);
    EXPECT_EQ(ThinkOrders[1].troop, 1);
    EXPECT_EQ(ThinkOrders[1].target, 2);
}

// Both targets start with two possible shooters, so the first one listed, index 3, is served
// first. Troop 2 is taken before troop 1 because it has no other target. Index 3 then has one
// shooter left against two for index 4, and so it gets troop 1 as well before troop 3 fires at
// index 4.
TEST_F(FireFromPlaceTest, TroopWithOneTargetIsPreferredAndATargetTakesFurtherShooters)
{
    PlaceTroop(1, kThinker, kLongGunType, 14, 20);  // reaches both targets
    PlaceTroop(2, kThinker, kLongGunType, 10, 20);  // only the first
    PlaceTroop(3, kThinker, kLongGunType, 18, 20);  // only the second
    PlaceTroop(4, kPlayer, kTankType, 12, 20);
    PlaceTroop(5, kPlayer, kTankType, 16, 20);
    EXPECT_EQ(ThinkFireFromPlace(), 3);
    const int expected[][2] = {{2, 3}, {1, 3}, {3, 4}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(ThinkOrders[k].troop, expected[k][0]) << k;
        EXPECT_EQ(ThinkOrders[k].target, expected[k][1]) << k;
    }
}

// The five pairs stand six rows apart, so no range-2 gun reaches the tank of another pair. Five
// shots are possible, and the limit of four per call is what cuts off the last.
TEST_F(FireFromPlaceTest, AtMostFourDirectOrdersAndAFullQueueStops)
{
    for (int k = 0; k < 5; ++k) {
        PlaceTroop(1 + k, kThinker, kLongGunType, 10, 10 + 6 * k);
        PlaceTroop(6 + k, kPlayer, kTankType, 12, 10 + 6 * k);
    }
    EXPECT_EQ(ThinkFireFromPlace(), 4);
    EXPECT_EQ(QueuedOrders(), 4);
    ClearThinkOrders();
    FillQueue();
    EXPECT_EQ(ThinkFireFromPlace(), 0);
}

TEST_F(FireFromPlaceTest, PairTakesTheStrongestSlotThatReachesAndHasAmmunition)
{
    struct Case {
        const char* name;
        int enemyX;
        bool heavyLoaded;
        int slot;
    } const cases[] = {
        {"both reach: the heavy gun", 12, true, 1},
        {"only the long gun reaches", 13, true, 0},
        {"the heavy gun is empty", 12, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Weapons[kLongGun].range = 3;
        Weapons[kHeavyGun].range = 2;
        // Copying slot 0 first leaves the weapon as the only difference between the two slots, so
        // the choice rests on strength, range and ammunition.
        UnitTypes[kLongGunType - 1].slots[1] = UnitTypes[kLongGunType - 1].slots[0];
        UnitTypes[kLongGunType - 1].slots[1].weapon = kHeavyGun;
        // Entry 1 of b is the ammunition of slot 1. With 0 there the heavy gun drops out although
        // it reaches the target, and slot 0 is chosen.
        PlaceTroop(1, kThinker, kLongGunType, 10, 20).b[1] = uint8_t(c.heavyLoaded ? 10 : 0);
        PlaceTroop(2, kPlayer, kTankType, c.enemyX, 20);
        EXPECT_EQ(ThinkFireFromPlace(), 1) << c.name;
        EXPECT_EQ(ThinkOrders[0].weaponSlot, c.slot) << c.name;
    }
}

TEST_F(FireFromPlaceTest, PairTableHoldsTheFirst1024Pairs)
{
    // Long-range guns each reach all 32 tanks; a short gun behind them is the only one that can
    // hit a ship. Its one pair makes the ship the target with the fewest shooters, unless the
    // table filled up before its turn came.
    for (const int longGuns : {31, 32}) {
        SetUp();
        Weapons[kFastGun].range = 120;  // across the whole map
        // With no chance to hit ships the long-range guns form no pair with the ship, which leaves
        // it a single shooter.
        Weapons[kFastGun].attackHit[Marks[kMarkShip].targetClass] = 0;
        Weapons[kLongGun].attackHit[Marks[kMarkShip].targetClass] = 60;
        for (int k = 0; k < longGuns; ++k) PlaceTroop(1 + k, kThinker, kFastTankType, 2 * k, 10);
        // The 32 tanks take the numbers right after the short gun, so the ship comes 33 after it.
        // The short gun follows the long-range guns in number, and its pair is therefore listed
        // after theirs.
        const int shortGun = longGuns + 1, ship = shortGun + 33;
        PlaceTroop(shortGun, kThinker, kLongGunType, 0, 44);
        for (int k = 0; k < 32; ++k) PlaceTroop(shortGun + 1 + k, kPlayer, kTankType, 2 * k, 30);
        PlaceTroop(ship, kPlayer, kShipType, 0, 42);
        // 31 guns make 31 * 32 = 992 pairs and leave room for the ship's; 32 guns make exactly
        // 1024 and fill the table. The call returns four orders either way, so only the first
        // order shows the difference.
        const bool listed = longGuns * 32 < 1024;
        EXPECT_EQ(ThinkFireFromPlace(), 4) << longGuns;
        EXPECT_EQ(ThinkOrders[0].troop == shortGun && ThinkOrders[0].target == ship - 1, listed) << longGuns;
        for (int k = 1; k < 4; ++k) EXPECT_NE(ThinkOrders[k].troop, shortGun) << longGuns;
    }
}

}  // namespace
}  // namespace think_test
