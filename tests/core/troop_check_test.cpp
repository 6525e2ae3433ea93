// The troop table check and repair, re-derivation, pack fixing and the small clean-ups.
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "data/battle_cells.h"
#include "data/troop_check.h"
#include "tables_fixture.h"

namespace {

constexpr int kUnit = 3;  ///< the fixture's unit type

class TroopCheckTest : public GameTablesTest {
protected:
    void SetUp() override
    {
        GameTablesTest::SetUp();
        // Unit types are numbered from 1 and stored from 0, while weapon numbers index their table
        // directly: slot weapon 4 is Weapons[4].
        UnitType& type = UnitTypes[kUnit - 1];
        type.slots[0].weapon = 4;
        type.slots[1].weapon = 5;
        Weapons[4].flags = 0x01;
        Weapons[5].flags = 0x06;
        type.packs[0] = {120, 300, 7, 8, 3, {10, 20, 0, 0, 0}, 0, 2};
        type.packs[1] = {90, 200, 5, 6, 2, {4, 4, 4, 4, 4}, 0, 0};
        // Pack 2 does not exist: action value 0.
    }

    /// A troop in range, as creation leaves it with pack 0.
    static Troop& MakeTroop(int troop, int pilot = 0)
    {
        // The record needs a camp, since camp 0 marks it as free, and a unit type, from which the
        // derivation takes the pack. Only then can the stats be filled in.
        Troop& t = Troops[troop];
        t.camp = 1;
        t.unitType = kUnit;
        t.pilot = static_cast<uint8_t>(pilot);
        t.pack = 0;
        EXPECT_EQ(DeriveTroopStats(troop), 0);
        return t;
    }

