// The game block (every game table, byte for byte the game file), the nine memory
// blocks the tables are reached through, the clear operations and the lock hooks.
//
// Memory: the 22 game tables live in one static `GameData` image laid out exactly as
// the game file, so the file reader and writer make one pass over it. The nine blocks
// are views into that image (block 5, the master data, and the `UnitType` table are
// separate heap allocations, not part of the file). `AllocDataBlock` zero-fills a
// block's tables and sets their pointers; `FreeDataBlock` clears the pointers (and
// releases block 5's storage). `TheGameState` and `TheBattleRecord` are always there.
//
// Global table pointers, null until their block is allocated:
//   block 0  WorldMapBytes   uint8_t[65536], byte y * 256 + x
//   block 1  GameHeader      FileHeader
//            Areas           Area[64], by area index
//            PlaceNames      PlaceName[128]
//            WorldBuildings  WorldBuilding[1024]
//            Camps           Camp[8], by camp number - 1
//   block 2  Divisions       Division[128], by division number - 1
//            LoadTables      LoadTable[255], by load table number - 1
//            ReservedBytes   uint8_t[1536], carried through saves unread
//   block 3  Pilots          Pilot[250], by commander number
//   block 4  BattleMapCells  uint32_t[4096], cell y * 64 + x
//            TroopAtHexCells uint16_t[4096], cell y * 64 + x
//            Buildings       Building[128], by building number - 1
//            Garrisons       Garrison[40], by garrison number - 1
//            LandRegionCells uint8_t[4096]
//            SeaRegionCells  uint8_t[4096]
//            History         HistoryLog
//   block 5  Marks           Mark[64]
//            MoveTypes       MoveType[20]
//            Weapons         Weapon[200]
//            UnitIndexes     UnitIndex[897], by unit type number
//            Guns            Gun[330], by unit picture number - 1
//            HexNames        HexName[64], by terrain code
//            UnitTypes       UnitType[896], by unit type number - 1 (separate allocation)
//   block 6  DevelopLists    DevelopList[8], by camp number - 1
//   block 7  Troops          Troop[862], by troop number - 1
//   block 8  TroopNames      TroopName[862], parallel to Troops
//   static   TheGameState    GameState
//            TheBattleRecord BattleRecord
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/battle_types.h"
#include "data/campaign_types.h"
#include "data/force_types.h"
#include "data/master_types.h"

inline constexpr int kReservedBytes = 1536;     ///< saved, loaded, never read
inline constexpr int kGameBlockBytes = 249852;  ///< the whole game file

#pragma pack(push, 1)

/// The whole state of a game: the game file's 22 tables in file order, no gaps.
struct GameBlock {
    FileHeader header;
    GameState gameState;
    uint8_t worldMap[kWorldSize * kWorldSize];
    Area areas[kAreaCount];
    PlaceName placeNames[kPlaceNameCount];
    WorldBuilding worldBuildings[kWorldBuildingCount];
    Camp camps[kCampCount];
    DevelopList developLists[kCampCount];
    Pilot pilots[kPilotCount];
    Division divisions[kDivisionCount];
    Troop troops[kTroopRecords];
    TroopName troopNames[kTroopRecords];
    LoadTable loadTables[kLoadTableCount];
    uint8_t reserved[kReservedBytes];
    BattleRecord battleRecord;
    uint32_t battleMap[kBattleCells];
    uint16_t troopAtHex[kBattleCells];
    Building buildings[kBuildingCount];
    Garrison garrisons[kGarrisonCount];
    uint8_t landRegions[kBattleCells];
    uint8_t seaRegions[kBattleCells];
    HistoryLog history;
};
static_assert(sizeof(GameBlock) == kGameBlockBytes);
static_assert(offsetof(GameBlock, header) == 0);
static_assert(offsetof(GameBlock, gameState) == 96);
static_assert(offsetof(GameBlock, worldMap) == 256);
static_assert(offsetof(GameBlock, areas) == 65792);
static_assert(offsetof(GameBlock, placeNames) == 67840);
static_assert(offsetof(GameBlock, worldBuildings) == 71936);
static_assert(offsetof(GameBlock, camps) == 76032);
static_assert(offsetof(GameBlock, developLists) == 77056);
static_assert(offsetof(GameBlock, pilots) == 81152);
static_assert(offsetof(GameBlock, divisions) == 89152);
static_assert(offsetof(GameBlock, troops) == 99392);
static_assert(offsetof(GameBlock, troopNames) == 168352);
static_assert(offsetof(GameBlock, loadTables) == 195936);
static_assert(offsetof(GameBlock, reserved) == 201036);
static_assert(offsetof(GameBlock, battleRecord) == 202572);
static_assert(offsetof(GameBlock, battleMap) == 202972);
static_assert(offsetof(GameBlock, troopAtHex) == 219356);
static_assert(offsetof(GameBlock, buildings) == 227548);
static_assert(offsetof(GameBlock, garrisons) == 228572);
static_assert(offsetof(GameBlock, landRegions) == 229372);
static_assert(offsetof(GameBlock, seaRegions) == 233468);
static_assert(offsetof(GameBlock, history) == 237564);

