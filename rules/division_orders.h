// Division orders on the world map: which division commands the player may give, target
// areas with the limit of three, cancelling and deleting, the reach of a division over the
// area grid by its type, and loading divisions onto carrier divisions.
#pragma once

#include <cstdint>

#include "data/campaign_types.h"
#include "data/force_types.h"

/// Per area index: 0 unreachable, 1..63 the cost of reaching it, kReachStart the start area.
using ReachMap = int8_t[kAreaCount];
inline constexpr int8_t kReachStart = -1;  ///< the byte 255
inline constexpr int kMaxReachCost = 63;

/// The world-map division commands 1..8.
enum DivisionCommand : int {
    kDivCmdReorganise = 1,  ///< 40004 "軍団再編成"
    kDivCmdDelete = 2,      ///< 40003 "軍団の削除"
    kDivCmdCancelMove = 3,  ///< 40005 "軍団の移動中止"
    kDivCmdBoard = 4,       ///< 40006 "軍団の輸送"
    kDivCmdUnload = 5,      ///< 40007 "軍団の展開"
    kDivCmdEditTroops = 6,  ///< 40008 "軍団内部隊編集"
    kDivCmdTransfer = 7,    ///< 40009 "軍団間の部隊移動"
    kDivCmdBattle = 8,      ///< 40012 "戦闘"
    kDivisionCommands = 8,
};

/// `CanDoDivisionCmd`: 1 when the player may give command 1..8 to division number `division`.
int CanDoDivisionCmd(int division, int command);
/// `EnableDivisionCmds`: the command-state entries 30..37 for division number `division`
/// (0 = none selected), pushed to the menu and the tool bar.
void EnableDivisionCmds(int division);
/// `HasDivisionGoal`: 1 when the division has a target area.
int HasDivisionGoal(const Division& division);
/// `CanDivisionTargetArea`: 1 when a division of number `division`'s type may be sent to area
/// index `area`: an army only inside a land group, air force and naval air only to an airfield.
int CanDivisionTargetArea(int division, int area);
/// `SetDivisionDestination`: gives the player's division number `division` the target area
/// (column, row); silent when refused.
void SetDivisionDestination(int column, int row, int division);
/// `CancelDivisionMove`: clears division number `division`'s target area.
void CancelDivisionMove(int division);
/// `DeleteDivision`: deletes division number `division` with its troops, asking first when
/// `confirm` is set; 1 done, 0 declined. The first argument is not read.
int DeleteDivision(int unused, int division, int confirm);

/// `GetDivisionReach`: the reach map of division index `division` (0-based) by its type;
/// answers the number of reachable areas (0 and an untouched map for an unknown type).
int GetDivisionReach(int division, ReachMap reach);
/// The four reach searches from area index `start` for `camp` (0 lifts the ownership limit)
/// within `range`; each answers the number of areas of cost 1..63.
int GetLandReach(int start, int camp, int range, ReachMap reach);
int GetNavyReach(int start, int camp, int range, ReachMap reach);
int GetAirBaseReach(int start, int camp, int range, ReachMap reach);
int GetAirReach(int start, int camp, int range, ReachMap reach);

/// `LoadDivision`: puts division index `division` into a free carried slot of division index
/// `carrier` in the same area; 1 done.
int LoadDivision(int division, int carrier);
/// `UnloadDivision`: takes division index `division` out of its carrier; 1 done.
int UnloadDivision(int division);
/// `CanLoadDivision`: 1 when every troop of division index `division` fits a troop of carrier
/// division index `carrier` besides what that one carries already. Changes nothing.
int CanLoadDivision(int division, int carrier);
/// `CountFilledTroopSlots`: the non-zero entries of a division's troop slots.
int CountFilledTroopSlots(const uint16_t troops[kDivisionTroops]);
