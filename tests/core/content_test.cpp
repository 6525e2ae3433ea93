// The master data files that mkcontent builds from content/: sizes, limits of the rules,
// the terrain table and the troop-class table that the rules and the computer player test.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

#include "data/force_types.h"
#include "data/master_types.h"
#include "tests/core/content_files.h"
#include "tests/core/shared_state.h"

namespace {

using content_test::IsAllZero;
using content_test::ReadRecords;
using content_test::Text;

// Checks the generated master tables against the limits that the game rules set for them. Each
// table is read once into a vector shared by the tests; a file that is missing or of the wrong
// size leaves its vector empty, and SetUp then fails. Many checks join tables: a unit type leads
// to its mark, movement type, weapons and carrier slots, and a terrain code leads to its cost for
// a movement type. Unnamed records count as unused. Unit types and pictures are numbered from one
// while their vectors start at zero; marks, weapons and commanders use their number as the index.
constexpr int kSeriesCount = 11;
// Codes from here on are buildings, four codes to a class: (code - 32) / 4 is the class, so 44 to
// 47 are class 3.
constexpr int kFirstBuilding = 32;
constexpr uint8_t kNoTerrainDefence = 0x03;  // Mark behaviour bits 0x01, 0x02
constexpr uint8_t kMissileGuard = 0x08;      // Mark "mf1"
constexpr uint8_t kAttacker = 0x01, kFixed = 0x04, kScout = 0x08, kTransport = 0x20, kSupply = 0x40;  // "mf2"
// Gives the bit number in a unit type's divMask for each composition: composition 2 has division
// type 1, so its troops need bit 0x02.
constexpr int kDivisionTypeOfComposition[8] = {0, 0, 1, 1, 2, 2, 3, 4};

TEST(ContentFiles, EveryMasterFileHasItsExactSize)
{
    const struct {
        const char* name;
        size_t size;
    } kFiles[] = {{"PILOT.DAT", 8000},  {"HEXNAME.DAT", 1024}, {"MARK.DAT", 2304},   {"MOVS.DAT", 1120},
                  {"WEAPON.DAT", 8800}, {"UNIT32.DAT", 139776}, {"GUN.DAT", 660}, {"korvalis.q7m", 76896}};
    // A file that cannot be read gives zero bytes, so a missing file fails here as a wrong size.
    for (const auto& file : kFiles)
        EXPECT_EQ(content_test::ReadBytes(content_test::DataDir() / file.name).size(), file.size) << file.name;
}

class ContentMasterData : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        hexNames = ReadRecords<HexName>("HEXNAME.DAT", kHexNameCount);
        moveTypes = ReadRecords<MoveType>("MOVS.DAT", kMoveTypeCount);
        marks = ReadRecords<Mark>("MARK.DAT", kMarkCount);
        weapons = ReadRecords<Weapon>("WEAPON.DAT", kWeaponCount);
        units = ReadRecords<UnitType>("UNIT32.DAT", kUnitTypeCount);
        guns = ReadRecords<Gun>("GUN.DAT", kGunCount);
        pilots = ReadRecords<Pilot>("PILOT.DAT", kPilotCount);
    }

    // A fatal failure here keeps the test bodies from running, so they may index the tables by
    // number without checking for empty ones.
    void SetUp() override
    {
        ResetSharedState();
        ASSERT_FALSE(hexNames.empty() || moveTypes.empty() || marks.empty() || weapons.empty() || units.empty() ||
                     guns.empty() || pilots.empty())
            << "the data files are missing from " << content_test::DataDir();
    }

    // The result is the cost of entering a hex of this code, and 0 means it cannot be entered. The
    // four codes of a building class share one cost: 56 to 59 all read buildingCost[6].
    static int Cost(int moveType, int code)
    {
        const MoveType& type = moveTypes[static_cast<size_t>(moveType)];
        return code < kNaturalTerrainCount ? type.terrainCost[code] : type.buildingCost[(code - kFirstBuilding) / 4];
    }
    static bool IsNamed(const UnitType& unit) { return unit.name[0] != 0; }
    // Named types that can never be developed are left out here; the tests still accept them as
    // cargo or as the target of a transformation.
    static bool IsFieldable(const UnitType& unit) { return IsNamed(unit) && unit.availability < kNeverAvailable; }
    static const Mark& MarkOf(const UnitType& unit) { return marks[unit.mark]; }

    static inline std::vector<HexName> hexNames;
    static inline std::vector<MoveType> moveTypes;
    static inline std::vector<Mark> marks;
    static inline std::vector<Weapon> weapons;
    static inline std::vector<UnitType> units;
    static inline std::vector<Gun> guns;
    static inline std::vector<Pilot> pilots;
};

