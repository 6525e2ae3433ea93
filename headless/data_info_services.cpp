// Headless data-info popups and weekly report: recorded, never shown.
#include "windows/data_info_services.h"

#include <string>

#include "headless/recorder.h"

using headless::UiRecorder;

void OpenDataInfoWin(int kind, int index)
{
    UiRecorder().Record("OpenDataInfoWin: " + std::to_string(kind) + "," + std::to_string(index));
}

void ShowWeekReport() { UiRecorder().Record("ShowWeekReport"); }
