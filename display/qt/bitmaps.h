// Pictures as Qt images: BMP files and resource bitmaps made drawable, raster operations
// between images, and the masked copies with black as the transparent colour.
#pragma once

#include <filesystem>
#include <string_view>

#include <QCursor>
#include <QIcon>
#include <QImage>

#include "display/bmp_file.h"

/// Where a resource bitmap comes from: the program itself or one of the four libraries.
enum class ResourceModule { Program, Pilot, UnitMark, Fight, Bomb };

/// The target of drawing: an image and the colours one-bit sources take (their black
/// pixels the text colour, their white pixels the background colour).
struct DrawContext {
    QImage* image = nullptr;               ///< Format_RGB32 or ARGB32_Premultiplied
    QRgb textColor = qRgb(0, 0, 0);        ///< for black pixels of one-bit sources
    QRgb backgroundColor = qRgb(255, 255, 255);  ///< for white pixels of one-bit sources
};

/// How a source is combined with the destination.
enum class RasterOp {
    Copy,        ///< source
    And,         ///< source AND destination
    Or,          ///< source OR destination
    Xor,         ///< source XOR destination
    MergePaint,  ///< (NOT source) OR destination
    Whiteness,   ///< white
};

/// A drawable image of a DIB: one-bit pictures become Format_Mono with index 0 black and
/// index 1 white (their raw bits, whatever their colour table says); others Format_RGB32.
QImage ImageFromDib(const PackedDib& dib);
/// The device bitmap of a whole DIB read with ReadDibFile (the level-up notice's pictures).
QImage CreateBitmapFromDib(const PackedDib& dib);

/// Finds `name` beside the program or in the data directory and reads it; a null image
/// after the loader's message.
QImage LoadBmpFile(std::string_view name);
QImage LoadBmpFromPath(const std::filesystem::path& path);
/// A bitmap resource of the program or a library; a null image after "ﾘｿｰｽ %s %s".
QImage LoadResourceBitmap(ResourceModule module, std::string_view name);

/// A cursor of the program ("nocopycur", "119"), its hot spot from the picture; the arrow
/// cursor when it is missing.
QCursor LoadProgramCursor(std::string_view name);
/// A window icon of the program ("Viewicon"); an empty icon when it is missing.
QIcon LoadProgramIcon(std::string_view name);

/// Copies w × h pixels of `source` at (sx, sy) to (x, y) with `op`; one-bit sources take the
/// context's colours.
void CopyBits(DrawContext& dc, int x, int y, int w, int h, const QImage& source, int sx, int sy, RasterOp op);
/// The same, stretched (without smoothing) from sw × sh to w × h.
void StretchBits(DrawContext& dc, int x, int y, int w, int h, const QImage& source, int sx, int sy, int sw,
                 int sh, RasterOp op);

/// Copies part of `bitmap` to (x, y), its black pixels transparent.
void DrawMaskedBitmap(DrawContext& dc, int x, int y, const QImage& bitmap, int sx, int sy, int w, int h);
/// The whole bitmap stretched to w × h, its black pixels transparent.
void DrawMaskedBitmapStretched(DrawContext& dc, int x, int y, const QImage& bitmap, int w, int h);

/// An opaque drawing target of w × h, white.
QImage MakeDrawTarget(int w, int h);
