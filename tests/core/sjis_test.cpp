// Shift-JIS conversion: code page 932 characters, bad input, cutting and fields.
#include "plat/sjis.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using plat::CutSjis;
using plat::SjisFieldToUtf8;
using plat::SjisToUtf8;
using plat::Utf8ToSjis;
using plat::Utf8ToSjisField;

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

struct RoundTrip {
    const char* utf8;
    const char* sjis;
};

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.utf8; }

class SjisRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(SjisRoundTrip, ConvertsBothWays)
{
    const RoundTrip& c = GetParam();
    EXPECT_EQ(Utf8ToSjis(c.utf8), c.sjis);
    EXPECT_EQ(SjisToUtf8(c.sjis), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cp932, SjisRoundTrip,
    testing::Values(RoundTrip{"Korvalis 1.0", "Korvalis 1.0"},
                    RoundTrip{"ﾌｪｰｽﾞ", "\xCC\xAA\xB0\xBD\xDE"},  // half-width katakana: one byte each
                    RoundTrip{"陸軍第", "\x97\xA4\x8C\x52\x91\xE6"},
                    RoundTrip{"ＡＢＣ１２３", "\x82\x60\x82\x61\x82\x62\x82\x50\x82\x51\x82\x52"},
                    RoundTrip{"～", "\x81\x60"},  // U+FF5E, where SHIFT_JIS has U+301C
                    RoundTrip{"－", "\x81\x7C"},  // U+FF0D, where SHIFT_JIS has U+2212
                    RoundTrip{"\\~", "\\~"},      // ASCII stays ASCII, not yen sign and overline
                    RoundTrip{"①②", "\x87\x40\x87\x41"},  // NEC special characters
                    RoundTrip{"髙", "\xFB\xFC"}));          // IBM extension kanji

TEST(Sjis, NecSelectedIbmExtensionReadsAsTheSameKanji)
{
    EXPECT_EQ(SjisToUtf8("\xEE\xE0"), "髙");
}

TEST(Sjis, DecodingStopsAtTheFirstNul)
{
    EXPECT_EQ(SjisToUtf8(std::string_view("AB\0CD", 5)), "AB");
    EXPECT_EQ(SjisToUtf8(std::string_view("\0A", 2)), "");
}

TEST(Sjis, BadShiftJisBecomesReplacementCharacters)
{
    struct Case {
        std::string sjis;
        std::string utf8;
    };
    const Case cases[] = {
        {"A\x80" "B", "A" + kReplacement + "B"},          // not a character
        {"\xA0\xFD\xFF", kReplacement + kReplacement + kReplacement},
        {"A\x81", "A" + kReplacement},                    // lead byte cut off at the end
        {"\x81 B", kReplacement + " B"},                  // lead byte before a non-trail byte
        {"\x85\x40" "A", kReplacement + "A"},             // unassigned pair: one character
        {"\x80\x97\xA4", kReplacement + "陸"},             // conversion resumes after the fault
    };
    for (const Case& c : cases)
        EXPECT_EQ(SjisToUtf8(c.sjis), c.utf8) << testing::PrintToString(c.sjis);
}

TEST(Sjis, UnmappableOrBadUtf8BecomesQuestionMarks)
{
    EXPECT_EQ(Utf8ToSjis("a😀b"), "a?b");          // four-byte character: one '?'
    EXPECT_EQ(Utf8ToSjis("é陸"), "?\x97\xA4");      // not in code page 932
    EXPECT_EQ(Utf8ToSjis("a\xC3"), "a?");           // truncated sequence
    EXPECT_EQ(Utf8ToSjis("\xFF" "a\xE3\x81"), "?a??");  // stray bytes
}

TEST(Sjis, CutNeverSplitsADoubleByteCharacter)
{
    struct Case {
        std::string_view sjis;
        size_t width;
        std::string_view kept;
    };
    const Case cases[] = {
        {"AB", 5, "AB"},
        {"A\x88\x9F", 3, "A\x88\x9F"},
        {"A\x88\x9F", 2, "A"},                 // 亜 straddles the width: dropped whole
        {"\x97\xA4\x8C\x52", 3, "\x97\xA4"},
        {"\xE0\x40\xFC\x40", 3, "\xE0\x40"},   // lead bytes of the upper range
        {"\xB1\xB2\xB3", 2, "\xB1\xB2"},       // half-width katakana are single bytes
        {"A\x88", 5, "A"},                     // lone lead byte at the end
        {"AB", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutSjis(c.sjis, c.width), c.kept) << testing::PrintToString(std::string(c.sjis));
}

TEST(Sjis, FieldIsCutOnACharacterAndZeroPadded)
{
    char field[6];
    std::memset(field, 'x', sizeof field);
    EXPECT_EQ(Utf8ToSjisField("陸軍第", field, 5), 4u);
    EXPECT_EQ(std::string(field, 6), std::string("\x97\xA4\x8C\x52\0x", 6));  // byte 5 untouched

    EXPECT_EQ(Utf8ToSjisField("AB", field, 6), 2u);
    EXPECT_EQ(std::string(field, 6), std::string("AB\0\0\0\0", 6));

    EXPECT_EQ(Utf8ToSjisField("ﾌｪｰｽﾞ!", field, 6), 6u);  // fills the whole field, no NUL
    EXPECT_EQ(std::string(field, 6), "\xCC\xAA\xB0\xBD\xDE!");
}

TEST(Sjis, FieldReadsUpToWidthOrNul)
{
    const char full[] = "\x97\xA4\x8C\x52" "garbage";
    EXPECT_EQ(SjisFieldToUtf8(full, 4), "陸軍");
    const char padded[6] = {'\x97', '\xA4', '\0', 'Z', 'Z', 'Z'};
    EXPECT_EQ(SjisFieldToUtf8(padded, 6), "陸");
}

}  // namespace
