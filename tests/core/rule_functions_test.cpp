// The shared rule functions: random numbers, alliances, strength, deleting troops and camps,
// weapon range, texts, the battle record, the battle-map marks, fight flanks and selection.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/alliances.h"
#include "data/battle_cells.h"
#include "rules/battle_marks.h"
#include "data/force_tables.h"
#include "data/hex_geometry.h"
#include "data/random.h"
#include "data/rule_functions.h"
#include "data/troop_delete.h"
#include "data/troop_strength.h"
#include "plat/sjis.h"
#include "rules/camp_removal.h"
#include "rules/division_moves.h"
#include "rules/fight_slots.h"
#include "rules/movement_range.h"
#include "rules/troop_command.h"
#include "tables_fixture.h"
#include "think/action_request.h"

namespace {

// This is the well-known start of the Microsoft C runtime's rand for seed 1. Rules that draw
// numbers depend on the exact sequence, so a change to the generator or to its state shows up here
// first.
TEST(Random, FirstValuesFromSeedOne)
{
    SeedRandom(kRandomStartSeed);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected) EXPECT_EQ(NextRandom(), value);
}

TEST(Random, BelowNTakesTheRemainder)
{
    SeedRandom(kRandomStartSeed);
    EXPECT_EQ(RandomBelow(10), 41 % 10);
    EXPECT_EQ(RandomBelow(100), 18467 % 100);
    const uint32_t state = GetRandomState();
    EXPECT_EQ(RandomBelow(0), 0);  // no draw
    EXPECT_EQ(RandomBelow(-3), 0);
    EXPECT_EQ(GetRandomState(), state);
    // A bound of 1 can give nothing but 0, yet it uses up a number, unlike the bounds 0 and -3
    // above. Skipping the draw as needless would shift all later results.
    EXPECT_EQ(RandomBelow(1), 0);
    EXPECT_NE(GetRandomState(), state);
}

// The fixture resets the working globals that outlive a test, and its helpers build troops from
// numbers that start at 1, while the tables are indexed from 0. Carrying has two halves:
// CarriedTroop sets the cargo's link to its carrier, OneSlotCarrier or GiveLoadTable the carrier's
// link to its cargo. A test needs both for a whole chain.
class RulesTest : public GameTablesTest {
protected:
    void SetUp() override
    {
        GameTablesTest::SetUp();
        std::memset(CampAllianceWork, 0, sizeof(CampAllianceWork));
        PlayerCampWork = 0;
        PlayerSideMaskWork = 0;
        TheTroopCommand = TroopCommand{};
        ComputerExecutingFlag = false;
    }

    /// A troop of `camp` standing deployed on (x, y), entered in its hex cell.
    static Troop& PlaceTroop(int troopNo, int camp, int x, int y)
    {
        Troop& t = Troops[troopNo - 1];
        t.camp = static_cast<uint8_t>(camp);
        t.unitType = 1;
        t.flag = kTroopDeployed;
        t.x = static_cast<uint8_t>(x);
        t.y = static_cast<uint8_t>(y);
        // The cell is built from 0, so whatever it held before is lost; a test that needs the
        // upper bits sets them after this call.
        CellAt(x, y) = WithCellTroop(0, troopNo);
        return t;
    }

    /// A troop of `camp` carried by `carrierNo`.
    static Troop& CarriedTroop(int troopNo, int camp, int carrierNo)
    {
        Troop& t = Troops[troopNo - 1];
        t.camp = static_cast<uint8_t>(camp);
        t.unitType = 1;
        t.flag = kTroopDeployed | kTroopCarried;
        // The troop is not entered in a hex cell, and its position stays as it was. The carrier
        // does not learn of it here.
        t.trcno = static_cast<int16_t>(carrierNo);
        return t;
    }

    /// A carrier with a single slot, holding troop `cargoNo`.
    static void OneSlotCarrier(Troop& carrier, int cargoNo)
    {
        carrier.cmx = 1;
        // With a single slot, cyno is the number of the troop aboard. In a carrier with a load
        // table the same field is a count.
        carrier.cyno = static_cast<int16_t>(cargoNo);
    }

    // Links a carrier with a load table in both directions: the troop names the table, counted
    // from 1, and the table names the carrier. The camp is copied from the carrier, so that troop
    // has to be set up first.
    static void GiveLoadTable(int carrierNo, int table, std::initializer_list<int> cargo)
    {
        Troops[carrierNo - 1].cytbl = static_cast<int16_t>(table);
        Troops[carrierNo - 1].cmx = kLoadTableSlots;
        Troops[carrierNo - 1].cyno = static_cast<int16_t>(cargo.size());  // troops aboard
        LoadTable& record = LoadTables[table - 1];
        record.camp = Troops[carrierNo - 1].camp;
        record.slotCount = 8;
        record.carrier = static_cast<uint16_t>(carrierNo);
        int slot = 0;
        for (int c : cargo) record.cargo[slot++] = static_cast<uint16_t>(c);
    }
};

