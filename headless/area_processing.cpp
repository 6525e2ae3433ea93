// The headless "他国処理" dialog: every tick at once, each area's line recorded.
#include <string>

#include "headless/recorder.h"
#include "rules/area_resolution.h"

void RunAreaProcessingDialog()
{
    BeginAreaProcessing();
    const auto announce = [](const std::string& line) { headless::UiRecorder().Record("AreaProcessing: " + line); };
    while (!StepAreaProcessing(announce)) {}
    FinishAreaProcessing();
}
