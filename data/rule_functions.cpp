// Shared rule functions on weapons, texts and the battle record's participant list.
#include "data/rule_functions.h"

#include <cstdio>
#include <cstring>

#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/master_tables.h"
#include "plat/fullwidth.h"

namespace {

constexpr int kIndirectMinRange = 2;     ///< the skill only lengthens weapons that reach past a neighbour
constexpr int kFullWidthDigits = 8;      ///< at most this many characters are widened

/// Writes one character in full width; answers the bytes written (2, or 1 when it has none).
int PutFullWidth(char* out, char c)
{
    const uint16_t wide = ToFullWidthChar(static_cast<unsigned char>(c));
    if (wide > 0xFF) {
        out[0] = static_cast<char>(wide >> 8);
        out[1] = static_cast<char>(wide & 0xFF);
        return 2;
    }
    out[0] = static_cast<char>(wide);
    return 1;
}

/// Copies at most `limit` bytes of `text` (up to its terminator) to dest + written, never
/// past `max`; answers the new count of bytes written.
size_t AppendPart(char* dest, size_t written, const char* text, size_t max)
{
    if (text == nullptr) return written;
    for (size_t i = 0; i < kJoinPartMax && text[i] != '\0' && written < max; ++i) dest[written++] = text[i];
    return written;
}

}  // namespace

int GetWeaponRange(int pilot, int cacheSlot, int slot)
{
    if (cacheSlot < 0 || cacheSlot >= kUnitTypeCacheSlots) return 0;
    return GetSlotWeaponRange(pilot, UnitTypeCache[cacheSlot].type, slot);
}

int GetSlotWeaponRange(int pilot, const UnitType& type, int slot)
{
    if (slot < 0 || slot >= kUnitWeaponSlots) return 0;
    int range = WeaponAt(type.slots[slot].weapon).range;
    if (range >= kIndirectMinRange && PilotHasSkill(pilot, kSkillIndirect)) ++range;
    return range;
}

int GetTroopAmmoAt(int troop, int slot)
{
    if (troop < 0 || troop >= kTroopCount || slot < 0 || slot >= kWeaponSlots) return 0;
    return Troops[troop].b[slot];
}

size_t JoinText(char* dest, const char* a, const char* b, size_t max)
{
    size_t written = AppendPart(dest, 0, a, max);
    written = AppendPart(dest, written, b, max);
    if (written < max) dest[written] = '\0';
    return written;
}

int FormatAreaCode(char* buffer, int area)
{
    if (area < 0 || area >= kAreaCount) {
        buffer[0] = '\0';
        return 0;
    }
    int length = PutFullWidth(buffer, static_cast<char>('A' + area % kAreaColumns));
    length += PutFullWidth(buffer + length, static_cast<char>('1' + area / kAreaColumns));
    buffer[length] = '\0';
    return length;
}

int ToFullWidthNumber(char* buffer, int n)
{
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%d", n);
    int length = 0;
    for (int i = 0; i < kFullWidthDigits && digits[i] != '\0'; ++i) length += PutFullWidth(buffer + length, digits[i]);
    buffer[length] = '\0';
    return length;
}

int RemoveBattleDivision(int division)
{
    if (division <= 0) return 0;
    for (int i = 0; i < kParticipantCount; ++i) {
        BattleParticipant& entry = TheBattleRecord.participants[i];
        if (entry.division != division) continue;
        entry.camp = 0;
        entry.division = 0;
        entry.arrivalTurn = 0;
        return i + 1;
    }
    return 0;
}
