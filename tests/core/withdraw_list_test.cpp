// The division withdrawal dialog without windows: the list it shows, which entries it takes,
// what the choice does and the messages of the headless dialog.
#include <gtest/gtest.h>

#include <string>

#include "fake_frame.h"
#include "strategy_fixture.h"
#include "rules/division_withdrawal.h"
#include "shell/command_ids.h"
#include "shell/dispatcher.h"
#include "windows/info_services.h"
#include "windows/withdraw_list.h"

namespace {

using namespace strategy_test;

constexpr int kBattleColumn = 1, kBattleRow = 1;
constexpr int kBattle = AreaAt(kBattleColumn, kBattleRow);
constexpr int kOrigin = AreaAt(0, 0);  ///< the player's own area the fighters came from

class WithdrawListTest : public StrategyFixture {
protected:
    void SetUp() override
    {
        StrategyFixture::SetUp();
        LinkWholeGrid(kEnemy, true);
        Areas[kBattle].flags |= kAreaContested;
        Areas[kOrigin].owner = kPlayer;
        TheBattleRecord.area = kBattle;
        TheBattleRecord.turn = 3;
        TheGameState.phase = kPhaseTactics;
    }

    /// Division `no` of `camp` in the battle, from the origin when `mayGo`, with troop `troopNo`
    /// on the map (none for 0).
    Division& Fighter(int no, int camp, bool mayGo, int troopNo)
    {
        Division& d = MakeDivision(no, camp, kDivisionArmy, kBattleColumn, kBattleRow);
        if (mayGo) {
            d.goalX = 0;
            d.goalY = 0;
        }
        Enter(no, camp);
        if (troopNo != 0)
            OnMap(no, troopNo);
        return d;
    }
    /// Division `no` carried by `carrierNo`, taking part with it.
    void Cargo(int carrierNo, int no, int troopNo)
    {
        MakeDivision(no, kPlayer, kDivisionArmy, kBattleColumn, kBattleRow);
        Carry(carrierNo, no);
        Enter(no, kPlayer);
        OnMap(no, troopNo);
    }
    static void Enter(int no, int camp)
    {
        for (BattleParticipant& e : TheBattleRecord.participants)
            if (e.camp == 0) {
                e.camp = uint8_t(camp);
                e.division = uint8_t(no);
                return;
            }
    }
    Troop& OnMap(int divisionNo, int troopNo)
    {
        Troop& t = AddTroop(divisionNo, troopNo, kDrillType);
        const int x = 10 + troopNo % 40, y = 10 + troopNo / 40;
        t.flag = kTroopDeployed;
        t.x = uint8_t(x);
        t.y = uint8_t(y);
        TroopAtHexCells[y * kBattleMapSize + x] = uint16_t(troopNo);
        return t;
    }
    static std::string Listed(const WithdrawList& list)
    {
        std::string text;
        for (int i = 0; i < list.count; ++i)
            text += std::to_string(list.entries[i].division) + "/" + std::to_string(list.entries[i].flags) + " ";
        return text;
    }
    static bool InBattle(int no)
    {
        for (const BattleParticipant& e : TheBattleRecord.participants)
            if (e.camp != 0 && e.division == no) return true;
        return false;
    }
    /// The battle of most tests: carrier 1 (may go) with divisions 2 and 3, division 4 that may
    /// not go, division 5 without a troop on the map, division 6 whose carried slot names the
    /// deleted division 9, and the enemy's division 7.
    void MixedBattle()
    {
        Fighter(1, kPlayer, true, 1);
        Cargo(1, 2, 2);
        Cargo(1, 3, 3);
        Fighter(4, kPlayer, false, 4);
        Fighter(5, kPlayer, true, 0);
        Fighter(6, kPlayer, true, 6).cargo[1] = 9;
        Fighter(7, kEnemy, true, 7);
    }
    static int Choose(int answer)
    {
        headless::UiRecorder().answers.push_back(answer);
        return ShowWithdrawDialog();
    }
};

TEST_F(WithdrawListTest, ListsTheDivisionsOnTheMapWithTheirCargo)
{
    MixedBattle();
    const WithdrawList list = BuildWithdrawList();
    EXPECT_EQ(Listed(list), "1/1 2/3 3/3 4/0 6/1 ");
    EXPECT_EQ(Divisions[5].cargo[1], 0) << "the slot of the deleted division is cleared";
    struct Case {
        int index, chosen;
    };
    for (const Case c : {Case{0, 1}, Case{1, 0}, Case{2, 0}, Case{3, 0}, Case{4, 6}, Case{5, 0}, Case{-1, 0}})
        EXPECT_EQ(WithdrawChoice(list, c.index), c.chosen) << c.index;
}

TEST_F(WithdrawListTest, StopsAtThirtyTwoEntries)
{
    // Eleven carriers with two divisions each: 33 candidates.
    for (int carrier = 1; carrier <= 11; ++carrier) {
        Fighter(carrier, kPlayer, true, carrier);
        for (int k = 0; k < 2; ++k) {
            const int no = 12 + 2 * (carrier - 1) + k;
            MakeDivision(no, kPlayer, kDivisionArmy, kBattleColumn, kBattleRow);
            Carry(carrier, no);
        }
    }
    const WithdrawList list = BuildWithdrawList();
    EXPECT_EQ(list.count, kWithdrawListMax);
    EXPECT_EQ(list.entries[31].division, 32) << "the first carried division of the last carrier";
}

TEST_F(WithdrawListTest, OnlyAnUncarriedDivisionThatMayGoIsChosen)
{
    MixedBattle();
    for (int answer : {2, 4, 5, 7}) {
        headless::UiRecorder().Clear();
        EXPECT_EQ(Choose(answer), 0) << answer;
        EXPECT_TRUE(InBattle(1) && InBattle(2) && InBattle(4)) << answer;
        EXPECT_FALSE(headless::UiRecorder().Saw("RefreshDivLists")) << answer;
    }
    headless::UiRecorder().Clear();
    EXPECT_EQ(Choose(1), 1);
    EXPECT_EQ(headless::UiRecorder().Messages(), std::vector<std::string>{"ShowWithdrawDialog: 1/1 2/3 3/3 4/0 6/1"});
    EXPECT_TRUE(headless::UiRecorder().Saw("RefreshDivLists"));
    for (int no : {1, 2, 3}) {
        EXPECT_FALSE(InBattle(no)) << no;
        EXPECT_EQ(Divisions[no - 1].areaX, 0) << no;
        EXPECT_EQ(Troops[no - 1].flag & kTroopDeployed, 0) << no;
    }
    EXPECT_TRUE(InBattle(4));
}

// The rules take division indexes: the number the player chose is one above it.
TEST_F(WithdrawListTest, TheChosenDivisionIsTheOneThatGoes)
{
    Fighter(1, kPlayer, true, 1);
    Fighter(2, kPlayer, false, 2);
    EXPECT_EQ(Listed(BuildWithdrawList()), "1/1 2/0 ");
    EXPECT_EQ(Choose(1), 1);
    EXPECT_FALSE(InBattle(1));
    EXPECT_TRUE(InBattle(2));
    EXPECT_EQ(Troops[1].flag & kTroopDeployed, kTroopDeployed);
}

TEST_F(WithdrawListTest, CancelWithdrawsNothingAndNoWinnerTestFollows)
{
    Fighter(1, kPlayer, true, 1);  // alone on the map: a winner test would name the player
    FakeFrame frame;
    headless::UiRecorder().answers.push_back(0);
    DoFrameCommand(frame, cmd::kWithdrawDivision, 0);
    EXPECT_TRUE(InBattle(1));
    EXPECT_EQ(headless::UiRecorder().Messages(), std::vector<std::string>{"ShowWithdrawDialog: 1/1"});
}

TEST_F(WithdrawListTest, AFailedWithdrawalChangesNothing)
{
    Fighter(1, kPlayer, false, 1);
    Cargo(1, 2, 2);
    EXPECT_EQ(WithdrawChosenDivision(1), 0);
    EXPECT_TRUE(InBattle(1) && InBattle(2));
    EXPECT_EQ(Troops[1].flag & kTroopDeployed, kTroopDeployed);
    EXPECT_FALSE(headless::UiRecorder().Saw("RefreshDivLists"));
}

TEST_F(WithdrawListTest, AnEmptyListSaysSo)
{
    Fighter(5, kPlayer, true, 0);
    EXPECT_EQ(ShowWithdrawDialog(), 0);
    EXPECT_EQ(headless::UiRecorder().Messages(),
              std::vector<std::string>{"MessageBox: 軍団撤退: 撤退条件を満たした軍団はいません"});
}

}  // namespace
