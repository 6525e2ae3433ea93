// Services of the table windows and the selected-troop panel that the shared rule functions
// call; each does nothing while its window is closed.
#pragma once

/// `RedrawCampList`: repaints the camp table when it is open.
void RedrawCampList();
/// `RefreshPilotLists`: repaints the troop table and passes `value` to the commander table and
/// the selected-troop panel when they are open.
void RefreshPilotLists(int value);
/// `ClearSubTroop`: the selected-troop panel forgets its troop when it is open.
void ClearSubTroop();
