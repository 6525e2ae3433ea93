// View-map redraw of one hex in the real program.
#include "display/view_redraw.h"

// Stand-in: the view map window does not exist yet, so it is never open.
void RedrawViewHex(int, int) {}
