// Records of the campaign tables: file header, game state, world map, areas, place
// names, world buildings, camps, development lists and the war history.
#pragma once

#include <bit>
#include <cstdint>

// Every table is the game file's bytes as they are; records are read in place.
static_assert(std::endian::native == std::endian::little, "game tables are little-endian");

inline constexpr int kCampCount = 8;            ///< camps 1..8; 0 = none
inline constexpr int kAreaColumns = 8;          ///< area grid is 8 x 8
inline constexpr int kAreaRows = 8;
inline constexpr int kAreaCount = kAreaColumns * kAreaRows;  ///< area index 0..63
inline constexpr int kWorldSize = 256;          ///< world map is 256 x 256 hexes
inline constexpr int kAreaHexes = 32;           ///< an area is 32 x 32 world hexes
inline constexpr int kPlaceNameCount = 128;
inline constexpr int kPlaceNameHexes = 8;       ///< hexes where one label is written
inline constexpr int kWorldBuildingCount = 1024;
inline constexpr int kDevelopEntries = 128;     ///< development list entries per camp
inline constexpr int kHistoryCapacity = 3055;   ///< entries that fit in the 12,288-byte log
inline constexpr int kPhaseCount = 6;           ///< phases 0..5

constexpr bool IsAreaIndexValid(int index) { return index >= 0 && index < kAreaCount; }
constexpr bool IsCampNoValid(int camp) { return camp >= 1 && camp <= kCampCount; }

// World map byte: terrain code in bits 0..5, road and railway above.
inline constexpr uint8_t kWorldTerrainMask = 0x3F;
inline constexpr uint8_t kWorldRoad = 0x40;
inline constexpr uint8_t kWorldRailway = 0x80;
inline constexpr int kFirstBuildingCode = 32;   ///< codes 32..63 are buildings
inline constexpr int kCodesPerBuildingClass = 4;  ///< four damage states per class

/// 0 for natural terrain, 1 + building class (1 "主都" .. 8 "予備") for buildings.
constexpr int GetTerrainGroup(int code)
{
    return code < kFirstBuildingCode ? 0 : (code - kFirstBuildingCode) / kCodesPerBuildingClass + 1;
}

// Game phases as GameState byte 2 holds them.
enum GamePhase : int8_t {
    kPhaseInitial = 0,   ///< "初期"
    kPhaseStrategy = 1,  ///< "戦略"
    kPhaseExecute = 2,   ///< "実行"
    kPhaseTactics = 3,   ///< "戦術"
    kPhaseOthers = 4,    ///< "他国"
    kPhaseEnd = 5,       ///< "終了"
};

// Area flag byte.
inline constexpr uint8_t kAreaAirfield = 0x01;
inline constexpr uint8_t kAreaPort = 0x02;
inline constexpr uint8_t kAreaCapital = 0x04;
inline constexpr uint8_t kAreaContested = 0x20;  ///< a battle is pending

// Area link directions (bit k of the land, sea and road link bytes).
inline constexpr uint8_t kLinkUp = 0x01;     ///< index - 8
inline constexpr uint8_t kLinkRight = 0x02;  ///< index + 1
inline constexpr uint8_t kLinkDown = 0x04;   ///< index + 8
inline constexpr uint8_t kLinkLeft = 0x08;   ///< index - 1

inline constexpr int kWeatherValuesPerClass = 10;  ///< weather value / 10 = weather class

#pragma pack(push, 1)

/// Head of map and game files (96 bytes).
struct FileHeader {
    char product[8];     ///< "Korvalis", not terminated
    char kind[4];        ///< "MAP " or "GAME"
    char version[3];     ///< "1.0" map, "2.0" game
    uint8_t flag;        ///< not read; 0 after saving under a chosen name
    char mapName[32];    ///< zero-padded, shown in the file preview
    char text[24];       ///< not read, carried from map to game
    uint16_t value;      ///< not read, carried from map to game
    uint8_t unused[22];
};
static_assert(sizeof(FileHeader) == 96);

/// Progress of the game (160 bytes; only the first 8 are used).
struct GameState {
    uint8_t playerCamp;    ///< camp 1..8 the user plays
    uint8_t sideMask;      ///< player's camp bit with its allies' bits
    int8_t phase;          ///< GamePhase 0..5
    uint8_t week;          ///< week - 1
    uint8_t spare;         ///< zeroed when a map is read, never read
    uint8_t tacticalTurn;  ///< 0 = deployment
    uint8_t turnLimit;     ///< of the current battle
    uint8_t actingCamp;    ///< computer camp acting in the tactical turn; 0 = the player's side
    uint8_t unused[152];   ///< saved and loaded as they are
};
static_assert(sizeof(GameState) == 160);

