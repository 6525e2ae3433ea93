// Hex grid geometry of the battle map and the world map, and the small functions of the 8 × 8 area grid.
#pragma once

#include <array>
#include <cstdint>

#include "data/battle_types.h"    // kBattleMapSize, kBattleMargin, cell fields
#include "data/campaign_types.h"  // kAreaCount, kAreaHexes, GetTerrainGroup, kLink*, kArea* flags

class AreaCursor;

// ---------------------------------------------------------------------------------------------
// Grid sizes
// ---------------------------------------------------------------------------------------------

inline constexpr int kWorldMapSize = kWorldSize;   ///< world map columns and rows
inline constexpr int kAreaGridSize = kAreaColumns; ///< areas per world row and column
inline constexpr int kHexDirections = 6;           ///< neighbours of a hex

/// A hex held in one 32-bit value, as windows and notifications pass it: column | row << 16.
constexpr uint32_t PackHex(int x, int y) { return static_cast<uint32_t>(x & 0xFFFF) | static_cast<uint32_t>(y) << 16; }
constexpr int PackedHexX(uint32_t hex) { return static_cast<int>(hex & 0xFFFF); }
constexpr int PackedHexY(uint32_t hex) { return static_cast<int>(hex >> 16); }

constexpr bool IsOnBattleMap(int x, int y) { return x >= 0 && x < kBattleMapSize && y >= 0 && y < kBattleMapSize; }
constexpr bool IsOnWorldMap(int x, int y) { return x >= 0 && x < kWorldMapSize && y >= 0 && y < kWorldMapSize; }

// ---------------------------------------------------------------------------------------------
// Directions. Every odd row is shifted right by half a hex, so the column step of the diagonal
// directions depends on the row's parity. Four numberings of the six neighbours are in use:
//   step direction (HexDir): 0 down-left, 1 left, 2 up-left, 3 up-right, 4 right, 5 down-right
//   mirrored (GetHexNeighbours, StepHex with mirror): d is step direction 5 - d
//   facing code (GetEdgeCode, a troop's "方向"): 0 left, 1 up-left, 2 up-right, 3 right,
//       4 down-right, 5 down-left, 6 not a neighbour
//   line-neighbour bits of a battle cell (bit 16 + k): 0 left, 1 down-left, 2 down-right,
//       3 right, 4 up-right, 5 up-left
// ---------------------------------------------------------------------------------------------

enum HexDir : int {
    kDirDownLeft = 0,
    kDirLeft = 1,
    kDirUpLeft = 2,
    kDirUpRight = 3,
    kDirRight = 4,
    kDirDownRight = 5,
};

inline constexpr int kFacingNone = 6;  ///< facing code of a step that is not to a neighbour

/// Step direction of mirrored direction d (and back: the mapping is its own inverse).
constexpr int MirrorHexDir(int d) { return 5 - d; }

/// Step direction of each facing code 0..5.
inline constexpr std::array<int, kHexDirections> kFacingToHexDir = {
    kDirLeft, kDirUpLeft, kDirUpRight, kDirRight, kDirDownRight, kDirDownLeft};
/// Facing code of each step direction 0..5.
inline constexpr std::array<int, kHexDirections> kHexDirToFacing = {5, 0, 1, 2, 3, 4};
/// Step direction of each line-neighbour bit k (0..5) of a battle-map cell.
inline constexpr std::array<int, kHexDirections> kLineBitToHexDir = {
    kDirLeft, kDirDownLeft, kDirDownRight, kDirRight, kDirUpRight, kDirUpLeft};
/// Line-neighbour bit k of each step direction 0..5.
inline constexpr std::array<int, kHexDirections> kHexDirToLineBit = {1, 0, 5, 4, 3, 2};

/// Column step of direction d (0..5) from a hex in row y; works for negative rows too.
int HexStepDX(int y, int direction);
/// Row step of direction d (0..5).
int HexStepDY(int direction);

/// Neighbour of (x, y) in step direction 0..5 on a grid of width × height hexes; answers false
/// (outputs untouched) when it lies off the grid or the direction is not 0..5.
bool GetGridNeighbour(int x, int y, int direction, int width, int height, int& nx, int& ny);

/// `GetHexNeighbourXY`: the battle-map neighbour of (x, y) in step direction 0..5; both outputs
/// -1 when it lies outside columns and rows 0..63 (or the direction is not 0..5).
void GetHexNeighbourXY(int x, int y, int direction, int& nx, int& ny);

/// `StepHex`: moves (x, y) one step in the direction (mirrored numbering when mirror != 0) and
/// answers 1; answers 0 and leaves x and y unchanged when the new hex is off the battle map.
int StepHex(int& x, int& y, int direction, int mirror);

/// Same step on the 256 × 256 world map.
int StepWorldHex(int& x, int& y, int direction, int mirror);

/// `GetHexDistance`: steps between two hexes of an odd-shifted grid (0 for equal hexes).
/// Pure arithmetic, valid on the battle map and the world map alike.
int GetHexDistance(int x1, int y1, int x2, int y2);
/// `CalcHexDistance`: the second name of `GetHexDistance`, which the sight and refuel searches
/// call; it forwards, so the distance has one body.
int CalcHexDistance(int x1, int y1, int x2, int y2);

/// `GetEdgeCode`: facing code of a one-hex step (dx, dy) from a hex in row `row`; 6 when the
/// step is not to a neighbour.
int GetEdgeCode(int row, int dx, int dy);

