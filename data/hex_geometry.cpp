// Hex grid geometry of the battle map and the world map, and the small functions of the area grid.
#include "data/hex_geometry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/battle_cells.h"
#include "data/campaign_tables.h"
#include "data/game_block.h"
#include "data/layer_hooks.h"
#include "data/master_tables.h"
#include "data/name_tables.h"
#include "plat/sjis.h"

namespace {

/// Column steps of the six directions, by row parity: odd rows sit half a hex to the right.
constexpr std::array<int, kHexDirections> kStepDXEven = {-1, -1, -1, 0, 1, 0};
constexpr std::array<int, kHexDirections> kStepDXOdd = {0, -1, 0, 1, 1, 1};
constexpr std::array<int, kHexDirections> kStepDY = {1, 0, -1, -1, 0, 1};

constexpr bool IsDirection(int d) { return d >= 0 && d < kHexDirections; }
// Parity is taken from the low bit, so negative rows work too: -1 & 1 is 1, whereas -1 % 2 would
// be -1.
constexpr bool IsOddRow(int y) { return (y & 1) != 0; }

// Shared body of StepHex and StepWorldHex, which differ only in the grid size they pass. The new
// position is built in temporaries, so x and y change only when the step succeeds.
int StepOnGrid(int& x, int& y, int direction, int mirror, int size)
{
    // The direction needs no check here: mirroring turns an out-of-range value into another
    // out-of-range one (6 becomes -1), and GetGridNeighbour refuses it.
    const int d = mirror != 0 ? MirrorHexDir(direction) : direction;
    int nx = 0;
    int ny = 0;
    if (!GetGridNeighbour(x, y, d, size, size, nx, ny)) return 0;
    x = nx;
    y = ny;
    return 1;
}

}  // namespace

int HexStepDX(int y, int direction)
{
    if (!IsDirection(direction)) return 0;
    return IsOddRow(y) ? kStepDXOdd[direction] : kStepDXEven[direction];
}

int HexStepDY(int direction) { return IsDirection(direction) ? kStepDY[direction] : 0; }

bool GetGridNeighbour(int x, int y, int direction, int width, int height, int& nx, int& ny)
{
    if (!IsDirection(direction)) return false;
    // The column step depends on the row being left, so it must be looked up afresh for each step
    // of a walk. Going down-right twice from (4, 2) gives (4, 3) from the even row, then (5, 4)
    // from the odd one.
    const int cx = x + HexStepDX(y, direction);
    const int cy = y + kStepDY[direction];
    if (cx < 0 || cx >= width || cy < 0 || cy >= height) return false;
    nx = cx;
    ny = cy;
    return true;
}

void GetHexNeighbourXY(int x, int y, int direction, int& nx, int& ny)
{
    // GetGridNeighbour leaves its outputs alone on failure, so the -1 pair has to be written here;
    // GetHexNeighbours relies on it to recognise an off-map entry.
    if (!GetGridNeighbour(x, y, direction, kBattleMapSize, kBattleMapSize, nx, ny)) {
        nx = -1;
        ny = -1;
    }
}

int StepHex(int& x, int& y, int direction, int mirror) { return StepOnGrid(x, y, direction, mirror, kBattleMapSize); }

int StepWorldHex(int& x, int& y, int direction, int mirror) { return StepOnGrid(x, y, direction, mirror, kWorldMapSize); }

int GetHexDistance(int x1, int y1, int x2, int y2)
{
    const int dx = std::abs(x1 - x2);
    const int dy = std::abs(y1 - y2);
    // Half of the rows crossed shift the column for free; which half depends on the start
    // row's parity and the side the target lies on.
    const bool extraShift = IsOddRow(y1) ? x2 > x1 : x2 < x1;
    // Each row crossed costs one step, and about every second one also moves a column towards the
    // target. From (2, 2) to (0, 3) the free column is 1, leaving 1 of 2, so the distance is 2; to
    // (4, 3) nothing is free and the distance is 3.
    const int freeColumns = extraShift ? (dy + 1) / 2 : dy / 2;
    const int columnsLeft = dx - freeColumns;
    // The remainder goes negative when the diagonals could cover more columns than needed; the
    // rows must still be walked. From (0, 0) to (0, 4) it is 0 - 2, and the answer stays 4.
    return dy + (columnsLeft > 0 ? columnsLeft : 0);
}

int CalcHexDistance(int x1, int y1, int x2, int y2) { return GetHexDistance(x1, y1, x2, y2); }

