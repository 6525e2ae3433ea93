// The computer player's evaluation of the 64 blocks of 8 × 8 hexes of the battle map for one
// camp: forces, buildings, owners, danger, the front and the pull towards the fighting.
#pragma once

#include <cstdint>

inline constexpr int kBlockSize = 8;      ///< hexes per block side
inline constexpr int kBlockColumns = 8;   ///< blocks per row and column
inline constexpr int kBlockCount = 64;
inline constexpr int kBlockLayers = 4;    ///< air, land, sea, undersea
inline constexpr int kBlockMedia = 3;     ///< free, over land, over sea
inline constexpr int kBlockGroups = 3;    ///< own, enemy, allied
inline constexpr int kBlockRegions = 16;  ///< region numbers 1..16 carried as bits
inline constexpr int kNoActionRange = 64; ///< action range of a camp without such a building

enum BlockGroup : int { kGroupOwn = 0, kGroupEnemy = 1, kGroupAllied = 2 };
enum BlockLayer : int { kLayerAir = 0, kLayerLand = 1, kLayerSea = 2, kLayerUndersea = 3 };
/// Building counts of a group.
enum BlockBuildingCount : int {
    kCountBuildings = 0, kCountAirfields, kCountCities, kCountPorts, kCountCapitals, kBuildingCountSlots = 6};
/// Action ranges of a block.
enum BlockActionRange : int { kRangeAirfield = 0, kRangeCity, kRangePort, kRangePortAgain, kActionRanges };

// Front bits.
inline constexpr uint8_t kFrontAssault = 0x01;  ///< "突"
inline constexpr uint8_t kFrontLine = 0x02;     ///< "戦"
inline constexpr uint8_t kFrontAlert = 0x04;    ///< "警"
inline constexpr uint8_t kFrontSupport = 0x08;  ///< "援"
inline constexpr uint8_t kFrontDefence = 0x10;  ///< "防"
inline constexpr uint8_t kFrontAdvance = 0x20;  ///< "進"

/// The troops of one camp group in a block.
struct BlockGroupForces {
    int16_t attack[kBlockLayers] = {};      ///< attack values against each layer
    int16_t durability[kBlockLayers] = {};  ///< member strength of the troops of each layer
    uint8_t troops[kBlockLayers] = {};      ///< troops of each layer
    int16_t attackTotal = 0;
    int16_t durabilityTotal = 0;
    uint8_t troopCount = 0;
    uint8_t attackTroops = 0;     ///< Mark "mf2" 0x01 or 0x02
    uint8_t escortTargets = 0;    ///< transport + supply + occupy troops
    uint8_t reconTroops = 0;      ///< "mf2" 0x08
    uint8_t occupyTroops = 0;     ///< "mf1" 0x40
    uint8_t supplyTroops = 0;     ///< "mf2" 0x40
    uint8_t fixedTroops = 0;      ///< "mf2" 0x04
    uint8_t transportTroops = 0;  ///< "mf2" 0x20
};

/// `BlockEval`: the evaluation of one block.
struct BlockEval {
    BlockGroupForces groups[kBlockGroups];
    uint8_t buildings[kBlockGroups][kBuildingCountSlots] = {};
    uint8_t actionRange[kActionRanges] = {};   ///< block distance to an own airfield, city, port
    uint8_t visible[4] = {};                   ///< hexes seen in sight layers 1..4
    int16_t danger = 0;                        ///< "危険指数"
    int16_t enemyDirection = 0;                ///< "敵方向指数"
    int16_t direction[kBlockLayers][kBlockMedia] = {};  ///< pull by target layer and medium
    int8_t owner = 0;                          ///< camp holding the block; 0 none
    uint8_t front = 0;                         ///< kFront* bits
    uint8_t seaHexes = 0, landHexes = 0, defensiveHexes = 0;
    uint8_t transports[3] = {};                ///< own troops of Marks 41, 42, 43
    uint16_t roadRegions = 0, landRegions = 0, seaRegions = 0;  ///< bit j - 1: region j covers > 7 hexes
};

/// The records and the camp-wide values of the last evaluation.
struct BlockEvaluation {
    BlockEval blocks[kBlockCount];
    int8_t camp = 0;                 ///< the evaluated camp
    uint8_t transports[3] = {};      ///< the camp's troops of Marks 41, 42, 43
    uint16_t ownSectors = 0;         ///< bit s: land region s + 1 is the camp's
    uint16_t enemySectors = 0;
    uint16_t landingSectors = 0;     ///< enemy sectors that are not the camp's
};

extern BlockEvaluation TheBlockEvaluation;

/// Block of hex (x, y).
constexpr int BlockOfHex(int x, int y) { return (y / kBlockSize) * kBlockColumns + x / kBlockSize; }

/// `AnalyzeBlockMaps`: the terrain fields of every block from the region maps; the first call
/// of a program run syncs the battle buildings first.
void AnalyzeBlockMaps();
/// `AnalyzeBlockForces`: everything else, for `camp` (also stored as the evaluated camp).
void AnalyzeBlockForces(int camp);
/// The sector values of `ComputeSectorMasks`, also handed to a caller of its own.
struct SectorCounts {
    uint16_t ownMask = 0, enemyMask = 0;
    int own[8] = {}, enemy[8] = {};
    int ownTotal = 0, enemyTotal = 0;
};
/// `ComputeSectorMasks`: the own, enemy and landing masks of `camp`; `counts` (optional) gets
/// the capitals' bits and the block counts.
void ComputeSectorMasks(int camp, SectorCounts* counts = nullptr);
/// `SyncBattleBuildings`: clears building entries whose hex no longer shows their class.
void SyncBattleBuildings();
/// Forgets the evaluation and the once-per-run sync mark.
void ResetBlockEvaluation();
