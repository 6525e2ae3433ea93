// The view map's hex renderer.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "data/alliances.h"
#include "data/force_types.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/rule_functions.h"

#include "display/qt/view_renderer.h"

#include <algorithm>
#include <cstring>

#include "display/game_colors.h"
#include "display/hex_set_layout.h"
#include "display/qt/shared_bitmaps.h"
#include "display/view_hex_rules.h"

namespace {

using namespace hex_set;

// Turns battle-map cells into the pixels of the view map at one hex size. A picture set has to be
// loaded first; a run is then walked row by row, and for each cell the painter stacks ground,
// lines, building, marks and troop, so a later layer covers an earlier one. Most layers are a pair
// of blits, AND with a mask to clear the shape and OR with the picture to fill it. A full redraw
// paints one run over a white picture, while a shift moves the pixels already there and repaints
// the bands of its plan.
constexpr int kFramedRows = 6;         ///< rows 0..5 carry the frame whole
constexpr int kRowFramedTail = 6;      ///< and this row's cells 8..15
constexpr int kTailFirst = 8;
constexpr int kTailLast = 15;
constexpr int kMaxOwner = 8;

// Rows of the line overlay.
constexpr int kOverlayRoads = 3;
constexpr int kOverlayRailways = 4;

// Battle cell bits.
constexpr uint32_t kCellBuildingBit = 0x20;
constexpr uint32_t kCellCodeBits = 0x1F;
constexpr uint8_t kMarkShade = kMarkUnseen;
constexpr uint8_t kMarkLight = kMarkWeather1;

// "q7mark2.bmp": marks on a 16-pixel grid, 17 × 17 taken, the details 130 pixels right.
constexpr int kMarkGrid = 16;
constexpr int kMarkCell = 17;
constexpr int kMarksPerRow = 8;
constexpr int kMarkCount = 64;
// Eight marks on the 16-pixel grid, each taken 17 wide, reach 8 × 16 + 1 = 129 pixels, so the
// detail block at 130 starts just past the shapes. A mark and its details differ in x alone.
constexpr int kMarkDetailOffset = 130;

// "suji8bmp": 8 × 10 cells, masks 10 rows below.
constexpr int kDigitW = 8;
constexpr int kDigitH = 10;
constexpr int kDigitMaskRow = 10;
// Cells 0 to 10 hold member counts and 11 to 13 hold symbols, so a count above 10 must not be used
// as a cell number: it would pick a symbol.
constexpr int kMaxMemberDigit = 10;
constexpr int kCellNoActions = 11;
constexpr int kCellCarrying = 12;
constexpr int kCellNoMoves = 13;
constexpr int kCarrySymbol = 8;        ///< the 8 × 8 carrying symbol of the 32-pixel size
constexpr int kCarrySymbolX = 96;

// "viewitembmp": camp squares and camp flags with their masks at x 0.
constexpr int kSquareW = 8, kSquareH = 7, kSquareY = 10;
constexpr int kFlagW = 10, kFlagH = 11, kFlagY = 18;

constexpr int kIconFacings = 6;

struct Offset {
    int x, y;
};
/// Where the garrison flag sits in a cell, sizes 0..2.
constexpr Offset kFlagOffsets[] = {{19, 5}, {11, 4}, {7, 4}};
// Has to equal the length of kFlagOffsets, since BuildingOn tests the size against it before
// indexing that table.
constexpr int kFlagSizes = 3;

// Sets the alpha byte to opaque, because the result goes into 32-bit pixels directly as well as
// into the draw context.
QRgb ToRgb(GameRgb c) { return 0xFF000000u | c; }

/// Draws the hexes of one run; holds the shared pictures for the run's length.
class HexRunPainter {
public:
    HexRunPainter(QImage& picture, const ViewHexSet& pictures)
        : s_(pictures), m_(pictures.metrics), marks_(kSlotTroopMarks), items_(kSlotViewItems),
          digits_(kSlotDigits)
    {
        dc_.image = &picture;
    }

