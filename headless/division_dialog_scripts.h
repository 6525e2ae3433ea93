// Answers of the headless troop transfer dialog beyond the row moves (see its script in
// headless/division_dialogs.cpp).
#pragma once

namespace headless {

inline constexpr int kTransferScriptShow = 100;  ///< + i: the drop-down shows other division i
inline constexpr int kTransferScriptOk = 99;     ///< OK

}  // namespace headless
