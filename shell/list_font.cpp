#include "shell/list_font.h"

#include <iterator>

#include "shell/settings.h"
#include "shell/window_rules.h"

namespace {
constexpr TableCharCell kListCells[] = {{6, 16}, {7, 18}, {8, 20}};
}

void SetListCharCell()
{
    const int mode = TheSettings.fontMode;
    if (mode >= 0 && mode < static_cast<int>(std::size(kListCells))) CharCell = kListCells[mode];
}