    void Hex(int px, int py, int column, int row);

private:
    // One-bit sheets have no colours of their own: their two pixel values come out as these two.
    // The pair stays in force until it is set again, so each one-bit blit sets its own first.
    void SetColours(GameRgb text, GameRgb background)
    {
        dc_.textColor = ToRgb(text);
        dc_.backgroundColor = ToRgb(background);
    }
    void Cell(int px, int py, int setRow, int cell, RasterOp op)
    {
        CopyBits(dc_, px, py, m_.w, m_.h, s_.set, cell * m_.w, setRow * m_.h, op);
    }
    // Under AND, white leaves the picture as it is and black blackens it, so the lines go down in
    // a single blit without a separate mask.
    void Line(int px, int py, int overlayRow, int mask)
    {
        SetColours(kBlackColor, kWhiteColor);
        CopyBits(dc_, px, py, m_.w, m_.h, s_.overlay, mask * m_.w, overlayRow * m_.h, RasterOp::And);
    }
    /// AND the mask at (mx, my), OR the picture at (sx, sy): w × h from a colour sheet.
    void Masked(const QImage& sheet, int px, int py, int w, int h, int sx, int sy, int mx, int my)
    {
        CopyBits(dc_, px, py, w, h, sheet, mx, my, RasterOp::And);
        CopyBits(dc_, px, py, w, h, sheet, sx, sy, RasterOp::Or);
    }

    void Ground(int px, int py, uint32_t v);
    void Lines(int px, int py, uint32_t v, int column, int row);
    void BuildingOn(int px, int py, uint32_t v);
    void Marks(int px, int py, uint32_t v);
    void TroopOn(int px, int py, int column, int row);
    void Digit(int px, int py, int cell);
    void Mark(int px, int py, int mark, int camp, int inset);
    void CampSquare(int px, int py, int camp);

