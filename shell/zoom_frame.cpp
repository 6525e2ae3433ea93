// The rectangles of the zoom frame between a point and a rectangle.
#include "shell/message_box.h"

bool ZoomFrameRect(ScreenPoint point, ScreenRect rect, int step, int steps, ScreenRect& out)
{
    if (steps < step || (step > 0 && point.x == 0 && point.y == 0))
        return false;
    if (step == 0) {
        out = {point.x - 1, point.y - 1, point.x + 1, point.y + 1};
        return true;
    }
    auto edge = [&](int e, int p) { return p + step * ((e - p) / steps); };
    out = {edge(rect.left, point.x), edge(rect.top, point.y), edge(rect.right, point.x),
           edge(rect.bottom, point.y)};
    return true;
}
