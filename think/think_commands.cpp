// The computer player's turn-update commands and the computer run.
#include "think/think_commands.h"

#include "data/battle_tables.h"
#include "data/campaign_tables.h"
#include "data/game_block.h"
#include "data/troop_check.h"
#include "rules/battle_turns.h"
#include "rules/phase_flow.h"
#include "rules/sight_map.h"
#include "rules/troop_command.h"
#include "rules/troop_command_back.h"
#include "rules/troop_command_run.h"
#include "shell/command_state.h"
#include "shell/message_box.h"
#include "shell/notify.h"
#include "think/run_window.h"

namespace {

constexpr int kDone = 0, kNotDone = 1;
constexpr int kTurnOverTicks = 10, kTurnOverSound = 2;  ///< "LOSE.WAV"

/// The window, the loop and the end of a run that has been prepared.
void RunPreparedThink()
{
    CreateThinkWindow();  // without the window the run goes on
    BeginThinkRun();
    PumpThinkMessages();
    DestroyThinkWindow();
    EndThinkRun();
}

/// The turn update after the question; `computerFinishes` lets the computer play the rest of
/// the player's turn first.
int UpdateTurn(const char* question, bool computerFinishes)
{
    if (TheGameState.phase != kPhaseTactics) return kNotDone;
    CancelTroopCommand();
    if (AskMessageBox(question, "Korvalis", kAskQuestion) != kAnswerOk) return kNotDone;
    if (computerFinishes) SetThinkEndsPlayerTurn(1);
    TheTroopCommand.command = kCmdCancel;
    ExecTroopCommand();
    ClearReachMarks();
    FrameCloseDeployWin();
    if (BattleCursor().IsBattleTurnOver()) {
        ShowReport(kTurnOverTicks, kTurnOverSound, "ターンオーバーです");
        // No run follows, so a later turn update starts with the other camps again.
        if (computerFinishes) SetThinkEndsPlayerTurn(0);
        CheckWinAtTurnEnd();
        LeaveDecidedBattle();
        return kDone;
    }
    RebuildSightMapAll();
    RunThinkTurn();
    SetFrameMenu();
    return kDone;
}

}  // namespace

int CmdTurnUpdate() { return UpdateTurn("ターン更新します", false); }
int CmdComputerTurnUpdate() { return UpdateTurn("コンピュータが実行してターンを更新します", true); }

int RunThinkTurn()
{
    PrepareThinkStart();
    RunPreparedThink();
    return 1;
}

int ResumeThinkTurn()
{
    if (PrepareThinkResume()) return 1;
    RunPreparedThink();
    return 1;
}
