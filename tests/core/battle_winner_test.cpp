// The winner of a battle area, the funds a camp brings, the end of a battle, the ways a battle
// is decided and the fall of a capital.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "campaign_fixture.h"
#include "fake_frame.h"

#include "data/game_files.h"
#include "data/name_tables.h"
#include "rules/fight.h"
#include "shell/dispatcher.h"
#include "think/think_commands.h"
#include "windows/battle_funds.h"

namespace campaign_test {
namespace {

using namespace battle_rules_test;
namespace fs = std::filesystem;

// Checks who wins a battle area and what the result does to divisions, buildings, history and the
// game phase. The tests build a battle in the global tables, decide it either by calling
// CheckAreaWinner, EndAreaBattle or CheckCapitalCapture directly or by playing a turn, a fight or
// a command, and then read the tables and recorded window calls. CapitalBattle and ThirdCapital
// set up the recurring choice: the game ends when the last hostile capital falls, and goes on
// while camp 3 holds one. Loops over cases call SetUp() each time because the tables are shared.
class WinnerTest : public CampaignFixture {
protected:
    /// Camps 1 and 2 hold their capitals; the battle area is camp 2's, owned and contested.
    static void CapitalBattle()
    {
        OneDivisionEach();
        GiveCapital(1, 0);
        BattleAtCapitalOf(2);
        // No troop of camp 2 is placed here, so camp 1 already stands alone and the next winner
        // check decides the battle. Paths that need an opponent add one themselves.
        FieldTroop(1, 1, 1, 20, 20, kHeavyType);
    }

    /// Camp 3 keeps a capital far away and is hostile to camp 1: the game goes on.
    static void ThirdCapital() { GiveCapital(3, 9); }