// ---- terrain ---------------------------------------------------------------------------------

TEST_F(ContentMasterData, TerrainNamesFitAndBuildingsHoldWhatTheirClassHolds)
{
    // Holding flags by building class: 0 capital, 3 shipyard, 5 airport, 6 port, 7 base.
    const uint8_t kHolding[kBuildingClassCount] = {kHoldsAirfield | kHoldsDepot, 0, 0, kHoldsPort, 0,
                                                   kHoldsAirfield, kHoldsPort, kHoldsAirfield | kHoldsDepot};
    for (int code = 0; code < kHexNameCount; ++code) {
        const HexName& hex = hexNames[static_cast<size_t>(code)];
        // A name has room for seven bytes before its zero, so three two-byte characters fit with
        // one byte to spare.
        EXPECT_EQ(hex.name[7], 0) << "terrain " << code << " name needs its terminator";
        EXPECT_NE(hex.name[0], 0) << "terrain " << code;
        EXPECT_LE(hex.defence, 100) << "terrain " << code;
        // All four codes of a class must hold the same: 52 to 55 give class 5, the airport, and so
        // kHoldsAirfield. Natural terrain holds nothing.
        const uint8_t expected = code < kFirstBuilding ? 0 : kHolding[(code - kFirstBuilding) / 4];
        EXPECT_EQ(hex.holding, expected) << "terrain " << code;
        for (uint8_t sight : hex.sight)
            EXPECT_LE(sight, 20) << "terrain " << code;
    }
}

TEST_F(ContentMasterData, TerrainCodesAreWhatTheRulesAndDisplaysTakeThemFor)
{
    // Off the world the battle map holds code 0: nothing but aircraft may enter it, and the
    // line map draws it as deep sea.
    EXPECT_NE(hexNames[0].lineLayer & 0x01, 0);
    // With this flag set, a natural terrain code must be closed to both region movement types,
    // which RegionMoveTypesSeparateLandFromSea checks.
    EXPECT_EQ(hexNames[0].listFlag, 1);
    // 10..12 open water (12 the shallows where landing ships load), 13 river, 31 ruins.
    for (int code : {10, 11, 12})
        EXPECT_GT(Cost(kSeaRegionMoveType, code), 0) << code;
    // The shallows must stay closed to the land region type, or they would count as both land and
    // sea.
    EXPECT_EQ(Cost(kLandRegionMoveType, 12), 0);
    EXPECT_GT(Cost(kLandRegionMoveType, 31), 0) << "ruins stay land";
    EXPECT_EQ(hexNames[31].listFlag, 0);
    for (const UnitType& unit : units)
        if (IsNamed(unit) && unit.mark == 43) {
            EXPECT_GT(Cost(unit.moveType, 12), 0) << Text(unit.name, 24) << " must reach the shallows";
        }
}

TEST_F(ContentMasterData, TerrainTableNamesTheFightBackgroundOfEveryCode)
{
    // The backgrounds of the real fight by terrain code.
    std::map<int, std::string> expected;
    // The calls below cover codes 0 to 63 without a gap or an overlap, so their order does not
    // matter. A range that overlapped an earlier one would overwrite it.
    auto set = [&expected](int first, int last, const char* file) {
        for (int code = first; code <= last; ++code)
            expected[code] = file;
    };
    set(0, 0, "sky"), set(24, 30, "sky"), set(4, 6, "heichi"), set(2, 2, "sabaku"), set(15, 15, "sabaku");
    set(3, 3, "arechi"), set(31, 31, "arechi"), set(10, 14, "umi"), set(22, 23, "touketsu"), set(16, 17, "setugen");
    set(60, 63, "sisetsu"), set(1, 1, "fback_11"), set(7, 7, "fback_11"), set(8, 9, "fback_12");
    set(32, 39, "fback_15"), set(52, 55, "fback_16"), set(44, 47, "fback_17"), set(56, 59, "fback_17");
    set(40, 43, "fback_18"), set(48, 51, "fback_18"), set(18, 21, "fback_19");
    const auto rows = content_test::ReadTsvRows("terrain.tsv");
    ASSERT_EQ(rows.size(), 64u);
    // The first field of a row is the terrain code and the last is the background. A code that no
    // range covers would be added to the map as an empty text, and so fail unless the field is
    // empty too.
    for (const auto& row : rows)
        EXPECT_EQ(row.back(), expected[std::stoi(row[0])]) << "terrain " << row[0];
}

