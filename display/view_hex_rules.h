// What the view map's hex renderer reads of the battle tables: the troop on a hex and the
// camp it is drawn in, the railway mask of a hex from its neighbours, and the garrison flag.
#pragma once

#include <cstdint>

struct Troop;

inline constexpr int kNoViewTroop = -1;  ///< `ViewTroopCamp`: the troop is not drawn

/// The troop number of a `TroopAtHex` word, or 0 when the word holds no drawable troop (empty,
/// not a troop, or a number past the troop table).
int ViewTroopNumber(uint16_t word);
/// The troop to draw on battle hex (x, y), or null.
const Troop* ViewTroopAt(int x, int y);
/// The camp a troop on the map is drawn in: its own when fog is off or the player's side
/// sees it, 0 (neutral) under the recon-satellite test, else kNoViewTroop.
int ViewTroopCamp(const Troop& troop);

/// The railway mask of hex (x, y) from its six neighbours (line-neighbour bit order); a
/// neighbour off the map is not connected.
uint8_t RailwayMaskFromNeighbours(int x, int y);

/// `GetGarrisonCamp`: the camp of the first troop, in slot order, of the garrison of battle
/// building `building` (0-based); 0 when it has none.
int GetGarrisonCamp(int building);
/// Whether the garrison flag of `camp` on building `building` (0-based) is shown: fog off,
/// the camp on the player's side, or the building's hex seen by that side on the ground.
bool ShowsGarrisonFlag(int building, int camp);
