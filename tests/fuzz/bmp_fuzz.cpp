// The picture reader: a BMP file from disk, a file image and a packed DIB in memory, and the
// pixels and palette of whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <span>

#include "display/bmp_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

/// Reads the corner pixels and the palette of an accepted picture.
void TouchPicture(const PackedDib& dib)
{
    if (dib.Width() <= 0 || dib.Height() <= 0)
        return;
    for (int y : {0, dib.Height() - 1})
        for (int x : {0, dib.Width() - 1}) {
            dib.PixelValue(x, y);
            dib.PixelRgb(x, y);
        }
    CreateDibPalette(dib);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    if (PackedDib dib; ParseBmpFile(bytes, dib) == BmpFault::None)
        TouchPicture(dib);
    if (auto dib = ReadDibFile(bytes))
        TouchPicture(*dib);
    if (auto dib = ReadBmpFileReporting(fuzz::WriteInput("FUZZ.bmp", data, size)))
        TouchPicture(*dib);
    fuzz::ForgetUiCalls();
    return 0;
}