TEST_F(ContentMasterData, RegionMoveTypesSeparateLandFromSea)
{
    for (int code = 0; code < kHexNameCount; ++code) {
        const bool land = Cost(kLandRegionMoveType, code) > 0, sea = Cost(kSeaRegionMoveType, code) > 0;
        const int group = code < kFirstBuilding ? -1 : (code - kFirstBuilding) / 4;
        // Classes 3 and 6 are codes 44 to 47 and 56 to 59. They must be tested first, since being
        // open to both kinds would fail the rules that follow.
        if (group == 3 || group == 6)
            EXPECT_TRUE(land && sea) << "ships dock at shipyards and ports, code " << code;
        else if (hexNames[static_cast<size_t>(code)].listFlag == 0)
            EXPECT_NE(land, sea) << "code " << code << " must be land or sea";
        else
            EXPECT_FALSE(land || sea) << "code " << code;
    }
    for (int t = 0; t < kMoveTypeCount; ++t)
        EXPECT_NE(moveTypes[static_cast<size_t>(t)].name[0], 0) << "movement type " << t;
}

// ---- troop classes ---------------------------------------------------------------------------

TEST_F(ContentMasterData, MarkTableHoldsEveryClassTheRulesTestByValue)
{
    const struct {
        int mark;
        int targetClass;
        uint8_t mf1;  // bits that must be set
        uint8_t mf2;
    } kMarks[] = {
        {7, 0, 0, kTransport},   {8, 0, 0, kTransport},   {11, 0, 0, kScout},      {13, 0, 0, kSupply},
        {16, 2, 0, kAttacker},   {17, 2, 0, kScout},      {18, 2, 0, 0},           {19, 2, 0, 0},
        {20, 2, 0, kTransport},  {21, 3, kMarkMayOccupy, 0},  {22, 3, kMarkMayOccupy, kScout}, {23, 3, 0, 0},       {24, 3, 0, 0},           {25, 3, 0, 0},
        {26, 3, 0, 0},           {27, 3, kMissileGuard, 0}, {28, 3, kMarkMayOccupy, 0}, {32, 3, 0, kSupply},
        {33, 3, 0, 0},           {34, 4, kMarkMayOccupy, 0},  {41, 3, 0, kTransport},  {42, 3, 0, kTransport},
        {43, 5, 0, kTransport},  {44, 5, 0, kTransport},  {45, 5, 0, kSupply},     {46, 5, 0, kTransport},
        {47, 6, 0, 0},           {48, 6, 0, 0},           {52, 5, 0, 0},           {53, 3, 0, kFixed},
        {54, 3, 0, kFixed},      {55, 3, 0, kFixed},
    };
    for (const auto& expected : kMarks) {
        const Mark& mark = marks[static_cast<size_t>(expected.mark)];
        EXPECT_NE(mark.name[0], 0) << "mark " << expected.mark;
        EXPECT_EQ(mark.targetClass, expected.targetClass) << "mark " << expected.mark;
        // Only the bits named in the table are required, others may be set as well. A row with 0
        // in both columns therefore tests only the name and the target class.
        EXPECT_EQ(mark.mf1 & expected.mf1, expected.mf1) << "mark " << expected.mark;
        EXPECT_EQ(mark.mf2 & expected.mf2, expected.mf2) << "mark " << expected.mark;
    }
    // Commander jobs follow the class number: 16..20 helicopters, 21..33 vehicles.
    for (int m = 16; m <= 20; ++m)
        EXPECT_EQ(marks[static_cast<size_t>(m)].targetClass, 2) << "mark " << m;
    // Numbers in this range may be unused, so unlike 16 to 20 only named marks are held to the
    // class.
    for (int m = 21; m <= 33; ++m)
        if (marks[static_cast<size_t>(m)].name[0] != 0) {
            EXPECT_EQ(marks[static_cast<size_t>(m)].targetClass, 3) << "mark " << m;
        }
    // The supply kinds a supply troop serves come from its class bits: 1 air (0x03),
    // 3 ground (0x30), 4 sea (above 63).
    EXPECT_EQ(marks[13].classBits & 0x03, 0x03);
    EXPECT_EQ(marks[32].classBits & 0x30, 0x30);
    // The lower six bits together reach 63, so a larger value means that some bit from 0x40 up is
    // set.
    EXPECT_GT(marks[45].classBits, 63);
    for (const Mark& mark : marks) {
        if (mark.name[0] == 0)
            continue;
        // Target classes 0 and 1 are aircraft, 5 and 6 are ships and submarines. Helicopters,
        // class 2, are in neither group, so their two behaviour bits must be clear.
        const bool flies = mark.targetClass <= 1, sails = mark.targetClass == 5 || mark.targetClass == 6;
        EXPECT_EQ((mark.behaviour & kNoTerrainDefence) != 0, flies || sails) << Text(mark.name, 16);
        EXPECT_GT(mark.strength, 0) << Text(mark.name, 16);
    }
}

