// The troop command record and the enable mask of the fourteen commands, troop by troop.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/hex_geometry.h"
#include "rules/move_machine.h"
#include "rules/troop_command.h"
#include "rules_fixture.h"

namespace {

using namespace rules_test;

// Exercises the single global troop command: which commands are enabled for a troop at a hex, when
// it may board or leave a carrier, and how the record is set and cleared. Some tests fill the
// record by hand, and the click test runs the pick, walk and confirm sequence through
// OnViewMapClick. The answers depend on the troop, its hex, the occupancy cells and the record's
// own fields, so these have to be set up before a question is asked. Table tests rebuild the
// fixture for each row.
class TroopCommandTest : public RulesFixture {
protected:
    /// Picks troop `index` at its own hex as a first click does and answers the tested bits.
    static uint32_t PickAndMask(int index)
    {
        const Troop& t = Troops[index];
        // The range, the picked state and the clicked hex are prepared before the update, because
        // the bits depend on the command record as well as on the two arguments.
        CalcTroopMoveRange(index);
        TheTroopCommand.moveState = kMovePicked;
        GetHexInfo(t.x, t.y, TheTroopCommand.clicked);
        UpdateTroopCommandBits(PackHex(t.x, t.y), index);
        // Returns only the bits that the update decides. Bits managed elsewhere, such as cancel,
        // have to be read from enableMask itself.
        return TheTroopCommand.enableMask & kEnableTestedBits;
    }
};

TEST_F(TroopCommandTest, EnableMaskForEachKindOfTroop)
{
    struct Case {
        const char* what;
        // A function rather than data, because rows differ in buildings, garrisons and neighbours.
        // It runs after SetUp, so it can also change the command record.
        std::function<void()> setUp;  ///< places troop 1 and its surroundings
        uint32_t mask;
    };
    const std::vector<Case> cases = {
        {"tank on the plain", [] { PlaceTroop(1, 1, kTankType, 10, 10); }, kEnableMove},
        {"tank with fuel but no actions",
         [] { PlaceTroop(1, 1, kTankType, 10, 10).at_mx = 0; }, 0},
        {"tank without fuel", [] { PlaceTroop(1, 1, kTankType, 10, 10).fuel = 0; }, 0},
        {"bomber with bombs", [] { PlaceTroop(1, 1, kBomberType, 10, 10); }, kEnableMove | kEnableBomb},
        {"bomber with one action after moving",
         [] {
             // One action is enough to bomb from a standstill, but a troop that has moved needs
             // one more. With routeSteps at 1 the single action leaves only the move bit.
             PlaceTroop(1, 1, kBomberType, 10, 10).at_mx = 1;
             TheTroopCommand.routeSteps = 1;
         },
         kEnableMove},
        {"infantry on an enemy city",
         [] {
             // Owner 2 makes the city hostile to the troop of camp 1. The next row repeats the
             // scene with a tank, so the difference in the mask comes from the unit type alone.
             AddBuilding(1, kCity, 2, 10, 10);
             PlaceTroop(1, 1, kInfantryType, 10, 10);
         },
         kEnableMove | kEnableOccupy},
        {"tank on an enemy city cannot occupy",
         [] {
             AddBuilding(1, kCity, 2, 10, 10);
             PlaceTroop(1, 1, kTankType, 10, 10);
         },
         kEnableMove},
        {"cannon on its own city: transform, armament, supply",
         [] {
             // The city adds armament and supply. Transform does not depend on it, as the
             // following row on the plain shows.
             AddBuilding(1, kCity, 1, 10, 10);
             PlaceTroop(1, 1, kCannonType, 10, 10);
         },
         kEnableMove | kEnableTransform | kEnableArmament | kEnableSupply},
        {"cannon on the plain: transform only",
         [] { PlaceTroop(1, 1, kCannonType, 10, 10); }, kEnableMove | kEnableTransform},
        {"tank beside an enemy",
         [] {
             PlaceTroop(1, 1, kTankType, 10, 10);
             PlaceTroop(2, 2, kTankType, 11, 10);
         },
         kEnableMove | kEnableAttack},
        {"cannon with an enemy three hexes away",
         [] {
             // At three hexes the cannon may fire but not attack, while the adjacent enemy in the
             // row before gives attack and no fire.
             PlaceTroop(1, 1, kCannonType, 10, 10);
             PlaceTroop(2, 2, kTankType, 13, 10);
         },
         kEnableMove | kEnableTransform | kEnableFire},
        {"carried tank beside an enemy",
         [] {
             // Being carried removes the attack bit although an enemy is adjacent, and it grants
             // supply without any building or supply troop nearby.
             PlaceTroop(1, 1, kTankType, 10, 10).flag |= kTroopCarried;
             // No troop 5 is placed; the flag and a carrier number are enough for this case.
             Troops[0].trcno = 5;
             PlaceTroop(2, 2, kTankType, 11, 10);
         },
         kEnableMove | kEnableSupply},
        {"tank on its own airport with room",
         [] {
             // The last argument links the building to garrison 1, which is the record at index 0
             // filled in below.
             AddBuilding(1, kAirport, 1, 10, 10, 1);
             Garrisons[0] = {};
             Garrisons[0].owner = 1;
             Garrisons[0].capacity = 2;
             // A bit set with one bit per class. A class missing here would be refused even with
             // both slots free.
             Garrisons[0].accepts = 1 << kClassVehicle;
             PlaceTroop(1, 1, kTankType, 10, 10);
         },
         kEnableMove | kEnableStore},
        {"tank beside a partner",
         [] {
             PlaceTroop(1, 1, kTankType, 10, 10);
             // Leaves the partner below its full member count, so there is something to reorganise
             // between the two.
             PlaceTroop(2, 1, kTankType, 11, 10).unum = 2;
         },
         kEnableMove | kEnableOrganise},
        {"tank beside a supply truck",
         [] {
             // The type must accept the truck's kind, otherwise an adjacent truck grants nothing.
             // The index is rebuilt because the type record was changed directly.
             UnitTypes[kTankType - 1].supplyMask = 0x10;
             BuildUnitIndex();
             PlaceTroop(1, 1, kTankType, 10, 10);
             PlaceTroop(2, 1, kTruckType, 11, 10).b[4] = 1;
         },
         kEnableMove | kEnableSupply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs before the row's own function, so a garrison, a type change or a step count from an
        // earlier row cannot affect this one.
        SetUp();
        c.setUp();
        const uint32_t mask = PickAndMask(0);
        EXPECT_EQ(mask, c.mask);
        EXPECT_EQ(mask & (kEnableNone | kEnableRepair), 0u) << "never set";
    }
}

TEST_F(TroopCommandTest, CancelBitIsKeptAndCommitClearsTheRest)
{
    PlaceTroop(1, 1, kTankType, 10, 10);
    SetCancelEnabled(1);
    PickAndMask(0);
    // Reads the whole mask: the update rewrites the tested bits and leaves the cancel bit as
    // SetCancelEnabled put it.
    EXPECT_EQ(TheTroopCommand.enableMask, kEnableMove | kEnableCancel);
    // With no troop the update drops the move bit but still keeps cancel, which only
    // SetCancelEnabled removes.
    UpdateTroopCommandBits(PackHex(10, 10), kNoTroop);
    EXPECT_EQ(TheTroopCommand.enableMask, kEnableCancel);
    SetCancelEnabled(0);
    EXPECT_EQ(TheTroopCommand.enableMask, 0u);
}

TEST_F(TroopCommandTest, BoardingDependsOnTheCarrierAndTheHex)
{
    struct Case {
        const char* what;
        int carrierType;
        int carrierMark;
        int terrain;
        int cargoType;
        int expected;
    };
    // For land troops the carrier's mark decides the terrain: an air transport loads on an
    // airport, a landing ship on a beach or in a port, a transport ship in a port. The last row
    // shows that this terrain rule does not hold back a bomber.
    const Case cases[] = {
        {"air transport on an airport", kTransportType, kMarkAirTransport, kAirport, kInfantryType, 1},
        {"air transport on the plain", kTransportType, kMarkAirTransport, kPlain, kInfantryType, 0},
        {"landing ship on the beach", kShipType, kMarkLandingShip, kBeach, kInfantryType, 1},
        {"landing ship in a port", kShipType, kMarkLandingShip, kPort, kInfantryType, 1},
        {"landing ship at a shipyard", kShipType, kMarkLandingShip, kShipyard, kInfantryType, 0},
        {"transport ship in a port", kShipType, kMarkTransportShip, kPort, kInfantryType, 1},
        {"transport ship on the beach", kShipType, kMarkTransportShip, kBeach, kInfantryType, 0},
        {"helicopter carrier anywhere", kHeliCarrierType, kMarkHeliCarrier, kPlain, kInfantryType, 1},
        {"a tank carrier refuses other marks", kTransportType, kMarkTank, kPlain, kInfantryType, 0},
        {"a non-land troop boards anywhere", kTransportType, kMarkAirTransport, kPlain, kBomberType, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Lets the transport's slot take two cargo kinds, so the rows turn on mark and terrain
        // rather than on a slot that does not fit.
        UnitTypes[kTransportType - 1].carrierSlots[0] = kCargoLand | 0x01;
        SetHex(11, 10, c.terrain);
        Troop& carrier = PlaceTroop(1, 1, c.carrierType, 11, 10);
        // The mark is set on the troop and not on its type, so one unit type can play several
        // kinds of carrier.
        carrier.mk = uint8_t(c.carrierMark);
        PlaceTroop(2, 1, c.cargoType, 10, 10);
        // This is an index, so 1 means troop number 2, the cargo. The join test also reads the
        // clicked hex from the record, which is why both are filled in first.
        TheTroopCommand.troop = 1;
        GetHexInfo(11, 10, TheTroopCommand.clicked);
        EXPECT_EQ(CanJoinAt(PackHex(11, 10), 1), c.expected);
    }
}

TEST_F(TroopCommandTest, WalkingOntoACarrierByClicksEnablesJoinAndBoardsIt)
{
    struct Case {
        const char* what;
        int carrierType;
        int carrierMark;
        int terrain;
        bool boards;  ///< false: the carrier's hex is no destination for the troop
    };
    const Case cases[] = {
        {"air transport on an airport", kTransportType, kMarkAirTransport, kAirport, true},
        {"landing ship on the beach", kShipType, kMarkLandingShip, kBeach, true},
        {"landing ship in a port", kShipType, kMarkLandingShip, kPort, true},
        {"transport ship in a port", kShipType, kMarkTransportShip, kPort, true},
        {"helicopter carrier on the plain", kHeliCarrierType, kMarkHeliCarrier, kPlain, true},
        {"landing ship at a shipyard", kShipType, kMarkLandingShip, kShipyard, false},
    };
    constexpr int kCarrierX = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Terrain values from kCapital upwards are buildings and get a building record of their
        // own; lower values are set on the hex alone.
        if (c.terrain >= kCapital)
            AddBuilding(1, c.terrain, 1, kCarrierX, 10);
        else
            SetHex(kCarrierX, 10, c.terrain);
        Troop& carrier = PlaceTroop(1, 1, c.carrierType, kCarrierX, 10);
        carrier.mk = uint8_t(c.carrierMark);
        Troop& t = PlaceTroop(2, 1, kInfantryType, 10, 10);
        // The first click picks the troop on its own hex. The second chooses the carrier's hex as
        // destination, and the third on the same hex confirms and boards.
        ASSERT_EQ(OnViewMapClick(10, 10), 1);
        if (!c.boards) {
            // A carrier that cannot be boarded here makes its hex no valid destination, so the
            // click is refused and the troop stays picked where it was.
            EXPECT_EQ(OnViewMapClick(kCarrierX, 10), 0);
            EXPECT_EQ(TheTroopCommand.moveState, kMovePicked);
            EXPECT_EQ(t.x, 10);
            continue;
        }
        ASSERT_EQ(OnViewMapClick(kCarrierX, 10), 1);
        ASSERT_EQ(t.x, kCarrierX) << "the troop waits on the carrier's hex";
        // A cell holds one troop number, so while the troop waits it stands in the carrier's cell.
        // The carrier's own entry has to be put back later.
        EXPECT_EQ(CellTroopNo(TroopAtHexCells[10 * kBattleMapSize + kCarrierX]), 2);
        EXPECT_NE(TheTroopCommand.enableMask & kEnableJoin, 0u) << "join is offered at the destination";
        // A wrong confirming click must change neither the state nor the flags, so the player can
        // still confirm or cancel.
        EXPECT_EQ(OnViewMapClick(kCarrierX + 1, 10), 0) << "a click beside the carrier boards nothing";
        EXPECT_EQ(TheTroopCommand.moveState, kMoveDestination);
        EXPECT_EQ(t.flag & kTroopCarried, 0);
        ASSERT_EQ(OnViewMapClick(kCarrierX, 10), 1) << "the confirming click boards";
        EXPECT_EQ(TheTroopCommand.moveState, kMoveIdle);
        EXPECT_NE(t.flag & kTroopCarried, 0);
        EXPECT_EQ(t.trcno, 1);
        EXPECT_EQ(carrier.cyno, 2);
        // Boarding takes the troop off the map: the cell names carrier 1 again and the starting
        // cell is empty.
        EXPECT_EQ(CellTroopNo(TroopAtHexCells[10 * kBattleMapSize + kCarrierX]), 1)
            << "the carrier's cell is back";
        EXPECT_EQ(CellTroopNo(TroopAtHexCells[10 * kBattleMapSize + 10]), 0);
        EXPECT_EQ(t.at_mx, 0) << "joining ends the troop's actions";
    }
}

TEST_F(TroopCommandTest, CarrierWhoseCellTheWalkLentIsStillOnTheMap)
{
    struct Case {
        const char* what;
        int cellTroop;   ///< troop number the carrier's cell names after the walk
        int clickedX;    ///< column of the hex the join is asked at
        int expected;
    };
    constexpr int kCarrierX = 11;
    // The carrier counts as standing there only if its cell names the moving troop and the
    // question concerns that same hex. A third troop or an empty cell means that the carrier is
    // gone.
    const Case cases[] = {
        {"the moving troop waits on it", 2, kCarrierX, 1},
        {"asked at another hex", 2, kCarrierX + 1, 0},
        {"the cell names a third troop", 3, kCarrierX, 0},
        {"the cell is empty", 0, kCarrierX, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        PlaceTroop(1, 1, kHeliCarrierType, kCarrierX, 10);
        PlaceTroop(2, 1, kInfantryType, 10, 10);
        // Taken while the cell still names the carrier, as it would be at the click before the
        // walk.
        GetHexInfo(kCarrierX, 10, TheTroopCommand.clicked);
        TheTroopCommand.troop = 1;
        TheTroopCommand.moveState = kMoveDestination;
        TheTroopCommand.startX = 10;
        TheTroopCommand.startY = 10;
        TheTroopCommand.curX = TheTroopCommand.destX = kCarrierX;
        TheTroopCommand.curY = TheTroopCommand.destY = 10;
        // Saves the carrier's cell before the next line overwrites it, as the walk does. Swapping
        // the two would lose the carrier's number.
        TheTroopCommand.lifted.cells[1] = TroopAtHexCells[10 * kBattleMapSize + kCarrierX];
        TroopAtHexCells[10 * kBattleMapSize + kCarrierX] = uint16_t(c.cellTroop);
        // Only the column changes, because the walk stays in row 10.
        Troops[1].x = uint8_t(kCarrierX);
        EXPECT_EQ(CanJoinAt(PackHex(c.clickedX, 10), 1), c.expected);
    }
}

TEST_F(TroopCommandTest, BoardingAGarrisonedCarrierIgnoresTheTerrain)
{
    AddBuilding(1, kCity, 1, 11, 10, 1);
    Garrisons[0].owner = 1;
    // The garrison lists the carrier by number. With its map cell cleared below, the cell cannot
    // be what leads to the carrier.
    Garrisons[0].troops[0] = 1;
    Troop& carrier = PlaceTroop(1, 1, kTransportType, 11, 10);
    carrier.flag |= kTroopInGarrison;
    TroopAtHexCells[10 * kBattleMapSize + 11] = 0;
    PlaceTroop(2, 1, kInfantryType, 10, 10);
    TheTroopCommand.troop = 1;
    GetHexInfo(11, 10, TheTroopCommand.clicked);
    EXPECT_EQ(CanJoinAt(PackHex(11, 10), 1), 1);
}

TEST_F(TroopCommandTest, LeavingACarrierDependsOnItsHex)
{
    struct Case {
        int mark;
        int terrain;
        int cargoType;
        int expected;
    };
    // Leaving follows its own table, not the boarding one: a landing ship may unload at a shipyard
    // although it cannot load there. The bomber leaves an air transport over the plain, where
    // infantry cannot.
    const Case cases[] = {
        {kMarkAirTransport, kAirport, kInfantryType, 1}, {kMarkAirTransport, kPlain, kInfantryType, 0},
        {kMarkLandingShip, kShipyard, kTankType, 1},     {kMarkLandingShip, kBeach, kTankType, 1},
        {kMarkLandingShip, kPlain, kTankType, 0},        {kMarkTransportShip, kShipyard, kTankType, 1},
        {kMarkTransportShip, kBeach, kTankType, 0},      {kMarkTank, kPlain, kTankType, 1},
        {kMarkAirTransport, kPlain, kBomberType, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mark " << c.mark << " terrain " << c.terrain);
        SetUp();
        SetHex(11, 10, c.terrain);
        PlaceTroop(1, 1, kTransportType, 11, 10).mk = uint8_t(c.mark);
        // The cargo only stands on the carrier's hex without the carried flag; the answer depends
        // on mark, terrain and cargo type.
        PlaceTroop(2, 1, c.cargoType, 11, 10);
        EXPECT_EQ(CanLeaveCarrierHere(1, 2), c.expected);
    }
}

TEST_F(TroopCommandTest, SetAndClearTheCommand)
{
    PlaceTroop(3, 1, kTankType, 7, 8);
    // The third argument is the destination, and this value means there is none. The current hex
    // therefore stays the troop's own, 7,8, and the state is idle.
    SetTroopCommand(2, kCmdAttack, 0xFFFFFFFF, PackHex(9, 9), 5);
    EXPECT_EQ(TheTroopCommand.troop, 2u);
    EXPECT_EQ(TheTroopCommand.startX, 7);
    EXPECT_EQ(TheTroopCommand.curY, 8);
    EXPECT_EQ(TheTroopCommand.moveState, kMoveIdle);
    EXPECT_EQ(TheTroopCommand.targetX, 9);
    EXPECT_EQ(TheTroopCommand.targetTroop, 5u);
    SetTroopCommand(2, kCmdMove, PackHex(12, 13), 0, kNoTroop);
    EXPECT_EQ(TheTroopCommand.destX, 12);
    // With a destination given, the current hex is moved there at once and the state becomes
    // picked.
    EXPECT_EQ(TheTroopCommand.curY, 13);
    EXPECT_EQ(TheTroopCommand.moveState, kMovePicked);
    ClearTroopCommand();
    EXPECT_EQ(TheTroopCommand.troop, uint32_t(kNoTroop));
    EXPECT_EQ(TheTroopCommand.startX, kNoHex);
    EXPECT_EQ(TheTroopCommand.moveState, kMoveIdle);
    EXPECT_EQ(TheTroopCommand.command, uint32_t(kCmdMove));
}

TEST_F(TroopCommandTest, TestsAnswerZeroWithoutTroop)
{
    // A cannon can transform even on the plain, so the zeros below come from the missing troop and
    // not from the unit type.
    PlaceTroop(1, 1, kCannonType, 10, 10);
    const uint32_t hex = PackHex(10, 10);
    EXPECT_EQ(CanMoveTroop(hex, kNoTroop), 0);
    EXPECT_EQ(GetAttackFireBits(hex, kNoTroop), 0u);
    EXPECT_EQ(CanJoinAt(hex, kNoTroop), 0);
    EXPECT_EQ(CanSupplyAt(hex, kNoTroop), 0);
    EXPECT_EQ(CanStoreTroopAt(hex, kNoTroop), 0);
    EXPECT_EQ(CanOrganiseAt(hex, kNoTroop), 0);
    EXPECT_EQ(CanTransformTroop(hex, kNoTroop), 0);
    EXPECT_EQ(CanChangeArmament(hex, kNoTroop), 0);
    EXPECT_EQ(HasBombLoaded(hex, kNoTroop), 0);
    EXPECT_EQ(CanOccupyAt(hex, kNoTroop), 0);
    // The index passed next is valid, but the test also requires the command record to name a
    // troop.
    TheTroopCommand.troop = kNoTroop;
    EXPECT_EQ(CanTransformTroop(hex, 0), 0) << "the command has no troop";
}

TEST_F(TroopCommandTest, CommandModeIsIgnoredWhileTheComputerExecutes)
{
    TheTroopCommand.command = kCmdAttack;
    ComputerExecutingFlag = true;
    EXPECT_EQ(SetTroopCommandMode(40015), 0);
    EXPECT_EQ(TheTroopCommand.command, uint32_t(kCmdAttack));
    // The flag is global, so it is put back to keep later tests from running as if the computer
    // were executing.
    ComputerExecutingFlag = false;
}

}  // namespace
