// The report dialog's rules: its two lines and its three-second ticks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr size_t kReportLineBytes = 60;  ///< a report line holds 60 Shift-JIS bytes
inline constexpr int kReportTickMs = 3000;      ///< the period of the flashing ticks

struct ReportLines {
    std::string first;   ///< text 102
    std::string second;  ///< text 103; empty when the text fits one line
};
/// Splits UTF-8 text into the dialog's two lines: each ends at a newline or at 60
/// Shift-JIS bytes, cut on a character boundary; the rest is not shown.
ReportLines SplitReportText(std::string_view text);

/// The WAV file of report sound 1..6; null for 0, 7 and anything else.
const char* ReportSoundFile(int sound);
inline constexpr const char* kBellWave = "BELL.WAV";

/// What one tick of the report dialog does.
struct ReportTickResult {
    bool close = false;  ///< stop the timer and close the dialog
    bool bell = false;   ///< ring "BELL.WAV"
};

/// The report's count of ticks and its sound, as ShowReport stores them.
class ReportTicker {
public:
    ReportTicker(std::int8_t count, std::uint8_t sound) : count_(count), sound_(sound) {}
    /// Whether the dialog runs a timer at all.
    bool Ticks() const { return count_ != 0; }
    /// One tick; the dialog flashes on every tick. `noticeSounds` is bit 4 of GameMode1.
    ReportTickResult Tick(bool noticeSounds);
    int TicksDone() const { return ticksDone_; }

private:
    std::int8_t count_;       ///< ticks left before the dialog closes itself
    std::uint8_t sound_;      ///< the sound played on opening
    int ticksDone_ = 0;       ///< ticks so far
};

/// The count and sound that the last ShowReport stored (also with no text).
struct StoredReport {
    std::int8_t count = 0;
    std::uint8_t sound = 0;
};
extern StoredReport LastReport;
