// Troop operations: placement, fatigue, moves, carriers and garrisons, supply, packs,
// creation and removal.
#include <gtest/gtest.h>

#include <cstring>

#include "data/force_tables.h"
#include "headless/recorder.h"
#include "rules/troop_operations.h"
#include "rules_fixture.h"

namespace {

using namespace rules_test;

// Checks the operations that change troop records and the tables linked to them: garrisons, load
// tables, divisions, commanders and the map's occupancy cells. Many links are stored on both
// sides, so the tests read the troop and its partner after an operation. Loading and unloading
// take troop numbers from 1, as does the pack change, while removal, supply and most queries take
// an index from 0. Several tests start from damaged links or foreign saved state, to prove that an
// operation ends and writes only what belongs to its troop.
class TroopOperationsTest : public RulesFixture {
protected:
    /// A garrison of camp 1 in the building at (x, y), taking land troops.
    static Garrison& AddGarrison(int no, int buildingNo, int capacity)
    {
        Garrison& g = Garrisons[no - 1];
        g = {};
        g.owner = 1;
        g.capacity = uint8_t(capacity);
        // The two directions count differently: the garrison keeps the building's index from 0,
        // while the building keeps the garrison's number from 1, so that 0 can mean no garrison.
        g.building = uint8_t(buildingNo - 1);
        g.accepts = 1 << kClassVehicle | 1 << kClassInfantry;
        Buildings[buildingNo - 1].garrison = uint8_t(no);
        return g;
    }
};

TEST_F(TroopOperationsTest, IsTroopOnMapByFlagsHexAndCell)
{
    struct Case {
        const char* what;
        uint8_t flag;
        uint16_t cell;  ///< the TroopAtHex cell of the troop's hex
        int x;
        int answer;
    };
    // The hex must lie on the map, where column 64 is already outside. With the on-map bit set,
    // the cell must name the troop, ignoring the cell's top bit. Without it, a carried or
    // garrisoned troop counts as on the map whatever the cell says, and a troop with no flags does
    // not.
    const Case cases[] = {
        {"standing, named by its cell", kTroopDeployed, 1, 5, 1},
        {"standing, its cell keeps the top bit", kTroopDeployed, kTroopAtHexTopBit | 1, 5, 1},
        {"standing, the cell names another troop", kTroopDeployed, 2, 5, 0},
        {"carried, keeping the on-map bit: the cell names the carrier", kTroopDeployed | kTroopCarried, 2, 5, 0},
        {"in a building, keeping the on-map bit", kTroopDeployed | kTroopInGarrison, 0, 5, 0},
        {"carried without the on-map bit", kTroopCarried, 2, 5, 1},
        {"in a building without the on-map bit", kTroopInGarrison, 0, 5, 1},
        {"carried, keeping the on-map bit, named by its cell", kTroopDeployed | kTroopCarried, 1, 5, 1},
        {"taken off the map", 0, 1, 5, 0},
        {"hex off the map", kTroopDeployed, 1, 64, 0},
        {"in a building off the map", kTroopInGarrison, 0, 64, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Troop& t = PlaceTroop(1, 1, kTankType, 5, 6);
        t.flag = c.flag;
        // Changed after placing, so the off-map rows alter only the record; the cell written below
        // stays at column 5.
        t.x = uint8_t(c.x);
        TroopAtHexCells[6 * kBattleMapSize + 5] = c.cell;
        EXPECT_EQ(IsTroopOnMap(0), c.answer);
    }
    EXPECT_EQ(IsTroopOnMap(1), 0) << "a free record";
    EXPECT_EQ(IsTroopOnMap(-1), 0);
    EXPECT_EQ(IsTroopOnMap(860), 0);
}

TEST_F(TroopOperationsTest, FatigueAndMovePoints)
{
    Troop& t = PlaceTroop(1, 1, kTankType, 5, 6);
    EXPECT_EQ(AddFatigue(0, 8), 8);
    int a = 0;
    int b = 0;
    int c = 0;
    // Read at a fatigue of 8, before the next increase. That one would reach 13 and is cut to the
    // maximum.
    GetFatiguePenalty(0, a, b, c);
    EXPECT_EQ(a, 20);
    EXPECT_EQ(b, 20);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(AddFatigue(0, 5), kMaxFatigue);
    t.mv_mx = 6;
    // Moves are limited by the smaller of move points and fuel, here 4 instead of 6.
    t.fuel = 4;
    EXPECT_EQ(GetTroopMovePoints(0), 4);
    t.at_mx = 0;
    EXPECT_EQ(GetTroopMovePoints(0), 0) << "no actions: no moves, whatever the fuel";
    t.at_mx = 1;
    EXPECT_EQ(HasActionsFor(0, 1), 1);
    TheTroopCommand.routeSteps = 2;
    EXPECT_EQ(HasActionsFor(0, 1), 0) << "after moving one more action is needed";
    EXPECT_EQ(GetTroopMoveType(0), kLandMove);
    t.unitType = 0;
    EXPECT_EQ(GetTroopMoveType(0), 0);
}

TEST_F(TroopOperationsTest, CommanderBonusesAndDetectionLayers)
{
    Pilots[3].skills = kSkillMove | kSkillAction | kSkillReplenish;
    EXPECT_EQ(GetPilotMoveBonus(3), 2);
    EXPECT_EQ(GetPilotAttackBonus(3), 1);
    EXPECT_EQ(GetPilotRepairBonus(3), 2);
    // All skill bits are set on purpose: commander 0 stands for no commander, so its record must
    // not be read for skills.
    Pilots[0].skills = 0xFFFF;
    EXPECT_EQ(GetPilotFlags(0), 0) << "commander 0 is none";
    EXPECT_EQ(GetPilotMoveBonus(250), 0);
    struct Case {
        int mark;
        int layers;
    };
    // The answer is a bit set of layers: 6 is 4 and 2, and 7 is 4, 2 and 1. A mark without a rule
    // of its own, such as 64, gets 4.
    const Case cases[] = {{kMarkBomber, 6}, {kMarkHeliCarrier, 6}, {kMarkTank, 4}, {kMarkSubmarine, 8},
                          {kMarkMissile, 7}, {kMarkScout, 4}, {kMarkLandingShip, 4}, {64, 4}};
    for (const Case& c : cases) EXPECT_EQ(GetDetectionLayers(c.mark), c.layers) << "mark " << c.mark;
    // The mark's target class can add a layer: high air adds bit 1 to the 4, giving 5.
    Marks[20].targetClass = kClassHighAir;
    EXPECT_EQ(GetDetectionLayers(20), 5);
}

TEST_F(TroopOperationsTest, NewTroopHasNoActionsAndFullMoves)
{
    // Set before creation, because the limits are worked out with the commander's skills when the
    // troop is made.
    Pilots[2].skills = kSkillMove | kSkillAction;
    ASSERT_EQ(CreateTroop(7, 1, 4, 2, kTankType, "ABCDEFGHIJKLMNOPQRS"), 1);
    const Troop& t = Troops[6];
    // Division 4 is passed as an index and stored as a number, so that 0 can mean no division.
    EXPECT_EQ(t.division, 5);
    // The troop cannot act in the turn it is made, although its limit is 3. Its moves are full,
    // but no actions also means no move points.
    EXPECT_EQ(t.at_mx, 0);
    EXPECT_EQ(t.df_at_mx, 3);
    EXPECT_EQ(t.mv_mx, 8);
    EXPECT_EQ(t.df_mv_mx, 8);
    EXPECT_EQ(t.fuel, 50);
    EXPECT_EQ(t.b[0], 10);
    EXPECT_EQ(t.bmx, 10);
    EXPECT_EQ(t.altitude, kClassVehicle);
    EXPECT_EQ(t.look, 1);
    EXPECT_EQ(t.umax, 4);
    EXPECT_EQ(t.unum, 4);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(GetMemberHP(t, slot), 100);
    EXPECT_EQ(t.nn_st, 3);
    // The 19 letters are cut to 16. The string is built with an explicit length, so the check does
    // not rely on a terminating zero.
    EXPECT_EQ(std::string(TroopNames[6].name, 16), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(CreateTroop(0, 1, 0, 0, kTankType, "x"), 0);
    EXPECT_EQ(CreateTroop(8, 1, 0, 0, 0, "x"), 0);
    EXPECT_EQ(CreateTroop(8, 1, 0, 0, 897, "x"), 0);
    ASSERT_EQ(CreateTroop(9, 1, 0, 0, kCarrierType, "C"), 1);
    EXPECT_EQ(Troops[8].cmx, 3);
    // The free slot kinds joined by OR, here land cargo and 0x01. The table number counts from 1,
    // so table 1 is LoadTables[0].
    EXPECT_EQ(Troops[8].cyf, 0x09);
    EXPECT_EQ(Troops[8].cytbl, 1);
    EXPECT_EQ(LoadTables[0].carrier, 9);
    EXPECT_EQ(LoadTables[0].slotCount, 3);
}

TEST_F(TroopOperationsTest, OneSlotCarrierTakesOneTroopUntilUnloaded)
{
    PlaceTroop(1, 1, kTransportType, 10, 10);
    PlaceTroop(2, 1, kInfantryType, 11, 10);
    PlaceTroop(3, 1, kInfantryType, 12, 10);
    uint8_t kinds[8];
    // The first argument is the cargo and the second the carrier. Refusal is -1, not 0, because 0
    // is a valid slot of a load table.
    EXPECT_EQ(CanLoadTroop(2, 1, kinds), kSingleCarrierSlot);
    ASSERT_EQ(LoadTroop(2, 1), 1);
    EXPECT_EQ(Troops[1].trcno, 1);
    EXPECT_EQ(Troops[1].flag & kTroopCarried, kTroopCarried);
    // A one-slot carrier keeps its cargo's troop number here: 2 means troop 2, while the number of
    // carried troops is 1.
    EXPECT_EQ(Troops[0].cyno, 2);
    EXPECT_EQ(Troops[0].cyf, 0);
    EXPECT_EQ(CountCarriedTroops(0), 1);
    EXPECT_EQ(CanLoadTroop(3, 1, kinds), -1) << "no free slot kind";
    ASSERT_EQ(UnloadTroop(2), 1);
    EXPECT_EQ(Troops[0].cyf, kCargoLand);
    EXPECT_EQ(Troops[1].flag, kTroopDeployed);
    EXPECT_EQ(UnloadTroop(2), 0) << "not carried";
    EXPECT_EQ(CanLoadTroop(3, 1, kinds), kSingleCarrierSlot);
    // The same troop was accepted one line earlier, so the refusal that follows comes from the
    // camp alone.
    Troops[2].camp = 2;
    EXPECT_EQ(CanLoadTroop(3, 1, kinds), -1) << "another camp";
    EXPECT_EQ(CanLoadTroop(1, 1, kinds), -1) << "itself";
}

TEST_F(TroopOperationsTest, LoadTableCarrierFillsSlotsByKind)
{
    PlaceTroop(1, 1, kCarrierType, 10, 10);
    PlaceTroop(2, 1, kInfantryType, 11, 10);
    PlaceTroop(3, 1, kTankType, 12, 10);
    PlaceTroop(4, 1, kTankType, 13, 10);
    uint8_t kinds[8];
    EXPECT_EQ(CanLoadTroop(2, 1, kinds), 0);
    EXPECT_EQ(kinds[2], 0x01);
    ASSERT_EQ(LoadTroop(2, 1), 1);
    // Infantry and tank both use land slots and fill slots 0 and 1. Slot 2 takes only kind 0x01,
    // so the second tank is refused below although a slot is free.
    ASSERT_EQ(LoadTroop(3, 1), 1);
    EXPECT_EQ(LoadTables[0].cargo[0], 2);
    EXPECT_EQ(LoadTables[0].cargo[1], 3);
    // With a load table this field is a count, unlike the troop number a one-slot carrier keeps in
    // it.
    EXPECT_EQ(Troops[0].cyno, 2);
    EXPECT_EQ(Troops[0].cyf, 0x01) << "only the kind-0x01 slot is free";
    EXPECT_EQ(CountCarriedTroops(0), 2);
    EXPECT_EQ(LoadTroop(4, 1), 0);
    ASSERT_EQ(UnloadTroop(2), 1);
    // Only the leaving troop's slot is emptied; the tank in slot 1 does not move up.
    EXPECT_EQ(LoadTables[0].cargo[0], 0);
    EXPECT_EQ(Troops[0].cyno, 1);
    EXPECT_EQ(Troops[0].cyf, kCargoLand | 0x01);
}

TEST_F(TroopOperationsTest, LoadingNeverWritesAnotherTroopsSavedState)
{
    PlaceTroop(1, 1, kTransportType, 10, 10);
    Troop& cargo = PlaceTroop(2, 1, kInfantryType, 10, 10);
    // Troop 5 was picked out of a garrison: its saved state is in the troop command.
    TheTroopCommand.troop = 4;
    // The saved state belongs to the command's troop alone. Loading troop 2 has to change that
    // troop's own record and must not touch this one.
    TheTroopCommand.lifted.flag = kTroopDeployed | kTroopInGarrison;
    TheTroopCommand.lifted.trcno = 3;
    ASSERT_EQ(LoadTroop(2, 1), 1);
    // The on-map bit stays set beside the carried bit, so a test for that bit alone does not tell
    // whether a troop stands on its hex.
    EXPECT_EQ(cargo.flag, kTroopDeployed | kTroopCarried);
    EXPECT_EQ(cargo.trcno, 1);
    EXPECT_EQ(TheTroopCommand.lifted.flag, kTroopDeployed | kTroopInGarrison) << "kept for troop 5";
}

TEST_F(TroopOperationsTest, LoadingThePickedTroopLeavesItsGarrisonFirst)
{
    AddBuilding(1, kAirport, 1, 10, 10);
    Garrison& g = AddGarrison(1, 1, 4);
    PlaceTroop(1, 1, kTransportType, 11, 10);
    Troop& cargo = PlaceTroop(2, 1, kInfantryType, 11, 10);
    // Slot 2 rather than 0, so the release has to find the troop's own entry.
    g.troops[2] = 2;
    // Picked: standing on the map for the command, its garrison state saved.
    TheTroopCommand.troop = 1;
    TheTroopCommand.lifted.flag = kTroopDeployed | kTroopInGarrison;
    // The same field names a garrison or a carrier, depending on the flag. Here it is garrison 1,
    // and after loading the record's own field names carrier 1.
    TheTroopCommand.lifted.trcno = 1;
    ASSERT_EQ(LoadTroop(2, 1), 1);
    EXPECT_EQ(g.troops[2], 0);
    EXPECT_EQ(cargo.trcno, 1);
    EXPECT_EQ(cargo.flag, kTroopDeployed | kTroopCarried);
    // The saved garrison bit is cleared as well; otherwise restoring the saved state would put the
    // troop back into a garrison it has left.
    EXPECT_EQ(TheTroopCommand.lifted.flag & kTroopInGarrison, 0);
}

TEST_F(TroopOperationsTest, GarrisonSlots)
{
    AddBuilding(1, kAirport, 1, 10, 10);
    Garrison& g = AddGarrison(1, 1, 2);
    PlaceTroop(1, 1, kTankType, 11, 10);
    PlaceTroop(2, 1, kBomberType, 12, 10);
    EXPECT_EQ(FindGarrisonSlot(0, 10, 10), 1u);
    g.troops[0] = 9;
    // The slot is in the upper half and the garrison number in the lower: slot 1 of garrison 1.
    // Because numbers start at 1, slot 0 still gives a value other than 0, which means none.
    EXPECT_EQ(FindGarrisonSlot(0, 10, 10), 1u << 16 | 1);
    g.troops[1] = 9;
    EXPECT_EQ(FindGarrisonSlot(0, 10, 10), 0u) << "full at capacity 2";
    // Frees a slot again, so the next refusal is due to the bomber's class and not to a full
    // garrison.
    g.troops[1] = 0;
    EXPECT_EQ(FindGarrisonSlot(1, 10, 10), 0u) << "class not accepted";
    EXPECT_EQ(FindGarrisonSlot(0, 11, 10), 0u) << "no building";
    Buildings[0].owner = 2;
    EXPECT_EQ(FindGarrisonSlot(0, 10, 10), 0u) << "another camp's building";
    Troop& t = Troops[0];
    t.flag = kTroopDeployed | kTroopInGarrison;
    t.trcno = 1;
    // The slot, the flag and the troop's garrison number are set together, since leaving has to
    // clear all three.
    g.troops[1] = 1;
    LeaveGarrison(0);
    EXPECT_EQ(t.flag, kTroopDeployed);
    EXPECT_EQ(t.trcno, 0);
    EXPECT_EQ(g.troops[1], 0);
}

TEST_F(TroopOperationsTest, SupplySourcesByBuildingAndSupplyTroops)
{
    struct Case {
        const char* what;
        int kind;
        int owner;
        uint32_t kinds;
    };
    // Kinds depend on the building as well as the owner: the factory's 5 is bits 1 and 4, without
    // the 2 that a city also gives.
    const Case cases[] = {
        {"own capital", kCapital, 1, 7}, {"own city", kCity, 1, 7}, {"own factory", kFactory, 1, 5},
        {"own class 7", kReserve, 1, 15}, {"enemy city", kCity, 2, 0}, {"own port", kPort, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        AddBuilding(1, c.kind, c.owner, 10, 10);
        PlaceTroop(1, 1, kTankType, 10, 10);
        EXPECT_EQ(GetSupplySources(0), c.kinds);
    }
    SetUp();
    Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
    t.flag |= kTroopSupplied;
    EXPECT_EQ(GetSupplySources(0), 0u) << "already supplied";
    t.flag = kTroopDeployed | kTroopCarried;
    t.trcno = 4;
    EXPECT_EQ(GetSupplySources(0), 7u);
    t.flag = kTroopDeployed;
    t.trcno = 0;
    UnitTypes[kTankType - 1].supplyMask = 0x10;  // accepts supply troops of kind 1
    BuildUnitIndex();
    Troop& truck = PlaceTroop(2, 1, kTruckType, 12, 10);
    truck.b[4] = 3;
    EXPECT_EQ(GetSupplySources(0), 0u) << "two hexes away";
    // The search itself finds the truck at two hexes, so the limit to adjacent suppliers is
    // applied by GetSupplySources.
    EXPECT_EQ(FindSupplyTroop(1, 1, 10, 10), 2u << 16 | 2);
    PlaceTroop(3, 1, kTruckType, 11, 10).b[4] = 3;
    // The adjacent troop 3 is taken over troop 2, and its number travels above the kinds so that
    // SupplyTroop knows who pays.
    EXPECT_EQ(GetSupplySources(0), 3u << 16 | kSupplyFuel);
    t.fuel = 10;
    SupplyTroop(0, GetSupplySources(0));
    EXPECT_EQ(t.fuel, 50);
    EXPECT_EQ(t.flag & kTroopSupplied, kTroopSupplied);
    EXPECT_EQ(Troops[2].b[4], 2) << "the supplier pays one unit of its fifth slot";
}

TEST_F(TroopOperationsTest, RefuelCostAndItsGuards)
{
    UnitTypes[kTankType - 1].refuelFactor = 20;
    Camps[0].fuel = 1000;
    Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
    t.unum = 2;
    t.fuel = 20;  // 30 missing: 2 × 20 × 30 / 4 / 10 = 30
    EXPECT_EQ(RefuelTroop(0), 1);
    EXPECT_EQ(t.fuel, 50);
    EXPECT_EQ(Camps[0].fuel, 970);
    EXPECT_EQ(RefuelTroop(0), 0) << "nothing missing";
    // The cost is still 30, but the camp has 10. The refuelling goes ahead and the camp's fuel
    // stops at 0 instead of going negative.
    Camps[0].fuel = 10;
    t.fuel = 20;
    EXPECT_EQ(RefuelTroop(0), 1);
    EXPECT_EQ(Camps[0].fuel, 0) << "the camp's fuel stops at 0";
    t.fuel = 20;
    // The cost is divided by the slot count, so a troop without slots has to be turned away before
    // the division.
    t.umax = 0;
    EXPECT_EQ(RefuelTroop(0), 0) << "no member slots: nothing to refuel";
    EXPECT_EQ(ReplenishTroop(0), 0);
    EXPECT_EQ(t.fuel, 20);
}

TEST_F(TroopOperationsTest, RearmRepairAndReplenish)
{
    Troop& t = PlaceTroop(1, 1, kInfantryType, 10, 10, 4);
    EXPECT_EQ(RearmTroop(0), 0) << "nothing fired";
    t.b[0] = 3;
    EXPECT_EQ(RearmTroop(0), 1);
    EXPECT_EQ(t.b[0], 10);
    UnitTypes[kInfantryType - 1].packs[0].durability = 30;
    // The durability was changed in the type record after the troop was placed. Clearing the
    // cached entry's number keeps an earlier lookup from answering with the old value.
    UnitTypeCache[0].number = 0;
    SetMemberHP(t, 0, 25);
    SetMemberHP(t, 1, 15);
    SetMemberHP(t, 2, 0);
    EXPECT_EQ(RepairTroop(0), 1);
    // 25 plus 10 would be 35, so the durability of 30 caps it.
    EXPECT_EQ(GetMemberHP(t, 0), 30);
    EXPECT_EQ(GetMemberHP(t, 1), 25) << "a quarter of 30 is below 10: 10";
    EXPECT_EQ(GetMemberHP(t, 2), 0) << "the dead stay dead";
    Pilots[4].skills = kSkillReplenish;
    SetMemberHP(t, 1, 5);
    RepairTroop(0);
    EXPECT_EQ(GetMemberHP(t, 1), 25) << "the repair skill doubles it";

    // 9 slots, 3 alive: a third of 9 is 3, plus 2 for the skill; member price 400 / 9 = 44.
    for (int slot = 3; slot < 9; ++slot) SetMemberHP(t, slot, 0);
    t.unum = 3;
    // This slot was emptied for the repair check. It must live again so that three living members
    // match the count set above.
    SetMemberHP(t, 2, 30);
    Camps[0].industry = 1000;
    EXPECT_EQ(ReplenishTroop(0), 1);
    EXPECT_EQ(t.unum, 8);
    EXPECT_EQ(Camps[0].industry, 1000 - 5 * 44);
    // One less than the member price of 44, so not a single member can be bought and the answer is
    // 0. A full troop below answers 1 although nothing is added.
    Camps[0].industry = 43;
    EXPECT_EQ(ReplenishTroop(0), 0) << "cannot pay one member";
    t.unum = 9;
    Camps[0].industry = 44;
    EXPECT_EQ(ReplenishTroop(0), 1) << "full";
}

TEST_F(TroopOperationsTest, MembersCostNothingWhenThePriceIsBelowTheMemberCount)
{
    UnitTypes[kInfantryType - 1].price = 8;  // 9 members: member price 0
    BuildUnitIndex();
    Troop& t = PlaceTroop(1, 1, kInfantryType, 10, 10);
    // One vacancy in nine slots, so only one member is added although a third of the slots would
    // be three.
    SetMemberHP(t, 0, 0);
    t.unum = 8;
    // With a price of 0 the budget must neither block the purchase nor be divided by the price.
    Camps[0].industry = 0;
    EXPECT_EQ(ReplenishTroop(0), 1);
    EXPECT_EQ(t.unum, 9);
    EXPECT_EQ(Camps[0].industry, 0);
}

TEST_F(TroopOperationsTest, PackChangeKeepsAReducedActionCount)
{
    Troop& t = PlaceTroop(1, 1, kCannonType, 10, 10);
    // Below the limit of 3, so the pack change keeps it instead of granting new actions in the
    // same turn. The moves are still full and therefore take the new limit.
    t.at_mx = 1;  // acted once
    SetTroopWeaponPack(1, 1);
    EXPECT_EQ(t.pack, 1);
    EXPECT_EQ(t.df_at_mx, 3);
    EXPECT_EQ(t.at_mx, 1);
    EXPECT_EQ(t.df_mv_mx, 4);
    EXPECT_EQ(t.mv_mx, 4) << "full moves follow the pack";
    EXPECT_EQ(t.defHP, 60);
    EXPECT_EQ(GetMemberHP(t, 0), 60);
    SetTroopWeaponPack(1, 3);
    EXPECT_EQ(t.pack, 1) << "no such pack";
    // Troop number 0 names no troop, so the call has to return before turning it into an index.
    SetTroopWeaponPack(0, 0);
}

TEST_F(TroopOperationsTest, RemovingAFreeRecordDoesNothing)
{
    EXPECT_EQ(RemoveTroop(4), 0);
    EXPECT_EQ(RemoveTroop(-1), 0);
    EXPECT_EQ(RemoveTroop(860), 0);
    EXPECT_FALSE(headless::UiRecorder().Saw("RefreshPilotLists"));
}

TEST_F(TroopOperationsTest, RemovingACarriedTroopKeepsItsCarriersCell)
{
    PlaceTroop(1, 1, kTransportType, 10, 10);
    Troop& cargo = PlaceTroop(2, 1, kInfantryType, 10, 10);
    // Placing the cargo on the same hex last may leave its number in the cell, so the cell is set
    // to the carrier again.
    TroopAtHexCells[10 * kBattleMapSize + 10] = 1;  // the carrier stands there
    ASSERT_EQ(LoadTroop(2, 1), 1);
    // Removal takes an index, so 1 is troop 2, the cargo. The cell names the carrier, so it is
    // neither cleared nor redrawn, but the carrier's slot becomes free.
    ASSERT_EQ(RemoveTroop(1), 1);
    EXPECT_EQ(TroopAtHexCells[10 * kBattleMapSize + 10], 1);
    EXPECT_EQ(cargo.camp, 0);
    EXPECT_EQ(Troops[0].cyno, 0);
    EXPECT_EQ(Troops[0].cyf, kCargoLand);
    EXPECT_FALSE(headless::UiRecorder().Saw("RedrawViewHex"));
}

TEST_F(TroopOperationsTest, RemovingAStandingTroopClearsOnlyItsOwnCell)
{
    struct Case {
        const char* what;
        uint16_t cell;   ///< the TroopAtHex cell of the removed troop's hex
        uint16_t after;
        bool redrawn;
    };
    // A cell is cleared only if its number, without the top bit, is the removed troop's. The top
    // bit survives the clearing, and the hex is redrawn only when the cell changed.
    const Case cases[] = {
        {"its own cell", 1, 0, true},
        {"its own cell with the top bit, which stays", kTroopAtHexTopBit | 1, kTroopAtHexTopBit, true},
        {"a cell naming another troop", 2, 2, false},
        {"a cell naming another troop with the top bit", kTroopAtHexTopBit | 2, kTroopAtHexTopBit | 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        PlaceTroop(1, 1, kTankType, 10, 10);
        PlaceTroop(2, 1, kTankType, 12, 10);
        // Written after both troops are placed, so the row's value replaces what placing left
        // there.
        TroopAtHexCells[10 * kBattleMapSize + 10] = c.cell;
        ASSERT_EQ(RemoveTroop(0), 1);
        EXPECT_EQ(TroopAtHexCells[10 * kBattleMapSize + 10], c.after);
        EXPECT_EQ(headless::UiRecorder().Saw("RedrawViewHex: 10,10"), c.redrawn);
        EXPECT_EQ(Troops[0].camp, 0);
        EXPECT_EQ(Troops[1].camp, 1) << "the other troop stays";
    }
}

TEST_F(TroopOperationsTest, RemovingACarrierRemovesItsCargoDivisionEntryAndFreesItsCommander)
{
    PlaceTroop(1, 1, kCarrierType, 20, 20, 7);
    PlaceTroop(2, 1, kInfantryType, 20, 20);
    PlaceTroop(3, 1, kTankType, 20, 20);
    // Three troops were placed on one hex; the cell has to name the carrier for its removal to
    // clear it.
    TroopAtHexCells[20 * kBattleMapSize + 20] = 1;
    ASSERT_EQ(LoadTroop(2, 1), 1);
    ASSERT_EQ(LoadTroop(3, 1), 1);
    Pilots[7].troop = 1;
    // The division's entry and the troop's division number are set as a pair, both counting from
    // 1, so the removal can find the entry to clear.
    Divisions[0].troops[3] = 1;
    Troops[0].division = 1;
    ASSERT_EQ(RemoveTroop(0), 1);
    // Camp 0 marks a free record. Removing the carrier must reach both carried troops, since they
    // would otherwise name a carrier that no longer exists.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Troops[i].camp, 0) << "troop " << i + 1;
    EXPECT_EQ(LoadTables[0].camp, 0) << "its load table is cleared";
    EXPECT_EQ(TroopAtHexCells[20 * kBattleMapSize + 20], 0);
    EXPECT_TRUE(headless::UiRecorder().Saw("RedrawViewHex: 20,20"));
    EXPECT_EQ(Divisions[0].troops[3], 0);
    EXPECT_EQ(Pilots[7].troop, 0);
    EXPECT_LT(Pilots[7].hospitalWeeks, 6);
    EXPECT_TRUE(headless::UiRecorder().Saw("RefreshPilotLists"));
}

TEST_F(TroopOperationsTest, RemovalEndsAtACargoCycle)
{
    PlaceTroop(1, 1, kTransportType, 10, 10);
    PlaceTroop(2, 1, kTransportType, 11, 10);
    // A damaged table: each carries the other.
    Troops[0].cyno = 2;
    // Following the cargo leads from troop 1 to 2 and back to 1. The removal must stop at a troop
    // it is already removing, or it would never return.
    Troops[1].cyno = 1;
    Troops[0].trcno = 2;
    Troops[1].trcno = 1;
    Troops[0].flag |= kTroopCarried;
    Troops[1].flag |= kTroopCarried;
    EXPECT_EQ(RemoveTroop(0), 1);
    EXPECT_EQ(Troops[0].camp, 0);
    EXPECT_EQ(Troops[1].camp, 0);
}

TEST_F(TroopOperationsTest, ATroopThatCarriesNothingIsLeftAloneByUnloadingAndLoading)
{
    // Damaged links: troop 2 names the plain troop 1 as its carrier, troop 3 names itself.
    Troop& plain = PlaceTroop(1, 1, kTankType, 10, 10);
    plain.cytbl = 1;  // a load table number without carrier slots
    LoadTables[0] = LoadTable{1, 2, 1, {2, 0, 0, 0, 0, 0, 0, 0}};
    Troop& cargo = PlaceTroop(2, 1, kInfantryType, 11, 10);
    cargo.flag |= kTroopCarried;
    cargo.trcno = 1;
    Troop& self = PlaceTroop(3, 1, kInfantryType, 12, 10);
    self.flag |= kTroopCarried;
    self.trcno = 3;
    // Copies taken after the damage is set up, so the comparisons show whether any later call
    // writes to the named troop or its table.
    const Troop plainBefore = plain;
    const LoadTable tableBefore = LoadTables[0];

    // Unloading succeeds for the cargo's own side: its link and flag are cleared, while troop 1,
    // which has no slots, is left as it was.
    EXPECT_EQ(UnloadTroop(2), 1);
    EXPECT_EQ(cargo.trcno, 0);
    EXPECT_EQ(cargo.flag & kTroopCarried, 0);
    EXPECT_EQ(std::memcmp(&plain, &plainBefore, sizeof(Troop)), 0);
    EXPECT_EQ(std::memcmp(&LoadTables[0], &tableBefore, sizeof(LoadTable)), 0);
    EXPECT_EQ(LoadTroop(2, 1), 0) << "no slot to load into";
    // Index 2 is troop 3, which names itself as carrier. The removal must free it once and finish.
    EXPECT_EQ(RemoveTroop(2), 1);
    EXPECT_EQ(self.camp, 0);
    EXPECT_EQ(std::memcmp(&plain, &plainBefore, sizeof(Troop)), 0);
}

}  // namespace
