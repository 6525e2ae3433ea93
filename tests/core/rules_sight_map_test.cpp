// The sight map: discs per layer, range clamps, weather, alliances and the two rebuilds.
#include <gtest/gtest.h>

#include "data/hex_geometry.h"
#include "rules/sight_map.h"
#include "rules_fixture.h"

namespace {

using namespace rules_test;

// Checks which hexes a camp sees on each layer, by placing troops and buildings, running a rebuild
// and reading the bits of single hexes. A camp owns one bit of a cell's seenBy, as the two
// constants here show. RebuildSightMapAll recomputes all camps and RebuildSightMap only the
// viewing side, and both refresh the weather too. Records changed by hand show in the map only
// after the next rebuild. The fixture turns fog on, because without it the hexes read as seen by
// all and no disc could be told apart.
constexpr uint8_t kCamp1 = 0x01;
constexpr uint8_t kCamp2 = 0x02;

class SightMapTest : public RulesFixture {
protected:
    void SetUp() override
    {
        RulesFixture::SetUp();
        TheSettings.gameMode1 = kGameFog;
    }

    /// Clears the map and marks one disc.
    static void MarkOneDisc(int x, int y, int range)
    {
        SightMap& map = *GetSightBuffer();
        // Empties only the sight bits and leaves the weather in the cells. Without this the 20-hex
        // disc of the last centre would still show around the next one.
        for (SightCell& c : map.cells) c.seenBy = 0;
        SpreadSight(x, y, range, kGroundSightLayer, kCamp1);
    }

