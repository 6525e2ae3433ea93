// The sight map of the battle: per detection layer and hex, the camps that see the hex; it also
// keeps the weather value of every battle hex, which the ground sight depends on.
#pragma once

#include <cstdint>

#include "data/battle_types.h"
#include "shell/settings.h"  // IsFogOfWarOn

// The fog of war is bit 0 of the `GameMode1` setting (shell/settings.h).

inline constexpr int kSightLayerCount = 4;    ///< 1 high radar, 2 low radar, 3 ground, 4 sonar
inline constexpr int kHighRadarLayer = 1;     ///< "高空レーダー"
inline constexpr int kLowRadarLayer = 2;      ///< "低空レーダー"
inline constexpr int kGroundSightLayer = 3;   ///< "地上視界"; also shown when the selection is bad
inline constexpr int kSonarLayer = 4;         ///< "海中ソナー"
inline constexpr int kSightRangeMin = 1;      ///< a troop always sees its neighbours
inline constexpr int kSightRangeMax = 20;     ///< no source sees farther
inline constexpr uint8_t kSeenByAll = 255;    ///< sight bits without fog of war
inline constexpr int kSightOffLayer = 255;    ///< `UpdateSightFlags` layer without fog of war

#pragma pack(push, 1)
/// One cell of one layer.
struct SightCell {
    uint8_t seenBy;   ///< bit c - 1: camp c sees the hex in this layer
    uint8_t weather;  ///< layer 1 only: weather value 0..29 of the hex's world area
};
#pragma pack(pop)
static_assert(sizeof(SightCell) == 2);

/// The whole sight map (32 KB): layer l (1..4), hex (x, y) is cell (l - 1) × 4096 + y × 64 + x.
struct SightMap {
    SightCell cells[kSightLayerCount * kBattleCells];
};
static_assert(sizeof(SightMap) == 32768);

/// Answers false when the buffer cannot be allocated; a second call keeps it.
bool AllocSightBuffer();
void FreeSightBuffer();
/// `SetSightBuffer`: the buffer the sight functions work on (null: none).
void SetSightBuffer(SightMap* map);
SightMap* GetSightBuffer();

/// The camp whose view is shown: the acting camp, or the player's camp.
int GetViewingCamp();
/// The layer whose fog the view shows: the selected sight layer + 1, or 3 when it is bad.
int GetShownSightLayer();

/// `GetSightBits`: the camps that see (x, y) in layer 1..4; layer 0 answers 255.
int GetSightBits(int x, int y, int layer);
/// The 64 cells of row y in layer 1..4, for loops over whole rows; null without a buffer or
/// off the map.
const SightCell* GetSightRow(int y, int layer);
/// `GetSightBitsByMask`: the OR over the layers of mask bits 0..3.
int GetSightBitsByMask(int x, int y, int layerMask);
/// `GetHexWeather`: weather class 0..2 of the hex; 0 off the map.
int GetHexWeather(int x, int y);

/// `RefreshHexWeather`: every battle hex gets the weather value of its world area.
void RefreshHexWeather();
/// `SpreadSight`: ORs the bits into every hex within range r (clamped to 1..20) of the centre.
void SpreadSight(int x, int y, int range, int layer, uint8_t bits);
/// `MarkCampSight`: marks what camp a (1..8) sees through the buildings and troops of every
/// camp that shares its sight.
void MarkCampSight(int camp);
/// `RebuildSightMapAll`: the weather, then every camp's sight, then the fog marks.
void RebuildSightMapAll();
/// `RebuildSightMap`: the weather, then the viewing side's sight only, then the fog marks.
void RebuildSightMap();
