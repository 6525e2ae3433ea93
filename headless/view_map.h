// What the headless view map shows, for tests of the rules that follow the view.
#pragma once

#include "display/battle_displays.h"

namespace headless {
/// Sets the battle hexes `GetViewMapHexRect` answers (the whole map until set).
void SetViewMapHexRect(const HexRect& rect);
/// Sets the columns and rows `GetViewVisibleCounts` answers; 0, 0 (the start) is a closed view map.
void SetViewVisibleCounts(int columns, int rows);
}  // namespace headless
