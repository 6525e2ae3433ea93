// Fight resolution: exact losses, ammunition and experience from a fixed random state, hit
// chances, fire order, counter and flank fire, area fire, carriers, bombing and encounters.
#include <gtest/gtest.h>

#include <functional>

#include "data/battle_cells.h"
#include "data/force_tables.h"
#include "rules/battle_marks.h"
#include "data/hex_geometry.h"
#include "data/master_tables.h"
#include "rules/fight.h"
#include "rules/movement_range.h"
#include "rules/sight_map.h"
#include "rules/troop_command.h"
#include "rules/command_executors.h"
#include "rules/troop_operations.h"
#include "battle_fixture.h"
#include "display/battle_displays.h"

namespace battle_rules_test {
namespace {

// Runs whole fights through DoFight and compares the outcome with results worked out by hand. A
// test places troops, fills the rows of the shared fight slots, mostly through Attack, and lets
// DoFight resolve them; it then reads hit chances and fire order from the slots, losses and
// ammunition from the troop table, and dialogs from the UI recorder. Slots hold troop indexes from
// 0 with -1 for none, while the helpers take troop numbers from 1. Exact losses depend on the
// random state, so an added or reordered draw changes the expected numbers.
class FightTest : public BattleFixture {
protected:
    /// Troop numbers a attacks b with weapon slot 0 (preset, so no dialog is asked).
    static int Attack(int a, int b, int fireOrder = kFireOrderAttack, int flank = 0)
    {
        // The slots are shared between fights, so they are cleared before the rows are filled; a
        // flank row left from an earlier fight would otherwise take part.
        FightSlot* slots = ClearFightSlots();
        slots[kFightAttackerRow].troop = a - 1;
        slots[kFightAttackerRow].weaponSlot = 0;
        slots[kFightAttackerRow].fireOrder = fireOrder;
        slots[kFightDefenderRow].side = 1;
        // Number 0 means no defending troop. The row then holds -1, which is how the bombing tests
        // aim at the building under the attacker.
        slots[kFightDefenderRow].troop = b == 0 ? -1 : b - 1;
        if (flank != 0) slots[kFightFlankRowA].troop = flank - 1;
        return DoFight(slots);
    }

