// Alert boxes and beeps the rules and data code raise; the shell shows them.
#pragma once

#include <string_view>

// Texts are UTF-8; table texts are converted from Shift-JIS before they get here.
void ShowGameMessage(std::string_view text);                          ///< caption "Korvalis"
void ShowCautionMessage(std::string_view text);                       ///< caption "注意"
void ShowCaptionMessage(std::string_view caption, std::string_view text);
void BeepIfSoundOn(unsigned beepType);
