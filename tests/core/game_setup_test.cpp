// The new-game set-up over a map, the loaded game's camp, the per-area summaries, the
// area worth, the development lists and the file preview's texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/alliances.h"
#include "data/area_summaries.h"
#include "data/file_commands.h"
#include "data/file_preview.h"
#include "data/game_files.h"
#include "data/game_setup.h"
#include "data/hex_geometry.h"
#include "data/rule_functions.h"
#include "plat/sjis.h"
#include "rules/weapon_development.h"
#include "shell/settings.h"
#include "tables_fixture.h"
#include "think/area_worth.h"

namespace {

// Building codes start at 32 and run in fours: (code - 32) / 4 is the class and the remainder the
// damage state, so 46 gives class 3, state 2.
constexpr int kCityCode = 36;      ///< class 1, undamaged
constexpr int kFactoryCode = 40;   ///< class 2
constexpr int kShipyardCode = 46;  ///< class 3, damage state 2

// TheSettings is global and outlives a test, so the fixture saves the game mode in SetUp and puts
// it back in TearDown; the fog test changes it.
class GameSetupTest : public GameTablesTest {
protected:
    void SetUp() override
    {
        GameTablesTest::SetUp();
        savedMode_ = TheSettings.gameMode1;
        // The working copies are indexed by camp number, with slot 0 spare, hence the <= bound.
        // The 0xEE filler makes an expected 0 prove that the set-up wrote the slot instead of
        // skipping it.
        for (int c = 0; c <= kCampCount; ++c) CampAllianceWork[c] = CampSeriesWork[c] = 0xEE;
        PlayerCampWork = PlayerSideMaskWork = 0;
    }
    void TearDown() override { TheSettings.gameMode1 = savedMode_; }

