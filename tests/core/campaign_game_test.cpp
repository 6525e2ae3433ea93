// The whole campaign without windows: a new game on the bundled map played through orders,
// moves, a tactical battle to its end, the automatic resolution and the new week, week after
// week. After every step the game is saved, loaded as the file commands load it and saved
// again; the two files must be equal, and the counters kept as divisions move must equal
// their recounts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "content_files.h"
#include "tables_fixture.h"
#include "temp_files.h"

#include "data/area_summaries.h"
#include "data/file_commands.h"
#include "data/game_files.h"
#include "data/master_data_files.h"
#include "data/random.h"
#include "headless/battle_menu_script.h"
#include "headless/file_dialog_queue.h"
#include "headless/setup_dialog_scripts.h"
#include "rules/area_battle.h"
#include "rules/battle_turns.h"
#include "rules/division_builder.h"
#include "rules/division_orders.h"
#include "rules/division_records.h"
#include "rules/movement_range.h"
#include "rules/phase_flow.h"
#include "rules/sight_map.h"
#include "rules/troop_operations.h"
#include "rules/weekly_turn.h"
#include "shell/data_files.h"
#include "think/strategy.h"
#include "think/tactics_driver.h"
#include "think/think_commands.h"

namespace {

namespace fs = std::filesystem;
using test_files::Bytes;
using test_files::ReadFile;
using test_files::TempFolder;

constexpr uint32_t kSeed = 20261226;
constexpr int kPlayer = 1;  ///< the camp set-up's default choice
constexpr int kWeeks = 3;
constexpr int kMaxBattleUpdates = 40;  ///< more than the turn limit: the battle must end before

constexpr int AreaAt(int column, int row) { return column + kAreaColumns * row; }

// Areas of the bundled map (see content/areas.tsv).
constexpr int kNordria = 1;   ///< camp 1, borders Harga
constexpr int kHarga = 2;     ///< camp 2
constexpr int kLuven = 8;     ///< camp 1's capital
constexpr int kElton = 9;     ///< camp 1, between Luven and Kasta
constexpr int kKasta = 10;    ///< camp 2
constexpr int kZarzen = 13;   ///< camp 3
constexpr int kRashid = 21;   ///< camp 4

/// One order of a stand-in computer camp: in week `week` (0-based) its division `no` (1-based
/// among the camp's scripted divisions) is formed in `home` if it does not exist yet, and
/// heads for `target` (-1 holds).
struct ComputerOrder {
    int week, camp, no, home, target, troops;
};

/// The stand-in computer camps: camp 2 meets the player in Elton and holds Harga; camps 3
/// and 4 fight over Zarzen, which the resolution settles without the player.
constexpr ComputerOrder kComputerOrders[] = {
    {0, 2, 1, kKasta, kElton, 2},  {0, 2, 2, kHarga, -1, 2},     {0, 3, 1, kZarzen, -1, 2},
    {0, 4, 1, kRashid, kZarzen, 3}, {1, 2, 1, kKasta, -1, 2}, {1, 2, 2, kHarga, -1, 2},
    {2, 2, 3, kHarga, kNordria, 2},   {2, 4, 2, kRashid, kZarzen, 2},
};

/// Division numbers of the scripted computer divisions, by camp and scripted number.
int computerDivisions[kCampCount + 1][4];

/// The camp's first unit type that an army may field now, or 0.
int FieldableArmyType(int camp)
{
    for (const DevelopEntry& e : DevelopLists[camp - 1].entries) {
        if (e.unitType == 0 || e.cost != 0) continue;
        if (UnitTypes[e.unitType - 1].divMask & (1 << kDivisionArmy)) return e.unitType;
    }
    return 0;
}

/// Forms a division for a computer camp as its plan would: the record and its troops.
int FormComputerDivision(int camp, int area, int troops)
{
    const int index = FindFreeDivision();
    const int unitType = FieldableArmyType(camp);
    if (index < 0 || unitType == 0) return 0;
    uint16_t numbers[kDivisionTroops] = {};
    int start = 1;
    for (int i = 0; i < troops; ++i) {
        const int troopNo = FindFreeTroopSlot(start);
        if (troopNo == 0 || CreateTroop(troopNo, camp, index, 0, unitType, "CPU") != 1) return 0;
        numbers[i] = uint16_t(troopNo);
        start = troopNo + 1;
    }
    WriteDivisionRec(camp, index, "CPU", 0, kDivisionArmy, area % kAreaColumns, area / kAreaColumns, troops, numbers);
    return index + 1;
}

/// The stand-in strategy: the scripted orders of this week.
void ScriptedStrategy(int camp)
{
    for (const ComputerOrder& o : kComputerOrders) {
        if (o.camp != camp || o.week != TheGameState.week) continue;
        int& no = computerDivisions[camp][o.no];
        if (DivisionByNo(no) == nullptr || DivisionByNo(no)->camp != camp) no = FormComputerDivision(camp, o.home, o.troops);
        Division* d = DivisionByNo(no);
        if (d == nullptr) continue;
        if (o.target < 0 || DivisionAreaIndex(*d) == o.target) {
            ClearDivisionTarget(*d);
        } else {
            d->goalX = int8_t(o.target % kAreaColumns);
            d->goalY = int8_t(o.target / kAreaColumns);
        }
    }
}

class CampaignGame : public ::testing::Test {
protected:
    void SetUp() override { StartFresh(); }

