// The set-up of an area battle: participants, roles and titles, reinforcements from the
// neighbours, the entry cap, and the battle map with its buildings and garrisons.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "data/troop_strength.h"
#include "area_battle_fixture.h"

#include "data/hex_geometry.h"
#include "plat/sjis.h"
#include "rules/area_battle.h"
#include "rules/area_resolution.h"
#include "rules/battle_menu.h"
#include "rules/battle_winner.h"
#include "rules/phase_flow.h"
#include "shell/settings.h"

namespace campaign_test {
namespace {

// Checks how a contested area becomes a battle: who takes part and in which role, what the title
// says, which neighbouring divisions come later, and how a 64 by 64 window of the world map turns
// into the battle map. A test places divisions through the fixture, runs SetupAreaBattle or
// BuildBattleMap, then reads the shared record, map and building tables. The later groups go
// through ShowBattleMenu and compare the sight data with a fresh rebuild. Areas are numbered row
// by row, eight to a row, so +1 is the right neighbour, +8 the one below and +9 the one below
// right.
inline constexpr int kArea = 27;  ///< column 3, row 3: every neighbour on the grid

class AreaBattleSetup : public AreaBattleFixture {};

// The titles and names compared here are held as Shift-JIS, while the literals in the source are
// UTF-8.
std::string Sjis(const char* utf8) { return plat::Utf8ToSjis(utf8); }

// Directions follow the numeric keypad: 7 8 9 above, 4 and 6 at the sides, 1 2 3 below, and 0 for
// the same area.
TEST(KeypadDirection, NamesTheNeighbourSides)
{
    struct Case {
        int dx, dy, keypad;
    };
    // Beyond the direct neighbours the larger distance decides: (-3, 1) is mostly left and gives
    // 4, (1, 2) is mostly down and gives 2. Only equal distances such as (2, -2) give a diagonal,
    // here 9.
    const Case cases[] = {{0, 0, 0},  {-1, 0, 4}, {1, 0, 6},  {0, -1, 8}, {0, 1, 2},   {-1, -1, 7}, {-1, 1, 1},
                          {1, -1, 9}, {1, 1, 3},  {-3, 1, 4}, {1, 2, 2},  {2, -2, 9}, {-2, 2, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(GetKeypadDirection(3, 3, 3 + c.dx, 3 + c.dy), c.keypad) << c.dx << "," << c.dy;
}

// A camp with a division that did not move in defends, and arrivals then attack. If everybody
// arrived, the roles become an encounter. The title word follows the player's role, so without a
// player division it is the neutral fourth word.
TEST_F(AreaBattleSetup, RolesAndTitleWordsFollowWhoHeldTheArea)
{
    struct Case {
        const char* what;
        bool playerHolds, otherHolds, playerThere;
        int playerRole, otherRole;
        const char* word;
    };
    const Case cases[] = {
        {"player defends", true, false, true, kRoleDefender, kRoleAttacker, "防衛作戦"},
        {"player attacks", false, true, true, kRoleAttacker, kRoleDefender, "侵攻作戦"},
        {"both arrived", false, false, true, kRoleEncounter, kRoleEncounter, "遭遇戦"},
        {"player elsewhere", false, true, false, kRoleNone, kRoleDefender, "戦線"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the divisions of the previous case must go before new
        // ones are placed.
        std::memset(Divisions, 0, sizeof(Division) * kDivisionCount);
        Division& other = AddDivision(2, 2, kDivisionArmy, kArea);
        // A division counts as holding the area unless CameFrom gives it another origin.
        if (!c.otherHolds) CameFrom(other, kArea + 1);
        AddDivision(3, 3, kDivisionArmy, kArea);  // a second holder found later does not defend
        CameFrom(Divisions[2], kArea - 8);
        if (c.playerThere) {
            Division& mine = AddDivision(1, kPlayer, kDivisionArmy, kArea);
            if (!c.playerHolds) CameFrom(mine, kArea - 1);
        }
        SetupAreaBattle(kArea, kPlayer);
        EXPECT_EQ(TheBattleRecord.camps[kPlayer - 1].role, c.playerRole);
        EXPECT_EQ(TheBattleRecord.camps[1].role, c.otherRole);
        // The title is the area's name followed directly by the word for the player's role.
        EXPECT_EQ(Title(), Sjis("A27") + Sjis(c.word));
        EXPECT_EQ(TheBattleRecord.area, kArea);
        EXPECT_EQ(TheBattleRecord.turnLimit, kDefaultTurnLimit);
        EXPECT_EQ(TheGameState.turnLimit, kDefaultTurnLimit);
        EXPECT_EQ(TheBattleRecord.camps[4].role, kRoleNone);
    }
}

// Entry order matters: a carrier is followed at once by its cargo, and the cargo gets no second
// entry of its own although it stands in the same area.
TEST_F(AreaBattleSetup, EntriesTakeTheSideTheDivisionCameFromAndCarryTheirCargo)
{
    AddDivision(1, kPlayer, kDivisionArmy, kArea);
    Division& enemy = AddDivision(2, 2, kDivisionNavy, kArea);
    // 27 + 9 = 36 is column 4, row 4, which is keypad side 3.
    CameFrom(enemy, kArea + 9);  // below right
    AddDivision(3, 2, kDivisionArmy, kArea);
    Carry(2, 3);
    SetupAreaBattle(kArea, kPlayer);
    ASSERT_EQ(CountEntries(), 3);
    EXPECT_EQ(Entry(0).division, 1);
    EXPECT_EQ(Entry(0).side, 0);
    EXPECT_EQ(Entry(1).division, 2);
    EXPECT_EQ(Entry(1).side, 3);
    EXPECT_EQ(Entry(2).division, 3);  // the carried one, right after its carrier
    EXPECT_EQ(Entry(2).camp, 2);
    // The cargo takes its carrier's side; division 3 itself has no origin set.
    EXPECT_EQ(Entry(2).side, 3);
    EXPECT_EQ(Divisions[2].entrySide, 3);
    for (int i = 0; i < 3; ++i) {
        // Arrival turn 0 and fromSide 0 mark a division that is present from the start. Only
        // reinforcements from a neighbour carry other values.
        EXPECT_EQ(Entry(i).arrivalTurn, 0);
        EXPECT_EQ(Entry(i).fromSide, 0);
    }
}

TEST_F(AreaBattleSetup, TitleLeavesOutHalfACharacterAtTheEndOfAFullName)
{
    // Nineteen letters and the lead byte of "戦": the field cuts the character in two.
    std::string name(19, 'N');
    // Shift-JIS needs two bytes for this character; only the first is appended, which makes the
    // name 20 bytes long.
    name += Sjis("戦")[0];
    // The copy fills the whole field and leaves no terminator, so a reader has to stop at the
    // field's size.
    std::memcpy(Areas[kArea].name, name.data(), sizeof(Area::name));
    Areas[kArea].owner = 7;  // the byte after the name is not read as text
    AddDivision(1, kPlayer, kDivisionArmy, kArea);
    SetupAreaBattle(kArea, kPlayer);
    EXPECT_EQ(Title(), std::string(19, 'N') + Sjis("防衛作戦"));
}

// One reinforcement case: a player's division of the given type stands on the keypad side of the
// battle area, whose three link masks are set as listed. The text in what also becomes the test's
// name.
struct JoinCase {
    const char* what;
    int keypad;
    int type;
    uint8_t land, sea, road;
    bool joins;
};

class Reinforcements : public AreaBattleFixture, public ::testing::WithParamInterface<JoinCase> {};

// Divisions 1 and 2 make the area a battle between two camps; division 5 is the candidate next
// door. Its side and its fromSide must both name the neighbour it stands in.
TEST_P(Reinforcements, JoinByTypeAndLink)
{
    const JoinCase& c = GetParam();
    AddDivision(1, kPlayer, kDivisionArmy, kArea);
    AddDivision(2, 2, kDivisionArmy, kArea);
    CameFrom(Divisions[1], kArea + 1);
    Areas[kArea].landLinks = c.land;
    Areas[kArea].seaLinks = c.sea;
    Areas[kArea].roadLinks = c.road;
    // The keypad number is seen from the battle area: 6 gives area 28, 1 gives area 34.
    const int from = GetKeypadNeighbourArea(kArea, c.keypad);
    AddDivision(5, kPlayer, c.type, from);
    SetupAreaBattle(kArea, kPlayer);
    const int entry = EntryOf(5);
    // EntryOf answers -1 for a division without an entry, so the comparison covers both outcomes.
    ASSERT_EQ(entry >= 0, c.joins);
    if (!c.joins) return;
    EXPECT_EQ(Entry(entry).side, c.keypad);
    EXPECT_EQ(Entry(entry).fromSide, c.keypad);
    // The exact turn is left open; any value from 2 to 7 passes.
    EXPECT_GE(Entry(entry).arrivalTurn, 2);
    EXPECT_LE(Entry(entry).arrivalTurn, 7);
    EXPECT_EQ(Divisions[4].entrySide, c.keypad);
}

// Diagonally only the air force and naval air join, whatever the links say. Straight on, these
// need no link and neither does a naval helicopter division, while an army needs a land or road
// link on that very side and a navy a sea link. The left side is special: bit 0x10 or bit 0x80
// alone is enough to count as a link.
INSTANTIATE_TEST_SUITE_P(
    ByTypeAndLink, Reinforcements,
    ::testing::Values(JoinCase{"diagonal army", 1, kDivisionArmy, 0xFF, 0xFF, 0xFF, false},
                      JoinCase{"diagonal navy", 9, kDivisionNavy, 0xFF, 0xFF, 0xFF, false},
                      JoinCase{"diagonal air force", 7, kDivisionAirForce, 0, 0, 0, true},
                      JoinCase{"diagonal naval air", 3, kDivisionNavalAir, 0, 0, 0, true},
                      JoinCase{"diagonal naval heli", 3, kDivisionNavalHeli, 0xFF, 0xFF, 0xFF, false},
                      JoinCase{"army over land", 6, kDivisionArmy, kLinkRight, 0, 0, true},
                      JoinCase{"army over road", 2, kDivisionArmy, 0, 0, kLinkDown, true},
                      JoinCase{"army over sea only", 8, kDivisionArmy, 0, kLinkUp, 0, false},
                      JoinCase{"army, other side's link", 8, kDivisionArmy, kLinkDown, 0, 0, false},
                      JoinCase{"navy over sea", 8, kDivisionNavy, 0, kLinkUp, 0, true},
                      JoinCase{"navy over land only", 6, kDivisionNavy, kLinkRight, 0, kLinkRight, false},
                      JoinCase{"air force unlinked", 2, kDivisionAirForce, 0, 0, 0, true},
                      JoinCase{"naval heli unlinked", 6, kDivisionNavalHeli, 0, 0, 0, true},
                      JoinCase{"left over bit 8", 4, kDivisionArmy, kLinkLeft, 0, 0, true},
                      JoinCase{"left over bit 4 alone", 4, kDivisionArmy, 0x10, 0, 0, true},
                      JoinCase{"left over bit 7 alone", 4, kDivisionNavy, 0, 0x80, 0, true},
                      JoinCase{"left, down link only", 4, kDivisionArmy, kLinkDown, 0, kLinkDown, false}),
    [](const ::testing::TestParamInfo<JoinCase>& param) {
        std::string name = param.param.what;
        // Parameter names may hold only letters, digits and underscores, so "left over bit 8"
        // becomes left_over_bit_8. The cast is needed because isalnum is undefined for negative
        // char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The absent divisions are air forces wherever possible, because those need no link: what keeps
// them out is then the contest or the missing camp. The last check fixes the order: division 6
// comes from side 1 and is entered before division 5 from side 2, although its number is higher.
TEST_F(AreaBattleSetup, NoReinforcementFromAContestedNeighbourOrForAnAbsentCamp)
{
    AddDivision(1, kPlayer, kDivisionArmy, kArea);
    AddDivision(2, 2, kDivisionArmy, kArea);
    CameFrom(Divisions[1], kArea + 1);
    AddDivision(3, kPlayer, kDivisionAirForce, kArea - 8);
    // The neighbour above is itself contested, which ties division 3 down.
    Areas[kArea - 8].flags |= kAreaContested;
    AddDivision(4, 3, kDivisionAirForce, kArea + 8);  // camp 3 has nobody in the area
    AddDivision(5, kPlayer, kDivisionAirForce, kArea + 8);
    AddDivision(6, 2, kDivisionAirForce, kArea + 7);
    AddDivision(7, 2, kDivisionArmy, kArea + 16);  // two areas away
    SetupAreaBattle(kArea, kPlayer);
    EXPECT_EQ(EntryOf(3), -1);
    EXPECT_EQ(EntryOf(4), -1);
    EXPECT_EQ(EntryOf(7), -1);
    EXPECT_GE(EntryOf(5), 0);
    EXPECT_GE(EntryOf(6), 0);
    EXPECT_EQ(TheBattleRecord.camps[2].role, kRoleNone);
    // Keypad order: the division from below (2) before the one from below left... (1) comes first.
    EXPECT_LT(EntryOf(6), EntryOf(5));
}

// A carrier and its cargo form one arrival: adjacent entries, the same turn and the same side.
TEST_F(AreaBattleSetup, ReinforcementsBringTheirCargoOnTheSameTerms)
{
    AddDivision(1, kPlayer, kDivisionArmy, kArea);
    AddDivision(2, 2, kDivisionArmy, kArea);
    CameFrom(Divisions[1], kArea + 1);
    AddDivision(5, kPlayer, kDivisionNavalHeli, kArea + 1);
    AddDivision(6, kPlayer, kDivisionArmy, kArea + 1);
    Carry(5, 6);
    SetupAreaBattle(kArea, kPlayer);
    const int carrier = EntryOf(5);
    ASSERT_GE(carrier, 0);
    ASSERT_EQ(EntryOf(6), carrier + 1);
    EXPECT_EQ(Entry(carrier + 1).arrivalTurn, Entry(carrier).arrivalTurn);
    EXPECT_EQ(Entry(carrier + 1).fromSide, 6);
    // Two divisions in the area, the carrier and its cargo make four; a separate entry for
    // division 6 would make five.
    EXPECT_EQ(CountEntries(), 4);  // the carried army came with its carrier, not on its own
}

// Entries are given out until the record is full, and what comes after is dropped: cargo, a
// reinforcement and a division standing in the area alike.
TEST_F(AreaBattleSetup, TheRecordHoldsAtMostThirtyTwoEntries)
{
    // Odd numbers go to the player, even ones to camp 2. The divisions hold no troops, since only
    // their entries count here.
    for (int no = 1; no <= 31; ++no) AddDivision(no, no % 2 ? kPlayer : 2, kDivisionArmy, kArea, 0);
    AddDivision(32, kPlayer, kDivisionArmy, kArea, 0);
    AddDivision(33, kPlayer, kDivisionArmy, kArea, 0);
    Carry(32, 33);  // the 32nd entry is written; its cargo no longer fits
    AddDivision(40, kPlayer, kDivisionAirForce, kArea + 1, 0);
    AddDivision(41, 2, kDivisionArmy, kArea, 0);
    SetupAreaBattle(kArea, kPlayer);
    EXPECT_EQ(CountEntries(), kParticipantCount);
    EXPECT_EQ(Entry(31).division, 32);
    EXPECT_EQ(EntryOf(33), -1);
    EXPECT_EQ(EntryOf(40), -1);
    EXPECT_EQ(EntryOf(41), -1);
}

// Setting up a battle also changes the divisions and troops: the strength is stored in the
// division, and a deployed troop loses its deployed and garrison bits but keeps the others.
TEST_F(AreaBattleSetup, StrengthsAreStoredAndTroopsTakenOffTheMap)
{
    // Three troops against one make the stored strengths differ.
    AddDivision(1, kPlayer, kDivisionArmy, kArea, 3);
    AddDivision(2, 2, kDivisionArmy, kArea, 1);
    CameFrom(Divisions[1], kArea + 1);
    Troops[0].flag = kTroopDeployed | kTroopInGarrison | kTroopActed;
    Troops[1].flag = kTroopCarried;  // not on the map: kept as it is
    SetupAreaBattle(kArea, kPlayer);
    EXPECT_EQ(Divisions[0].strength, GetDivisionPower(0));
    EXPECT_GT(Divisions[0].strength, Divisions[1].strength);
    EXPECT_EQ(Troops[0].flag, kTroopActed);
    EXPECT_EQ(Troops[1].flag, kTroopCarried);
}

// ---- the battle map ----

class BattleMapCut : public AreaBattleFixture {
protected:
    static void World(int x, int y, uint8_t code) { WorldMapBytes[y * kWorldSize + x] = code; }
    static uint32_t Cell(int x, int y) { return BattleMapCells[y * kBattleMapSize + x]; }
    // One bit for each neighbour a road or railway leads to: bit 0 is left, bit 1 down-left, bit 3
    // right.
    static int Lines(int x, int y) { return int((Cell(x, y) & kCellLineMask) >> kCellLineShift); }
    // Enters a building in the world list and puts its kind, with a road, on the map hex. The cut
    // reads both, so they must agree.
    static void AddWorldBuilding(int i, int kind, int durability, int x, int y)
    {
        WorldBuildings[i] = WorldBuilding{uint8_t(kind), uint8_t(durability), uint8_t(x), uint8_t(y)};
        World(x, y, uint8_t(kind | kWorldRoad));
    }
    // BuildBattleMap takes the area from the battle record, so that has to be set first. It
    // answers 0 on success.
    static void CutAt(int area)
    {
        TheBattleRecord.area = int8_t(area);
        EXPECT_EQ(BuildBattleMap(), 0);
    }
};

// The window starts 16 hexes before the area's first hex. For area 0 that is (-16, -16), so cell
// (16, 16) is world hex (0, 0) and cell (15, 15) lies outside the world.
TEST_F(BattleMapCut, TheWorldsEdgeGivesEmptyHexesAndNoLinesOutward)
{
    World(0, 0, kPlain | kWorldRoad);
    World(1, 0, kPlain | kWorldRoad);
    World(0, 1, kForest | kWorldRailway);
    World(0, 2, kForest | kWorldRailway);
    CutAt(0);
    EXPECT_EQ(Cell(15, 15), 0u);
    EXPECT_EQ(Cell(0, 40), 0u);
    EXPECT_EQ(Cell(16, 16) & kCellCodeMask, uint32_t(kPlain | kWorldRoad));
    EXPECT_EQ(Lines(16, 16), 1 << 3);            // right only: nothing beyond the edge
    EXPECT_EQ(Lines(17, 16), 1 << 0);            // left
    // The hexes above carry only roads, so the railway does not join them; lines connect like with
    // like.
    EXPECT_EQ(Lines(16, 17), 1 << 1);            // railway: down-left from an odd row is (0, +1)
    // For area 9, column 1 and row 1, the origin is 32 - 16 = 16. Cell (0, 0) was empty in the
    // first cut and must now be overwritten.
    World(16, 16, kForest);
    CutAt(9);  // origin (16, 16): the whole window lies in the world
    EXPECT_EQ(Cell(0, 0), uint32_t(kForest));
    EXPECT_EQ(Cell(63, 63), uint32_t(kPlain));
}

// The middle hex has a railway neighbour on the right and a road neighbour on the left. Only the
// left bit is set, since a hex with both is linked as a road.
TEST_F(BattleMapCut, RoadWinsOverRailwayOnAHexWithBoth)
{
    World(100, 100, kPlain | kWorldRoad | kWorldRailway);
    World(101, 100, kPlain | kWorldRailway);
    World(99, 100, kPlain | kWorldRoad);
    CutAt(27);  // origin (80, 80)
    EXPECT_EQ(Lines(20, 20), 1 << 0);
}

// A capital building keeps its kind only if it stands in the area being fought over and that area
// is a capital. Otherwise its kind rises by 4: 33 becomes 37, 32 becomes 36 and 35 becomes 39.
TEST_F(BattleMapCut, CapitalsOutsideTheOwnCapitalAreaBecomeCities)
{
    struct Case {
        bool capitalArea;
        int x, y;  // world hex; area 27 covers 96..127
        int kind;
    };
    // The third and fourth hexes lie inside the window but in areas 26 and 35, so the capital of
    // area 27 does not protect them.
    const Case cases[] = {{true, 100, 100, 33}, {false, 100, 100, 37}, {true, 90, 100, 36}, {true, 100, 130, 39}};
    for (const Case& c : cases) {
        // The trace packs the hex into one number: 90100 is (90, 100).
        SCOPED_TRACE(c.x * 1000 + c.y);
        std::memset(WorldBuildings, 0, sizeof(WorldBuilding) * kWorldBuildingCount);
        Areas[27].capitalOf = c.capitalArea ? 3 : 0;
        const int startKind = c.kind == 33 || c.kind == 37 ? 33 : c.kind == 36 ? 32 : 35;
        AddWorldBuilding(0, startKind, 120, c.x, c.y);
        CutAt(27);
        const int bx = c.x - 80;
        const int by = c.y - 80;
        EXPECT_EQ(Buildings[0].kind, c.kind);
        EXPECT_EQ(Cell(bx, by) & kCellCodeMask, uint32_t(c.kind | kWorldRoad));
        // The cell holds the building's index plus one, so 0 can mean no building.
        EXPECT_EQ((Cell(bx, by) >> kCellBuildingShift) & 0xFF, 1u);
        EXPECT_EQ(Buildings[0].durability, 120);
        EXPECT_EQ(Buildings[0].occupyLeft, 120);
    }
}

// The owner comes from the area the hex lies in, not from the battle area: (130, 100) is in area
// 28, (100, 90) in area 19. Capacity falls with durability, and the garrison's accepts mask
// follows what the building kind can hold.
TEST_F(BattleMapCut, BuildingsTakeTheOwnerOfTheirAreaAndGarrisonsByHolding)
{
    constexpr int kAirfieldKind = 52;
    constexpr int kPortKind = 56;
    HexNames[kAirfieldKind].holding = kHoldsAirfield;
    HexNames[kPortKind].holding = kHoldsPort | kHoldsDepot;
    Areas[27].owner = 1;
    Areas[28].owner = 2;
    Areas[19].owner = 3;
    struct Case {
        int kind, durability, x, y, owner, capacity;
        uint8_t accepts;
    };
    // The pairs sit on both sides of the capacity steps: 200 gives 8 and 199 gives 6, 100 gives 6
    // and 99 gives 4, 50 gives 4 and 49 gives 2. The two masks of a port with a depot are the same
    // value, 0x60 | 0x9C = 0xFC.
    const Case cases[] = {
        {kAirfieldKind, 200, 100, 100, 1, 8, 0x07}, {kAirfieldKind, 199, 130, 100, 2, 6, 0x07},
        {kPortKind, 100, 100, 90, 3, 6, 0x60 | 0x9C}, {kPortKind, 99, 100, 101, 1, 4, 0xFC},
        {kAirfieldKind, 50, 101, 101, 1, 4, 0x07},  {kAirfieldKind, 49, 102, 101, 1, 2, 0x07},
    };
    int i = 0;
    for (const Case& c : cases) AddWorldBuilding(i++, c.kind, c.durability, c.x, c.y);
    AddWorldBuilding(i++, 40, 150, 110, 110);  // a factory holds no troops
    AddWorldBuilding(i++, 40, 150, 30, 30);    // outside the window
    // Skipping one index leaves an empty entry, and the list ends at the first of these.
    AddWorldBuilding(i + 1, 40, 150, 111, 111);  // after the end of the list
    CutAt(27);
    for (int b = 0; b < int(std::size(cases)); ++b) {
        SCOPED_TRACE(b);
        const Case& c = cases[b];
        EXPECT_EQ(Buildings[b].owner, c.owner);
        // A building refers to its garrison by index plus one, 0 meaning none, while a garrison
        // refers back by plain index.
        ASSERT_EQ(Buildings[b].garrison, b + 1);
        const Garrison& g = Garrisons[b];
        EXPECT_EQ(g.owner, c.owner);
        EXPECT_EQ(g.building, b);
        EXPECT_EQ(g.capacity, c.capacity);
        EXPECT_EQ(g.accepts, c.accepts);
    }
    EXPECT_EQ(Buildings[6].kind, 40);
    EXPECT_EQ(Buildings[6].garrison, 0);
    // The building outside the window takes no slot, so the one after the factory stays empty.
    EXPECT_EQ(Buildings[7].kind, 0);
    EXPECT_EQ(Garrisons[6].capacity, 0);
}

// Both tables have a fixed size: buildings past the garrison limit still appear on the map but
// hold no troops, and buildings past the building limit are left out.
TEST_F(BattleMapCut, AtMostOneHundredTwentyEightBuildingsAndFortyGarrisons)
{
    constexpr int kAirfieldKind = 52;
    HexNames[kAirfieldKind].holding = kHoldsAirfield;
    // The buildings fill the window row by row, 64 to a row. Index 128 lands on (80, 82), which is
    // cell (0, 2).
    for (int i = 0; i < 130; ++i) AddWorldBuilding(i, kAirfieldKind, 100, 80 + i % 64, 80 + i / 64);
    CutAt(27);
    EXPECT_EQ(Buildings[kBuildingCount - 1].kind, kAirfieldKind);
    EXPECT_EQ(Buildings[39].garrison, 40);
    EXPECT_EQ(Buildings[40].garrison, 0);
    EXPECT_EQ((Cell(0, 2) >> kCellBuildingShift) & 0xFF, 0u);  // building 129 was not taken
}

}  // namespace
}  // namespace campaign_test

namespace campaign_test {
namespace {

// The player holds the area against camp 2, which came from the right, and a helicopter division
// with an army aboard can join from the left. The contested flag is what lets the menu open.
class BattleMenuFlow : public AreaBattleFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up only leaves that function; the wrapper stops this one
        // as well, so nothing is placed on a broken fixture.
        ASSERT_NO_FATAL_FAILURE(AreaBattleFixture::SetUp());
        AddDivision(1, kPlayer, kDivisionArmy, kArea);
        AddDivision(2, 2, kDivisionArmy, kArea);
        CameFrom(Divisions[1], kArea + 1);
        AddDivision(3, kPlayer, kDivisionNavalHeli, kArea - 1);
        AddDivision(4, kPlayer, kDivisionArmy, kArea - 1);
        Carry(3, 4);
        Areas[kArea].flags |= kAreaContested;
    }
};

// Without the contested flag the answer is the same as for choosing area data, yet neither the
// dialog nor the data window opens and the phase stays.
TEST_F(BattleMenuFlow, AnAreaWithoutContestShowsNoMenu)
{
    Areas[kArea].flags = 0;
    EXPECT_EQ(ShowBattleMenu(nullptr, kArea), kBattleMenuAreaData);
    EXPECT_FALSE(headless::UiRecorder().Saw("RunBattleMenuDialog"));
    EXPECT_FALSE(headless::UiRecorder().Saw("OpenDataInfoWin"));
    EXPECT_EQ(TheGameState.phase, kPhaseExecute);
}

// Refusing a reinforcement in the menu removes its entry when the battle starts; the other entries
// remain.
TEST_F(BattleMenuFlow, StartingBuildsTheMapAndEntersTheTacticsPhaseWithoutTheRefused)
{
    headless::TheBattleMenuScript().refused = {3};
    EXPECT_EQ(ShowBattleMenu(nullptr, kArea), kBattleMenuStart);
    EXPECT_EQ(TheGameState.phase, kPhaseTactics);
    EXPECT_EQ(EntryOf(3), -1);
    EXPECT_EQ(EntryOf(4), -1) << "the carried division is refused with its carrier";
    EXPECT_GE(EntryOf(2), 0);
    EXPECT_EQ(BattleMapCells[0] & kCellCodeMask, uint32_t(kPlain));
    EXPECT_TRUE(headless::UiRecorder().Saw("SetStatusText: 地形把握マップ作成中"));
    EXPECT_TRUE(headless::UiRecorder().Saw("FrameOpenViewMap"));
}

// Opening the menu already sets up the battle record, so the reinforcement is entered even when no
// battle follows.
TEST_F(BattleMenuFlow, CancelAndAreaDataStartNoBattle)
{
    struct Case {
        int answer;
        bool dataWindow;
    };
    for (const Case c : {Case{kBattleMenuCancel, false}, Case{kBattleMenuAreaData, true}}) {
        // The recorder would otherwise still hold the calls of the previous case.
        headless::UiRecorder().Clear();
        headless::TheBattleMenuScript().result = c.answer;
        EXPECT_EQ(ShowBattleMenu(nullptr, kArea), c.answer);
        EXPECT_EQ(TheGameState.phase, kPhaseExecute);
        EXPECT_EQ(headless::UiRecorder().Saw("OpenDataInfoWin: 1,27"), c.dataWindow);
        EXPECT_GE(EntryOf(3), 0) << "nothing is removed without a start";
    }
}

}  // namespace
}  // namespace campaign_test

namespace campaign_test {
namespace {

/// Under fog of war the battle map's marks and the troops' sight bits are rebuilt by a load;
/// every change of the whole map leaves them as a load would make them, so a game saved then
/// and loaded again saves alike.
class FogAfterMapChanges : public AreaBattleFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AreaBattleFixture::SetUp());
        TheSettings.gameMode1 = kGameFog;
        // The capitals lie in opposite corners, away from the battle. A camp stores its capital as
        // area number plus one, because 0 means it has none.
        for (const auto& [camp, area] : {std::pair{kPlayer, 0}, std::pair{2, 63}}) {
            Camps[camp - 1].capitalArea = uint8_t(area + 1);
            Areas[area].capitalOf = uint8_t(camp);
            Areas[area].owner = uint8_t(camp);
        }
        AddDivision(1, kPlayer, kDivisionArmy, kFogArea, 2);
        CameFrom(AddDivision(2, 2, kDivisionArmy, kFogArea, 2), kFogArea + 1);
        Areas[kFogArea].flags |= kAreaContested;
    }

    /// The game block equals itself after the rebuild a load makes.
    static void ExpectAsALoadLeavesIt()
    {
        // The copy has to be taken before the rebuild, which works on the game block in place.
        // Equal bytes then mean that the rebuild found nothing to change.
        const auto before = std::make_unique<GameBlock>(GameData);
        RebuildSightForViewer();
        EXPECT_EQ(std::memcmp(before.get(), &GameData, sizeof(GameBlock)), 0);
    }

    static constexpr int kFogArea = 27;
};

TEST_F(FogAfterMapChanges, TheBattleStartSeesAsALoadDoes)
{
    ASSERT_EQ(ShowBattleMenu(nullptr, kFogArea), kBattleMenuStart);
    ASSERT_EQ(TheGameState.phase, kPhaseTactics);
    ExpectAsALoadLeavesIt();
}

// Ending the battle replaces the whole map once more, this time with the player as winner, and the
// sight data must follow that change too.
TEST_F(FogAfterMapChanges, TheClearedMapOfAnEndedBattleSeesAsALoadDoes)
{
    ASSERT_EQ(ShowBattleMenu(nullptr, kFogArea), kBattleMenuStart);
    EndAreaBattle(kPlayer);
    ExpectAsALoadLeavesIt();
}

// The contested area is resolved automatically, without the menu. The run starts from the others
// phase and must reach the strategy phase of the new week before the comparison means anything.
TEST_F(FogAfterMapChanges, TheNewWeekAfterTheResolutionSeesAsALoadDoes)
{
    TheGameState.phase = kPhaseOthers;
    RunAreaProcessing();
    ASSERT_EQ(TheGameState.phase, kPhaseStrategy);
    ExpectAsALoadLeavesIt();
}

}  // namespace
}  // namespace campaign_test