int GetEdgeCode(int row, int dx, int dy)
{
    // Facing codes indexed by [dy + 1][dx + 1], for even and odd rows.
    static constexpr int kEven[3][3] = {{1, 2, kFacingNone}, {0, kFacingNone, 3}, {5, 4, kFacingNone}};
    // An odd row touches columns dx 0 and 1 above and below, an even row dx -1 and 0. The step (1,
    // -1) is therefore up-right, code 2, from row 5 but no neighbour from row 4.
    static constexpr int kOdd[3][3] = {{kFacingNone, 1, 2}, {0, kFacingNone, 3}, {kFacingNone, 5, 4}};
    // This test must come before the lookup, since dx and dy plus 1 index the 3 by 3 tables
    // directly.
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1) return kFacingNone;
    return IsOddRow(row) ? kOdd[dy + 1][dx + 1] : kEven[dy + 1][dx + 1];
}

// ---------------------------------------------------------------------------------------------
// Battle hex records
// ---------------------------------------------------------------------------------------------

namespace {

constexpr uint8_t kCellLineBits = kWorldRoad | kWorldRailway;  ///< road and railway of a cell
constexpr int kPlaceNameBytes = 32;  ///< terrain name (8) + "(" + colour word + ")" + NUL fits

/// The camp colour words as Shift-JIS, made once: place names are table texts.
const std::string& CampColorSjis(int camp)
{
    // Built on the first call and kept until the program ends, so the references handed out stay
    // valid.
    static const std::array<std::string, kCampCount + 1> words = [] {
        std::array<std::string, kCampCount + 1> made;
        for (int c = 0; c <= kCampCount; ++c) made[c] = plat::Utf8ToSjis(CampColorNames[c]);
        return made;
    }();
    // A camp number outside the table gets the word of entry 0 instead of reading past the array.
    return words[camp >= 0 && camp <= kCampCount ? camp : 0];
}

}  // namespace

void GetHexInfo(int x, int y, HexInfo& out)
{
    if (!IsOnBattleMap(x, y)) return;
    const uint32_t cell = MapCellAt(x, y);
    const uint16_t troopCell = CellAt(x, y);
    out.terrain = static_cast<uint8_t>(CellTerrain(cell));
    out.lineBits = static_cast<uint8_t>(CellCode(cell) & kCellLineBits);
    out.building = static_cast<uint8_t>(CellBuildingNo(cell));
    out.marks = CellMarks(cell);
    out.weather = static_cast<uint8_t>(HexWeatherOf(x, y));
    out.otherFlag = CellHasOtherOccupant(troopCell) ? 1 : 0;
    out.troop = static_cast<uint16_t>(CellTroopNo(troopCell));
    out.x = x;
    out.y = y;
}

void GetHexNeighbours(int x, int y, HexNeighbours& out)
{
    for (int i = 0; i < kHexDirections; ++i) {
        int nx = 0;
        int ny = 0;
        GetHexNeighbourXY(x, y, MirrorHexDir(i), nx, ny);
        // The entry is reset first because GetHexInfo is skipped for an off-map neighbour;
        // otherwise the caller's previous contents would remain.
        out[i] = HexInfo{};
        out[i].x = nx;
        out[i].y = ny;
        if (nx >= 0) GetHexInfo(nx, ny, out[i]);
    }
}