    void TearDown() override
    {
        SetThinkStrategyHandler(nullptr);
        headless::ClearSetupScripts();
        headless::FileDialogQueue().clear();
        PlayerCampWork = 0;
        FreeSightBuffer();  // other fixtures start without one
    }

    static void StartFresh()
    {
        ResetGameTables();
        // The game's own buffers: with a sight map a load rebuilds the fog marks, so the
        // running game must keep them as a load would make them.
        ASSERT_TRUE(AllocMoveBuffers());
        FreeSightBuffer();
        ASSERT_TRUE(AllocSightBuffer());
        ResetBattleTurnState();
        ResetPhaseFlowState();
        ResetDivBuilder();
        ResetWeeklyTurnState();
        ResetThinkOrders();
        headless::ClearSetupScripts();
        headless::FileDialogQueue().clear();
        headless::TheBattleMenuScript() = headless::BattleMenuScript{};
        SetThinkStrategyHandler(&ScriptedStrategy);
        std::memset(computerDivisions, 0, sizeof computerDivisions);
        SetProgramDirectory(content_test::DataDir() / "core_tests");
        ASSERT_EQ(ReadMasterDataFiles(), kMasterDataRead);
        SeedRandom(kSeed);
    }

    /// Opens a file through the open command's dialog and starts the game as the shell does.
    static int OpenThroughDialog(int mode, const fs::path& path)
    {
        headless::FileDialogQueue().push_back(path);
        const int opened = OpenGameOrMap(mode);
        if (opened != kOpenedNothing) StartGame(opened);
        return opened;
    }

    // ---- the checks after a step ----

    static void ExpectCountersTrue()
    {
        uint8_t placed[kAreaCount], heading[kAreaCount];
        std::copy(std::begin(AreaDivisionCount), std::end(AreaDivisionCount), placed);
        std::copy(std::begin(AreaTargetCounts), std::end(AreaTargetCounts), heading);
        CountPlacedDivisions();
        CountAreaTargetDivisions();
        for (int a = 0; a < kAreaCount; ++a) {
            EXPECT_EQ(placed[a], AreaDivisionCount[a]) << "placed, area " << a;
            EXPECT_EQ(heading[a], AreaTargetCounts[a]) << "heading, area " << a;
        }
    }

    static void ExpectSightTrue()
    {
        uint8_t sight[kAreaCount];
        std::copy(std::begin(AreaSightMask), std::end(AreaSightMask), sight);
        UpdateAreaSight();
        for (int a = 0; a < kAreaCount; ++a) EXPECT_EQ(sight[a], AreaSightMask[a]) << "sight, area " << a;
    }

