// Pictures as Qt images, raster operations and masked copies.
#include "display/qt/bitmaps.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

#include "display/resource_libraries.h"
#include "shell/data_files.h"

// The program's own pictures are compiled into korvalis_ui; this pulls them in.
static void InitProgramPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(program_pictures);
        return true;
    }();
    (void)registered;
}

namespace {

constexpr const char* kProgramPicturePrefix = ":/pictures/";

QImage MonoFromDib(const PackedDib& dib)
{
    QImage image(dib.Width(), dib.Height(), QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const size_t rowBytes = dib.RowBytes();
    const size_t copyBytes = std::min(rowBytes, size_t(image.bytesPerLine()));
    for (int y = 0; y < dib.Height(); ++y) {
        const uint8_t* row = dib.pixels.data() + size_t(dib.Height() - 1 - y) * rowBytes;
        std::memcpy(image.scanLine(y), row, copyBytes);
    }
    return image;
}

QImage ColourFromDib(const PackedDib& dib)
{
    QImage image(dib.Width(), dib.Height(), QImage::Format_RGB32);
    for (int y = 0; y < dib.Height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < dib.Width(); ++x)
            line[x] = 0xFF000000u | dib.PixelRgb(x, y);
    }
    return image;
}

bool IsMono(const QImage& image)
{
    return image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB;
}

// The map windows draw marks and icons for every hex on every repaint, so the formats the
// game uses (one-bit and 32-bit sources onto 32-bit targets) are combined pixel by pixel in
// place, with no image or painter made per call. Other formats take the general path below.

constexpr QRgb kOpaque = 0xFF000000u;  ///< alpha of every pixel a raster operation writes
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kColourBits = 0x00FFFFFFu;

bool IsDirectSource(const QImage& image) { return IsMono(image) || image.format() == QImage::Format_RGB32; }

bool IsDirectTarget(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
}

/// Nearest-neighbour scaling of n source pixels onto t target pixels, as QImage::scaled with
/// Qt::FastTransformation maps them: target pixel i takes source pixel (base + i × step) >> 16.
struct ScaleMap {
    int64_t base;  ///< 16.16 source position of target pixel 0
    int64_t step;  ///< 16.16 source distance between target pixels

    ScaleMap(int n, int t)
    {
        if (n == t) {
            base = 0;
            step = 1 << 16;
            return;
        }
        // Qt's fixed-point step, truncated from the floating-point ratio the same way.
        step = int64_t(65536.0 / (double(t) / double(n)));
        base = (step + 1) / 2 - 1;
    }
    int operator()(int i) const { return int((base + int64_t(i) * step) >> 16); }
};

/// One row of a one-bit or 32-bit source with the colours its pixels take. Pixels outside
/// the source read as zero bits, as QImage::copy fills them.
class SourceRow {
public:
    SourceRow(const DrawContext& dc, const QImage& source, int y)
        : width_(source.width()), format_(source.format()),
          line_(y >= 0 && y < source.height() ? source.constScanLine(y) : nullptr),
          colours_{dc.textColor | kOpaque, dc.backgroundColor | kOpaque}
    {
    }

    QRgb At(int x) const
    {
        const bool inside = line_ && x >= 0 && x < width_;
        switch (format_) {
        case QImage::Format_Mono: return colours_[inside ? (line_[x >> 3] >> (7 - (x & 7))) & 1 : 0];
        case QImage::Format_MonoLSB: return colours_[inside ? (line_[x >> 3] >> (x & 7)) & 1 : 0];
        default: return (inside ? reinterpret_cast<const QRgb*>(line_)[x] : 0) | kOpaque;
        }
    }

private:
    int width_;               ///< source pixels a row
    QImage::Format format_;   ///< Format_Mono, Format_MonoLSB or Format_RGB32
    const uchar* line_;       ///< null for a row outside the source
    QRgb colours_[2];         ///< one-bit index 0 (text colour) and 1 (background colour)
};

/// The result of one raster operation on a source and a destination pixel.
QRgb ApplyOp(RasterOp op, QRgb source, QRgb target)
{
    switch (op) {
    case RasterOp::And: return (source & target) | kOpaque;
    case RasterOp::Or: return source | target;
    case RasterOp::Xor: return (source ^ target) | kOpaque;
    case RasterOp::MergePaint: return (~source | target) | kOpaque;
    case RasterOp::Whiteness: return kWhite;
    default: return source;
    }
}

/// The masked copy's three steps (XOR source, AND mask, XOR source) folded into one: black
/// source pixels keep the destination, all others replace it.
QRgb MaskedPixel(QRgb source, QRgb target) { return (source & kColourBits) == 0 ? target | kOpaque : source; }

/// Draws the source part `part`, scaled to w × h, at (x, y) of the context's image, each
/// pixel combined by `combine` (source, destination) → result. Clipped to the image.
template <typename Combine>
void DrawDirect(DrawContext& dc, int x, int y, int w, int h, const QImage& source, const QRect& part,
                Combine combine)
{
    QImage& target = *dc.image;
    const int left = std::max(0, -x), right = std::min(w, target.width() - x);
    const int top = std::max(0, -y), bottom = std::min(h, target.height() - y);
    if (left >= right || top >= bottom)
        return;
    // Unscaled 32-bit parts inside their source, the cells of the map pictures, go pointer
    // by pointer.
    if (part.size() == QSize(w, h) && source.format() == QImage::Format_RGB32 && source.rect().contains(part)) {
        for (int ty = top; ty < bottom; ++ty) {
            const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(part.y() + ty)) + part.x();
            auto* out = reinterpret_cast<QRgb*>(target.scanLine(y + ty)) + x;
            for (int tx = left; tx < right; ++tx)
                out[tx] = combine(in[tx] | kOpaque, out[tx]);
        }
        return;
    }
    const ScaleMap columns(part.width(), w);
    const ScaleMap rows(part.height(), h);
    for (int ty = top; ty < bottom; ++ty) {
        const SourceRow row(dc, source, part.y() + rows(ty));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y + ty)) + x;
        for (int tx = left; tx < right; ++tx)
            out[tx] = combine(row.At(part.x() + columns(tx)), out[tx]);
    }
}

