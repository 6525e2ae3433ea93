// The table windows' entries by command, and the shell's services over them.
#include "windows/qt/table_windows.h"

#include <iterator>

#include "plat/qt/user_messages.h"
#include "shell/command_ids.h"
#include "shell/notify.h"
#include "shell/qt/frame.h"
#include "windows/qt/camp_history_windows.h"
#include "windows/qt/commander_table_window.h"
#include "windows/qt/division_area_windows.h"
#include "windows/qt/troop_table_window.h"
#include "windows/qt/unit_table_window.h"
#include "windows/qt/weapon_table_windows.h"

namespace {

// One line per command, 40..49 in order.
const TableWindowEntry kTableWindows[] = {
    {&UnitListWindow, &OpenUnitList, &CloseUnitList},        // 40 "兵器表"
    {&WeaponListWindow, &OpenWeaponList, &CloseWeaponList},  // 41 "武装表"
    {&PilotListWindow, &OpenPilotList, &ClosePilotList},     // 42 "部隊長表"
    {&HexListWindow, &OpenHexList, &CloseHexList},           // 43 "地形表"
    {&DivListWindow, &OpenDivList, &CloseDivList},           // 44 "戦闘軍団表"
    {&AreaListWindow, &OpenAreaList, &CloseAreaList},        // 45 "地域表"
    {&MoveListWindow, &OpenMoveTypeList, &CloseMoveTypeList},  // 46 "移動型式表"
    {&TroopListWindow, &OpenTroopList, &CloseTroopList},   // 47 "戦闘部隊表"
    {&CampListWindow, &OpenCampList, &CloseCampList},        // 48 "陣営表"
    {&HistListWindow, &OpenHistList, &CloseHistList},        // 49 "戦歴表"
};
// Commands 40 to 49 need ten rows. This checks the number of rows but not their order, so a new
// row must go in at the place of its command.
static_assert(std::size(kTableWindows) == cmd::kHistoryTable - cmd::kUnitTable + 1);

// Answers null for a command outside the table, for an entry without a window function and for a
// window that is not open, so callers need one test.
QWidget* OpenWindowOf(int command)
{
    const TableWindowEntry* entry = TableWindowOf(command);
    return entry && entry->window ? entry->window() : nullptr;
}

}  // namespace

// Both ends of the range are valid, and the row is the distance from the first command: 43 gives
// row 3, the terrain table.
const TableWindowEntry* TableWindowOf(int command)
{
    if (command < cmd::kUnitTable || command > cmd::kHistoryTable)
        return nullptr;
    return &kTableWindows[command - cmd::kUnitTable];
}

bool IsTableWindowOpen(int command) { return OpenWindowOf(command) != nullptr; }

void OpenTableWindow(int command)
{
    const TableWindowEntry* entry = TableWindowOf(command);
    // The frame is tested first because its client area is the parent handed to the opener.
    if (entry && entry->open && FrameWindow)
        entry->open(FrameWindow->Client());
}

void CloseTableWindow(int command)
{
    const TableWindowEntry* entry = TableWindowOf(command);
    if (entry && entry->close)
        entry->close();
}

void PostTableWindow(int command, int code, CommandParam param)
{
    // A message for a table that is not open is dropped, and the table is not opened for it.
    if (QWidget* window = OpenWindowOf(command))
        plat::PostUser(window, code, param);
}
