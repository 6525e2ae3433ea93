// Writing pictures as BMP files, the fixed palette, hex geometry and the contact sheets.
#include "tools/mkcontent/art_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <QGuiApplication>

#include "display/bmp_file.h"
#include "display/game_colors.h"

namespace mkcontent {

namespace {

// Turns drawn images into BMP bytes of 1, 8 or 24 bits per pixel, writes them to disk and keeps a
// record of each written picture. EncodeDib normalises the image and picks one of three row
// writers; the two low depths also fill the colour table that their pixel values index. CubeIndex
// calculates palette positions instead of searching, so it and GamePaletteColours must change
// together. The remaining functions are drawing helpers: canvases, colour mixing, a repeatable
// hash and a hexagon test on which the edge and clipping functions build.
constexpr int kMonoThreshold = 128;  ///< lighter pixels become white in one-bit pictures

std::vector<uint8_t> MonoRows(const QImage& image, PackedDib& dib)
{
    const size_t rowBytes = DibRowBytes(image.width(), 1);
    // Starting from zero leaves black pixels and any row padding correct, so only white pixels
    // need a write.
    std::vector<uint8_t> pixels(rowBytes * size_t(image.height()), 0);
    for (int y = 0; y < image.height(); ++y) {
        // A BMP with a positive height stores its bottom row first, so image row 0 goes to the end
        // of the buffer; the other two row writers do the same.
        uint8_t* row = pixels.data() + size_t(image.height() - 1 - y) * rowBytes;
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) >= kMonoThreshold)
                row[x / 8] |= uint8_t(0x80 >> (x % 8));
    }
    // The order matters: a set bit selects entry 1, which must be white.
    dib.colours = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    return pixels;
}

/// Index of the palette's cube colour nearest to (r, g, b): 6 red, 7 green, 6 blue steps.
int CubeIndex(int r, int g, int b, int& qr, int& qg, int& qb)
{
    // Rounds each channel to its nearest step, so red 76 becomes 51 and red 77 becomes 102.
    const int ri = std::clamp((r + 25) / 51, 0, 5);
    const int gi = std::clamp((g * 6 + 127) / 255, 0, 6);
    const int bi = std::clamp((b + 25) / 51, 0, 5);
    qr = ri * 51;
    // Must use the same integer division as the palette, or the error passed on by the dithering
    // would be measured against a colour that is not there.
    qg = gi * 255 / 6;
    qb = bi * 51;
    // For (255, 100, 0) the steps are 5, 2 and 0, giving index 17 and the colour (255, 85, 0). The
    // highest result is 251, so the four greys after the cube are not chosen here.
    return (bi * 7 + gi) * 6 + ri;
}

/// Error-diffusion dithering onto the fixed palette, so gradients stay smooth in 256 colours.
std::vector<uint8_t> Indexed8Rows(const QImage& image, PackedDib& dib)
{
    const int w = image.width();
    const int h = image.height();
    const size_t rowBytes = DibRowBytes(w, 8);
    std::vector<uint8_t> pixels(rowBytes * size_t(h), 0);
    // Each row has a spare pixel at both ends, so pixel x sits in slot x + 1 and the first and
    // last pixels can pass error sideways without a bounds test.
    std::vector<float> error(size_t(3 * (w + 2) * 2), 0.0f);  // this row and the next
    for (int y = 0; y < h; ++y) {
        float* here = error.data() + size_t(3 * (w + 2) * (y % 2));
        float* next = error.data() + size_t(3 * (w + 2) * ((y + 1) % 2));
        // The two rows swap roles on every line; this one still holds the error already used up by
        // the line above and has to be cleared before it collects new shares.
        std::fill(next, next + 3 * (w + 2), 0.0f);
        uint8_t* row = pixels.data() + size_t(h - 1 - y) * rowBytes;
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            const int channel[3] = {qRed(c), qGreen(c), qBlue(c)};
            int want[3];
            for (int k = 0; k < 3; ++k)
                want[k] = std::clamp(int(std::lround(channel[k] + here[3 * (x + 1) + k])), 0, 255);
            int got[3];
            row[x] = uint8_t(CubeIndex(want[0], want[1], want[2], got[0], got[1], got[2]));
            for (int k = 0; k < 3; ++k) {
                const float e = float(want[k] - got[k]);
                // The Floyd-Steinberg weights 7, 3, 5 and 1 add up to 16, so the whole error is
                // handed on: right, lower left, below and lower right.
                here[3 * (x + 2) + k] += e * 7 / 16;
                next[3 * x + k] += e * 3 / 16;
                next[3 * (x + 1) + k] += e * 5 / 16;
                next[3 * (x + 2) + k] += e * 1 / 16;
            }
        }
    }
    dib.colours.clear();
    for (QRgb c : GamePaletteColours())
        dib.colours.push_back({uint8_t(qBlue(c)), uint8_t(qGreen(c)), uint8_t(qRed(c)), 0});
    return pixels;
}

