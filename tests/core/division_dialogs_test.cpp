// The boarding, unloading and troop transfer dialogs without windows: the candidate lists,
// the transfer model's moves and selection rules, and what OK writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "headless/division_dialog_scripts.h"
#include "strategy_fixture.h"
#include "windows/division_candidates.h"
#include "windows/info_services.h"
#include "windows/troop_transfer.h"

namespace {

using namespace strategy_test;
using headless::kTransferScriptOk;
using headless::kTransferScriptShow;

// Shared ground for the dialog tests: a test queues its answers, calls the dialog, then checks
// both the recorded output and the division records.
class DivisionDialogsTest : public StrategyFixture {
protected:
    static void Answer(std::initializer_list<int> answers)
    {
        // Answers are added behind those already queued, so leftovers from an earlier call would
        // be read first.
        for (int a : answers) headless::UiRecorder().answers.push_back(a);
    }
    static std::vector<int> Slots(int divisionNo)
    {
        // Copies the first four slots, enough for the small divisions here; later slots are not
        // looked at.
        const Division& d = Divisions[divisionNo - 1];
        return std::vector<int>(std::begin(d.troops), std::begin(d.troops) + 4);
    }
    static void Rename(int divisionNo, char first) { Divisions[divisionNo - 1].name[0] = first; }
};

TEST_F(DivisionDialogsTest, TwoCarriersAreListedByNumberAndTheSecondRowBoardsTheSecond)
{
    LinkWholeGrid(kPlayer, true);
    MakeDivision(2, kPlayer, kDivisionArmy, 2, 2);
    MakeDivision(4, kPlayer, kDivisionArmy, 2, 2);
    MakeDivision(5, kPlayer, kDivisionArmy, 2, 2);
    MakeDivision(6, kEnemy, kDivisionArmy, 2, 2);
    MakeDivision(7, kPlayer, kDivisionArmy, 3, 2);
    AddTroop(2, 1, rules_test::kTankType);
    AddTroop(4, 2, rules_test::kCarrierType);
    AddTroop(5, 3, rules_test::kCarrierType);
    AddTroop(6, 4, rules_test::kCarrierType);
    AddTroop(7, 5, rules_test::kCarrierType);
    // The new first letters make name order the opposite of number order, so a list sorted by name
    // would put A5 before Z4 and fail.
    Rename(4, 'Z');
    Rename(5, 'A');
    Recount();
    DivisionCandidateList list;
    ASSERT_EQ(list.SetDivisionListSubject(2), 1);
    ASSERT_EQ(list.ListCarrierDivisions(), 2);
    EXPECT_EQ(list.GetDivisionListName(0), "Z4");
    EXPECT_EQ(list.GetDivisionListName(1), "A5");
    EXPECT_EQ(list.GetDivisionListName(2), "");
    // Answers name list rows from 1, so 2 is the second row, division 5; 0 cancels.
    Answer({2});
    EXPECT_EQ(ShowBoardDivisionDialog(2), 1);
    EXPECT_TRUE(Saw("ShowBoardDivisionDialog: 2 [4,5]")) << "not the enemy's, not another area's";
    // Boarding has to write both ends of the link: the carrier number in the passenger and the
    // passenger's number in the carrier's cargo.
    EXPECT_EQ(Divisions[1].carrier, 5);
    EXPECT_EQ(Divisions[4].cargo[0], 2);
    EXPECT_EQ(Divisions[3].cargo[0], 0);
}

TEST_F(DivisionDialogsTest, NoCarrierIsOfferedToACarryingHeadingOrCarriedDivision)
{
    LinkWholeGrid(kPlayer, true);
    for (int no = 1; no <= 4; ++no) MakeDivision(no, kPlayer, kDivisionArmy, 2, 2);
    for (int no = 1; no <= 4; ++no) AddTroop(no, no, rules_test::kCarrierType);
    // Division 1 becomes the carrier of division 4, which covers two of the three refused
    // subjects; the third is division 3, whose goal is set below to an area other than its own.
    Carry(1, 4);
    Recount();
    struct Case {
        int subject;
        const char* why;
    };
    Divisions[2].goalX = 3;
    Divisions[2].goalY = 2;
    for (const Case& c : {Case{1, "carries a division"}, Case{3, "heading elsewhere"}, Case{4, "carried"}}) {
        DivisionCandidateList list;
        list.SetDivisionListSubject(c.subject);
        EXPECT_EQ(list.ListCarrierDivisions(), 0) << c.why;
    }
    // The answer names a first row that does not exist, so OK has nothing to board and must leave
    // the records alone.
    Answer({1});
    EXPECT_EQ(ShowBoardDivisionDialog(1), 0) << "OK on an empty list";
    EXPECT_TRUE(Saw("ShowBoardDivisionDialog: 1 []"));
    EXPECT_EQ(Divisions[0].carrier, 0);
}

TEST_F(DivisionDialogsTest, AtMostSixCarriers)
{
    LinkWholeGrid(kPlayer, true);
    // Division 1 is the subject and 2 to 8 are seven possible carriers, one more than the list
    // takes, so 8 is left out.
    for (int no = 1; no <= 8; ++no) {
        MakeDivision(no, kPlayer, kDivisionArmy, 2, 2);
        AddTroop(no, no, no == 1 ? rules_test::kTankType : rules_test::kCarrierType);
    }
    Answer({0});
    EXPECT_EQ(ShowBoardDivisionDialog(1), 0);
    EXPECT_TRUE(Saw("ShowBoardDivisionDialog: 1 [2,3,4,5,6,7]"));
    EXPECT_EQ(Divisions[0].carrier, 0) << "Cancel";
}

TEST_F(DivisionDialogsTest, UnloadingOffersWhatMayLandInTheArea)
{
    MakeDivision(1, kPlayer, kDivisionNavy, 2, 2);
    MakeDivision(2, kPlayer, kDivisionArmy, 2, 2);
    MakeDivision(3, kPlayer, kDivisionNavalAir, 2, 2);
    MakeDivision(4, kPlayer, kDivisionNavy, 2, 2);
    Carry(1, 2);
    Carry(1, 3);
    Carry(1, 4);
    Answer({1});
    EXPECT_EQ(ShowUnloadDivisionDialog(1), 1);
    EXPECT_TRUE(Saw("ShowUnloadDivisionDialog: 1 [4]")) << "no land group, no airfield";
    EXPECT_EQ(Divisions[3].carrier, 0);

    // The recorder is emptied so that the next checks cannot be met by the first call's output.
    headless::UiRecorder().Clear();
    // With links and an airfield in the area, the army and naval air divisions that were held back
    // before may now land.
    SetArea(AreaAt(2, 2), kPlayer, kAllLinks, 0, 0, kAreaAirfield);
    Answer({2});
    EXPECT_EQ(ShowUnloadDivisionDialog(1), 1);
    EXPECT_TRUE(Saw("ShowUnloadDivisionDialog: 1 [2,3]"));
    EXPECT_EQ(Divisions[2].carrier, 0) << "the second row, division 3, lands";
    EXPECT_EQ(Divisions[1].carrier, 1);
    EXPECT_EQ(Divisions[0].cargo[0], 2);
    EXPECT_EQ(Divisions[0].cargo[1], 0);
    // Division 2 is the one passenger left, so row 5 selects nothing.
    Answer({5});
    EXPECT_EQ(ShowUnloadDivisionDialog(1), 0) << "OK without a selection";
    EXPECT_EQ(Divisions[1].carrier, 1);
}

class TroopTransferTest : public DivisionDialogsTest {
protected:
    void SetUp() override
    {
        DivisionDialogsTest::SetUp();
        MakeDivision(1, kPlayer, kDivisionArmy, 2, 2);
        MakeDivision(2, kPlayer, kDivisionArmy, 2, 2);
        AddTroop(1, 1, rules_test::kTankType);
        AddTroop(1, 2, rules_test::kTankType);
        AddTroop(2, 3, rules_test::kTankType);
        Recount();
    }
};

TEST_F(TroopTransferTest, OthersOfTheSameTypeCampAndAreaHoldingAtMostTwo)
{
    MakeDivision(3, kPlayer, kDivisionNavy, 2, 2);
    MakeDivision(4, kEnemy, kDivisionArmy, 2, 2);
    // The goal (3, 2) differs from the division's own area (2, 2); a division on the move is not
    // offered.
    MakeDivision(5, kPlayer, kDivisionArmy, 2, 2).goalX = 3;
    Divisions[4].goalY = 2;
    MakeDivision(6, kPlayer, kDivisionArmy, 3, 2);
    MakeDivision(7, kPlayer, kDivisionArmy, 2, 2);
    MakeDivision(8, kPlayer, kDivisionArmy, 2, 2);
    // Divisions 3 to 6 each fail one condition: type, camp, goal or area. 2, 7 and 8 qualify, but
    // the list ends after two others, and the subject is printed first.
    Answer({0});
    EXPECT_EQ(ShowTroopTransferDialog(1), 0);
    EXPECT_TRUE(Saw("TroopTransfer: 1,2,7"));

    headless::UiRecorder().Clear();
    // With the three fitting divisions erased, the ones left are those refused above, so the
    // dialog must return without touching the map.
    for (int no : {2, 7, 8}) Divisions[no - 1] = {};
    EXPECT_EQ(ShowTroopTransferDialog(1), 0);
    EXPECT_FALSE(Saw("TroopTransfer:")) << "no other division: nothing shown";
    EXPECT_FALSE(Saw("MarkWorldMapArea"));
}

TEST_F(TroopTransferTest, EmptyingTheSubjectDeletesItAndKeepsTheMovedTroops)
{
    // A positive answer moves that left row to the right. After troop 1 has gone, troop 2 is row
    // 1, so answering 1 twice empties division 1 and appends 1 and 2 behind troop 3.
    Answer({1, 1, kTransferScriptOk});
    EXPECT_EQ(ShowTroopTransferDialog(1), 0);
    EXPECT_EQ(Divisions[0].camp, 0);
    EXPECT_EQ(Slots(2), (std::vector<int>{3, 1, 2, 0}));
    // Deleting the emptied division must not take the troops it used to hold with it: they keep
    // their camp and now name division 2.
    for (int troop : {0, 1, 2}) {
        EXPECT_EQ(Troops[troop].camp, kPlayer) << troop;
        EXPECT_EQ(Troops[troop].division, 2) << troop;
    }
    EXPECT_EQ(AreaDivisionCount[AreaAt(2, 2)], 1) << "recounted";
    EXPECT_TRUE(Saw("MarkWorldMapArea: 0"));
    EXPECT_TRUE(Saw("RedrawWorldMapArea: " + std::to_string(AreaAt(2, 2))));
}

TEST_F(TroopTransferTest, EmptyingAnOtherDeletesIt)
{
    // A negative answer moves a row from the right side to the left; troop 3 joins the subject and
    // division 2 is left empty.
    Answer({-1, kTransferScriptOk});
    ShowTroopTransferDialog(1);
    EXPECT_EQ(Divisions[1].camp, 0);
    EXPECT_EQ(Slots(1), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(Troops[2].camp, kPlayer);
    EXPECT_EQ(Troops[2].division, 1);
}

TEST_F(TroopTransferTest, AMoveAndItsReturnLeaveTheSlotsPacked)
{
    // The slots become 1, 0, 0, 2 and load as 1, 2. Moving row 1 leaves 2 on the left and 3, 1 on
    // the right; taking right row 2 back gives 2, 1, written without the gap.
    Divisions[0].troops[1] = 0;
    Divisions[0].troops[3] = 2;  // a gap at slot 1
    Answer({1, -2, kTransferScriptOk});
    ShowTroopTransferDialog(1);
    EXPECT_EQ(Slots(1), (std::vector<int>{2, 1, 0, 0}));
    EXPECT_EQ(Slots(2), (std::vector<int>{3, 0, 0, 0}));
}

TEST_F(TroopTransferTest, CancelAfterMovesWritesNothingButRecounts)
{
    const std::vector<Division> before(Divisions, Divisions + 2);
    // A wrong count is planted so that the recount shows even though nothing else is written.
    AreaDivisionCount[AreaAt(2, 2)] = 0;
    // No kTransferScriptOk ends this script, so the moves stay in the dialog's own copy and the
    // records must match byte for byte.
    Answer({1, 1, -1});
    EXPECT_EQ(ShowTroopTransferDialog(1), 0);
    EXPECT_EQ(std::memcmp(before.data(), Divisions, sizeof(Division) * 2), 0);
    EXPECT_EQ(Troops[0].division, 1);
    EXPECT_EQ(AreaDivisionCount[AreaAt(2, 2)], 2);
    EXPECT_TRUE(Saw("MarkWorldMapArea: 0"));
}

TEST_F(TroopTransferTest, SelectionRulesAndButtons)
{
    MakeDivision(3, kPlayer, kDivisionArmy, 2, 2);
    AddTroop(3, 4, rules_test::kTankType);
    AddTroop(3, 5, rules_test::kTankType);
    TroopTransferModel m;
    ASSERT_EQ(m.LoadTroopTransfer(1), 1);
    EXPECT_EQ(m.OtherCount(), 2);
    EXPECT_EQ(m.ShownOther(), 1);
    EXPECT_TRUE(m.CanMoveRight());
    EXPECT_FALSE(m.CanMoveLeft());
    EXPECT_EQ(m.LeftSelection(), 0);
    // One side is active at a time: choosing a right row clears the left selection and turns the
    // usable button round.
    m.SelectRightRow(0);
    EXPECT_FALSE(m.CanMoveRight());
    EXPECT_TRUE(m.CanMoveLeft());
    EXPECT_EQ(m.LeftSelection(), -1);
    EXPECT_EQ(m.ActiveSide(), kTransferRight);
    // ShowOther takes the position in the drop-down from 0, while ShownOther counts the subject as
    // entry 0, so position 1 reads back as 2.
    m.ShowOther(1);
    EXPECT_EQ(m.ShownOther(), 2);
    EXPECT_EQ(m.ActiveSide(), kTransferRight) << "the drop-down keeps the active side";
    EXPECT_EQ(m.StoredRow(), 0);
    // Changing the division hides the selection but keeps the stored row, and that stored row is
    // what still allows a move.
    EXPECT_EQ(m.RightSelection(), -1);
    EXPECT_TRUE(m.CanMoveLeft());
    m.SelectRightRow(1);
    EXPECT_EQ(m.PressMove(), 1);  // troop 5 to the subject
    EXPECT_EQ(m.RightEntry().count, 1);
    // Row 1 is gone after the move, but a source with a single troop falls back to row 0.
    EXPECT_EQ(m.RightSelection(), 0) << "one troop left: row 0";
    EXPECT_EQ(m.LeftEntry().troops[2], 5);
    EXPECT_EQ(m.PressMove(), 1);
    EXPECT_FALSE(m.CanMoveLeft()) << "the source is empty";
    EXPECT_FALSE(m.CanMoveRight());
    EXPECT_EQ(m.PressMove(), 0);
    m.SelectLeftRow(3);
    // The left side holds 1, 2, 5, 4, so row 3 sends troop 4 back. Three remain, row 3 no longer
    // exists and nothing is selected, which makes the next press do nothing.
    EXPECT_EQ(m.PressMove(), 1);  // the last of four
    EXPECT_EQ(m.LeftSelection(), -1) << "the stored row no longer exists";
    EXPECT_EQ(m.PressMove(), 0);
    m.SelectLeftRow(1);
    EXPECT_EQ(m.PressMove(), 1);
    // Two troops remain, so row 1 still exists and the selection passes to the troop that moved up
    // into it.
    EXPECT_EQ(m.LeftSelection(), 1) << "the stored row again";
}

TEST_F(TroopTransferTest, MoveRightIsRefusedAgainstTwentyTroops)
{
    // Numbers 10 to 28 add 19 troops to the one already there, which fills the division to its 20
    // slots.
    for (int no = 10; no < 29; ++no) AddTroop(2, no, rules_test::kTankType);
    TroopTransferModel m;
    ASSERT_EQ(m.LoadTroopTransfer(1), 1);
    ASSERT_EQ(m.RightEntry().count, kDivisionTroops);
    EXPECT_EQ(m.PressMove(), 0);
    EXPECT_EQ(m.LeftEntry().count, 2);
    EXPECT_EQ(m.LeftSelection(), 0) << "the selection stays";
    // The button looks at the source and its selection, not at room on the other side; a full
    // target is refused when the move is pressed.
    EXPECT_TRUE(m.CanMoveRight());
    m.SelectRightRow(0);
    EXPECT_EQ(m.PressMove(), 1) << "the other way is free";
}

}  // namespace
