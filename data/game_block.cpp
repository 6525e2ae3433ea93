// The game file image, the nine memory blocks over it and the clear operations.
#include "data/game_block.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "shell/alerts.h"

// Keeps the static game image and opens it to the rest of the program one block at a time through
// global table pointers. AllocDataBlock checks the kind, then either runs that block's view
// function, which zeroes the tables in place and aims the pointers at them, or takes heap storage
// for block 5. blockAllocated records which blocks are live, and the free and clear operations
// consult it before touching a block. A table pointer may be used only between the allocation and
// the release of its block.
GameBlock GameData{};

GameState& TheGameState = GameData.gameState;
BattleRecord& TheBattleRecord = GameData.battleRecord;

uint8_t* WorldMapBytes = nullptr;
FileHeader* GameHeader = nullptr;
Area* Areas = nullptr;
PlaceName* PlaceNames = nullptr;
WorldBuilding* WorldBuildings = nullptr;
Camp* Camps = nullptr;
Division* Divisions = nullptr;
LoadTable* LoadTables = nullptr;
uint8_t* ReservedBytes = nullptr;
Pilot* Pilots = nullptr;
uint32_t* BattleMapCells = nullptr;
uint16_t* TroopAtHexCells = nullptr;
Building* Buildings = nullptr;
Garrison* Garrisons = nullptr;
uint8_t* LandRegionCells = nullptr;
uint8_t* SeaRegionCells = nullptr;
HistoryLog* History = nullptr;
Mark* Marks = nullptr;
MoveType* MoveTypes = nullptr;
Weapon* Weapons = nullptr;
UnitIndex* UnitIndexes = nullptr;
Gun* Guns = nullptr;
HexName* HexNames = nullptr;
UnitType* UnitTypes = nullptr;
DevelopList* DevelopLists = nullptr;
Troop* Troops = nullptr;
TroopName* TroopNames = nullptr;

namespace {

constexpr const char* kOutOfMemory = "あきメモリ不足です";

// Each block's size is the sum of its tables.
static_assert(kDataBlockBytes[kBlockWorldMap] == sizeof(GameBlock::worldMap));
// For example, block 1 is 96 + 2048 + 4096 + 4096 + 1024 = 11360 bytes. A table that changes size
// or moves to another block stops the build here until kDataBlockBytes follows.
static_assert(kDataBlockBytes[kBlockMap] == sizeof(GameBlock::header) + sizeof(GameBlock::areas) +
                                                sizeof(GameBlock::placeNames) +
                                                sizeof(GameBlock::worldBuildings) + sizeof(GameBlock::camps));
static_assert(kDataBlockBytes[kBlockDivision] ==
              sizeof(GameBlock::divisions) + sizeof(GameBlock::loadTables) + sizeof(GameBlock::reserved));
static_assert(kDataBlockBytes[kBlockPilot] == sizeof(GameBlock::pilots));
static_assert(kDataBlockBytes[kBlockBattleMap] ==
              sizeof(GameBlock::battleMap) + sizeof(GameBlock::troopAtHex) + sizeof(GameBlock::buildings) +
                  sizeof(GameBlock::garrisons) + sizeof(GameBlock::landRegions) +
                  sizeof(GameBlock::seaRegions) + sizeof(GameBlock::history));
// The UnitType table is a second allocation, so its bytes are not counted in this size.
static_assert(kDataBlockBytes[kBlockTypeData] == sizeof(TypeDataBlock));
static_assert(kDataBlockBytes[kBlockDevelop] == sizeof(GameBlock::developLists));
static_assert(kDataBlockBytes[kBlockTroop] == sizeof(GameBlock::troops));
static_assert(kDataBlockBytes[kBlockTroopName] == sizeof(GameBlock::troopNames));

bool blockAllocated[kDataBlockKinds] = {};
TypeDataBlock* typeData = nullptr;  ///< block 5's own storage

// Takes the table by reference so that sizeof covers the whole array. Pass the GameData member,
// not a global pointer such as Areas, or only the pointer itself would be zeroed.
template <typename T>
void Zero(T& table)
{
    std::memset(&table, 0, sizeof(table));
}

/// Points `view` at the table, zero-filled, when `on`; forgets it when off.
template <typename T, std::size_t N>
void View(T*& view, T (&table)[N], bool on)
{
    // Zeroing happens only when switching on, so a released block's bytes stay in the image until
    // it is allocated again. Whatever the image held there before allocation is lost, so fill the
    // tables afterwards.
    if (on)
        Zero(table);
    view = on ? table : nullptr;
}

/// As above for a table of one record.
template <typename T>
void View(T*& view, T& record, bool on)
{
    if (on)
        Zero(record);
    view = on ? &record : nullptr;
}

void ViewWorldMap(bool on) { View(WorldMapBytes, GameData.worldMap, on); }

void ViewMap(bool on)
{
    View(GameHeader, GameData.header, on);
    View(Areas, GameData.areas, on);
    View(PlaceNames, GameData.placeNames, on);
    View(WorldBuildings, GameData.worldBuildings, on);
    View(Camps, GameData.camps, on);
}

void ViewDivisions(bool on)
{
    View(Divisions, GameData.divisions, on);
    View(LoadTables, GameData.loadTables, on);
    View(ReservedBytes, GameData.reserved, on);
}

void ViewPilots(bool on) { View(Pilots, GameData.pilots, on); }

void ViewBattleMap(bool on)
{
    View(BattleMapCells, GameData.battleMap, on);
    View(TroopAtHexCells, GameData.troopAtHex, on);
    View(Buildings, GameData.buildings, on);
    View(Garrisons, GameData.garrisons, on);
    View(LandRegionCells, GameData.landRegions, on);
    View(SeaRegionCells, GameData.seaRegions, on);
    View(History, GameData.history, on);
}

// Both arguments are either valid or null together, so the block 5 pointers appear and vanish as
// one set.
void SetTypeDataPointers(TypeDataBlock* block, UnitType* unitTypes)
{
    typeData = block;
    Marks = block ? block->marks : nullptr;
    MoveTypes = block ? block->moveTypes : nullptr;
    Weapons = block ? block->weapons : nullptr;
    UnitIndexes = block ? block->unitIndexes : nullptr;
    Guns = block ? block->guns : nullptr;
    HexNames = block ? block->hexNames : nullptr;
    UnitTypes = unitTypes;
}

/// Block 5 is the only one with storage of its own (the master data are not in the
/// game file). Both parts are zero-filled: nothing should ever read stale memory.
bool AllocTypeData()
{
    auto* block = static_cast<TypeDataBlock*>(std::calloc(1, sizeof(TypeDataBlock)));
    auto* unitTypes = static_cast<UnitType*>(std::calloc(kUnitTypeCount, sizeof(UnitType)));
    // Either request may fail alone. Freeing both is fine because free ignores null, and no global
    // has been changed yet.
    if (block == nullptr || unitTypes == nullptr) {
        std::free(block);
        std::free(unitTypes);
        return false;
    }
    SetTypeDataPointers(block, unitTypes);
    return true;
}

void FreeTypeData()
{
    // Releases through the globals themselves, so typeData and UnitTypes must still hold the
    // addresses calloc gave. They are reset only after both frees.
    std::free(typeData);
    std::free(UnitTypes);
    SetTypeDataPointers(nullptr, nullptr);
}

void ViewDevelop(bool on) { View(DevelopLists, GameData.developLists, on); }
void ViewTroops(bool on) { View(Troops, GameData.troops, on); }
void ViewTroopNames(bool on) { View(TroopNames, GameData.troopNames, on); }

/// Sets (on) or forgets (off) the pointers of one block that lives in the image.
using BlockView = void (*)(bool on);
// Indexed by block kind, so the order must match DataBlockKind. Callers branch off kind 5 before
// the lookup, since calling its null entry would crash.
constexpr BlockView kBlockViews[kDataBlockKinds] = {
    ViewWorldMap, ViewMap, ViewDivisions, ViewPilots, ViewBattleMap,
    nullptr,  // block 5 has storage of its own
    ViewDevelop, ViewTroops, ViewTroopNames,
};

bool IsKind(int kind) { return kind >= 0 && kind < kDataBlockKinds; }

}  // namespace