    DrawContext dc_;
    // Both references point into the caller's set, which must stay alive and unloaded over while
    // the painter exists.
    const ViewHexSet& s_;
    const ViewMetrics& m_;
    SharedBitmapRef marks_;
    SharedBitmapRef items_;
    SharedBitmapRef digits_;
};

void HexRunPainter::Hex(int px, int py, int column, int row)
{
    const bool onMap = IsOnBattleMap(column, row);
    // The index is formed after the map test, so a hex beyond the edge never reads the array. It
    // gets the value 0 instead, which Ground draws as terrain code 0, and Hex stops there.
    const uint32_t v = onMap ? BattleMapCells[row * kBattleMapSize + column] : 0;
    Ground(px, py, v);
    if (!onMap)
        return;
    Lines(px, py, v, column, row);
    BuildingOn(px, py, v);
    Marks(px, py, v);
    if (s_.size != kNoTroopHexSize)
        TroopOn(px, py, column, row);
}

void HexRunPainter::Ground(int px, int py, uint32_t v)
{
    // A building hex gets its ground from BuildingOn, in the owner's colour, and its low five bits
    // name a building rather than a terrain. For v = 0x25 the bit 0x20 is set, so code 5 is a
    // building picture.
    if (v & kCellBuildingBit)
        return;
    Cell(px, py, kRowOverlays, kCellHexMask, RasterOp::And);
    Cell(px, py, kRowTerrain, int(v & kCellCodeBits), RasterOp::Or);
}

void HexRunPainter::Lines(int px, int py, uint32_t v, int column, int row)
{
    // A cell has room for one line mask. When a road is present the mask belongs to the road, and
    // a railway in the same hex has its mask worked out from the neighbours; a railway alone uses
    // the stored mask.
    const int stored = int((v & kCellLineMask) >> kCellLineShift);
    if (v & kWorldRoad) {
        Line(px, py, kOverlayRoads, stored);
        if (v & kWorldRailway)
            Line(px, py, kOverlayRailways, RailwayMaskFromNeighbours(column, row));
    } else if (v & kWorldRailway) {
        Line(px, py, kOverlayRailways, stored);
    }
}

void HexRunPainter::BuildingOn(int px, int py, uint32_t v)
{
    if (!(v & kCellBuildingBit))
        return;
    const int number = int((v >> kCellBuildingShift) & 0xFF);
    // Building numbers start at 1, so 0 means none and entry n sits at index n − 1. An unlisted
    // number still gets its picture, on the ground of owner 0, but no flag.
    const bool listed = number >= 1 && number <= kBuildingCount && Buildings;
    const int owner = listed ? Buildings[number - 1].owner : 0;
    const int code = int(v & kCellCodeBits);
    // Clearing the hex again replaces whatever Lines put inside the mask, so the building's ground
    // and picture come out on top of roads and railways.
    Cell(px, py, kRowOverlays, kCellHexMask, RasterOp::And);
    Cell(px, py, kRowOverlays, kCellOwnerGround + (owner <= kMaxOwner ? owner : 0), RasterOp::Or);
    Cell(px, py, kRowBuildingMasks, code, RasterOp::And);
    Cell(px, py, kRowBuildings, code, RasterOp::Or);
    if (!listed || s_.size >= kFlagSizes || !items_)
        return;
    const int camp = GetGarrisonCamp(number - 1);
    if (camp < 1 || camp > kCampCount || !ShowsGarrisonFlag(number - 1, camp))
        return;
    const Offset at = kFlagOffsets[s_.size];
    // The flags lie side by side with their common mask at x 0, so camp 3 takes its picture from x
    // 30. That is why camps start at 1 here.
    Masked(*items_, px + at.x, py + at.y, kFlagW, kFlagH, kFlagW * camp, kFlagY, 0, kFlagY);
}

void HexRunPainter::Marks(int px, int py, uint32_t v)
{
    const uint8_t marks = uint8_t(v >> kCellMarkShift);
    // Shade and light are independent of each other and of the chain below. Shade comes first so
    // that light brightens the darkened hex.
    if (marks & kMarkShade)
        Cell(px, py, kRowOverlays, kCellShade, RasterOp::And);
    if (marks & kMarkLight)
        Cell(px, py, kRowOverlays, kCellLight, RasterOp::Or);
    // At most one of these shows, in the order attack, partner, reach. The picked bit has an
    // effect only together with reach, where it swaps the reach picture for the player's camp
    // highlight; without a valid player camp the plain reach picture is used.
    if (marks & kMarkAttack) {
        Cell(px, py, kRowOverlays, kCellAttackMask, RasterOp::And);
        Cell(px, py, kRowOverlays, kCellAttack, RasterOp::Or);
    } else if (marks & kMarkPartner) {
        Cell(px, py, kRowOverlays, kCellMerge, RasterOp::Or);
    } else if (marks & kMarkReach) {
        const int camp = PlayerCampWork;
        if ((marks & kMarkPicked) && camp >= 1 && camp <= kCampCount) {
            Cell(px, py, kRowOverlays, kCellHexMask, RasterOp::And);
            Cell(px, py, kRowOverlays, kCellCampHighlight + camp, RasterOp::Or);
        } else {
            Cell(px, py, kRowOverlays, kCellReach, RasterOp::Or);
        }
    }
}

void HexRunPainter::Digit(int px, int py, int cell)
{
    // Missing digits are skipped quietly, so the rest of the troop is still drawn. Cell 11, for
    // example, is copied from x 88, with its mask at the same x and y 10.
    if (digits_)
        Masked(*digits_, px, py, kDigitW, kDigitH, cell * kDigitW, 0, cell * kDigitW, kDigitMaskRow);
}

void HexRunPainter::Mark(int px, int py, int mark, int camp, int inset)
{
    // Checks the sheet and the mark number but not the camp, which indexes two tables below; the
    // caller has to bound it, as TroopOn does.
    if (!marks_ || mark < 0 || mark >= kMarkCount)
        return;
    const QRgb text = dc_.textColor, background = dc_.backgroundColor;
    // Mark 10 without inset is the 17 × 17 square at (32, 16). With inset 1 it becomes 15 × 15 at
    // (33, 17), losing one pixel on each side, and its details start at x 163.
    const int sx = kMarkGrid * (mark % kMarksPerRow) + inset;
    const int sy = kMarkGrid * (mark / kMarksPerRow) + inset;
    const int n = kMarkCell - 2 * inset;
    // Pixels that map to the background go black here and receive the camp colour in the last
    // blit; the others are ANDed with white and later ORed with black, so the map shows through.
    SetColours(kWhiteColor, kBlackColor);
    CopyBits(dc_, px, py, n, n, *marks_, sx, sy, RasterOp::And);
    // Dark camps get white details; on bright ones the details are holes in the shape, so
    // they stay black.
    if (CampBrightness[size_t(camp)] < kBrightDetailThreshold) {
        SetColours(kBlackColor, kWhiteColor);
        CopyBits(dc_, px, py, n, n, *marks_, sx + kMarkDetailOffset, sy, RasterOp::Or);
    } else {
        CopyBits(dc_, px, py, n, n, *marks_, sx + kMarkDetailOffset, sy, RasterOp::And);
    }
    SetColours(kBlackColor, CampColor[size_t(camp)]);
    CopyBits(dc_, px, py, n, n, *marks_, sx, sy, RasterOp::Or);
    // The context is shared with the other layers, so it is handed back with the colours it came
    // with.
    dc_.textColor = text;
    dc_.backgroundColor = background;
}

void HexRunPainter::CampSquare(int px, int py, int camp)
{
    if (!items_)
        return;
    if (camp != 0) {
        Masked(*items_, px, py, kSquareW, kSquareH, kSquareW * camp, kSquareY, 0, kSquareY);
        return;
    }
    // The strip has no neutral square: the neutral colour goes in through the mask.
    CopyBits(dc_, px, py, kSquareW, kSquareH, *items_, 0, kSquareY, RasterOp::And);
    QImage& target = *dc_.image;
    const QRgb colour = ToRgb(CampColor[0]);
    for (int y = 0; y < kSquareH; ++y) {
        const int ty = py + y;
        // This loop writes pixels directly and so has to clip for itself: a hex at the edge can
        // begin at a negative px or py, or run past the picture.
        if (ty < 0 || ty >= target.height() || kSquareY + y >= items_->height())
            continue;
        const auto* mask = reinterpret_cast<const QRgb*>(items_->constScanLine(kSquareY + y));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(ty));
        for (int x = 0; x < kSquareW && x < items_->width(); ++x)
            if (px + x >= 0 && px + x < target.width() && (mask[x] & 0xFFFFFFu) == 0)
                out[px + x] |= colour;
    }
}

