// Shift-JIS (code page 932) text to and from UTF-8, and cutting to byte widths.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

/// Whether a byte opens a double-byte Shift-JIS character.
constexpr bool IsSjisLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

/// Shift-JIS bytes up to the first NUL as UTF-8. A byte sequence that is not a
/// character becomes U+FFFD; the conversion never fails.
std::string SjisToUtf8(std::string_view sjis);

/// UTF-8 text as Shift-JIS bytes. A character without a Shift-JIS code, or a byte
/// that is not UTF-8, becomes '?'.
std::string Utf8ToSjis(std::string_view utf8);

/// The longest start of `sjis` that fits in `width` bytes without splitting a
/// double-byte character. A lead byte without its second byte is left out.
std::string_view CutSjis(std::string_view sjis, size_t width);

/// Converts UTF-8 text into a fixed-width Shift-JIS field: cut to `width` bytes on a
/// character boundary and zero-padded. Answers the number of text bytes written.
size_t Utf8ToSjisField(std::string_view utf8, char* field, size_t width);

/// A fixed-width Shift-JIS field (at most `width` bytes, ending at a NUL) as UTF-8.
std::string SjisFieldToUtf8(const char* field, size_t width);

}  // namespace plat