TEST_F(RulesTest, CampBitsAndAlliances)
{
    // Camp c has bit 1 << (c - 1), so camp 8 gives 128. Numbers outside 1 to 8 give 0, which
    // matches no alliance mask.
    EXPECT_EQ(GetCampBit(1), 1);
    EXPECT_EQ(GetCampBit(8), 128);
    EXPECT_EQ(GetCampBit(0), 0);
    EXPECT_EQ(GetCampBit(9), 0);

    Camps[2].allianceMask = 0x10;  // camp 3
    Camps[4].allianceMask = 0x10;  // camp 5
    EXPECT_EQ(IsCampAllied(3, 5), 1);
    // Camp 5's mask holds only its own bit 0x10 and does not name camp 3, yet the answer is the
    // same in both directions.
    EXPECT_EQ(IsCampAllied(5, 3), 1);
    EXPECT_EQ(IsCampAllied(3, 4), 0);
    EXPECT_EQ(IsCampAllied(0, 3), 0);
    EXPECT_EQ(IsCampAllied(3, 9), 0);
}

TEST_F(RulesTest, HostilePairsByTheWorkingAlliances)
{
    // In this table a camp is its own ally, and the index is the camp number itself, not the
    // number minus 1.
    for (int c = 1; c <= kCampCount; ++c) CampAllianceWork[c] = static_cast<uint8_t>(GetCampBit(c));
    CampAllianceWork[1] |= 0x02;  // 1 and 2 allied
    CampAllianceWork[2] |= 0x01;
    const uint8_t alliedOnly[kCampCount] = {1, 1, 0, 0, 0, 0, 0, 0};
    const uint8_t three[kCampCount] = {1, 1, 1, 0, 0, 0, 0, 0};
    const uint8_t none[kCampCount] = {};
    EXPECT_EQ(CountHostilePairs(alliedOnly), 0);
    // Of the pairs 1-2, 1-3 and 2-3 the first is allied, which leaves two.
    EXPECT_EQ(CountHostilePairs(three), 2);
    EXPECT_EQ(CountHostilePairs(none), 0);
}

TEST_F(RulesTest, CampAreasAreCounted)
{
    Areas[0].owner = 2;
    Areas[5].owner = 2;
    Areas[6].owner = 4;
    // A stale count for a camp that owns nothing: the recount has to set it to 0, not merely add
    // to the camps it meets.
    Camps[6].areaCount = 9;
    CountCampAreas();
    EXPECT_EQ(Camps[1].areaCount, 2);
    EXPECT_EQ(Camps[3].areaCount, 1);
    EXPECT_EQ(Camps[6].areaCount, 0);
    EXPECT_TRUE(headless::UiRecorder().Saw("RedrawCampList"));
}

TEST_F(RulesTest, TroopPower)
{
    Marks[3].strength = 5;
    Troop& t = Troops[0];
    t.camp = 1;
    t.mk = 3;
    t.umax = 4;
    t.defHP = 100;
    const int strengths[] = {100, 100, 50, 0};
    for (int m = 0; m < 4; ++m) SetMemberHP(t, m, strengths[m]);
    // A unit is a tenth of full strength, 400 / 10 = 40. Present strength 250 / 40 gives 6, plus 1
    // is 7, times the mark's strength 5 makes 35.
    EXPECT_EQ(GetTroopPower(0), 7 * 5);  // full 400, present 250, unit 40

    for (int m = 0; m < 4; ++m) SetMemberHP(t, m, 0);
    // A troop with no strength left gives 0, not the 1 * 5 that the added 1 would make of it.
    EXPECT_EQ(GetTroopPower(0), 0);

    t.umax = 12;
    t.unum = 11;
    // With this many members the count unum is used directly, and the member strengths, still all
    // 0 from above, play no part.
    EXPECT_EQ(GetTroopPower(0), 11 * 5);

    t.umax = 8;  // byte form, 8 members of 3: full 24, unit 2
    t.defHP = 3;
    for (int m = 0; m < 8; ++m) SetMemberHP(t, m, 3);
    // The tenth of 24 is rounded down to 2, so a full troop of eight counts as 24 / 2 + 1 = 13
    // units, more than it has members.
    EXPECT_EQ(GetTroopPower(0), (24 / 2 + 1) * 5);
    EXPECT_EQ(GetTroopPower(-1), 0);
    EXPECT_EQ(GetTroopPower(kTroopCount), 0);
}

TEST_F(RulesTest, DivisionPowerSumsItsCampsTroops)
{
    Marks[0].strength = 1;
    Divisions[4].camp = 2;
    for (int i = 0; i < 3; ++i) {
        Troop& t = Troops[10 + i];
        // All three troops name division 5, but the third is not of the division's camp 2, so its
        // 6 members are left out and 4 + 5 = 9 remains.
        t.camp = static_cast<uint8_t>(i == 2 ? 3 : 2);  // the third is another camp's
        t.division = 5;
        t.umax = 10;
        t.unum = static_cast<int8_t>(4 + i);
    }
    EXPECT_EQ(GetDivisionPower(4), 4 + 5);
    UpdateDivisionPower();
    EXPECT_EQ(Divisions[4].strength, 9);
    EXPECT_EQ(GetDivisionPower(5), 0);  // a free record has no troops
}

