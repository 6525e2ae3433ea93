// Per-area summaries of the world map kept up to date as divisions move and buildings
// change: divisions placed in each area, world buildings of each area by class, the camps
// that see each area, and the industry a camp's buildings yield.
#pragma once

#include <cstdint>

#include "data/campaign_types.h"
#include "data/master_types.h"  // kBuildingClassCount

/// Divisions standing in each area (not carried, with a camp), by area index.
extern uint8_t AreaDivisionCount[kAreaCount];
/// World buildings of each area by class 0..7 ("主都" .. "予備").
extern uint8_t AreaBuildingTable[kAreaCount][kBuildingClassCount];
/// Bit c - 1 set when camp c sees the area; every bit set without fog of war.
extern uint8_t AreaSightMask[kAreaCount];

// Building classes by terrain code: (code - 32) / 4.
inline constexpr int kBuildingClassCapital = 0;
inline constexpr int kBuildingClassCity = 1;
inline constexpr int kBuildingClassFactory = 2;
inline constexpr int kBuildingClassShipyard = 3;

/// The area index of world hex (x, y).
constexpr int WorldHexArea(int x, int y) { return y / kAreaHexes * kAreaColumns + x / kAreaHexes; }

/// `CountPlacedDivisions`: rebuilds AreaDivisionCount.
void CountPlacedDivisions();
/// `UpdateAreaSight`: rebuilds AreaSightMask (every bit set without fog of war).
void UpdateAreaSight();
/// `CountAreaBuildings`: rebuilds AreaBuildingTable and each area's building count.
void CountAreaBuildings();

/// `SumCampIndustry`: the durabilities of the factories and shipyards in the areas the
/// camp owns, at most kCampFundsCap.
int32_t SumCampIndustry(int camp);
/// `SumCampIncome`: 4 x durability of each capital and 2 x of each city in the areas the camp
/// owns, at most kCampFundsCap.
int32_t SumCampIncome(int camp);
