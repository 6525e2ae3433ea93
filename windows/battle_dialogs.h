// Services of the information windows and dialogs that the battle rules call: the
// selected-troop panel, the troop table, the division lists, the developers' troop window,
// and the replenishment, separation and armament dialogs. Each does nothing (or answers
// as told) while its window is closed.
#pragma once

#include <cstdint>

/// `ShowSubTroop`: the selected-troop panel shows troop index `troop` (nothing for 0xFFFF or
/// -1); unless `force`, only when the player's side sees it.
void ShowSubTroop(int troop, int force);
/// `ShowTroopTest`: the developers' troop window shows troop number `troopNo` when open.
void ShowTroopTest(int troopNo);
/// `NotifyTroopList`: -2 rebuild, -1 re-sort, any other code repaint the troop table.
void NotifyTroopList(int code);
/// `RefreshDivLists`: the troop table repaints and the division table rebuilds.
void RefreshDivLists();

/// What the replenishment question shows.
struct ReplenishRecord {
    uint8_t camp = 0;
    int32_t troopNo = 0;
    char troopName[17] = {};     ///< Shift-JIS, terminated
    char unitTypeName[25] = {};  ///< Shift-JIS, terminated
    int32_t mark = 0;            ///< Mark index
    int32_t series = 0;          ///< the camp's weapon series
    int32_t membersBefore = 0;
    int32_t membersAfter = 0;
};

/// `AskReplenish`: the replenishment question; 0 when the player declines.
int AskReplenish(const ReplenishRecord& record);
/// `ShowSeparationDialog`: members moved between troop indexes a and b; 0 when they cannot
/// be combined or the player cancels, else the result of applying the change (`CommitSeparation`).
int ShowSeparationDialog(int troopA, int troopB);
/// `ShowArmChangeDialog`: the armament dialog of troop index `troop`; 1 on OK, 0 on Cancel.
/// OK applies the chosen pack (`CommitArmChange`).
int ShowArmChangeDialog(int troop);

// What the dialogs' OK does to the game, written once for the program's dialogs and the
// headless ones.

/// `CommitSeparation`: the separation dialog's OK with `membersA` members left in troop a.
/// Until the separation calculator shares out the figures, only what the rules rely on is
/// written: a troop a left without members is removed. Answers 1 (the command goes on).
int CommitSeparation(int troopA, int troopB, int membersA);
/// `CommitArmChange`: the armament dialog's OK with pack 0..2: troop index `troop` switches to
/// it when it differs from its own. Answers 1.
int CommitArmChange(int troop, int pack);
