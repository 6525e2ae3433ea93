// The opening film "QX7.AVI": our own frames in the game's 256 colours, 12 a second, written as
// an uncompressed AVI.
#include "display/avi_file.h"
#include "tools/mkcontent/art_builders.h"
#include "tools/mkcontent/builders.h"

namespace mkcontent {

namespace {
constexpr int kFilmFramesPerSecond = 12;
}

bool BuildOpeningFilm(const std::filesystem::path&, const std::filesystem::path& out)
{
    EnsureGuiApplication();
    const std::vector<QImage> images = OpeningFilmFrames();
    AviFormat format;
    format.width = images.front().width();
    format.height = images.front().height();
    format.framesPerSecond = kFilmFramesPerSecond;
    std::vector<std::vector<uint8_t>> frames;
    for (const QImage& image : images) {
        PackedDib dib = EncodeDib(image, BmpDepth::Indexed8);
        if (format.colours.empty())
            format.colours = dib.colours;
        frames.push_back(std::move(dib.pixels));
    }
    return WriteBytes(out / "QX7.AVI", EncodeAviFile(format, frames));
}

}  // namespace mkcontent
