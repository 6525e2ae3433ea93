// The war history's entries as sentences, for the history table and the end-of-game report.
#pragma once

#include <cstdint>
#include <string>

struct HistoryLog;

/// `FormatCampSet`: the colour words of the camps in `campSet` (bits 0..7 = camps 1..8), in
/// camp order, run together (UTF-8).
std::string FormatCampSet(std::uint8_t campSet);

/// `FormatHistoryEntry`: the sentence of entry `index` of `log` (UTF-8); empty for an entry
/// outside the log's count or of a kind without a sentence.
std::string FormatHistoryEntry(const HistoryLog& log, int index);
/// The same over the game's own history log.
std::string FormatHistoryEntry(int index);