/// Block 5: the master data tables other than UnitType, in block order.
struct TypeDataBlock {
    Mark marks[kMarkCount];
    MoveType moveTypes[kMoveTypeCount];
    Weapon weapons[kWeaponCount];
    UnitIndex unitIndexes[kUnitIndexCount];
    Gun guns[kGunCount];
    HexName hexNames[kHexNameCount];
};
static_assert(sizeof(TypeDataBlock) == 46200);

#pragma pack(pop)

/// The memory blocks, by the kind `AllocDataBlock` takes.
enum DataBlockKind : int {
    kBlockWorldMap = 0,    ///< WorldMap
    kBlockMap = 1,         ///< FileHeader, Area, PlaceName, WorldBuilding, Camp
    kBlockDivision = 2,    ///< Division, LoadTable, ReservedTable
    kBlockPilot = 3,       ///< Pilot
    kBlockBattleMap = 4,   ///< BattleMap .. SeaRegionMap, HistoryLog
    kBlockTypeData = 5,    ///< master data and the UnitType table
    kBlockDevelop = 6,     ///< DevelopList
    kBlockTroop = 7,       ///< Troop
    kBlockTroopName = 8,   ///< TroopName
    kDataBlockKinds = 9,
};

/// Answers of `AllocDataBlock`.
enum AllocAnswer : int {
    kAllocRefused = 0,   ///< memory refused, alert shown
    kAllocDone = 1,
    kAllocAlready = 2,   ///< that block exists; nothing changed
    kAllocBadKind = 3,   ///< no such block; nothing done
};

/// Bytes of each block, by kind.
inline constexpr int kDataBlockBytes[kDataBlockKinds] = {65536, 11360, 16876, 8000, 46880,
                                                         46200, 4096, 68960, 27584};

/// The game file image. Reach tables through the pointers below; the file reader and
/// writer use the image whole.
extern GameBlock GameData;

extern GameState& TheGameState;
extern BattleRecord& TheBattleRecord;

extern uint8_t* WorldMapBytes;
extern FileHeader* GameHeader;
extern Area* Areas;
extern PlaceName* PlaceNames;
extern WorldBuilding* WorldBuildings;
extern Camp* Camps;
extern Division* Divisions;
extern LoadTable* LoadTables;
extern uint8_t* ReservedBytes;
extern Pilot* Pilots;
extern uint32_t* BattleMapCells;
extern uint16_t* TroopAtHexCells;
extern Building* Buildings;
extern Garrison* Garrisons;
extern uint8_t* LandRegionCells;
extern uint8_t* SeaRegionCells;
extern HistoryLog* History;
extern Mark* Marks;
extern MoveType* MoveTypes;
extern Weapon* Weapons;
extern UnitIndex* UnitIndexes;
extern Gun* Guns;
extern HexName* HexNames;
extern UnitType* UnitTypes;
extern DevelopList* DevelopLists;
extern Troop* Troops;
extern TroopName* TroopNames;

/// Allocates block `kind` (0..8) zero-filled and sets its table pointers. Answers an
/// AllocAnswer; for kind 5 done only when both the block and UnitType were allocated.
int AllocDataBlock(int kind);
/// Releases block `kind` (0..8) and forgets its pointers; other kinds do nothing.
void FreeDataBlock(int kind);
/// Whether block `kind` is allocated.
bool IsDataBlockAllocated(int kind);

/// Zeroes the battle tables and TheBattleRecord; the history survives.
void ClearBattleMapData();
/// Zeroes Division, LoadTable, ReservedTable and troops 1..860 with their names.
void ClearTroopTables();
/// Zeroes the development lists when block 6 exists.
void ClearDevelopData();

// Lock hooks, one pair per group of tables: callers bracket table access. The game runs its
// tables on one thread, so they are empty; they are kept as the points where a later reader on
// another thread (a background save, the computer thinking aside) would take the group's lock.
inline void LockMapData() {}
inline void UnlockMapData() {}
inline void LockWorldMapData() {}
inline void UnlockWorldMapData() {}
inline void LockBattleMapData() {}
inline void UnlockBattleMapData() {}
inline void LockTypeData() {}
inline void UnlockTypeData() {}
inline void LockDevelopData() {}
inline void UnlockDevelopData() {}
inline void LockPilotData() {}
inline void UnlockPilotData() {}
inline void LockTroopData() {}
inline void UnlockTroopData() {}