const char* GetHexPlaceName(int x, int y, uint8_t* camp)
{
    static char text[kPlaceNameBytes];
    // Cleared before the first return, so the caller reads 0 both off the map and on plain
    // terrain.
    if (camp != nullptr) *camp = 0;
    if (!IsOnBattleMap(x, y)) return nullptr;
    const int terrain = CellTerrain(MapCellAt(x, y));
    const Building* building = BuildingAtHex(x, y);
    const HexName& hexName = HexNameAt(terrain);
    // The length is bounded by the field size, and the formats below print with that precision, so
    // a name that fills its field without a terminating NUL is still handled.
    const int nameLength = static_cast<int>(strnlen(hexName.name, sizeof(hexName.name)));
    // A building number past the table is damage, not a building: show the terrain alone.
    if (GetTerrainGroup(terrain) != 0 && building != nullptr) {
        const int owner = building->owner;
        if (camp != nullptr) *camp = static_cast<uint8_t>(owner);
        std::snprintf(text, sizeof(text), "%.*s(%s)", nameLength, hexName.name, CampColorSjis(owner).c_str());
    } else {
        std::snprintf(text, sizeof(text), "%.*s", nameLength, hexName.name);
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// Area grid
// ---------------------------------------------------------------------------------------------

namespace {

constexpr int kWinterClimate = 3;       ///< "冬季": rain falls as snow
constexpr int kRainClass = 2;           ///< highest weather class of the weather value
constexpr int kSnowKind = 3;            ///< "雪"

constexpr bool IsAreaIndex(int area) { return area >= 0 && area < kAreaCount; }

/// World-map mark pictures of the division types 0..4.
constexpr std::array<int, kDivisionTypeCount> kDivisionMarks = {21, 37, 2, 1, 17};
constexpr int kOtherDivisionMark = 57;  ///< mark of an unknown division type

bool AreaFlagSet(int area, uint8_t flag) { return IsAreaIndex(area) && (Areas[area].flags & flag) != 0; }

}  // namespace

void AreaToXY(int area, int& column, int& row)
{
    column = area % kAreaColumns;
    row = area / kAreaColumns;
}

// No range check: column 8 of row 0 would give 8, the same index as column 0 of row 1. Test with
// IsOnAreaGrid first when the column or row may be off the grid.
int XYToArea(int column, int row) { return column + kAreaColumns * row; }

int GetKeypadNeighbourArea(int area, int keypad)
{
    if (!IsAreaIndex(area) || keypad < 0 || keypad >= static_cast<int>(kKeypadOffsets.size())) return -1;
    int column = 0;
    int row = 0;
    AreaToXY(area, column, row);
    column += kKeypadOffsets[keypad].dx;
    row += kKeypadOffsets[keypad].dy;
    // The offset is applied to column and row, not to the index, so the grid's edges do not wrap.
    // From area 7, keypad 6 reaches column 8 and answers -1 rather than area 8; from area 19,
    // keypad 9 gives column 4, row 1, which is area 12.
    return IsOnAreaGrid(column, row) ? XYToArea(column, row) : -1;
}

uint8_t GetKeypadLinkBit(int keypad)
{
    switch (keypad) {
    case 2: return kLinkDown;
    // This mask has several bits, so test the AND for non-zero; comparing it with the whole mask
    // would miss a link that sets only kLinkLeft.
    case 4: return kKeypadLeftLinkMask;
    case 6: return kLinkRight;
    case 8: return kLinkUp;
    default: return 0;
    }
}

bool AreaHasAirfield(const AreaCursor& area) { return (area.GetAreaFlags() & kAreaAirfield) != 0; }
bool AreaHasPort(const AreaCursor& area) { return (area.GetAreaFlags() & kAreaPort) != 0; }
bool AreaHasAirfield(int area) { return AreaFlagSet(area, kAreaAirfield); }
bool AreaHasPort(int area) { return AreaFlagSet(area, kAreaPort); }

int CountDivisionsInArea(const AreaCursor& area, int camp) { return CountDivisionsInArea(area.GetAreaIndex(), camp); }

int CountDivisionsInArea(int area, int camp)
{
    int count = 0;
    for (int d = 0; d < kDivisionCount; ++d) {
        const Division& division = Divisions[d];
        // A carried division is left out even when its own coordinates lie in the area.
        if (division.camp != camp || division.carrier != 0) continue;
        if (XYToArea(division.areaX, division.areaY) == area) ++count;
    }
    return count;
}

int GetAreaWeatherKind(int area)
{
    if (!IsAreaIndex(area)) return 0;
    int kind = Areas[area].weather / kWeatherValuesPerClass;
    // Higher weather values are capped at rain before the winter test, so they too turn to snow in
    // a winter area; cloudy stays cloudy there.
    if (kind > kRainClass) kind = kRainClass;
    if (kind == kRainClass && Areas[area].climate == kWinterClimate) return kSnowKind;
    return kind;
}

int GetDivisionMarkCode(int divisionType)
{
    if (divisionType < 0 || divisionType >= kDivisionTypeCount) return kOtherDivisionMark;
    return kDivisionMarks[divisionType];
}

void GetBattleOrigin(int area, int& worldX, int& worldY)
{
    int column = 0;
    int row = 0;
    AreaToXY(area, column, row);
    // The margin shifts the origin up and left of the area's first hex. Area 19 is column 3, row 2
    // and gives (80, 48); area 0 gives (-16, -16), so check world coordinates derived from this
    // before indexing the world map.
    worldX = column * kAreaHexes - kBattleMargin;
    worldY = row * kAreaHexes - kBattleMargin;
}
