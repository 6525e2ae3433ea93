// The refuel distance map of the computer player: how far every battle hex lies from the
// nearest place where a camp's troops can refuel, and whether a troop can still get back.
#pragma once

#include <cstdint>

#include "data/battle_types.h"

inline constexpr uint8_t kRefuelFar = 127;        ///< no refuel point reaches the hex
inline constexpr int kRefuelReachable = 100;      ///< values below this count as reachable
inline constexpr int kRefuelBuildingRadius = 16;  ///< reach of an airport or class-7 building
inline constexpr int kRefuelCarrierRadius = 10;   ///< reach of a carrier with a free slot

// Refuel flags of a request.
inline constexpr int kRefuelAirports = 0x01;      ///< the camp's airports count
inline constexpr int kRefuelReserve = 0x02;       ///< the camp's class-7 buildings count
inline constexpr int kRefuelFlagMask = 0x03;
inline constexpr int kRefuelCarryMask = 0x07;     ///< carrier slot kinds that can refuel

/// `BuildRefuelRangeMap`: rebuilds the map for the camp unless the same camp, flags (bits
/// 0..1) and carry mask (bits 0..2) made the map last time.
void BuildRefuelRangeMap(int camp, int flags, int carryMask);
/// Forgets the last request, so the next build starts afresh. Called when a battle map is
/// built and when a game or map is loaded: the troops and buildings then are others.
void InvalidateRefuelMap();
/// The map value of hex (x, y): distance to the nearest refuel point, 127 none; 127 off the map.
int GetRefuelDistance(int x, int y);
/// `CanReturnFromHex`: the range grid reached (x, y), its map value is below 100 and the
/// troop's fuel covers the grid distance plus that value.
int CanReturnFromHex(int troop, int x, int y);
/// `HasRefuelInReach`: some free hex within the troop's move points passes `CanReturnFromHex`.
int HasRefuelInReach(int troop);