    static void SetStrengths(Troop& t, std::initializer_list<int> strengths)
    {
        int p = 0;
        // The member count is rebuilt from the listed strengths above 0, so the list needs one
        // entry per member: a position left out keeps its old strength but is not counted.
        t.unum = 0;
        for (int s : strengths) {
            SetMemberHP(t, p++, s);
            t.unum = int8_t(t.unum + (s > 0));
        }
    }
};

// Seed 7 gives the draws 49, 15, 24, 41 (mod 100) for the four shots, so with a chance of 60
// positions 1..3 are hit; the damage draws 1, 6, 2 (mod 10) give 16 + r: 17, 22 and 18.
TEST_F(FightTest, AttackWithFixedRandomStateGivesTheHandWorkedResult)
{
    Troop& attacker = PlaceTroop(1, 1, kTankType, 10, 10, 5);
    Troop& defender = PlaceTroop(2, 2, kTankType, 11, 10);
    defender.b[0] = 0;  // cannot fire back

    EXPECT_EQ(Attack(1, 2), kFightFought);

    const FightSlot* slots = GetFightSlots();
    EXPECT_EQ(slots[0].hitChance, 60);
    EXPECT_EQ(slots[0].shotCount, 4);
    EXPECT_EQ(slots[0].fireOrder, 0);
    EXPECT_EQ(slots[1].fireOrder, -1);
    EXPECT_EQ(slots[0].opponentRow, 1);
    // In each position 0 is a miss, 1 a hit survived, -1 a member destroyed and -2 a position
    // without a target.
    const int expectedResults[kFightSlotResults] = {0, 1, -1, 1, -2, -2, -2, -2, -2, -2};
    for (int p = 0; p < kFightSlotResults; ++p) EXPECT_EQ(slots[0].results[p], expectedResults[p]) << p;
    EXPECT_EQ(slots[0].membersBefore, 4);
    EXPECT_EQ(slots[0].membersAfter, 3);

    EXPECT_EQ(defender.unum, 3);
    // Each member starts at 20: position 1 keeps 20 - 17 = 3, position 2 is destroyed because 22
    // exceeds 20, and position 3 keeps 20 - 18 = 2.
    const int expectedStrength[4] = {20, 3, 0, 2};
    for (int p = 0; p < 4; ++p) EXPECT_EQ(GetMemberHP(defender, p), expectedStrength[p]) << p;
    EXPECT_EQ(attacker.b[0], 9);
    EXPECT_EQ(attacker.at_mx, 1);
    EXPECT_EQ(attacker.fatigue, 1);
    // 2 x 1 destroyed + 2 damaged = 4 points; the troop gains them + 1, its commander 4.
    EXPECT_EQ(attacker.exp, 5);
    EXPECT_EQ(Pilots[5].exp, 4);
    // Seven draws and no more: four hit rolls and three damage rolls.
    EXPECT_EQ(GetRandomState(), 1976090332u);
    EXPECT_TRUE(headless::UiRecorder().Saw("ShowFightDisplay: 0,0"));
}

TEST_F(FightTest, HitChanceStaysWithinOneToNinetyNine)
{
    struct Case {
        const char* name;
        std::function<void(Troop&, Troop&)> setup;
        int chance;
    };
    // Cover scales the base chance: forest gives 60 x (100 - 20) / 100 = 48. The two extreme rows
    // stop at 99 and 1, so a shot is neither certain nor hopeless.
    const Case cases[] = {
        {"plain", [](Troop&, Troop&) {}, 60},
        {"level 6 and a class skill",
         [](Troop& a, Troop&) {
             a.level = 6;
             a.pilot = 3;
             Pilots[3].skills = kSkillAntiGround;
         },
         99},
        {"fatigue 9 against cover 90",
         [](Troop& a, Troop& d) {
             a.fatigue = 9;
             d.level = 6;
             // This changes the tank type itself, not just the defender. The SetUp at the head of
             // the loop has to restore it, or the forest and defence rows would not give 48 and
             // 54.
             Type(kTankType).evasion[kClassVehicle] = 50;
             SetHex(d.x, d.y, kMountain);
         },
         1},
        {"forest cover 20", [](Troop&, Troop& d) { SetHex(d.x, d.y, kForest); }, 48},
        {"defence skill", [](Troop&, Troop& d) { d.pilot = 4; Pilots[4].skills = kSkillDefence; }, 54},
    };
    for (const Case& c : cases) {
        SetUp();
        Troop& a = PlaceTroop(1, 1, kTankType, 10, 10);
        Troop& d = PlaceTroop(2, 2, kTankType, 11, 10);
        d.b[0] = 0;
        c.setup(a, d);
        Attack(1, 2);
        EXPECT_EQ(GetFightSlots()[0].hitChance, c.chance) << c.name;
    }
}

TEST_F(FightTest, WeatherOfTheTargetHexCoversItByClass)
{
    struct Case {
        int areaWeather;
        bool cloudSensitive;
        int cover;
    };
    // Rain covers by 5 with or without the cloud-sensitive bit, whereas cloud covers by 5 only
    // with it. The bit adds nothing on top of rain, as the two rows for 25 show.
    const Case cases[] = {{5, true, 0},   {15, false, 0}, {15, true, 5},  {25, false, 5},
                          {25, true, 5},  {35, false, 10}, {45, true, 0}};
    for (const Case& c : cases) {
        SetUp();
        Areas[TheBattleRecord.area].weather = uint8_t(c.areaWeather);
        Marks[kMarkPlane].classBits = c.cloudSensitive ? 0x01 : 0;
        PlaceTroop(1, 1, kBomberType, 30, 30);  // in the battle area's own block
        PlaceTroop(2, 2, kTankType, 31, 30);
        // Comes after the weather is set and both troops stand, so that the cover is read from a
        // map that already reflects them.
        RebuildSightMapAll();
        EXPECT_EQ(GetCoverBonus(0, 1), c.cover) << c.areaWeather << "," << c.cloudSensitive;
    }
}

TEST_F(FightTest, WeaponNumberOutsideTheTableIsNoWeapon)
{
    Type(kTankType).slots[0].weapon = kWeaponCount + kGun;  // not the gun
    PlaceTroop(1, 1, kTankType, 10, 10);
    PlaceTroop(2, 2, kFastTankType, 11, 10);
    // Starts at 1 so that the later check proves the rule cleared it, rather than finding a 0 that
    // was there before.
    int usable = 1;
    EXPECT_EQ(GetSlotHitRateVs(0, 1, 0, usable), 0);
    EXPECT_EQ(usable, 0);
    // The shooter is the fast tank, because the ordinary tank type has just lost its valid weapon.
    EXPECT_EQ(GetSlotHitRateVs(1, 0, 0, usable), 60) << "a weapon inside the table still fires";
}

TEST_F(FightTest, RulesThatOnlyReadAUnitTypeLeaveEveryCacheSlotToItsOwner)
{
    PlaceTroop(1, 1, kTankType, 10, 10);  // creation owns the derivation slot
    PlaceTroop(2, 2, kMorphType, 11, 10);
    // The three slots are loaded only after the troops exist, since creating a troop uses the
    // derivation slot and would replace the ship type.
    ASSERT_EQ(CacheUnitType(kShipType, kCacheSlotDerive), 0);
    ASSERT_EQ(CacheUnitType(kHeavyType, kCacheSlotShooter), 0);
    ASSERT_EQ(CacheUnitType(kBomberType, kCacheSlotTarget), 0);
    int usable = 0;
    EXPECT_EQ(CanTroopFireAt(0, 1, 1, kClassVehicle), 1);
    EXPECT_EQ(GetSlotHitRateVs(0, 1, 0, usable), 60);
    // The answers of these three calls do not matter here; they run only to show that they leave
    // the cache slots alone.
    CanTransformTroop(0, 1);
    CanChangeArmament(0, 0);
    RefuelTroop(0);
    // ExecTransform acts on the troop selected in TheTroopCommand, and index 1 is troop number 2,
    // the one of the morph type.
    TheTroopCommand.troop = 1;
    EXPECT_EQ(ExecTransform(), 1);
    EXPECT_EQ(UnitTypeCache[kCacheSlotDerive].number, kShipType);
    EXPECT_EQ(UnitTypeCache[kCacheSlotShooter].number, kHeavyType);
    EXPECT_EQ(UnitTypeCache[kCacheSlotTarget].number, kBomberType);
}

TEST_F(FightTest, MissileRateHalvesPerChargeAndPerGuard)
{
    struct Case {
        int guardX;  ///< guard of the target's camp on row 20; -1 none
        int charges;
        int chance;
        int chargesLeft;
    };
    // 60 / 2 for a charge / 2 for a guard within 5 hexes.
    const Case cases[] = {{25, 2, 15, 1}, {26, 2, 30, 1}, {-1, 0, 60, 0}, {25, 0, 30, 0}};
    for (const Case& c : cases) {
        SetUp();
        PlaceTroop(1, 1, kMissileType, 19, 20);
        Troop& d = PlaceTroop(2, 2, kTankType, 20, 20);
        d.b[0] = 0;
        d.antiMissile = uint8_t(c.charges);
        if (c.guardX >= 0) PlaceTroop(3, 2, kGuardType, c.guardX, 20);
        Attack(1, 2);
        EXPECT_EQ(GetFightSlots()[0].hitChance, c.chance) << c.guardX << "," << c.charges;
        EXPECT_EQ(d.antiMissile, c.chargesLeft);
    }
}

TEST_F(FightTest, RollDamageFollowsArmourAgainstPenetration)
{
    struct Case {
        int penetration;
        int armour;
        int divisor;  ///< RandomBelow(divisor) is drawn
        int base;     ///< added to the draw
    };
    // Penetration below half the armour does nothing (19 against 40). From half upwards the halved
    // values apply, a draw below 10 plus 6; from equal upwards the full ones, a draw below 20 plus
    // 11. More penetration than that adds nothing, as 41 against 10 shows.
    const Case cases[] = {{19, 40, 0, 0}, {20, 40, 10, 10 / 2 + 1}, {40, 40, 20, 10 + 1}, {41, 10, 20, 11}};
    for (const Case& c : cases) {
        SeedRandom(kFixedSeed);
        const int damage = RollDamage(10, c.penetration, c.armour);
        // Seeding again makes the expected value use the same first draw that RollDamage took.
        SeedRandom(kFixedSeed);
        const int expected = c.divisor == 0 ? 0 : RandomBelow(c.divisor) + c.base;
        EXPECT_EQ(damage, expected) << c.penetration << " vs " << c.armour;
    }
    EXPECT_EQ(EstimateDamage(10, 19, 40), 0);
    EXPECT_EQ(EstimateDamage(10, 40, 20), 10 + 10 + 1);
    EXPECT_EQ(EstimateDamage(10, 40, 40), 20 + 5 + 1);
}

TEST_F(FightTest, FireOrderFollowsFireRatesAndFatigue)
{
    struct Case {
        const char* name;
        int defenderType;
        int defenderFatigue;
        int attackerOrder;
        int defenderOrder;
    };
    const Case cases[] = {
        {"equal fire rates: the attacker first", kTankType, 0, 0, 1},
        {"a faster counter weapon fires first", kFastTankType, 0, 1, 0},
        {"fatigue 9 never fires back", kTankType, 9, 0, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        Troop& a = PlaceTroop(1, 1, kTankType, 10, 10);
        Troop& d = PlaceTroop(2, 2, c.defenderType, 11, 10);
        d.fatigue = int8_t(c.defenderFatigue);
        Attack(1, 2);
        const FightSlot* slots = GetFightSlots();
        EXPECT_EQ(slots[0].fireOrder, c.attackerOrder) << c.name;
        EXPECT_EQ(slots[1].fireOrder, c.defenderOrder) << c.name;
        EXPECT_EQ(a.b[0], 9) << c.name;
        // Ammunition goes down only for a troop that really fired, so the tired defender still has
        // its 10.
        EXPECT_EQ(d.b[0], c.defenderOrder >= 0 ? 9 : 10) << c.name;
        EXPECT_EQ(d.at_mx, 2) << c.name << ": counter-fire costs no actions";
    }
}

TEST_F(FightTest, DefenderFiringFirstDestroysTheAttackerBeforeItFires)
{
    Troop& a = PlaceTroop(1, 1, kTankType, 10, 10);
    // A single member with 10 strength is left, so one good hit from the faster defender ends the
    // troop before its own turn to fire.
    SetStrengths(a, {10, 0, 0, 0});
    Troop& d = PlaceTroop(2, 2, kFastTankType, 11, 10);
    EXPECT_EQ(Attack(1, 2), kFightFought);
    EXPECT_EQ(GetFightSlots()[0].shotCount, 0);
    EXPECT_EQ(d.unum, 4);
    EXPECT_EQ(d.b[0], 9);
    // Camp 0 marks a troop entry as free, which is how these tests recognise a removed troop.
    EXPECT_EQ(Troops[0].camp, 0) << "the destroyed attacker is removed";
}

TEST_F(FightTest, AtDistanceTwoThereIsNoCounterOrFlankFire)
{
    PlaceTroop(1, 1, kLongGunType, 10, 10);
    Troop& d = PlaceTroop(2, 2, kTankType, 12, 10);
    Troop& flank = PlaceTroop(3, 2, kTankType, 11, 10);
    // The test names no troop in the slots itself; attacker, position and target come from
    // TheTroopCommand, so these fields must be set before SetFightFlanks runs.
    TheTroopCommand.troop = 0;
    TheTroopCommand.curX = 10;
    TheTroopCommand.curY = 10;
    TheTroopCommand.targetTroop = 1;
    FightSlot* slots = ClearFightSlots();
    SetFightFlanks(slots, 0);
    slots[kFightAttackerRow].weaponSlot = 0;
    // Troop 3 stands next to the target and would suit as a flank, yet the row stays empty because
    // the attack comes from two hexes away.
    EXPECT_EQ(slots[kFightFlankRowA].troop, -1);
    EXPECT_EQ(DoFight(slots), kFightFought);
    EXPECT_EQ(slots[1].fireOrder, -1);
    EXPECT_EQ(d.b[0], 10);
    EXPECT_EQ(flank.b[0], 10);
}

TEST_F(FightTest, FlankOfTheActingCampSpendsActions)
{
    PlaceTroop(1, 1, kTankType, 10, 10);
    PlaceTroop(2, 2, kTankType, 11, 10);
    Troop& flank = PlaceTroop(3, 1, kTankType, 10, 9);
    PlaceTroop(4, 2, kTankType, 40, 40);  // camp 2 fights on, so the battle is not decided
    ASSERT_EQ(GetHexDistance(10, 9, 11, 10), 1);
    EXPECT_EQ(Attack(1, 2, kFireOrderAttack, 3), kFightFought);
    const FightSlot& row = GetFightSlots()[2];
    EXPECT_EQ(row.troop, 2);
    EXPECT_EQ(row.opponentRow, 1);
    // The flank fires third, after the attacker at 0 and the defender's counter-fire at 1.
    EXPECT_EQ(row.fireOrder, 2);
    // Flank fire of the acting camp costs one of the two actions, unlike counter-fire, which is
    // free.
    EXPECT_EQ(flank.at_mx, 1);
    EXPECT_EQ(flank.b[0], 9);
}

TEST_F(FightTest, AreaWeaponHitsFriendsButNeverTheAttacker)
{
    Troop& a = PlaceTroop(1, 1, kHowitzerType, 11, 10);
    PlaceTroop(2, 2, kTankType, 12, 10);
    Troop& friendNear = PlaceTroop(3, 1, kTankType, 13, 10);
    SetStrengths(friendNear, {1, 1, 1, 1});
    EXPECT_EQ(Attack(1, 2), kFightArea);
    bool friendRow = false;
    bool attackerHit = false;
    // Rows 1 to 7 take the target hex and its six neighbours. The test looks troops up by index
    // because it does not rely on which neighbour gets which row.
    for (int r = 1; r <= 7; ++r) {
        const FightSlot& row = GetFightSlots()[r];
        if (row.troop == 2) friendRow = row.hitChance > 0;
        // The attacker stands beside the target and so inside the area; if it has a row at all,
        // the hit chance there must be 0.
        if (row.troop == 0) attackerHit = row.hitChance > 0;
    }
    EXPECT_TRUE(friendRow);
    EXPECT_FALSE(attackerHit);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(GetMemberHP(a, p), 20);
    EXPECT_EQ(a.b[0], 9);
    EXPECT_EQ(a.at_mx, 1);
    EXPECT_EQ(a.fatigue, 1);
    EXPECT_TRUE(headless::UiRecorder().Saw("ShowFightDisplay: 1"));
}

// Seed 2 hits positions 0 and 1 of four; the heavy gun destroys every member it hits.
TEST_F(FightTest, CarrierLosingHalfItsMembersLosesHalfItsCargo)
{
    SeedRandom(2);
    PlaceTroop(1, 1, kHeavyType, 10, 10);
    Troop& carrier = PlaceTroop(2, 2, kCarrierType, 11, 10);
    carrier.b[0] = 0;
    MakeReserveTroop(3, 2, kTankType, 1);
    MakeReserveTroop(4, 2, kTankType, 1);
    ASSERT_EQ(LoadTroop(3, 2), 1);
    ASSERT_EQ(LoadTroop(4, 2), 1);
    ASSERT_EQ(CountCarriedTroops(1), 2);
    EXPECT_EQ(Attack(1, 2), kFightFought);
    EXPECT_EQ(carrier.unum, 2);
    // Two of four members are lost, so half of the two cargo troops goes with them, taken from the
    // front of the cargo.
    EXPECT_EQ(CountCarriedTroops(1), 1);
    EXPECT_EQ(Troops[2].camp, 0) << "the first cargo is lost";
    EXPECT_EQ(Troops[3].camp, 2);
}

TEST_F(FightTest, DestroyedTroopIsRemovedOnce)
{
    PlaceTroop(1, 1, kHeavyType, 10, 10);
    Troop& d = PlaceTroop(2, 2, kTankType, 11, 10);
    d.b[0] = 0;
    SetStrengths(d, {20, 0, 0, 0});
    EXPECT_EQ(Attack(1, 2), kFightFought);
    // DoFight has already removed the troop, so this second call must find nothing to do. One
    // RefreshPilotLists call in total proves it.
    RemoveDestroyedTroops(GetFightSlots());
    EXPECT_EQ(Troops[1].camp, 0);
    EXPECT_EQ(TroopAt(11, 10), 0);
    EXPECT_EQ(CountCalls("RefreshPilotLists"), 1);
}

TEST_F(FightTest, BombingDestroysBuildingAndClearsItsGarrison)
{
    Troop& bomber = PlaceTroop(1, 1, kBomberType, 20, 20);
    AddBuilding(1, kFactory, 2, 20, 20, 10);
    PlaceTroop(2, 2, kTankType, 20, 20);
    // The tank was placed on the bomber's hex, so the cell is given back to troop 1 before the
    // tank moves into the garrison.
    TroopAtHexCells[20 * kBattleMapSize + 20] = 1;
    AddGarrison(1, 1, {2});
    PlaceTroop(3, 2, kTankType, 40, 40);  // camp 2 fights on, so the battle is not decided
    EXPECT_EQ(Attack(1, 0), kFightFought);
    EXPECT_EQ(Troops[1].camp, 0);
    EXPECT_EQ(Garrisons[0].troops[0], 0);
    const Building& b = Buildings[0];
    EXPECT_EQ(b.kind, 31);
    EXPECT_EQ(b.owner, 0);
    EXPECT_EQ(b.durability, 0);
    EXPECT_EQ(b.occupyLeft, 0);
    // The map cell has to change together with the building's kind, or the two would disagree
    // about what stands on the hex.
    EXPECT_EQ(CellTerrain(MapCellAt(20, 20)), 31);
    EXPECT_EQ(bomber.b[0], 9);
    EXPECT_EQ(bomber.at_mx, 1);
    EXPECT_EQ(GetFightSlots()[0].troop, -1);
    EXPECT_FALSE(headless::UiRecorder().Saw("ShowFightDisplay"));
}

TEST_F(FightTest, BombingWithoutBombsDoesNothing)
{
    Troop& t = PlaceTroop(1, 1, kTankType, 20, 20);
    // The tank carries a gun and no bombing weapon, so an attack without a target troop ends
    // before any ammunition is spent.
    EXPECT_EQ(Attack(1, 0), kFightNothing);
    EXPECT_EQ(t.b[0], 10);
}

TEST_F(FightTest, EncounterLetsOnlyTheEnemyFire)
{
    Troop& mover = PlaceTroop(1, 1, kTankType, 10, 10);
    Troop& enemy = PlaceTroop(2, 2, kTankType, 11, 10);
    EXPECT_EQ(Attack(1, 2, kFireOrderEncounter), kFightFought);
    EXPECT_EQ(mover.b[0], 10);
    EXPECT_EQ(enemy.b[0], 9);
    // The moving troop keeps the attacker row but gets no turn to fire, so the enemy in row 1
    // fires first with order 0.
    EXPECT_EQ(GetFightSlots()[0].fireOrder, -1);
    EXPECT_EQ(GetFightSlots()[1].fireOrder, 0);
    EXPECT_TRUE(headless::UiRecorder().Saw("AskMessageBox: 遭遇戦闘: 敵T2"));
}

TEST_F(FightTest, EncounterWithoutEnemyWeaponShowsNothing)
{
    Troop& mover = PlaceTroop(1, 1, kTankType, 10, 10);
    Troop& enemy = PlaceTroop(2, 2, kTankType, 11, 10);
    // Without ammunition the enemy cannot fire, and as the mover never fires in an encounter,
    // nothing is left to resolve or show.
    enemy.b[0] = 0;
    EXPECT_EQ(Attack(1, 2, kFireOrderEncounter), kFightNothing);
    EXPECT_EQ(mover.unum, 4);
    EXPECT_FALSE(headless::UiRecorder().Saw("ShowFightDisplay"));
    EXPECT_FALSE(headless::UiRecorder().Saw("AskMessageBox"));
}

// Four shots at 60 give 4 x 60 / 100 = 2 expected hits, one on each of two members; an
// expected hit does 15 + 20 / 4 + 1 = 21 against armour 0, more than a member's 20.
TEST_F(FightTest, WeaponDialogShowsExpectedKillsAndLosses)
{
    PlaceTroop(1, 1, kTankType, 10, 10);
    PlaceTroop(2, 2, kTankType, 11, 10);
    // The weapon slot stays as ClearFightSlots leaves it, without a preset, and that is what makes
    // DoFight ask through the dialog.
    FightSlot* slots = ClearFightSlots();
    slots[0].troop = 0;
    slots[1].troop = 1;
    EXPECT_EQ(DoFight(slots), kFightFought);
    EXPECT_TRUE(headless::UiRecorder().Saw("ShowAttackDialog: 0 loss 2 kills 2,0,0,0,0"));
}

TEST_F(FightTest, ComputerEncounterShowsNoNotice)
{
    PlaceTroop(1, 1, kTankType, 10, 10);
    PlaceTroop(2, 2, kTankType, 11, 10);
    // Set after the fixture's own set-up, just before the fight. The flag silences the encounter
    // notice but not the fight display.
    ComputerExecutingFlag = true;
    EXPECT_EQ(Attack(1, 2, kFireOrderEncounter), kFightFought);
    EXPECT_FALSE(headless::UiRecorder().Saw("AskMessageBox"));
    EXPECT_TRUE(headless::UiRecorder().Saw("ShowFightDisplay"));
}

TEST_F(FightTest, CancelledWeaponChoiceFightsNothing)
{
    Troop& a = PlaceTroop(1, 1, kTankType, 10, 10);
    PlaceTroop(2, 2, kTankType, 11, 10);
    FightSlot* slots = ClearFightSlots();
    slots[0].troop = 0;
    slots[1].troop = 1;
    // The answer must be queued before DoFight, which takes it as the dialog's reply; -1 stands
    // for a cancelled choice.
    headless::UiRecorder().answers.push_back(-1);
    EXPECT_EQ(DoFight(slots), kFightNothing);
    EXPECT_EQ(slots[0].displayMode, kDisplayCancelled);
    EXPECT_EQ(a.b[0], 10);
}

TEST(AttackDialogRule, EncountersAndPresetSlotsAreNotAsked)
{
    struct Case {
        int fireOrder;
        int presetSlot;
        std::optional<int> slot;
    };
    // An empty result means that the player must be asked. Slot 0 counts as a real preset, so only
    // -1 can stand for no choice.
    const Case cases[] = {
        {kFireOrderEncounter, -1, 0}, {kFireOrderEncounter, 3, 0},  // an encounter always fires slot 0
        {kFireOrderAttack, 3, 3},     {kFireOrderAttack, 0, 0},
        {kFireOrderAttack, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        FightSlot slots[kFightSlotCount] = {};
        slots[kFightAttackerRow].fireOrder = c.fireOrder;
        slots[kFightAttackerRow].weaponSlot = c.presetSlot;
        EXPECT_EQ(PresetAttackSlot(slots), c.slot) << c.fireOrder << "," << c.presetSlot;
    }
}

}  // namespace
}  // namespace battle_rules_test