void HexRunPainter::TroopOn(int px, int py, int column, int row)
{
    const Troop* troop = ViewTroopAt(column, row);
    if (!troop)
        return;
    // Rejects troops the view may not show as well as camps without a colour, so the tables in
    // Mark are indexed within range.
    const int camp = ViewTroopCamp(*troop);
    if (camp == kNoViewTroop || camp >= kCampColorCount)
        return;
    const bool countShown = troop->unum >= 0 && troop->unum <= kMaxMemberDigit;
    switch (s_.size) {
    case 0: {
        // The large icon needs a facing of 0 to 5. If the facing is out of range or the icon
        // cannot be drawn, the troop appears as its plain mark instead of vanishing.
        const bool facing = troop->facing < kIconFacings;
        if (!facing || !DrawTroopIcon(dc_, px + 8, py + 8, troop->shilet, camp, troop->facing))
            Mark(px + 15, py + 15, troop->mk, camp, 0);
        if (countShown)
            Digit(px + 20, py + 32, troop->unum);
        if (troop->at_mx == 0)
            Digit(px + 10, py + 28, kCellNoActions);
        if (troop->cyno != 0)
            Digit(px + 20, py + 5, kCellCarrying);
        if (troop->mv_mx == 0)
            Digit(px + 30, py + 28, kCellNoMoves);
        break;
    }
    case 1:
        Mark(px + 7, py + 7, troop->mk, camp, 0);
        if (countShown)
            Digit(px + 20, py + 17, troop->unum);
        // Both symbols share one place at this size, so having no actions takes precedence and the
        // missing moves are not shown. Size 0 has a separate place for each.
        if (troop->at_mx == 0)
            Digit(px + 6, py + 17, kCellNoActions);
        else if (troop->mv_mx == 0)
            Digit(px + 6, py + 17, kCellNoMoves);
        // This is the carrying cell, 12 × 8 = 96, cropped to 8 × 8 from its second row. It goes to
        // Masked directly rather than through Digit, hence its own test of the sheet.
        if (troop->cyno != 0 && digits_)
            Masked(*digits_, px + 11, py + 3, kCarrySymbol, kCarrySymbol, kCarrySymbolX, 1, kCarrySymbolX,
                   kDigitMaskRow + 1);
        break;
    case 2: Mark(px + 4, py + 4, troop->mk, camp, 1); break;
    case 3: CampSquare(px + 4, py + 5, camp); break;
    default: break;
    }
}

