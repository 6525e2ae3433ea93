// The war history's sentences.
#include <gtest/gtest.h>

#include <cstring>

#include "data/campaign_types.h"
#include "windows/history_text.h"

namespace {

// The initialiser of entry gives the kind, the area and two bytes whose meaning depends on the
// kind. Area 9 reads as Ｂ２: the letter comes from 9 % 8 = 1 and the digit from 9 / 8 + 1 = 2.
struct HistoryCase {
    HistoryEntry entry;
    int startOwner;  ///< the area's owner when the game started
    const char* sentence;
};

class HistoryTextTest : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(HistoryTextTest, EntryReadsAsItsSentence)
{
    // Static storage outlives a single case, so the log is cleared before each entry goes in.
    static HistoryLog log;
    std::memset(&log, 0, sizeof log);
    const HistoryCase& c = GetParam();
    log.entries[0] = c.entry;
    log.startOwner[c.entry.area % kAreaCount] = static_cast<uint8_t>(c.startOwner);
    log.count = 1;
    EXPECT_EQ(FormatHistoryEntry(log, 0), c.sentence);
}

// Encounter and battle kinds carry a camp set in the last byte, where bit n − 1 stands for camp n:
// 0b101 names camps 1 and 3. Kind 8 falls back to startOwner when its last byte is 0, and with
// both 0 the third byte names the destroyed camp.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, HistoryTextTest,
    ::testing::Values(
        HistoryCase{{1, 0, 2, 0}, 0, "Ａ１ を 赤 国が占領"},
        HistoryCase{{2, 9, 3, 1}, 0, "Ｂ２ を 紺 国から 紫 国が占領"},
        HistoryCase{{3, 1, 0, 0b101}, 0, "Ｂ１ で 紺紫 国が遭遇 決着つかず"},
        HistoryCase{{3, 1, 3, 0b101}, 0, "Ｂ１ で 紺紫 国が遭遇 紫 国が勝利した"},
        HistoryCase{{4, 63, 8, 0x80}, 0, "Ｈ８ で 灰 国が戦闘 灰 国が防衛成功"},
        HistoryCase{{5, 0, 1, 0x03}, 0, "Ａ１ で 紺赤 国が戦闘 紺 国が制圧した"},
        HistoryCase{{8, 0, 2, 4}, 0, "Ａ１ の 緑 国は 赤 国により壊滅"},
        HistoryCase{{8, 0, 2, 0}, 5, "Ａ１ の 黄 国は 赤 国により壊滅"},
        HistoryCase{{8, 0, 2, 0}, 0, "Ａ１ の 赤 国は壊滅"},
        HistoryCase{{9, 0, 0, 12}, 0, "第12週 終了"},
        // Camp bytes come from the file unchecked: one past 8 reads as no word.
        HistoryCase{{1, 0, 9, 0}, 0, "Ａ１ を  国が占領"},
        HistoryCase{{0, 0, 1, 0}, 0, ""}, HistoryCase{{6, 0, 1, 0}, 0, ""},
        HistoryCase{{7, 0, 1, 0}, 0, ""}, HistoryCase{{10, 0, 1, 0}, 0, ""}));

TEST(HistoryText, EntriesPastTheCountAreEmpty)
{
    static HistoryLog log;
    std::memset(&log, 0, sizeof log);
    // A readable entry sits past the count, so an empty result can come from the count alone.
    log.entries[1] = {1, 0, 1, 0};
    log.count = 1;
    EXPECT_EQ(FormatHistoryEntry(log, 1), "");
    EXPECT_EQ(FormatHistoryEntry(log, -1), "");
    EXPECT_EQ(FormatCampSet(0), "");
    EXPECT_EQ(FormatCampSet(0xFF), "紺赤紫緑黄青橙灰");
}

}  // namespace
