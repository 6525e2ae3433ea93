// Headless view-map services: recorded, never shown.
#include "display/view_map_services.h"

#include <string>

#include "headless/recorder.h"
#include "headless/view_map.h"

using headless::UiRecorder;

namespace {
// Stands in for the view map by recording its calls. The counts a test sets through
// SetViewVisibleCounts are what GetViewVisibleCounts answers, and they decide whether
// MoveViewOriginNow leaves a notice; UpdateMapHex and CenterViewOnHex record regardless.
ViewCounts viewCounts;  ///< what a test lets the view map show; 0, 0 closed
}  // namespace

void headless::SetViewVisibleCounts(int columns, int rows) { viewCounts = ViewCounts{columns, rows}; }
ViewCounts GetViewVisibleCounts() { return viewCounts; }

void MoveViewOriginNow(int x, int y)
{
    // One positive count is enough: 0 columns and 5 rows still record the move.
    if (viewCounts.columns > 0 || viewCounts.rows > 0)
        UiRecorder().Notice("MoveViewOriginNow: " + std::to_string(x) + "," + std::to_string(y));
}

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
    // Returns without sleeping. The wait is a Record, so it appears in Messages().
    UiRecorder().Record("WaitMs: " + std::to_string(ms));
    return 0;
}
unsigned GetViewHexPoint(int, int, int) { return 0; }
