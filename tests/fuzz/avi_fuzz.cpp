// The film reader: a file image in memory and the same bytes from disk, and every frame of
// whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <span>

#include "display/avi_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

/// Reads the corners of every accepted frame as the player draws them.
void TouchFilm(const AviMovie& film)
{
    for (size_t f = 0; f < film.FrameCount(); ++f) {
        const PackedDib dib = film.FrameDib(f);
        dib.PixelRgb(0, 0);
        dib.PixelRgb(dib.Width() - 1, dib.Height() - 1);
    }
    film.FramePeriodMs();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    AviMovie film;
    if (ParseAviFile(std::span<const uint8_t>(data, size), film) == AviFault::None)
        TouchFilm(film);
    if (ReadAviFile(fuzz::WriteInput("QX7.AVI", data, size), film) == AviFault::None)
        TouchFilm(film);
    return 0;
}
