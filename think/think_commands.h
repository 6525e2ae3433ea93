// The computer player's commands: the turn updates that end the player's tactical turn and the
// computer run that follows.
#pragma once

/// `CmdTurnUpdate` (command 11): 0 when the turn was ended, 1 when nothing was done.
int CmdTurnUpdate();
/// `CmdComputerTurnUpdate` (command 40020): as the turn update, but the computer also finishes
/// the player's turn.
int CmdComputerTurnUpdate();
/// `RunThinkTurn`: the computer camps' turns after the player's, run to their end. Answers 1.
int RunThinkTurn();
/// `ResumeThinkTurn`: continues a computer camp's turn that a loaded game was saved in. Answers 1.
int ResumeThinkTurn();
