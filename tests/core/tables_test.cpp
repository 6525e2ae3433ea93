// The game tables: file layout, memory blocks, clear operations and name tables.
#include <cstddef>
#include <cstring>

#include "data/game_block.h"
#include "data/name_tables.h"
#include "tests/core/tables_fixture.h"

namespace {

// The tables are read and written as raw memory, so a field that moves would make existing files
// load wrongly without any error. Adding, resizing or reordering fields shifts everything behind
// them: `slots` at 84 and `packs` at 114 leave exactly 30 bytes between them.
TEST(GameBlockLayout, FieldsSitAtTheirFileOffsets)
{
    struct Field {
        const char* name;
        size_t offset;
        size_t expected;
    };
    // The expected offsets are written out as numbers, not derived from the structures, since a
    // derived value would move along with the mistake.
    const Field fields[] = {
        {"Camp.budget", offsetof(Camp, budget), 28},
        {"Camp.troopSerial", offsetof(Camp, troopSerial), 44},
        {"Division.strength", offsetof(Division, strength), 38},
        {"Troop.look", offsetof(Troop, look), 12},
        {"Troop.def_fuel", offsetof(Troop, def_fuel), 32},
        {"Troop.t", offsetof(Troop, t), 44},
        {"Troop.trcno", offsetof(Troop, trcno), 54},
        {"Troop.taget", offsetof(Troop, taget), 62},
        {"Troop.umax", offsetof(Troop, umax), 66},
        {"Troop.hp", offsetof(Troop, hp), 70},
        {"TroopName.fightMembers", offsetof(TroopName, fightMembers), 18},
        {"Pilot.battles", offsetof(Pilot, battles), 28},
        {"BattleRecord.camps", offsetof(BattleRecord, camps), 48},
        {"BattleRecord.participants", offsetof(BattleRecord, participants), 144},
        {"HistoryLog.entries", offsetof(HistoryLog, entries), 68},
        {"UnitType.devCost", offsetof(UnitType, devCost), 44},
        {"UnitType.cargoClass", offsetof(UnitType, cargoClass), 60},
        {"UnitType.moveType", offsetof(UnitType, moveType), 78},
        {"UnitType.slots", offsetof(UnitType, slots), 84},
        {"UnitType.packs", offsetof(UnitType, packs), 114},
        {"Weapon.attackHit", offsetof(Weapon, attackHit), 24},
        {"Mark.strength", offsetof(Mark, strength), 32},
        {"MoveType.terrainCost", offsetof(MoveType, terrainCost), 24},
        {"UnitIndex.price", offsetof(UnitIndex, price), 28},
    };
    // The checks don't stop at the first failure, so one run names every listed field that has
    // shifted.
    for (const Field& f : fields)
        EXPECT_EQ(f.offset, f.expected) << f.name;
}

// ---------------------------------------------------------------------------------------------
// Memory blocks
// ---------------------------------------------------------------------------------------------

using DataBlockTest = GameTablesTest;

// Looks at raw bytes, so padding between fields must be zero too, which a comparison field by
// field would not notice. A size of zero answers true.
bool IsAllZero(const void* data, size_t bytes)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i)
        if (p[i] != 0)
            return false;
    return true;
}

TEST_F(DataBlockTest, AllocAnswersByKind)
{
    // Valid kinds run from 0 to kDataBlockKinds - 1, that is 0 to 8; the values just outside on
    // both sides are refused.
    EXPECT_EQ(AllocDataBlock(9), kAllocBadKind);
    EXPECT_EQ(AllocDataBlock(-1), kAllocBadKind);
    // The fixture has already allocated all the blocks, so a further request reports that and does
    // nothing more.
    for (int kind = 0; kind < kDataBlockKinds; ++kind)
        EXPECT_EQ(AllocDataBlock(kind), kAllocAlready) << kind;

    // Freeing sets the table pointer to null, which is how code can tell that a block is absent.
    FreeDataBlock(kBlockTroop);
    EXPECT_EQ(Troops, nullptr);
    EXPECT_EQ(AllocDataBlock(kBlockTroop), kAllocDone);
    EXPECT_NE(Troops, nullptr);

    // One kind can own several tables: this one takes UnitTypes and Marks away together and brings
    // them back with a single allocation.
    FreeDataBlock(kBlockTypeData);
    EXPECT_EQ(UnitTypes, nullptr);
    EXPECT_EQ(Marks, nullptr);
    EXPECT_EQ(AllocDataBlock(kBlockTypeData), kAllocDone);
    EXPECT_NE(UnitTypes, nullptr);
    EXPECT_NE(HexNames, nullptr);
    // Neither a refused kind nor a repeated request may bring up a message; callers get only the
    // answer.
    EXPECT_FALSE(headless::UiRecorder().Saw("ShowGameMessage"));
}

