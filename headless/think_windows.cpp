// Headless windows of the computer player: recorded, never shown.
#include "think/think_windows.h"

#include "headless/recorder.h"

void OpenTacticsThinkMap() { headless::UiRecorder().Record("OpenTacticsThinkMap"); }
void OpenStrategyEvalMap() { headless::UiRecorder().Record("OpenStrategyEvalMap"); }
void RepaintThinkMap() { headless::UiRecorder().Notice("RepaintThinkMap"); }