    static int Alerts()
    {
        int count = 0;
        // The test is for a line that begins with the alert's text, so whatever follows it in the
        // recorded call does not matter.
        for (const std::string& line : headless::UiRecorder().calls)
            if (line.rfind("AskMessageBox: チェック: データに問題が発生しました\n強制修正をしますか？: 4", 0) == 0) ++count;
        return count;
    }
};

TEST_F(TroopCheckTest, DerivationFromThePackAndTheCommander)
{
    Troop& t = MakeTroop(0);
    EXPECT_EQ(t.at_mx, 3);
    EXPECT_EQ(t.df_at_mx, 3);
    EXPECT_EQ(t.mv_mx, 8);
    EXPECT_EQ(t.df_mv_mx, 8);
    EXPECT_EQ(t.fuel, 300);
    EXPECT_EQ(t.def_fuel, 300);
    EXPECT_EQ(t.b[0], 10);
    EXPECT_EQ(t.b[1], 20);
    EXPECT_EQ(t.t[0], 0x01);
    EXPECT_EQ(t.t[1], 0x06);
    // This is the sum of the pack's ammunition, 10 + 20.
    EXPECT_EQ(t.bmx, 30);
    EXPECT_EQ(t.antiMissile, 2);
    EXPECT_EQ(t.defHP, 120);

    // The commander's skills add to the pack's values: 3 + 1 = 4 actions and 8 + 2 = 10 moves.
    Pilots[5].skills = kSkillAction | kSkillMove;
    Troop& led = MakeTroop(1, 5);
    EXPECT_EQ(led.at_mx, 4);
    EXPECT_EQ(led.mv_mx, 10);

    Troops[2].camp = 1;
    Troops[2].unitType = 0;
    Troops[2].fuel = 5;
    // Without a unit type the derivation fails before it writes anything, so the fuel of 5 stays.
    EXPECT_EQ(DeriveTroopStats(2), -1);
    EXPECT_EQ(Troops[2].fuel, 5);
}

TEST_F(TroopCheckTest, AmmunitionTotalStopsAt255)
{
    // The sum would be 10 + 20 + 250 = 280. It is held at 255 instead of wrapping round to 24.
    UnitTypes[kUnit - 1].packs[0].ammo[2] = 250;
    EXPECT_EQ(MakeTroop(0).bmx, 255);
}

// Each fault is one change to a sound troop, paired with the check of what the repair must leave
// behind.
struct FaultCase {
    const char* name;
    std::function<void(Troop&)> damage;
    std::function<void(const Troop&)> expectRepaired;
};

TEST_F(TroopCheckTest, EachFaultIsFoundOnceAndRepaired)
{
    // A level out of range becomes 9 on either side, also when it was negative. The other faults
    // return to the pack's values. The pack case also zeroes derived fields, to show that going
    // back to pack 0 derives the whole troop again.
    const FaultCase cases[] = {
        {"level", [](Troop& t) { t.level = 12; }, [](const Troop& t) { EXPECT_EQ(t.level, 9); }},
        {"negative level", [](Troop& t) { t.level = -1; }, [](const Troop& t) { EXPECT_EQ(t.level, 9); }},
        {"pack", [](Troop& t) { t.pack = 3; t.mv_mx = 0; t.at_mx = 0; t.fuel = 0; t.b[0] = 0; },
         [](const Troop& t) {
             EXPECT_EQ(t.pack, 0);
             EXPECT_EQ(t.mv_mx, 8);
             EXPECT_EQ(t.at_mx, 3);
             EXPECT_EQ(t.fuel, 300);
             EXPECT_EQ(t.b[0], 10);
         }},
        {"negative pack", [](Troop& t) { t.pack = -2; }, [](const Troop& t) { EXPECT_EQ(t.pack, 0); }},
        {"fuel", [](Troop& t) { t.fuel = 301; }, [](const Troop& t) { EXPECT_EQ(t.fuel, 300); }},
        {"mv_mx", [](Troop& t) { t.mv_mx = 26; }, [](const Troop& t) { EXPECT_EQ(t.mv_mx, 8); }},
        {"df_mv_mx", [](Troop& t) { t.df_mv_mx = 30; }, [](const Troop& t) { EXPECT_EQ(t.df_mv_mx, 8); }},
        {"at_mx", [](Troop& t) { t.at_mx = 7; }, [](const Troop& t) { EXPECT_EQ(t.at_mx, 3); }},
        {"df_at_mx", [](Troop& t) { t.df_at_mx = 200; }, [](const Troop& t) { EXPECT_EQ(t.df_at_mx, 3); }},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The tables are emptied and set up anew for each fault, so a repair cannot pass because
        // of what an earlier case left.
        ResetGameTables();
        SetUp();
        MakeTroop(0);
        Troop& t = MakeTroop(40);
        // Experience is neither checked nor derived, so this value must survive the repair.
        t.exp = 77;
        const Troop healthy = Troops[0];
        EXPECT_EQ(CheckTroopData(), 0);
        EXPECT_EQ(Alerts(), 0);

        c.damage(t);
        CheckTroopData();
        EXPECT_EQ(Alerts(), 1);
        c.expectRepaired(t);
        EXPECT_EQ(t.exp, 77);
        EXPECT_EQ(std::memcmp(&Troops[0], &healthy, sizeof(Troop)), 0);  // the sound troop is as it was

        headless::UiRecorder().Clear();
        EXPECT_EQ(CheckTroopData(), 0);  // the repaired table passes
        EXPECT_EQ(Alerts(), 0);
    }
}

TEST_F(TroopCheckTest, OneAlertForManyFaults)
{
    // The faults are of different kinds and lie far apart in the table, yet the question comes
    // once for the whole pass and all three are repaired.
    MakeTroop(0).level = 10;
    MakeTroop(500).fuel = 999;
    MakeTroop(859).pack = 9;
    CheckTroopData();
    EXPECT_EQ(Alerts(), 1);
    EXPECT_EQ(Troops[0].level, 9);
    EXPECT_EQ(Troops[500].fuel, 300);
    EXPECT_EQ(Troops[859].pack, 0);
}

TEST_F(TroopCheckTest, FreeRecordsAreNeverExamined)
{
    // Camp 0 marks a free record. The values in it would each be a fault in a used one, but both
    // passes answer 0 and leave every byte alone.
    Troop& t = Troops[10];
    t.camp = 0;
    t.unitType = kUnit;
    t.level = 50;
    t.pack = 7;
    t.at_mx = 99;
    const Troop before = t;
    EXPECT_EQ(CheckTroopData(), 0);
    EXPECT_EQ(RepairTroopData(), 0);
    EXPECT_EQ(std::memcmp(&t, &before, sizeof(Troop)), 0);
    EXPECT_EQ(Alerts(), 0);
}

TEST_F(TroopCheckTest, RepairsThatDerivationCannotMakeStillPass)
{
    // A commander's bonus over a pack at the limit, and a unit type that cannot be derived.
    UnitTypes[kUnit - 1].packs[0].action = 6;
    // With the commander's bonus the pack gives 6 + 1 = 7 actions and 24 + 2 = 26 moves, values
    // that count as faults. Deriving again cannot bring them down, so the repair has to cut them
    // to the limits, or each later check would raise the alert again.
    UnitTypes[kUnit - 1].packs[0].moves = 24;
    Pilots[2].skills = kSkillAction | kSkillMove;
    MakeTroop(0, 2);
    Troop& lost = Troops[1];
    lost.camp = 1;
    // No stats can be derived for this type, so its actions too are cut to the limit and not
    // restored.
    lost.unitType = 2000;
    lost.at_mx = 9;
    lost.level = 11;
    CheckTroopData();
    EXPECT_EQ(Alerts(), 1);
    EXPECT_EQ(Troops[0].at_mx, kMaxTroopActions);
    EXPECT_EQ(Troops[0].df_mv_mx, kMaxTroopMoves);
    EXPECT_EQ(lost.at_mx, kMaxTroopActions);
    EXPECT_EQ(lost.level, 9);
    headless::UiRecorder().Clear();
    EXPECT_EQ(CheckTroopData(), 0);
}

TEST_F(TroopCheckTest, FixTroopPacksResetsMissingPacks)
{
    Troop& missing = MakeTroop(0);
    missing.pack = 2;  // pack 2 has action value 0
    missing.mv_mx = 1;
    Troop& second = MakeTroop(1);
    second.pack = 1;  // exists: left alone
    // A wrong value as a tracer: deriving from pack 1 would replace it with 6, so finding 1
    // afterwards proves the troop was not touched.
    second.mv_mx = 1;
    Troop& tooBusy = MakeTroop(2);
    // The pack is valid here, but an action count beyond the limit also causes a new derivation,
    // back to 3.
    tooBusy.at_mx = 7;
    FixTroopPacks();
    EXPECT_EQ(missing.pack, 0);
    EXPECT_EQ(missing.mv_mx, 8);
    EXPECT_EQ(second.pack, 1);
    EXPECT_EQ(second.mv_mx, 1);
    EXPECT_EQ(tooBusy.at_mx, 3);
}

TEST_F(TroopCheckTest, PlaceHexesAreMarkedOutsideTheTerrainCode)
{
    // Area 9's battle map starts at world hex (16, 16) and covers 16..79.
    PlaceName& place = PlaceNames[3];
    std::memcpy(place.label, "X", 1);
    place.hexes[0] = {20, 30};   // battle hex (4, 14)
    place.hexes[1] = {79, 79};   // last battle hex (63, 63)
    place.hexes[2] = {80, 30};   // outside
    place.hexes[3] = {15, 30};   // outside
    PlaceNames[4].hexes[0] = {40, 40};  // empty label: ignored
    // The terrain code sits in the low byte and the building number above it. The mark must be
    // added without disturbing either, so that terrain lookups give the same answer as before.
    const uint32_t building = (5u << 8) | 37u;  // a city of damage state 1 with building 5
    BattleMapCells[14 * kBattleMapSize + 4] = building;
    MarkPlaceHexes(9);
    EXPECT_EQ(BattleMapCells[14 * kBattleMapSize + 4], building | kCellPlaceMark);
    EXPECT_EQ(GetTerrainGroup(CellTerrain(MapCellAt(4, 14))), 2);
    EXPECT_EQ(CellTerrain(MapCellAt(4, 14)), 37);  // damage state unchanged
    EXPECT_EQ(BattleMapCells[63 * kBattleMapSize + 63], kCellPlaceMark);
    EXPECT_EQ(BattleMapCells[24 * kBattleMapSize + 24], 0u);
    int marked = 0;
    for (int i = 0; i < kBattleCells; ++i) marked += (BattleMapCells[i] & kCellPlaceMark) != 0;
    EXPECT_EQ(marked, 2);

    // At the world's corner the window starts off the world; hex (0, 0) is no place.
    std::memset(BattleMapCells, 0, kBattleCells * sizeof(uint32_t));
    place.hexes[0] = {0, 0};
    place.hexes[1] = {1, 0};
    MarkPlaceHexes(0);
    EXPECT_EQ(BattleMapCells[16 * kBattleMapSize + 17], kCellPlaceMark);
    EXPECT_EQ(BattleMapCells[16 * kBattleMapSize + 16], 0u);
}

TEST_F(TroopCheckTest, ReachMarksAndCommanderSkillsAreCleared)
{
    BattleMapCells[7] = 0xFF000025u;
    ClearReachMarks();
    // The top byte goes from FF to 77: the highest bit of each of its two halves is cleared, and
    // all other marks and the terrain code 0x25 stay.
    EXPECT_EQ(BattleMapCells[7], 0x77000025u);

    // The first record and record 249 are both used to cover the ends of the table. Skills and
    // rank are cleared, while experience is kept.
    Pilots[0].skills = 0xFFFF;
    Pilots[249].rank = 6;
    Pilots[249].exp = 40;
    ClearPilotSkills();
    EXPECT_EQ(Pilots[0].skills, 0);
    EXPECT_EQ(Pilots[249].rank, 0);
    EXPECT_EQ(Pilots[249].exp, 40);
}

}  // namespace