// ---------------------------------------------------------------------------------------------
// Battle hex records
// ---------------------------------------------------------------------------------------------

/// The unpacked record of one battle hex (in memory only).
struct HexInfo {
    uint8_t terrain = 0;     ///< terrain code (cell bits 0..5)
    uint8_t lineBits = 0;    ///< road 0x40 and railway 0x80 bits of the cell
    uint8_t building = 0;    ///< building number, 1-based (cell byte 1; 0 = none)
    uint8_t marks = 0;       ///< display marks (cell top byte)
    uint8_t weather = 0;     ///< weather class of the hex (0 clear, 1 cloudy, 2 rain) from the sight map
    uint8_t otherFlag = 0;   ///< 1 when bit 11 of the hex's TroopAtHex cell is set
    uint16_t troop = 0;      ///< troop number on the hex (TroopAtHex bits 0..10; 0 = none)
    int32_t x = 0;           ///< column (-1 for an off-map neighbour entry)
    int32_t y = 0;           ///< row (-1 for an off-map neighbour entry)
};

using HexNeighbours = std::array<HexInfo, kHexDirections>;

/// `GetHexInfo`: fills the record of battle hex (x, y); leaves it unchanged off the map.
void GetHexInfo(int x, int y, HexInfo& out);

/// `GetHexNeighbours`: entry i is the hex in mirrored direction i (0 down-right, 1 right,
/// 2 up-right, 3 up-left, 4 left, 5 down-left); an off-map entry is all 0 with x and y -1.
void GetHexNeighbours(int x, int y, HexNeighbours& out);

/// `GetHexPlaceName`: Shift-JIS name of battle hex (x, y): the terrain name, or for a building
/// "name(colour word of its owner)" with the owner written to `camp`; else `camp` is 0. The
/// text lies in one static buffer that the next call overwrites; nullptr off the map.
const char* GetHexPlaceName(int x, int y, uint8_t* camp);

// Terrain: `GetTerrainGroup` (0 natural terrain, 1 + building class) is in data/campaign_types.h.

// ---------------------------------------------------------------------------------------------
// Area grid. Area index = column + 8 × row; area (c, r) covers world hexes 32c..32c+31 by
// 32r..32r+31. Keypad digits name an area's neighbours: 7 8 9 above, 4 and 6 beside, 1 2 3
// below, 5 or 0 the area itself.
// ---------------------------------------------------------------------------------------------

/// `AreaToXY`: column = index mod 8, row = index div 8.
void AreaToXY(int area, int& column, int& row);
/// `XYToArea`: column + 8 × row.
int XYToArea(int column, int row);
/// True when column and row are both 0..7.
constexpr bool IsOnAreaGrid(int column, int row) { return column >= 0 && column < kAreaGridSize && row >= 0 && row < kAreaGridSize; }

/// Column and row offsets of keypad digit 0..9 (0 and 5 are the area itself).
struct KeypadOffset {
    int8_t dx;  ///< column step
    int8_t dy;  ///< row step (negative = above)
};
inline constexpr std::array<KeypadOffset, 10> kKeypadOffsets = {{
    {0, 0}, {-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

/// Area index of the neighbour of `area` named by keypad digit 0..9; -1 when it lies off the
/// 8 × 8 grid or the digit is not 0..9 (0 and 5 answer the area itself).
int GetKeypadNeighbourArea(int area, int keypad);
/// True for the diagonal keypad digits 1, 3, 7, 9.
constexpr bool IsKeypadDiagonal(int keypad) { return keypad == 1 || keypad == 3 || keypad == 7 || keypad == 9; }

// Area link bits kLinkUp 1, kLinkRight 2, kLinkDown 4, kLinkLeft 8 are in data/campaign_types.h.
/// Link mask of keypad 4: the left link bit and two spare bits above it, which a map may set
/// for the same link (the bundled map sets only bits 0..3, so there it is kLinkLeft).
inline constexpr uint8_t kKeypadLeftLinkMask = 0x98;
/// Link mask towards the side neighbour of keypad digit 2, 4, 6 or 8 (tested against an
/// area's link bytes); 0 for any other digit.
uint8_t GetKeypadLinkBit(int keypad);

/// `AreaHasAirfield`, `AreaHasPort`: the area's flag bits 0x01 and 0x02 (by accessor, or by
/// area index 0..63 with false off the grid).
bool AreaHasAirfield(const AreaCursor& area);
bool AreaHasPort(const AreaCursor& area);
bool AreaHasAirfield(int area);
bool AreaHasPort(int area);

/// `CountDivisionsInArea`: the camp's divisions standing in the area (by accessor, or by index
/// 0..63) that are not carried by another division.
int CountDivisionsInArea(const AreaCursor& area, int camp);
int CountDivisionsInArea(int area, int camp);

/// `GetAreaWeatherKind`: 0 clear, 1 cloudy, 2 rain, 3 snow (rain in a winter-climate area).
int GetAreaWeatherKind(int area);

/// `GetDivisionMarkCode`: world-map mark picture of a division type (0..4; others 57).
int GetDivisionMarkCode(int divisionType);

/// World hex of the battle map's hex (0, 0) for a battle in `area`: ((area mod 8) × 32 - 16,
/// (area div 8) × 32 - 16); may be negative at the world's edge.
void GetBattleOrigin(int area, int& worldX, int& worldY);