std::vector<uint8_t> Rgb24Rows(const QImage& image)
{
    const size_t rowBytes = DibRowBytes(image.width(), 24);
    std::vector<uint8_t> pixels(rowBytes * size_t(image.height()), 0);
    for (int y = 0; y < image.height(); ++y) {
        uint8_t* row = pixels.data() + size_t(image.height() - 1 - y) * rowBytes;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // 24-bit BMP pixels are stored blue first.
            row[3 * x] = uint8_t(qBlue(c));
            row[3 * x + 1] = uint8_t(qGreen(c));
            row[3 * x + 2] = uint8_t(qRed(c));
        }
    }
    return pixels;
}

/// Half-width of row j of a hex tip (j counted from the tip).
int TipHalfWidth(int j) { return 2 * j + 1; }

}  // namespace

bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::error_code error;
    // The error code is not tested separately: if the folder is still missing, the file does not
    // open and the stream check below reports it.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "mkcontent: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

PackedDib EncodeDib(const QImage& source, BmpDepth depth)
{
    // One common format lets the row writers read any source image the same way.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    PackedDib dib;
    dib.header.size = sizeof(BmpInfoHeader);
    dib.header.width = image.width();
    dib.header.height = image.height();
    dib.header.planes = 1;
    // The enum value itself is the bit count, so a new BmpDepth entry must equal its bits per
    // pixel and needs its own case below.
    dib.header.bitCount = uint16_t(depth);
    switch (depth) {
    case BmpDepth::Mono: dib.pixels = MonoRows(image, dib); break;
    case BmpDepth::Indexed8: dib.pixels = Indexed8Rows(image, dib); break;
    case BmpDepth::Rgb24: dib.pixels = Rgb24Rows(image); break;
    }
    return dib;
}

std::vector<uint8_t> EncodeBmp(const QImage& image, BmpDepth depth) { return EncodeBmpFile(EncodeDib(image, depth)); }

const QVector<QRgb>& GamePaletteColours()
{
    // A 6 × 7 × 6 colour cube (252 entries) and four greys: even steps, black first.
    static const QVector<QRgb> palette = [] {
        QVector<QRgb> colours;
        // Red runs fastest and blue slowest, which is the order CubeIndex calculates; reordering
        // these loops would give every 8-bit picture wrong colours.
        for (int b = 0; b < 6; ++b)
            for (int g = 0; g < 7; ++g)
                for (int r = 0; r < 6; ++r)
                    colours.push_back(qRgb(r * 51, g * 255 / 6, b * 51));
        for (int grey : {64, 96, 160, 224})
            colours.push_back(qRgb(grey, grey, grey));
        return colours;
    }();
    return palette;
}

bool ArtSink::Write(const std::string& family, const std::filesystem::path& file, const QImage& image,
                    BmpDepth depth, QSize cell)
{
    if (!WriteBytes(out_ / file, EncodeBmp(image, depth)))
        return false;
    // Reached only after a successful write. Without keepRecords the entry still names the file
    // but holds a null image, which saves the memory.
    records_.push_back({family, file, keepRecords ? image.convertToFormat(QImage::Format_RGB32) : QImage(), cell});
    return true;
}

