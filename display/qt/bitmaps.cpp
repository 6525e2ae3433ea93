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

/// The source part as a colour image, one-bit pixels coloured from the context.
QImage ColouredPart(const DrawContext& dc, const QImage& source, const QRect& part)
{
    QImage piece = source.copy(part);
    if (IsMono(piece))
        piece.setColorTable({dc.textColor, dc.backgroundColor});
    return piece.convertToFormat(QImage::Format_RGB32);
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
    if (!dc.image || dc.image->isNull())
        return;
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
            out[x] = (in[x] & 0xFFFFFFu) == 0 ? 0xFFFFFFFFu : 0xFF000000u;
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
    Combine(dc, x, y, ColouredPart(dc, source, QRect(sx, sy, w, h)), op);
}

void StretchBits(DrawContext& dc, int x, int y, int w, int h, const QImage& source, int sx, int sy, int sw,
                 int sh, RasterOp op)
{
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0 || source.isNull())
        return;
    QImage piece = ColouredPart(dc, source, QRect(sx, sy, sw, sh));
    if (piece.width() != w || piece.height() != h)
        piece = piece.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    Combine(dc, x, y, piece, op);
}

void DrawMaskedBitmap(DrawContext& dc, int x, int y, const QImage& bitmap, int sx, int sy, int w, int h)
{
    if (w <= 0 || h <= 0 || bitmap.isNull())
        return;
    DrawMaskedPiece(dc, x, y, ColouredPart(dc, bitmap, QRect(sx, sy, w, h)));
}

void DrawMaskedBitmapStretched(DrawContext& dc, int x, int y, const QImage& bitmap, int w, int h)
{
    if (w <= 0 || h <= 0 || bitmap.isNull())
        return;
    QImage piece = ColouredPart(dc, bitmap, bitmap.rect());
    if (piece.size() != QSize(w, h))
        piece = piece.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    DrawMaskedPiece(dc, x, y, piece);
}

QImage MakeDrawTarget(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}
