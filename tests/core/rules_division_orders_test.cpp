// Division orders: reach by division type, target areas with the limit of three, the command
// table, deletion and carrier divisions.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "strategy_fixture.h"
#include "rules/division_orders.h"
#include "shell/command_state.h"
#include "shell/message_box.h"
#include "think/area_groups.h"

namespace {

using namespace strategy_test;

// Each test draws its own map, either area by area with SetArea or as a whole with LinkWholeGrid,
// then places divisions and calls the order functions. Numbers and indexes both occur:
// SetDivisionDestination, CancelDivisionMove and CanDoDivisionCmd take division numbers from one,
// while reach, loading and deletion take record indexes from zero.
class DivisionOrdersTest : public StrategyFixture {};

TEST_F(DivisionOrdersTest, ArmyReachesOwnAreasOverRoadsAndEnemyAreasAcrossTheBorder)
{
    // Area (1,1) is the army's; right: own, road; down: own, land only; left: enemy, land;
    // up: allied, land.
    const int start = AreaAt(1, 1);
    // After the owner come the land, road and sea links, then the area flags. A link is given on
    // both areas, each naming its own side.
    SetArea(start, kPlayer, kAllLinks, kLinkRight);
    SetArea(AreaAt(2, 1), kPlayer, kLinkLeft, kLinkLeft);
    SetArea(AreaAt(1, 2), kPlayer, kLinkUp);
    SetArea(AreaAt(0, 1), kEnemy, kLinkRight);
    SetArea(AreaAt(1, 0), kThird, kLinkDown);
    Ally(kPlayer, kThird);
    ReachMap reach;
    // The return value counts the areas reached without the start. In the map, 0 means out of
    // reach, kReachStart marks the start and other values are the cost. Range 1 gives the road
    // neighbour and the enemy area.
    EXPECT_EQ(GetLandReach(start, kPlayer, 1, reach), 2);
    EXPECT_EQ(reach[start], kReachStart);
    EXPECT_EQ(reach[AreaAt(2, 1)], 1);  // road
    EXPECT_EQ(reach[AreaAt(1, 2)], 0);  // land costs 2, beyond the range, and own: no border step
    EXPECT_EQ(reach[AreaAt(0, 1)], 2);  // the border step ignores the range
    EXPECT_EQ(reach[AreaAt(1, 0)], 0);  // allied: no border step
    // Range 2 now pays for the land step, so the own area below is added to the two from before.
    EXPECT_EQ(GetLandReach(start, kPlayer, 2, reach), 3);
    EXPECT_EQ(reach[AreaAt(1, 2)], 2);
}

TEST_F(DivisionOrdersTest, ReachOverAnAllLinkedGridIsTheCheapestCostEverywhere)
{
    LinkWholeGrid(0, /*roads=*/false);
    ReachMap reach;
    // Owner 0 everywhere means no border interferes, and the range is large enough to reach every
    // area but the start.
    EXPECT_EQ(GetLandReach(AreaAt(0, 0), 0, kMaxReachCost, reach), kAreaCount - 1);
    for (int row = 0; row < kAreaRows; ++row)
        for (int column = 0; column < kAreaColumns; ++column)
            if (column + row != 0) {
                // A step over land without a road costs 2, so the far corner (7,7) comes to 2 * 14
                // = 28. The start is skipped because it holds its own mark.
                EXPECT_EQ(reach[AreaAt(column, row)], 2 * (column + row)) << column << "," << row;
            }
    // From the middle the ring holds many areas at once: costs still come out the cheapest.
    EXPECT_EQ(GetNavyReach(AreaAt(3, 4), 0, kMaxReachCost, reach), kAreaCount - 1);
    // A sea step costs 1: from (3,4) to (7,0) is four columns and four rows, or 8.
    EXPECT_EQ(reach[AreaAt(7, 0)], 4 + 4);
    EXPECT_EQ(reach[AreaAt(0, 7)], 3 + 3);
}

TEST_F(DivisionOrdersTest, NavySailsSeaLinksAndAirReachesOwnAirfieldsOnly)
{
    const int start = AreaAt(3, 3);
    SetArea(start, kPlayer, 0, 0, kLinkRight | kLinkDown);
    SetArea(AreaAt(4, 3), kPlayer, 0, 0, kLinkLeft | kLinkRight);
    SetArea(AreaAt(5, 3), kPlayer, 0, 0, kLinkLeft);
    SetArea(AreaAt(3, 4), kEnemy, 0, 0, kLinkUp);
    ReachMap reach;
    // The three are (4,3) at cost 1, (5,3) at cost 2 and the enemy's (3,4) at cost 1.
    EXPECT_EQ(GetNavyReach(start, kPlayer, 2, reach), 3);
    EXPECT_EQ(reach[AreaAt(5, 3)], 2);
    EXPECT_EQ(reach[AreaAt(3, 4)], 1);  // enemy port across the border

    SetArea(AreaAt(4, 3), kPlayer, 0, 0, 0, kAreaAirfield);
    SetArea(AreaAt(5, 3), kPlayer);  // no airfield
    SetArea(AreaAt(6, 3), kPlayer, 0, 0, 0, kAreaAirfield);
    SetArea(AreaAt(3, 4), kEnemy, 0, 0, 0, kAreaAirfield);
    // Gives the unowned areas to the player, so that what limits the air reach below is the
    // airfields and the range.
    for (int a = 0; a < kAreaCount; ++a)
        if (Areas[a].owner == 0) Areas[a].owner = kPlayer;
    SetArea(AreaAt(3, 4), kEnemy, 0, 0, 0, kAreaAirfield);
    // Two airfields qualify. (5,3) has none and cannot be a destination, but it does not block the
    // way: (6,3) lies behind it at cost 3. The enemy airfield is excluded although it is next
    // door, unlike the enemy port for the navy.
    EXPECT_EQ(GetAirBaseReach(start, kPlayer, 3, reach), 2);
    EXPECT_EQ(reach[AreaAt(4, 3)], 1);
    EXPECT_EQ(reach[AreaAt(6, 3)], 3);
    EXPECT_EQ(reach[AreaAt(5, 3)], 0);
    EXPECT_EQ(reach[AreaAt(3, 4)], 0);
}

TEST_F(DivisionOrdersTest, DivisionReachDispatchesByType)
{
    LinkWholeGrid(kPlayer, /*roads=*/true);
    Areas[AreaAt(2, 2)].flags = kAreaAirfield;
    ReachMap reach;
    MakeDivision(1, kPlayer, kDivisionArmy, 2, 3, 1);
    // With range 1 and roads everywhere, an army reaches exactly its four neighbours.
    EXPECT_EQ(GetDivisionReach(0, reach), 4);
    MakeDivision(1, kPlayer, kDivisionAirForce, 2, 3, 3);
    // The same place gives an air division one destination, the only airfield on the map.
    EXPECT_EQ(GetDivisionReach(0, reach), 1);
    MakeDivision(1, kPlayer, 7, 2, 3);
    // A marker value: for an unknown division type the function returns 0 and must leave the
    // caller's map unwritten.
    reach[0] = 9;
    EXPECT_EQ(GetDivisionReach(0, reach), 0);
    EXPECT_EQ(reach[0], 9);
    // Column 9 is off the grid, so there is no start area to search from.
    MakeDivision(1, kPlayer, kDivisionArmy, 9, 3);
    EXPECT_EQ(GetDivisionReach(0, reach), 0);
}

TEST_F(DivisionOrdersTest, LandGroupsNumberConnectedAreasAndLeaveUnlinkedOnesOut)
{
    SetArea(AreaAt(0, 0), 0, kLinkRight);
    SetArea(AreaAt(1, 0), 0, kLinkLeft);
    SetArea(AreaAt(5, 5), 0, kLinkDown);
    SetArea(AreaAt(5, 6), 0, kLinkUp);
    // An area without links gets a group of its own if it is a capital; the unlinked (3,3) stays
    // at 0.
    SetArea(AreaAt(7, 7), 0, 0, 0, 0, kAreaCapital);
    int groups[kAreaCount];
    GroupAreasByLand(groups);
    EXPECT_EQ(groups[AreaAt(0, 0)], 1);
    EXPECT_EQ(groups[AreaAt(1, 0)], 1);
    EXPECT_EQ(groups[AreaAt(5, 5)], 2);
    EXPECT_EQ(groups[AreaAt(5, 6)], 2);
    EXPECT_EQ(groups[AreaAt(7, 7)], 3);
    EXPECT_EQ(groups[AreaAt(3, 3)], 0);
    MakeDivision(1, kPlayer, kDivisionArmy, 0, 0);
    // The target may lie in another group: the division stands in group 1 and (5,6) belongs to
    // group 2. Only the area without a group is refused.
    EXPECT_EQ(CanDivisionTargetArea(1, AreaAt(5, 6)), 1);
    EXPECT_EQ(CanDivisionTargetArea(1, AreaAt(3, 3)), 0);
}

TEST_F(DivisionOrdersTest, TheLimitOfThreeCountsStandingDivisionsOnlyInOwnAreas)
{
    LinkWholeGrid(kPlayer, /*roads=*/true);
    const int own = AreaAt(2, 2), enemy = AreaAt(3, 2);
    Areas[enemy].owner = kEnemy;
    MakeDivision(1, kPlayer, kDivisionArmy, 2, 2);
    MakeDivision(2, kPlayer, kDivisionArmy, 2, 2);
    // Five divisions wait next door so that the limit can be tried without running into the range.
    for (int no = 3; no <= 7; ++no) MakeDivision(no, kPlayer, kDivisionArmy, 1, 2);
    Recount();
    SetDivisionDestination(2, 2, 3);
    EXPECT_EQ(AreaTargetCounts[own], 1);
    SetDivisionDestination(2, 2, 4);  // two standing and one heading: full
    EXPECT_FALSE(HasDivisionGoal(Divisions[3]));
    EXPECT_EQ(AreaTargetCounts[own], 1);

    // The enemy area refuses only once three divisions head there, whatever stands in it.
    MakeDivision(8, kEnemy, kDivisionArmy, 3, 2);
    MakeDivision(9, kEnemy, kDivisionArmy, 3, 2);
    MakeDivision(10, kEnemy, kDivisionArmy, 3, 2);
    Recount();
    // Making a division again under the same number replaces it. These three now stand directly
    // above the enemy area.
    for (int no : {4, 5, 6}) MakeDivision(no, kPlayer, kDivisionArmy, 3, 1);
    for (int no : {4, 5, 6}) SetDivisionDestination(3, 2, no);
    EXPECT_EQ(AreaTargetCounts[enemy], 3);
    MakeDivision(7, kPlayer, kDivisionArmy, 3, 1);
    // The fourth order is refused because three divisions already head there. The three enemy
    // divisions standing in the area did not stop the earlier orders.
    SetDivisionDestination(3, 2, 7);
    EXPECT_FALSE(HasDivisionGoal(Divisions[6]));
}

TEST_F(DivisionOrdersTest, AChangedTargetMovesOneCountAndCancelGivesItBack)
{
    LinkWholeGrid(kPlayer, /*roads=*/true);
    MakeDivision(1, kPlayer, kDivisionArmy, 2, 2);
    Recount();
    // The new order must take back the count on the old target before adding its own, otherwise
    // (3,2) would stay blocked by a division that no longer goes there.
    SetDivisionDestination(3, 2, 1);
    SetDivisionDestination(2, 3, 1);
    EXPECT_EQ(AreaTargetCounts[AreaAt(3, 2)], 0);
    EXPECT_EQ(AreaTargetCounts[AreaAt(2, 3)], 1);
    SetDivisionDestination(2, 2, 1);  // its own area: ignored
    EXPECT_EQ(Divisions[0].goalX, 2);
    EXPECT_EQ(Divisions[0].goalY, 3);
    SetDivisionDestination(6, 6, 1);  // beyond the range
    EXPECT_EQ(Divisions[0].goalY, 3);
    CancelDivisionMove(1);
    EXPECT_EQ(AreaTargetCounts[AreaAt(2, 3)], 0);
    EXPECT_FALSE(HasDivisionGoal(Divisions[0]));
    MakeDivision(2, kEnemy, kDivisionArmy, 2, 2);
    SetDivisionDestination(3, 2, 2);  // not the player's
    EXPECT_FALSE(HasDivisionGoal(Divisions[1]));
}

struct CommandCase {
    const char* what;
    int command;
    // The states are put on division 1, the one being asked about; division 2 serves as its
    // carrier or its cargo.
    bool carried, carrying, navyWithoutPort, hasTarget;
    int expected;
};

TEST_F(DivisionOrdersTest, CommandTableForCarriedCarryingAndNavyDivisions)
{
    const CommandCase cases[] = {
        {"a carried division cannot be reorganised", kDivCmdReorganise, true, false, false, false, 0},
        {"a carried division cannot be deleted", kDivCmdDelete, true, false, false, false, 0},
        {"a carrier cannot be deleted", kDivCmdDelete, false, true, false, false, 0},
        {"a carrier cannot be reorganised", kDivCmdReorganise, false, true, false, false, 0},
        {"a carrier may unload", kDivCmdUnload, false, true, false, false, 1},
        {"a navy away from a port cannot be reorganised", kDivCmdReorganise, false, false, true, false, 0},
        {"a free division may be reorganised", kDivCmdReorganise, false, false, false, false, 1},
        {"a division with a target may cancel", kDivCmdCancelMove, false, false, false, true, 1},
        {"a division without a target may not cancel", kDivCmdCancelMove, false, false, false, false, 0},
        {"a division with a target may not edit its troops", kDivCmdEditTroops, false, false, false, true, 0},
        {"no battle outside phase 2", kDivCmdBattle, false, false, false, false, 0},
    };
    for (const CommandCase& c : cases) {
        ResetDivBuilder();
        LinkWholeGrid(kPlayer, true);
        // Clears every division so that links and targets from one case do not leak into the next.
        std::memset(Divisions, 0, sizeof(Division) * kDivisionCount);
        Division& d = MakeDivision(1, kPlayer, c.navyWithoutPort ? kDivisionNavy : kDivisionArmy, 2, 2);
        MakeDivision(2, kPlayer, kDivisionArmy, 2, 2);
        // The carrier comes first: here division 2 carries division 1, and in the next line it is
        // the other way round.
        if (c.carried) Carry(2, 1);
        if (c.carrying) Carry(1, 2);
        if (c.hasTarget) {
            d.goalX = 3;
            d.goalY = 2;
        }
        Recount();
        EXPECT_EQ(CanDoDivisionCmd(1, c.command), c.expected) << c.what;
    }
    // The last case left a free division without a target, so the phase is the only thing that
    // changed for this question.
    TheGameState.phase = kPhaseExecute;
    EXPECT_EQ(CanDoDivisionCmd(1, kDivCmdEditTroops), 0);
}

TEST_F(DivisionOrdersTest, BattleCommandNeedsAContestedAreaWithThePlayersDivision)
{
    LinkWholeGrid(kPlayer, true);
    MakeDivision(1, kPlayer, kDivisionArmy, 2, 2);
    TheGameState.phase = kPhaseExecute;
    EXPECT_EQ(CanDoDivisionCmd(1, kDivCmdBattle), 0);
    // The flag is the one difference between the refusal above and the permission below.
    Areas[AreaAt(2, 2)].flags |= kAreaContested;
    EXPECT_EQ(CanDoDivisionCmd(1, kDivCmdBattle), 1);
    // The command flags live in this state, so it has to exist before EnableDivisionCmds fills
    // them in and is destroyed again at the end.
    CreateCommandState();
    EnableDivisionCmds(1);
    EXPECT_TRUE(CommandFlags(kEntryBattle) & kCmdEnabled);
    EXPECT_FALSE(CommandFlags(kEntryDivisionFirst) & kCmdEnabled);
    DestroyCommandState();
}

TEST_F(DivisionOrdersTest, BoardingAndUnloadingKeepTheCountersAndTheLinks)
{
    LinkWholeGrid(kPlayer, true);
    MakeDivision(1, kPlayer, kDivisionArmy, 2, 2);
    MakeDivision(2, kPlayer, kDivisionArmy, 2, 2);
    MakeDivision(3, kPlayer, kDivisionArmy, 2, 2);
    AddTroop(1, 1, rules_test::kTankType);
    AddTroop(2, 2, rules_test::kCarrierType);  // two land slots
    AddTroop(3, 3, rules_test::kTankType);
    Recount();
    EXPECT_EQ(AreaDivisionCount[AreaAt(2, 2)], 3);
    // A copy of every troop record, because the loading check must give its answer without leaving
    // any troop marked as loaded.
    const std::vector<Troop> before(Troops, Troops + kTroopRecords);
    EXPECT_EQ(CanLoadDivision(0, 1), 1);
    EXPECT_EQ(std::memcmp(before.data(), Troops, sizeof(Troop) * kTroopRecords), 0) << "the trial changes no troop";
    EXPECT_EQ(CanDoDivisionCmd(1, kDivCmdBoard), 1);
    // The arguments are record indexes, but the links store numbers: index 0 on index 1 gives
    // carrier 2 and cargo entry 1.
    EXPECT_EQ(LoadDivision(0, 1), 1);
    EXPECT_EQ(Divisions[0].carrier, 2);
    EXPECT_EQ(Divisions[1].cargo[0], 1);
    // A carried division no longer counts as standing in the area, so three become two.
    EXPECT_EQ(AreaDivisionCount[AreaAt(2, 2)], 2);
    // Division 1 is already aboard another carrier and was taken off the count then. Changing
    // carriers must clear the old cargo entry without lowering the count a second time.
    EXPECT_EQ(LoadDivision(0, 2), 1);  // moved from one carrier to another: counted once
    EXPECT_EQ(Divisions[1].cargo[0], 0);
    EXPECT_EQ(AreaDivisionCount[AreaAt(2, 2)], 2);
    EXPECT_EQ(UnloadDivision(0), 1);
    EXPECT_EQ(Divisions[0].carrier, 0);
    EXPECT_EQ(AreaDivisionCount[AreaAt(2, 2)], 3);
    // A division that is not aboard anything has nothing to leave, and the call reports 0.
    EXPECT_EQ(UnloadDivision(0), 0);
    MakeDivision(4, kPlayer, kDivisionArmy, 5, 5);
    EXPECT_EQ(LoadDivision(3, 1), 0) << "another area";
}

TEST_F(DivisionOrdersTest, ACarrierWithoutRoomForEveryTroopRefusesTheLoad)
{
    LinkWholeGrid(kPlayer, true);
    MakeDivision(1, kPlayer, kDivisionArmy, 2, 2);
    MakeDivision(2, kPlayer, kDivisionArmy, 2, 2);
    MakeDivision(3, kPlayer, kDivisionArmy, 2, 2);
    AddTroop(1, 1, rules_test::kTankType);
    AddTroop(1, 2, rules_test::kTankType);
    AddTroop(2, 3, rules_test::kTransportType);  // one land slot
    AddTroop(3, 4, rules_test::kTankType);
    // Two tanks do not fit one land slot; a division boards whole or not at all.
    EXPECT_EQ(CanLoadDivision(0, 1), 0);
    EXPECT_EQ(CanLoadDivision(2, 1), 1);
    LoadDivision(2, 1);
    // Division 1 is cut to a single tank, which would fit an empty transport, so the refusal can
    // only come from division 3 being aboard.
    Divisions[0].troops[1] = 0;
    EXPECT_EQ(CanLoadDivision(0, 1), 0) << "its cargo division fills the one slot first";
    // Division 3 is aboard, yet its tank carries no loaded mark: the link is kept between
    // divisions, and the check leaves troop flags as they were.
    EXPECT_EQ(Troops[3].flag & kTroopCarried, 0);
}

TEST_F(DivisionOrdersTest, DeletingACarrierReleasesItsCargoAndAsksOnlyWhenConfirming)
{
    LinkWholeGrid(kPlayer, true);
    MakeDivision(1, kPlayer, kDivisionArmy, 2, 2);
    MakeDivision(2, kPlayer, kDivisionArmy, 2, 2);
    AddTroop(1, 1, rules_test::kCarrierType);
    AddTroop(2, 2, rules_test::kTankType);
    Carry(1, 2);
    Divisions[0].goalX = 3;
    Divisions[0].goalY = 2;
    Recount();
    EXPECT_EQ(AreaTargetCounts[AreaAt(3, 2)], 1);
    // The answer is queued before the call, since the recorded message box takes its reply from
    // this list.
    headless::UiRecorder().answers.push_back(kAnswerCancel);
    // The last argument asks for confirmation. After a cancel the result is 0 and the division
    // remains.
    EXPECT_EQ(DeleteDivision(0, 1, 1), 0);
    EXPECT_TRUE(Saw("AskMessageBox: 軍団の削除: D1を削除してよろしいですか？"));
    EXPECT_EQ(Divisions[0].camp, kPlayer);
    // Empties the record, so the check for no question covers the second deletion alone.
    headless::UiRecorder().Clear();
    EXPECT_EQ(DeleteDivision(0, 1, 0), 1);
    EXPECT_FALSE(Saw("AskMessageBox"));
    EXPECT_EQ(Divisions[0].camp, 0);
    EXPECT_EQ(Troops[0].camp, 0);
    EXPECT_EQ(Divisions[1].carrier, 0);
    EXPECT_EQ(Divisions[1].camp, kPlayer);
    EXPECT_EQ(AreaDivisionCount[AreaAt(2, 2)], 0) << "the carrier's count went; its released cargo was not counted";
    // Deleting a division with a target also gives back its place among those heading there.
    EXPECT_EQ(AreaTargetCounts[AreaAt(3, 2)], 0);
}

}  // namespace