bool CanDrawDirect(const DrawContext& dc, const QImage& source)
{
    return IsDirectSource(source) && IsDirectTarget(*dc.image);
}

bool HasTarget(const DrawContext& dc) { return dc.image && !dc.image->isNull(); }

// The general path: the part is copied, coloured, scaled and painted with QPainter.

/// The source part as a colour image, one-bit pixels coloured from the context.
QImage ColouredPart(const DrawContext& dc, const QImage& source, const QRect& part)
{
    QImage piece = source.copy(part);
    if (IsMono(piece))
        piece.setColorTable({dc.textColor, dc.backgroundColor});
    return piece.convertToFormat(QImage::Format_RGB32);
}

QImage ScaledPart(const DrawContext& dc, const QImage& source, const QRect& part, int w, int h)
{
    QImage piece = ColouredPart(dc, source, part);
    if (piece.size() != QSize(w, h))
        piece = piece.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return piece;
}

QPainter::CompositionMode ModeOf(RasterOp op)
{
    switch (op) {
    case RasterOp::And: return QPainter::RasterOp_SourceAndDestination;
    case RasterOp::Or: return QPainter::RasterOp_SourceOrDestination;
    case RasterOp::Xor: return QPainter::RasterOp_SourceXorDestination;
    case RasterOp::MergePaint: return QPainter::RasterOp_NotSourceOrDestination;
    default: return QPainter::CompositionMode_Source;
    }
}

void Combine(DrawContext& dc, int x, int y, const QImage& piece, RasterOp op)
{
    QPainter painter(dc.image);
    if (op == RasterOp::Whiteness) {
        painter.fillRect(x, y, piece.width(), piece.height(), Qt::white);
        return;
    }
    painter.setCompositionMode(ModeOf(op));
    painter.drawImage(x, y, piece);
}

/// White where the piece is black, black elsewhere: the AND mask that keeps the destination.
QImage TransparencyMask(const QImage& piece)
{
    QImage mask(piece.size(), QImage::Format_RGB32);
    for (int y = 0; y < piece.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(piece.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < piece.width(); ++x)
            out[x] = (in[x] & kColourBits) == 0 ? kWhite : kOpaque;
    }
    return mask;
}

void DrawMaskedPiece(DrawContext& dc, int x, int y, const QImage& piece)
{
    const QImage mask = TransparencyMask(piece);
    Combine(dc, x, y, piece, RasterOp::Xor);
    Combine(dc, x, y, mask, RasterOp::And);
    Combine(dc, x, y, piece, RasterOp::Xor);
}

/// Draws the part scaled to w × h with `op`, directly when the formats allow.
void DrawPart(DrawContext& dc, int x, int y, int w, int h, const QImage& source, const QRect& part, RasterOp op)
{
    if (!HasTarget(dc))
        return;
    // The operation is chosen once a part, not once a pixel.
    if (CanDrawDirect(dc, source)) {
        switch (op) {
        case RasterOp::And: DrawDirect(dc, x, y, w, h, source, part, [](QRgb s, QRgb d) { return (s & d) | kOpaque; }); break;
        case RasterOp::Or: DrawDirect(dc, x, y, w, h, source, part, [](QRgb s, QRgb d) { return s | d; }); break;
        case RasterOp::Copy: DrawDirect(dc, x, y, w, h, source, part, [](QRgb s, QRgb) { return s; }); break;
        default: DrawDirect(dc, x, y, w, h, source, part, [op](QRgb s, QRgb d) { return ApplyOp(op, s, d); });
        }
    } else
        Combine(dc, x, y, ScaledPart(dc, source, part, w, h), op);
}

