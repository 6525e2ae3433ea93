// Shift-JIS and UTF-8 conversions, and cutting text to a fixed-width field, on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "plat/sjis.h"

namespace {

constexpr std::size_t kFieldWidth = 17;  ///< a name field's width, odd to split characters

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    plat::SjisToUtf8(bytes);
    plat::Utf8ToSjis(bytes);
    plat::CutSjis(bytes, size / 2);
    plat::CutSjis(bytes, kFieldWidth);
    char field[kFieldWidth];
    plat::Utf8ToSjisField(bytes, field, sizeof(field));
    plat::SjisFieldToUtf8(field, sizeof(field));
    plat::SjisFieldToUtf8(bytes.data(), bytes.size());
    return 0;
}
