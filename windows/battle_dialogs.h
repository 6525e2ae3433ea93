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
/// `ShowSeparationDialog`: the separation dialog over troop indexes a (the acting troop) and b
/// (0xFFFF = none); 0 when they cannot be combined, the player cancels or moves nothing, else
/// 1 after the members moved (`CommitSeparation`).
int ShowSeparationDialog(int troopA, int troopB);
/// `ShowArmChangeDialog`: the armament dialog of troop index `troop`; 1 on OK (another pack
/// applied, `ApplyArmChange`), 0 on Cancel.
int ShowArmChangeDialog(int troop);
