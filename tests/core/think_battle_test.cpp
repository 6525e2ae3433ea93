// Computer camps play whole battle turns headless: every camp, the player's through the command
// that lets the computer finish its turn, plays until the battle is decided, and the troop
// tables stay consistent after every order.
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "campaign_fixture.h"

#include "data/battle_tables.h"
#include "data/force_tables.h"
#include "data/game_files.h"
#include "data/master_tables.h"
#include "headless/run_window.h"
#include "rules/troop_operations.h"
#include "think/terrain_regions.h"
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

/// Whole battle turns of computer camps, the tables checked after every order and the orders
/// each step of the plan queued counted.
class ComputerPlayFixture : public CampaignFixture {
protected:
    void SetUp() override
    {
        CampaignFixture::SetUp();
        // The viewing side is the saved game's, as a load sets it.
        PlayerSideMaskWork = TheGameState.sideMask;
        // The region maps are kept with the game: no earlier battle's regions.
        std::memset(LandRegionCells, 0, kBattleCells);
        std::memset(SeaRegionCells, 0, kBattleCells);
        Reports().clear();
        StepOrders().fill(0);
        AfterOrder() = nullptr;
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
            const int step = TheTacticsDriver.step;
            const bool stepRuns = QueuedOrders() == 0;  // else the tick only hands out an order
            const bool finished = StepThinkRun();
            // The step's orders: those left queued, and the one handed out at once after a step
            // that left its troop's range prepared.
            if (stepRuns) StepOrders()[size_t(step)] += QueuedOrders() + (TheTacticsDriver.preparedRange != 0 ? 1 : 0);
            if (AfterOrder()) AfterOrder()(stepRuns ? step : -1);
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

    static int QueuedOrders()
    {
        int n = 0;
        while (n < kThinkOrderCount && ThinkOrders[n].troop != 0) ++n;
        return n;
    }

    /// The orders each step of the plan queued during the turns played.
    static std::array<int, kThinkSteps>& StepOrders()
    {
        static std::array<int, kThinkSteps> orders;
        return orders;
    }

    /// Looks at the tables after every tick of a run, told the step that ran (-1: the tick
    /// handed out a queued order).
    static std::function<void(int)>& AfterOrder()
    {
        static std::function<void(int)> observer;
        return observer;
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
    static int PlayBattle(int maxUpdates = 10)
    {
        int orders = 0;
        for (int updates = 0; TheGameState.phase == kPhaseTactics && updates < maxUpdates; ++updates) PlayTurn(orders);
        return orders;
    }
    /// Plays the battle twice from the fixture's start; the saved games are equal.
    void ExpectTwoRunsEqual(const std::string& name)
    {
        const fs::path first = fs::temp_directory_path() / (name + "_1.q7d");
        const fs::path second = fs::temp_directory_path() / (name + "_2.q7d");
        PlayBattle();
        ASSERT_EQ(SaveGameFile(first), 1);
        SetUp();
        PlayBattle();
        ASSERT_EQ(SaveGameFile(second), 1);
        EXPECT_TRUE(ReadFile(first) == ReadFile(second));
        fs::remove(first);
        fs::remove(second);
    }

    /// Quits the first turn update after `ticks` of the run, during camp 2's plan; the game
    /// saved then saves equal after a load and resumes with camp 2.
    void ExpectMidRunSaveEqualAfterALoad(const std::string& name, int ticks)
    {
        const fs::path saved = fs::temp_directory_path() / (name + ".q7d");
        const fs::path again = fs::temp_directory_path() / (name + "_again.q7d");
        TheBattleRecord.turn = 1;
        headless::QuitThinkRunAfter(ticks);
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
};

class ComputerBattleTest : public ComputerPlayFixture {
protected:
    void SetUp() override
    {
        ComputerPlayFixture::SetUp();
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

TEST_F(ComputerBattleTest, TwoRunsGiveEqualGames) { ExpectTwoRunsEqual("korvalis_think_battle"); }

TEST_F(ComputerBattleTest, GameSavedMidRunSavesEqualAfterALoadAndResumesWithThatCamp)
{
    ExpectMidRunSaveEqualAfterALoad("korvalis_think_midrun", 10);
}

/// Two land masses across a strait, a causeway in the north and a beach on the defender's side.
/// Camp 1 lands infantry from a ship and flies more in by helicopter; both camps keep aircraft
/// aboard carriers at sea. Fog of war is on.
class TransportBattleTest : public ComputerPlayFixture {
protected:
    static constexpr int kBeach = 12;  ///< land and ships both enter it; a landing ship unloads there
    static constexpr int kMarkLandingShip = 43;
    static constexpr int kMarkAssaultGun = 33;  ///< transforms where the front calls for it
    static constexpr int kMarkFuelTruck = 13;
    static constexpr int kMarkAssaultHeli = 20;  ///< airlifts troops to any own building, sets them down anywhere
    static constexpr int kMarkScoutCar = 22;
    static constexpr int kMarkRaider = 52;  ///< transforms once its block is no quiet own block
    static constexpr int kRaiderType = kHeliType + 1;
    static constexpr int kStraitWest = 30, kStraitEast = 31, kCausewayRow = 6;
    static constexpr int kTurnLimit = 12;
    static constexpr int kShip = 5, kShipCargo = 6, kHeli = 7, kHeliCargo = 8, kBomber = 25;

    void SetUp() override
    {
        ComputerPlayFixture::SetUp();
        MakeTransportTypes();
        for (int y = 0; y < kBattleMapSize; ++y) {
            for (int x = kStraitWest; x <= kStraitEast; ++x) SetHex(x, y, kWater, y == kCausewayRow ? kWorldRoad : 0);
            if (y >= 16 && y <= 58) SetHex(kStraitEast + 1, y, kBeach);
        }
        CapitalBattle(kTurnLimit);
        AddBuilding(1, kCity, 1, 22, 30);
        AddBuilding(2, kAirport, 1, 24, 36);
        AddBuilding(3, kPort, 1, kStraitWest - 1, 40);
        AddBuilding(4, kCapital, 1, 12, 30);
        AddBuilding(5, kCity, 2, 38, 30);
        AddBuilding(6, kCapital, 2, 46, 36);
        AddBuilding(7, kCity, 2, 44, 44);
        AddBuilding(8, kPort, 2, kStraitEast, 24);
        // Towns in the far shore's north and south keep its empty blocks camp 2's.
        int no = 10;
        for (int y : {4, 59})
            for (int x : {36, 44, 52, 60}) AddBuilding(no++, kCity, 2, x, y);

        FieldTroop(1, 1, 1, 20, 30);
        FieldTroop(2, 1, 1, 27, 29, kHowitzerType);
        FieldTroop(3, 1, 1, 21, 29, kInfantryType);
        FieldTroop(4, 1, 1, 27, 31, kMorphType);
        FieldTroop(kShip, 1, 1, kStraitWest + 1, 54, kShipType);
        Board(MakeReserveTroop(kShipCargo, 1, kInfantryType, 1), kShip);
        FieldTroop(kHeli, 1, 1, 18, 34, kHeliType);
        Board(MakeReserveTroop(kHeliCargo, 1, kInfantryType, 1), kHeli);
        FieldTroop(9, 1, 1, 24, 29, kTruckType);
        FieldTroop(10, 1, 1, kStraitWest - 1, 28, kLongGunType);
        FieldTroop(11, 1, 1, 24, 35, kBomberType);
        FieldTroop(12, 1, 1, 25, 30, kGuardType);
        FieldTroop(13, 1, 1, kStraitWest, 61, kTransportType);
        Board(MakeReserveTroop(14, 1, kBomberType, 1), 13);
        FieldTroop(15, 1, 1, 8, 40, kRaiderType);  // far from the front: transforms once there

        FieldTroop(21, 2, 2, kStraitEast + 1, 28);
        FieldTroop(22, 2, 2, 36, 36, kHowitzerType);
        FieldTroop(23, 2, 2, 42, 50, kInfantryType);
        FieldTroop(24, 2, 2, 35, 42, kLongGunType);
        FieldTroop(26, 2, 2, kStraitWest + 1, 2, kTransportType);
        Board(MakeReserveTroop(kBomber, 2, kBomberType, 2), 26);
        FieldTroop(27, 2, 2, kStraitEast + 5, 31, kTruckType);
        FieldTroop(28, 2, 2, 39, 27, kGuardType);
        FieldTroop(29, 2, 2, 44, 38);
        FieldTroop(34, 2, 2, kStraitEast + 4, 53);  // guards the landing beach
        // Unarmed helicopters waiting aboard carriers at the strait's ends: each camp has
        // aircraft aboard all battle long, so the plan's sortie steps run.
        FieldTroop(18, 1, 1, kStraitWest, 63, kTransportType);
        Board(MakeReserveTroop(19, 1, kHeliType, 1), 18);
        FieldTroop(32, 2, 2, kStraitEast, 0, kTransportType);
        Board(MakeReserveTroop(33, 2, kHeliType, 2), 32);
        // An infantry out of fuel beside a village that one of its camp's tanks holds until
        // the tank moves on, late in the plan.
        AddDivision(3, 1, 2);
        AddBuilding(23, kCity, 0, 20, 44);
        FieldTroop(38, 1, 3, 20, 44);
        FieldTroop(39, 1, 3, 21, 44, kInfantryType).fuel = 1;
        // Tanks whose fuel runs short on the way to the front.
        for (auto [troop, camp, x, y, fuel] : {std::array{16, 1, 14, 22, 24}, {17, 1, 14, 46, 17}, {30, 2, 50, 30, 24}, {31, 2, 50, 44, 17}})
            FieldTroop(troop, camp, camp, x, y).fuel = uint8_t(fuel);
        AddBuilding(20, kCity, 0, 22, 27);
        AddBuilding(21, kCity, 0, 42, 48);
        AddBuilding(22, kCity, 0, kStraitEast + 2, 55);  // a village behind the landing beach
        // Some troops run low on fuel and ammunition, or have lost members.
        Troops[0].fuel = 12;
        Troops[kHeliCargo - 1].b[0] = 4;
        Troops[11].fuel = 23;
        Troops[20].fuel = 23;
        Troops[28].fuel = 10;
        KeepMembers(Troops[2], 3);
        KeepMembers(Troops[22], 3);

        MakeTerrainGraspMap();
        TheSettings.gameMode1 |= kGameFog;
        TheGameState.phase = kPhaseExecute;
        SetGamePhase(kPhaseTactics);
        for (int camp : {1, 2}) TheBattleRecord.camps[camp - 1].budget = 1000;  // lost members can be refilled
    }

    /// The troop has lost all but its first `left` members.
    static void KeepMembers(Troop& t, int left)
    {
        t.unum = int8_t(left);
        for (int slot = left; slot < TroopMemberSlots(t); ++slot) SetMemberHP(t, slot, 0);
    }

    /// Puts reserve troop `cargo` aboard troop number `carrierNo`, loaded by the rules.
    static void Board(Troop& cargo, int carrierNo)
    {
        const Troop& carrier = Troops[carrierNo - 1];
        cargo.flag = kTroopDeployed;
        cargo.x = carrier.x;
        cargo.y = carrier.y;
        cargo.at_mx = cargo.df_at_mx;
        cargo.look = carrier.look;
        EXPECT_EQ(LoadTroop(int(&cargo - Troops) + 1, carrierNo), 1);
    }

    static void MakeTransportTypes()
    {
        for (int type : {kLandMove, kLandRegionMoveType}) {
            MoveType& land = MoveTypes[type];
            land.roadCost = land.railCost = 1;
            for (int code : {kPlain, kMountain, kBeach}) land.terrainCost[code] = 1;
            land.terrainCost[kForest] = 2;
            for (uint8_t& cost : land.buildingCost) cost = 1;
        }
        for (int type : {kSeaMove, kSeaRegionMoveType}) {
            MoveType& sea = MoveTypes[type];
            sea.terrainCost[kWater] = sea.terrainCost[kBeach] = 1;
            sea.buildingCost[(kPort - kCapital) / 4] = 1;
        }
        MakeMark(kMarkLandingShip, kClassSurface);
        MakeMark(kMarkAssaultGun, 3);
        MakeMark(kMarkFuelTruck, 3, 0, 0x40, 0x01);
        Type(kShipType).mark = kMarkLandingShip;
        Type(kMorphType).mark = kMarkAssaultGun;
        Type(kTruckType).mark = kMarkFuelTruck;
        MakeMark(kMarkAssaultHeli, kClassHeli);
        MakeMark(kMarkScoutCar, 3, 0, 0x08);
        Type(kGuardType).mark = kMarkScoutCar;
        MakeMark(kMarkRaider, 3);
        Type(kRaiderType) = Type(kMorphType);
        Type(kRaiderType).mark = kMarkRaider;
        Type(kHeliType).mark = kMarkAssaultHeli;
        // An aircraft carrier: a ship with a slot for the bomber.
        UnitType& carrier = Type(kTransportType);
        carrier.moveType = kSeaMove;
        carrier.mark = kMarkShip;
        carrier.carrierSlots[0] = Type(kBomberType).cargoClass;
        Type(kHeliType).cargoClass = Type(kBomberType).cargoClass;
        carrier.supplyMask = Type(kShipType).supplyMask;
        carrier.cargoClass = Type(kShipType).cargoClass;
        Weapons[kLongGun].range = 3;  // reaches across the strait
        // Fog of war is on: every troop sees 4 hexes on the ground, the scout cars 8.
        for (int type = kTankType; type <= kHeliType; ++type) Type(type).sight[0] = 4;
        Type(kGuardType).sight[0] = 8;
        BuildUnitIndex();
    }
};

/// What the transport battle showed while it was fought.
struct TransportBattleWatch {
    std::set<int> lost;                      ///< troop numbers destroyed
    bool buildingTaken = false;
    std::map<int, std::pair<int, int>> sentToSupply;  ///< troop number: the building's hex
    bool suppliedAtBuilding = false;
    bool landedOnTheFarShore = false;
    bool setDownByHelicopter = false;
};

class TransportBattleWatchTest : public TransportBattleTest {
protected:
    void SetUp() override
    {
        TransportBattleTest::SetUp();
        watch = {};
        for (int i = 0; i < kBuildingCount; ++i) owners[size_t(i)] = Buildings[i].owner;
        farShore = LandRegionCells[36 * kBattleMapSize + 46];  // camp 2's capital
        AfterOrder() = [this](int step) { Observe(step); };
    }

    void Observe(int step)
    {
        if (TheGameState.phase != kPhaseTactics) return;  // the battle's end clears the map
        for (int i = 0; i < kTroopCount; ++i)
            if (Troops[i].camp == 0 && (Troops[i].flag & kTroopDeployed) == 0 && ever[size_t(i)]) watch.lost.insert(i + 1);
            else if (Troops[i].camp != 0) ever[size_t(i)] = true;
        for (int i = 0; i < kBuildingCount; ++i) watch.buildingTaken = watch.buildingTaken || Buildings[i].owner != owners[size_t(i)];
        if (kSupplySteps.count(step) != 0)
            for (int q = 0; q < QueuedOrders(); ++q)
                if (BuildingAtHex(ThinkOrders[q].x, ThinkOrders[q].y) != nullptr)
                    watch.sentToSupply[ThinkOrders[q].troop] = {ThinkOrders[q].x, ThinkOrders[q].y};
        for (auto [no, hex] : watch.sentToSupply) {
            const Troop& t = Troops[no - 1];
            watch.suppliedAtBuilding = watch.suppliedAtBuilding ||
                                       (t.x == hex.first && t.y == hex.second && (t.flag & kTroopSupplied) != 0 && t.fuel == t.def_fuel);
        }
        const Troop& shipCargo = Troops[kShipCargo - 1];
        watch.landedOnTheFarShore = watch.landedOnTheFarShore ||
                                    (IsTroopStandingOnMap(shipCargo) && LandRegionCells[shipCargo.y * kBattleMapSize + shipCargo.x] == farShore);
        watch.setDownByHelicopter = watch.setDownByHelicopter || IsTroopStandingOnMap(Troops[kHeliCargo - 1]);
    }

    inline static const std::set<int> kSupplySteps = {4, 12, 23, 26};
    TransportBattleWatch watch;
    std::array<uint8_t, kBuildingCount> owners{};
    std::array<bool, kTroopCount> ever{};
    int farShore = 0;
};

TEST_F(TransportBattleWatchTest, EveryStepOfThePlanTakesPartAndTheTroopsLand)
{
    const int orders = PlayBattle(kTurnLimit + 2);
    EXPECT_GT(orders, 0);
    EXPECT_NE(TheGameState.phase, kPhaseTactics);
    EXPECT_TRUE(Reported("ShowReport: 10,2: ターンオーバーです") || Reported("ShowReport: 100,3:") ||
                Reported("ShowReport: 50,3:"))
        << "a winner or the turn limit";
    // The steps that queue orders here. The others give none: 0, 10, 17, 25 and 28 queue
    // nothing by design (the plan's start, two empty steps, the sight snapshot, the plan's
    // end). 19 never does in any battle: step 18 moves troops until none is left and gives 2
    // tries to each one it fails to move (a ring-moving Mark 11 troop among them, since 18
    // moves without rings), and 19 takes only troops below 2 tries. 22, 23, 26 and 27 are
    // the plan's second passes of the scouts, the two supply runs and fire from place: in this
    // battle no troop comes to need them after the first passes and the block moves, which
    // mark the troops they move acted.
    const int queuing[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 18, 20, 21, 24};
    for (int step : queuing) EXPECT_GT(StepOrders()[size_t(step)], 0) << "step " << step;
    EXPECT_FALSE(watch.lost.empty()) << "fights cause losses";
    EXPECT_TRUE(watch.buildingTaken) << "a building changed owner";
    EXPECT_TRUE(Reported("ShowOccupation"));
    EXPECT_FALSE(watch.sentToSupply.empty());
    EXPECT_TRUE(watch.suppliedAtBuilding) << "a troop sent to a building is supplied there";
    EXPECT_TRUE(watch.landedOnTheFarShore) << "the landing ship's infantry stands on the far shore";
    EXPECT_TRUE(watch.setDownByHelicopter) << "the helicopter's infantry is set down";
}

TEST_F(TransportBattleTest, TwoRunsGiveEqualGames) { ExpectTwoRunsEqual("korvalis_transport_battle"); }

TEST_F(TransportBattleTest, GameSavedMidRunSavesEqualAfterALoadAndResumesWithThatCamp)
{
    ExpectMidRunSaveEqualAfterALoad("korvalis_transport_midrun", 10);
}

}  // namespace
}  // namespace campaign_test