TEST_F(RulesTest, DeleteTroopTakesTheLoadTableCargo)
{
    PlaceTroop(1, 2, 10, 10);
    GiveLoadTable(1, 3, {2, 3});
    CarriedTroop(2, 2, 1);
    CarriedTroop(3, 2, 1);
    // The result counts the freed troops, the carrier included: 1 + 2 cargo = 3.
    EXPECT_EQ(DeleteTroop(0), 3);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(Troops[n - 1].camp, 0) << n;
    EXPECT_EQ(LoadTables[2].camp, 0);
    EXPECT_EQ(LoadTables[2].carrier, 0);
    EXPECT_EQ(TroopAtHexCells[10 * kBattleMapSize + 10], 0);
    EXPECT_TRUE(headless::UiRecorder().Saw("UpdateMapHex: 10,10"));
}

TEST_F(RulesTest, DeletingACarrierFreesItsCargoAndNothingElse)
{
    // Carrier 10 of camp 2 holds 11, 12 and 13 in its load table, so its "cyno" is 3; troop 3
    // of camp 4 stands elsewhere, as do troop 9 of camp 2 and a one-slot carrier's cargo.
    PlaceTroop(3, 4, 30, 30);
    PlaceTroop(9, 2, 9, 10);
    PlaceTroop(10, 2, 10, 10);
    GiveLoadTable(10, 5, {11, 12, 13});
    for (int n : {11, 12, 13}) CarriedTroop(n, 2, 10);
    OneSlotCarrier(PlaceTroop(20, 2, 20, 20), 21);
    CarriedTroop(21, 2, 20);
    for (int n : {3, 9, 10, 11, 12, 13, 20, 21}) Troops[n - 1].division = 6;
    // Troop 3 was given division 6 by the loop; this moves it to another one, so that destroying
    // division 6 has no reason to touch it.
    Troops[2].division = 7;
    Divisions[5].camp = 2;
    Divisions[6].camp = 4;
    // The count 3 is also the number of a real troop here. Code that read cyno as a troop number
    // on a carrier with a load table would delete troop 3 of camp 4.
    ASSERT_EQ(Troops[9].cyno, 3);
    std::vector<Troop> before(Troops, Troops + kTroopCount);

    struct Way {
        const char* name;
        void (*destroy)();
        const std::vector<int> freed;  ///< troop numbers
    };
    // Both calls take an index: 9 is troop 10, and 5 is division 6. The division's own troop list
    // is left empty, so its troops are found through their division field.
    const Way ways[] = {
        {"DeleteTroop", [] { EXPECT_EQ(DeleteTroop(9), 4); }, {10, 11, 12, 13}},
        {"DestroyDivision", [] { DestroyDivision(5); }, {9, 10, 11, 12, 13, 20, 21}},
    };
    const GameBlock start = GameData;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Both ways start from the same tables; without the copy back, the second would run on
        // what the first had already deleted.
        GameData = start;
        way.destroy();
        for (int n = 1; n <= kTroopCount; ++n) {
            const bool freed = std::find(way.freed.begin(), way.freed.end(), n) != way.freed.end();
            // Troops that are not freed must be unchanged to the byte, which also catches a stray
            // write to a link or a count.
            if (freed)
                EXPECT_EQ(Troops[n - 1].camp, 0) << n;
            else
                EXPECT_EQ(std::memcmp(&Troops[n - 1], &before[n - 1], sizeof(Troop)), 0) << n;
        }
        EXPECT_EQ(LoadTables[4].camp, 0);
        EXPECT_EQ(TroopAtHexCells[30 * kBattleMapSize + 30], 3);
    }
}

TEST_F(RulesTest, DeleteTroopReachesAnyDepthOfCarriers)
{
    // 1 carries 2 and 3 in its load table; 3 carries 4 in its one slot; 4 carries 5 and 6.
    PlaceTroop(1, 2, 4, 4);
    GiveLoadTable(1, 1, {2, 3});
    CarriedTroop(2, 2, 1);
    OneSlotCarrier(CarriedTroop(3, 2, 1), 4);
    CarriedTroop(4, 2, 3);
    GiveLoadTable(4, 2, {5, 6});
    CarriedTroop(5, 2, 4);
    CarriedTroop(6, 2, 4);
    PlaceTroop(7, 2, 5, 4);  // not cargo: stays
    // Troop 1 brings 2 and 3, troop 3 brings 4, and troop 4 brings 5 and 6: six in all, over four
    // levels.
    EXPECT_EQ(DeleteTroop(0), 6);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(Troops[n - 1].unitType, 0) << n;
    EXPECT_EQ(Troops[6].camp, 2);
    EXPECT_EQ(LoadTables[1].carrier, 0);
}

TEST_F(RulesTest, DeleteTroopEndsAtACycle)
{
    // A damaged table: 1 carries 2, 2 carries 1, and 2's load table lists both again.
    OneSlotCarrier(PlaceTroop(1, 2, 4, 4), 2);
    CarriedTroop(2, 2, 1);
    GiveLoadTable(2, 7, {1, 2, 2});
    // Two troops are freed and each is counted once, although the links lead back to both of them.
    // A walk that did not remember or free what it had visited would not end here.
    EXPECT_EQ(DeleteTroop(0), 2);
    EXPECT_EQ(Troops[0].camp, 0);
    EXPECT_EQ(Troops[1].camp, 0);
}

