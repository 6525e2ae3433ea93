// Copies between fixed-width text fields of the tables and terminated buffers.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

/// Copies at most `width` bytes of `field` (stopping at a zero) into `out`, which
/// holds width + 1 bytes, and terminates it. Answers `out`.
inline const char* CopyFieldText(char* out, const char* field, size_t width)
{
    size_t n = 0;
    while (n < width && field[n] != '\0') {
        out[n] = field[n];
        ++n;
    }
    out[n] = '\0';
    return out;
}

/// Stores `text` in `field`: at most `width` bytes, up to the text's first zero; the
/// rest of the field is zero-filled. A text of `width` bytes or more has no terminator.
inline void StoreFieldText(char* field, size_t width, std::string_view text)
{
    size_t n = 0;
    while (n < width && n < text.size() && text[n] != '\0') {
        field[n] = text[n];
        ++n;
    }
    std::memset(field + n, 0, width - n);
}
