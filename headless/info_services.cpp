// Headless information-window services: recorded, never shown.
#include "windows/info_services.h"

#include "headless/recorder.h"

void RefreshHistList()
{
    headless::UiRecorder().Record("RefreshHistList");
}

void ScrollHistListEnd() { headless::UiRecorder().Record("ScrollHistListEnd"); }
void RepaintDivList() { headless::UiRecorder().Record("RepaintDivList"); }
