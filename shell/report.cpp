// The report dialog's rules: its two lines and its three-second ticks.
#include "shell/report.h"

#include "plat/sjis.h"

StoredReport LastReport;

namespace {

constexpr int kBellSound = 1;         ///< the turn sound rings the bell while it waits
constexpr int kBellCountAbove = 2;    ///< rings only while more than 2 ticks are left
constexpr int kBellTicksAbove = 2;    ///< and after the first 2 ticks

constexpr const char* kReportSounds[] = {
    nullptr, "TURN1.WAV", "LOSE.WAV", "WIN.WAV", "NEW_WEPN.WAV", "ENGUN3.WAV", "ENGUN2.WAV", nullptr,
};

/// One line from the start of `sjis`: up to a newline or the width, and what is left.
std::string_view TakeLine(std::string_view& sjis)
{
    const size_t newline = sjis.find('\n');
    std::string_view line = sjis.substr(0, newline);
    line = plat::CutSjis(line, kReportLineBytes);
    const bool endsAtNewline = newline != std::string_view::npos && line.size() == newline;
    sjis.remove_prefix(line.size() + (endsAtNewline ? 1 : 0));
    return line;
}

}  // namespace

ReportLines SplitReportText(std::string_view text)
{
    const std::string sjis = plat::Utf8ToSjis(text);
    std::string_view rest = sjis;
    ReportLines lines;
    lines.first = plat::SjisToUtf8(TakeLine(rest));
    if (!rest.empty())
        lines.second = plat::SjisToUtf8(TakeLine(rest));
    return lines;
}

const char* ReportSoundFile(int sound)
{
    return sound >= 0 && sound < int(std::size(kReportSounds)) ? kReportSounds[sound] : nullptr;
}

ReportTickResult ReportTicker::Tick(bool noticeSounds)
{
    ReportTickResult result;
    if (count_ <= 0) {
        result.close = true;
        return result;
    }
    result.bell = sound_ == kBellSound && count_ > kBellCountAbove && ticksDone_ > kBellTicksAbove &&
                  noticeSounds;
    --count_;
    ++ticksDone_;
    return result;
}
