// The battle menu "戦闘選択": which of the battle's divisions come, by origin list, and the
// dialog through which the player starts, cancels or looks at the area. The dialog and its
// headless double call these rules, so the choice is made the same way in both.
#pragma once

#include <cstdint>

#include "data/battle_types.h"

inline constexpr int kBattleMenuLists = 10;  ///< one list per origin keypad code 0..9

/// The menu's work state over the battle record's participant entries.
struct BattleMenuState {
    uint8_t coming[kParticipantCount] = {};  ///< 1 the entry's division comes, 0 refused
    int selected = -1;                       ///< participant entry of the selected division
};

/// Every entry with a camp comes; nothing is selected.
void InitBattleMenu(BattleMenuState& state);
/// Participant entry of item `item` (0-based) of the list of origin `origin` (0..9), in entry
/// order; -1 when the list has no such item.
int BattleMenuEntryAt(int origin, int item);
/// Number of items in the list of origin `origin`.
int CountBattleMenuItems(int origin);
/// Whether the reinforcement button applies to `entry`: a division of the player's camp that
/// joins from a neighbour and is not carried.
bool CanToggleReinforcement(int entry);
/// Toggles whether `entry` comes; the carried divisions right after it (at most three entries)
/// take the same choice. Nothing for an entry the button does not apply to.
void ToggleReinforcement(BattleMenuState& state, int entry);
/// "戦闘開始": every joining entry whose reinforcement is refused leaves the battle record.
void ApplyBattleMenuStart(const BattleMenuState& state);

/// `BattleMenuDlgProc`'s dialog `BATTLE_MENU` for the battle record's area; answers 0 "中止",
/// 1 "戦闘開始" (refused reinforcements already removed), 2 "ｴﾘｱﾃﾞｰﾀ".
int RunBattleMenuDialog(int area);