TEST_F(RulesTest, DeleteTroopFreesItsPlaces)
{
    Troop& t = PlaceTroop(9, 3, 7, 8);
    // The troop number takes the low 12 bits of the cell. Deleting must clear those alone, so
    // 0xA000 | 9 becomes 0xA000 and not 0.
    TroopAtHexCells[8 * kBattleMapSize + 7] |= 0xA000;  // bits 12..15 are kept
    t.division = 2;
    Divisions[1].camp = 3;
    Divisions[1].troops[5] = 9;
    t.pilot = 4;
    Pilots[4].troop = 9;
    Pilots[6].troop = 77;
    std::memcpy(TroopNames[8].name, "abc", 3);
    // Carried into a garrison: its cargo slot there is freed.
    Troop& g = Troops[11];
    g.camp = 3;
    g.flag = kTroopDeployed | kTroopInGarrison;
    // For a troop in a garrison, trcno is the garrison's number, not a carrier's. Number 5 is
    // Garrisons[4], whose slot 2 names the troop.
    g.trcno = 5;
    Garrisons[4].troops[2] = 12;
    OneSlotCarrier(t, 12);

    DeleteTroop(8);
    // Each link that points to the troop has to be cleared, since the record will be used again: a
    // hex, division, pilot or garrison that kept the number would then point to a stranger. Pilot
    // 6 names another troop and stays.
    EXPECT_EQ(TroopAtHexCells[8 * kBattleMapSize + 7], 0xA000);
    EXPECT_EQ(Divisions[1].troops[5], 0);
    EXPECT_EQ(Pilots[4].troop, 0);
    EXPECT_LT(Pilots[4].hospitalWeeks, 4);
    EXPECT_EQ(Pilots[6].troop, 77);
    EXPECT_EQ(TroopNames[8].name[0], 0);
    EXPECT_EQ(Garrisons[4].troops[2], 0);
    EXPECT_EQ(Troops[11].camp, 0);
    EXPECT_TRUE(headless::UiRecorder().Saw("RefreshPilotLists"));
}

TEST_F(RulesTest, DeleteTroopSkipsTroopsNotDeployed)
{
    Troops[3].camp = 1;  // listed but not deployed
    EXPECT_EQ(DeleteTroop(3), 0);
    EXPECT_EQ(Troops[3].camp, 1);
    // A carrier's load table that names another carrier is not its cargo list.
    PlaceTroop(1, 2, 3, 3);
    PlaceTroop(2, 2, 4, 3);
    GiveLoadTable(2, 1, {3});
    CarriedTroop(3, 2, 2);
    // Troop 1 claims table 1, but the table names troop 2 as its carrier. The table's own link
    // decides, so troop 1 goes alone and troop 3 stays aboard troop 2.
    Troops[0].cytbl = 1;
    Troops[0].cmx = 2;
    EXPECT_EQ(DeleteTroop(0), 1);
    EXPECT_EQ(Troops[2].camp, 2);
    EXPECT_EQ(LoadTables[0].carrier, 2);
}

TEST_F(RulesTest, RemoveCampZeroChangesNothing)
{
    Areas[3].owner = 1;
    Divisions[0].camp = 1;
    std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(&GameData), reinterpret_cast<uint8_t*>(&GameData) + sizeof(GameData));
    // Camp 0 marks free records and areas without an owner, so a removal that took it as a camp
    // would match all of those. The whole data block is compared, and nothing may be sent to the
    // display either.
    RemoveCamp(0, 2);
    EXPECT_EQ(std::memcmp(before.data(), &GameData, sizeof(GameData)), 0);
    EXPECT_TRUE(headless::UiRecorder().calls.empty());
}

