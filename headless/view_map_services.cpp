// Headless view-map services: recorded, never shown.
#include "display/view_map_services.h"

#include <string>

#include "headless/recorder.h"

using headless::UiRecorder;

void UpdateMapHex(int x, int y)
{
    UiRecorder().Notice("UpdateMapHex: " + std::to_string(x) + "," + std::to_string(y));
}

void CenterViewOnHex(int x, int y, int flags)
{
    UiRecorder().Notice("CenterViewOnHex: " + std::to_string(x) + "," + std::to_string(y) + " " +
                        std::to_string(flags));
}

int GetViewHexSize() { return 0; }
unsigned WaitMs(int ms)
{
    UiRecorder().Record("WaitMs: " + std::to_string(ms));
    return 0;
}
unsigned GetViewHexPoint(int, int, int) { return 0; }
