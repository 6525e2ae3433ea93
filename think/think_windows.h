// Services of the computer player's windows that the frame's commands call; each only opens
// or raises its window.
#pragma once

/// The developers' tactics evaluation window.
void OpenTacticsThinkMap();
/// The developers' strategy evaluation window.
void OpenStrategyEvalMap();
/// `RepaintThinkMap`: the tactics evaluation window shows the evaluation anew.
void RepaintThinkMap();
