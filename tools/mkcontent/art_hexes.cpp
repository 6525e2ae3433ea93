// The hex picture sets at five sizes in two looks, and the terrain colour strip.
#include <cmath>
#include <span>
#include <string>

#include "display/hex_set_layout.h"
#include "tools/mkcontent/art_builders.h"
#include "tools/mkcontent/art_terrain.h"

namespace mkcontent {

namespace {

using namespace hex_set;

// Calls pixel(x, y, inside) for the whole w × h cell at (cx, cy), with x and y local to the cell.
// Corner pixels outside the hex are written too, so each callback must also return a colour for
// them.
template <typename Pixel>
void ForHex(QImage& img, int cx, int cy, const HexCellSize& s, Pixel pixel)
{
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            img.setPixel(cx + x, cy + y, pixel(x, y, InsideHex(x, y, s.w, s.h, s.rowStep)));
}

// Works in two passes: the clip rectangle keeps each picture out of the next cell, then ClipToHex
// trims the cells to hexes. The painter ends in between because the second pass edits the image
// itself.
void DrawTerrainRow(QImage& img, const HexCellSize& s, bool real)
{
    QPainter p(&img);
    Prepare(p, real || s.w >= 24);  // the simple look stays crisp at the small sizes
    for (int code = 0; code < kNaturalTerrains; ++code) {
        const int x = code * s.w;
        const int y = kRowTerrain * s.h;
        p.setClipRect(x, y, s.w, s.h);
        PaintTerrain(p, x, y, s.w, s.h, code, real);
    }
    p.end();
    for (int code = 0; code < kNaturalTerrains; ++code)
        ClipToHex(img, code * s.w, kRowTerrain * s.h, s.w, s.h, s.rowStep);
}

// Cells run class by class, with the damage states side by side: cell = class * kDamageStates +
// state. The masks are read back from the finished pictures, so the painter must end first.
void DrawBuildingRows(QImage& img, const HexCellSize& s, bool real)
{
    QPainter p(&img);
    Prepare(p, true);
    for (int cell = 0; cell < kBuildingClasses * kDamageStates; ++cell) {
        const int x = cell * s.w;
        const int y = kRowBuildings * s.h;
        p.setClipRect(x, y, s.w, s.h);
        PaintBuilding(p, x, y, s.w, s.h, cell / kDamageStates, cell % kDamageStates, real);
    }
    p.end();
    // The mask is black wherever the picture shows something, white elsewhere.
    for (int cell = 0; cell < kBuildingClasses * kDamageStates; ++cell)
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                const int px = cell * s.w + x;
                // Dropping the alpha byte makes opaque black count as empty, so any pure black
                // drawn in a building becomes a hole in its mask.
                const bool shown = (img.pixel(px, kRowBuildings * s.h + y) & 0xFFFFFFu) != 0;
                img.setPixel(px, kRowBuildingMasks * s.h + y, shown ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
}

int CellX(int cell, const HexCellSize& s) { return cell * s.w; }

void DrawOverlayRow(QImage& img, const HexCellSize& s)
{
    const int y0 = kRowOverlays * s.h;
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    ForHex(img, CellX(kCellHexMask, s), y0, s, [&](int, int, bool in) { return in ? black : white; });
    // Shade: every other pixel darkened, like a half-tone screen.
    ForHex(img, CellX(kCellShade, s), y0, s, [&](int x, int y, bool in) { return in && (x + y) % 2 ? black : white; });
    // Frame: each hex draws its left and upper sides only, so shared sides are one pixel wide.
    ForHex(img, CellX(kCellFrame, s), y0, s, [&](int x, int y, bool in) {
        // On the cell's border this asks InsideHex about x = -1 or y = -1, so that function must
        // also accept points outside the cell.
        const bool edge = in && (!InsideHex(x - 1, y, s.w, s.h, s.rowStep) || !InsideHex(x, y - 1, s.w, s.h, s.rowStep));
        return edge ? qRgb(96, 96, 96) : white;
    });
    // Tinted cells stay black outside the hex, the opposite of the mask cells above, which are
    // white there.
    const auto tint = [&](int cell, QRgb inner, QRgb rim) {
        ForHex(img, CellX(cell, s), y0, s, [&](int x, int y, bool in) {
            if (!in)
                return black;
            return OnHexEdge(x, y, s.w, s.h, s.rowStep) ? rim : inner;
        });
    };
    tint(kCellLight, qRgb(56, 56, 40), qRgb(80, 80, 60));
    tint(kCellReach, qRgb(0, 60, 110), qRgb(60, 160, 230));
    tint(kCellMerge, qRgb(20, 110, 20), qRgb(90, 220, 90));
    for (int owner = 0; owner <= 8; ++owner) {
        const QColor c = owner == 0 ? QColor(150, 150, 140) : CampQColor(owner).darker(115);
        tint(kCellOwnerGround + owner, c.rgb(), c.darker(130).rgb());
    }
    for (int camp = 1; camp <= 8; ++camp) {
        const QColor c = CampQColor(camp);
        tint(kCellCampHighlight + camp, c.lighter(115).rgb(), qRgb(255, 255, 255));
    }
    // Attack: a red target ring; its mask clears the ring's pixels first.
    const double r = s.w * 0.32;
    // Pixel positions are whole numbers, so the middle of a 24-pixel cell is 11.5, between pixels
    // 11 and 12.
    const double cx = s.w / 2.0 - 0.5;
    const double cy = s.h / 2.0 - 0.5;
    const auto onRing = [&](int x, int y) {
        const double d = std::hypot(x - cx, y - cy);
        // The ring reaches this far to either side of r: 2 pixels at width 48, and never under
        // 0.9, which takes over below width 21.6.
        const bool ring = std::abs(d - r) < std::max(0.9, s.w / 24.0);
        const bool cross = (std::abs(x - cx) < 0.6 || std::abs(y - cy) < 0.6) && d > r * 0.4 && d < r * 1.35;
        return ring || cross;
    };
    ForHex(img, CellX(kCellAttack, s), y0, s, [&](int x, int y, bool in) {
        if (!in)
            return black;
        return onRing(x, y) ? qRgb(255, 40, 30) : (OnHexEdge(x, y, s.w, s.h, s.rowStep) ? qRgb(200, 0, 0) : black);
    });
    // Repeats the tests of the attack cell; the two must change together or red pixels would lose
    // their cleared ground.
    ForHex(img, CellX(kCellAttackMask, s), y0, s, [&](int x, int y, bool in) {
        return in && (onRing(x, y) || OnHexEdge(x, y, s.w, s.h, s.rowStep)) ? black : white;
    });
}

bool WriteHexSet(ArtSink& sink, const HexCellSize& s, bool real)
{
    QImage img = Canvas(s.w * kCellsPerRow, s.h * kSetRows);
    DrawTerrainRow(img, s, real);
    DrawBuildingRows(img, s, real);
    DrawOverlayRow(img, s);
    const std::string name = std::string("Q7HEX") + s.tag + (real ? "R" : "S") + ".BMP";
    return sink.Write("hex_sets", name, img, BmpDepth::Rgb24, QSize(s.w, s.h));
}

bool WriteColourStrip(ArtSink& sink)
{
    constexpr int kBlocks = 76;
    QImage strip = Canvas(2 * kBlocks, 2);
    QPainter p(&strip);
    const auto block = [&](int k, QColor c) { p.fillRect(2 * k, 0, 2, 2, c); };
    for (int t = 0; t < kNaturalTerrains; ++t)
        block(t, LookOfTerrain(t).base);
    for (int b = 0; b < kBuildingClasses * kDamageStates; ++b)
        block(kNaturalTerrains + b, BuildingClassColour(b / kDamageStates));
    // Blocks 64 to 75 have fixed places, so the terrain and building blocks together must not pass
    // 64 or these fills would cover them.
    block(64, QColor(150, 150, 150));  // no camp
    for (int camp = 1; camp <= 8; ++camp)
        block(64 + camp, CampQColor(camp));
    block(73, QColor(42, 94, 172));   // sea region only
    block(74, QColor(100, 150, 130)); // land and sea
    block(75, QColor(140, 180, 90));  // land only
    p.end();
    return sink.Write("colour_strip", "q7hex2.bmp", strip, BmpDepth::Rgb24, QSize(2, 2));
}

}  // namespace

bool BuildHexSets(ArtSink& sink)
{
    // Takes the leading kHexSetSizes entries at compile time; the line overlays use the whole
    // table. The first failed write ends the run, so the colour strip is written last and only
    // after every set.
    for (const HexCellSize& s : std::span(kHexCellSizes).first<kHexSetSizes>())
        for (bool real : {false, true})
            if (!WriteHexSet(sink, s, real))
                return false;
    return WriteColourStrip(sink);
}

}  // namespace mkcontent
