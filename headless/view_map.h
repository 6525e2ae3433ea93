// What the headless view map shows, for tests of the rules that follow the view.
#pragma once

#include "display/battle_displays.h"

namespace headless {
/// Sets the battle hexes `GetViewMapHexRect` answers (the whole map until set).
void SetViewMapHexRect(const HexRect& rect);
}  // namespace headless
