// A whole battle without windows: the window set of the tactics phase deploys both camps, the
// turns run with a computer camp acting, and the turn limit names the winner, whose conquest of
// the last hostile capital ends the game.
#include <string>

#include "campaign_fixture.h"

#include "think/think_commands.h"

namespace campaign_test {
namespace {

using namespace battle_rules_test;

class BattleGameTest : public CampaignFixture {};

TEST_F(BattleGameTest, BattleRunsToItsWinnerAndTheGameEnds)
{
    CapitalBattle(3);
    for (int no : {1, 2, 3}) MakeReserveTroop(no, 1, kTankType, 1);
    MakeReserveTroop(4, 2, kTankType, 2);
    TheGameState.phase = kPhaseExecute;

    SetGamePhase(kPhaseTactics);
    for (int no : {1, 2, 3, 4}) EXPECT_NE(Troops[no - 1].flag & kTroopDeployed, 0) << "troop " << no;
    EXPECT_EQ(Camps[0].budget, 500);
    EXPECT_EQ(TheBattleRecord.camps[1].budget, 500);

    int updates = 0;
    while (TheGameState.phase == kPhaseTactics && updates < 10) {
        // Camp 2's troop steps one hex each turn.
        const Troop& enemy = Troops[3];
        if (enemy.camp != 0) ScriptOrder(2, 4, kCmdMove, enemy.x + 1, enemy.y);
        EXPECT_EQ(CmdTurnUpdate(), 0);
        ++updates;
    }
    EXPECT_EQ(updates, 4) << "three turns, then the turn limit";
    EXPECT_TRUE(Saw("ShowReport: 100,1: ３ ターン 開始"));
    EXPECT_TRUE(Saw("ShowReport: 10,2: ターンオーバーです"));
    EXPECT_TRUE(Saw("ShowReport: 100,3: C1\nが勝利しました"));
    EXPECT_EQ(TheGameState.phase, kPhaseEnd);
    EXPECT_TRUE(Saw("FrameOpenGameEnd"));
    EXPECT_EQ(Areas[kBattleArea].owner, 1);
    EXPECT_EQ(Camps[1].capitalArea, 0);
    ASSERT_EQ(History->count, 2);
    EXPECT_EQ(History->entries[0].kind, kHistoryConquered);
    EXPECT_EQ(History->entries[1].kind, kHistoryCampDestroyed);
    EXPECT_FALSE(IsThinkRunning());
}

}  // namespace
}  // namespace campaign_test
