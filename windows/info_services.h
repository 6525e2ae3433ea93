// Services of the information windows and dialogs that the game data, the shell and
// the rules call; each does nothing while its window is closed.
#pragma once

/// Closes every open data-info popup.
void CloseAllDataInfo();
/// The division formation dialog for `divisionNo` (0 = a new division); its result,
/// 0 when nothing was shown. Headless: the player's steps come from the answer queue
/// (headless/division_dialog_scripts.h).
int FormDivision(int divisionNo);
/// The division dialogs of the world map's commands, on division number `divisionNo`: boarding
/// a carrier division, unloading, editing its troops, moving troops between divisions. Each
/// answers non-zero when confirmed, 0 when cancelled or not shown.
int ShowBoardDivisionDialog(int divisionNo);
int ShowUnloadDivisionDialog(int divisionNo);
int EditDivisionTroops(int divisionNo);
/// The transfer answers 0 always; it recounts the placed divisions and the sight itself.
int ShowTroopTransferDialog(int divisionNo);
/// Opens or raises the developers' troop-record window.
void OpenTroopTest();
/// `ShowWithdrawDialog`: the division withdrawal dialog; the number of the division withdrawn,
/// 0 when none was.
int ShowWithdrawDialog();

/// Tells the history table that an entry was appended (recount and repaint).
void RefreshHistList();
/// `ScrollHistListEnd`: the history table recounts and scrolls to its newest entry when open.
void ScrollHistListEnd();
/// `RepaintDivList`: repaints the division table at once; callers call it only while it is open.
void RepaintDivList();
/// `IsTroopInUse`: 0 for troop index 0xFFFF and for a record without unit type or camp.
int IsTroopInUse(int troop);
/// `RefreshUnitList`: repaints the unit-type table when open (a unit type was developed).
void RefreshUnitList();
/// `ShowWeekReport`: the modal weekly report "週更新" over the WeekReport figures; answers 1.
int ShowWeekReport();

// Kinds of object a data-info popup shows.
inline constexpr int kDataInfoKindArea = 1;       ///< index: area 0..63
inline constexpr int kDataInfoKindHex = 2;        ///< taken as a drop, shown by no popup
inline constexpr int kDataInfoKindUnitType = 4;   ///< index: unit type 1..896
inline constexpr int kDataInfoKindPilot = 8;      ///< index: commander 0..249
inline constexpr int kDataInfoKindCamp = 16;      ///< index: camp number
inline constexpr int kDataInfoKindDivision = 128; ///< index: division number
inline constexpr int kDataInfoKindWeapon = 2048;  ///< index: weapon 0..199

/// `OpenDataInfoWin`: a data-info popup showing object `index` of `kind`, or the one already
/// showing it raised.
void OpenDataInfoWin(int kind, int index);
