// Headless status window of the computer run: recorded, never shown.
#include "think/think_window.h"

#include "headless/recorder.h"

namespace {

bool registered = false;

}  // namespace

int RegisterThinkClass()
{
    registered = true;
    return 1;
}

int CreateThinkWindow()
{
    if (!registered) RegisterThinkClass();
    headless::UiRecorder().Record("CreateThinkWindow");
    return 1;
}

int DestroyThinkWindow()
{
    headless::UiRecorder().Record("DestroyThinkWindow");
    return 1;
}

void RepaintThinkWindow() { headless::UiRecorder().Notice("RepaintThinkWindow"); }