/// One area of the 8 x 8 grid (32 bytes; record = area index).
struct Area {
    char name[20];          ///< zero-padded
    uint8_t owner;          ///< camp, 0 = none
    uint8_t capitalOf;      ///< camp whose capital this is, 0 = none
    uint8_t landLinks;      ///< kLink* bits
    uint8_t seaLinks;       ///< kLink* bits
    uint8_t roadLinks;      ///< kLink* bits
    uint8_t flags;          ///< kArea* bits
    uint8_t weather;        ///< 0..29; / 10 = weather class
    uint8_t climate;        ///< 0..3
    uint8_t removedCamp;    ///< camp removed while this was its capital; not read
    uint8_t unused29;
    uint8_t buildingCount;  ///< world buildings in the area
    uint8_t unused31;
};
static_assert(sizeof(Area) == 32);

/// World hex of a place label; (0, 0) is an empty pair.
struct PlaceNameHex {
    uint8_t x;  ///< world column
    uint8_t y;  ///< world row
};

/// A label of the world map (32 bytes).
struct PlaceName {
    char label[16];                        ///< zero-padded; first byte 0 = empty record
    PlaceNameHex hexes[kPlaceNameHexes];   ///< where the label is written
};
static_assert(sizeof(PlaceName) == 32);

/// One building of the world (4 bytes); the list ends at the first kind 0.
struct WorldBuilding {
    uint8_t kind;        ///< terrain code 32..63
    uint8_t durability;  ///< 0..250
    uint8_t x;           ///< world column
    uint8_t y;           ///< world row
};
static_assert(sizeof(WorldBuilding) == 4);

inline constexpr int32_t kCampFundsCap = 999999;  ///< budget, industry and fuel never exceed it

/// One camp (128 bytes; record = camp number - 1).
struct Camp {
    char name[20];           ///< zero-padded
    uint8_t series;          ///< weapon series 0..11
    uint8_t capitalArea;     ///< area index + 1; 0 = out of play
    uint8_t allianceMask;    ///< camp bits; allied when masks share a bit
    uint8_t airBase;         ///< air-force home area number
    uint8_t navyBase;        ///< navy home area number
    uint8_t areaCount;       ///< areas held
    uint8_t unused26[2];
    int32_t budget;          ///< "%ld$", at most 999,999
    int32_t industry;        ///< "%ldｴ"
    int32_t fuel;            ///< "%ld#"
    uint16_t divisionCount;
    uint16_t troopCount;     ///< troops in its divisions
    uint16_t troopSerial;    ///< serial for default troop names, 1..999
    uint8_t unused46[82];
};
static_assert(sizeof(Camp) == 128);

/// One entry of a camp's development list (4 bytes).
struct DevelopEntry {
    uint16_t unitType;  ///< 0 = free entry
    uint16_t cost;      ///< cost still to reach; 0 = may be fielded
};
static_assert(sizeof(DevelopEntry) == 4);

/// One camp's development list (512 bytes).
struct DevelopList {
    DevelopEntry entries[kDevelopEntries];
};
static_assert(sizeof(DevelopList) == 512);

// History entry kinds.
enum HistoryKind : uint8_t {
    kHistoryOccupied = 1,       ///< b occupier
    kHistoryTaken = 2,          ///< b occupier, c previous owner
    kHistoryEncounter = 3,      ///< b winner (0 undecided), c camps that fought
    kHistoryHeld = 4,           ///< b owner, c camps that fought
    kHistoryConquered = 5,      ///< b new owner, c camps that fought
    kHistoryCampDestroyed = 8,  ///< b the camp that took the capital, c destroyed camp
    kHistoryWeekEnd = 9,        ///< c week byte
};

/// One event of the war history (4 bytes).
struct HistoryEntry {
    uint8_t kind;  ///< HistoryKind
    uint8_t area;  ///< area index
    uint8_t b;     ///< meaning by kind
    uint8_t c;     ///< meaning by kind
};
static_assert(sizeof(HistoryEntry) == 4);

/// The war history (12,288 bytes).
struct HistoryLog {
    uint8_t startOwner[kAreaCount];          ///< owner of each area when the game started
    uint16_t count;                          ///< entries 0..3055
    uint8_t unused66[2];
    HistoryEntry entries[kHistoryCapacity];  ///< in the order they happened
};
static_assert(sizeof(HistoryLog) == 12288);

#pragma pack(pop)
