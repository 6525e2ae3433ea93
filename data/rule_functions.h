// Small operations on the game tables that many rules share: camps and alliances, removing a
// camp, troop and division strength, deleting a troop with its cargo, weapon range, two text
// functions and the battle record's participant list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/battle_marks.h"  // the battle-map marks, fight flanks and troop selection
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

/// `RemoveCamp`: camp a leaves the game, b being the camp that caused it (0 = none). Nothing
/// happens for a camp outside 1..8.
void RemoveCamp(int campA, int campB);

// ---------------------------------------------------------------------------------------------
// Troop and division strength
// ---------------------------------------------------------------------------------------------

/// `GetTroopPower`: strength of troop record `troop` (0..859) times its class's strength factor.
int GetTroopPower(int troop);
/// `GetDivisionPower`: the summed power of the troops of division record `division` (0..127).
int GetDivisionPower(int division);
/// `UpdateDivisionPower`: stores every division's power in its strength field.
void UpdateDivisionPower();

// ---------------------------------------------------------------------------------------------
// Deleting a troop
// ---------------------------------------------------------------------------------------------

/// `DeleteTroop`: deletes deployed troop record `troop` (0..859) and every troop it carries, to
/// any depth. Each troop is deleted once, so a cycle in a damaged cargo table ends the walk.
/// Answers the number of troops deleted.
int DeleteTroop(int troop);

// ---------------------------------------------------------------------------------------------
// Weapons
// ---------------------------------------------------------------------------------------------

/// `GetWeaponRange`: range of the weapon in `slot` (0..4) of the unit type held by cache slot
/// `cacheSlot`, + 1 for a commander with skill 11 when the range is 2 or more. 0 out of range.
int GetWeaponRange(int pilot, int cacheSlot, int slot);
/// `GetTroopAmmoAt`: ammunition of weapon slot 0..4 of troop record `troop`; 0 out of range.
int GetTroopAmmoAt(int troop, int slot);

// ---------------------------------------------------------------------------------------------
// Texts (Shift-JIS bytes)
// ---------------------------------------------------------------------------------------------

inline constexpr size_t kJoinPartMax = 256;  ///< at most this much of each part is copied

/// `JoinText`: a then b (each up to its terminator and at most 256 bytes) into `dest`, never
/// more than `max` bytes; a terminator when it fits. Answers the text bytes written.
size_t JoinText(char* dest, const char* a, const char* b, size_t max);

inline constexpr size_t kAreaCodeBytes = 5;  ///< two full-width characters and a terminator

/// `FormatAreaCode`: the area's grid code "Ａ".."Ｈ" + "１".."８" as Shift-JIS, terminated, into
/// a buffer of at least 5 bytes. Answers 4.
int FormatAreaCode(char* buffer, int area);

inline constexpr size_t kFullWidthNumberBytes = 17;  ///< eight full-width characters + NUL

/// `ToFullWidthNumber`: n written with "%d", its first 8 characters in full width, terminated,
/// into a buffer of at least 17 bytes. Answers the byte length.
int ToFullWidthNumber(char* buffer, int n);

// ---------------------------------------------------------------------------------------------
// Battle record
// ---------------------------------------------------------------------------------------------

/// `RemoveBattleDivision`: clears the first participant entry naming division number `division`
/// (its camp, division and arrival turn become 0). Answers the entry index + 1, or 0 when no
/// entry names it, so that a hit on entry 0 is told from no hit.
int RemoveBattleDivision(int division);
