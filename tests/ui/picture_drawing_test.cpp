// Drawing pictures onto the map targets: the same pixels as copying, colouring, scaling and
// painting each part with QPainter, and no allocation once the pictures are loaded.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>

#include <cstdlib>
#include <new>
#include <random>
#include <string>

#include "display/game_colors.h"
#include "display/qt/bitmaps.h"
#include "display/qt/shared_bitmaps.h"
#include "display/resource_libraries.h"
#include "shell/data_files.h"
#include "shell/qt/alert_hook.h"

#include "tests/ui/allocation_counter.h"

using allocation_counter::allocations;

namespace {

// What LoadResourceLibraries has to say reaches the tests through its return value, so the alert
// texts themselves can be dropped.
void IgnoreAlert(std::string_view, std::string_view) {}

// The drawing as it was first written: each part copied, coloured, scaled and painted.
namespace reference {

// Builds the expected part in a fixed order: cut, colour, convert, scale. QImage::copy fills
// whatever lies outside the source with pixel value 0, so a part past the edges is black for an
// RGB32 source and takes the text colour for a one-bit source.
QImage Part(const DrawContext& dc, const QImage& source, const QRect& part, int w, int h)
{
    QImage piece = source.copy(part);
    // A 0 bit takes the text colour and a 1 bit the background colour, whatever table the picture
    // came with. This has to come before the conversion to RGB32, which turns the indices into
    // fixed colours.
    if (piece.format() == QImage::Format_Mono || piece.format() == QImage::Format_MonoLSB)
        piece.setColorTable({dc.textColor, dc.backgroundColor});
    piece = piece.convertToFormat(QImage::Format_RGB32);
    // FastTransformation picks the nearest source pixel and never blends, so a scaled piece holds
    // only colours that were in the part.
    if (piece.size() != QSize(w, h))
        piece = piece.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return piece;
}

// Combines the piece with the target through QPainter, which also clips whatever hangs over the
// target's edges.
void Paint(DrawContext& dc, int x, int y, const QImage& piece, RasterOp op)
{
    QPainter painter(dc.image);
    // Whiteness uses the piece for its size only, and it has to return here because the table
    // below has no entry for it.
    if (op == RasterOp::Whiteness) {
        painter.fillRect(x, y, piece.width(), piece.height(), Qt::white);
        return;
    }
    // Indexed by the value of the raster operation, so the entries must stay in the order of
    // RasterOp. The last one gives (NOT source) OR target.
    constexpr QPainter::CompositionMode kModes[] = {
        QPainter::CompositionMode_Source,         QPainter::RasterOp_SourceAndDestination,
        QPainter::RasterOp_SourceOrDestination,   QPainter::RasterOp_SourceXorDestination,
        QPainter::RasterOp_NotSourceOrDestination,
    };
    painter.setCompositionMode(kModes[int(op)]);
    painter.drawImage(x, y, piece);
}

void Stretch(DrawContext& dc, int x, int y, int w, int h, const QImage& source, const QRect& part, RasterOp op)
{
    Paint(dc, x, y, Part(dc, source, part, w, h), op);
}

// Draws everything but the black pixels in three passes: XOR piece, AND mask, XOR piece. Where the
// piece is black, the mask is white and the target comes through unchanged. Elsewhere the mask
// clears the pixel and the last pass leaves the piece's colour: target 0x123456 with piece
// 0x00FF00 goes to 0x12CB56, then 0, then 0x00FF00.
void Masked(DrawContext& dc, int x, int y, int w, int h, const QImage& source, const QRect& part)
{
    const QImage piece = Part(dc, source, part, w, h);
    QImage mask(piece.size(), QImage::Format_RGB32);
    // The mask is taken from the piece after colouring and scaling, so a 0 bit counts as
    // transparent when the text colour is black. The alpha byte is left out of the test, as black
    // here is 0xFF000000.
    for (int py = 0; py < piece.height(); ++py)
        for (int px = 0; px < piece.width(); ++px)
            mask.setPixel(px, py, (piece.pixel(px, py) & 0xFFFFFFu) == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    Paint(dc, x, y, piece, RasterOp::Xor);
    Paint(dc, x, y, mask, RasterOp::And);
    Paint(dc, x, y, piece, RasterOp::Xor);
}

}  // namespace reference

/// A picture of random pixels, a quarter of them black (the transparent colour).
QImage RandomPicture(int w, int h, QImage::Format format, std::mt19937& random)
{
    // One-bit formats run through this loop too and throw its picture away. Its draws still
    // advance the generator, so skipping it would change every later picture of the same seed.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, random() % 4 == 0 ? qRgb(0, 0, 0) : (0xFF000000u | (random() & 0xFFFFFFu)));
    if (format == QImage::Format_RGB32)
        return image;
    // One-bit pictures from random bits: their colour table says nothing, the context decides.
    QImage mono(w, h, format);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // On a one-bit image setPixel takes an index into the colour table, here 0 or 1, and not a
    // colour.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mono.setPixel(x, y, random() & 1);
    return mono;
}

// Each pixel gets full alpha, which keeps every random colour valid in the premultiplied format
// and lets both target formats start from opaque pixels.
QImage RandomTarget(QImage::Format format, std::mt19937& random)
{
    constexpr int kTargetSide = 40;  ///< big enough for every case, small enough to clip some
    QImage image(kTargetSide, kTargetSide, format);
    for (int y = 0; y < kTargetSide; ++y)
        for (int x = 0; x < kTargetSide; ++x)
            image.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFFu));
    return image;
}