/// ANDs the frame cell into every cell of rows 0..5 and cells 8..15 of row 6.
void ApplyHexFrame(QImage& set, const ViewMetrics& m)
{
    // A separate copy, because the set is the target of the blits that follow and should not be
    // read while it is being changed.
    const QImage frame = set.copy(kCellFrame * m.w, kRowOverlays * m.h, m.w, m.h);
    DrawContext dc;
    dc.image = &set;
    for (int row = 0; row < kFramedRows; ++row)
        for (int cell = 0; cell < kCellsPerRow; ++cell)
            CopyBits(dc, cell * m.w, row * m.h, m.w, m.h, frame, 0, 0, RasterOp::And);
    for (int cell = kTailFirst; cell <= kTailLast; ++cell)
        CopyBits(dc, cell * m.w, kRowFramedTail * m.h, m.w, m.h, frame, 0, 0, RasterOp::And);
}

/// Moves a rectangle of `image` to (toX, toY) within it; the rectangles may overlap.
void MoveWithin(QImage& image, const PictureRect& from, int toX, int toY)
{
    const QRect src = QRect(from.x, from.y, from.w, from.h).intersected(image.rect());
    const int dx = toX - from.x, dy = toY - from.y;
    // The target is clipped after the source, and each source row and column is then found by
    // going back from the target by dx and dy. Both ends of the copy therefore stay inside the
    // image.
    const QRect dst = src.translated(dx, dy).intersected(image.rect());
    if (dst.isEmpty())
        return;
    const int bytes = dst.width() * 4;
    auto line = [&](int y) {
        std::memmove(image.scanLine(y) + dst.x() * 4, image.constScanLine(y - dy) + (dst.x() - dx) * 4,
                     size_t(bytes));
    };
    // Moving down has to start at the bottom. With dy = 24, row 10 goes to row 34; from the top
    // down, row 34 would be overwritten before it was itself moved to 58. For dy = 0 memmove deals
    // with the overlap within a row.
    if (dy > 0)
        for (int y = dst.bottom(); y >= dst.top(); --y) line(y);
    else
        for (int y = dst.top(); y <= dst.bottom(); ++y) line(y);
}

void FillWhite(QImage& image, const PictureRect& r)
{
    const QRect area = QRect(r.x, r.y, r.w, r.h).intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // QRect::right() is the last pixel inside, so the end of the range is one further. An
        // empty area has its bottom above its top and the loop does not run.
        std::fill(row + area.left(), row + area.right() + 1, 0xFFFFFFFFu);
    }
}

