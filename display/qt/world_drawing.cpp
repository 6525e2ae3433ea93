// The world overview and the world map's cells with their overlays.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "data/alliances.h"
#include "data/area_summaries.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "think/area_worth.h"

#include "display/qt/world_drawing.h"

#include <array>

#include <QPainter>

#include "display/game_colors.h"
#include "display/qt/shared_bitmaps.h"
#include "display/world_drawing.h"
#include "shell/notify.h"
#include "shell/qt/toolkit.h"

namespace {

// Paints the whole world into an overview of two by two pixels per hex, and draws the cells of the
// world map from that picture. A cell is made by stretching its area's part of the overview into
// the frame and then laying the overlays of the current mode over it. The overview is one shared
// image, so it has to be built before cells are drawn and rebuilt when the terrain changes.
// Overlays come from a mark strip as mask and picture pairs, worked out on a private copy of the
// cell and written back at the end.
constexpr const char* kOverviewStatus = "ワールドマップ作成中";
constexpr int kGaugePane = 128;       ///< the gauge grows in a 128-pixel pane
constexpr int kGaugeRowStep = 16;     ///< one step every 16 world rows
constexpr int kGaugeStepWidth = 8;
constexpr int kThumbSource = 62;      ///< the 62 × 62 pixels of an area's 64 × 64, without its rim
// Since 2 + 62 = 64, the source skips two pixels at the left and top and ends exactly at the
// area's far edge. In area column 1 it covers overview pixels 66 to 127.
constexpr int kThumbInset = 2;
constexpr int kAreaPixels = 64;       ///< one area in the overview

// Sources in the mark strip "wmap_mark".
struct StripPart {
    int maskX, maskY, x, y, w, h;
};
constexpr int kFlagMaskX = 0, kFlagMaskY = 10, kFlagW = 10, kFlagH = 8;
constexpr int kFlagY = 10, kSelectedFlagX = 130, kSelectedFlagY = 1;
constexpr int kTargetMaskX = 100, kTargetY = 19, kTargetW = 10, kTargetH = 7;
constexpr StripPart kAirfield{200, 10, 213, 10, 13, 12};
constexpr StripPart kPort{226, 10, 239, 10, 13, 12};
constexpr int kHomePictureW = 13, kAirHomeY = 200, kNavyHomeY = 212;
constexpr StripPart kFog{64, 128, 96, 128, 31, 31};
constexpr StripPart kContested{192, 128, 224, 128, 31, 31};
constexpr int kLinkSide = 31, kLinkStep = 64, kLinkRowStep = 32;
constexpr int kWeatherX = 160, kWeatherY = 160, kIconSide = 20;
constexpr int kGradeMaskX = 100, kGradeY = 180;
constexpr int kMarkSide = 17;         ///< troop marks at size 2
constexpr int kLargeSize = 2;
constexpr int kMarkersPerCell = kAreaColumns * 3;  ///< more than a cell can show

/// Draws masked part `p` stretched to (x, y, w, h): the mask with AND, then the picture with OR.
void DrawMasked(DrawContext& dc, const QImage& marks, const StripPart& p, int x, int y, int w, int h)
{
    StretchBits(dc, x, y, w, h, marks, p.maskX, p.maskY, p.w, p.h, RasterOp::And);
    StretchBits(dc, x, y, w, h, marks, p.x, p.y, p.w, p.h, RasterOp::Or);
}

/// A one-pixel frame just inside `r`.
void FrameRect(QPainter& painter, const QRect& r, const QColor& colour)
{
    // Frames are nested by shrinking the rectangle, so one that has shrunk to nothing draws
    // nothing.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
}

/// `DrawAreaOwnerFrame`: contrast, camp colour (three times for the owner's capital), contrast.
void DrawAreaOwnerFrame(QImage& cell, const Area& area, int c)
{
    // The owner indexes the colour table, so callers check it with IsCampNoValid first; an area
    // without an owner gets no frame.
    const int owner = area.owner;
    const QColor contrast = CampWantsWhiteDetails(owner) ? Qt::white : Qt::black;
    const QColor campColour = ToQColor(CampColor[size_t(owner)]);
    const int campFrames = area.capitalOf == owner ? 3 : 1;
    QPainter painter(&cell);
    // The cell image is c − 1 pixels a side. The rings go inward from pixel 0: contrast at 0, camp
    // colour at 1 and contrast at 2, or for a capital camp colour at 1 to 3 and contrast at 4.
    QRect r(0, 0, c - 1, c - 1);
    FrameRect(painter, r, contrast);
    for (int i = 0; i < campFrames; ++i) {
        r.adjust(1, 1, -1, -1);
        FrameRect(painter, r, campColour);
    }
    r.adjust(1, 1, -1, -1);
    FrameRect(painter, r, contrast);
}

/// The area's home picture of the player's camp, or the neutral one.
StripPart HomeOrNeutral(const StripPart& neutral, int homeY, bool home, int camp)
{
    if (!home)
        return neutral;
    // A home picture has the same outline as the neutral one, so the neutral mask is kept and just
    // the picture source changes. Camp 2 takes x 26, in the row at 200 for air and 212 for navy.
    return StripPart{neutral.maskX, neutral.maskY, kHomePictureW * camp, homeY, neutral.w, neutral.h};
}

bool IsPlayersHome(int area, bool navy)
{
    const int camp = PlayerCampWork;
    if (!IsCampNoValid(camp))
        return false;
    const Camp& c = Camps[camp - 1];
    // Bases are stored as area numbers counted from 1, while `area` is an index from 0. A stored 0
    // therefore matches no area.
    return (navy ? c.navyBase : c.airBase) == area + 1;
}

void DrawFogIfUnseen(DrawContext& dc, const QImage& marks, const WorldMapView& view, int area, int c)
{
    // No fog without a player side or with fog switched off. Otherwise one shared bit between the
    // area's sight mask and the player's side is enough to keep the area clear.
    if (view.playerSide != 0 && view.fog && (view.sightMask[area] & view.playerSide) == 0)
        DrawMasked(dc, marks, kFog, 0, 0, c - 1, c - 1);
}

void DrawTerritory(DrawContext& dc, const WorldCanvas& canvas, const WorldMapView& view, int area)
{
    const QImage& marks = *canvas.marks;
    const int size = canvas.size, c = WorldSize(size).cell;
    const Area& a = Areas[area];
    auto s = [size](int n) { return WorldScaled(size, n); };
    // Fog goes down first, so the owner's frame, the bases and the weather stay readable on an
    // unseen area.
    DrawFogIfUnseen(dc, marks, view, area, c);
    if (IsCampNoValid(a.owner))
        DrawAreaOwnerFrame(*dc.image, a, c);
    // Unscaled, the airfield covers x 2 to 14 and the port starts at 16, so both fit side by side
    // in an area that has the two.
    if (a.flags & kAreaAirfield)
        DrawMasked(dc, marks, HomeOrNeutral(kAirfield, kAirHomeY, IsPlayersHome(area, false), PlayerCampWork), s(2),
                   s(18), s(13), s(12));
    if (a.flags & kAreaPort)
        DrawMasked(dc, marks, HomeOrNeutral(kPort, kNavyHomeY, IsPlayersHome(area, true), PlayerCampWork), s(16),
                   s(18), s(13), s(12));
    // Weather is an opaque copy without a mask and keeps its 20 pixels at each map size, unlike
    // the scaled bases. Kind 3 comes from x 160 + 60 = 220.
    CopyBits(dc, 1, 1, kIconSide, kIconSide, marks, kWeatherX + kIconSide * GetAreaWeatherKind(area), kWeatherY,
             RasterOp::Copy);
}

/// `DrawTargetFlags`: a flag of the player's camp for each of its divisions heading here.
void DrawTargetFlags(DrawContext& dc, const WorldCanvas& canvas, const WorldMapView& view, int area)
{
    uint8_t numbers[kDivisionCount];
    // Just the count matters here, as the flags look alike; the list itself is not read
    // afterwards.
    const int count = ListWorldTargetFlags(view, area, numbers, kDivisionCount);
    const int size = canvas.size;
    const int camp = view.playerCamp;
    // The mask is the first picture of the row, so camp pictures follow it: camp 3 is taken from x
    // 130.
    const StripPart flag{kTargetMaskX, kTargetY, kTargetMaskX + kTargetW * camp, kTargetY, kTargetW, kTargetH};
    const int step = WorldScaled(size, kTargetW);
    // The cell clips the fourth and later flags.
    for (int k = 0; k < count && step * k < WorldSize(size).cell; ++k)
        DrawMasked(dc, *canvas.marks, flag, step * k, 1, WorldScaled(size, kTargetW), WorldScaled(size, kTargetH));
}

/// `DrawDivisionMarkers`: flags at sizes 0 and 1, troop marks at size 2.
void DrawDivisionMarkers(DrawContext& dc, const WorldCanvas& canvas, const WorldMapView& view, int area)
{
    uint8_t numbers[kMarkersPerCell];
    const int count = ListWorldMarkers(view, area, numbers, kMarkersPerCell);
    const int size = canvas.size;
    for (int k = 0; k < count; ++k) {
        // Division numbers count from 1, so the table index is one less. The number itself is what
        // is compared with the selected division.
        const Division& d = Divisions[numbers[k] - 1];
        const bool selected = numbers[k] == canvas.selected;
        const int colour = WorldMarkerColour(view, d);
        const WorldOffset at = WorldMarkerOffset(size, k);
        if (size == kLargeSize) {
            // The fixed pairs are per camp: a colour-9 marker takes its camp's pair.
            const int pair = kFixedMarkPairBase + (colour <= kCampCount ? colour : d.camp);
            DrawTroopMark(dc, selected ? pair : colour, GetDivisionMarkCode(d.type), at.x, at.y, kMarkSide, kMarkSide);
        } else {
            // Normal and selected flags share one mask. Colour 3 is taken from (30, 10) normally
            // and from (160, 1) when selected.
            const StripPart flag{kFlagMaskX, kFlagMaskY, (selected ? kSelectedFlagX : 0) + kFlagW * colour,
                                 selected ? kSelectedFlagY : kFlagY, kFlagW, kFlagH};
            DrawMasked(dc, *canvas.marks, flag, at.x, at.y, WorldScaled(size, kFlagW), WorldScaled(size, kFlagH));
        }
    }
}

void DrawLinks(DrawContext& dc, const QImage& marks, const Area& a, int c)
{
    // The order sets both the strip row and the stacking: sea links from y 32, land from 64 and
    // roads from 96, with later rows drawn over earlier ones.
    const uint8_t rows[] = {a.seaLinks, a.landLinks, a.roadLinks};
    for (int r = 0; r < 3; ++r)
        for (int d = 0; d < 4; ++d)
            if (rows[r] & (1 << d)) {
                const int y = kLinkRowStep + kLinkRowStep * r;
                DrawMasked(dc, marks, StripPart{kLinkStep * d + 32, y, kLinkStep * d, y, kLinkSide, kLinkSide}, 0, 0,
                           c - 1, c - 1);
            }
}

}  // namespace

