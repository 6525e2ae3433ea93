// The steps back of the move state machine: ending and cancelling the command in progress.
#include "rules/troop_command_back.h"

#include "rules/battle_marks.h"
#include "data/game_block.h"
#include "display/view_map_services.h"
#include "rules/move_machine.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "shell/command_state.h"
#include "shell/notify.h"

namespace {

// Walks the command in progress back one state at a time, from a chosen destination to the picked
// troop and from there to nothing picked. Both functions work on the one shared record behind
// Cmd(), and cancelling is ending repeated for the states still held.
inline constexpr uint32_t kMenuActionBits = kEnableTransform | kEnableArmament | kEnableBomb | kEnableOccupy;

}  // namespace

void EndTroopCommand()
{
    TroopCommand& c = Cmd();
    const int troop = int(c.troop);
    if (c.moveState == kMovePicked) {
        c.moveState = kMoveIdle;
        if (IsLiveTroop(troop))
            RestoreLiftedTroop(troop, 0);
        ClearMoveSelect();
        ClearMoveMarks();
        c.enableMask &= ~kMenuActionBits;
        RedrawViewMap(0);
        ApplyTroopActionCommands(c.enableMask);
        UpdateCommandState(false);
    } else if (c.moveState == kMoveDestination) {
        c.moveState = kMoveIdle;
        c.command = kCmdMove;
        // Copied before the restores, so the two redraws and the new pick use the hexes the
        // command held on entry.
        const int startX = c.startX;
        const int startY = c.startY;
        const int curX = c.curX;
        const int curY = c.curY;
        if (IsLiveTroop(troop)) {
            RestoreLiftedTroop(troop, 1);
            RestoreLiftedTroop(troop, 0);
        }
        if (IsOnBattleMap(curX, curY))
            UpdateMapHex(curX, curY);
        if (IsOnBattleMap(startX, startY))
            UpdateMapHex(startX, startY);
        ClearMoveMarks();
        if (!PickMoveTroop(PackHex(startX, startY), troop))
            ClearMoveSelect();
    }
    if (c.command == kCmdCancel)
        c.command = kCmdMove;
}

void CancelTroopCommand()
{
    // Two separate tests instead of an else: ending the destination state picks the troop again,
    // and if that leaves it picked the second test lets it go too.
    if (Cmd().moveState == kMoveDestination)
        EndTroopCommand();
    if (Cmd().moveState == kMovePicked)
        EndTroopCommand();
}