TEST_F(ContentMasterData, EveryCompositionFindsFieldableUnitTypesInEverySeries)
{
    for (int composition = 0; composition < 8; ++composition) {
        const int divisionType = kDivisionTypeOfComposition[composition];
        int total = 0;
        for (int m = 0; m < kMarkCount; ++m) {
            // This value is the number of troops of mark m that the composition wants in a
            // division. A value of 0 asks for nothing, so no unit type need exist for it.
            const int limit = marks[static_cast<size_t>(m)].thinkValues[composition];
            total += limit;
            if (limit == 0)
                continue;
            for (int series = 1; series <= kSeriesCount; ++series) {
                const bool found = std::any_of(units.begin(), units.end(), [&](const UnitType& unit) {
                    return IsFieldable(unit) && unit.series == series && unit.mark == m &&
                           (unit.divMask & (1 << divisionType)) != 0;
                });
                EXPECT_TRUE(found) << "composition " << composition << " wants mark " << m << ", series " << series
                                   << " has none for division type " << divisionType;
            }
        }
        EXPECT_GT(total, 0) << "composition " << composition;
        EXPECT_LE(total, 20) << "composition " << composition << ": a division holds 20 troops";
    }
    // The transport fleet (composition 9) is made of mark 44 alone.
    for (int series = 1; series <= kSeriesCount; ++series)
        EXPECT_TRUE(std::any_of(units.begin(), units.end(), [&](const UnitType& unit) {
            return IsFieldable(unit) && unit.series == series && unit.mark == 44 && (unit.divMask & 0x02);
        })) << "series " << series;
}

// ---- weapons, unit types, effect pictures -----------------------------------------------------

TEST_F(ContentMasterData, WeaponsStayWithinTheFightTables)
{
    EXPECT_TRUE(IsAllZero(weapons[0])) << "weapon 0 means no weapon";
    for (int n = 1; n < kWeaponCount; ++n) {
        const Weapon& weapon = weapons[static_cast<size_t>(n)];
        // An unused record must be zero throughout, so leftover values without a name are noticed.
        if (weapon.name[0] == 0) {
            EXPECT_TRUE(IsAllZero(weapon)) << "weapon " << n;
            continue;
        }
        EXPECT_LE(weapon.effect, 39) << Text(weapon.name, 16);
        EXPECT_LE(weapon.picture, 120) << Text(weapon.name, 16);
        EXPECT_GE(weapon.range, 1) << Text(weapon.name, 16);
        for (int c = 0; c < kTargetClassCount; ++c) {
            EXPECT_GE(weapon.attackHit[c], 0) << Text(weapon.name, 16);
            EXPECT_GE(weapon.defendHit[c], 0) << Text(weapon.name, 16);
        }
    }
}