TEST_F(RulesTest, RemoveCampWithNestedCarriers)
{
    // Areas are numbered row * 8 + column, so 9 is 1 * 8 + 1, and an area is 32 world hexes wide.
    // The camp's capitalArea holds the number plus 1, which leaves 0 for no capital.
    const int capital = 9;  // column 1, row 1: world hexes 32..63
    for (int c = 1; c <= kCampCount; ++c) CampAllianceWork[c] = static_cast<uint8_t>(GetCampBit(c));
    PlayerCampWork = 4;
    Camp& camp = Camps[1];
    camp.capitalArea = capital + 1;
    camp.airBase = 3;
    camp.navyBase = 4;
    camp.divisionCount = 2;
    camp.troopCount = 5;
    Areas[capital].owner = 2;
    Areas[capital].capitalOf = 2;
    Areas[capital].flags = kAreaCapital | kAreaAirfield;
    Areas[20].owner = 2;
    Areas[21].owner = 3;
    // World: a damaged capital building (state 1) inside the capital area, one outside.
    WorldBuildings[0] = {33, 150, 40, 40};
    WorldBuildings[1] = {32, 250, 10, 10};
    // The map repeats the building's kind, so the record and this byte have to change together.
    // The road flag on the same hex must survive.
    WorldMapBytes[40 * kWorldSize + 40] = kWorldRoad | 33;
    // Battle map: a capital building in the centre area and one in the margin.
    Buildings[0] = {34, 60, 20, 30, 2, 0, 60, 0};
    Buildings[1] = {32, 200, 5, 5, 2, 0, 200, 0};
    MapCellAt(20, 30) = WithCellBuildingNo(34, 1);
    MapCellAt(5, 5) = WithCellBuildingNo(32, 2);

    // Division 1 of camp 2 with a carrier that carries a carrier; division 2 is carried by 1.
    Divisions[0].camp = 2;
    Divisions[0].areaX = 1;
    Divisions[0].areaY = 1;
    Divisions[0].cargo[0] = 2;
    Divisions[0].troops[0] = 1;
    Divisions[1].camp = 2;
    Divisions[1].carrier = 1;
    Divisions[1].troops[0] = 4;
    PlaceTroop(1, 2, 25, 25).division = 1;
    GiveLoadTable(1, 1, {2});
    CarriedTroop(2, 2, 1).division = 1;
    OneSlotCarrier(Troops[1], 3);
    CarriedTroop(3, 2, 2).division = 1;
    // DeleteTroop passes over a troop that is not deployed, so this one goes only if removing its
    // division also frees the troops still waiting in it.
    Troops[3].camp = 2;  // not deployed, in division 2
    Troops[3].division = 2;
    // Another camp's troop and division stay.
    Divisions[2].camp = 3;
    Divisions[2].areaX = 5;
    Divisions[2].areaY = 2;
    PlaceTroop(10, 3, 26, 25).division = 3;
    // Contested area 21: camps 2 and 3 there; after the removal only camp 3 is.
    Areas[21].flags = kAreaContested;
    Divisions[3].camp = 2;
    Divisions[3].areaX = 5;
    Divisions[3].areaY = 2;
    // Contested area 30: camps 3 and 5 stay hostile.
    Areas[30].flags = kAreaContested;
    Areas[30].owner = 5;
    Divisions[4].camp = 3;
    Divisions[4].areaX = 6;
    Divisions[4].areaY = 3;
    Divisions[5].camp = 5;
    Divisions[5].areaX = 6;
    Divisions[5].areaY = 3;

    RemoveCamp(2, 3);

    EXPECT_EQ(Areas[capital].owner, 0);
    EXPECT_EQ(Areas[20].owner, 0);
    // Just the capital flag is taken away; the airfield is part of the area and outlasts its
    // owner.
    EXPECT_EQ(Areas[capital].flags, kAreaAirfield);
    EXPECT_EQ(Areas[capital].capitalOf, 0);
    EXPECT_EQ(Areas[capital].removedCamp, 2);
    EXPECT_EQ(camp.capitalArea, 0);
    EXPECT_EQ(camp.airBase, 0);
    EXPECT_EQ(camp.navyBase, 0);
    EXPECT_EQ(camp.divisionCount, 0);
    EXPECT_EQ(camp.troopCount, 0);
    // One entry is written for the camp: area 9, with the second argument 3 in b and the removed
    // camp 2 in c.
    ASSERT_EQ(History->count, 1);
    EXPECT_EQ(History->entries[0].kind, kHistoryCampDestroyed);
    EXPECT_EQ(History->entries[0].area, capital);
    EXPECT_EQ(History->entries[0].b, 3);
    EXPECT_EQ(History->entries[0].c, 2);

    // The lowest two bits of the kind are the damage state: 33 is 32 + 1 and becomes 36 + 1 = 37.
    // On the battle map 34 becomes 38 in the same way, with state 2.
    EXPECT_EQ(WorldBuildings[0].kind, 37);  // city, damage state kept
    EXPECT_EQ(WorldMapBytes[40 * kWorldSize + 40], kWorldRoad | 37);
    EXPECT_EQ(WorldBuildings[1].kind, 32);  // outside the capital area
    EXPECT_EQ(Buildings[0].kind, 38);
    EXPECT_EQ(MapCellAt(20, 30), WithCellBuildingNo(38, 1));
    EXPECT_EQ(Buildings[1].kind, 32);  // in the margin

    for (int n = 1; n <= 4; ++n) EXPECT_EQ(Troops[n - 1].camp, 0) << "troop " << n;
    EXPECT_EQ(LoadTables[0].camp, 0);
    EXPECT_EQ(TroopAtHexCells[25 * kBattleMapSize + 25], 0);
    EXPECT_EQ(Divisions[0].camp, 0);
    EXPECT_EQ(Divisions[1].camp, 0);
    EXPECT_EQ(Divisions[3].camp, 0);
    EXPECT_EQ(Troops[9].camp, 3);
    EXPECT_EQ(Divisions[2].camp, 3);

    // With camp 2 gone, one camp is left in area 21, which ends the contest and makes camp 3 the
    // owner. In area 30 two hostile camps remain, so flag and owner stay.
    EXPECT_EQ(Areas[21].flags & kAreaContested, 0);
    EXPECT_EQ(Areas[21].owner, 3);
    EXPECT_NE(Areas[30].flags & kAreaContested, 0);
    EXPECT_EQ(Areas[30].owner, 5);
}