/// Where and how large a part is drawn: target x, y, w, h from source x, y, w, h.
struct Placement {
    // Goes into the failure message to tell which row failed.
    const char* what;
    // When sw and sh equal w and h, the test takes the unscaled call for the row, otherwise the
    // stretching one.
    int x, y, w, h, sx, sy, sw, sh;
};
// The names fit a source of 37 x 23 and a target of 40 x 40. For example, the part at 30, 16 of 20
// x 20 would end at 50, 36, beyond the source, and the target at 30, 33 of 17 x 17 would end at
// 47, 50. The last three rows keep their size and so test the edges of the unscaled calls.
const Placement kPlacements[] = {
    {"same size", 3, 4, 17, 17, 5, 2, 17, 17},
    {"stretched up", 1, 2, 34, 24, 0, 0, 17, 17},
    {"shrunk", 6, 0, 12, 8, 4, 1, 17, 17},
    {"odd ratio", 0, 0, 29, 13, 2, 3, 11, 19},
    {"clipped left and top", -5, -7, 20, 20, 0, 0, 17, 17},
    {"clipped right and bottom", 30, 33, 17, 17, 1, 1, 17, 17},
    {"part past the source's edges", 2, 2, 20, 20, 30, 16, 20, 20},
    {"part before the source's origin", 2, 2, 12, 12, -3, -4, 12, 12},
};

constexpr RasterOp kOps[] = {RasterOp::Copy, RasterOp::And, RasterOp::Or,
                             RasterOp::Xor,  RasterOp::MergePaint, RasterOp::Whiteness};

/// The first pixel where two images differ, for the failure message.
std::string FirstDifference(const QImage& got, const QImage& want)
{
    // Scans row by row from the top left and prints the pixel values as decimal numbers with their
    // alpha byte. The bounds come from `want`, so both images must have the same size; equal
    // images give an empty text.
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y))
                return "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(got.pixel(x, y)) +
                       " instead of " + std::to_string(want.pixel(x, y));
    return "";
}

}  // namespace

// Qt Test runs initTestCase before the other slots, so the comparisons that need shared bitmaps
// find the libraries loaded.
class PictureDrawingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void partsGiveThePaintedPixels();
    void everyScaleOfAMarkCellPicksThePaintedPixels();
    void troopMarksAndFlagsGiveThePaintedPixels();
    void drawingAllocatesNothingOnceLoaded();
};

void PictureDrawingTest::initTestCase()
{
    SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
    // Set before the loading starts, so that an alert raised by it already lands in IgnoreAlert.
    SetAlertHook(&IgnoreAlert);
    QCOMPARE(LoadResourceLibraries(), 0);
}

