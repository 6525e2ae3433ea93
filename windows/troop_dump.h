// The developers' troop dump: the raw fields of one troop record as ten lines of text.
#pragma once

#include <array>
#include <string>

inline constexpr int kTroopDumpLines = 10;
inline constexpr int kTroopDumpLineStep = 20;  ///< pixels from one line to the next

/// The dump of troop number `troopNo` (UTF-8), headings and values in turn; empty for 0 and
/// any number above 860.
std::array<std::string, kTroopDumpLines> TroopDumpLines(int troopNo);

/// The troop number typed into the window: a plain unsigned decimal, anything else 0.
int ParseTroopDumpNumber(const std::string& text);
