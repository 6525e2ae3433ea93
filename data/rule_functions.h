// Small operations on the game tables that many rules share: weapon range, two text functions
// and the battle record's participant list. Camps and alliances are in data/alliances.h, troop
// and division strength in data/troop_strength.h, deleting a troop in data/troop_delete.h.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Weapons
// ---------------------------------------------------------------------------------------------

/// `GetWeaponRange`: range of the weapon in `slot` (0..4) of the unit type held by cache slot
/// `cacheSlot`, + 1 for a commander with skill 11 when the range is 2 or more. 0 out of range.
int GetWeaponRange(int pilot, int cacheSlot, int slot);
struct UnitType;
/// The same range for weapon slot `slot` of the record `type`, for callers that hold the record.
int GetSlotWeaponRange(int pilot, const UnitType& type, int slot);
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