// Compares 3 source formats, 2 target formats, 8 placements and 6 operations, 288 drawings in all,
// and then one masked drawing for each format pair and placement, 48 more.
void PictureDrawingTest::partsGiveThePaintedPixels()
{
    // The fixed seed gives the same pictures on every run, so a reported pixel can be looked at
    // again.
    std::mt19937 random(7);
    for (QImage::Format sourceFormat : {QImage::Format_Mono, QImage::Format_MonoLSB, QImage::Format_RGB32}) {
        const QImage source = RandomPicture(37, 23, sourceFormat, random);
        for (QImage::Format targetFormat : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            for (const Placement& p : kPlacements) {
                const QRect part(p.sx, p.sy, p.sw, p.sh);
                const std::string where = std::string(p.what) + ", source format " + std::to_string(sourceFormat) +
                                          ", target format " + std::to_string(targetFormat);
                for (RasterOp op : kOps) {
                    // The target starts from noise because And, Or, Xor and MergePaint depend on
                    // what is already there. Both images begin as the same picture, and QImage
                    // gives each its own pixels at the first write.
                    const QImage start = RandomTarget(targetFormat, random);
                    QImage got = start;
                    QImage want = start;
                    // Neither colour is black or white, so a one-bit drawing that used the
                    // picture's own table or swapped the two colours would differ.
                    DrawContext dcGot{&got, qRgb(200, 30, 90), qRgb(20, 240, 5)};
                    DrawContext dcWant{&want, dcGot.textColor, dcGot.backgroundColor};
                    // CopyBits takes no source size, so it can only serve the rows where the part
                    // and the target have the same size. The reference covers both cases, since
                    // Part leaves out the scaling when it isn't needed.
                    if (p.sw == p.w && p.sh == p.h)
                        CopyBits(dcGot, p.x, p.y, p.w, p.h, source, p.sx, p.sy, op);
                    else
                        StretchBits(dcGot, p.x, p.y, p.w, p.h, source, p.sx, p.sy, p.sw, p.sh, op);
                    reference::Stretch(dcWant, p.x, p.y, p.w, p.h, source, part, op);
                    QVERIFY2(got == want, (where + ", op " + std::to_string(int(op)) + " at " +
                                           FirstDifference(got, want)).c_str());
                }
                const QImage start = RandomTarget(targetFormat, random);
                QImage got = start;
                QImage want = start;
                DrawContext dcGot{&got, qRgb(0, 0, 0), qRgb(90, 90, 250)};  // black symbols see through
                DrawContext dcWant{&want, dcGot.textColor, dcGot.backgroundColor};
                if (p.sw == p.w && p.sh == p.h) {
                    DrawMaskedBitmap(dcGot, p.x, p.y, source, p.sx, p.sy, p.w, p.h);
                    reference::Masked(dcWant, p.x, p.y, p.w, p.h, source, part);
                } else {
                    // The stretched call takes a whole picture and no part, so the part is cut out
                    // first and both sides draw from that cut.
                    const QImage whole = source.copy(part);
                    DrawMaskedBitmapStretched(dcGot, p.x, p.y, whole, p.w, p.h);
                    reference::Masked(dcWant, p.x, p.y, p.w, p.h, whole, whole.rect());
                }
                QVERIFY2(got == want, (where + ", masked at " + FirstDifference(got, want)).c_str());
            }
        }
    }
}

void PictureDrawingTest::everyScaleOfAMarkCellPicksThePaintedPixels()
{
    // Nearest-neighbour rounding differs between ratios, so each target size is tried.
    std::mt19937 random(11);
    const QImage source = RandomPicture(40, 40, QImage::Format_Mono, random);
    constexpr int kCell = 17;      ///< a mark cell
    constexpr int kLargest = 60;   ///< beyond the largest hex the marks are drawn on
    for (int w = 1; w <= kLargest; ++w) {
        // The height falls as the width grows: 1 x 60, 17 x 44, 60 x 1. In 60 drawings each width
        // and each height from 1 to 60 comes up once, without trying all 3600 pairs.
        const int h = kLargest + 1 - w;
        QImage got = MakeDrawTarget(kLargest, kLargest);
        QImage want = got.copy();
        DrawContext dcGot{&got};
        DrawContext dcWant{&want};
        StretchBits(dcGot, 0, 0, w, h, source, 3, 5, kCell, kCell, RasterOp::Copy);
        reference::Stretch(dcWant, 0, 0, w, h, source, QRect(3, 5, kCell, kCell), RasterOp::Copy);
        QVERIFY2(got == want, (std::to_string(w) + " x " + std::to_string(h) + " at " + FirstDifference(got, want)).c_str());
    }
}