TEST_F(RulesTest, ContestedAreaGoesToThePlayerFirst)
{
    // 0x60 is the bits of camps 6 and 7, so these two are allied and their divisions in area 2 do
    // not keep it contested.
    for (int c = 1; c <= kCampCount; ++c) CampAllianceWork[c] = static_cast<uint8_t>(GetCampBit(c) | 0x60);
    PlayerCampWork = 7;
    Camps[0].capitalArea = 0;
    Areas[2].flags = kAreaContested;
    Areas[2].owner = 1;
    Divisions[0].camp = 6;
    Divisions[0].areaX = 2;
    Divisions[1].camp = 7;
    Divisions[1].areaX = 2;
    Divisions[1].carrier = 1;  // carried divisions count
    Areas[3].flags = kAreaContested;
    Areas[3].owner = 4;  // nobody there: the owner stays
    RemoveCamp(1, 0);
    // Camps 6 and 7 both stand in the area. The player's camp 7 is preferred, although 6 has the
    // lower number and the earlier division.
    EXPECT_EQ(Areas[2].owner, 7);
    EXPECT_EQ(Areas[2].flags & kAreaContested, 0);
    EXPECT_EQ(Areas[3].owner, 4);
    EXPECT_EQ(Areas[3].flags & kAreaContested, 0);
    EXPECT_EQ(History->count, 0);  // no capital: no history entry
}

TEST_F(RulesTest, WeaponRangeAndAmmunition)
{
    UnitTypes[4].slots[1].weapon = 7;
    UnitTypes[4].slots[2].weapon = 8;
    Weapons[7].range = 3;
    Weapons[8].range = 1;
    // The range look-up takes the cache entry, 2, not the unit type, so the type has to be loaded
    // there first. Type 5 is counted from 1 and is UnitTypes[4].
    ASSERT_EQ(CacheUnitType(5, 2), 0);
    Pilots[9].skills = kSkillIndirect;
    EXPECT_EQ(GetWeaponRange(0, 2, 1), 3);
    // Pilot 9's skill adds one hex, 3 + 1 = 4; pilot 0 has no such skill here and gets the plain
    // 3.
    EXPECT_EQ(GetWeaponRange(9, 2, 1), 4);
    EXPECT_EQ(GetWeaponRange(9, 2, 2), 1);  // a neighbour-only weapon gets no bonus
    // Cache entry 4 was not loaded here and weapon slot 5 was given no weapon; both give range 0.
    EXPECT_EQ(GetWeaponRange(9, 4, 1), 0);
    EXPECT_EQ(GetWeaponRange(9, 2, 5), 0);

    Troops[2].b[4] = 17;
    EXPECT_EQ(GetTroopAmmoAt(2, 4), 17);
    EXPECT_EQ(GetTroopAmmoAt(2, 5), 0);
}

TEST(RuleTexts, JoinText)
{
    char dest[40];
    std::memset(dest, 'x', sizeof(dest));
    const std::string forty(40, 'a');
    // The result is the number of bytes written. At exactly max there is no room for a terminator,
    // so a caller has to use the length or keep a spare byte in its buffer.
    EXPECT_EQ(JoinText(dest, forty.c_str(), "bb", 32), 32u);
    EXPECT_EQ(std::string(dest, 32), std::string(32, 'a'));
    EXPECT_EQ(dest[32], 'x');  // no terminator past max

    EXPECT_EQ(JoinText(dest, "ab", "cd", 32), 4u);
    EXPECT_STREQ(dest, "abcd");
    EXPECT_EQ(JoinText(dest, "ab", "cd", 4), 4u);
    EXPECT_EQ(std::string(dest, 4), "abcd");
    // A null first text counts as empty, so the second one starts at the front.
    EXPECT_EQ(JoinText(dest, nullptr, "cd", 32), 2u);
    EXPECT_STREQ(dest, "cd");
}

TEST(RuleTexts, FullWidthAreaCodesAndNumbers)
{
    char code[kAreaCodeBytes];
    // The letter and the digit take two bytes each in Shift-JIS, hence 4. Areas run from 0 to 63;
    // 64 gives length 0 and an empty text, not the code left by the call before.
    EXPECT_EQ(FormatAreaCode(code, 0), 4);
    EXPECT_EQ(plat::SjisToUtf8(code), "Ａ１");
    EXPECT_EQ(FormatAreaCode(code, 63), 4);
    EXPECT_EQ(plat::SjisToUtf8(code), "Ｈ８");
    EXPECT_EQ(FormatAreaCode(code, 9), 4);
    EXPECT_EQ(plat::SjisToUtf8(code), "Ｂ２");
    EXPECT_EQ(FormatAreaCode(code, 64), 0);
    EXPECT_EQ(code[0], '\0');

    char number[kFullWidthNumberBytes];
    // The sign counts as a character: 4 characters of 2 bytes are 8. Ten digits are cut after the
    // eighth, 16 bytes, so the result is then no longer the number's value.
    EXPECT_EQ(ToFullWidthNumber(number, -305), 8);
    EXPECT_EQ(plat::SjisToUtf8(number), "－３０５");
    EXPECT_EQ(ToFullWidthNumber(number, 1234567890), 16);  // first eight characters
    EXPECT_EQ(plat::SjisToUtf8(number), "１２３４５６７８");
}

