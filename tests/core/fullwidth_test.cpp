// Full-width forms of single-byte characters, checked against the code page itself.
#include "plat/fullwidth.h"

#include <gtest/gtest.h>

#include <string>

#include "plat/sjis.h"

namespace {

// Checks ToFullWidthChar from two sides: against fixed codes, and by turning its result into UTF-8
// text that can be compared with Unicode characters. FullWidthUtf8 is the bridge: it splits the
// two-byte code into lead and trail byte, in that order, and decodes the pair with
// plat::SjisToUtf8. It suits codes that have a full-width form, since it passes on two bytes
// whatever the code.
std::string FullWidthUtf8(uint16_t code)
{
    const uint16_t wide = ToFullWidthChar(code);
    const char sjis[] = {static_cast<char>(wide >> 8), static_cast<char>(wide & 0xFF)};
    return plat::SjisToUtf8(std::string_view(sjis, 2));
}

/// UTF-8 of a code point in U+0800..U+FFFF.
std::string Utf8Of(char32_t codePoint)
{
    // Packs 4, 6 and 6 bits into three bytes: U+FF21 gives EF BC A1.
    return {static_cast<char>(0xE0 | (codePoint >> 12)), static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)),
            static_cast<char>(0x80 | (codePoint & 0x3F))};
}

TEST(FullWidth, KnownCodes)
{
    const std::pair<uint16_t, uint16_t> cases[] = {
        {65, 0x8260}, {32, 0x8140}, {177, 0x8341}, {200, 0x836C}, {'0', 0x824F}, {'z', 0x829A},
        {'"', 0x8168}, {'\'', 0x8166}, {'\\', 0x818F}, {'`', 0x8165}, {'~', 0x8150},
        {222, 0x814A}, {223, 0x814B},
    };
    for (const auto& [code, wide] : cases)
        EXPECT_EQ(ToFullWidthChar(code), wide) << code;
}

TEST(FullWidth, OtherCodesComeBackUnchanged)
{
    // 31, 127, 160 and 224 lie just outside the converted ranges 32..126 and 161..223; 0x8140 is
    // the full-width space already.
    for (const uint16_t code : {0, 10, 31, 127, 128, 160, 224, 255, 0x8140})
        EXPECT_EQ(ToFullWidthChar(code), code);
}

TEST(FullWidth, AsciiGivesTheFullWidthFormsButFiveTypographicOnes)
{
    const std::string exceptions = "\"'\\`~";
    for (uint16_t c = 33; c <= 126; ++c) {
        if (exceptions.find(static_cast<char>(c)) != std::string::npos)
            continue;
        // For 'A', code 65, the expected character is 0xFF00 + 65 - 0x20 = U+FF21.
        EXPECT_EQ(FullWidthUtf8(c), Utf8Of(0xFF00 + c - 0x20)) << char(c);  // U+FF01..U+FF5E
    }
    EXPECT_EQ(FullWidthUtf8(' '), "　");
    EXPECT_EQ(FullWidthUtf8('"'), "”");
    EXPECT_EQ(FullWidthUtf8('\''), "’");
    EXPECT_EQ(FullWidthUtf8('\\'), "￥");
    EXPECT_EQ(FullWidthUtf8('`'), "‘");
    EXPECT_EQ(FullWidthUtf8('~'), "￣");
}

TEST(FullWidth, HalfWidthKatakanaGiveTheirFullWidthCharacters)
{
    // Each half-width byte 161..223 in order, and its full-width counterpart.
    const std::string halfWidth = plat::SjisToUtf8(
        "\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAE\xAF\xB0"
        "\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xBB\xBC\xBD\xBE\xBF"
        "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
        "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF");
    ASSERT_EQ(halfWidth, "｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ");
    std::string fullWidth;
    // The 63 results are joined in code order, so one wrong character makes the whole comparison
    // fail.
    for (uint16_t code = 161; code <= 223; ++code)
        fullWidth += FullWidthUtf8(code);
    EXPECT_EQ(fullWidth, "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソ"
                         "タチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜");
}

}  // namespace
