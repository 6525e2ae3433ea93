// The battle menu's rules: the origin lists, the reinforcement toggle and the start.
#include "data/alliances.h"
#include "data/troop_strength.h"
#include "rules/battle_menu.h"

#include "data/game_block.h"
#include "data/rule_functions.h"
#include "rules/area_battle.h"

namespace {

/// A refused division leaves its cargo behind it in the entries, at most this many.
inline constexpr int kCargoEntries = kDivisionCargoSlots;

const BattleParticipant& Entry(int entry) { return TheBattleRecord.participants[entry]; }

bool IsEntry(int entry) { return entry >= 0 && entry < kParticipantCount; }

// The division number is 1-based and is 0 in an entry cleared by ApplyBattleMenuStart, so its
// range is tested before it indexes Divisions.
bool IsCarriedEntry(int entry)
{
    const int number = Entry(entry).division;
    return number >= 1 && number <= kDivisionCount && Divisions[number - 1].carrier != 0;
}

}  // namespace

void InitBattleMenu(BattleMenuState& state)
{
    state = BattleMenuState{};
    for (int i = 0; i < kParticipantCount; ++i) state.coming[i] = Entry(i).camp != 0 ? 1 : 0;
}

// Counts `item` down over the matching entries only, so item 0 is the first match; a negative item
// never meets 0 and answers -1.
int BattleMenuEntryAt(int origin, int item)
{
    for (int i = 0; i < kParticipantCount; ++i) {
        if (Entry(i).camp == 0 || Entry(i).fromSide != origin) continue;
        if (item-- == 0) return i;
    }
    return -1;
}

int CountBattleMenuItems(int origin)
{
    int count = 0;
    while (BattleMenuEntryAt(origin, count) >= 0) ++count;
    return count;
}

bool CanToggleReinforcement(int entry)
{
    return IsEntry(entry) && Entry(entry).camp != 0 && Entry(entry).fromSide != kKeypadCentre &&
           Entry(entry).camp == PlayerCampWork && !IsCarriedEntry(entry);
}

void ToggleReinforcement(BattleMenuState& state, int entry)
{
    if (!CanToggleReinforcement(entry)) return;
    const uint8_t choice = state.coming[entry] ? 0 : 1;
    state.coming[entry] = choice;
    // Cargo is found by position alone: the loop ends at the first empty or uncarried entry. With
    // entry 4 toggled, 5 and 6 carried and 7 not, 5 and 6 take entry 4's new choice whatever
    // theirs was, and 7 keeps its own.
    for (int i = entry + 1; i < kParticipantCount && i <= entry + kCargoEntries; ++i) {
        if (Entry(i).camp == 0 || !IsCarriedEntry(i)) break;
        state.coming[i] = choice;
    }
}

void ApplyBattleMenuStart(const BattleMenuState& state)
{
    for (int i = 0; i < kParticipantCount; ++i) {
        BattleParticipant& e = TheBattleRecord.participants[i];
        // Entries from the centre stay whatever `coming` says.
        if (e.camp == 0 || e.fromSide == kKeypadCentre || state.coming[i]) continue;
        e.camp = 0;
        e.division = 0;
    }
}
