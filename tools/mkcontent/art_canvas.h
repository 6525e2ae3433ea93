// Shared tools of the picture builders: writing BMP files at a chosen depth, the list of
// written pictures for the contact sheets, and small drawing helpers.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "display/bmp_file.h"

namespace mkcontent {

/// Depth a picture is written with.
enum class BmpDepth { Mono = 1, Indexed8 = 8, Rgb24 = 24 };

/// One written picture, kept for the contact sheets.
struct ArtRecord {
    std::string family;          ///< contact-sheet name
    std::filesystem::path file;  ///< path below the output folder
    QImage image;                ///< as written; null unless the sink keeps images
    QSize cell;                  ///< grid of numbered cells; empty = one picture
};

/// Where the builders write, and what they wrote.
class ArtSink {
public:
    explicit ArtSink(std::filesystem::path out) : out_(std::move(out)) {}
    /// Writes `image` as `file` (below the output folder) at `depth`; false after a message.
    bool Write(const std::string& family, const std::filesystem::path& file, const QImage& image, BmpDepth depth,
               QSize cell = {});
    /// Writes a PNG (cursors and icons keep an alpha channel).
    bool WritePng(const std::string& family, const std::filesystem::path& file, const QImage& image);
    const std::filesystem::path& Out() const { return out_; }
    const std::vector<ArtRecord>& Records() const { return records_; }
    bool keepRecords = false;  ///< keep the images too (for the contact sheets)

private:
    std::filesystem::path out_;
    std::vector<ArtRecord> records_;
};

/// Writes `bytes` as the file `path` (its folder made first); false after a message.
bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
/// The DIB of `image` at `depth`, as EncodeBmp writes it.
PackedDib EncodeDib(const QImage& image, BmpDepth depth);
/// Encodes `image` as BMP bytes: Mono from the pixels' lightness (index 0 black, 1 white),
/// Indexed8 through a fixed 256-colour palette, Rgb24 as it is.
std::vector<uint8_t> EncodeBmp(const QImage& image, BmpDepth depth);
/// The fixed 256-colour palette of the 8-bit pictures (also "K_ORBE.BMP").
const QVector<QRgb>& GamePaletteColours();

/// Makes sure a (window-less) Qt GUI application exists, which text drawing needs.
void EnsureGuiApplication();

/// A new opaque canvas filled with `fill`.
QImage Canvas(int w, int h, QColor fill = Qt::black);
/// A painter with antialiasing on or off.
void Prepare(QPainter& p, bool smooth);

/// Whether pixel (px, py) of a w × h cell lies inside its pointy-top hex whose rows are
/// `rowStep` apart: the slanted parts are h − rowStep rows high and tile exactly with the
/// neighbours (row j of a tip spans 2j + 1 pixels either side of the centre).
bool InsideHex(int px, int py, int w, int h, int rowStep);
/// Whether the pixel lies on the hex's outline (inside, with a neighbour outside).
bool OnHexEdge(int px, int py, int w, int h, int rowStep);
/// The hex outline as a polygon in the cell at (x, y), for smooth drawing.
QPolygonF HexPolygon(double x, double y, int w, int h, int rowStep, double inset = 0.0);
/// Blackens every pixel of the cell at (x, y) outside its hex.
void ClipToHex(QImage& image, int x, int y, int w, int h, int rowStep);

/// One size of the hex pictures.
struct HexCellSize {
    int w, h, rowStep;  ///< cell width, height and row step
    const char* tag;    ///< file name part
};
/// The hex sizes of the battle map, largest first; only the line overlays have the last.
inline constexpr std::array<HexCellSize, 6> kHexCellSizes = {{
    {48, 48, 36, "48"}, {32, 32, 24, "32"}, {24, 24, 18, "24"}, {16, 16, 12, "16"}, {12, 13, 10, "12"}, {8, 9, 7, "8"},
}};
inline constexpr size_t kHexSetSizes = 5;  ///< the hex sets stop at the 12-pixel size

/// Camp colour `camp` (0..9) of the game as a QColor.
QColor CampQColor(int camp);

/// Mixes two colours, t from 0 (a) to 1 (b).
QColor Mix(QColor a, QColor b, double t);
/// A deterministic hash of integers for seeded texture.
uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0);

/// Writes the contact sheets, one PNG per family, into `dir`.
bool WriteContactSheets(const std::vector<ArtRecord>& records, const std::filesystem::path& dir);

}  // namespace mkcontent
