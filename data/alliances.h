// Camps and alliances: the working copies of the player's camp and the camps' alliances, camp
// bits, alliance tests, counting areas and hostile pairs.
#pragma once

#include <cstdint>

#include "data/campaign_types.h"

// ---------------------------------------------------------------------------------------------
// Working copies of the game state, read everywhere. The game start fills them (at a new game
// and when a game is loaded); per-camp copies are indexed by camp number 1..8, entry 0 stays 0.
// ---------------------------------------------------------------------------------------------

extern uint8_t PlayerCampWork;                         ///< the player's camp
extern uint8_t PlayerSideMaskWork;                     ///< the player's camp and its allies

extern uint8_t CampAllianceWork[kCampCount + 1];       ///< alliance mask with the camp's own bit
extern uint8_t CampSeriesWork[kCampCount + 1];         ///< weapon series of each camp

// ---------------------------------------------------------------------------------------------
// Camps and alliances
// ---------------------------------------------------------------------------------------------

/// `GetCampBit`: 1 << (camp - 1) for camps 1..8; 0 for any other camp.
int GetCampBit(int camp);

/// `IsCampAllied`: 1 when both camps are 1..8 and their alliance masks share a bit.
int IsCampAllied(int campA, int campB);

/// `CountCampAreas`: stores every camp's number of owned areas, then repaints the camp table.
void CountCampAreas();

/// `CountHostilePairs`: pairs of flagged camps (flags[0] = camp 1 .. flags[7] = camp 8) that are
/// not allied by the working alliance copies; 0 when all flagged camps are allied.
int CountHostilePairs(const uint8_t flags[kCampCount]);