/// The same with black source pixels transparent.
void DrawMaskedPart(DrawContext& dc, int x, int y, int w, int h, const QImage& source, const QRect& part)
{
    if (!HasTarget(dc))
        return;
    if (CanDrawDirect(dc, source))
        DrawDirect(dc, x, y, w, h, source, part, MaskedPixel);
    else
        DrawMaskedPiece(dc, x, y, ScaledPart(dc, source, part, w, h));
}

QImage ImageFromBytes(const QByteArray& bytes, PackedDib& dib, BmpFault& fault)
{
    const std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    fault = ParseBmpFile(view, dib);
    return fault == BmpFault::None ? ImageFromDib(dib) : QImage();
}

/// The bytes of a resource, or none when the module does not hold it.
std::optional<QByteArray> ResourceBytes(ResourceModule module, const std::filesystem::path& file)
{
    if (module == ResourceModule::Program) {
        InitProgramPictures();
        QFile in(QString(kProgramPicturePrefix) + QString::fromStdString(file.string()));
        if (!in.open(QIODevice::ReadOnly))
            return std::nullopt;
        return in.readAll();
    }
    const auto& folder = ResourceLibraryFolder(ResourceLibrary(int(module) - int(ResourceModule::Pilot)));
    if (!folder)
        return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(*folder / file);
    if (!bytes)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
}

}  // namespace

QImage ImageFromDib(const PackedDib& dib)
{
    return dib.BitCount() == 1 ? MonoFromDib(dib) : ColourFromDib(dib);
}

QImage CreateBitmapFromDib(const PackedDib& dib) { return ImageFromDib(dib); }

QImage LoadBmpFile(std::string_view name)
{
    std::filesystem::path path;
    FindDataFile(path, name);
    return LoadBmpFromPath(path);
}

QImage LoadBmpFromPath(const std::filesystem::path& path)
{
    std::optional<PackedDib> dib = ReadBmpFileReporting(path);
    return dib ? ImageFromDib(*dib) : QImage();
}

QCursor LoadProgramCursor(std::string_view name)
{
    InitProgramPictures();
    const QImage image(QString(kProgramPicturePrefix) + QString::fromUtf8(name.data(), qsizetype(name.size())) + ".png");
    if (image.isNull())
        return QCursor(Qt::ArrowCursor);
    const QStringList hot = image.text("hotspot").split(',');
    const int hotX = hot.size() == 2 ? std::clamp(hot[0].toInt(), 0, image.width() - 1) : 0;
    const int hotY = hot.size() == 2 ? std::clamp(hot[1].toInt(), 0, image.height() - 1) : 0;
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

QIcon LoadProgramIcon(std::string_view name)
{
    InitProgramPictures();
    const QString path = QString(kProgramPicturePrefix) + QString::fromUtf8(name.data(), qsizetype(name.size())) + ".png";
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

QImage LoadResourceBitmap(ResourceModule module, std::string_view name)
{
    const std::filesystem::path file = ResourceFileName(name);
    std::optional<QByteArray> bytes;
    if (!file.empty())
        bytes = ResourceBytes(module, file);
    if (!bytes) {
        ShowPictureError("ﾘｿｰｽ " + std::string(name) + " は ありません");
        return QImage();
    }
    PackedDib dib;
    BmpFault fault = BmpFault::None;
    QImage image = ImageFromBytes(*bytes, dib, fault);
    if (image.isNull())
        ShowPictureError("ﾘｿｰｽ " + std::string(name) + " 画像登録失敗");
    return image;
}

void CopyBits(DrawContext& dc, int x, int y, int w, int h, const QImage& source, int sx, int sy, RasterOp op)
{
    if (w <= 0 || h <= 0 || source.isNull())
        return;
    DrawPart(dc, x, y, w, h, source, QRect(sx, sy, w, h), op);
}

void StretchBits(DrawContext& dc, int x, int y, int w, int h, const QImage& source, int sx, int sy, int sw,
                 int sh, RasterOp op)
{
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0 || source.isNull())
        return;
    DrawPart(dc, x, y, w, h, source, QRect(sx, sy, sw, sh), op);
}

void DrawMaskedBitmap(DrawContext& dc, int x, int y, const QImage& bitmap, int sx, int sy, int w, int h)
{
    if (w <= 0 || h <= 0 || bitmap.isNull())
        return;
    DrawMaskedPart(dc, x, y, w, h, bitmap, QRect(sx, sy, w, h));
}

void DrawMaskedBitmapStretched(DrawContext& dc, int x, int y, const QImage& bitmap, int w, int h)
{
    if (w <= 0 || h <= 0 || bitmap.isNull())
        return;
    DrawMaskedPart(dc, x, y, w, h, bitmap, bitmap.rect());
}

QImage MakeDrawTarget(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}
