// Questions to the player and the report dialog "報告".
#pragma once

#include <string_view>

// Flags of AskMessageBox.
inline constexpr int kAskOkCancel = 0x02;     ///< OK and Cancel, else OK alone
inline constexpr int kAskExclamation = 0x04;  ///< the exclamation icon
inline constexpr int kAskQuestion = kAskOkCancel | kAskExclamation;
inline constexpr int kAskRetryCancel = 0x08;  ///< Retry and Cancel (before kAskOkCancel)

// Answers of AskMessageBox (the game's own numbering of the buttons).
inline constexpr int kAnswerNone = 0;  ///< the box could not be shown
inline constexpr int kAnswerAbort = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerIgnore = 3;
inline constexpr int kAnswerNo = 4;
inline constexpr int kAnswerOk = 5;
inline constexpr int kAnswerRetry = 6;
inline constexpr int kAnswerYes = 7;

/// A modal message box; answers the button pressed (kAnswer*). Texts are UTF-8.
int AskMessageBox(std::string_view text, std::string_view caption, int flags);

/// The report dialog: `ticks` three-second ticks before it closes itself (0 = never),
/// report sound 0..7 on opening. With a null text only the count and sound are stored.
void ShowReport(int ticks, int sound, const char* text);

/// The troop-loss message for troop index 0..859 (message 0 "燃料切れで墜落しました").
void ShowTroopMessage(int troop, int message);

struct ScreenPoint {
    int x = 0;
    int y = 0;
};
struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};
/// One frame of the zoom between a point and a rectangle: the rectangle drawn for
/// `step` of `steps`, or nothing (see ZoomFrameRect).
void DrawZoomFrame(ScreenPoint point, ScreenRect rect, int step, int steps);
/// The rectangle DrawZoomFrame draws; false when it draws nothing.
bool ZoomFrameRect(ScreenPoint point, ScreenRect rect, int step, int steps, ScreenRect& out);
