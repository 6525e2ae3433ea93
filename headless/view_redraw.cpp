// Headless view-map redraw of one hex: recorded, never drawn.
#include "display/view_redraw.h"

#include <string>

#include "headless/recorder.h"

void RedrawViewHex(int x, int y)
{
    headless::UiRecorder().Notice("RedrawViewHex: " + std::to_string(x) + "," + std::to_string(y));
}