// Allocating is not a way to clear: a block that exists keeps its data. To get zeros, free it
// first, as ResetGameTables does.
TEST_F(DataBlockTest, SecondAllocKeepsContent)
{
    Troops[0].camp = 3;
    UnitTypes[0].price = 77;
    EXPECT_EQ(AllocDataBlock(kBlockTroop), kAllocAlready);
    EXPECT_EQ(AllocDataBlock(kBlockTypeData), kAllocAlready);
    EXPECT_EQ(Troops[0].camp, 3);
    EXPECT_EQ(UnitTypes[0].price, 77);
}

TEST_F(DataBlockTest, FreshBlocksAreZero)
{
    // Values are planted first so that the zeros found later must come from the new allocation and
    // not from the fixture's reset.
    Areas[5].owner = 2;
    BattleMapCells[100] = 0xFFFFFFFF;
    Marks[3].strength = 9;
    for (int kind : {kBlockMap, kBlockBattleMap, kBlockTypeData}) {
        FreeDataBlock(kind);
        AllocDataBlock(kind);
    }
    EXPECT_TRUE(IsAllZero(Areas, sizeof(Area) * kAreaCount));
    EXPECT_TRUE(IsAllZero(BattleMapCells, sizeof(uint32_t) * kBattleCells));
    EXPECT_TRUE(IsAllZero(Marks, sizeof(Mark) * kMarkCount));
    EXPECT_TRUE(IsAllZero(UnitTypes, sizeof(UnitType) * kUnitTypeCount));
}

TEST_F(DataBlockTest, TablesAreTheFileImage)
{
    // The file reader and writer copy GameData whole: the pointers must reach into it.
    Troops[861].camp = 4;
    // Written through the table pointer here and read back through GameData below; if a table had
    // storage of its own, saving would write stale data.
    History->count = 7;
    Camps[7].budget = 123456;
    TheGameState.phase = kPhaseTactics;
    EXPECT_EQ(GameData.troops[861].camp, 4);
    EXPECT_EQ(GameData.history.count, 7);
    EXPECT_EQ(GameData.camps[7].budget, 123456);
    EXPECT_EQ(GameData.gameState.phase, kPhaseTactics);
    // The header must sit at the very start of the image. The casts allow two different pointer
    // types to be compared by address.
    EXPECT_EQ(static_cast<void*>(GameHeader), static_cast<void*>(&GameData));
}

TEST_F(DataBlockTest, FreeOfOtherKindsDoesNothing)
{
    FreeDataBlock(9);
    FreeDataBlock(-3);
    // A kind outside the range must be ignored, not wrapped or clamped onto one of the real
    // blocks.
    for (int kind = 0; kind < kDataBlockKinds; ++kind)
        EXPECT_TRUE(IsDataBlockAllocated(kind)) << kind;
}

// ---------------------------------------------------------------------------------------------
// Clear operations
// ---------------------------------------------------------------------------------------------

using ClearTest = GameTablesTest;

TEST_F(ClearTest, BattleClearKeepsTheHistory)
{
    // History entries are planted beside the battle tables because they must outlive a battle: the
    // clear runs over everything battle-related and has to stop short of them.
    History->count = 2;
    History->entries[1] = HistoryEntry{kHistoryWeekEnd, 0, 0, 4};
    History->startOwner[10] = 3;
    BattleMapCells[4095] = 0x80000021;
    TroopAtHexCells[7] = 12;
    Buildings[127].kind = 40;
    Garrisons[39].capacity = 8;
    LandRegionCells[1] = 2;
    SeaRegionCells[2] = 3;
    TheBattleRecord.turnLimit = 24;
    // The battle record is part of the clear as well, including its participant list, though it is
    // reached by name and not through a table pointer.
    TheBattleRecord.participants[31].camp = 5;

    ClearBattleMapData();

    // Sizes come from the arrays in GameData; sizeof on the table pointer would give only the size
    // of a pointer, and the check would cover a few bytes.
    EXPECT_TRUE(IsAllZero(BattleMapCells, sizeof(GameData.battleMap)));
    EXPECT_TRUE(IsAllZero(TroopAtHexCells, sizeof(GameData.troopAtHex)));
    EXPECT_TRUE(IsAllZero(Buildings, sizeof(GameData.buildings)));
    EXPECT_TRUE(IsAllZero(Garrisons, sizeof(GameData.garrisons)));
    EXPECT_TRUE(IsAllZero(LandRegionCells, sizeof(GameData.landRegions)));
    EXPECT_TRUE(IsAllZero(SeaRegionCells, sizeof(GameData.seaRegions)));
    EXPECT_TRUE(IsAllZero(&TheBattleRecord, sizeof(BattleRecord)));
    EXPECT_EQ(History->count, 2);
    EXPECT_EQ(History->entries[1].c, 4);
    EXPECT_EQ(History->startOwner[10], 3);
}

