// Computer camps against each other on the bundled map: from a seed every camp plans each week,
// the moves are resolved, every contested area is settled automatically and the new week
// begins. After every plan and every phase end the tables must stay consistent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "content_files.h"
#include "data/area_summaries.h"
#include "data/game_files.h"
#include "data/master_data_files.h"
#include "data/random.h"
#include "headless/ai_campaign.h"
#include "headless/setup_dialog_scripts.h"
#include "rules/division_builder.h"
#include "rules/division_records.h"
#include "rules/division_targets.h"
#include "rules/battle_turns.h"
#include "rules/phase_flow.h"
#include "rules/sight_map.h"
#include "rules/weekly_turn.h"
#include "shell/data_files.h"
#include "tables_fixture.h"
#include "temp_files.h"
#include "think/forces.h"
#include "think/strategy.h"
#include "think/tactics_driver.h"
#include "think/strategy_plan.h"
#include "windows/camp_setup.h"

namespace {

using namespace test_files;

constexpr uint32_t kCampaignSeed = 7;
constexpr int kCampaignPlayer = 1;
constexpr int kWeekCap = 300;

std::vector<std::string> Failures;  ///< invariant failures of the current run

void Fail(const std::string& what)
{
    if (Failures.size() < 20) Failures.push_back(what);
}

bool AllZero(const void* p, size_t n)
{
    const auto* b = static_cast<const uint8_t*>(p);
    return std::all_of(b, b + n, [](uint8_t x) { return x == 0; });
}

/// The division and troop tables agree with each other.
void CheckDivisions(const std::string& when)
{
    std::set<int> seen;
    for (int i = 0; i < kDivisionCount; ++i) {
        const Division& d = Divisions[i];
        const std::string at = when + " division " + std::to_string(i + 1);
        if (d.camp == 0) {
            if (!AllZero(&d, sizeof d)) Fail(at + ": free record not zero");
            continue;
        }
        if (!IsCampNoValid(d.camp) || d.type >= kDivisionTypeCount || !IsAreaCell(d.areaX, d.areaY)) Fail(at + ": out of range");
        if (HasTargetFields(d) && !IsAreaCell(d.goalX, d.goalY)) Fail(at + ": target out of range");
        for (uint16_t t : d.troops) {
            if (t == 0) continue;
            if (t > kTroopCount || Troops[t - 1].camp != d.camp || Troops[t - 1].division != i + 1) Fail(at + ": troop " + std::to_string(t));
            if (!seen.insert(t).second) Fail(at + ": troop in two divisions " + std::to_string(t));
            const int pilot = t <= kTroopCount ? Troops[t - 1].pilot : 0;
            if (pilot != 0 && Pilots[pilot].troop != t) Fail(at + ": commander of troop " + std::to_string(t));
        }
        if (const Division* c = DivisionByNo(d.carrier);
            d.carrier != 0 && (!c || std::find(std::begin(c->cargo), std::end(c->cargo), uint8_t(i + 1)) == std::end(c->cargo)))
            Fail(at + ": carrier link");
        for (uint8_t no : d.cargo)
            if (no != 0 && (!DivisionByNo(no) || DivisionByNo(no)->carrier != i + 1)) Fail(at + ": cargo link");
        int hops = 0;
        for (const Division* up = &d; up->carrier != 0 && hops <= kDivisionCount; ++hops)
            if (!(up = DivisionByNo(up->carrier))) break;
        if (hops > kDivisionCount) Fail(at + ": carrier cycle");
    }
}

int32_t PriceOfNewTroops(const std::vector<uint16_t>& before)
{
    int32_t sum = 0;
    for (int t = 0; t < kTroopCount; ++t)
        if (Troops[t].unitType != 0 && before[size_t(t)] == 0) sum += UnitIndexes[Troops[t].unitType].price;
    return sum;
}

/// Runs the camp's plan and checks what it leaves.
void PlanAndCheck(int camp)
{
    std::vector<uint16_t> before(kTroopCount);
    for (int t = 0; t < kTroopCount; ++t) before[size_t(t)] = Troops[t].unitType;
    const int32_t budget = Camps[camp - 1].budget;
    const int divisions = CountCampDivisions(camp, nullptr, nullptr);
    RunStrategyPlan(camp);
    const std::string when = "week " + std::to_string(TheGameState.week + 1) + " camp " + std::to_string(camp);
    CheckDivisions(when);
    if (budget - Camps[camp - 1].budget != PriceOfNewTroops(before)) Fail(when + ": budget");
    // Merging may leave a camp that the map started above the limit there, never higher.
    if (CountCampDivisions(camp, nullptr, nullptr) > std::max(GetDivisionLimit(), divisions)) Fail(when + ": limit");
}

struct CampaignResult {
    std::vector<std::vector<uint8_t>> weeklyFiles;
    int lastWeek = 0;
    int phase = 0;
};

class AiCampaignTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGameTables();
        ResetPhaseFlowState();
        ResetBattleTurnState();
        ResetWeeklyTurnState();
        ResetDivBuilder();
        ResetThinkOrders();
        headless::ClearSetupScripts();
        SetThinkStrategyHandler(nullptr);
        // The driver allocates the sight grid as the program does; a load rebuilds the sight in it.
        previousSight = GetSightBuffer();
        Failures.clear();
    }
    void TearDown() override
    {
        SetThinkStrategyHandler(nullptr);
        headless::ClearSetupScripts();
        PlayerCampWork = 0;
        SetSightBuffer(previousSight);
    }
    SightMap* previousSight = nullptr;

    static void CheckAfterEndPhase(const std::string& when)
    {
        uint8_t standing[kAreaCount], heading[kAreaCount];
        std::memcpy(standing, AreaDivisionCount, sizeof standing);
        std::memcpy(heading, AreaTargetCounts, sizeof heading);
        CountPlacedDivisions();
        CountAreaTargetDivisions();
        if (std::memcmp(standing, AreaDivisionCount, sizeof standing) != 0) Fail(when + ": standing counters");
        if (std::memcmp(heading, AreaTargetCounts, sizeof heading) != 0) Fail(when + ": heading counters");
        if (TheGameState.phase == kPhaseStrategy)
            for (int a = 0; a < kAreaCount; ++a)
                if (Areas[a].flags & kAreaContested) Fail(when + ": contested area in phase 1");
        CheckDivisions(when);
    }

    /// Whether byte `at` of a game file is one a load refreshes: a troop's member strengths,
    /// or the last battle's map, whose weather and sight a load rebuilds.
    static bool IsRefreshedByLoad(size_t at)
    {
        const size_t troops = offsetof(GameBlock, troops);
        const size_t battleMap = offsetof(GameBlock, battleMap);
        if (at >= battleMap && at < offsetof(GameBlock, troopAtHex)) return true;
        if (at < troops || at >= troops + sizeof(Troop) * kTroopRecords) return false;
        return (at - troops) % sizeof(Troop) >= offsetof(Troop, hp);
    }

    /// Save, load and save give equal files. A load brings every troop's living members in
    /// line with its member count, which the automatic resolution and the new week can leave
    /// apart, and rebuilds the battle map's sight; those bytes may differ once, and a second
    /// round must then be equal.
    static std::vector<uint8_t> SaveLoadSave(const std::string& when, const TempFolder& folder)
    {
        const uint32_t random = GetRandomState();
        if (SaveGameFile(folder / "a.q7d") != 1) Fail(when + ": save");
        const std::vector<uint8_t> first = content_test::ReadBytes(folder / "a.q7d");
        if (LoadGameFile(folder / "a.q7d") != 1 || SaveGameFile(folder / "b.q7d") != 1) Fail(when + ": reload");
        const std::vector<uint8_t> second = content_test::ReadBytes(folder / "b.q7d");
        if (first.size() != second.size()) Fail(when + ": file sizes differ");
        for (size_t at = 0; at < std::min(first.size(), second.size()); ++at)
            if (first[at] != second[at] && !IsRefreshedByLoad(at)) {
                Fail(when + ": save, load and save differ at byte " + std::to_string(at));
                break;
            }
        if (LoadGameFile(folder / "b.q7d") != 1 || SaveGameFile(folder / "c.q7d") != 1) Fail(when + ": reload");
        if (second != content_test::ReadBytes(folder / "c.q7d")) Fail(when + ": a second round differs");
        SeedRandom(random);
        return first;
    }

    static CampaignResult Play(uint32_t seed, int player, int weekCap)
    {
        CampaignResult result;
        EXPECT_TRUE(headless::StartAiCampaign(content_test::DataDir() / "core_tests", content_test::DataDir() / "korvalis.q7m",
                                              seed, player));
        SetThinkStrategyHandler(PlanAndCheck);
        TempFolder folder;
        for (int loop = 0; loop < weekCap && !headless::IsAiCampaignOver(); ++loop) {
            const int week = TheGameState.week;
            headless::PlayAiWeek([](int phase) {
                CheckAfterEndPhase("week " + std::to_string(TheGameState.week + 1) + " after phase " + std::to_string(phase));
            });
            const std::string when = "week " + std::to_string(week + 1);
            result.weeklyFiles.push_back(SaveLoadSave(when, folder));
            // The week byte wraps after 256 weeks.
            if (!headless::IsAiCampaignOver() && TheGameState.week != uint8_t(week + 1)) Fail(when + ": week not played");
            result.lastWeek = loop + 1;
        }
        result.phase = TheGameState.phase;
        return result;
    }
};

TEST_F(AiCampaignTest, ComputerCampsPlayFromTheSeedWithEveryInvariantHeld)
{
    const CampaignResult first = Play(kCampaignSeed, kCampaignPlayer, kWeekCap);
    for (const std::string& f : Failures) ADD_FAILURE() << f;
    EXPECT_TRUE(first.phase == kPhaseEnd || first.lastWeek == kWeekCap) << "week " << first.lastWeek;
    RecordProperty("last_week", first.lastWeek);
    RecordProperty("phase", first.phase);
    std::printf("AI campaign: seed %u ends in phase %d after %d weeks\n", kCampaignSeed, first.phase, first.lastWeek);

    SetUp();
    const CampaignResult second = Play(kCampaignSeed, kCampaignPlayer, kWeekCap);
    ASSERT_EQ(first.weeklyFiles.size(), second.weeklyFiles.size());
    for (size_t w = 0; w < first.weeklyFiles.size(); ++w) EXPECT_TRUE(first.weeklyFiles[w] == second.weeklyFiles[w]) << "week " << w + 1;
}

}  // namespace
