// Supply and replenishment at turn start: what a place grants, refuelling costs, repair,
// new members and their price, and the member consistency of a troop.
#include <gtest/gtest.h>

#include "data/force_tables.h"
#include "rules/supply.h"
#include "battle_fixture.h"

namespace battle_rules_test {
namespace {

// Drives the turn-start supply rules on a small battlefield built by hand, then compares the
// troop, the supplier and the camp's funds with worked numbers. GetTroopSupplyKinds answers what a
// place or neighbour grants, and SupplyOneTroop and SupplyAllTroops act on it. Refuelling, repair,
// replenishment and the member clamp are also called directly. The battle state is global, so
// table tests run SetUp again for each row. Troops are placed by number from 1, while the rules
// take an index from 0.
class SupplyTest : public BattleFixture {
protected:
    // Takes the camp's number from 1 and returns the live record, so a test can set the funds and
    // later read what was spent.
    static BattleCamp& Funds(int camp) { return TheBattleRecord.camps[camp - 1]; }
};

TEST_F(SupplyTest, BuildingsOfTheOwnCampGrantEverything)
{
    struct Case {
        const char* name;
        int unitType;
        int kind;
        int owner;
        uint32_t kinds;
    };
    const Case cases[] = {
        {"tank on its own city", kTankType, kCity, 1, 15},
        {"tank on an enemy city", kTankType, kCity, 2, 0},
        {"tank on its own airport", kTankType, kAirport, 1, 0},
        {"plane on its own airport", kBomberType, kAirport, 1, 15},
        {"ship in its own port", kShipType, kPort, 1, 15},
        {"ship in its own shipyard", kShipType, 44, 1, 15},
        {"tank on its own capital", kTankType, kCapital, 1, 15},
    };
    for (const Case& c : cases) {
        SetUp();
        AddBuilding(1, c.kind, c.owner, 10, 10);
        PlaceTroop(1, 1, c.unitType, 10, 10);
        uint32_t kinds = 0;
        EXPECT_EQ(GetTroopSupplyKinds(0, kinds), c.kinds != 0 ? 1 : 0) << c.name;
        // Only the low bits hold the kinds. The bits above them can carry a supplier's number, so
        // they are masked off before comparing.
        EXPECT_EQ(kinds & kSupplyKindMask, c.kinds) << c.name;
    }
}

TEST_F(SupplyTest, SupplyTroopsNextToTheTroop)
{
    struct Case {
        int supplierType;
        uint8_t acceptMask;
        int distance;
        uint32_t kinds;
    };
    // A supplier counts only if it is adjacent and its kind is in the type's mask: the truck is
    // accepted with 0x10 but not with 0x20, nor at two hexes.
    const Case cases[] = {
        {kTruckType, 0x10, 1, kSupplyFuel},
        {kAmmoTruckType, 0x20, 1, kSupplyFuel | kSupplyAmmo},
        {kTruckType, 0x10, 2, 0},
        {kTruckType, 0x20, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Type(kTankType).supplyMask = c.acceptMask;
        Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
        // Fuel and ammunition start below their full 50 and 10, so a refill that wrongly happens
        // or fails to happen shows in the values.
        t.fuel = 10;
        t.b[0] = 3;
        Troop& supplier = PlaceTroop(2, 1, c.supplierType, 10 + c.distance, 10);
        uint32_t kinds = 0;
        GetTroopSupplyKinds(0, kinds);
        EXPECT_EQ(kinds & kSupplyKindMask, c.kinds) << c.supplierType << "," << c.distance;
        if (c.kinds != 0) {
            // The bits above the kinds name the troop that will pay, by number and not by index.
            EXPECT_EQ(kinds >> kSupplyTroopShift, 2u);
        }
        SupplyOneTroop(0);
        const bool supplied = c.kinds != 0;
        EXPECT_EQ(t.fuel, supplied ? 50 : 10);
        EXPECT_EQ(t.b[0], (c.kinds & kSupplyAmmo) ? 10 : 3);
        // The slot starts at 5 and loses one unit per supplied troop, even when both fuel and
        // ammunition are given.
        EXPECT_EQ(supplier.b[4], supplied ? 4 : 5) << "the supplier pays from its fifth slot";
        EXPECT_EQ((t.flag & kTroopSupplied) != 0, supplied);
    }
}

TEST_F(SupplyTest, CarriedAndGarrisonedTroopsGetFuelAmmunitionAndRepair)
{
    Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
    t.flag |= kTroopCarried;
    uint32_t kinds = 0;
    EXPECT_EQ(GetTroopSupplyKinds(0, kinds), 1);
    // The whole value is compared: kinds 1, 2 and 4 without 8, and no supplier number above them,
    // since no other troop pays.
    EXPECT_EQ(kinds, 7u);
    t.flag |= kTroopSupplied;
    EXPECT_EQ(GetTroopSupplyKinds(0, kinds), 0) << "once a turn";
}

TEST_F(SupplyTest, RefuelIsPaidFromBattleFuelThenBudget)
{
    struct Case {
        int fuel;
        int budget;
        int fuelAfter;
        int budgetAfter;
        int troopFuel;
    };
    // Factor 2, 4 of 8 members alive, 30 missing: cost 2 x 4 x 30 / 8 = 30.
    const Case cases[] = {
        {100, 0, 70, 0, 50},
        {10, 100, 0, 80, 50},
        {10, 5, 0, 0, 35},
    };
    for (const Case& c : cases) {
        SetUp();
        UnitType& type = Type(kInfantryType);
        type.members = 8;
        type.refuelFactor = 2;
        Troop& t = PlaceTroop(1, 1, kInfantryType, 10, 10);
        t.unum = 4;
        t.fuel = 20;
        Funds(1).fuel = c.fuel;
        Funds(1).budget = c.budget;
        EXPECT_EQ(BattleRefuelTroop(0), 1);
        EXPECT_EQ(Funds(1).fuel, c.fuelAfter);
        EXPECT_EQ(Funds(1).budget, c.budgetAfter);
        EXPECT_EQ(t.fuel, c.troopFuel);
    }
}

TEST_F(SupplyTest, RepairAddsAQuarterAtLeastTen)
{
    struct Case {
        uint16_t skills;
        int before;
        int after;
    };
    // A quarter of 30 is 7, raised to 10, so 15 becomes 25. The skill doubles that to 20, so 5
    // becomes 25. The result is capped at the durability, and a member at 0 is not revived.
    const Case cases[] = {{0, 15, 25}, {kSkillReplenish, 5, 25}, {0, 25, 30}, {0, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        Type(kTankType).packs[0].durability = 30;
        Pilots[4].skills = c.skills;
        Troop& t = PlaceTroop(1, 1, kTankType, 10, 10, 4);
        SetMemberHP(t, 0, c.before);
        EXPECT_EQ(BattleRepairTroop(0), 1);
        EXPECT_EQ(GetMemberHP(t, 0), c.after) << c.skills << "," << c.before;
    }
}

TEST_F(SupplyTest, ReplenishAddsAThirdOfTheSlotsAsTheBudgetAllows)
{
    struct Case {
        uint16_t skills;
        int price;
        int budget;
        int membersAfter;
        int budgetAfter;
    };
    // Nine slots, three alive; a member costs price / 9.
    const Case cases[] = {
        {0, 900, 1000, 6, 700},
        {kSkillReplenish, 900, 1000, 8, 500},
        {0, 900, 200, 5, 0},
        {0, 900, 50, 3, 50},
        {0, 5, 0, 6, 0},  // a member price of 0: members are free
    };
    for (const Case& c : cases) {
        SetUp();
        UnitType& type = Type(kInfantryType);
        type.members = 9;
        type.price = uint16_t(c.price);
        BuildUnitIndex();
        Pilots[4].skills = c.skills;
        Troop& t = PlaceTroop(1, 1, kInfantryType, 10, 10, 4);
        // The count and the living slots have to agree before the call, so slots 3 to 8 are
        // emptied to match a count of three.
        for (int p = 3; p < 9; ++p) SetMemberHP(t, p, 0);
        t.unum = 3;
        Funds(1).budget = c.budget;
        BattleReplenishTroop(0);
        EXPECT_EQ(t.unum, c.membersAfter) << c.skills << "," << c.budget;
        EXPECT_EQ(Funds(1).budget, c.budgetAfter);
        // Counts the living slots separately, because raising the count without giving the new
        // members hit points would leave the troop inconsistent.
        int living = 0;
        for (int p = 0; p < 9; ++p) living += GetMemberHP(t, p) > 0;
        EXPECT_EQ(living, c.membersAfter);
    }
}

TEST_F(SupplyTest, ManualReplenishmentAsksAndMayBeDeclined)
{
    TheSettings.supplyMode = 1;
    Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
    t.unum = 2;
    SetMemberHP(t, 2, 0);
    SetMemberHP(t, 3, 0);
    // The budget would cover the new member, so only the refusal can explain an unchanged count.
    Funds(1).budget = 1000;
    // The answer is queued before the call, which takes it when it asks.
    headless::UiRecorder().answers.push_back(0);
    EXPECT_EQ(BattleReplenishTroop(0), 1) << "declined, yet supplied for the turn";
    EXPECT_TRUE(headless::UiRecorder().Saw("AskReplenish: 1 2->3"));
    EXPECT_EQ(t.unum, 2);
    EXPECT_EQ(Funds(1).budget, 1000);
}

TEST_F(SupplyTest, TroopWithoutMemberSlotsHasNothingToRefuelOrReplenish)
{
    Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
    Type(kTankType).refuelFactor = 3;
    // The refuelling cost is divided by the number of slots, so zero slots must be caught before
    // the division. Funds are available, so a lack of money is not the reason for the 0.
    t.umax = 0;
    t.unum = 0;
    t.fuel = 0;
    Funds(1).fuel = 100;
    Funds(1).budget = 100;
    EXPECT_EQ(BattleRefuelTroop(0), 0);
    EXPECT_EQ(BattleReplenishTroop(0), 0);
    EXPECT_EQ(Funds(1).fuel, 100);
    EXPECT_EQ(Funds(1).budget, 100);
}

TEST_F(SupplyTest, SupplyAtTurnStartMarksTheSuppliedTroops)
{
    AddBuilding(1, kCity, 1, 10, 10);
    Troop& home = PlaceTroop(1, 1, kTankType, 10, 10);
    home.fuel = 5;
    home.b[0] = 0;
    // Stands far from the city and from any supplier, so it must keep its low fuel and stay
    // unmarked.
    Troop& away = PlaceTroop(2, 1, kTankType, 20, 20);
    away.fuel = 5;
    Funds(1).fuel = 1000;
    SupplyAllTroops();
    EXPECT_EQ(home.fuel, 50);
    EXPECT_EQ(home.b[0], 10);
    EXPECT_TRUE(home.flag & kTroopSupplied);
    EXPECT_EQ(away.fuel, 5);
    EXPECT_FALSE(away.flag & kTroopSupplied);
}

TEST_F(SupplyTest, ClampMakesLivingMembersMatchTheCount)
{
    Troop& t = PlaceTroop(1, 1, kInfantryType, 10, 10);
    // Ten members are alive but the count says seven, so the clamp empties slots 7 to 9 from the
    // end.
    t.unum = 7;
    ClampTroopMembers(0);
    int living = 0;
    for (int p = 0; p < 10; ++p) living += GetMemberHP(t, p) > 0;
    EXPECT_EQ(living, 7);
    EXPECT_EQ(GetMemberHP(t, 6), 20);
    EXPECT_EQ(GetMemberHP(t, 7), 0);
    // Fewer living than the count: the first missing members stay empty, later ones return.
    for (int p = 0; p < 10; ++p) SetMemberHP(t, p, 0);
    // Two of ten slots must be empty for a count of eight. Slots 0 and 1 stay empty and slots 2 to
    // 9 come back with full hit points.
    t.unum = 8;
    ClampTroopMembers(0);
    EXPECT_EQ(GetMemberHP(t, 0), 0);
    EXPECT_EQ(GetMemberHP(t, 1), 0);
    EXPECT_EQ(GetMemberHP(t, 2), 20);
    EXPECT_EQ(GetMemberHP(t, 9), 20);
}

}  // namespace
}  // namespace battle_rules_test