/// Makes the band white and draws its run into it alone: a view of the picture's own pixels
/// the size of the band, so nothing outside it is touched.
void DrawBand(QImage& picture, const ViewHexSet& pictures, const RedrawBand& band)
{
    const QRect clip = QRect(band.clip.x, band.clip.y, band.clip.w, band.clip.h).intersected(picture.rect());
    if (clip.isEmpty())
        return;
    FillWhite(picture, PictureRect{clip.x(), clip.y(), clip.width(), clip.height()});
    // Wraps the existing pixels without copying them, keeping the full picture's line length, so
    // the picture must outlive the view. The factor 4 relies on 32-bit pixels.
    QImage view(picture.bits() + clip.y() * picture.bytesPerLine() + clip.x() * 4, clip.width(), clip.height(),
                picture.bytesPerLine(), picture.format());
    HexRun run = band.run;
    // The run is given in picture coordinates and the view begins at the clip. A run at x 592 with
    // a clip at 600 starts at −8, and the view's edge cuts off the overhang.
    run.x -= clip.x();
    run.y -= clip.y();
    DrawViewHexRun(view, pictures, run);
}

}  // namespace

int LoadViewHexBitmaps(ViewHexSet& pictures, int size, int hexType)
{
    if (size < 0 || size >= kViewHexSizes)
        return -1;
    const HexSizeRow& row = HexSizeTable[size_t(size)];
    // Both bitmaps go into locals and are moved into the set after the last step that can fail, so
    // a picture set in use is never left half replaced. The low byte picks the pictures and the
    // high byte the frame: 0x0101 asks for both.
    QImage set = LoadBmpFile((hexType & 0xFF) == 1 ? row.realSet : row.simpleSet);
    if (set.isNull())
        return -1;
    QImage overlay = LoadBmpFile(row.lineOverlay);
    if (overlay.isNull())
        return -1;
    // The frame, the shift and the bands count four bytes to a pixel. The overlay keeps its own
    // format, since it is coloured when it is drawn.
    if (set.format() != QImage::Format_RGB32)
        set = set.convertToFormat(QImage::Format_RGB32);
    const ViewMetrics metrics = MetricsOfSize(size);
    if ((hexType >> 8) == 1)
        ApplyHexFrame(set, metrics);
    pictures.set = std::move(set);
    pictures.overlay = std::move(overlay);
    pictures.size = size;
    pictures.metrics = metrics;
    return 0;
}

void DrawViewHexRun(QImage& picture, const ViewHexSet& pictures, int x, int y, int count, int rows, int column,
                    int row)
{
    if (picture.isNull() || pictures.set.isNull())
        return;
    // One painter serves the whole call, so the shared sheets are fetched once and not for each
    // hex.
    HexRunPainter painter(picture, pictures);
    const ViewMetrics& m = pictures.metrics;
    for (int r = 0; r < rows; ++r, y += m.r) {
        const int mapRow = row + r;
        // The parity comes from the map row, not from the position in the run, so a band starting
        // at an odd row joins its surroundings. With W 32, x 0, column 10 and count 5, an even row
        // draws columns 10 to 16 from x 0 and an odd row 9 to 15 from x −16.
        const bool odd = (mapRow & 1) != 0;
        int px = odd ? x - m.HalfW() : x;
        int mapColumn = odd ? column - 1 : column;
        for (int i = 0; i < count + 2; ++i, px += m.w, ++mapColumn)
            painter.Hex(px, y, mapColumn, mapRow);
    }
}

void RedrawViewPicture(QImage& picture, const ViewHexSet& pictures, ViewHex origin, ViewCounts counts)
{
    picture.fill(Qt::white);
    DrawViewHexRun(picture, pictures, FullRun(origin, counts));
}

void DrawViewShift(QImage& picture, const ViewHexSet& pictures, const ShiftPlan& plan)
{
    // The move comes first because it needs the old pixels. Bands drawn earlier could be carried
    // along or overwritten by it.
    MoveWithin(picture, plan.from, plan.toX, plan.toY);
    for (int b = 0; b < plan.bandCount; ++b)
        DrawBand(picture, pictures, plan.bands[b]);
}
