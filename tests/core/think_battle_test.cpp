// Computer camps play whole battle turns headless: every camp, the player's through the command
// that lets the computer finish its turn, plays until the battle is decided, and the troop
// tables stay consistent after every order.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "campaign_fixture.h"

#include "data/battle_tables.h"
#include "data/game_files.h"
#include "data/master_tables.h"
#include "headless/run_window.h"
#include "rules/troop_operations.h"
#include "think/think_commands.h"

namespace campaign_test {
namespace {

using namespace battle_rules_test;
namespace fs = std::filesystem;

constexpr int kOrdersPerPlan = 4;

std::vector<uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ComputerBattleTest : public CampaignFixture {
protected:
    void SetUp() override
    {
        CampaignFixture::SetUp();
        Reports().clear();
        CapitalBattle(4);
        for (int no : {1, 2, 3}) MakeReserveTroop(no, 1, kTankType, 1);
        MakeReserveTroop(4, 1, kInfantryType, 1);
        for (int no : {5, 6, 7}) MakeReserveTroop(no, 2, kTankType, 2);
        AddBuilding(1, kCity, 1, 26, 30);
        AddBuilding(2, kCity, 2, 38, 34);
        AddBuilding(3, kCapital, 2, 40, 36);
        TheGameState.phase = kPhaseExecute;
        SetGamePhase(kPhaseTactics);
        // Some troops run low on fuel and ammunition.
        Troops[0].fuel = 10;
        Troops[1].b[0] = 1;
        Troops[4].fuel = 8;
        Troops[5].b[0] = 0;
    }

    /// TroopAtHex, the troop flags and the carrier and garrison links agree both ways, and no
    /// troop stands where its move type cannot.
    static void ExpectConsistentTables(const std::string& when)
    {
        for (int y = 0; y < kBattleMapSize; ++y)
            for (int x = 0; x < kBattleMapSize; ++x) {
                const int no = CellTroopNo(TroopAtHexCells[y * kBattleMapSize + x]);
                if (no == 0) continue;
                ASSERT_TRUE(IsTroopNo(no)) << when;
                const Troop& t = Troops[no - 1];
                ASSERT_TRUE(IsTroopStandingOnMap(t) && t.x == x && t.y == y) << when << ": cell names troop " << no;
            }
        for (int i = 0; i < kTroopCount; ++i) {
            const Troop& t = Troops[i];
            if (!IsTroopRecordInUse(t) || (t.flag & kTroopDeployed) == 0) continue;
            if (IsTroopStandingByFlags(t)) {
                ASSERT_EQ(CellTroopNo(TroopAtHexCells[t.y * kBattleMapSize + t.x]), i + 1) << when;
                uint8_t costs[kMoveRowSize] = {};
                GetMoveCostRow(GetTroopMoveType(i), costs);
                ASSERT_NE(costs[CellTerrain(BattleMapCells[t.y * kBattleMapSize + t.x])], 0) << when << ": troop " << i + 1;
            } else if (t.flag & kTroopCarried) {
                ASSERT_TRUE(IsLiveTroop(t.trcno - 1)) << when;
                const Troop& carrier = Troops[t.trcno - 1];
                bool listed = carrier.cyno == i + 1;
                if (carrier.cytbl > 0)
                    for (uint16_t cargo : LoadTables[carrier.cytbl - 1].cargo) listed = listed || cargo == i + 1;
                ASSERT_TRUE(listed) << when << ": carrier of troop " << i + 1;
            } else if (t.flag & kTroopInGarrison) {
                ASSERT_TRUE(t.trcno >= 1 && t.trcno <= kGarrisonCount) << when;
                bool listed = false;
                for (uint16_t held : Garrisons[t.trcno - 1].troops) listed = listed || held == i + 1;
                ASSERT_TRUE(listed) << when << ": garrison of troop " << i + 1;
            }
        }
    }

    /// One turn update through "コンピュータ実行後行動終了", its run stepped here so that the
    /// tables are looked at after every order.
    static void PlayTurn(int& ordersCarriedOut)
    {
        if (BattleCursor().IsBattleTurnOver()) {
            EXPECT_EQ(CmdComputerTurnUpdate(), 0);
            return;
        }
        SetThinkEndsPlayerTurn(1);
        RebuildSightMapAll();
        PrepareThinkStart();
        BeginThinkRun();
        headless::UiRecorder().Clear();
        int camp = CurrentThinkCamp();
        std::map<int, int> carriedOut;
        for (int steps = 0; steps < 100000; ++steps) {
            const bool finished = StepThinkRun();
            ExpectConsistentTables("camp " + std::to_string(camp) + " turn " + std::to_string(TheBattleRecord.turn));
            for (const std::string& line : headless::UiRecorder().calls) {
                if (line.rfind("ShowTroopTest: ", 0) == 0) ++carriedOut[std::stoi(line.substr(15))], ++ordersCarriedOut;
                if (line.rfind("ShowReport: ", 0) == 0 || line.rfind("ShowOccupation", 0) == 0) Reports().push_back(line);
            }
            headless::UiRecorder().Clear();
            for (auto [troop, n] : carriedOut) EXPECT_LE(n, kOrdersPerPlan) << "troop " << troop << " camp " << camp;
            if (CurrentThinkCamp() != camp) {
                camp = CurrentThinkCamp();
                carriedOut.clear();
            }
            if (finished) break;
        }
        EndThinkRun();
    }

    /// The reports shown during the turns played, the recorder being cleared after every order.
    static std::vector<std::string>& Reports()
    {
        static std::vector<std::string> reports;
        return reports;
    }

    static bool Reported(const std::string& prefix)
    {
        if (Saw(prefix)) return true;
        for (const std::string& line : Reports())
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }

    /// Plays the battle to its end; answers the orders carried out.
    static int PlayBattle()
    {
        int orders = 0;
        for (int updates = 0; TheGameState.phase == kPhaseTactics && updates < 10; ++updates) PlayTurn(orders);
        return orders;
    }
};

TEST_F(ComputerBattleTest, EveryCampIsPlayedByTheComputerToTheEndOfTheBattle)
{
    const Troop before = Troops[0];
    const int orders = PlayBattle();
    EXPECT_GT(orders, 0) << "the steps give orders";
    EXPECT_NE(TheGameState.phase, kPhaseTactics);
    EXPECT_TRUE(Reported("ShowReport: 10,2: ターンオーバーです") || Reported("ShowReport: 100,3:") ||
                Reported("ShowReport: 50,3:"))
        << "a winner or the turn limit";
    EXPECT_FALSE(IsThinkRunning());
    EXPECT_TRUE(Troops[0].x != before.x || Troops[0].y != before.y) << "the thirsty tank went for supply";
}

TEST_F(ComputerBattleTest, ComputerInfantryTakesTheEnemyCapital)
{
    const int capitalOwner = Buildings[2].owner;
    PlayBattle();
    EXPECT_TRUE(Reported("ShowOccupation")) << "the occupation step sends the infantry";
    EXPECT_NE(Buildings[2].owner, capitalOwner) << "a building changed owner";
}

TEST_F(ComputerBattleTest, TwoRunsGiveEqualGames)
{
    const fs::path first = fs::temp_directory_path() / "korvalis_think_battle_1.q7d";
    const fs::path second = fs::temp_directory_path() / "korvalis_think_battle_2.q7d";
    PlayBattle();
    ASSERT_EQ(SaveGameFile(first), 1);
    SetUp();
    PlayBattle();
    ASSERT_EQ(SaveGameFile(second), 1);
    EXPECT_TRUE(ReadFile(first) == ReadFile(second));
    fs::remove(first);
    fs::remove(second);
}

TEST_F(ComputerBattleTest, GameSavedMidRunSavesEqualAfterALoadAndResumesWithThatCamp)
{
    const fs::path saved = fs::temp_directory_path() / "korvalis_think_midrun.q7d";
    const fs::path again = fs::temp_directory_path() / "korvalis_think_midrun_again.q7d";
    TheBattleRecord.turn = 1;
    headless::QuitThinkRunAfter(10);
    EXPECT_EQ(CmdTurnUpdate(), 0);
    ASSERT_EQ(TheGameState.actingCamp, 2) << "the quit came during camp 2's plan";
    ASSERT_EQ(SaveGameFile(saved), 1);

    SetUp();
    ASSERT_EQ(LoadGameFile(saved), 1);
    ASSERT_EQ(SaveGameFile(again), 1);
    EXPECT_TRUE(ReadFile(saved) == ReadFile(again));
    headless::UiRecorder().Clear();
    StartGame(2);
    EXPECT_EQ(TheGameState.actingCamp, 0) << "camp 2 finished its turn";
    EXPECT_TRUE(Saw("CreateThinkWindow"));
    EXPECT_TRUE(Saw("ShowReport: 100,1: ２ ターン 開始"));
    fs::remove(saved);
    fs::remove(again);
}

}  // namespace
}  // namespace campaign_test