TEST_F(ClearTest, TroopClearLeavesTheTwoSpareRecords)
{
    // All records are filled, the two behind the normal troops included; the clear stops after
    // kTroopCount, so indexes 860 and 861 keep their values.
    for (int i = 0; i < kTroopRecords; ++i) {
        Troops[i].camp = 1;
        TroopNames[i].name[0] = 'A';
    }
    Divisions[127].camp = 2;
    LoadTables[254].camp = 3;
    ReservedBytes[kReservedBytes - 1] = 0x5A;
    // Commanders are not part of the troop tables, and their experience has to survive the clear.
    Pilots[1].exp = 50;

    ClearTroopTables();

    EXPECT_TRUE(IsAllZero(Troops, sizeof(Troop) * kTroopCount));
    EXPECT_TRUE(IsAllZero(TroopNames, sizeof(TroopName) * kTroopCount));
    EXPECT_EQ(Troops[860].camp, 1);  // troop 861
    EXPECT_EQ(Troops[861].camp, 1);  // troop 862
    EXPECT_EQ(TroopNames[860].name[0], 'A');
    EXPECT_EQ(TroopNames[861].name[0], 'A');
    EXPECT_TRUE(IsAllZero(Divisions, sizeof(GameData.divisions)));
    EXPECT_TRUE(IsAllZero(LoadTables, sizeof(GameData.loadTables)));
    EXPECT_TRUE(IsAllZero(ReservedBytes, kReservedBytes));
    EXPECT_EQ(Pilots[1].exp, 50);
}

TEST_F(ClearTest, DevelopClearNeedsItsBlock)
{
    DevelopLists[7].entries[127] = DevelopEntry{12, 300};
    // Freeing drops the pointer but leaves the bytes in GameData, which is why the old entry can
    // still be read there after the clear has been called.
    FreeDataBlock(kBlockDevelop);
    ClearDevelopData();  // must not touch anything
    EXPECT_EQ(GameData.developLists[7].entries[127].unitType, 12);

    AllocDataBlock(kBlockDevelop);  // zero-filled anew
    // The new block is zero already, so an entry is planted to give the second clear something to
    // erase.
    DevelopLists[3].entries[0] = DevelopEntry{5, 10};
    ClearDevelopData();
    EXPECT_TRUE(IsAllZero(DevelopLists, sizeof(GameData.developLists)));
}

TEST_F(ClearTest, ClearsWithoutTheirBlocksTouchNothing)
{
    Troops[0].camp = 6;
    Buildings[0].kind = 33;
    FreeDataBlock(kBlockTroop);
    FreeDataBlock(kBlockBattleMap);
    ClearTroopTables();
    ClearBattleMapData();
    // Read through GameData, since the table pointers are null once their blocks are freed. The
    // surviving values show that each clear checks for its block before writing.
    EXPECT_EQ(GameData.troops[0].camp, 6);
    EXPECT_EQ(GameData.buildings[0].kind, 33);
}

// ---------------------------------------------------------------------------------------------
// Name tables
// ---------------------------------------------------------------------------------------------

TEST(NameTables, EntriesAndBounds)
{
    // The table is held by reference, so the checks run on the real table, with its own count and
    // bounds handling.
    struct Case {
        const NameTable& table;
        int count;
        const char* first;
        const char* last;
    };
    // The first and last names are both given, so a missing, extra or shifted entry shows up even
    // when the count still agrees.
    const Case cases[] = {
        {PhaseNames, 6, "初期", "終了"},         {BuildingClassNames, 8, "主都", "予備"},
        {WeaponSeriesNames, 12, "なし", "台湾系"}, {RankNames, 7, "曹長", "大佐"},
        {JobNames, 5, "全般", "艦長"},           {ClimateNames, 4, "乾季", "冬季"},
        {WeatherNames, 4, "晴れ", "雪"},         {CampColorNames, 9, "白", "灰"},
        {DivisionTypeNames, 5, "陸軍", "海軍ﾍﾘ"},  {SkillTexts, 12, "対空攻撃率が20増加", "部隊経験値の増加"},
    };
    for (const Case& c : cases) {
        // Names the table in a failure message by its first entry, since the checks below are the
        // same for every row.
        SCOPED_TRACE(c.first);
        EXPECT_EQ(c.table.count, c.count);
        EXPECT_STREQ(c.table[0], c.first);
        EXPECT_STREQ(c.table[c.count - 1], c.last);
        // One past the end and one before the start both give an empty string, so a bad number
        // from game data prints nothing and does not read outside the table.
        EXPECT_STREQ(c.table[c.count], "");
        EXPECT_STREQ(c.table[-1], "");
    }
    // Skills are numbered from 1, unlike the table's own index: with 12 texts, 0 and 13 are the
    // first numbers outside and give an empty string.
    EXPECT_STREQ(SkillText(10), "消費燃料が30％減少");
    EXPECT_STREQ(SkillText(0), "");
    EXPECT_STREQ(SkillText(13), "");
}

}  // namespace