TEST_F(RulesTest, RemoveBattleDivisionTellsEntryZeroFromNoHit)
{
    TheBattleRecord.participants[0] = {2, 5, 4, 0, 0, {}};
    TheBattleRecord.participants[3] = {3, 5, 6, 3, 6, {}};
    // The result is the entry's index plus 1, which leaves 0 for not found. One call removes one
    // entry, so a division listed twice needs two calls, as here with 1 and then 4.
    EXPECT_EQ(RemoveBattleDivision(5), 1);  // entry 0
    EXPECT_EQ(TheBattleRecord.participants[0].camp, 0);
    EXPECT_EQ(TheBattleRecord.participants[0].division, 0);
    EXPECT_EQ(TheBattleRecord.participants[3].division, 5);
    EXPECT_EQ(RemoveBattleDivision(5), 4);
    EXPECT_EQ(TheBattleRecord.participants[3].arrivalTurn, 0);
    EXPECT_EQ(TheBattleRecord.participants[3].side, 6);  // only camp, division and turn
    EXPECT_EQ(RemoveBattleDivision(5), 0);
    // Removed entries hold division 0, so a search for 0 must be turned away before it matches one
    // of them.
    EXPECT_EQ(RemoveBattleDivision(0), 0);
}

uint8_t MarksAt(int x, int y) { return CellMarks(BattleMapCells[y * kBattleMapSize + x]); }
void SetMarks(int x, int y, uint8_t marks)
{
    uint32_t& cell = BattleMapCells[y * kBattleMapSize + x];
    // Replaces the marks of the hex while the rest of the cell, such as its terrain, is kept.
    cell = WithCellMarks(cell, marks);
}

TEST_F(RulesTest, ReachMarksFollowTheRangeGrid)
{
    static RangeGrid grid;
    // The grid is static and keeps its contents, so it is cleared before the few states are set.
    grid = RangeGrid{};
    grid.At(1, 1).state = kRangeReached;
    grid.At(2, 1).state = kRangeInZone;
    grid.At(3, 1).state = kRangeTarget;
    grid.At(4, 1).state = kRangePartner;
    MapCellAt(1, 1) = 37;  // terrain stays
    SetMarks(5, 1, 0x40);

    TheTroopCommand.moveState = kMovePicked;
    MarkReachHexes(grid);
    EXPECT_EQ(MarksAt(1, 1), kMarkReach);
    EXPECT_EQ(CellCode(MapCellAt(1, 1)), 37);
    EXPECT_EQ(MarksAt(2, 1), kMarkReach);
    EXPECT_EQ(MarksAt(3, 1), kMarkAttack);
    EXPECT_EQ(MarksAt(4, 1), kMarkPartner);
    // The grid says nothing about this hex, and its other mark is left as it was.
    EXPECT_EQ(MarksAt(5, 1), 0x40);

    ClearMoveMarks();
    SetMarks(6, 1, 0xFF);
    ClearMoveMarks();
    EXPECT_EQ(MarksAt(1, 1), 0);
    // 0xFF becomes 0x71, so the clearing takes away the bits 0x8E, the marks of a move, and leaves
    // those that other code has set.
    EXPECT_EQ(MarksAt(6, 1), 0x71);

    TheTroopCommand.moveState = kMoveDestination;  // no reach marks after the pick
    MarkReachHexes(grid);
    EXPECT_EQ(MarksAt(1, 1), 0);
    EXPECT_EQ(MarksAt(3, 1), kMarkAttack);

    ComputerExecutingFlag = true;
    // The attack mark from the step before is still on the map. It has to be cleared first, or the
    // check could not tell an old mark from a new one.
    ClearMoveMarks();
    MarkReachHexes(grid);
    EXPECT_EQ(MarksAt(3, 1), 0);
    ComputerExecutingFlag = false;

    SetMarks(3, 1, kMarkAttack | kMarkUnseen);
    // The old attack mark is cleared and not set again, because the hex is unseen: an attack mark
    // there would give away a hidden troop. The partner's hex is marked as usual.
    EXPECT_EQ(ShowMoveRange(grid), 1);
    EXPECT_EQ(MarksAt(3, 1), kMarkUnseen);
    EXPECT_EQ(MarksAt(4, 1), kMarkPartner);
}

TEST_F(RulesTest, SightFlagsWithEverythingSeen)
{
    Troop& onMap = PlaceTroop(1, 2, 3, 3);
    onMap.look = 1;
    Troop& carried = CarriedTroop(2, 2, 1);
    carried.look = 1;
    SetMarks(3, 3, kMarkUnseen | kMarkReach);
    UpdateSightFlags(0);
    // With everything seen, look gets all eight bits, one for each camp, and the unseen mark goes
    // while the reach mark stays.
    EXPECT_EQ(onMap.look, 255);
    EXPECT_EQ(carried.look, 1);  // only troops standing on a hex
    EXPECT_EQ(MarksAt(3, 3), kMarkReach);
}

class FightFlanksTest : public RulesTest {
protected:
    FightSlot slots[kFightSlotCount];

    void SetUp() override
    {
        RulesTest::SetUp();
        for (FightSlot& row : slots) {
            row = FightSlot{};
            // A zeroed row would name troop index 0, a real troop, so an empty row needs its own
            // value. The tests can then tell rows left alone from rows that were filled.
            row.troop = kFightNoTroop;
            row.weaponSlot = -1;
        }
    }

    void Pick(int troopNo, int targetNo)
    {
        const Troop& t = Troops[troopNo - 1];
        // The position is copied from the troop, so both troops have to be placed before this
        // call. The command holds indices, one less than the troop numbers.
        TheTroopCommand.troop = static_cast<uint32_t>(troopNo - 1);
        TheTroopCommand.curX = t.x;
        TheTroopCommand.curY = t.y;
        TheTroopCommand.moveState = kMoveDestination;
        TheTroopCommand.targetTroop = static_cast<uint32_t>(targetNo - 1);
    }
};