    static void ExpectCarrierLinksAgree()
    {
        for (int i = 0; i < kDivisionCount; ++i) {
            const Division& d = Divisions[i];
            if (d.camp == 0) continue;
            if (d.carrier != 0) {
                const Division* carrier = DivisionByNo(d.carrier);
                ASSERT_NE(carrier, nullptr) << "division " << i + 1;
                EXPECT_NE(std::find(std::begin(carrier->cargo), std::end(carrier->cargo), uint8_t(i + 1)),
                          std::end(carrier->cargo))
                    << "division " << i + 1;
            }
            for (uint8_t cargo : d.cargo) {
                if (cargo == 0) continue;
                const Division* carried = DivisionByNo(cargo);
                ASSERT_NE(carried, nullptr) << "cargo of " << i + 1;
                EXPECT_EQ(carried->carrier, i + 1) << "cargo " << int(cargo);
            }
        }
    }

    static void ExpectNothingContestedInStrategy()
    {
        if (TheGameState.phase != kPhaseStrategy) return;
        for (int a = 0; a < kAreaCount; ++a) EXPECT_EQ(Areas[a].flags & kAreaContested, 0) << "area " << a;
    }

    enum class Step { kOrder, kBattleTurn, kBattleEnd, kPhaseChange };

    /// The checks of a step, then save, load and save again.
    void AfterStep(const std::string& what, Step step)
    {
        SCOPED_TRACE(what);
        if (step != Step::kBattleTurn) {
            ExpectCountersTrue();
            ExpectCarrierLinksAgree();
        }
        if (step == Step::kPhaseChange) ExpectSightTrue();
        ExpectNothingContestedInStrategy();
        headless::UiRecorder().Clear();
        if (!reload_) return;
        const fs::path first = folder_ / "first.q7d";
        const fs::path second = folder_ / "second.q7d";
        ASSERT_EQ(SaveGameFile(first), 1);
        ASSERT_EQ(OpenThroughDialog(2, first), kOpenedGame);
        ASSERT_EQ(SaveGameFile(second), 1);
        const Bytes a = ReadFile(first), b = ReadFile(second);
        ASSERT_EQ(a.size(), std::size_t(kGameFileBytes));
        EXPECT_TRUE(a == b) << "the reloaded game saves differently";
        if (step == Step::kBattleTurn && !battleSaveWritten_) {
            const fs::path out = content_test::DataDir() / "test_output";
            fs::create_directories(out);
            fs::copy_file(first, out / "campaign_battle.q7d", fs::copy_options::overwrite_existing);
            battleSaveWritten_ = true;
        }
        headless::UiRecorder().Clear();
    }

    // ---- the player's moves ----

    /// Forms an army of `troops` troops in the capital through the builder, as the formation
    /// dialog does; answers its number.
    int FormPlayerDivision(int troops)
    {
        SetBuilderDivision(0);
        SetBuilderDivType(kDivisionArmy);
        InitDivBuilder();
        BuildUnitTypeList();
        if (GetBuilderDivision() < 0 || GetUnitTypeListCount() == 0) return 0;
        BuildPilotList(GetUnitTypeListEntry(0));
        for (int i = 0; i < troops; ++i) AddBuilderTroop(0, 0);
        const int no = GetBuilderDivision() + 1;
        CommitDivision();
        CountPlacedDivisions();  // the formation dialog's recounts
        CountAreaTargetDivisions();
        AfterStep("form division " + std::to_string(no), Step::kOrder);
        return no;
    }

    void Order(int division, int area)
    {
        SetDivisionDestination(area % kAreaColumns, area / kAreaColumns, division);
        AfterStep("order " + std::to_string(division) + " to " + std::to_string(area), Step::kOrder);
    }

    void EndThePhase(const std::string& what)
    {
        EndPhase();
        AfterStep(what, Step::kPhaseChange);
    }