TEST_F(ContentMasterData, UnitTypesKeepWithinTheTroopLimits)
{
    // Names are compared across all series, so two series may not share one.
    std::set<std::string> names;
    // One element more than there are series, so the series number from 1 to 11 can be the index;
    // element 0 is not looked at afterwards.
    std::array<int, kSeriesCount + 1> developable{};
    for (int n = 1; n <= kUnitTypeCount; ++n) {
        const UnitType& unit = units[static_cast<size_t>(n - 1)];
        if (!IsNamed(unit)) {
            EXPECT_TRUE(IsAllZero(unit)) << "unit type " << n;
            continue;
        }
        const std::string name = Text(unit.name, 24);
        SCOPED_TRACE(name);
        EXPECT_TRUE(names.insert(name).second) << "two unit types of this name";
        EXPECT_GE(unit.series, 1);
        EXPECT_LE(unit.series, kSeriesCount);
        EXPECT_GE(unit.members, 1);
        EXPECT_LE(unit.members, 10);
        // Divided among the members, the price must leave at least 1 for each: ten members need a
        // price of 10 or more.
        EXPECT_GE(unit.price, unit.members) << "a member must cost something";
        // 1310 * 50 = 65500 still fits, while 1311 * 50 = 65550 would pass 65535.
        EXPECT_LE(unit.devCost, 1310) << "x 50 must fit 16 bits";
        EXPECT_GE(unit.picture, 1);
        // The effect table has one record for each unit picture, so a higher number would find no
        // record there.
        EXPECT_LE(unit.picture, kGunCount);
        EXPECT_LT(unit.moveType, kMoveTypeCount);
        EXPECT_NE(MarkOf(unit).name[0], 0) << "its mark must exist";
        EXPECT_GT(unit.packs[0].action, 0) << "pack 0 must exist";
        for (const UnitPack& pack : unit.packs) {
            if (pack.action == 0)
                continue;
            EXPECT_LE(pack.moves, 23);
            EXPECT_LE(pack.action, 5);
            EXPECT_GE(pack.durability, 1);
            // For five members this allows a durability of 13107, since 5 * 13107 = 65535. From
            // six members on, the byte limit below is the tighter one.
            EXPECT_LE(unit.members * pack.durability, 65535);
            if (unit.members > 5) {
                EXPECT_LE(pack.durability, 255) << "strengths of more than 5 members are bytes";
            }
        }
        for (const UnitWeaponSlot& slot : unit.slots)
            if (slot.weapon != 0) {
                EXPECT_NE(weapons[slot.weapon].name[0], 0) << "weapon " << int(slot.weapon) << " must exist";
            }
        if (unit.transform != 0) {
            // The field counts unit types from one, with 0 for none, so its range must be checked
            // before it becomes an index.
            ASSERT_LE(unit.transform, kUnitTypeCount);
            const UnitType& target = units[static_cast<size_t>(unit.transform - 1)];
            EXPECT_TRUE(IsNamed(target));
            EXPECT_EQ(target.series, unit.series);
            EXPECT_EQ(unit.thinkValues[3], 1) << "a transformation costs one action";
        } else {
            EXPECT_EQ(unit.thinkValues[3], 0);
        }
        // Types that are never available do not count towards the limit of 128 in a series.
        if (unit.availability < kNeverAvailable)
            ++developable[unit.series];
    }
    for (int series = 1; series <= kSeriesCount; ++series)
        EXPECT_LE(developable[static_cast<size_t>(series)], 128) << "series " << series;
}

TEST_F(ContentMasterData, EverySeriesFieldsEveryRole)
{
    struct Role {
        const char* name;
        bool (*fits)(const UnitType&, const Mark&);
    };
    // One unit type may fill several roles; a ship that carries troops can count as naval and as
    // transport.
    const Role kRoles[] = {
        {"land", [](const UnitType& u, const Mark& m) { return m.targetClass >= 3 && m.targetClass <= 4 && (u.divMask & 0x01); }},
        {"air", [](const UnitType& u, const Mark& m) { return m.targetClass <= 1 && (u.divMask & 0x04); }},
        {"helicopter", [](const UnitType& u, const Mark& m) { return m.targetClass == 2 && (u.divMask & 0x01); }},
        {"naval", [](const UnitType& u, const Mark& m) { return m.targetClass == 5 && (u.divMask & 0x02); }},
        {"submarine", [](const UnitType& u, const Mark& m) { return m.targetClass == 6 && (u.divMask & 0x02); }},
        {"supply", [](const UnitType& u, const Mark& m) { return (m.mf2 & kSupply) && u.packs[0].ammo[4] > 0; }},
        {"transport", [](const UnitType& u, const Mark& m) { return (m.mf2 & kTransport) && u.carrierSlots[0] != 0; }},
        {"carrier", [](const UnitType& u, const Mark&) {
             // The two low slot bits are the ones that the naval air role looks for in cargoClass,
             // so such a slot can take those types.
             return (u.divMask & 0x02) && std::any_of(std::begin(u.carrierSlots), std::end(u.carrierSlots),
                                                      [](uint8_t kind) { return (kind & 0x03) != 0; });
         }},
        {"naval air", [](const UnitType& u, const Mark&) { return (u.divMask & 0x08) && (u.cargoClass & 0x03); }},
        {"naval helicopter", [](const UnitType& u, const Mark&) { return (u.divMask & 0x10) && (u.cargoClass & 0x04); }},
    };
    for (int series = 1; series <= kSeriesCount; ++series)
        for (const Role& role : kRoles)
            EXPECT_TRUE(std::any_of(units.begin(), units.end(), [&](const UnitType& unit) {
                return IsFieldable(unit) && unit.series == series && role.fits(unit, MarkOf(unit));
            })) << "series " << series << " has no " << role.name << " unit type";
}

