// Troop command execution: occupation, transformation, armament change aboard, store, organise,
// and the commands the player can never give.
#include <gtest/gtest.h>

#include "data/battle_cells.h"
#include "data/force_tables.h"
#include "rules/battle_work.h"
#include "rules/experience.h"
#include "rules/fight.h"
#include "rules/move_machine.h"
#include "rules/troop_command_back.h"
#include "rules/troop_command_run.h"
#include "rules/command_executors.h"
#include "rules/troop_select_popup.h"
#include "battle_fixture.h"

namespace battle_rules_test {
namespace {

// Drives troop commands the way the player or the computer gives them, then checks the records
// they change: troops, buildings, garrisons and load tables. A player's command runs from a click
// that picks the troop (kMovePicked), through SetTroopCommandMode or a destination click, to a
// confirming click that returns TheTroopCommand to kMoveIdle. The computer tests set
// ComputerExecutingFlag and make the range, pick, choose and confirm calls themselves. Troop
// numbers count from 1, while Troops and TheTroopCommand.troop count from 0, so troop 1 is
// Troops[0]. Dialog answers have to be queued before the call that opens the dialog.
inline constexpr int kIdTransform = 40015;
inline constexpr int kIdArmament = 40016;
inline constexpr int kIdOccupy = 40017;

class CommandTest : public BattleFixture {};

// Seed 5 draws 4 (mod 5) first: the random part of the occupation strength is 5, so ten
// members at level 2 bring 10 x (2 + 5 + 10) = 170.
TEST_F(CommandTest, OccupationStepsAndCapture)
{
    struct Case {
        int kind;
        int occupyLeft;
        bool captured;
        int kindAfter;
        int leftAfter;
    };
    // With a strength of 170, the city falls from 200 to 30 and holds. The capital reaches exactly
    // 0, which already counts as a capture, and it turns into a city. The factory has less than
    // 170 left, so it is captured too but keeps its kind. A captured building starts again at 200.
    const Case cases[] = {
        {kCity, 200, false, kCity, 30},
        {kCapital, 170, true, kCity, 200},
        {kFactory, 100, true, kFactory, 200},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh board, because the case before it changed the building's owner,
        // kind and points and spent the troop's action.
        SetUp();
        Building& b = AddBuilding(1, c.kind, 2, 10, 10);
        b.occupyLeft = uint8_t(c.occupyLeft);
        Troop& t = PlaceTroop(1, 1, kInfantryType, 10, 10);
        t.level = 2;
        PlaceTroop(2, 2, kTankType, 30, 30);
        // PlaceTroop put troop 2 on the map. Overwriting its flag and clearing its cell, indexed
        // as y * kBattleMapSize + x, leaves it in the garrison only.
        Troops[1].flag = kTroopDeployed | kTroopInGarrison;
        TroopAtHexCells[30 * kBattleMapSize + 30] = 0;
        AddGarrison(1, 1, {2});
        // The garrison makes the click open the troop popup; its first item is the infantry.
        EXPECT_EQ(OnViewMapClick(10, 10), 0);
        ASSERT_TRUE(headless::UiRecorder().Saw("ShowTroopMenu: 2"));
        ASSERT_EQ(ChooseTroopMenuItem(kPopupFirstItemId), 1);
        ASSERT_EQ(TheTroopCommand.moveState, kMovePicked);
        // Seeded directly before the command, so that the occupation gets the first draw and the
        // strength stays at 170.
        SeedRandom(5);
        SetTroopCommandMode(kIdOccupy);
        EXPECT_EQ(TheTroopCommand.moveState, kMoveIdle) << c.kind;
        EXPECT_EQ(b.owner, c.captured ? 1 : 2) << c.kind;
        EXPECT_EQ(b.kind, c.kindAfter) << c.kind;
        EXPECT_EQ(CellTerrain(MapCellAt(10, 10)), c.kindAfter);
        EXPECT_EQ(b.occupyLeft, c.leftAfter) << c.kind;
        EXPECT_EQ(Troops[1].camp, c.captured ? 0 : 2) << "the garrison dies with a capture";
        EXPECT_EQ(t.at_mx, 1) << "occupying takes one action";
        // The display ends at 0 for a capture, although the record already holds the refilled 200
        // by then.
        EXPECT_TRUE(headless::UiRecorder().Saw("ShowOccupation: " + std::to_string(c.occupyLeft) + "->" +
                                                std::to_string(c.captured ? 0 : c.leftAfter)));
    }
}

TEST_F(CommandTest, TransformationScalesFuelAndMembersAndKeepsMovesLeft)
{
    Troop& t = PlaceTroop(1, 1, kMorphType, 10, 10);
    t.fuel = 20;
    t.mv_mx = 3;
    // Members shrink in the same ratio as the full strength, here by half to a new defHP of 20: 40
    // becomes 20 and 30 becomes 15. A member at 0 stays at 0 and is not revived.
    SetMemberHP(t, 0, 40);
    SetMemberHP(t, 1, 30);
    SetMemberHP(t, 2, 0);
    t.unum = 3;
    OnViewMapClick(10, 10);
    SetTroopCommandMode(kIdTransform);
    EXPECT_EQ(t.unitType, kCarrierType);
    EXPECT_EQ(t.def_fuel, 50);
    EXPECT_EQ(t.fuel, 25) << "20 of 40 becomes 25 of 50";
    EXPECT_EQ(t.defHP, 20);
    EXPECT_EQ(GetMemberHP(t, 0), 20);
    EXPECT_EQ(GetMemberHP(t, 1), 15);
    EXPECT_EQ(GetMemberHP(t, 2), 0);
    EXPECT_EQ(t.mv_mx, 3);
    EXPECT_EQ(t.at_mx, 1);
    EXPECT_EQ(t.cmx, 2);
    ASSERT_GT(t.cytbl, 0);
    EXPECT_EQ(LoadTables[t.cytbl - 1].camp, 1) << "the load table belongs to the troop's camp";
    EXPECT_EQ(LoadTables[t.cytbl - 1].carrier, 1);
}

// The old capacities are the divisors when fuel and members are scaled, so zeros need a path of
// their own: fuel is filled to the new 50 and the member keeps its 7 points unscaled.
TEST_F(CommandTest, TransformationWithoutOldCapacitiesIsGuarded)
{
    Troop& t = PlaceTroop(1, 1, kMorphType, 10, 10);
    t.def_fuel = 0;
    t.fuel = 0;
    t.defHP = 0;
    SetMemberHP(t, 0, 7);
    TheTroopCommand.troop = 0;
    EXPECT_EQ(ExecTransform(), 1);
    EXPECT_EQ(t.fuel, 50);
    EXPECT_EQ(GetMemberHP(t, 0), 7);
}

// The old type carries through a load table, the new one has room for a single troop and no table.
// After the change cytbl is 0 and cyno holds the number of the troop that stays aboard, 2, which
// is the one loaded first.
TEST_F(CommandTest, TransformedCarrierKeepsWhatItCanCarry)
{
    Type(kCarrierType).transform = kTransportType;
    Troop& carrier = PlaceTroop(1, 1, kCarrierType, 10, 10);
    const int oldTable = carrier.cytbl;
    MakeReserveTroop(2, 1, kTankType, 1);
    MakeReserveTroop(3, 1, kTankType, 1);
    ASSERT_EQ(LoadTroop(2, 1), 1);
    ASSERT_EQ(LoadTroop(3, 1), 1);
    TheTroopCommand.troop = 0;
    EXPECT_EQ(ExecTransform(), 1);
    EXPECT_EQ(carrier.cytbl, 0);
    EXPECT_EQ(LoadTables[oldTable - 1].camp, 0) << "the old load table is freed";
    EXPECT_EQ(carrier.cyno, 2);
    EXPECT_EQ(Troops[1].trcno, 1);
    EXPECT_TRUE(Troops[1].flag & kTroopCarried);
    EXPECT_EQ(Troops[2].flag, 0) << "the troop that no longer fits leaves the map";
    EXPECT_EQ(Troops[2].trcno, 0);
}

TEST_F(CommandTest, ArmamentChangeAboardKeepsTheTroopAboardForOneAction)
{
    UnitType& tank = Type(kTankType);
    // Pack 1 differs from pack 0 only in its actions and first ammunition count, so the values
    // checked below can only come from the new pack.
    tank.packs[1] = tank.packs[0];
    tank.packs[1].action = 3;
    tank.packs[1].ammo[0] = 4;
    PlaceTroop(1, 1, kTransportType, 10, 10);
    Troop& t = MakeReserveTroop(2, 1, kTankType, 1);
    t.flag = kTroopDeployed;
    t.at_mx = t.df_at_mx;
    ASSERT_EQ(LoadTroop(2, 1), 1);
    t.x = 10;
    t.y = 10;
    // The map cell holds the transport, so the tank aboard is picked by its number instead of by a
    // click.
    ASSERT_EQ(SelectTroopByNo(2), 1);
    ASSERT_EQ(TheTroopCommand.moveState, kMovePicked);
    headless::UiRecorder().answers.push_back(2);  // pack 2 of the dialog
    SetTroopCommandMode(kIdArmament);
    // The dialog counts packs from 1 and the troop stores an index from 0, so answer 2 becomes
    // pack 1.
    EXPECT_EQ(t.pack, 1);
    EXPECT_EQ(t.b[0], 4);
    EXPECT_TRUE(t.flag & kTroopCarried);
    EXPECT_EQ(t.trcno, 1);
    EXPECT_EQ(t.at_mx, 2) << "the new full 3 less one action";
    EXPECT_EQ(TheTroopCommand.moveState, kMoveIdle);
    EXPECT_EQ(TroopAt(10, 10), 1);
}

TEST_F(CommandTest, AChargeSkipEndsWithItsCommand)
{
    Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
    OnViewMapClick(10, 10);
    TheTroopCommand.skipCharges = true;  // as an armament change aboard leaves it for the commit
    CancelTroopCommand();
    EXPECT_FALSE(TheTroopCommand.skipCharges);
    OnViewMapClick(10, 10);
    // The first click chooses the destination and the second, on the same hex, confirms it. The
    // move of two hexes then costs 2 fuel, which a leftover skipCharges would have saved.
    OnViewMapClick(12, 10);
    OnViewMapClick(12, 10);
    EXPECT_EQ(t.x, 12);
    EXPECT_EQ(t.fuel, 48) << "the next command is charged";
    EXPECT_EQ(t.at_mx, 1);
}

// The steps before the reset leave something behind in each piece of shared battle state, and the
// ASSERT lines prove it is there. Without them the checks after ResetBattleWork could pass on
// state that had been empty all along.
TEST_F(CommandTest, ResetBattleWorkForgetsTheCommandTheSearchTheFightAndThePopup)
{
    PlaceTroop(1, 1, kTankType, 10, 10);
    PlaceTroop(2, 2, kTankType, 11, 10).b[0] = 0;
    OnViewMapClick(10, 10);
    ASSERT_EQ(OnViewMapClick(11, 10), 1) << "an attack from where it stands";
    ASSERT_EQ(OnViewMapClick(10, 10), 1) << "picked again for its last action";
    PlaceTroop(3, 1, kHeliType, 20, 20);
    MakeReserveTroop(4, 1, kTankType, 1);
    ASSERT_EQ(LoadTroop(4, 3), 1);
    HexInfo carrierHex;
    GetHexInfo(20, 20, carrierHex);
    ASSERT_EQ(OpenTroopMenuAt(carrierHex), 1);
    Pilots[4].exp = 200;
    ASSERT_EQ(GrantPilotExperience(4, 56), 1);
    ComputerExecutingFlag = true;
    ASSERT_EQ(GetMoveGrid()->At(11, 10).state, kRangeTarget);
    ASSERT_EQ(GetFightSlots()[kFightAttackerRow].troop, 0);
    ASSERT_NE(GetPilotAbilityGainText(), nullptr);

    ResetBattleWork();
    EXPECT_EQ(TheTroopCommand.moveState, kMoveIdle);
    EXPECT_EQ(TheTroopCommand.troop, uint32_t(kNoTroop));
    EXPECT_FALSE(ComputerExecutingFlag);
    EXPECT_EQ(GetMoveGrid()->At(11, 10).state, kRangeNone);
    EXPECT_EQ(GetMoveGrid()->At(10, 10).distance, kRangeUnreached);
    EXPECT_EQ(GetFightSlots()[kFightAttackerRow].troop, -1);
    EXPECT_EQ(GetTroopPopup().menuCount, 0);
    EXPECT_EQ(GetPilotAbilityGainText(), nullptr);
}

// The destination state is set by hand on a hex with no garrison. The failed store returns 0 and
// leaves the state at kMoveDestination, so the command is not ended.
TEST_F(CommandTest, StoreWithoutGarrisonPlaceFails)
{
    PlaceTroop(1, 1, kTankType, 10, 10);
    ComputerExecutingFlag = true;
    CalcTroopMoveRange(0);
    PickMoveTroop(PackHex(10, 10), 0);
    TheTroopCommand.command = kCmdStore;
    TheTroopCommand.moveState = kMoveDestination;
    EXPECT_EQ(ExecTroopCommand(), 0);
    EXPECT_EQ(TheTroopCommand.moveState, kMoveDestination);
}

TEST_F(CommandTest, StoreIntoOwnGarrison)
{
    AddBuilding(1, kAirport, 1, 12, 10);
    AddGarrison(1, 1, {});
    Troop& t = PlaceTroop(1, 1, kTankType, 10, 10);
    ComputerExecutingFlag = true;
    CalcTroopMoveRange(0);
    PickMoveTroop(PackHex(10, 10), 0);
    TheTroopCommand.command = kCmdStore;
    ASSERT_EQ(ChooseDestination(PackHex(12, 10), kNoTroop), 1);
    EXPECT_EQ(ConfirmCommand(PackHex(12, 10), 0), 1);
    // Garrison places hold troop numbers counted from 1. The stored troop is found through this
    // list and its own trcno, while the map cell of the building stays empty.
    EXPECT_EQ(Garrisons[0].troops[0], 1);
    EXPECT_TRUE(t.flag & kTroopInGarrison);
    EXPECT_EQ(t.trcno, 1);
    EXPECT_EQ(t.at_mx, 0) << "storing ends the troop's actions";
    EXPECT_EQ(TroopAt(12, 10), 0);
}

TEST_F(CommandTest, SeparationDialogThatDeletedTheTroopCommitsNothing)
{
    Troop& a = PlaceTroop(1, 1, kTankType, 10, 10);
    Troop& b = PlaceTroop(2, 1, kTankType, 11, 10);
    // The member count and the places with points have to agree: three living members in a and one
    // in b, so moving all three fills b to four and leaves a with none.
    a.unum = 3;
    b.unum = 1;
    SetMemberHP(a, 3, 0);
    for (int place = 1; place < 4; ++place) SetMemberHP(b, place, 0);
    OnViewMapClick(10, 10);
    ASSERT_EQ(TheTroopCommand.moveState, kMovePicked);
    OnViewMapClick(11, 10);  // the partner: its marks are shown
    ASSERT_EQ(TheTroopCommand.moveState, kMoveDestination);
    headless::UiRecorder().answers.push_back(3);  // all three of troop a's members moved to b
    OnViewMapClick(11, 10);
    EXPECT_TRUE(headless::UiRecorder().Saw("ShowSeparationDialog: 0,1"));
    EXPECT_EQ(TheTroopCommand.moveState, kMoveIdle);
    EXPECT_EQ(a.camp, 0);
    EXPECT_EQ(a.x, 0) << "nothing was written into the freed record";
    EXPECT_EQ(a.fuel, 0);
    EXPECT_EQ(TroopAt(10, 10), 0);
    EXPECT_EQ(b.camp, 1);
    EXPECT_EQ(b.unum, 4);
}

// A refused command returns 0 and is replaced by kCmdMove, for the player and the computer alike.
// The flag is set only after the click, so the troop is picked in the same way in both runs.
TEST_F(CommandTest, CommandsThePlayerCannotGiveDoNothing)
{
    for (bool computer : {false, true}) {
        for (int command : {kCmdNone, kCmdRepair}) {
            SetUp();
            PlaceTroop(1, 1, kTankType, 10, 10);
            OnViewMapClick(10, 10);
            ComputerExecutingFlag = computer;
            TheTroopCommand.command = uint32_t(command);
            EXPECT_EQ(ExecTroopCommand(), 0) << command;
            EXPECT_EQ(TheTroopCommand.command, uint32_t(kCmdMove));
        }
    }
}

}  // namespace
}  // namespace battle_rules_test