    static void PutBuilding(int i, int code, int durability, int x, int y)
    {
        WorldBuildings[i] = {uint8_t(code), uint8_t(durability), uint8_t(x), uint8_t(y)};
    }
    // Takes the camp number counted from 1, while Camps counts from 0. A capitalArea of 0 leaves
    // the camp out of play.
    static void PutCamp(int camp, int capitalArea, int series = 1)
    {
        Camps[camp - 1].capitalArea = uint8_t(capitalArea);
        Camps[camp - 1].series = uint8_t(series);
    }

private:
    uint16_t savedMode_ = 0;
};

TEST_F(GameSetupTest, NewGameClearsTheStateForcesHistoryAndGamePath)
{
    TheGameState.playerCamp = 3;
    TheGameState.phase = kPhaseTactics;
    TheGameState.week = 9;
    std::memcpy(GameHeader->kind, "MAP ", 4);
    Divisions[4].camp = 2;
    Troops[10].camp = 2;
    TheBattleRecord.area = 12;
    History->count = 40;
    History->entries[0].kind = kHistoryTaken;
    Areas[5].owner = 4;
    Pilots[7].skills = 0x0F;
    Pilots[7].rank = 3;
    CurrentGamePath = "old.q7d";

    EXPECT_EQ(InitNewGame(), 1);
    EXPECT_EQ(std::memcmp(GameHeader->kind, "GAME", 4), 0);
    // Comparing the whole structure also covers fields that the test did not dirty by hand.
    const GameState cleared{};
    EXPECT_EQ(std::memcmp(&TheGameState, &cleared, sizeof(cleared)), 0);
    EXPECT_EQ(Divisions[4].camp, 0);
    EXPECT_EQ(Troops[10].camp, 0);
    EXPECT_EQ(TheBattleRecord.area, 0);
    EXPECT_EQ(History->count, 0);
    EXPECT_EQ(History->entries[0].kind, 0);
    // The history is emptied, yet it records the owner each area starts with, so owner 4 of area 5
    // has to reappear here.
    EXPECT_EQ(History->startOwner[5], 4);
    EXPECT_EQ(Pilots[7].skills, 0);
    EXPECT_EQ(Pilots[7].rank, 0);
    EXPECT_TRUE(CurrentGamePath.empty());
}

TEST_F(GameSetupTest, CampsInPlayGetDefaultsAndWorkingCopies)
{
    PutCamp(1, 1, 4);
    // The working mask adds the camp's own bit, 1 << (camp - 1): 0x40 | 0x01 gives 0x41 for camp
    // 1, and an empty mask gives 0x02 for camp 2.
    Camps[0].allianceMask = 0x40;
    Camps[0].budget = 1234;  // the map's own budget is kept
    PutCamp(2, 9, 7);
    // Areas are 32 hexes wide, eight to a row, so hex (1, 33) lies in area 33 / 32 * 8 + 1 / 32 =
    // 8. The shipyard's 50 must stay out of the sum because nobody owns area 9.
    Areas[8].owner = 2;
    PutBuilding(0, kFactoryCode, 200, 1, 33);   // area 8
    PutBuilding(1, kShipyardCode, 50, 40, 40);  // area 9, unowned
    // These entries also keep the list from counting as empty. A rebuild would read the terrain,
    // where this test places nothing, and lose the factory.
    for (int i = 2; i < 20; ++i) PutBuilding(i, kCityCode, 200, i, 34);  // cities yield no industry
    // Camp 3 is out of play: its zero figures and series stay.
    Camps[2].series = 5;

    InitNewGame();
    EXPECT_EQ(Camps[0].budget, 1234);
    EXPECT_EQ(Camps[0].fuel, 10000);
    EXPECT_EQ(Camps[1].budget, 30000);
    EXPECT_EQ(Camps[1].industry, 200);
    EXPECT_EQ(Camps[1].fuel, 10000);
    EXPECT_EQ(Camps[2].budget, 0);
    EXPECT_EQ(Camps[2].industry, 0);
    EXPECT_EQ(Camps[2].fuel, 0);
    EXPECT_EQ(CampSeriesWork[1], 4);
    EXPECT_EQ(CampAllianceWork[1], 0x41);
    EXPECT_EQ(CampSeriesWork[2], 7);
    EXPECT_EQ(CampAllianceWork[2], 0x02);
    EXPECT_EQ(CampSeriesWork[3], 0);
    EXPECT_EQ(CampAllianceWork[3], 0);
    EXPECT_EQ(Camps[1].areaCount, 1);
}

TEST_F(GameSetupTest, UnnamedAreasGetTheirGridCode)
{
    // Three bytes are one two-byte Shift-JIS character and the literal's terminator.
    std::memcpy(Areas[3].name, "\x83\x7D", 3);  // a named area keeps its name
    InitNewGame();
    EXPECT_EQ(plat::SjisToUtf8(Areas[0].name), "Ａ１");
    // Letter and digit both count from the first grid position: area 9 is column 1, row 1, which
    // gives the second letter and the digit 2.
    EXPECT_EQ(plat::SjisToUtf8(Areas[9].name), "Ｂ２");
    EXPECT_EQ(plat::SjisToUtf8(Areas[63].name), "Ｈ８");
    EXPECT_EQ(std::string(Areas[3].name), "\x83\x7D");
}

TEST_F(GameSetupTest, AFilledBuildingListIsKept)
{
    for (int i = 0; i < 20; ++i) PutBuilding(i, kCityCode, 77, i, i < 15 ? 0 : 5);  // 15 on row 0
    // A rebuild would find this factory in the terrain and put it in entry 0, so the surviving
    // durability of 77 shows that the list was left alone.
    WorldMapBytes[100 * kWorldSize + 100] = kFactoryCode;
    InitNewGame();
    EXPECT_EQ(WorldBuildings[0].durability, 77);
    EXPECT_EQ(WorldBuildings[19].y, 5);
}

TEST_F(GameSetupTest, AnEmptyBuildingListIsRebuiltFromTheTerrain)
{
    // Together with the test above this pins the border: 15 entries on row 0 keep the list, 16
    // have it rebuilt.
    for (int i = 0; i < 40; ++i) PutBuilding(i, kCityCode, 9, i, i < 16 ? 0 : 7);  // 16 on row 0
    // The road bit shares the byte with the building code and must be stripped, since the expected
    // kind is the bare factory code.
    WorldMapBytes[3 * kWorldSize + 10] = kFactoryCode | kWorldRoad;
    WorldMapBytes[3 * kWorldSize + 2] = kShipyardCode;
    WorldMapBytes[200 * kWorldSize + 0] = 39;  // state 3
    WorldMapBytes[200 * kWorldSize + 1] = 31;  // natural terrain
    InitNewGame();
    // The scan runs row by row and left to right, so x 2 comes before x 10 although it was written
    // later. Durability follows the damage state: state 0 gives 200, state 2 gives 50 and state 3
    // gives 0. Code 31 lies below the first building code and gets no entry.
    const WorldBuilding expected[] = {{kShipyardCode, 50, 2, 3}, {kFactoryCode, 200, 10, 3}, {39, 0, 0, 200}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(WorldBuildings[i].kind, expected[i].kind) << i;
        EXPECT_EQ(WorldBuildings[i].durability, expected[i].durability) << i;
        EXPECT_EQ(WorldBuildings[i].x, expected[i].x) << i;
        EXPECT_EQ(WorldBuildings[i].y, expected[i].y) << i;
    }
    // The map's old entries behind the rebuilt list would otherwise count as buildings.
    for (int i = 3; i < 40; ++i) EXPECT_EQ(WorldBuildings[i].kind, 0) << i;
}

TEST_F(GameSetupTest, ARebuiltListHoldsTheFirst1024BuildingHexes)
{
    std::memset(WorldMapBytes, kCityCode, std::size_t(kWorldSize) * 5);  // 1280 hexes on rows 0..4
    InitNewGame();
    // Entry 1023 is 3 * 256 + 255, the last hex of row 3. The 256 cities of row 4 no longer fit
    // and are left out.
    EXPECT_EQ(WorldBuildings[1023].x, 1023 % kWorldSize);
    EXPECT_EQ(WorldBuildings[1023].y, 3);
}

TEST_F(GameSetupTest, LoadedGameTakesItsCampAndClampsMembers)
{
    TheGameState.playerCamp = 4;
    TheGameState.sideMask = 0x88;
    EXPECT_EQ(StartLoadedGame(), 1);
    // SetUp zeroed both working values, so they can only come from the loaded state.
    EXPECT_EQ(PlayerCampWork, 4);
    EXPECT_EQ(PlayerSideMaskWork, 0x88);
}

TEST_F(GameSetupTest, PlacedDivisionsCountWithoutCarriedOnes)
{
    Divisions[0] = {};
    Divisions[0].camp = 1;
    Divisions[0].areaX = 2;
    Divisions[0].areaY = 1;
    // The copies share area 1 * 8 + 2 = 10 and differ only in the field under test, so just
    // records 0 and 1 may count.
    Divisions[1] = Divisions[0];
    Divisions[2] = Divisions[0];
    Divisions[2].carrier = 1;  // aboard another division
    Divisions[3] = Divisions[0];
    Divisions[3].camp = 0;     // a free record
    CountPlacedDivisions();
    EXPECT_EQ(AreaDivisionCount[10], 2);
    // A free record with zeroed coordinates points at area 0, so a count there would mean that
    // free records are not skipped.
    EXPECT_EQ(AreaDivisionCount[0], 0);
}

TEST_F(GameSetupTest, AreaSightFollowsOwnersAndReconnaissance)
{
    TheSettings.gameMode1 = kGameFog;
    Areas[20].owner = 3;
    // Its coordinates are not set, so it stands in area 0, whose neighbours on the grid are 1, 8
    // and 9.
    Division& corner = Divisions[0];
    corner.camp = 2;
    corner.recon = 0x02;  // all eight neighbours, of which three lie on the grid
    Division& four = Divisions[1];
    four.camp = 5;
    four.areaX = 4;
    four.areaY = 4;
    four.recon = 0x01;
    UpdateAreaSight();
    // Each camp sees through bit 1 << (camp - 1): camp 3 is 0x04, camp 2 is 0x02 and camp 5 is
    // 0x10.
    EXPECT_EQ(AreaSightMask[20], 0x04);
    for (int a : {0, 1, 8, 9}) EXPECT_EQ(AreaSightMask[a] & 0x02, 0x02) << a;
    EXPECT_EQ(AreaSightMask[2] & 0x02, 0);
    // The second division stands in area 4 * 8 + 4 = 36; the others are its left, right, upper and
    // lower neighbours.
    for (int a : {36, 35, 37, 28, 44}) EXPECT_EQ(AreaSightMask[a], 0x10) << a;
    EXPECT_EQ(AreaSightMask[27], 0);  // diagonal: only eight-neighbour reconnaissance
    // Without the fog flag every mask becomes 0xFF, so all camps see all areas.
    TheSettings.gameMode1 = 0;
    UpdateAreaSight();
    for (uint8_t mask : AreaSightMask) EXPECT_EQ(mask, 0xFF);
}

TEST_F(GameSetupTest, BuildingCountsFeedTheAreaWorth)
{
    for (int i = 0; i < 5; ++i) PutBuilding(i, kCityCode, 200, 33 + i, 0);  // area 1
    for (int i = 5; i < 8; ++i) PutBuilding(i, kFactoryCode, 200, 70, 70);  // area 18
    PutBuilding(8, 32, 200, 40, 1);                                          // a capital, area 1
    // Entry 9 stays empty and ends the list, so this city in area 0 must not be counted.
    PutBuilding(10, kCityCode, 200, 0, 0);  // behind the list's end
    CountAreaBuildings();
    EXPECT_EQ(AreaBuildingTable[1][kBuildingClassCity], 5);
    EXPECT_EQ(AreaBuildingTable[1][kBuildingClassCapital], 1);
    EXPECT_EQ(Areas[1].buildingCount, 6);
    EXPECT_EQ(AreaBuildingTable[18][kBuildingClassFactory], 3);
    EXPECT_EQ(AreaBuildingTable[0][kBuildingClassCity], 0);
    int worth[kAreaCount];
    GetAreaWorth(worth);
    // Worth is not the plain building count: area 1 has six buildings and is worth 5, while three
    // factories make area 18 worth 1.
    EXPECT_EQ(worth[1], 5);
    EXPECT_EQ(worth[18], 1);
    EXPECT_EQ(GetAreaWorthIcon(1), 3);
}

TEST_F(GameSetupTest, CampIndustrySumsOwnFactoriesAndShipyards)
{
    Areas[0].owner = 6;
    // 1024 factories of 250 make 256000, which overflows 16 bits, so the sum and the camp's
    // industry field both need a wider type. They lie on row 1, which keeps InitNewGame from
    // rebuilding the list.
    for (int i = 0; i < kWorldBuildingCount; ++i) PutBuilding(i, kFactoryCode, 250, 1, 1);
    EXPECT_EQ(SumCampIndustry(6), 256000);
    EXPECT_EQ(SumCampIndustry(5), 0);
    Camps[5].capitalArea = 1;
    Camps[5].industry = 0;
    InitNewGame();
    EXPECT_EQ(Camps[5].industry, 256000);
}

TEST_F(GameSetupTest, DevelopmentListsTakeTheCampSeries)
{
    PutCamp(1, 1, 3);
    PutCamp(2, 2, 3);
    PutCamp(3, 0, 3);  // out of play: no list
    Areas[0].owner = 1;
    PutBuilding(0, kFactoryCode, 200, 0, 0);  // camp 1 has 200 industry
    UnitTypes[4] = {};
    UnitTypes[4].series = 3;
    // A type costs 50 times its devCost: 4 gives 200, 5 gives 250 and 2000 gives 100,000. A cost
    // within the camp's industry is entered as 0.
    UnitTypes[4].devCost = 4;      // 200: camp 1 can field it at once
    UnitTypes[9] = UnitTypes[4];
    UnitTypes[9].devCost = 5;      // 250
    UnitTypes[11] = UnitTypes[4];
    UnitTypes[11].availability = 20000;  // never developed
    UnitTypes[12] = UnitTypes[4];
    UnitTypes[12].devCost = 2000;  // 100,000 does not fit the 16-bit cost
    UnitTypes[13] = UnitTypes[4];
    UnitTypes[13].series = 4;
    // A stale entry for the camp out of play; building the lists must clear it.
    DevelopLists[2].entries[0] = {7, 7};

    BuildDevelopList();
    // Entries hold the type number counted from 1, so UnitTypes[4] appears as 5. The cost is
    // capped at 65535, and a zero entry follows the last type.
    const DevelopEntry expected1[] = {{5, 0}, {10, 250}, {13, 65535}, {0, 0}};
    for (int e = 0; e < 4; ++e) {
        EXPECT_EQ(DevelopLists[0].entries[e].unitType, expected1[e].unitType) << e;
        EXPECT_EQ(DevelopLists[0].entries[e].cost, expected1[e].cost) << e;
    }
    EXPECT_EQ(DevelopLists[1].entries[0].cost, 200);  // no industry of its own
    EXPECT_EQ(DevelopLists[2].entries[0].unitType, 0);
}

TEST_F(GameSetupTest, DevelopmentListHoldsAt128Types)
{
    PutCamp(1, 1, 2);
    for (int t = 0; t < 200; ++t) UnitTypes[t].series = 2;
    BuildDevelopList();
    // Types are taken in table order, so the last entry is type number 128 and the other 72
    // matching types are dropped.
    EXPECT_EQ(DevelopLists[0].entries[127].unitType, 128);
}

/// A preview of a game file in `phase`, week counter 4, player 2, acting camp `acting`.
FilePreview GamePreview(int phase, int acting)
{
    // Zeroing the preview also supplies the terminator for the map name, which is copied below
    // without one.
    FilePreview preview{};
    std::memcpy(&preview.header, kGameMagic.data(), kMagicBytes);
    std::memcpy(preview.header.mapName, "\x83\x7D\x83\x62\x83\x76", 6);  // マップ
    preview.gameState.playerCamp = 2;
    preview.gameState.week = 4;
    preview.gameState.phase = int8_t(phase);
    preview.gameState.actingCamp = uint8_t(acting);
    preview.gameState.tacticalTurn = 7;
    preview.date = {1997, 3, 9, 13, 5, 46};
    return preview;
}

TEST(FilePreviewTexts, DescribeEachKindOfFile)
{
    struct Case {
        int phase, acting;
        const char* text;
    };
    // Week counter 4 is shown as week 5. Acting camp 0 falls back to the player's camp 2, 赤, while
    // 5 and 8 name 黄 and 灰. The turn number appears only in the tactics phase.
    const Case cases[] = {
        {kPhaseExecute, 0, "第 5週 実行ﾌｪｰｽﾞ 陣営:赤"},
        {kPhaseTactics, 5, "第 5週 戦術  7ﾀｰﾝ 陣営:黄"},
        {kPhaseStrategy, 8, "第 5週 戦略ﾌｪｰｽﾞ 陣営:灰"},
        // Crafted bytes out of range name nothing instead of reading past the tables.
        {-3, 0, "第 5週 ﾌｪｰｽﾞ 陣営:赤"},
        {kPhaseOthers, 200, "第 5週 他国ﾌｪｰｽﾞ 陣営:"},
    };
    for (const Case& c : cases) {
        const PreviewTexts texts = DescribeGameFile(GamePreview(c.phase, c.acting));
        EXPECT_EQ(texts.phase, c.text);
        EXPECT_EQ(texts.mapName, "マップ");
        EXPECT_EQ(texts.date, "1997 3/9 13:5 46");
    }
    FilePreview map = GamePreview(kPhaseExecute, 0);
    std::memcpy(&map.header, kMapMagic.data(), kMagicBytes);
    EXPECT_EQ(DescribeGameFile(map).phase, "初期マップファイル");
    // A map name that fills its field has no terminator.
    std::memset(map.header.mapName, 'A', sizeof(map.header.mapName));
    // The name must end after the field's 32 bytes; looking for a zero byte would run on into the
    // fields behind it.
    EXPECT_EQ(DescribeGameFile(map).mapName, std::string(32, 'A'));
}

TEST(FilePreviewTexts, PictureTakesEverySecondHex)
{
    static FilePreview preview{};
    // Picture point (5, 3) reads world hex (10, 6), so the index is 6 * 256 + 10. The byte 0x40 |
    // 12 must come back as 12.
    preview.worldMap[2 * kWorldSize * 3 + 2 * 5] = 0x40 | 12;  // road bits are not terrain
    preview.worldMap[255 * kWorldSize + 255] = 9;              // never shown
    EXPECT_EQ(PreviewTerrainAt(preview, 5, 3), 12);
    // The last picture point reads hex (254, 254), so the 9 at (255, 255) is not reached.
    EXPECT_EQ(PreviewTerrainAt(preview, 127, 127), 0);
}

}  // namespace
