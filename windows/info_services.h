// Services of the information windows and dialogs that the game data, the shell and
// the rules call; each does nothing while its window is closed.
#pragma once

/// Closes every open data-info popup.
void CloseAllDataInfo();
/// The division formation dialog for `divisionNo` (0 = a new division); its result,
/// 0 when nothing was shown.
int FormDivision(int divisionNo);
/// Opens or raises the developers' troop-record window.
void OpenTroopTest();
/// The division withdrawal dialog; non-zero only after a division withdrew.
int ShowWithdrawDialog();

/// Tells the history table that an entry was appended (recount and repaint).
void RefreshHistList();
/// `RefreshUnitList`: rebuilds the unit-type table when open (a unit type was developed).
void RefreshUnitList();
/// `ShowWeekReport`: the modal weekly report "週更新" over the WeekReport figures.
void ShowWeekReport();
