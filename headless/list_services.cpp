// Headless table-window services: recorded, never shown.
#include "windows/list_services.h"

#include <string>

#include "headless/recorder.h"

using headless::UiRecorder;

void RedrawCampList() { UiRecorder().Record("RedrawCampList"); }
void RefreshPilotLists(int value) { UiRecorder().Record("RefreshPilotLists: " + std::to_string(value)); }
void ClearSubTroop() { UiRecorder().Record("ClearSubTroop"); }
