// Fixture of the campaign-rule tests: the battle-rule fixture's tables and master data, an
// area grid without links, the player as camp 1 in the strategy phase, and helpers that make
// divisions with troops.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "data/area_summaries.h"
#include "data/force_tables.h"
#include "data/master_data_files.h"
#include "data/random.h"
#include "data/rule_functions.h"
#include "rules/division_builder.h"
#include "rules/division_records.h"
#include "rules/division_targets.h"
#include "rules/troop_operations.h"
#include "rules/weekly_turn.h"
#include "rules_fixture.h"

namespace strategy_test {

inline constexpr uint32_t kSeed = 12345;
inline constexpr int kPlayer = 1;
inline constexpr int kEnemy = 2;
inline constexpr int kThird = 3;
inline constexpr uint8_t kAllLinks = kLinkUp | kLinkRight | kLinkDown | kLinkLeft;

/// A unit type whose strength is its head count times the mark's factor: ten member slots.
inline constexpr int kDrillType = 20;
inline constexpr int kMarkDrill = 20;
inline constexpr int kDrillFactor = 10;  ///< a full drill troop is worth 100

constexpr int AreaAt(int column, int row) { return column + kAreaColumns * row; }

class StrategyFixture : public rules_test::RulesFixture {
protected:
    void SetUp() override
    {
        rules_test::RulesFixture::SetUp();
        PlayerCampWork = kPlayer;
        TheGameState.playerCamp = kPlayer;
        TheGameState.phase = kPhaseStrategy;
        std::fill(std::begin(AreaTargetCounts), std::end(AreaTargetCounts), 0);
        std::fill(std::begin(AreaDivisionCount), std::end(AreaDivisionCount), 0);
        ResetDivBuilder();
        ResetWeeklyTurnState();
        SeedRandom(kSeed);
        Marks[kMarkDrill].strength = kDrillFactor;
        UnitType& drill = UnitTypes[kDrillType - 1];
        drill = UnitTypes[rules_test::kInfantryType - 1];
        drill.mark = kMarkDrill;
        drill.members = 10;
        BuildUnitIndex();
        for (int camp = 1; camp <= kCampCount; ++camp) Camps[camp - 1].troopSerial = 1;
        headless::UiRecorder().Clear();
    }

    /// The player's camp and the drill type are this fixture's own: tests of other tables
    /// must not meet them (a loaded game's sight follows the player's camp).
    void TearDown() override
    {
        PlayerCampWork = 0;
        UnitTypes[kDrillType - 1] = {};
        Marks[kMarkDrill] = {};
        BuildUnitIndex();
        rules_test::RulesFixture::TearDown();
    }

    static Area& SetArea(int area, int owner, uint8_t landLinks = 0, uint8_t roadLinks = 0, uint8_t seaLinks = 0,
                         uint8_t flags = 0)
    {
        Area& a = Areas[area];
        a.owner = uint8_t(owner);
        a.landLinks = landLinks;
        a.roadLinks = roadLinks;
        a.seaLinks = seaLinks;
        a.flags = flags;
        return a;
    }

    /// Every area linked to all its neighbours by `links`, owned by `owner`.
    static void LinkWholeGrid(int owner, bool roads)
    {
        for (int a = 0; a < kAreaCount; ++a) SetArea(a, owner, kAllLinks, roads ? kAllLinks : 0, kAllLinks);
    }

    static void SetCapital(int camp, int area)
    {
        Camps[camp - 1].capitalArea = uint8_t(area + 1);
        Areas[area].capitalOf = uint8_t(camp);
        Areas[area].flags |= kAreaCapital;
    }

    /// Division number `no` of the camp and type at (column, row), holding, range `range`.
    static Division& MakeDivision(int no, int camp, int type, int column, int row, int range = 2)
    {
        Division& d = Divisions[no - 1];
        d = {};
        d.name[0] = 'D';
        d.name[1] = char('0' + no % 10);
        d.camp = uint8_t(camp);
        d.type = uint8_t(type);
        d.moveRange = uint8_t(range);
        d.areaX = int8_t(column);
        d.areaY = int8_t(row);
        ClearDivisionTarget(d);
        return d;
    }

    /// Creates troop number `troopNo` of the division's camp in the division's next slot.
    static Troop& AddTroop(int divisionNo, int troopNo, int unitType)
    {
        Division& d = Divisions[divisionNo - 1];
        EXPECT_EQ(CreateTroop(troopNo, d.camp, divisionNo - 1, 0, unitType, "T"), 1);
        uint16_t* slot = std::find(std::begin(d.troops), std::end(d.troops), uint16_t(0));
        *slot = uint16_t(troopNo);
        return Troops[troopNo - 1];
    }

    static void Carry(int carrierNo, int cargoNo)
    {
        Division& carrier = Divisions[carrierNo - 1];
        *std::find(std::begin(carrier.cargo), std::end(carrier.cargo), uint8_t(0)) = uint8_t(cargoNo);
        Divisions[cargoNo - 1].carrier = uint8_t(carrierNo);
    }

    static void Recount()
    {
        CountPlacedDivisions();
        CountAreaTargetDivisions();
    }

    static bool Saw(const std::string& prefix) { return headless::UiRecorder().Saw(prefix); }
    static int CountCalls(const std::string& prefix)
    {
        const auto& calls = headless::UiRecorder().calls;
        return int(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
};

}  // namespace strategy_test
