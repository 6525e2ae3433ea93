// The computer player's commands: turn updates and its evaluation windows.
#pragma once

/// The turn update after the player's turn ("ターンオーバーです" .. the camps' turns).
void CmdTurnUpdate();
/// The turn update in which the computer finishes the player's turn.
void CmdComputerTurnUpdate();
/// The developers' tactics evaluation window.
void OpenTacticsThinkMap();
/// The developers' strategy evaluation window.
void OpenStrategyEvalMap();
