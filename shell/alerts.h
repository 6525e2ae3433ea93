// Alert boxes and beeps the rules and data code raise; the shell shows them.
#pragma once

#include <string_view>

// Texts are UTF-8; table texts are converted from Shift-JIS before they get here.
// Each alert passes the gate of the "Sound" setting first (AlertMayShow); beeps pass
// the gate of the effects.
void ShowGameMessage(std::string_view text);                          ///< caption "Korvalis"
void ShowCautionMessage(std::string_view text);                       ///< caption "注意"
void ShowCaptionMessage(std::string_view caption, std::string_view text);
void BeepIfSoundOn(unsigned beepType);

/// Whether an alert may be shown now. During start-up every alert is shown, whatever
/// the setting, and its text is also written to standard error.
bool AlertMayShow(std::string_view text);