    /// The battle of a contested area where the player stands, fought to its end.
    void FightBattle(int area)
    {
        ASSERT_EQ(ShowBattleMenu(nullptr, area), kBattleMenuStart);
        ASSERT_EQ(TheGameState.phase, kPhaseTactics);
        ++battles_;
        AfterStep("battle start in " + std::to_string(area), Step::kPhaseChange);
        int updates = 0;
        while (TheGameState.phase == kPhaseTactics && updates < kMaxBattleUpdates) {
            EXPECT_EQ(CmdTurnUpdate(), 0);
            ++updates;
            if (TheGameState.phase != kPhaseTactics) break;
            AfterStep("battle turn " + std::to_string(updates), Step::kBattleTurn);
        }
        ASSERT_NE(TheGameState.phase, kPhaseTactics) << "the battle never ended";
        AfterStep("battle end in " + std::to_string(area), Step::kBattleEnd);
    }

    /// The first contested area holding an uncarried division of the player, or -1.
    static int PlayersContestedArea()
    {
        for (int i = 0; i < kDivisionCount; ++i) {
            const Division& d = Divisions[i];
            if (d.camp != kPlayer || d.carrier != 0) continue;
            const int area = DivisionAreaIndex(d);
            if (area >= 0 && (Areas[area].flags & kAreaContested)) return area;
        }
        return -1;
    }

    /// Plays the campaign from a new game; answers the last save's bytes.
    Bytes Play(bool reload)
    {
        reload_ = reload;
        if (OpenThroughDialog(1, content_test::DataDir() / "korvalis.q7m") != kOpenedMap) return {};
        if (TheGameState.phase != kPhaseStrategy || PlayerCampWork != kPlayer) return {};
        AfterStep("new game", Step::kPhaseChange);
        const int first = FormPlayerDivision(4);
        const int second = FormPlayerDivision(2);
        Order(first, kElton);
        Order(second, kNordria);
        for (int week = 0; week < kWeeks && TheGameState.phase != kPhaseEnd; ++week) {
            SCOPED_TRACE("week " + std::to_string(week));
            if (week == 1) {
                Order(first, kKasta);
                Order(second, kHarga);
            }
            if (week == 2) Order(FormPlayerDivision(3), kElton);
            EndThePhase("moves");
            for (int a = 0; a < kAreaCount; ++a) contested_ += (Areas[a].flags & kAreaContested) != 0;
            if (TheGameState.phase == kPhaseEnd) break;
            if (const int area = PlayersContestedArea(); area >= 0) FightBattle(area);
            if (TheGameState.phase == kPhaseEnd) break;
            EndThePhase("resolution and new week");
        }
        const fs::path last = folder_ / "last.q7d";
        if (SaveGameFile(last) != 1) return {};
        return ReadFile(last);
    }

    TempFolder folder_;
    bool reload_ = true;
    bool battleSaveWritten_ = false;
    int battles_ = 0;
    int contested_ = 0;  ///< contested areas after the moves, summed over the weeks
};

TEST_F(CampaignGame, WeeksOfOrdersBattlesAndResolutionsSaveAndLoadAlike)
{
    const Bytes withReloads = Play(true);
    ASSERT_FALSE(withReloads.empty());
    EXPECT_GE(battles_, 1);
    EXPECT_TRUE(battleSaveWritten_);
    EXPECT_TRUE(TheGameState.week >= kWeeks || TheGameState.phase == kPhaseEnd) << int(TheGameState.week);
    EXPECT_GT(History->count, 0);
    EXPECT_GT(contested_, battles_) << "some contests were left to the resolution";
    EXPECT_TRUE(std::any_of(History->entries, History->entries + History->count,
                            [](const HistoryEntry& h) { return h.area == kZarzen; }))
        << "the computer camps' contest was resolved";

    ASSERT_NO_FATAL_FAILURE(StartFresh());
    const Bytes withoutReloads = Play(false);
    EXPECT_TRUE(withReloads == withoutReloads) << "the reloads changed the course of the game";
}

}  // namespace