QImage& WorldOverviewBitmap()
{
    // Made on the first call and kept until the program ends. Callers get a reference to the same
    // image, so a rebuild shows in the next cell drawn.
    static QImage overview = MakeDrawTarget(kWorldOverviewWidth, kWorldOverviewHeight);
    return overview;
}

void BuildWorldOverview()
{
    // The cursor call is a toggle, so it must run once more at the end; an early return added in
    // between would leave the wait cursor on.
    ToggleWaitCursor();
    SetStatusText(kOverviewStatus);
    QImage& overview = WorldOverviewBitmap();
    overview.fill(Qt::white);
    const SharedBitmapRef strip(kSlotColourStrip);
    // The 2 × 2 block of each terrain code, read once.
    std::array<std::array<QRgb, 4>, kTerrainColorCount> blocks{};
    // Without the strip the blocks stay zero and the build carries on with black terrain, still
    // drawing the gauge and counting the buildings.
    if (strip)
        for (int t = 0; t < kTerrainColorCount; ++t)
            for (int i = 0; i < 4; ++i) {
                // The index i runs through the block left to right and then down: terrain 5 with i
                // = 3 reads the strip at (11, 1).
                const int x = 2 * t + (i & 1), y = i >> 1;
                blocks[size_t(t)][size_t(i)] = x < strip->width() && y < strip->height() ? strip->pixel(x, y) : qRgb(0, 0, 0);
            }
    int filled = 0;
    for (int r = 0; r < kWorldSize; ++r) {
        if (r % kGaugeRowStep == 0) {
            // The gauge shows the rows already finished, so it starts at 0; at row 32 it stands at
            // 16 of 128.
            SetStatusGauge(filled, kGaugePane);
            filled += kGaugeStepWidth;
        }
        // Odd rows are shifted one pixel, half a hex, to the right. Their last hex therefore ends
        // at pixel 2 × kWorldSize, one further than in an even row, and their pixel 0 stays white
        // from the fill.
        auto* top = reinterpret_cast<QRgb*>(overview.scanLine(2 * r)) + (r & 1);
        auto* bottom = reinterpret_cast<QRgb*>(overview.scanLine(2 * r + 1)) + (r & 1);
        const uint8_t* bytes = WorldMapBytes + r * kWorldSize;
        for (int q = 0; q < kWorldSize; ++q) {
            const uint8_t b = bytes[q];
            const auto& block = blocks[b & kWorldTerrainMask];
            top[2 * q] = block[0];
            top[2 * q + 1] = block[1];
            bottom[2 * q] = block[2];
            // A road or railway blackens the lower right pixel of the hex and leaves the other
            // three to the terrain, so the two kinds of line look the same here.
            bottom[2 * q + 1] = (b & (kWorldRoad | kWorldRailway)) ? qRgb(0, 0, 0) : block[3];
        }
    }
    SetStatusGauge(0, 0);
    // The building counts of the areas are refreshed along with the picture, so anyone calling
    // this for the image alone changes them too.
    CountAreaBuildings();
    SetStatusText("");
    ToggleWaitCursor();
}