TEST_F(FightFlanksTest, FlanksAreTheTwoHexesNextToBoth)
{
    PlaceTroop(1, 1, 10, 10);  // attacker, even row
    PlaceTroop(2, 2, 11, 10);  // target to the right
    PlaceTroop(3, 1, 10, 9);   // up-right of the attacker, up-left of the target
    PlaceTroop(4, 1, 10, 11);  // down-right of the attacker
    PlaceTroop(5, 1, 9, 10);   // left: not a flank
    Pick(1, 2);
    // Row 0 gets the attacker, row 1 the target, rows 2 and 3 the flanks. The 0 asks for all of
    // them; 1 fills the header row alone.
    SetFightFlanks(slots, 0);
    EXPECT_EQ(slots[0].side, 0);
    EXPECT_EQ(slots[0].troop, 0);
    // In the header row this field carries the state of the move, not a chance to hit.
    EXPECT_EQ(slots[0].hitChance, int(kMoveDestination));
    EXPECT_EQ(slots[1].side, 1);
    EXPECT_EQ(slots[1].troop, 1);
    // Mirrored order around (10, 10): 0 down-right (10,11), 1 right (11,10), 2 up-right (10,9).
    EXPECT_EQ(slots[2].troop, 3);
    EXPECT_EQ(slots[3].troop, 2);
    EXPECT_EQ(slots[2].side, 0);
    EXPECT_EQ(slots[3].side, 0);
}

TEST_F(FightFlanksTest, NoFlanksUnlessTheTargetIsANeighbour)
{
    PlaceTroop(1, 1, 10, 10);
    PlaceTroop(3, 1, 10, 9);
    PlaceTroop(4, 1, 10, 11);
    // The copy shares the attacker's hex, so the distance is 0. Troops 3 and 4 would be flanks for
    // a target at (11, 10), yet here they must not be taken.
    Troops[1] = Troops[0];  // target on the attacker's own hex
    Troops[1].camp = 2;
    Pick(1, 2);
    SetFightFlanks(slots, 0);
    EXPECT_EQ(slots[2].troop, kFightNoTroop);
    EXPECT_EQ(slots[3].troop, kFightNoTroop);

    PlaceTroop(6, 2, 12, 10);  // two hexes away
    Pick(1, 6);
    SetFightFlanks(slots, 0);
    // A target two hexes away is still entered; just the flank rows stay empty.
    EXPECT_EQ(slots[1].troop, 5);
    EXPECT_EQ(slots[2].troop, kFightNoTroop);
    EXPECT_EQ(slots[3].troop, kFightNoTroop);
}

TEST_F(FightFlanksTest, HeaderOnlyAndTheComputersWeapon)
{
    PlaceTroop(1, 1, 10, 10);
    PlaceTroop(2, 2, 11, 10);
    Pick(1, 2);
    ComputerExecutingFlag = true;
    TheActionRequest.weaponSlot = 3;
    SetFightFlanks(slots, 1);
    ComputerExecutingFlag = false;
    // While the computer is executing, the weapon comes from its request. The target's row stays
    // empty, since only the header was asked for.
    EXPECT_EQ(slots[0].weaponSlot, 3);
    EXPECT_EQ(slots[1].troop, kFightNoTroop);
    EXPECT_EQ(slots[2].troop, kFightNoTroop);
}

TEST_F(RulesTest, SelectTroopCentresAndPicks)
{
    // SelectTroop takes a troop number counted from 1; 0 means no troop and does nothing.
    SelectTroop(0);
    EXPECT_TRUE(headless::UiRecorder().calls.empty());

    PlaceTroop(1, 1, 10, 12);
    SelectTroop(1);
    EXPECT_TRUE(headless::UiRecorder().Saw("CenterViewOnHex: 10,12 1"));

    // In a garrison: centred on its building's hex.
    headless::UiRecorder().Clear();
    Troop& g = Troops[1];
    g.camp = 1;
    g.flag = kTroopDeployed | kTroopInGarrison;
    g.trcno = 2;
    // The garrison's building is used as an index as it stands, 4 for Buildings[4], unlike trcno,
    // where 2 means Garrisons[1].
    Garrisons[1].building = 4;
    Buildings[4].x = 30;
    Buildings[4].y = 31;
    SelectTroop(2);
    EXPECT_TRUE(headless::UiRecorder().Saw("CenterViewOnHex: 30,31 1"));

    // Carried or not deployed: nothing is shown.
    headless::UiRecorder().Clear();
    // One troop is aboard a carrier, the other has a camp but is not deployed; neither stands on a
    // hex that the view could go to.
    CarriedTroop(3, 1, 1);
    Troops[3].camp = 1;
    SelectTroop(3);
    SelectTroop(4);
    EXPECT_TRUE(headless::UiRecorder().calls.empty());

    // A pending command is cancelled first and the panel cleared; then the troop is picked anew.
    TheTroopCommand.troop = 0;
    TheTroopCommand.moveState = kMovePicked;
    TheTroopCommand.enableMask = kEnableCancel;
    headless::UiRecorder().Clear();
    SelectTroop(1);
    EXPECT_TRUE(headless::UiRecorder().Saw("ClearSubTroop"));
}

}  // namespace
