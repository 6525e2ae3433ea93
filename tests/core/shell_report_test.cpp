// The report dialog's lines and ticks, and the zoom frame's rectangles.
#include <gtest/gtest.h>

#include <string>

#include "shell/message_box.h"
#include "shell/report.h"

namespace {

TEST(ReportText, LinesEndAtNewlinesOrSixtyBytes)
{
    struct Case {
        std::string text, first, second;
    };
    const std::string seventy(70, 'a');
    // The limit counts bytes, with a double-byte character as two. After 59 letters the next
    // character would end at byte 61, so it moves whole to the second line and the first stays at
    // 59.
    const Case cases[] = {
        {"一行目\n二行目\n三行目", "一行目", "二行目"},
        {seventy, std::string(60, 'a'), std::string(10, 'a')},
        {"短い", "短い", ""},
        // 31 double-byte characters: 62 bytes, cut after 30 characters, not inside one.
        {std::string("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほま"),
         std::string("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"), std::string("ま")},
        {std::string(59, 'a') + "漢字", std::string(59, 'a'), "漢字"},
    };
    for (const Case& c : cases) {
        const ReportLines lines = SplitReportText(c.text);
        EXPECT_EQ(lines.first, c.first) << c.text;
        EXPECT_EQ(lines.second, c.second) << c.text;
    }
}

TEST(ReportTicks, CountNClosesOnTickNPlusOne)
{
    // The arguments are the count and the sound number. Count 1 stays open on tick 1 and closes on
    // tick 2; count 0 has no ticks at all.
    ReportTicker ticker(1, 3);
    ASSERT_TRUE(ticker.Ticks());
    EXPECT_FALSE(ticker.Tick(false).close);
    EXPECT_TRUE(ticker.Tick(false).close);
    EXPECT_FALSE(ReportTicker(0, 0).Ticks());
}

TEST(ReportTicks, BellRingsOnTicksFourToNinetyEight)
{
    // Count 100 closes on tick 101, and sound 1 is the one that rings.
    ReportTicker ticker(100, 1);
    int first = 0, last = 0, tick = 0;
    for (bool closed = false; !closed;) {
        ++tick;
        const ReportTickResult r = ticker.Tick(true);
        closed = r.close;
        if (r.bell) {
            // 0 means no ring so far, so first keeps the earliest tick while last moves on. Only
            // the two ends of the range are checked, not each tick between them.
            first = first ? first : tick;
            last = tick;
        }
    }
    EXPECT_EQ(tick, 101);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(last, 98);
}

TEST(ReportTicks, NoBellWithoutTheNoticeSoundsOrForOtherSounds)
{
    // Each ticker lacks one condition: quiet has the ringing sound but the notice sounds are off,
    // other has them on but plays sound 3. Eleven ticks cover count 10 up to its closing.
    ReportTicker quiet(10, 1), other(10, 3);
    for (int i = 0; i < 11; ++i) {
        EXPECT_FALSE(quiet.Tick(false).bell);
        EXPECT_FALSE(other.Tick(true).bell);
    }
}

TEST(ReportSounds, ByNumber)
{
    EXPECT_STREQ(ReportSoundFile(1), "TURN1.WAV");
    EXPECT_STREQ(ReportSoundFile(3), "WIN.WAV");
    EXPECT_STREQ(ReportSoundFile(6), "ENGUN2.WAV");
    // 0 and 7 lie just outside the numbers 1 to 6 and give null, not an empty name.
    EXPECT_EQ(ReportSoundFile(0), nullptr);
    EXPECT_EQ(ReportSoundFile(7), nullptr);
}

TEST(ZoomFrame, StepsBetweenPointAndRectangle)
{
    ScreenRect out;
    // Step 10 of 20 is halfway from the point to each edge: left 100 to 0 gives 50, right 100 to
    // 300 gives 200, bottom 100 to 200 gives 150.
    ASSERT_TRUE(ZoomFrameRect({100, 100}, {0, 0, 300, 200}, 10, 20, out));
    EXPECT_EQ(out.left, 50);
    EXPECT_EQ(out.top, 50);
    EXPECT_EQ(out.right, 200);
    EXPECT_EQ(out.bottom, 150);
    // At step 0 the frame is not empty but reaches one pixel around the point, from 99 to 101.
    ASSERT_TRUE(ZoomFrameRect({100, 100}, {0, 0, 300, 200}, 0, 20, out));
    EXPECT_EQ(out.left, 99);
    EXPECT_EQ(out.bottom, 101);
    // Two refusals: a starting point of 0,0, and a step beyond the last one, 21 of 20.
    EXPECT_FALSE(ZoomFrameRect({0, 0}, {0, 0, 300, 200}, 5, 20, out));
    EXPECT_FALSE(ZoomFrameRect({100, 100}, {0, 0, 300, 200}, 21, 20, out));
}

}  // namespace
