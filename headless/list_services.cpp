// Headless table-window services: recorded, never shown.
#include "windows/list_services.h"

#include <string>

#include "headless/recorder.h"

using headless::UiRecorder;

// Turns table-window refreshes into recorder notices, which Saw() finds but Messages() leaves out.
void RedrawCampList() { UiRecorder().Notice("RedrawCampList"); }
void RefreshPilotLists(int value) { UiRecorder().Notice("RefreshPilotLists: " + std::to_string(value)); }
void ClearSubTroop() { UiRecorder().Notice("ClearSubTroop"); }
