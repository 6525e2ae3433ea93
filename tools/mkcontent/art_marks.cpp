// Troop marks (one-bit shape and detail sheets), class marks and the small list strips.
#include <string>

#include "display/game_colors.h"
#include "tools/mkcontent/art_builders.h"
#include "tools/mkcontent/art_units.h"

namespace mkcontent {

namespace {

constexpr int kGrid = 16;          ///< marks sit on a 16-pixel grid
constexpr int kMarksPerRow = 8;
constexpr int kMarkCount = 64;
constexpr int kDetailOffset = 130; ///< the detail sheet starts this far right of the shape sheet
constexpr int kSymbolSize = 15;    ///< pixels 1..15 of a cell; column and row 0 stay black

/// Renders `path` (in the unit square) into a size × size coverage image, nose toward +x.
QImage Coverage(const QPainterPath& path, int size, double margin, bool stroke)
{
    QImage img(size, size, QImage::Format_Grayscale8);
    img.fill(0);
    QPainter p(&img);
    Prepare(p, true);
    p.translate(size / 2.0, size / 2.0);
    p.scale(size / 2.0 - margin, size / 2.0 - margin);
    if (stroke) {
        p.setPen(QPen(Qt::white, 2.2 / size));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    } else {
        // A thin outline on top keeps narrow parts (a fuselage, a mast) a pixel wide.
        p.fillPath(path, Qt::white);
        p.setPen(QPen(Qt::white, 0.9 / (size / 2.0 - margin)));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    return img;
}

bool Covered(const QImage& coverage, int x, int y) { return qGray(coverage.pixel(x, y)) >= 110; }

bool WriteTroopMarks(ArtSink& sink)
{
    QImage sheet = Canvas(kDetailOffset + kMarksPerRow * kGrid + 1, kMarkCount / kMarksPerRow * kGrid + 1);
    for (int m = 1; m < kMarkCount; ++m) {
        const UnitLook look = LookOfPicture(m);
        // Aircraft read best from above, everything else from the side at this size.
        const bool fromAbove = DomainOf(look.kind) == 0 && look.kind != UnitKind::AttackHeli
                               && look.kind != UnitKind::UtilityHeli && look.kind != UnitKind::TandemHeli;
        const QImage shape = Coverage(fromAbove ? TopShape(look) : SideShape(look), kSymbolSize, 0.3, false);
        const QImage detail = Coverage(fromAbove ? TopDetails(look) : QPainterPath(), kSymbolSize, 0.3, true);
        const int cx = kGrid * (m % kMarksPerRow) + 1;
        const int cy = kGrid * (m / kMarksPerRow) + 1;
        for (int y = 0; y < kSymbolSize; ++y)
            for (int x = 0; x < kSymbolSize; ++x) {
                const bool inShape = Covered(shape, x, y);
                const bool isDetail = inShape && Covered(detail, x, y);
                // Detail pixels are holes in the shape, so bright camps show them black.
                if (inShape && !isDetail)
                    sheet.setPixel(cx + x, cy + y, qRgb(255, 255, 255));
                if (isDetail)
                    sheet.setPixel(kDetailOffset + cx + x, cy + y, qRgb(255, 255, 255));
            }
    }
    return sink.Write("marks", "q7mark2.bmp", sheet, BmpDepth::Mono, QSize(kGrid, kGrid));
}

/// Class marks for the list windows: a dark symbol on a light tile, 16 × 16 cells.
bool WriteClassMarks(ArtSink& sink)
{
    QImage sheet = Canvas(kMarksPerRow * kGrid + 1, kMarkCount / kMarksPerRow * kGrid + 1, QColor(236, 236, 230));
    for (int m = 1; m < kMarkCount; ++m) {
        const UnitLook look = LookOfPicture(m);
        const QImage shape = Coverage(DomainOf(look.kind) == 0 ? TopShape(look) : SideShape(look), kSymbolSize - 2, 0.2, false);
        const int cx = kGrid * (m % kMarksPerRow);
        const int cy = kGrid * (m / kMarksPerRow);
        const QColor domain[] = {QColor(40, 70, 140), QColor(60, 90, 30), QColor(20, 60, 110)};
        for (int y = 0; y < kSymbolSize - 2; ++y)
            for (int x = 0; x < kSymbolSize - 2; ++x)
                if (Covered(shape, x, y))
                    sheet.setPixel(cx + 2 + x, cy + 2 + y, domain[DomainOf(look.kind)].rgb());
    }
    return sink.Write("marks", "q7mark.bmp", sheet, BmpDepth::Rgb24, QSize(kGrid, kGrid));
}

/// Small strips named by the shared-bitmap table: division flags, camp tiles and unit tiles per camp.
bool WriteSmallStrips(ArtSink& sink)
{
    QImage divisions = Canvas(16 * kCampColorCount, 16, Qt::white);
    QImage camps = Canvas(16 * kCampColorCount, 16, Qt::white);
    QImage units = Canvas(16 * kCampColorCount, 16, Qt::white);
    QPainter pd(&divisions), pc(&camps), pu(&units);
    for (int k = 0; k < kCampColorCount; ++k) {
        pd.fillRect(16 * k + 3, 2, 2, 13, QColor(60, 60, 60));
        pd.fillRect(16 * k + 5, 2, 9, 7, CampQColor(k));
        pc.fillRect(16 * k + 1, 1, 14, 14, QColor(40, 40, 40));
        pc.fillRect(16 * k + 2, 2, 12, 12, CampQColor(k));
        pu.fillRect(16 * k + 1, 3, 14, 10, CampQColor(k));
        pu.fillRect(16 * k + 4, 6, 8, 4, Qt::white);
    }
    pd.end();
    pc.end();
    pu.end();
    return sink.Write("marks", "gundan_s.bmp", divisions, BmpDepth::Rgb24, QSize(16, 16))
           && sink.Write("marks", "jinnei_s.bmp", camps, BmpDepth::Rgb24, QSize(16, 16))
           && sink.Write("marks", "unit_s.bmp", units, BmpDepth::Rgb24, QSize(16, 16));
}

}  // namespace

bool BuildMarkPictures(ArtSink& sink)
{
    return WriteTroopMarks(sink) && WriteClassMarks(sink) && WriteSmallStrips(sink);
}

}  // namespace mkcontent
