// The campaign map that mkcontent builds: its links agree with its terrain, its buildings
// with their list, and every camp can play on land, at sea and in the air.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

#include "data/campaign_types.h"
#include "data/game_files.h"
#include "data/hex_geometry.h"
#include "data/master_types.h"
#include "tests/core/content_files.h"
#include "tests/core/shared_state.h"

namespace {

using content_test::ReadRecords;

// Reads the built map file once as a raw image and holds its parts against each other. The world
// map bytes are the base: terrain codes and road bits are read from them to recompute the area
// links and to check the building list, and that list in turn checks the area and camp records.
// The image, the movement types and the unit types are shared by the tests, which only read them.
// Two numberings meet here: camps, and the areas stored in camp records, count from one, while
// array positions count from zero.
constexpr const char* kMapFile = "korvalis.q7m";
constexpr int kSeriesCount = 11;
constexpr int kFirstBuilding = 32;
enum Group { kCapital = 1, kCity, kFactory, kShipyard, kRefinery, kAirport, kPort, kBase };

// Areas are numbered row by row: the hex at x = kAreaHexes, y = 0 lies in area 1, the hex at x =
// 0, y = kAreaHexes in area kAreaColumns.
int AreaOfHex(int x, int y) { return (y / kAreaHexes) * kAreaColumns + x / kAreaHexes; }

class ContentMap : public ::testing::Test {
protected:
    // Runs once for the suite. A file of the wrong size leaves map null instead of being copied
    // into the image, and SetUp then fails every test with the reason.
    static void SetUpTestSuite()
    {
        const std::vector<uint8_t> bytes = content_test::ReadBytes(content_test::DataDir() / kMapFile);
        if (bytes.size() == sizeof(MapFileImage)) {
            map = std::make_unique<MapFileImage>();
            std::memcpy(map.get(), bytes.data(), bytes.size());
        }
        moveTypes = ReadRecords<MoveType>("MOVS.DAT", kMoveTypeCount);
        units = ReadRecords<UnitType>("UNIT32.DAT", kUnitTypeCount);
    }

    // A fatal failure here keeps the test body from running, so the tests may use map and the two
    // tables without checking them.
    void SetUp() override
    {
        ResetSharedState();
        ASSERT_TRUE(map != nullptr) << kMapFile << " is missing or has the wrong size";
        ASSERT_FALSE(moveTypes.empty() || units.empty());
    }

    // The byte also carries the road and railway bits, so the code must be masked out before it is
    // compared. There is no range check: x and y must lie on the world map.
    static int Code(int x, int y) { return map->worldMap[y * kWorldSize + x] & kWorldTerrainMask; }
    static bool HasBit(int x, int y, uint8_t bit) { return (map->worldMap[y * kWorldSize + x] & bit) != 0; }
    // A cost of 0 means the hex cannot be entered. Building codes come in fours that share one
    // cost, so codes 44 to 47 all read buildingCost[3].
    static bool Passable(int moveType, int code)
    {
        const MoveType& type = moveTypes[static_cast<size_t>(moveType)];
        return (code < kNaturalTerrainCount ? type.terrainCost[code] : type.buildingCost[(code - kFirstBuilding) / 4]) != 0;
    }

    /// Neighbouring hex pairs across the border from area a into area b that pass `test`.
    template <class Test>
    static int BorderPairs(int a, int b, Test test)
    {
        // Every hex of area a looks at each of its neighbours, so a hex that touches two hexes of
        // area b can count as two pairs.
        int pairs = 0;
        const int x0 = (a % kAreaColumns) * kAreaHexes, y0 = (a / kAreaColumns) * kAreaHexes;
        for (int y = y0; y < y0 + kAreaHexes; ++y)
            for (int x = x0; x < x0 + kAreaHexes; ++x)
                for (int d = 0; d < kHexDirections; ++d) {
                    const int nx = x + HexStepDX(y, d), ny = y + HexStepDY(d);
                    // The range check must come first, because test reads the world map at this
                    // position.
                    if (IsOnWorldMap(nx, ny) && AreaOfHex(nx, ny) == b && test(x, y) && test(nx, ny))
                        ++pairs;
                }
        return pairs;
    }

