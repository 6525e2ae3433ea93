// Headless information-window services: recorded, never shown.
#include "windows/info_services.h"

#include "headless/recorder.h"

void RefreshHistList()
{
    headless::UiRecorder().Record("RefreshHistList");
}

void RefreshUnitList() { headless::UiRecorder().Record("RefreshUnitList"); }
void ShowWeekReport() { headless::UiRecorder().Record("ShowWeekReport"); }
