// Where tests catch the alerts that would otherwise be shown in boxes.
#pragma once

#include <string_view>

using AlertHook = void (*)(std::string_view caption, std::string_view text);
/// With a hook, alerts that pass the gate go to it instead of a box; null restores boxes.
void SetAlertHook(AlertHook hook);
