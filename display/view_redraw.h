// The view map's redraw of one hex, called by the rules after a troop left it.
#pragma once

/// `RedrawViewHex`: redraws battle hex (x, y) into the view map's picture and repaints it when
/// it is in view; nothing while the view map is closed.
void RedrawViewHex(int x, int y);
