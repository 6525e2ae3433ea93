// Services of the data-info popups and the weekly report that the campaign rules call.
#pragma once

// Kinds of object a data-info popup shows.
inline constexpr int kDataInfoKindArea = 1;       ///< index: area 0..63
inline constexpr int kDataInfoKindCamp = 16;      ///< index: camp number
inline constexpr int kDataInfoKindDivision = 128; ///< index: division number

/// `OpenDataInfoWin`: a data-info popup showing object `index` of `kind`, or the one already
/// showing it raised.
void OpenDataInfoWin(int kind, int index);
/// `ShowWeekReport`: the modal weekly report "週更新" of the week just begun.
void ShowWeekReport();
