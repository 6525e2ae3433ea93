// The computer player's commands: turn updates.
#pragma once

/// The turn update after the player's turn ("ターンオーバーです" .. the camps' turns).
void CmdTurnUpdate();
/// The turn update in which the computer finishes the player's turn.
void CmdComputerTurnUpdate();
