// Builds the campaign maps (".q7m") from the area, camp and label tables of content/.
//
// The ground is generated, not drawn: every area has a height at its centre and a biome;
// between the centres the height slopes evenly with a little noise on top, so coasts run
// between land and sea areas. Buildings are placed by class, roads join them within an area
// and between neighbouring areas, and the area links are then read off the finished terrain.
#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <queue>
#include <string>
#include <vector>

#include "data/campaign_types.h"
#include "data/hex_geometry.h"
#include "tools/mkcontent/builders.h"
#include "tools/mkcontent/map_image.h"
#include "tools/mkcontent/master_tables.h"
#include "tools/mkcontent/reader_checks.h"
#include "tools/mkcontent/tsv.h"

namespace mkcontent {

namespace {

namespace fs = std::filesystem;

// Terrain codes the generator lays (terrain.tsv says what each is).
enum Terrain : uint8_t {
    // The values are stored in the low bits of each world map byte and index the cost table in
    // LayingCost, so renumbering a code means reordering that table too.
    kGrass = 1, kDesert = 2, kWaste = 3, kPlain = 4, kFarm = 5, kMarsh = 6, kScrub = 7, kForest = 8,
    kJungle = 9, kDeepSea = 10, kSea = 11, kShallows = 12, kRiver = 13, kLake = 14, kDunes = 15, kSnowfield = 16, kSnowForest = 17,
    kHills = 18, kMountains = 19, kRange = 20, kPlateau = 21, kTundra = 22, kIceField = 23,
};

// Heights at which the ground changes (the area heights of areas.tsv are on this scale).
constexpr double kDeepSeaBelow = -1.2;
// Between this height and kLandFrom the water is shallows. With the limits used here, -0.5 is sea,
// -0.2 is shallows and 0.0 is already land.
constexpr double kSeaBelow = -0.35;
constexpr double kLandFrom = 0.0;
// From kLandFrom up to here the biome picks the ground. From here on height alone decides,
// whatever the biome.
constexpr double kHillsFrom = 1.75;
constexpr double kMountainsFrom = 2.35;
constexpr double kRangeFrom = 2.95;
// The two noises together shift a height by at most 0.7, so a hex whose interpolated height is
// above 0.7 cannot end up under water.
constexpr double kBroadNoise = 0.5;   ///< amplitude of the 8-hex noise
constexpr double kFineNoise = 0.2;    ///< amplitude of the 3-hex noise
constexpr int kBroadCell = 8;
constexpr int kFineCell = 3;
constexpr int kVegetationCell = 5;

constexpr int kMaxRiverLength = 200;  ///< a river ends after this many hexes
constexpr int kRiverSpacing = 10;     ///< sources of one area lie this far apart
constexpr double kRiverRise = 0.3;    ///< a river runs over rises this high
constexpr int kMaxRiverRises = 12;    ///< and over this many of them
constexpr int kBuildingMargin = 3;    ///< buildings keep this far from the area's edge
constexpr int kSpreadDistance = 9;    ///< buildings of an area spread up to this far apart
constexpr int kBuildingDurability = 200;  ///< intact (damage state 0)
// Measured in the cost units of LayingCost, not in hexes: 400 is about 200 hexes of plain at 2
// each. LayWay applies the same limit to roads within one area.
constexpr int kMaxRoadCost = 400;     ///< a road between two areas longer than this is not built
constexpr int kClassCount = 8;        ///< building classes 0..7
// Hexes beside a river or lake do not qualify, since HasSeaNeighbour looks for sea codes only.
constexpr int kCoastalClasses[] = {3, 6};  ///< shipyards and ports stand on the coast

constexpr int kWorld = kWorldSize;

// Row by row from the top left. The world map, height_ and the search arrays of LayWay share this
// index, so they must change together.
int CellIndex(int x, int y) { return y * kWorld + x; }
// Areas are numbered row by row like the hexes. The integer divisions need coordinates inside the
// world; nothing is checked here.
int AreaOf(int x, int y) { return (y / kAreaHexes) * kAreaColumns + x / kAreaHexes; }

// Rivers and lakes count as water here but not in IsSeaCode. The difference matters for coasts,
// river mouths and the sea anchor of labels.
bool IsWater(int code) { return code == kDeepSea || code == kSea || code == kShallows || code == kRiver || code == kLake; }
bool IsSeaCode(int code) { return code == kDeepSea || code == kSea || code == kShallows; }
bool IsBuilding(int code) { return code >= kFirstBuildingCode; }

/// Offset ("odd rows shifted right") hex distance.
int HexDistance(int x1, int y1, int x2, int y2)
{
    // Turns the shifted rows into slanted axes, where a distance is half the sum of the three axis
    // differences. From (0, 0) to (2, 3): q2 is 2 - 1 = 1, so dq = 1 and dr = 3, giving (1 + 3 +
    // 4) / 2 = 4.
    const int q1 = x1 - (y1 - (y1 & 1)) / 2, q2 = x2 - (y2 - (y2 & 1)) / 2;
    const int dq = q2 - q1, dr = y2 - y1;
    return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

/// World neighbour of (x, y) in step direction d; false when it lies off the world.
bool WorldNeighbour(int x, int y, int d, int& nx, int& ny)
{
    // The column step depends on the row, because odd rows are shifted. nx and ny are written even
    // when the answer is false, so a caller must test the answer before using them as an index.
    nx = x + HexStepDX(y, d);
    ny = y + HexStepDY(d);
    return nx >= 0 && nx < kWorld && ny >= 0 && ny < kWorld;
}

/// A deterministic hash of a lattice point, in 0..1.
double Hash01(int x, int y, uint32_t seed)
{
    // The arithmetic is unsigned on purpose: it wraps in a defined way, so the same seed gives the
    // same map on every run. Only the low 24 bits are kept at the end and divided by 2^24, so the
    // result never reaches 1.
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return static_cast<double>(h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

/// Smooth value noise in -1..1 with the given lattice cell size.
double ValueNoise(int x, int y, int cell, uint32_t seed)
{
    // Division and remainder find the lattice cell and the place in it, which works only for
    // coordinates from 0 up. With cell 8, x = 10 lies in cell 1 at tx = 0.25.
    const int cx = x / cell, cy = y / cell;
    double tx = static_cast<double>(x % cell) / cell, ty = static_cast<double>(y % cell) / cell;
    // Eases the position so that the slope is zero at the cell edges; plain linear blending would
    // show creases along the lattice. A tx of 0.25 becomes 0.0625 * 2.5 = 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = Hash01(cx, cy, seed), b = Hash01(cx + 1, cy, seed);
    const double c = Hash01(cx, cy + 1, seed), d = Hash01(cx + 1, cy + 1, seed);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    // The blend of the four corners lies in 0..1 and is stretched to -1..1, so the noise lowers
    // ground as well as raising it.
    return (top + (bottom - top) * ty) * 2 - 1;
}

// ---- sources -------------------------------------------------------------------------------

enum Biome { kTemperate, kCold, kDry, kTropical, kHighland };
// The order must match Biome: ReadAreas casts the position of the name to the enum, and LandCode
// uses that value to pick its row of bands.
const std::vector<std::string_view> kBiomeNames = {"temperate", "cold", "dry", "tropical", "highland"};
// Columns of the building counts, by building class 1..7 (the capital is the capital column).
const char* const kBuildingColumns[kClassCount] = {nullptr, "cities", "factories", "shipyards", "refineries",
                                                   "airports", "ports", "bases"};

// One row of the area table after checking. The position in MapSource::areas is the area index, so
// the index is not stored here.
struct AreaSource {
    std::string name;
    int owner = 0;
    bool capital = false;
    int climate = 0;
    int weather = 0;
    Biome biome = kTemperate;
    double height = 0;
    std::array<int, kClassCount> buildings{};  ///< by class; [0] the capital
    bool rail = false;
    int rivers = 0;  ///< rivers that rise in the area
};

// One row of the camp table after checking. Bit n - 1 of allies stands for camp n, and 0 means no
// alliance. The two bases count areas from 0 here, while the map record counts them from 1.
struct CampSource {
    std::string name;
    int series = 0;
    int airBase = -1;   ///< area index
    int navyBase = -1;  ///< area index
    uint8_t allies = 0;
    int32_t budget = 0, industry = 0, fuel = 0;
};

// A label to write on the map. The anchor stays plain text until FindAnchor resolves it against
// the finished terrain, so a misspelt word is reported there and not on reading.
struct PlaceSource {
    std::string label;
    int area = 0;
    std::string anchor;
};

// All that one map is made from. WorldBuilder keeps a reference to it, so it has to outlive the
// builder. Entry 0 of camps is unused because camps count from 1 and owner 0 means nobody.
struct MapSource {
    std::string file;
    std::string title;
    uint32_t seed = 0;
    std::array<AreaSource, kAreaCount> areas;
    std::array<CampSource, kCampCount + 1> camps;  ///< by camp number
    std::vector<PlaceSource> places;
};

// Rows may come in any order, as each is stored under its own index. The range check, the test for
// repeats and the final search for gaps together make sure that every area is filled exactly once.
bool ReadAreas(const fs::path& file, MapSource& map)
{
    TsvTable table;
    std::vector<std::string> columns = {"index", "name", "owner", "capital", "climate", "weather", "biome", "height",
                                        "rail", "rivers"};
    // Starts at 1 because entry 0 of kBuildingColumns is null: the capital has its own yes-or-no
    // column.
    for (int c = 1; c < kClassCount; ++c)
        columns.emplace_back(kBuildingColumns[c]);
    if (!table.Load(file, columns))
        return false;
    std::array<bool, kAreaCount> seen{};
    for (size_t row = 0; row < table.RowCount(); ++row) {
        long index = 0, owner = 0, capital = 0, climate = 0, weather = 0, rail = 0, rivers = 0;
        if (!table.Int(row, "index", 0, kAreaCount - 1, index) || !table.Int(row, "owner", 0, kCampCount, owner) ||
            !table.Int(row, "capital", 0, 1, capital) || !table.Int(row, "climate", 0, 3, climate) ||
            !table.Int(row, "weather", 0, 29, weather) || !table.Int(row, "rail", 0, 1, rail) ||
            !table.Int(row, "rivers", 0, 4, rivers))
            return false;
        if (seen[static_cast<size_t>(index)])
            return table.Fail(row, "index", "listed twice");
        seen[static_cast<size_t>(index)] = true;
        AreaSource& area = map.areas[static_cast<size_t>(index)];
        area.name = table.Text(row, "name");
        area.owner = static_cast<int>(owner);
        area.capital = capital != 0;
        // The owner number is later written as capitalOf, where 0 means that the area is no
        // capital, so an unowned capital could not be recorded.
        if (area.capital && owner == 0)
            return table.Fail(row, "capital", "a capital needs an owner");
        area.climate = static_cast<int>(climate);
        area.weather = static_cast<int>(weather);
        area.rail = rail != 0;
        area.rivers = static_cast<int>(rivers);
        uint32_t biome = 0;
        // NameBits accepts a set of names, but an area has one biome, so exactly one bit must be
        // set. The bit's position is then the enum value: "dry" sets bit 2, and countr_zero(4) = 2
        // is kDry.
        if (!table.NameBits(row, "biome", kBiomeNames, biome) || std::popcount(biome) != 1)
            return table.Fail(row, "biome", "one biome wanted");
        area.biome = static_cast<Biome>(std::countr_zero(biome));
        if (!table.Real(row, "height", area.height))
            return false;
        // The capital is kept as building class 0 with a count of 0 or 1, so PlaceBuildings can
        // treat it like the other classes.
        area.buildings[0] = area.capital ? 1 : 0;
        for (int c = 1; c < kClassCount; ++c) {
            long count = 0;
            if (!table.Int(row, kBuildingColumns[c], 0, 8, count))
                return false;
            area.buildings[static_cast<size_t>(c)] = static_cast<int>(count);
        }
    }
    // No single row is to blame for a missing area, so the message is tied to row 0.
    for (int a = 0; a < kAreaCount; ++a)
        if (!seen[static_cast<size_t>(a)])
            return table.Fail(0, "index", "area " + std::to_string(a) + " is missing");
    return true;
}

// Works like ReadAreas: rows in any order, each camp 1..kCampCount exactly once. Whether the bases
// belong to the camp and have the right buildings is left to FillCamps, which runs when the
// buildings stand.
bool ReadCamps(const fs::path& file, MapSource& map)
{
    TsvTable table;
    if (!table.Load(file, {"no", "name", "series", "air", "navy", "allies", "budget", "industry", "fuel"}))
        return false;
    std::array<bool, kCampCount + 1> seen{};
    for (size_t row = 0; row < table.RowCount(); ++row) {
        long no = 0, series = 0, air = 0, navy = 0, budget = 0, industry = 0, fuel = 0;
        if (!table.Int(row, "no", 1, kCampCount, no) || !table.Int(row, "series", 1, 11, series) ||
            !table.Int(row, "air", 0, kAreaCount - 1, air) || !table.Int(row, "navy", 0, kAreaCount - 1, navy) ||
            !table.Int(row, "budget", 0, 999999, budget) || !table.Int(row, "industry", 0, 999999, industry) ||
            !table.Int(row, "fuel", 0, 999999, fuel))
            return false;
        if (seen[static_cast<size_t>(no)])
            return table.Fail(row, "no", "listed twice");
        seen[static_cast<size_t>(no)] = true;
        CampSource& camp = map.camps[static_cast<size_t>(no)];
        camp.name = table.Text(row, "name");
        camp.series = static_cast<int>(series);
        camp.airBase = static_cast<int>(air);
        camp.navyBase = static_cast<int>(navy);
        camp.budget = static_cast<int32_t>(budget);
        camp.industry = static_cast<int32_t>(industry);
        camp.fuel = static_cast<int32_t>(fuel);
        uint32_t allies = 0;
        // The names are the camp numbers in order, so camp n gets bit n - 1, and eight names fit
        // the uint8_t they are stored in.
        if (!table.NameBits(row, "allies", {"1", "2", "3", "4", "5", "6", "7", "8"}, allies))
            return false;
        // An empty list is allowed and means no allies. Otherwise the camp must name itself: camp
        // 3 allied with camp 5 lists both, bits 4 + 16 = 20, and the test here looks for 1 << 2 =
        // 4.
        if (allies != 0 && (allies & (1u << (no - 1))) == 0)
            return table.Fail(row, "allies", "an alliance lists the camp itself");
        camp.allies = static_cast<uint8_t>(allies);
    }
    for (int c = 1; c <= kCampCount; ++c)
        if (!seen[static_cast<size_t>(c)])
            return table.Fail(0, "no", "camp " + std::to_string(c) + " is missing");
    return true;
}

// Keeps the order of the rows, because FillPlaces writes label i into record i of the map.
bool ReadPlaces(const fs::path& file, MapSource& map)
{
    TsvTable table;
    if (!table.Load(file, {"label", "area", "anchor"}))
        return false;
    // Checked before anything is stored, as FillPlaces uses the row number as an index into the
    // map's place names without a check of its own.
    if (table.RowCount() > static_cast<size_t>(kPlaceNameCount))
        return table.Fail(0, "label", "at most 128 labels");
    for (size_t row = 0; row < table.RowCount(); ++row) {
        long area = 0;
        if (!table.Int(row, "area", 0, kAreaCount - 1, area))
            return false;
        map.places.push_back({std::string(table.Text(row, "label")), static_cast<int>(area),
                              std::string(table.Text(row, "anchor"))});
    }
    return true;
}

// ---- the world -----------------------------------------------------------------------------

class WorldBuilder {
public:
    // Keeps references only, so source, moveTypes and image must outlive the builder. The image
    // has to come in zeroed, because records that are not filled keep their old bytes.
    WorldBuilder(const MapSource& source, const std::vector<MoveType>& moveTypes, MapFileImage& image)
        : source_(source), moveTypes_(moveTypes), image_(image), height_(kWorld * kWorld)
    {
    }

    // The order is fixed. Rivers need the heights and seas, buildings must keep off the rivers,
    // roads join the buildings, and the area links count what terrain and roads allow at the
    // borders. A failed step has printed its reason.
    bool Build()
    {
        LayGround();
        LayRivers();
        if (!PlaceBuildings())
            return false;
        LayRoads();
        return FillAreas() && FillCamps() && FillPlaces();
    }

private:
    // Gives the whole byte, road and railway bits included. Assigning a terrain code through it
    // clears those bits, so it is used only before LayRoads; Code reads the terrain alone.
    uint8_t& Byte(int x, int y) { return image_.worldMap[CellIndex(x, y)]; }
    int Code(int x, int y) const { return image_.worldMap[CellIndex(x, y)] & kWorldTerrainMask; }

    // Asking beyond the edge of the world gives the nearest area's height. The ground therefore
    // stays level, apart from noise, between the outermost centres and the world's edge.
    double AreaHeight(int column, int row) const
    {
        column = std::clamp(column, 0, kAreaColumns - 1);
        row = std::clamp(row, 0, kAreaRows - 1);
        return source_.areas[static_cast<size_t>(column + kAreaColumns * row)].height;
    }

    /// The height of a hex: the area heights interpolated between the area centres, plus noise.
    double GroundHeight(int x, int y) const
    {
        // Measures the middle of the hex in area widths from the centre of the first area. Whole
        // numbers are area centres, and the first half area lies below 0.
        const double fx = (x + 0.5 - kAreaHexes / 2.0) / kAreaHexes, fy = (y + 0.5 - kAreaHexes / 2.0) / kAreaHexes;
        // Uses floor because a cast rounds toward 0. At fx = -0.3 floor gives column -1 and tx =
        // 0.7, and AreaHeight takes both sides from column 0; a cast would give a tx of -0.3 and
        // extrapolate.
        const int cx = static_cast<int>(std::floor(fx)), cy = static_cast<int>(std::floor(fy));
        const double tx = fx - cx, ty = fy - cy;
        const double top = AreaHeight(cx, cy) * (1 - tx) + AreaHeight(cx + 1, cy) * tx;
        const double bottom = AreaHeight(cx, cy + 1) * (1 - tx) + AreaHeight(cx + 1, cy + 1) * tx;
        // Each use of noise has its own offset to the seed: +1 for the fine noise here, +2 for
        // vegetation, +3 for building jitter. Sharing one would tie the patterns together.
        return top * (1 - ty) + bottom * ty + kBroadNoise * ValueNoise(x, y, kBroadCell, source_.seed) +
               kFineNoise * ValueNoise(x, y, kFineCell, source_.seed + 1);
    }

    // Takes the first band whose limit lies above v, where v is in 0..1. For temperate ground v =
    // 0.6 passes the limits 0.35 and 0.55 and stops at 0.75, which is farmland.
    static uint8_t LandCode(Biome biome, double v)
    {
        // There is one row per Biome, in enum order, with rising limits. The limit 2 lies above
        // any v and so catches the rest; biomes with fewer than five grounds repeat their last
        // band to fill the row.
        struct Band { double upTo; uint8_t code; };
        static const Band kBands[][5] = {
            {{0.35, kPlain}, {0.55, kGrass}, {0.75, kFarm}, {0.9, kForest}, {2, kScrub}},
            {{0.4, kSnowfield}, {0.65, kTundra}, {0.85, kSnowForest}, {2, kIceField}, {2, kIceField}},
            {{0.45, kDesert}, {0.65, kDunes}, {0.85, kWaste}, {2, kPlain}, {2, kPlain}},
            {{0.35, kJungle}, {0.55, kMarsh}, {0.75, kScrub}, {0.9, kGrass}, {2, kForest}},
            {{0.4, kPlateau}, {0.7, kHills}, {0.85, kGrass}, {2, kForest}, {2, kForest}},
        };
        for (const Band& band : kBands[biome])
            if (v < band.upTo)
                return band.code;
        return kPlain;
    }

    // Sets the terrain of every hex and keeps its height, which RunRiver, LayRivers and the
    // mountain anchor need later, when the code alone no longer tells it.
    void LayGround()
    {
        // The low limits are tested from the bottom up and the high ones from the top down, so the
        // first hit is the right one. A height of 2.5 is below kRangeFrom but reaches
        // kMountainsFrom, so it becomes mountains.
        for (int y = 0; y < kWorld; ++y) {
            for (int x = 0; x < kWorld; ++x) {
                const double h = GroundHeight(x, y);
                height_[static_cast<size_t>(CellIndex(x, y))] = h;
                uint8_t code;
                if (h < kDeepSeaBelow)
                    code = kDeepSea;
                else if (h < kSeaBelow)
                    code = kSea;
                else if (h < kLandFrom)
                    code = kShallows;
                else if (h >= kRangeFrom)
                    code = kRange;
                else if (h >= kMountainsFrom)
                    code = kMountains;
                else if (h >= kHillsFrom)
                    code = kHills;
                else {
                    // Only heights from kLandFrom up to kHillsFrom get here. The biome comes from
                    // the hex's own area without blending, so the vegetation can change at an area
                    // border although the height runs on smoothly.
                    const double v = (ValueNoise(x, y, kVegetationCell, source_.seed + 2) + 1) / 2;
                    code = LandCode(source_.areas[static_cast<size_t>(AreaOf(x, y))].biome, v);
                }
                Byte(x, y) = code;
            }
        }
    }

    /// Runs a river from (x, y) downhill until it meets water. Over a low rise it goes on to
    /// the lowest neighbour it has not run through; a hollow it cannot leave becomes a lake.
    void RunRiver(int x, int y)
    {
        // Counts the rises of the whole river, not those in a row.
        int rises = 0;
        // A river that uses up its length just stops, without a lake at its end.
        for (int steps = 0; steps < kMaxRiverLength; ++steps) {
            // Stops before overwriting the water it has reached, so the sea or lake keeps its
            // code.
            if (IsWater(Code(x, y)))
                return;
            Byte(x, y) = kRiver;
            const double here = height_[static_cast<size_t>(CellIndex(x, y))];
            int bestX = -1, bestY = -1;
            // Stays at this value when no neighbour can be used. bestX is then still -1 and the
            // river ends in a lake.
            double lowest = 1e9;
            for (int d = 0; d < kHexDirections; ++d) {
                int nx = 0, ny = 0;
                // River hexes are passed over, whether they belong to this river or an earlier
                // one, so a river cannot run in a circle.
                if (!WorldNeighbour(x, y, d, nx, ny) || Code(nx, ny) == kRiver)
                    continue;
                // Sea counts as lower than any land, so a river that touches the sea flows into it
                // even when a lower land hex lies beside it.
                const double h = IsSeaCode(Code(nx, ny)) ? -1e9 : height_[static_cast<size_t>(CellIndex(nx, ny))];
                if (h < lowest) {
                    lowest = h;
                    bestX = nx;
                    bestY = ny;
                }
            }
            // Level ground counts as a rise too. From a height of 1.0, a lowest neighbour at 1.2
            // is crossed and counted, while one at 1.4 is more than kRiverRise higher and ends the
            // river at once. The 13th counted rise also ends it.
            const bool rise = lowest >= here;
            if (bestX < 0 || (rise && (lowest > here + kRiverRise || ++rises > kMaxRiverRises))) {
                Byte(x, y) = kLake;
                return;
            }
            x = bestX;
            y = bestY;
        }
    }

    // Rivers are run one at a time in area order, and each changes the map before the next source
    // is chosen. Changing the order therefore changes the result.
    void LayRivers()
    {
        for (int a = 0; a < kAreaCount; ++a) {
            const int x0 = (a % kAreaColumns) * kAreaHexes, y0 = (a / kAreaColumns) * kAreaHexes;
            std::vector<std::pair<int, int>> sources;
            for (int n = 0; n < source_.areas[static_cast<size_t>(a)].rivers; ++n) {
                // The highest ground below the ranges, away from the other sources.
                double best = -1e9;
                int bx = -1, by = -1;
                // Leaves out the outermost ring of hexes, so no river rises right on an area
                // border.
                for (int y = y0 + 1; y < y0 + kAreaHexes - 1; ++y) {
                    for (int x = x0 + 1; x < x0 + kAreaHexes - 1; ++x) {
                        const double h = height_[static_cast<size_t>(CellIndex(x, y))];
                        const int code = Code(x, y);
                        // True for the first source, as there is nothing to keep away from. Only
                        // sources of the same area are compared, so those of two neighbouring
                        // areas may lie closer.
                        const bool apart = std::all_of(sources.begin(), sources.end(), [&](const auto& p) {
                            return HexDistance(x, y, p.first, p.second) >= kRiverSpacing;
                        });
                        if (!IsWater(code) && code != kRange && h > best && apart) {
                            best = h;
                            bx = x;
                            by = y;
                        }
                    }
                }
                // An area without room for all its rivers gets fewer, and the build goes on. For
                // buildings the same lack is an error.
                if (bx < 0)
                    break;
                sources.push_back({bx, by});
                RunRiver(bx, by);
            }
        }
    }

    bool HasSeaNeighbour(int x, int y) const
    {
        for (int d = 0; d < kHexDirections; ++d) {
            int nx = 0, ny = 0;
            if (WorldNeighbour(x, y, d, nx, ny) && IsSeaCode(Code(nx, ny)))
                return true;
        }
        return false;
    }

    // Hills are allowed, mountains and ranges are not. Rivers are ruled out as water, and building
    // hexes so that no hex is used twice.
    bool CanHoldBuilding(int x, int y, bool coastal) const
    {
        const int code = Code(x, y);
        if (IsWater(code) || IsBuilding(code) || code == kMountains || code == kRange)
            return false;
        return !coastal || HasSeaNeighbour(x, y);
    }

    /// Places one building of class c in area a, spread from the area's other buildings.
    bool PlaceBuilding(int a, int c)
    {
        // Scores every hex inside the margin and takes the best. Earlier buildings are never
        // moved, so the order in which PlaceBuildings asks decides who gets the good places.
        const int x0 = (a % kAreaColumns) * kAreaHexes, y0 = (a / kAreaColumns) * kAreaHexes;
        const int centreX = x0 + kAreaHexes / 2, centreY = y0 + kAreaHexes / 2;
        const bool coastal = std::find(std::begin(kCoastalClasses), std::end(kCoastalClasses), c) != std::end(kCoastalClasses);
        int bestScore = std::numeric_limits<int>::min(), bestX = -1, bestY = -1;
        for (int y = y0 + kBuildingMargin; y < y0 + kAreaHexes - kBuildingMargin; ++y) {
            for (int x = x0 + kBuildingMargin; x < x0 + kAreaHexes - kBuildingMargin; ++x) {
                if (!CanHoldBuilding(x, y, coastal))
                    continue;
                // Starts at the cap, so distance beyond kSpreadDistance earns nothing more. For
                // the first building of an area all hexes are equal here, and closeness to the
                // centre decides.
                int spread = kSpreadDistance;
                for (const WorldBuilding& b : placed_)
                    if (AreaOf(b.x, b.y) == a)
                        spread = std::min(spread, HexDistance(x, y, b.x, b.y));
                if (spread < 2)
                    continue;  // never next to another building
                // Gives 0, 1 or 2, since Hash01 stays below 1. It is fixed by hex and seed, so it
                // breaks up regular patterns without making builds differ.
                const int jitter = static_cast<int>(Hash01(x, y, source_.seed + 3) * 3);
                // Keeping apart weighs four times as much as being central. A hex 5 from the
                // nearest building, 4 from the centre and with jitter 1 scores 20 - 4 + 1 = 17;
                // one 9 away, 10 from the centre and without jitter scores 26 and wins.
                const int score = 4 * spread - HexDistance(x, y, centreX, centreY) + jitter;
                if (score > bestScore) {
                    bestScore = score;
                    bestX = x;
                    bestY = y;
                }
            }
        }
        if (bestX < 0) {
            std::fprintf(stderr, "mkcontent: %s: area %d (%s) has no room for a building of class %d%s\n",
                         source_.file.c_str(), a, source_.areas[static_cast<size_t>(a)].name.c_str(), c,
                         coastal ? " on its coast" : "");
            return false;
        }
        // The first code of the class, which stands for the undamaged state. Writing it replaces
        // the ground code of the hex.
        const uint8_t kind = static_cast<uint8_t>(kFirstBuildingCode + c * kCodesPerBuildingClass);
        Byte(bestX, bestY) = kind;
        // Coordinates are stored in one byte each, which needs a world no wider or higher than 256
        // hexes.
        placed_.push_back({kind, static_cast<uint8_t>(kBuildingDurability), static_cast<uint8_t>(bestX),
                           static_cast<uint8_t>(bestY)});
        return true;
    }

    // Class 0 comes first in each area, so the capital gets the pick of the ground near the centre
    // and the others spread around it.
    bool PlaceBuildings()
    {
        for (int a = 0; a < kAreaCount; ++a)
            for (int c = 0; c < kClassCount; ++c)
                for (int n = 0; n < source_.areas[static_cast<size_t>(a)].buildings[static_cast<size_t>(c)]; ++n)
                    if (!PlaceBuilding(a, c))
                        return false;
        // Must come before the copy, which writes as many records as there are buildings and would
        // run past the end of the map's table. Unused records stay zero from the cleared image.
        if (placed_.size() > static_cast<size_t>(kWorldBuildingCount)) {
            std::fprintf(stderr, "mkcontent: %s: more than 1024 buildings\n", source_.file.c_str());
            return false;
        }
        std::copy(placed_.begin(), placed_.end(), image_.worldBuildings);
        return true;
    }

    // ---- roads and railways --------------------------------------------------------------

    /// Cost of laying a road (or railway) across a hex; 0 = it cannot cross there.
    int LayingCost(int x, int y, uint8_t bit) const
    {
        const uint8_t byte = image_.worldMap[CellIndex(x, y)];
        // The lowest cost of all, so later ways join existing ones instead of running beside them.
        // This also makes a river cheap to cross where a bridge already stands.
        if (byte & bit)
            return 1;  // follow what is already laid
        const int code = byte & kWorldTerrainMask;
        // Has to come before the table lookup, which covers natural terrain only.
        if (IsBuilding(code))
            return 2;
        // Has to come before the IsWater test, which counts rivers as water and would rule out
        // every bridge.
        if (code == kRiver)
            return 6;  // a bridge
        if (IsWater(code))
            return 0;
        // Indexed by terrain code; 0 bars the hex, as for seas and lakes. The numbers steer the
        // route: a range hex costs 14, so a detour over six hexes of plain, 12 in all, is
        // preferred.
        static const std::array<uint8_t, kNaturalTerrainCount> kCost = {
            0, 2, 3, 3, 2, 2, 4, 3, 4, 5, 0, 0, 0, 6, 0, 4, 3, 5, 4, 8, 14, 3, 3, 4, 0, 0, 0, 0, 0, 0, 0, 3};
        int cost = kCost[static_cast<size_t>(code)];
        // A plain hex costs a railway 2, but 4 when it carries a road. This works only because
        // LayRoads lays the road between two areas before their railway.
        if (bit == kWorldRailway && (byte & kWorldRoad))
            cost += 2;  // railways keep off the roads where they can
        return cost;
    }

    /// Lays `bit` along the cheapest way from (sx, sy) to (tx, ty) within areas a and b.
    bool LayWay(int sx, int sy, int tx, int ty, int a, int b, uint8_t bit)
    {
        // A shortest-path search (Dijkstra) over hexes, where entering a hex costs what LayingCost
        // says and the start is free. Both arrays cover the whole world and are indexed by
        // CellIndex, although the search never leaves areas a and b.
        std::vector<int> cost(kWorld * kWorld, std::numeric_limits<int>::max());
        std::vector<int> from(kWorld * kWorld, -1);
        using Entry = std::pair<int, int>;  // cost, cell
        // std::greater puts the cheapest entry on top; by default the queue would hand out the
        // dearest first.
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        cost[static_cast<size_t>(CellIndex(sx, sy))] = 0;
        open.push({0, CellIndex(sx, sy)});
        const int target = CellIndex(tx, ty);
        while (!open.empty()) {
            const auto [c, cell] = open.top();
            open.pop();
            // A cell is queued again whenever a cheaper way to it turns up, and the older entries
            // stay in the queue. An entry that no longer matches the recorded cost is such a
            // leftover.
            if (c != cost[static_cast<size_t>(cell)])
                continue;
            // Cells come out in order of rising cost. The first time the target appears its way is
            // the cheapest, and once the cost passes the limit no way within it is left.
            if (cell == target || c > kMaxRoadCost)
                break;
            const int x = cell % kWorld, y = cell / kWorld;
            for (int d = 0; d < kHexDirections; ++d) {
                int nx = 0, ny = 0;
                if (!WorldNeighbour(x, y, d, nx, ny))
                    continue;
                const int area = AreaOf(nx, ny);
                if (area != a && area != b)
                    continue;
                const int step = LayingCost(nx, ny, bit);
                const int next = CellIndex(nx, ny);
                if (step == 0 || c + step >= cost[static_cast<size_t>(next)])
                    continue;
                cost[static_cast<size_t>(next)] = c + step;
                from[static_cast<size_t>(next)] = cell;
                open.push({c + step, next});
            }
        }
        // Also covers a target that was never reached, whose cost is still the largest int.
        // Nothing has been marked up to this point, so a failure leaves the map as it was.
        if (cost[static_cast<size_t>(target)] > kMaxRoadCost)
            return false;
        // Follows the way back to the start, whose from is -1. Both end hexes get the bit too, and
        // the terrain code in the same byte is kept.
        for (int cell = target; cell >= 0; cell = from[static_cast<size_t>(cell)])
            image_.worldMap[cell] |= bit;
        return true;
    }

    /// The building the roads of an area meet at: its capital, else its first building.
    const WorldBuilding* Hub(int a) const
    {
        // The pointer returned leads into placed_ and holds only as long as no building is added,
        // which is so once PlaceBuildings is done.
        const WorldBuilding* first = nullptr;
        for (const WorldBuilding& b : placed_) {
            if (AreaOf(b.x, b.y) != a)
                continue;
            // Terrain groups number the buildings one higher than the classes do: the capital is
            // class 0 but group 1, airports are class 5 but group 6.
            if (GetTerrainGroup(b.kind) == 1)
                return &b;
            if (first == nullptr)
                first = &b;
        }
        return first;
    }

    // The answers of LayWay are not used: a building or area that no way can reach, such as one
    // across the sea, stays without a road and the build goes on.
    void LayRoads()
    {
        // Roads within the areas come first, so that the long roads between hubs can follow them
        // at cost 1.
        for (int a = 0; a < kAreaCount; ++a) {
            const WorldBuilding* hub = Hub(a);
            if (hub == nullptr)
                continue;
            for (const WorldBuilding& b : placed_)
                if (AreaOf(b.x, b.y) == a && &b != hub)
                    LayWay(b.x, b.y, hub->x, hub->y, a, a, kWorldRoad);
        }
        for (int a = 0; a < kAreaCount; ++a) {
            // Only the neighbours to the right and below are taken, so each pair of adjoining
            // areas is joined once. -1 marks the edge of the world.
            const int neighbours[2] = {a % kAreaColumns < kAreaColumns - 1 ? a + 1 : -1,
                                       a / kAreaColumns < kAreaRows - 1 ? a + kAreaColumns : -1};
            for (int b : neighbours) {
                const WorldBuilding* from = Hub(a);
                const WorldBuilding* to = b < 0 ? nullptr : Hub(b);
                if (from == nullptr || to == nullptr)
                    continue;
                LayWay(from->x, from->y, to->x, to->y, a, b, kWorldRoad);
                // Both areas must have rail; an area with rail among neighbours without it gets no
                // line.
                if (source_.areas[static_cast<size_t>(a)].rail && source_.areas[static_cast<size_t>(b)].rail)
                    LayWay(from->x, from->y, to->x, to->y, a, b, kWorldRailway);
            }
        }
    }

    // ---- areas, camps, labels ------------------------------------------------------------

    uint8_t LinkBits(int a, int moveType, uint8_t roadBit) const
    {
        // Bit k stands for direction k of LinkNeighbour: 0 up, 1 right, 2 down, 3 left. An area
        // linked to the right and below gets 2 + 4 = 6.
        uint8_t bits = 0;
        for (int k = 0; k < 4; ++k) {
            const int neighbour = LinkNeighbour(a, k);
            // A negative moveType asks about roads or railways instead of terrain, and has its own
            // minimum number of crossings.
            const int needed = moveType < 0 ? kMinRoadPairs : kMinBorderPairs;
            if (neighbour >= 0 && CountBorderPairs(image_, moveTypes_, a, neighbour, moveType, roadBit) >= needed)
                bits |= static_cast<uint8_t>(1u << k);
        }
        return bits;
    }

    // Must run after LayRoads, since the road links are counted from the finished map.
    bool FillAreas()
    {
        for (int a = 0; a < kAreaCount; ++a) {
            const AreaSource& source = source_.areas[static_cast<size_t>(a)];
            Area& area = image_.areas[a];
            // The flags below are only ever added with |=, so the record has to start from zero.
            std::memset(&area, 0, sizeof area);
            if (!WriteSjisField(source.name, area.name, sizeof area.name, sizeof area.name, "area " + std::to_string(a)))
                return false;
            area.owner = static_cast<uint8_t>(source.owner);
            area.capitalOf = source.capital ? static_cast<uint8_t>(source.owner) : 0;
            area.landLinks = LinkBits(a, kLandRegionMoveType, 0);
            area.seaLinks = LinkBits(a, kSeaRegionMoveType, 0);
            // -1 switches LinkBits and CountBorderPairs from the movement table to the road bit.
            area.roadLinks = LinkBits(a, -1, kWorldRoad);
            int count = 0;
            for (const WorldBuilding& b : placed_) {
                if (AreaOf(b.x, b.y) != a)
                    continue;
                ++count;
                const int group = GetTerrainGroup(b.kind);
                // Group 6 is the airport. Below, groups 4 and 7 are shipyard and port, which both
                // make the area a port.
                if (group == 6)
                    area.flags |= kAreaAirfield;
                if (group == 4 || group == 7)
                    area.flags |= kAreaPort;
            }
            if (source.capital)
                area.flags |= kAreaCapital;
            area.weather = static_cast<uint8_t>(source.weather);
            area.climate = static_cast<uint8_t>(source.climate);
            // Fits one byte: the sources allow one capital and up to 8 of each of 7 classes, at
            // most 57 buildings.
            area.buildingCount = static_cast<uint8_t>(count);
        }
        return true;
    }

    bool HasBuildingGroup(int a, int group) const
    {
        for (const WorldBuilding& b : placed_)
            if (AreaOf(b.x, b.y) == a && GetTerrainGroup(b.kind) == group)
                return true;
        return false;
    }

    // Checks what the tables alone could not show: each camp owns exactly one capital, and its two
    // home bases lie in areas of its own with fitting buildings. HasBuildingGroup looks at the
    // placed buildings, so PlaceBuildings must have run.
    bool FillCamps()
    {
        for (int c = 1; c <= kCampCount; ++c) {
            const CampSource& source = source_.camps[static_cast<size_t>(c)];
            // Camps count from 1 in the sources, but their records in the map start at 0.
            Camp& camp = image_.camps[c - 1];
            std::memset(&camp, 0, sizeof camp);
            if (!WriteSjisField(source.name, camp.name, sizeof camp.name, sizeof camp.name, "camp " + std::to_string(c)))
                return false;
            camp.series = static_cast<uint8_t>(source.series);
            int areas = 0;
            for (int a = 0; a < kAreaCount; ++a) {
                const AreaSource& area = source_.areas[static_cast<size_t>(a)];
                if (area.owner != c)
                    continue;
                ++areas;
                if (area.capital) {
                    // Areas are stored plus 1, so area 0 becomes 1 and 0 can mean that no capital
                    // has been found yet.
                    if (camp.capitalArea != 0)
                        return Fail(c, "has two capitals");
                    camp.capitalArea = static_cast<uint8_t>(a + 1);
                }
            }
            if (camp.capitalArea == 0)
                return Fail(c, "has no capital");
            // The capital, group 1, serves as an air base as well as an airport does. The navy
            // check below makes no such exception.
            if (source_.areas[static_cast<size_t>(source.airBase)].owner != c ||
                !(HasBuildingGroup(source.airBase, 6) || HasBuildingGroup(source.airBase, 1)))
                return Fail(c, "needs its air-force home in an own area with an airport");
            if (source_.areas[static_cast<size_t>(source.navyBase)].owner != c ||
                !(HasBuildingGroup(source.navyBase, 4) || HasBuildingGroup(source.navyBase, 7)))
                return Fail(c, "needs its navy home in an own area with a shipyard or port");
            camp.allianceMask = source.allies;
            camp.airBase = static_cast<uint8_t>(source.airBase + 1);
            camp.navyBase = static_cast<uint8_t>(source.navyBase + 1);
            camp.areaCount = static_cast<uint8_t>(areas);
            camp.budget = source.budget;
            camp.industry = source.industry;
            camp.fuel = source.fuel;
            camp.troopSerial = 1;
        }
        return true;
    }

    // Always answers false, so a check can print its message and leave in one statement.
    bool Fail(int camp, const char* message) const
    {
        std::fprintf(stderr, "mkcontent: %s: camp %d %s\n", source_.file.c_str(), camp, message);
        return false;
    }

    /// The hex of area a where a label of the given anchor is written; false when none fits.
    bool FindAnchor(int a, const std::string& anchor, int& hx, int& hy) const
    {
        // Anchors that name a building, with their terrain group. The first such building placed
        // in the area gets the label.
        static const std::pair<const char*, int> kGroups[] = {
            {"capital", 1}, {"city", 2}, {"port", 7}, {"airport", 6}};
        for (const auto& [name, group] : kGroups) {
            if (anchor != name)
                continue;
            for (const WorldBuilding& b : placed_) {
                if (AreaOf(b.x, b.y) == a && GetTerrainGroup(b.kind) == group) {
                    hx = b.x;
                    hy = b.y;
                    return true;
                }
            }
            // Without such a building the anchor fails here; it must not go on to the terrain
            // search below.
            return false;
        }
        const int x0 = (a % kAreaColumns) * kAreaHexes, y0 = (a / kAreaColumns) * kAreaHexes;
        const int cx = x0 + kAreaHexes / 2, cy = y0 + kAreaHexes / 2;
        // Takes the middle hex whatever lies there, so this anchor fits any area, water included.
        if (anchor == "centre") {
            hx = cx;
            hy = cy;
            return true;
        }
        // sea, land and mountain: the nearest fitting hex to the centre (mountain: the highest).
        int best = std::numeric_limits<int>::max();
        // The mountain anchor means the highest dry hex by generated height, so an area without
        // mountain terrain still has one.
        double highest = -1e9;
        for (int y = y0 + 1; y < y0 + kAreaHexes - 1; ++y) {
            for (int x = x0 + 1; x < x0 + kAreaHexes - 1; ++x) {
                const int code = Code(x, y);
                const int distance = HexDistance(x, y, cx, cy);
                if (anchor == "mountain") {
                    const double h = height_[static_cast<size_t>(CellIndex(x, y))];
                    if (!IsWater(code) && h > highest) {
                        highest = h;
                        hx = x;
                        hy = y;
                    }
                    continue;
                }
                // An anchor word that is none of the known ones fits no hex, so best keeps its
                // start value and the function answers false.
                const bool fits = anchor == "sea" ? IsSeaCode(code) : anchor == "land" && !IsWater(code);
                if (fits && distance < best) {
                    best = distance;
                    hx = x;
                    hy = y;
                }
            }
        }
        return anchor == "mountain" ? highest > -1e9 : best != std::numeric_limits<int>::max();
    }

    // Labels are written in source order, and the first that finds no place stops the build.
    bool FillPlaces()
    {
        for (size_t i = 0; i < source_.places.size(); ++i) {
            const PlaceSource& place = source_.places[i];
            PlaceName& record = image_.placeNames[i];
            std::memset(&record, 0, sizeof record);
            if (!WriteSjisField(place.label, record.label, sizeof record.label, sizeof record.label, "label"))
                return false;
            int x = 0, y = 0;
            // Hex (0, 0) counts as no place, just like an anchor that does not fit.
            if (!FindAnchor(place.area, place.anchor, x, y) || (x == 0 && y == 0)) {
                std::fprintf(stderr, "mkcontent: %s: label %s: area %d has no %s\n", source_.file.c_str(),
                             place.label.c_str(), place.area, place.anchor.c_str());
                return false;
            }
            // Only the first hex of the record is set; the others stay zero from the memset above.
            record.hexes[0] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
        }
        return true;
    }

    const MapSource& source_;
    const std::vector<MoveType>& moveTypes_;
    MapFileImage& image_;
    // Heights by CellIndex as LayGround made them; rivers and buildings change the terrain code
    // but not these.
    std::vector<double> height_;
    // In the order of placing, which is by area and then by class. Hub and FindAnchor rely on it
    // when they take the first match.
    std::vector<WorldBuilding> placed_;
};

// Makes one map from one row of maps.tsv: reads its three tables, builds the world in memory, then
// writes the file.
bool BuildOneMap(const fs::path& content, const fs::path& out, const TsvTable& maps, size_t row,
                 const std::vector<MoveType>& moveTypes)
{
    MapSource source;
    long seed = 0;
    if (!maps.Int(row, "seed", 0, 0x7FFFFFFF, seed))
        return false;
    source.file = maps.Text(row, "file");
    source.title = maps.Text(row, "title");
    source.seed = static_cast<uint32_t>(seed);
    // The name is joined to the output folder below, and a slash or ".." could lead out of it.
    if (source.file.find('/') != std::string::npos || source.file.find("..") != std::string::npos ||
        !source.file.ends_with(".q7m"))
        return maps.Fail(row, "file", "a plain file name ending in .q7m wanted");
    if (!ReadAreas(content / std::string(maps.Text(row, "areas")), source) ||
        !ReadCamps(content / std::string(maps.Text(row, "camps")), source) ||
        !ReadPlaces(content / std::string(maps.Text(row, "places")), source))
        return false;
    // Kept on the heap, as the image holds the whole world. Clearing it first means that bytes
    // nobody sets are zero and equal sources give equal files.
    auto image = std::make_unique<MapFileImage>();
    std::memset(image.get(), 0, sizeof(MapFileImage));
    // These copies take the full width of each field, so a literal, with its closing zero, must be
    // at least as long as its field.
    std::memcpy(image->header.product, "Korvalis", sizeof image->header.product);
    std::memcpy(image->header.kind, "MAP ", sizeof image->header.kind);
    std::memcpy(image->header.version, "1.0", sizeof image->header.version);
    if (!WriteSjisField(source.title, image->header.mapName, sizeof image->header.mapName,
                        sizeof image->header.mapName, "map title"))
        return false;
    WorldBuilder builder(source, moveTypes, *image);
    if (!builder.Build())
        return false;
    // The check opens the finished file by its path, so it can only run after a successful write.
    return WriteFileBytes(out / source.file, image.get(), sizeof(MapFileImage)) && CheckMapWithGame(out / source.file);
}

}  // namespace

// The direction numbers are the bit numbers of the link fields in LinkBits. At the edge of the
// world, or for another direction, the answer is -1, which must be tested before it is used as an
// area.
int LinkNeighbour(int area, int direction)
{
    const int column = area % kAreaColumns, row = area / kAreaColumns;
    switch (direction) {
    case 0: return row > 0 ? area - kAreaColumns : -1;
    case 1: return column < kAreaColumns - 1 ? area + 1 : -1;
    case 2: return row < kAreaRows - 1 ? area + kAreaColumns : -1;
    case 3: return column > 0 ? area - 1 : -1;
    default: return -1;
    }
}

// With a moveType from 0 up a hex counts when that movement type can enter it; with a negative one
// it counts when it carries roadBit. moveType indexes moveTypes unchecked, so the list must be
// long enough.
int CountBorderPairs(const MapFileImage& image, const std::vector<MoveType>& moveTypes, int a, int b, int moveType,
                     uint8_t roadBit)
{
    // Every pair of neighbouring hexes with one hex in each area, counted once from a's side.
    const int x0 = (a % kAreaColumns) * kAreaHexes, y0 = (a / kAreaColumns) * kAreaHexes;
    auto passable = [&](int x, int y) {
        const uint8_t byte = image.worldMap[CellIndex(x, y)];
        if (moveType < 0)
            return (byte & roadBit) != 0;
        // A move cost of 0 means that the terrain cannot be entered.
        return TerrainMoveCost(moveTypes[static_cast<size_t>(moveType)], byte & kWorldTerrainMask) != 0;
    };
    // Counts pairs, not hexes. Across a straight side border an odd row's edge hex touches three
    // hexes on its right and an even row's only one, so the minimum in LinkBits is not a width in
    // hexes.
    int pairs = 0;
    for (int y = y0; y < y0 + kAreaHexes; ++y) {
        for (int x = x0; x < x0 + kAreaHexes; ++x) {
            if (!passable(x, y))
                continue;
            for (int d = 0; d < kHexDirections; ++d) {
                int nx = 0, ny = 0;
                if (WorldNeighbour(x, y, d, nx, ny) && AreaOf(nx, ny) == b && passable(nx, ny))
                    ++pairs;
            }
        }
    }
    return pairs;
}

// Loads the movement types once for all maps and stops at the first map that fails; maps of
// earlier rows have been written by then.
bool BuildCampaignMap(const fs::path& content, const fs::path& out)
{
    std::vector<MoveType> moveTypes;
    if (!LoadMoveTypes(content, moveTypes))
        return false;
    TsvTable maps;
    if (!maps.Load(content / "maps.tsv", {"file", "title", "seed", "areas", "camps", "places"}))
        return false;
    for (size_t row = 0; row < maps.RowCount(); ++row)
        if (!BuildOneMap(content, out, maps, row, moveTypes))
            return false;
    return true;
}

}  // namespace mkcontent