    // The first record of kind 0 ends the list. The pointers lead into map and are good only while
    // it is held.
    static std::vector<const WorldBuilding*> Buildings(int area, int group)
    {
        std::vector<const WorldBuilding*> found;
        for (const WorldBuilding& b : map->worldBuildings) {
            if (b.kind == 0)
                break;
            if (AreaOfHex(b.x, b.y) == area && GetTerrainGroup(b.kind) == group)
                found.push_back(&b);
        }
        return found;
    }

    static inline std::unique_ptr<MapFileImage> map;
    static inline std::vector<MoveType> moveTypes;
    static inline std::vector<UnitType> units;
};

TEST_F(ContentMap, HeaderIsAMapHeader)
{
    EXPECT_EQ(std::memcmp(map->header.product, "KorvalisMAP 1.0", 15), 0);
    EXPECT_NE(map->header.mapName[0], 0);
}

TEST_F(ContentMap, LinksAgreeWithTheTerrain)
{
    // The order is that of the link bits: bit 0 up a row, bit 1 the next column, bit 2 down a row,
    // bit 3 the previous column.
    const int kStep[4] = {-kAreaColumns, 1, kAreaColumns, -1};
    for (int a = 0; a < kAreaCount; ++a) {
        const Area& area = map->areas[a];
        EXPECT_EQ(area.landLinks & 0xF0, 0) << "area " << a;
        EXPECT_EQ(area.seaLinks & 0xF0, 0) << "area " << a;
        EXPECT_EQ(area.roadLinks & 0xF0, 0) << "area " << a;
        for (int k = 0; k < 4; ++k) {
            const int column = a % kAreaColumns, row = a / kAreaColumns;
            // Without this test a step sideways would wrap around: area 7 plus 1 is area 8, which
            // is the start of the next row and no neighbour.
            const bool inside = (k == 0 && row > 0) || (k == 1 && column < 7) || (k == 2 && row < 7) || (k == 3 && column > 0);
            const uint8_t bit = static_cast<uint8_t>(1 << k);
            if (!inside) {
                EXPECT_EQ((area.landLinks | area.seaLinks | area.roadLinks) & bit, 0) << "area " << a << " off the grid";
                continue;
            }
            const int b = a + kStep[k];
            const int land = BorderPairs(a, b, [](int x, int y) { return Passable(kLandRegionMoveType, Code(x, y)); });
            const int sea = BorderPairs(a, b, [](int x, int y) { return Passable(kSeaRegionMoveType, Code(x, y)); });
            const int road = BorderPairs(a, b, [](int x, int y) { return HasBit(x, y, kWorldRoad); });
            // Land and sea need two passable pairs for a link, while a single pair of road hexes
            // is enough.
            EXPECT_EQ((area.landLinks & bit) != 0, land >= 2) << "land link of area " << a << " direction " << k;
            EXPECT_EQ((area.seaLinks & bit) != 0, sea >= 2) << "sea link of area " << a << " direction " << k;
            EXPECT_EQ((area.roadLinks & bit) != 0, road >= 1) << "road link of area " << a << " direction " << k;
            // The neighbour sees the same link from its side.
            const uint8_t back = static_cast<uint8_t>(1 << ((k + 2) % 4));
            // Opposite directions lie two bits apart: for k = 1 the link is bit 0x02 here and bit
            // 0x08 in the neighbour.
            EXPECT_EQ((area.landLinks & bit) != 0, (map->areas[b].landLinks & back) != 0) << "area " << a;
            EXPECT_EQ((area.seaLinks & bit) != 0, (map->areas[b].seaLinks & back) != 0) << "area " << a;
            EXPECT_EQ((area.roadLinks & bit) != 0, (map->areas[b].roadLinks & back) != 0) << "area " << a;
        }
    }
}

TEST_F(ContentMap, BuildingListMatchesTheWorldMap)
{
    std::set<int> listed;
    std::set<int> groups;
    int rowZeroAmongFirst20 = 0;
    int count = 0;
    for (const WorldBuilding& b : map->worldBuildings) {
        if (b.kind == 0)
            break;
        EXPECT_EQ(Code(b.x, b.y), b.kind) << "building " << count;
        EXPECT_GE(b.kind, kFirstBuilding);
        EXPECT_GE(b.durability, 200) << "intact buildings have damage state 0";
        // The low two bits hold the damage state, so an undamaged building has the first code of
        // its four, such as 32 or 36.
        EXPECT_EQ(b.kind & 3, 0);
        EXPECT_TRUE(listed.insert(b.y * kWorldSize + b.x).second) << "two buildings on one hex";
        groups.insert(GetTerrainGroup(b.kind));
        if (count < 20 && b.y == 0)
            ++rowZeroAmongFirst20;
        ++count;
    }
    EXPECT_LE(rowZeroAmongFirst20, 15) << "the new game would rebuild the list";
    for (int y = 0; y < kWorldSize; ++y)
        for (int x = 0; x < kWorldSize; ++x)
            if (Code(x, y) >= kFirstBuilding) {
                EXPECT_TRUE(listed.count(y * kWorldSize + x)) << "unlisted building at " << x << "," << y;
            }
    for (int group = kCapital; group <= kBase; ++group)
        EXPECT_TRUE(groups.count(group)) << "no building of class " << group - 1;
    int roads = 0, railways = 0;
    for (uint8_t byte : map->worldMap) {
        roads += (byte & kWorldRoad) != 0;
        railways += (byte & kWorldRailway) != 0;
    }
    EXPECT_GT(roads, 0);
    EXPECT_GT(railways, 0);
}

TEST_F(ContentMap, AreaRecordsAgreeWithTheirBuildings)
{
    for (int a = 0; a < kAreaCount; ++a) {
        const Area& area = map->areas[a];
        EXPECT_NE(area.name[0], 0) << "area " << a;
        int count = 0;
        for (int group = kCapital; group <= kBase; ++group)
            count += static_cast<int>(Buildings(a, group).size());
        EXPECT_EQ(area.buildingCount, count) << "area " << a;
        EXPECT_EQ((area.flags & kAreaAirfield) != 0, !Buildings(a, kAirport).empty()) << "area " << a;
        // A shipyard counts as a port here even where no port building stands.
        EXPECT_EQ((area.flags & kAreaPort) != 0, !Buildings(a, kPort).empty() || !Buildings(a, kShipyard).empty())
            << "area " << a;
        EXPECT_EQ((area.flags & kAreaCapital) != 0, area.capitalOf != 0) << "area " << a;
        EXPECT_EQ(area.flags & kAreaContested, 0) << "area " << a;
        EXPECT_LE(area.weather, 29);
        EXPECT_LE(area.climate, 3);
        if (area.capitalOf != 0) {
            EXPECT_EQ(area.owner, area.capitalOf) << "area " << a;
            EXPECT_EQ(Buildings(a, kCapital).size(), 1u) << "area " << a;
        } else {
            EXPECT_TRUE(Buildings(a, kCapital).empty()) << "area " << a;
        }
    }
}

TEST_F(ContentMap, EveryCampPlaysOnLandAtSeaAndInTheAir)
{
    int campsInPlay = 0;
    for (int c = 1; c <= kCampCount; ++c) {
        const Camp& camp = map->camps[c - 1];
        SCOPED_TRACE("camp " + std::to_string(c));
        EXPECT_NE(camp.name[0], 0);
        // This has to be fatal: the number minus one is used as an index into the areas below.
        ASSERT_GE(camp.capitalArea, 1);
        ASSERT_LE(camp.capitalArea, kAreaCount);
        ++campsInPlay;
        const int capital = camp.capitalArea - 1;
        EXPECT_EQ(map->areas[capital].capitalOf, c);
        EXPECT_GE(camp.series, 1);
        EXPECT_LE(camp.series, kSeriesCount);
        // A mask of 0 stands for no alliance. Otherwise the camp's own bit must be in it, for camp
        // 3 the bit 0x04.
        if (camp.allianceMask != 0) {
            EXPECT_NE(camp.allianceMask & (1 << (c - 1)), 0) << "an alliance lists its own camp";
        }
        // Land: the army leaves its capital over land. Sea: the navy's home has a coastal
        // dock and the sea beyond it. Air: the air force's home has an airfield.
        EXPECT_NE(map->areas[capital].landLinks, 0);
        ASSERT_GE(camp.navyBase, 1);
        ASSERT_GE(camp.airBase, 1);
        const Area& navy = map->areas[camp.navyBase - 1];
        const Area& air = map->areas[camp.airBase - 1];
        EXPECT_EQ(navy.owner, c);
        EXPECT_NE(navy.flags & kAreaPort, 0);
        EXPECT_NE(navy.seaLinks, 0);
        EXPECT_EQ(air.owner, c);
        EXPECT_NE(air.flags & kAreaAirfield, 0);
        int owned = 0;
        for (const Area& area : map->areas)
            owned += area.owner == c;
        EXPECT_EQ(camp.areaCount, owned);
        // The camp can field army, navy and air-force unit types in its first week: their
        // development cost is within the industry of its factories and shipyards.
        int industry = 0;
        for (const WorldBuilding& b : map->worldBuildings) {
            if (b.kind == 0)
                break;
            const int group = GetTerrainGroup(b.kind);
            if ((group == kFactory || group == kShipyard) && map->areas[AreaOfHex(b.x, b.y)].owner == c)
                industry += b.durability;
        }
        for (int divisionType : {0, 1, 2})
            EXPECT_TRUE(std::any_of(units.begin(), units.end(), [&](const UnitType& unit) {
                // Two factories of durability 200 give an industry of 400, which allows a devCost
                // of up to 8, since 8 * 50 = 400.
                return unit.name[0] != 0 && unit.series == camp.series && unit.availability < kNeverAvailable &&
                       (unit.divMask & (1 << divisionType)) && unit.devCost * 50 <= industry;
            })) << "nothing to field at once for division type " << divisionType;
    }
    EXPECT_EQ(campsInPlay, kCampCount);
    // Some pair of camps is hostile, or the game would be over at once.
    int hostilePairs = 0;
    for (int i = 0; i < kCampCount; ++i)
        for (int j = i + 1; j < kCampCount; ++j) {
            // Each camp's own bit is added because a mask may be 0. The first two camps without
            // alliances then give 1 and 2, which share no bit and are hostile, while two allies
            // who list each other share both bits.
            const uint8_t mi = map->camps[i].allianceMask | (1 << i), mj = map->camps[j].allianceMask | (1 << j);
            hostilePairs += (mi & mj) == 0;
        }
    EXPECT_GT(hostilePairs, 0);
}

/// The areas reached from `start` over the link bits that `links` reads, through areas that
/// `enter` accepts.
template <class Links, class Enter>
std::set<int> ReachedAreas(const MapFileImage& image, int start, Links links, Enter enter)
{
    const int kStep[4] = {-kAreaColumns, 1, kAreaColumns, -1};
    std::set<int> reached = {start};
    std::vector<int> open = {start};
    while (!open.empty()) {
        const int a = open.back();
        open.pop_back();
        for (int k = 0; k < 4; ++k) {
            const int b = a + kStep[k];
            // The link bit is tested before enter, which may use b as an index. The number b is
            // not range-checked, so the links must not lead off the grid. The insert succeeds only
            // once for each area, which ends the walk even where links form a ring.
            if ((links(image.areas[a]) & (1 << k)) && enter(b) && reached.insert(b).second)
                open.push_back(b);
        }
    }
    return reached;
}

TEST_F(ContentMap, ArmiesReachEveryOwnAreaAndNaviesEveryOtherNavy)
{
    const auto landLinks = [](const Area& area) { return area.landLinks; };
    const auto seaLinks = [](const Area& area) { return area.seaLinks; };
    for (int c = 1; c <= kCampCount; ++c) {
        const Camp& camp = map->camps[c - 1];
        // Only areas of the camp itself may be crossed, so an own area that can be reached only
        // through foreign land fails the test.
        const std::set<int> reached = ReachedAreas(*map, camp.capitalArea - 1, landLinks,
                                                   [c](int area) { return map->areas[area].owner == c; });
        for (int a = 0; a < kAreaCount; ++a)
            if (map->areas[a].owner == c) {
                EXPECT_TRUE(reached.count(a)) << "camp " << c << " cannot march from its capital to area " << a;
            }
        // One ocean: every navy can sail to every other navy's home.
        const std::set<int> sailed = ReachedAreas(*map, camp.navyBase - 1, seaLinks, [](int) { return true; });
        for (const Camp& other : map->camps)
            EXPECT_TRUE(sailed.count(other.navyBase - 1)) << "camp " << c << " cannot sail to area " << other.navyBase - 1;
    }
}

TEST_F(ContentMap, PlaceNamesAreWrittenOnTheMap)
{
    int labels = 0;
    for (const PlaceName& place : map->placeNames) {
        if (place.label[0] == 0)
            continue;
        ++labels;
        // Hex 0,0 stands for an unset position here, so a label must have its first hex elsewhere.
        EXPECT_TRUE(place.hexes[0].x != 0 || place.hexes[0].y != 0) << content_test::Text(place.label, 16);
    }
    EXPECT_GT(labels, 0);
}

}  // namespace