TEST_F(ContentMasterData, EveryCarrierSlotTakesSomeUnitType)
{
    for (const UnitType& carrier : units) {
        for (uint8_t kind : carrier.carrierSlots) {
            if (kind == 0)
                continue;
            EXPECT_TRUE(std::any_of(units.begin(), units.end(), [&](const UnitType& cargo) {
                // One shared bit is enough for a match, and the cargo must be of the same series.
                // It need only be named, even if it can never be developed.
                return IsNamed(cargo) && cargo.series == carrier.series && (cargo.cargoClass & kind);
            })) << Text(carrier.name, 24) << " slot kind " << int(kind);
        }
    }
}

TEST_F(ContentMasterData, CarriedClassBitsAreTheCarrierSlotKinds)
{
    bool carrier = false, transport = false;
    for (const UnitType& unit : units) {
        uint8_t bits = 0;
        for (uint8_t kind : unit.carrierSlots) bits = uint8_t(bits | kind);
        EXPECT_EQ(unit.classBits, bits) << Text(unit.name, 24);
        // The value must match exactly: 0x07 comes from slots that together give bits 0x01, 0x02
        // and 0x04, and 0x18 from slots that give 0x08 and 0x10.
        carrier = carrier || unit.classBits == 0x07;
        transport = transport || unit.classBits == 0x18;
    }
    EXPECT_TRUE(carrier);
    EXPECT_TRUE(transport);
}

TEST_F(ContentMasterData, EffectPicturesLieInTheExplosionLibrary)
{
    for (int n = 1; n <= kGunCount; ++n) {
        const Gun& gun = guns[static_cast<size_t>(n - 1)];
        EXPECT_GE(gun.class1Picture, 1) << "unit picture " << n;
        EXPECT_LE(gun.class1Picture, 120) << "unit picture " << n;
        EXPECT_GE(gun.class4Picture, 1) << "unit picture " << n;
        EXPECT_LE(gun.class4Picture, 120) << "unit picture " << n;
    }
}

// ---- commanders ------------------------------------------------------------------------------

TEST_F(ContentMasterData, CommandersAreNamedAndCoverEveryJob)
{
    EXPECT_TRUE(IsAllZero(pilots[0])) << "commander 0 means none";
    std::set<std::string> names;
    // Jobs are collected separately for commanders 1 to 121 and for those from 122 on, so a job
    // missing in one group is not hidden by the other.
    std::set<int> namedJobs, poolJobs;
    for (int n = 1; n < kPilotCount; ++n) {
        const Pilot& pilot = pilots[static_cast<size_t>(n)];
        const std::string name = Text(pilot.name, 16);
        EXPECT_FALSE(name.empty()) << "commander " << n;
        EXPECT_TRUE(names.insert(name).second) << "commander " << n << " " << name << " named twice";
        EXPECT_EQ(pilot.rank, 0) << "commander " << n;
        EXPECT_EQ(pilot.skills, 0) << "commander " << n;
        EXPECT_LE(pilot.job, 4) << "commander " << n;
        EXPECT_EQ(pilot.troop, 0) << "commander " << n;
        (n <= 121 ? namedJobs : poolJobs).insert(pilot.job);
    }
    const std::set<int> allJobs = {0, 1, 2, 3, 4};
    // Equal sets mean that all five jobs occur and that no other value does.
    EXPECT_EQ(namedJobs, allJobs);
    EXPECT_EQ(poolJobs, allJobs);
}

}  // namespace