bool ArtSink::WritePng(const std::string& family, const std::filesystem::path& file, const QImage& image)
{
    std::error_code error;
    std::filesystem::create_directories((out_ / file).parent_path(), error);
    if (!image.save(QString::fromStdString((out_ / file).string()), "PNG")) {
        std::fprintf(stderr, "mkcontent: cannot write %s\n", (out_ / file).c_str());
        return false;
    }
    // Unlike the BMP records, this copy keeps its alpha channel, since PNG pictures can be
    // transparent.
    records_.push_back({family, file, keepRecords ? image.convertToFormat(QImage::Format_ARGB32) : QImage(), {}});
    return true;
}

void EnsureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    // Qt reads this variable when the application is constructed, so it is set first. The
    // offscreen platform lets the tool run without a display, and a value set by the user is
    // respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps referring to argc and argv, so they must live as long as it does,
    // hence static.
    static int argc = 1;
    static char name[] = "mkcontent";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);  // lives until the tool exits
}

QImage Canvas(int w, int h, QColor fill)
{
    QImage image(w, h, QImage::Format_RGB32);
    // A QImage made from a size has undefined pixels until it is filled.
    image.fill(fill);
    return image;
}

void Prepare(QPainter& p, bool smooth)
{
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

bool InsideHex(int px, int py, int w, int h, int rowStep)
{
    if (px < 0 || py < 0 || px >= w || py >= h)
        return false;
    // The tips are h - rowStep rows high. With w = 32, h = 32 and rowStep = 24, row 0 covers
    // columns 15 and 16, row 7 covers 1 to 30, rows 8 to 23 are full width, and rows 24 to 31
    // mirror the top. The next row of hexes, 24 lower and 16 across, then fills the gaps exactly.
    const int slant = h - rowStep;
    int j = -1;
    if (py < slant)
        j = py;
    else if (py >= rowStep)
        j = h - 1 - py;
    if (j < 0)
        return true;
    const int half = TipHalfWidth(j);
    return px >= w / 2 - half && px < w / 2 + half;
}

bool OnHexEdge(int px, int py, int w, int h, int rowStep)
{
    if (!InsideHex(px, py, w, h, rowStep))
        return false;
    // InsideHex answers false outside the box, so the outermost columns of the straight sides
    // count as edge too.
    return !InsideHex(px - 1, py, w, h, rowStep) || !InsideHex(px + 1, py, w, h, rowStep)
           || !InsideHex(px, py - 1, w, h, rowStep) || !InsideHex(px, py + 1, w, h, rowStep);
}

QPolygonF HexPolygon(double x, double y, int w, int h, int rowStep, double inset)
{
    const double slant = h - rowStep;
    const double cx = x + w / 2.0;
    // Corners run clockwise from the top tip; a positive inset pulls all six inwards, the side
    // corners by only half of it vertically.
    return QPolygonF({QPointF(cx, y + inset), QPointF(x + w - inset, y + slant + inset * 0.5),
                      QPointF(x + w - inset, y + rowStep - inset * 0.5), QPointF(cx, y + h - inset),
                      QPointF(x + inset, y + rowStep - inset * 0.5), QPointF(x + inset, y + slant + inset * 0.5)});
}

void ClipToHex(QImage& image, int x, int y, int w, int h, int rowStep)
{
    // The whole w by h box at (x, y) must lie within the image, because setPixel does not accept
    // positions outside it.
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            if (!InsideHex(px, py, w, h, rowStep))
                image.setPixel(x + px, y + py, qRgb(0, 0, 0));
}

QColor CampQColor(int camp)
{
    // The caller must pass a valid camp index; no range test is made here.
    const GameRgb c = CampColor[size_t(camp)];
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

QColor Mix(QColor a, QColor b, double t)
{
    // t = 0 gives a and t = 1 gives b. t is not clamped, so callers cap it, and alpha is not
    // mixed: the result is opaque.
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c)
{
    // Unsigned arithmetic wraps, so equal inputs give the same value on every run. The constants
    // added to b and c keep a zero there from cancelling its term.
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    // Multiplication carries only towards higher bits; the shifts bring them back down, so the low
    // bits also depend on the whole input.
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

}  // namespace mkcontent
