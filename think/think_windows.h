// Services of the computer player's developer windows that the frame's commands and the
// tactical driver call.
#pragma once

/// `OpenTacticsThinkMap`: opens "戦術思考マップ", or restores or raises it when it is open.
void OpenTacticsThinkMap();
/// `OpenStrategyEvalMap`: opens "戦略評価マップ", or restores or raises it when it is open.
void OpenStrategyEvalMap();
/// `RepaintThinkMap`: the tactics evaluation window shows the evaluation anew; nothing while
/// it is closed.
void RepaintThinkMap();
