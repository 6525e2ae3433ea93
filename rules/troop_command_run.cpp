// `ExecTroopCommand`: the command in progress carried out by its executor and committed.
#include "rules/troop_command_back.h"
#include "rules/troop_command_run.h"

#include <cstring>

#include "rules/battle_marks.h"
#include "data/game_block.h"
#include "rules/move_machine.h"
#include "rules/troop_command.h"
#include "rules/command_executors.h"
#include "rules/troop_operations.h"
#include "shell/notify.h"

namespace {


/// A troop that died during its own command (in its fight, or emptied by the separation
/// dialog) still held its place in a garrison or carrier while picked: that place is freed.
void ReleaseLiftedPlace(int troop)
{
    TroopCommand& c = Cmd();
    const int troopNo = troop + 1;
    if ((c.lifted.flag & kTroopInGarrison) && c.lifted.trcno >= 1 && c.lifted.trcno <= kGarrisonCount) {
        for (uint16_t& place : Garrisons[c.lifted.trcno - 1].troops)
            if (place == troopNo)
                place = 0;
    } else if ((c.lifted.flag & kTroopCarried) && IsTroopNo(c.lifted.trcno)) {
        Troop& t = Troops[troop];
        t.trcno = c.lifted.trcno;
        t.flag = c.lifted.flag;
        UnloadTroop(troopNo);
        std::memset(&t, 0, sizeof(t));
    }
    c.lifted.flag = 0;
}

/// The command's troop is gone: nothing is committed on it, the selection is let go.
void DropDeadCommand(int troop)
{
    const uint32_t start = PackHex(Cmd().startX, Cmd().startY);
    ReleaseLiftedPlace(troop);
    ClearMoveSelect();
    UpdateTroopCommandBits(start, kNoTroop);
    if (!ComputerExecutingFlag)
        ClearMoveMarks();
    RedrawViewMap(0);
}

}  // namespace

int ExecTroopCommand()
{
    TroopCommand& c = Cmd();
    const uint32_t command = c.command;
    const int troop = int(c.troop);
    const bool unguarded = command == kCmdAttack || command == kCmdFire || command == kCmdOrganise;
    int result = 0;
    if (command < kTroopCommandCount && IsLiveTroop(troop) &&
        (ComputerExecutingFlag || unguarded || (c.enableMask & kCommandEnableBit[command]))) {
        switch (command) {
        case kCmdMove: result = 1; break;
        case kCmdJoin: result = JoinCarrier(troop); break;
        case kCmdStore: result = ExecStore(troop); break;
        case kCmdAttack:
        case kCmdFire: result = ExecAttackFire(); break;
        case kCmdSupply: result = ExecSupply(troop); break;
        case kCmdOrganise: result = ExecOrganise(troop); break;
        case kCmdTransform: result = ExecTransform(); break;
        case kCmdArmament: result = ExecArmamentChange(troop); break;
        case kCmdBomb: result = ExecBomb(); break;
        case kCmdOccupy: result = ExecOccupy(troop); break;
        case kCmdCancel: EndTroopCommand(); break;
        default: result = 0; break;  // "なし" and "修理" do nothing
        }
    }
    if (result != 0) {
        if (IsLiveTroop(troop))
            CommitTroopMove(troop);
        else
            DropDeadCommand(troop);
    }
    c.command = kCmdMove;
    return result;
}

