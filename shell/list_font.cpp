/*
 * Switches the character cell shared by the list windows while keeping the same set of windows
 * open. ChangeListFont notes and closes the open ones, stores the mode in TheSettings, lets
 * SetListCharCell derive CharCell from it, and reopens the ones it noted. The cell has to change
 * between closing and reopening, because the windows are meant to come back in the new size.
 */
#include "shell/list_font.h"

#include <iterator>

#include "data/game_block.h"
#include "shell/command_ids.h"
#include "shell/notify.h"
#include "shell/settings.h"
#include "shell/window_rules.h"

namespace {

constexpr TableCharCell kListCells[] = {{6, 16}, {7, 18}, {8, 20}};

constexpr int kDeployWindow = 0;  ///< the deployment window in the order below
/// The windows drawn in the list font, in the order they close and reopen.
constexpr int kListFontWindows[] = {
    cmd::kWeaponTable, cmd::kUnitTable, cmd::kPilotTable, cmd::kCampTable, cmd::kAreaTable, cmd::kMoveTypeTable,
    cmd::kTerrainTable, kDeployWindow, cmd::kTroopTable, cmd::kDivisionTable, cmd::kHistoryTable,
};

bool IsListFontWindowOpen(int window)
{
    return window == kDeployWindow ? IsDeployWinOpen() : IsTableWindowOpen(window);
}

void CloseListFontWindow(int window)
{
    if (window == kDeployWindow)
        FrameCloseDeployWin();
    else
        CloseTableWindow(window);
}

void OpenListFontWindow(int window)
{
    if (window == kDeployWindow)
        FrameOpenDeployWin(TheGameState.playerCamp);
    else
        OpenTableWindow(window);
}

}  // namespace

void SetListCharCell()
{
    const int mode = TheSettings.fontMode;
    if (mode >= 0 && mode < static_cast<int>(std::size(kListCells))) CharCell = kListCells[mode];
}

void ChangeListFont(int mode)
{
    bool wasOpen[std::size(kListFontWindows)] = {};
    for (size_t w = 0; w < std::size(kListFontWindows); ++w) {
        wasOpen[w] = IsListFontWindowOpen(kListFontWindows[w]);
        if (wasOpen[w])
            CloseListFontWindow(kListFontWindows[w]);
    }
    // SetListCharCell reads the mode from TheSettings, so this store has to come first. A mode of
    // 3 would be stored yet leave CharCell as it was.
    TheSettings.fontMode = static_cast<std::int8_t>(mode);
    SetListCharCell();
    for (size_t w = 0; w < std::size(kListFontWindows); ++w)
        if (wasOpen[w])
            OpenListFontWindow(kListFontWindows[w]);
}