int AllocDataBlock(int kind)
{
    if (!IsKind(kind))
        return kAllocBadKind;
    // A repeated call returns before any zeroing, so live data is kept.
    if (blockAllocated[kind])
        return kAllocAlready;
    if (kind == kBlockTypeData) {
        if (!AllocTypeData()) {
            ShowGameMessage(kOutOfMemory);
            return kAllocRefused;
        }
    } else {
        kBlockViews[kind](true);
    }
    // Set only after success, so a refused block 5 can be requested again.
    blockAllocated[kind] = true;
    return kAllocDone;
}

void FreeDataBlock(int kind)
{
    if (!IsKind(kind) || !blockAllocated[kind])
        return;
    if (kind == kBlockTypeData)
        FreeTypeData();
    else
        kBlockViews[kind](false);
    blockAllocated[kind] = false;
}

bool IsDataBlockAllocated(int kind)
{
    return IsKind(kind) && blockAllocated[kind];
}

void ClearBattleMapData()
{
    // The battle record belongs to no block, so it is cleared even when block 4 is not allocated.
    Zero(TheBattleRecord);
    if (!blockAllocated[kBlockBattleMap])
        return;
    Zero(GameData.battleMap);
    Zero(GameData.troopAtHex);
    Zero(GameData.buildings);
    Zero(GameData.garrisons);
    Zero(GameData.landRegions);
    Zero(GameData.seaRegions);
}

void ClearTroopTables()
{
    // The image storage exists either way; the test leaves the bytes of an unallocated block
    // untouched. Each of the three blocks is tested separately, so any subset may be live.
    if (blockAllocated[kBlockDivision]) {
        Zero(GameData.divisions);
        Zero(GameData.loadTables);
        Zero(GameData.reserved);
    }
    // The two spare records at the end of each table are kept as they are.
    if (blockAllocated[kBlockTroop])
        std::memset(GameData.troops, 0, sizeof(Troop) * kTroopCount);
    // Clears 860 * 32 = 27520 of the table's 27584 bytes.
    if (blockAllocated[kBlockTroopName])
        std::memset(GameData.troopNames, 0, sizeof(TroopName) * kTroopCount);
}

void ClearDevelopData()
{
    if (blockAllocated[kBlockDevelop])
        Zero(GameData.developLists);
}