// Here the drawing functions choose the cell and the colours themselves, and the reference is told
// the expected ones outright.
void PictureDrawingTest::troopMarksAndFlagsGiveThePaintedPixels()
{
    const SharedBitmapRef marks(kSlotTroopMarks);
    const SharedBitmapRef flags(kSlotFlagsMedium);
    QVERIFY(marks && flags);
    struct MarkColours {
        int colour;
        QRgb text, background;
    };
    // A camp's mark has the camp colour as its text and white or black as its background. The OR
    // adds full alpha to the table's colour, as a painted RGB32 pixel has it.
    const auto camp = [](int c) {
        return MarkColours{c, 0xFF000000u | CampColor[size_t(c)],
                           CampWantsWhiteDetails(c) ? qRgb(255, 255, 255) : qRgb(0, 0, 0)};
    };
    // Colour numbers from kFixedMarkPairBase on select a fixed pair, which brings its own ground
    // colour.
    const auto pair = [](int p) {
        return MarkColours{kFixedMarkPairBase + p, 0xFF000000u | FixedMarkPairs[size_t(p)].mark,
                           0xFF000000u | FixedMarkPairs[size_t(p)].ground};
    };
    const MarkColours colours[] = {camp(0), camp(1), camp(5), camp(8), camp(9), pair(0), pair(8)};
    const QSize sizes[] = {{17, 17}, {24, 24}, {12, 12}, {34, 20}};
    for (int mark : {0, 21, 63}) {
        for (const MarkColours& c : colours) {
            for (const QSize& size : sizes) {
                QImage got = MakeDrawTarget(40, 40);
                QImage want = got.copy();
                // Left without colours on purpose of the comparison: DrawTroopMark has to find
                // them from the colour number, while dcWant states them.
                DrawContext dcGot{&got};
                DrawContext dcWant{&want, c.text, c.background};
                QCOMPARE(DrawTroopMark(dcGot, c.colour, mark, 2, 3, size.width(), size.height()), 1);
                // Marks lie 8 to a row at steps of 16 but are 17 wide and high, so neighbours
                // share a line of pixels. Mark 21 is in column 5, row 2, and starts at 80, 32;
                // mark 63 starts at 112, 112.
                reference::Stretch(dcWant, 2, 3, size.width(), size.height(), *marks,
                                   QRect(16 * (mark % 8), 16 * (mark / 8), 17, 17), RasterOp::Copy);
                QVERIFY2(got == want, ("mark " + std::to_string(mark) + ", colour " + std::to_string(c.colour) +
                                       " at " + FirstDifference(got, want)).c_str());
            }
        }
    }
    // The strip holds 14 flags side by side. The last column of a cell and the bottom row are not
    // drawn, yet DrawCampFlag returns the full cell width.
    const int cell = flags->width() / 14;
    for (int flag : {0, 3, 13}) {
        QImage got = MakeDrawTarget(40, 40);
        QImage want = got.copy();
        DrawContext dcGot{&got};
        DrawContext dcWant{&want};
        QCOMPARE(DrawCampFlag(dcGot, 4, 5, flag, 2), cell);
        reference::Stretch(dcWant, 4, 5, cell - 1, flags->height() - 1, *flags,
                           QRect(flag * cell, 0, cell - 1, flags->height() - 1), RasterOp::Copy);
        QVERIFY2(got == want, ("flag " + std::to_string(flag) + " at " + FirstDifference(got, want)).c_str());
    }
}

void PictureDrawingTest::drawingAllocatesNothingOnceLoaded()
{
    // The pictures are held as the program holds them from start-up.
    const SharedBitmapRef marks(kSlotTroopMarks);
    const SharedBitmapRef carried(kSlotCarryMarks);
    const SharedBitmapRef skills(kSlotSkillIcons);
    const SharedBitmapRef flags(kSlotFlagsMedium);
    QVERIFY(marks && carried && skills && flags);
    std::mt19937 random(3);
    const QImage colour = RandomPicture(37, 23, QImage::Format_RGB32, random);
    const QImage mono = RandomPicture(37, 23, QImage::Format_Mono, random);
    QImage target = MakeDrawTarget(64, 64);
    DrawContext dc{&target};
    // Besides the marks and flags this covers clipping at the left (x -3), at the top (y -3) and
    // at the right and bottom (50 + 20 in a target of 64), and both masked calls.
    const auto drawEverything = [&] {
        for (int size : {0, 12, 24, 48})
            DrawTroopMark(dc, 3, 21, 1, 1, size, size);
        DrawTroopMark(dc, kFixedMarkPairBase + 2, 40, 5, 5, 0, 0);
        DrawCarryMark(dc, 5, 2, 2, 24, 24);
        DrawSkillIcon(dc, 2, 3, 3, 0, 0);
        DrawCampFlag(dc, 4, 4, 3, 2);
        DrawTroopIcon(dc, 6, 6, 1, 4, 2);
        CopyBits(dc, -3, 10, 20, 20, mono, 2, 2, RasterOp::Xor);
        StretchBits(dc, 10, -3, 30, 40, colour, 0, 0, 37, 23, RasterOp::MergePaint);
        DrawMaskedBitmap(dc, 50, 50, colour, 0, 0, 20, 20);
        DrawMaskedBitmapStretched(dc, 0, 0, mono, 64, 64);
    };
    drawEverything();  // loads the troop icon into its cache
    // Read after the first pass, so only the second one is counted. The test's own pictures and
    // target are made earlier for the same reason.
    const long before = allocations;
    drawEverything();
    QCOMPARE(allocations - before, 0L);
}

QTEST_MAIN(PictureDrawingTest)
#include "picture_drawing_test.moc"