void DrawWorldCells(const WorldCanvas& canvas)
{
    if (!canvas.frame || canvas.frame->isNull() || !canvas.marks || canvas.marks->isNull())
        return;
    for (int area = 0; area < kAreaCount; ++area)
        DrawWorldCell(canvas, area);
}

void DrawWorldCell(const WorldCanvas& canvas, int area)
{
    if (!canvas.frame || canvas.frame->isNull() || !canvas.marks || canvas.marks->isNull() || !IsAreaIndexValid(area))
        return;
    const WorldRect r = WorldCellRect(canvas.size, area);
    DrawContext dc;
    dc.image = canvas.frame;
    // Copies over the whole cell, which removes the overlays of the previous drawing.
    // DrawWorldArea by itself adds to what the frame already shows, so a changed overlay needs
    // this call first.
    StretchBits(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, WorldOverviewBitmap(),
                kAreaPixels * (area % kAreaColumns) + kThumbInset, kAreaPixels * (area / kAreaColumns) + kThumbInset,
                kThumbSource, kThumbSource, RasterOp::Copy);
    DrawWorldArea(canvas, area);
}

void DrawWorldArea(const WorldCanvas& canvas, int area)
{
    if (!canvas.frame || !canvas.marks || canvas.marks->isNull() || !IsAreaIndexValid(area))
        return;
    const int c = WorldSize(canvas.size).cell;
    const WorldRect r = WorldCellRect(canvas.size, area);
    // Drawn on a copy of the cell and put back, so no overlay reaches a neighbour.
    QImage cell = canvas.frame->copy(r.left, r.top, c - 1, c - 1);
    DrawContext dc;
    dc.image = &cell;
    const QImage& marks = *canvas.marks;
    // Taken once for the cell, so its fog, flags and markers follow the same state.
    const WorldMapView view = CurrentWorldMapView();
    const Area& a = Areas[area];
    // Drawn before the mode's own overlays and in each mode, so it lies beneath them. An unknown
    // mode shows this one alone.
    if (a.flags & kAreaContested)
        DrawMasked(dc, marks, kContested, 0, 0, c - 1, c - 1);
    switch (canvas.mode) {
    case kWorldModeTerritory: DrawTerritory(dc, canvas, view, area); break;
    case kWorldModeDivisions:
        // As in the territory mode, fog and frame come first; the target flags follow, and the
        // division markers end up on top.
        DrawFogIfUnseen(dc, marks, view, area, c);
        if (IsCampNoValid(a.owner))
            DrawAreaOwnerFrame(cell, a, c);
        if (view.targetCount[area] != 0)
            DrawTargetFlags(dc, canvas, view, area);
        DrawDivisionMarkers(dc, canvas, view, area);
        break;
    case kWorldModeGrade: {
        const int g = GetAreaWorthIcon(area);
        // Pictures start at x 0 and masks at x 100, both 20 apart: grade 3 uses 60 and 160. Five
        // grades fit before the pictures would run into the masks.
        DrawMasked(dc, marks, StripPart{kGradeMaskX + kIconSide * g, kGradeY, kIconSide * g, kGradeY, kIconSide, kIconSide},
                   1, 1, kIconSide, kIconSide);
        break;
    }
    case kWorldModeLinks: DrawLinks(dc, marks, a, c); break;
    default: break;
    }
    QPainter painter(canvas.frame);
    // Source mode replaces the frame's pixels instead of blending, so the cell goes back exactly
    // as it was composed.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(r.left, r.top, cell);
}