    /// Whether exactly the hexes within `distance` of (x, y) are seen by camp 1 on the ground.
    static ::testing::AssertionResult SeesExactly(int x, int y, int distance)
    {
        for (int ny = 0; ny < kBattleMapSize; ++ny) {
            for (int nx = 0; nx < kBattleMapSize; ++nx) {
                const bool seen = (GetSightBits(nx, ny, kGroundSightLayer) & kCamp1) != 0;
                const bool within = CalcHexDistance(x, y, nx, ny) <= distance;
                // Fails both ways: on a hex marked beyond the distance and on one left out within
                // it. The first mismatch, row by row, is the one reported.
                if (seen != within) {
                    return ::testing::AssertionFailure() << "hex (" << nx << ", " << ny << ") seen " << seen;
                }
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(SightMapTest, DiscsMatchTheHexDistanceEverywhere)
{
    // Two whole discs, on an even and an odd row, then centres at corners and edges where the disc
    // is cut: from (62, 1) a range of 20 runs past the right and the top edge.
    const int centres[][2] = {{32, 32}, {32, 33}, {0, 0}, {63, 63}, {0, 63}, {5, 60}, {62, 1}};
    for (const auto& c : centres) {
        for (int r = 1; r <= kSightRangeMax; ++r) {
            MarkOneDisc(c[0], c[1], r);
            ASSERT_TRUE(SeesExactly(c[0], c[1], r)) << "centre " << c[0] << "," << c[1] << " r " << r;
        }
    }
}

TEST_F(SightMapTest, RangesAreClampedToOneAndTwenty)
{
    struct Case {
        int range;   ///< the troop's ground range
        int sees;    ///< the distance it sees
    };
    const Case cases[] = {{0, 1}, {1, 1}, {3, 3}, {20, 20}, {25, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        SetUp();
        Troop& t = PlaceTroop(1, 1, kTankType, 32, 31);
        t.nn_st = uint8_t(c.range);
        RebuildSightMapAll();
        EXPECT_TRUE(SeesExactly(32, 31, c.sees));
    }
}

TEST_F(SightMapTest, RainCutsGroundSightButNeverBelowOne)
{
    Areas[TheBattleRecord.area].weather = 25;  // rain
    Troop& scout = PlaceTroop(1, 1, kTankType, 32, 32);
    scout.altitude = kClassHighAir;  // class 0 loses 2 in the rain
    scout.nn_st = 1;
    RebuildSightMapAll();
    EXPECT_EQ(GetHexWeather(32, 32), 2);
    // This is the raw result, 1 - 2 = -1; the clamp to 1..20 applies only to the disc that is
    // drawn. Taken as an unsigned byte, -1 would be 255 and end up as 20.
    EXPECT_EQ(GetTroopSightRange(0, kGroundSightLayer), -1);
    EXPECT_TRUE(SeesExactly(32, 32, 1)) << "a negative range sees 1, not 20";
    scout.altitude = kClassVehicle;
    scout.nn_st = 5;
    EXPECT_EQ(GetTroopSightRange(0, kGroundSightLayer), 4);
    scout.altitude = kClassSurface;
    EXPECT_EQ(GetTroopSightRange(0, kGroundSightLayer), 5);
}

TEST_F(SightMapTest, TroopSightRangePerLayerWithTheCommanderSkill)
{
    Troop& t = PlaceTroop(1, 1, kTankType, 10, 10, 5);
    t.rd_st = 7;
    t.nt_st = 6;
    t.nn_st = 5;
    t.sr_st = 4;
    EXPECT_EQ(GetTroopSightRange(0, 1), 7);
    EXPECT_EQ(GetTroopSightRange(0, 2), 6);
    EXPECT_EQ(GetTroopSightRange(0, 3), 5);
    EXPECT_EQ(GetTroopSightRange(0, 4), 4);
    EXPECT_EQ(GetTroopSightRange(0, 5), 0);
    // Pilot 5 commands the troop through the last argument of PlaceTroop. The skill adds one hex:
    // 7 becomes 8 and 5 becomes 6.
    Pilots[5].skills = kSkillSight;
    EXPECT_EQ(GetTroopSightRange(0, 1), 8);
    EXPECT_EQ(GetTroopSightRange(0, 3), 6);
}

TEST_F(SightMapTest, WithoutFogEveryHexIsSeenByAll)
{
    TheSettings.gameMode1 = 0;
    PlaceTroop(1, 1, kTankType, 10, 10);
    RebuildSightMapAll();
    for (int layer = 1; layer <= kSightLayerCount; ++layer) {
        EXPECT_EQ(GetSightBits(0, 0, layer), kSeenByAll);
        EXPECT_EQ(GetSightBits(63, 63, layer), kSeenByAll);
    }
    SpreadSight(10, 10, 3, kGroundSightLayer, kCamp1);  // does nothing without fog
    EXPECT_EQ(GetSightBits(10, 10, kGroundSightLayer), kSeenByAll);
    EXPECT_EQ(GetSightBits(5, 5, 0), kSeenByAll) << "layer 0 is seen by all";
    // Fog returns without a rebuild and layer 0 still answers the same, so that answer does not
    // depend on the fog setting.
    TheSettings.gameMode1 = kGameFog;
    EXPECT_EQ(GetSightBits(5, 5, 0), kSeenByAll);
}

TEST_F(SightMapTest, RowsHoldWhatTheHexesAnswerAndNothingOffTheMap)
{
    PlaceTroop(1, 1, kTankType, 0, 30);
    PlaceTroop(2, 1, kTankType, 63, 33);
    RebuildSightMapAll();
    for (int layer = 1; layer <= kSightLayerCount; ++layer)
        for (int y : {0, 30, 33, 63}) {
            const SightCell* row = GetSightRow(y, layer);
            ASSERT_NE(row, nullptr);
            for (int x = 0; x < kBattleMapSize; ++x) EXPECT_EQ(row[x].seenBy, GetSightBits(x, y, layer)) << x << "," << y;
        }
    EXPECT_NE(GetSightBits(0, 30, kGroundSightLayer), 0);
    // Rows run from 0 to 63 and layers start at 1. Outside them there is no row to point to, so a
    // caller must test for null before indexing.
    for (int y : {-1, kBattleMapSize}) EXPECT_EQ(GetSightRow(y, kGroundSightLayer), nullptr);
    for (int layer : {0, kSightLayerCount + 1}) EXPECT_EQ(GetSightRow(10, layer), nullptr);
}

TEST_F(SightMapTest, BuildingsShareSightOnlyWithCampsTheirOwnerLists)
{
    // Bit n - 1 stands for camp n, so 0x08 is camp 4 and 0x04 is camp 3. The mask of the
    // building's owner decides who shares its sight, not the mask of the camp that wants to see.
    Camps[0].allianceMask = kCamp1 | 0x08;  // camp 1 lists camp 4, camp 4 does not list camp 1
    Camps[2].allianceMask = 0x04 | kCamp1;  // camp 3 lists camp 1
    AddBuilding(1, kAirport, 3, 10, 10);
    AddBuilding(2, kAirport, 4, 40, 40);
    AddBuilding(3, kAirport, 0, 20, 50);     // no owner: sees for no camp
    Buildings[3] = {};                       // an empty record
    Buildings[3].x = 50;
    Buildings[3].y = 10;
    // With a position and an owner filled in, only the missing building kind keeps this record
    // from giving camp 1 sight at (50, 10).
    Buildings[3].owner = 1;
    RebuildSightMapAll();
    EXPECT_NE(GetSightBits(10, 15, kGroundSightLayer) & kCamp1, 0) << "camp 3 lists camp 1";
    EXPECT_EQ(GetSightBits(40, 45, kGroundSightLayer) & kCamp1, 0) << "camp 4 does not list camp 1";
    EXPECT_NE(GetSightBits(40, 45, kGroundSightLayer) & 0x08, 0);
    EXPECT_EQ(GetSightBits(20, 50, kGroundSightLayer), 0);
    EXPECT_EQ(GetSightBits(50, 10, kGroundSightLayer), 0);
}

TEST_F(SightMapTest, TroopsOffTheMapSeeNothing)
{
    Troop& carried = PlaceTroop(1, 1, kTankType, 10, 10);
    carried.flag |= kTroopCarried;
    Troop& garrisoned = PlaceTroop(2, 1, kTankType, 30, 30);
    garrisoned.flag |= kTroopInGarrison;
    Troop& withdrawn = PlaceTroop(3, 1, kTankType, 0, 0);
    withdrawn.flag = 0;
    RebuildSightMapAll();
    EXPECT_EQ(GetSightBits(10, 10, kGroundSightLayer), 0);
    EXPECT_EQ(GetSightBits(30, 30, kGroundSightLayer), 0);
    EXPECT_EQ(GetSightBits(0, 0, kGroundSightLayer), 0);
}

TEST_F(SightMapTest, WeatherFollowsTheAreasAndIsZeroBeyondTheWorld)
{
    TheBattleRecord.area = 0;  // the world's top-left corner
    // Area 8 lies below area 0, so the world is 8 areas wide. The battle map shows a margin of the
    // neighbouring areas around its own, and area 0 has none to the left or above.
    Areas[0].weather = 15;
    Areas[1].weather = 29;
    Areas[8].weather = 9;
    RebuildSightMapAll();
    EXPECT_EQ(GetHexWeather(20, 20), 1);
    EXPECT_EQ(GetHexWeather(50, 20), 2) << "the margin on the right is area 1";
    EXPECT_EQ(GetHexWeather(20, 50), 0) << "below is area 8";
    EXPECT_EQ(GetHexWeather(5, 20), 0) << "left of the world";
    EXPECT_EQ(GetHexWeather(20, 5), 0) << "above the world";
    EXPECT_EQ(GetHexWeather(-1, 5), 0);
    EXPECT_EQ(GetSightBuffer()->cells[20 * kBattleMapSize + 50].weather, 29);
}

TEST_F(SightMapTest, BothRebuildsRefreshTheWeatherFirst)
{
    Areas[27].weather = 25;
    RebuildSightMapAll();
    EXPECT_EQ(GetHexWeather(32, 32), 2);
    // A new battle elsewhere: the partial rebuild sees the new area's weather too.
    TheBattleRecord.area = 40;
    Areas[40].weather = 3;
    // Weather 3 reads as 0, so the check below passes only if the 2 left from area 27 is replaced.
    RebuildSightMap();
    EXPECT_EQ(GetHexWeather(32, 32), 0);
    Areas[40].weather = 12;
    RebuildSightMapAll();
    EXPECT_EQ(GetHexWeather(32, 32), 1);
}

TEST_F(SightMapTest, PartialRebuildRenewsOnlyTheViewingSide)
{
    PlaceTroop(1, 1, kTankType, 10, 10);
    Troop& enemy = PlaceTroop(2, 2, kTankType, 40, 40);
    RebuildSightMapAll();
    EXPECT_NE(GetSightBits(40, 40, kGroundSightLayer) & kCamp2, 0);
    EXPECT_NE(enemy.look & kCamp2, 0);
    EXPECT_EQ(enemy.look & kCamp1, 0) << "camp 1 does not see the enemy yet";
    // Both troops move next to each other; only camp 1 (the viewer) is recomputed.
    TroopAtHexCells[10 * kBattleMapSize + 10] = 0;
    Troops[0].x = 38;
    Troops[0].y = 40;
    enemy.x = 20;
    enemy.y = 20;
    RebuildSightMap();
    EXPECT_NE(GetSightBits(40, 40, kGroundSightLayer) & kCamp2, 0) << "camp 2's old sight stays";
    EXPECT_EQ(GetSightBits(20, 20, kGroundSightLayer) & kCamp2, 0) << "and is not renewed";
    EXPECT_NE(GetSightBits(39, 40, kGroundSightLayer) & kCamp1, 0);
    EXPECT_EQ(GetSightBits(10, 10, kGroundSightLayer) & kCamp1, 0) << "camp 1's old sight is gone";
    // Mask bit n - 1 picks layer n: 0x04 is the ground layer, 3, and 0x01 is layer 1. (39, 40) is
    // one hex from camp 1's new place at (38, 40) and from camp 2's old one at (40, 40), so both
    // bits are set.
    EXPECT_EQ(GetSightBitsByMask(39, 40, 0x04), kCamp1 | kCamp2);
    EXPECT_EQ(GetSightBitsByMask(39, 40, 0x01), GetSightBits(39, 40, 1));
}

}  // namespace