    // Kinds are listed in the order they were recorded, so a comparison also checks which event
    // came first.
    static std::vector<int> HistoryKinds()
    {
        std::vector<int> kinds;
        for (int i = 0; i < History->count; ++i) kinds.push_back(History->entries[i].kind);
        return kinds;
    }
};

// A camp left alone wins outright, whatever buildings others own. Otherwise each camp scores its
// troops and capital-class buildings in the centre, ties are broken by adding all its troops, and
// a remaining tie goes to the lower camp number. In the turn-limit case both centres are 5, from 3
// + 2 and 4 + 1, so the sums 8 and 9 give the battle to camp 2.
TEST_F(WinnerTest, AreaWinnerRule)
{
    struct Unit {
        int camp, x, y;
    };
    struct Case {
        const char* name;
        std::vector<Unit> troops;
        std::vector<Unit> buildings;  ///< owners of capital-class buildings
        // Bit 0 stands for camp 1, so 0x22 allies camps 2 and 6.
        int alliedMask;               ///< camps sharing one alliance bit
        int playerWithRole;           ///< the player's camp when it takes part, else 0
        // With 0, hostile camps simply fight on and the winner is 0; with 1, the scores must
        // decide even between enemies.
        int turnLimit;
        int winner;
    };
    const Case cases[] = {
        {"only camp 4 fields troops", {{4, 5, 5}}, {{2, 20, 20}, {2, 21, 20}}, 0, 0, 0, 4},
        {"two hostile camps fight on", {{1, 20, 20}, {2, 30, 30}}, {}, 0, 0, 0, 0},
        {"allies: the highest centre score", {{2, 20, 20}, {2, 21, 20}, {6, 22, 20}}, {}, 0x22, 0, 0, 2},
        {"allies, equal centres: centre + troops", {{2, 20, 20}, {6, 21, 20}, {6, 5, 5}}, {}, 0x22, 0, 0, 6},
        {"allies, equal sums: the earlier camp", {{2, 20, 20}, {6, 21, 20}}, {}, 0x22, 0, 0, 2},
        {"the player lost everything: centres decide", {{3, 20, 20}, {3, 21, 20}, {5, 22, 20}}, {}, 0, 1, 0, 3},
        {"turn limit: centres 5 and 5, troops 3 and 4",
         {{1, 20, 20}, {1, 21, 20}, {1, 22, 20}, {2, 30, 30}, {2, 31, 30}, {2, 32, 30}, {2, 33, 30}},
         {{1, 40, 40}, {1, 41, 40}, {2, 42, 40}},
         0, 0, 1, 2},
        {"margin troops and buildings add no centre score", {{1, 20, 20}, {2, 5, 5}, {2, 6, 5}}, {{2, 5, 6}}, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int camp = 1; camp <= kCampCount; ++camp)
            if (c.alliedMask & (1 << (camp - 1))) CampAllianceWork[camp] = uint8_t(c.alliedMask);
        // The player takes part but has no troop, so the battle is decided at once although camps
        // 3 and 5 are hostile to each other.
        if (c.playerWithRole) {
            SetPlayer(c.playerWithRole);
            SetRoles({c.playerWithRole});
        }
        int no = 1;
        for (const Unit& u : c.troops) PlaceTroop(no++, u.camp, kTankType, u.x, u.y);
        int b = 1;
        for (const Unit& u : c.buildings) AddBuilding(b++, kCapital, u.camp, u.x, u.y);
        EXPECT_EQ(CheckAreaWinner(c.turnLimit), c.winner) << c.name;
    }
}

// The share is rounded down and the rest stays at home: 7 splits into 3 and 4, and 9 into 4 and 5.
// A second call must not halve the remainder again.
TEST_F(WinnerTest, CampsBringHalfTheirFundsOncePerBattle)
{
    SetRoles({1, 2, 8});
    for (int camp : {1, 2, 3, 8}) {
        Camps[camp - 1].budget = 7;
        Camps[camp - 1].fuel = 9;
    }
    BringFundsToBattle(1);
    BringFundsToBattle(1);  // a game loaded in deployment brings nothing more
    for (int camp : {1, 2, 8}) {
        EXPECT_EQ(TheBattleRecord.camps[camp - 1].budget, 3) << camp;
        EXPECT_EQ(TheBattleRecord.camps[camp - 1].fuel, 4) << camp;
        EXPECT_EQ(Camps[camp - 1].budget, 4) << camp;
        EXPECT_EQ(Camps[camp - 1].fuel, 5) << camp;
    }
    EXPECT_EQ(Camps[2].budget, 7) << "a camp out of the battle keeps all";
    EXPECT_EQ(CountCalls("ShowBattleFundsDialog: 3/7,4/9"), 1) << "only the player is asked, once";
}

TEST_F(WinnerTest, EndOfBattleSettlesDivisionsHistoryAndBuildings)
{
    SetRoles({1, 2});
    Areas[kBattleArea].owner = 2;
    Areas[kBattleArea].flags = kAreaContested;
    AddDivision(1, 1, 0);
    // Area 27 is column 3, row 3 of the area grid. This division comes from column 2 of the same
    // row, the next one from the diagonal neighbour (2, 2), and only a straight approach ends in
    // holding the area.
    Division& west = AddDivision(3, 1, 2, 0, 2, 3);
    west.goalX = 3;
    west.goalY = 3;
    Division& corner = AddDivision(4, 1, 3, 0, 2, 2);
    corner.goalX = 3;
    corner.goalY = 3;
    AddDivision(2, 2, 1);
    Troop& winner = FieldTroop(1, 1, 1, 20, 20);
    FieldTroop(2, 2, 2, 30, 30);
    // World buildings of area 27 (world hexes 96..127) and one of area 26.
    WorldBuildings[0] = {kCity, 250, 100, 100};
    WorldBuildings[1] = {kFactory, 250, 101, 100};
    WorldBuildings[2] = {kCity, 250, 90, 100};
    // The battle map has a margin of 16 hexes around the area, so hex 20 is world hex 96 + 20 - 16
    // = 100. In the same way (21, 20) is the factory at 101, and hex 10 falls at 90, outside the
    // area.
    AddBuilding(1, kCity, 1, 20, 20, 120);
    AddBuilding(2, 31, 0, 21, 20, 0);
    AddBuilding(3, kCity, 1, 10, 20, 30);  // the world hex of this one lies in area 26

    EXPECT_EQ(EndAreaBattle(1), 1);
    EXPECT_EQ(winner.flag, 0);
    EXPECT_EQ(winner.x, 0);
    EXPECT_EQ(Divisions[0].goalX, kDivisionHolds);
    EXPECT_EQ(west.goalX, kDivisionHolds) << "from the same row: it holds";
    EXPECT_EQ(corner.goalX, 3) << "from a corner: it keeps its target";
    EXPECT_EQ(Divisions[1].camp, 0) << "the loser could not withdraw";
    EXPECT_EQ(Troops[1].camp, 0);
    ASSERT_EQ(History->count, 1);
    EXPECT_EQ(History->entries[0].kind, kHistoryConquered);
    EXPECT_EQ(History->entries[0].b, 1);
    // The mask has one bit for each camp that fought: bits 0 and 1 for camps 1 and 2.
    EXPECT_EQ(History->entries[0].c, 0x03);
    EXPECT_EQ(WorldBuildings[0].durability, 120);
    EXPECT_EQ(WorldBuildings[1].kind, kFactory + 3) << "ruins are the class's last state";
    EXPECT_EQ(WorldMapBytes[100 * kWorldSize + 101] & kWorldTerrainMask, kFactory + 3);
    EXPECT_EQ(WorldBuildings[2].durability, 250) << "the margin is not written back";
    EXPECT_EQ(Areas[kBattleArea].owner, 1);
    EXPECT_EQ(Areas[kBattleArea].flags & kAreaContested, 0);
    EXPECT_EQ(TheBattleRecord.turnLimit, 0) << "the battle record is cleared";
    // This report is for the player's own lost divisions; here the lost division belongs to camp
    // 2.
    EXPECT_FALSE(Saw("ShowReport: 5,0"));
}

// The counterpart of the case above: the wiped-out division is the player's, so its loss is
// reported by name.
TEST_F(WinnerTest, PlayersDivisionThatCannotWithdrawIsWipedOut)
{
    OneDivisionEach();
    FieldTroop(1, 2, 2, 20, 20);
    EndAreaBattle(2);
    EXPECT_TRUE(Saw("ShowReport: 5,0: D1\n撤退できずに全滅"));
    EXPECT_EQ(Divisions[0].camp, 0);
}

// Winner 0 in an area without an owner leaves just one history entry, with no winner but still
// with both camps in its mask.
TEST_F(WinnerTest, UndecidedBattleInAnUnownedAreaIsAnEncounterWithoutWinner)
{
    OneDivisionEach();
    EndAreaBattle(0);
    ASSERT_EQ(History->count, 1);
    EXPECT_EQ(History->entries[0].kind, kHistoryEncounter);
    EXPECT_EQ(History->entries[0].b, 0);
    EXPECT_EQ(History->entries[0].c, 0x03);
}

// A rank can climb beyond the names in the table, so RankName must hold at the last name instead
// of reading on. Pilot 7 shows this by rising from rank 6 to 7 with 250 experience.
TEST_F(WinnerTest, CommanderRanksPastTheLastNameReadAsItsName)
{
    SetPlayer(1);
    OneDivisionEach();
    FieldTroop(1, 2, 2, 20, 20).pilot = 7;
    Pilots[7].rank = 6;
    Pilots[7].exp = 250;
    EndAreaBattle(2);
    EXPECT_EQ(Pilots[7].rank, 7) << "a computer commander rises past the last rank";
    EXPECT_STREQ(RankName(7), RankName(6));
    EXPECT_STREQ(RankName(9), "大佐");
    EXPECT_STREQ(RankName(0), "曹長");
}

// Every path that decides a battle ends the game when no hostile capitals are left, else
// returns to the execution phase.
TEST_F(WinnerTest, EveryDecidingPathEndsTheGameOrReturnsToExecution)
{
    struct Path {
        const char* name;
        std::function<void()> decide;
    };
    const Path paths[] = {
        {"turn start", [] { StartBattleTurn(); }},
        {"turn limit",
         [] {
             FieldTroop(2, 2, 2, 5, 5);  // in the margin: no centre score
             TheBattleRecord.turn = TheBattleRecord.turnLimit;
             ASSERT_EQ(CmdTurnUpdate(), 0);
         }},
        {"fight",
         [] {
             Troop& target = FieldTroop(2, 2, 2, 21, 20, kMissileType);
             // One exchange may leave the target standing, so firing repeats until its camp is 0,
             // with 20 rounds as the limit. DoFight itself has to notice the winner, as nothing
             // else checks afterwards.
             for (int shot = 0; shot < 20 && target.camp != 0; ++shot) {
                 FightSlot* slots = ClearFightSlots();
                 // Fight slots hold troop indexes, so 0 is troop 1 and 1 below is troop 2.
                 slots[kFightAttackerRow].troop = 0;
                 slots[kFightAttackerRow].weaponSlot = 0;
                 slots[kFightAttackerRow].fireOrder = kFireOrderAttack;
                 slots[kFightDefenderRow].side = 1;
                 slots[kFightDefenderRow].troop = 1;
                 // Actions are refilled before each round so that the attacker can keep firing.
                 Troops[0].at_mx = 2;
                 DoFight(slots);
             }
         }},
        {"withdrawal (289)",
         [] {
             // A second division of camp 1, joining from its own area 26, withdraws.
             AddDivision(3, 1, 2, 0, 2, 3);
             Areas[26].owner = 1;
             FieldTroop(3, 1, 3, 22, 20);
             // The answer must be queued before the command runs, because the command asks for it
             // while it is being handled.
             headless::UiRecorder().answers.push_back(3);
             FakeFrame frame;
             DoFrameCommand(frame, 289, 0);
             EXPECT_EQ(Troops[2].flag & kTroopDeployed, 0) << "division 3 left the map";
         }},
        {"occupation",
         [] {
             AddBuilding(1, kCapital, 1, 20, 20);  // taken from camp 2
             CheckCapitalCapture(1);
         }},
    };
    // Each path runs once with camp 2 holding the last hostile capital and once with camp 3
    // holding another, which changes only the phase that follows.
    for (const bool over : {true, false}) {
        for (const Path& p : paths) {
            SetUp();
            CapitalBattle();
            if (!over) ThirdCapital();
            TheBattleRecord.turn = 1;
            p.decide();
            EXPECT_EQ(TheGameState.phase, over ? kPhaseEnd : kPhaseExecute) << p.name;
            EXPECT_EQ(Saw("FrameOpenGameEnd"), over) << p.name;
            EXPECT_EQ(Camps[1].capitalArea, 0) << p.name << ": camp 2 lost its capital";
        }
    }
}

// When the battle ends with the capital's area changing hands, the conquest is recorded first and
// the fall of the camp follows from it.
TEST_F(WinnerTest, CapitalTakenInBattleIsConqueredThenFalls)
{
    CapitalBattle();
    ThirdCapital();
    EndAreaBattle(1);
    EXPECT_EQ(HistoryKinds(), (std::vector<int>{kHistoryConquered, kHistoryCampDestroyed}));
    EXPECT_EQ(Areas[kBattleArea].owner, 1);
}

// Occupying the capital building makes the camp fall while the battle is still running, so the
// history order is reversed. The save between the two events checks that the half-finished state
// survives a reload.
TEST_F(WinnerTest, CapitalTakenByOccupationFallsThenIsConqueredAfterASave)
{
    const fs::path path = fs::temp_directory_path() / "korvalis_capital_fall.q7d";
    CapitalBattle();
    ThirdCapital();
    SetRoles({3});
    AddDivision(3, 3, 2);
    FieldTroop(3, 3, 3, 40, 40);  // camp 3 fights on after camp 2 fell
    AddBuilding(1, kCapital, 1, 20, 20);
    // The result 0 goes with a battle that continues: camp 3 still has a troop on the map.
    EXPECT_EQ(CheckCapitalCapture(1), 0);
    EXPECT_TRUE(Saw("ShowReport: 50,2: C2の\n首都が占領されました"));
    EXPECT_EQ(HistoryKinds(), (std::vector<int>{kHistoryCampDestroyed}));
    EXPECT_EQ(Areas[kBattleArea].owner, 2) << "the fallen camp keeps the area until the battle ends";
    EXPECT_NE(Areas[kBattleArea].flags & kAreaContested, 0);
    ASSERT_EQ(SaveGameFile(path), 1);
    SetUp();
    ASSERT_EQ(LoadGameFile(path), 1);
    fs::remove(path);
    EndAreaBattle(1);
    EXPECT_EQ(HistoryKinds(), (std::vector<int>{kHistoryCampDestroyed, kHistoryConquered}));
    EXPECT_EQ(Areas[kBattleArea].owner, 1);
}

}  // namespace
}  // namespace campaign_test
