// Full-width (double-byte Shift-JIS) forms of single-byte characters.
#pragma once

#include <cstdint>

/// The full-width Shift-JIS code (lead byte in the high byte) of a single-byte code:
/// printable ASCII 32..126 and half-width katakana 161..223. Every other code comes
/// back unchanged. Pass bytes as unsigned values: a signed char above 127 is no byte.
uint16_t ToFullWidthChar(uint16_t code);
