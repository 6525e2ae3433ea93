// Services of the table windows and the selected-troop panel that the shared rule functions
// call; each does nothing while its window is closed.
#pragma once

/// `RedrawCampList`: repaints the camp table when it is open.
void RedrawCampList();
/// `RefreshPilotLists`: repaints the troop table when it is open (`NotifyTroopList` 0); `value`
/// would reach only windows that ignore it, so it is not passed on.
void RefreshPilotLists(int value);
/// `ClearSubTroop`: the selected-troop panel forgets its troop when it is open.
void ClearSubTroop();
