// Terrain and building pictures, drawn in a 48-unit design square and scaled to each size.
#include "tools/mkcontent/art_terrain.h"

#include <array>
#include <cmath>

#include <QPainterPath>

#include "tools/mkcontent/art_canvas.h"

namespace mkcontent {

namespace {

// Paints one terrain or building picture into a rectangle of the caller's painter. Both painting
// entry points move and scale the painter so that drawing runs in design coordinates, lay down a
// base fill and then draw over it. Terrain takes its colours and motif from a table indexed by
// code, while a building gets a path chosen by its class. Scattered marks are placed by a hash
// instead of a random generator. Both entry points save the painter first and restore it last, so
// the pens, brushes, scale and clip that the helpers leave behind don't reach the caller.
constexpr double kDesign = 48.0;  ///< every picture is designed on a 48 × 48 square

using M = TerrainMotif;
// Indexed by terrain code, so a row's position is its meaning and rows can't be moved or dropped.
// The spare rows repeat the Void look, which gives a defined picture to each of the 32 codes that
// LookOfTerrain can look up.
const std::array<TerrainLook, kNaturalTerrains> kTerrain = {{
    {QColor(34, 44, 62), QColor(48, 60, 82), M::Void},          // 0 off the map
    {QColor(118, 172, 74), QColor(84, 140, 52), M::Grass},      // 1 grassland
    {QColor(226, 200, 134), QColor(196, 166, 104), M::Sand},    // 2 desert
    {QColor(164, 136, 96), QColor(118, 96, 70), M::Rough},      // 3 wasteland
    {QColor(156, 196, 104), QColor(136, 176, 88), M::Plain},    // 4 plain
    {QColor(180, 196, 96), QColor(140, 160, 66), M::Farm},      // 5 farmland
    {QColor(104, 146, 116), QColor(60, 110, 150), M::Marsh},    // 6 marsh
    {QColor(128, 166, 84), QColor(72, 122, 54), M::Shrubs},     // 7 shrubland
    {QColor(70, 128, 58), QColor(36, 88, 36), M::Forest},       // 8 forest
    {QColor(38, 100, 46), QColor(18, 64, 28), M::Jungle},       // 9 jungle
    {QColor(22, 52, 120), QColor(34, 70, 146), M::DeepSea},     // 10 deep sea
    {QColor(42, 94, 172), QColor(84, 136, 206), M::Sea},        // 11 sea
    {QColor(84, 156, 204), QColor(140, 196, 226), M::Shallows}, // 12 shallows
    {QColor(72, 134, 204), QColor(150, 196, 236), M::River},    // 13 river
    {QColor(60, 122, 192), QColor(110, 168, 222), M::Lake},     // 14 lake
    {QColor(232, 204, 124), QColor(200, 168, 92), M::Dunes},    // 15 dunes
    {QColor(236, 240, 246), QColor(196, 208, 224), M::Snow},    // 16 snowfield
    {QColor(226, 234, 242), QColor(40, 92, 70), M::SnowForest}, // 17 snow forest
    {QColor(152, 164, 92), QColor(112, 124, 64), M::Hills},     // 18 hills
    {QColor(146, 124, 92), QColor(100, 82, 60), M::Mountains},  // 19 mountains
    {QColor(124, 104, 84), QColor(82, 66, 52), M::Range},       // 20 range
    {QColor(176, 172, 112), QColor(136, 130, 82), M::Plateau},  // 21 plateau
    {QColor(172, 182, 170), QColor(132, 146, 136), M::Tundra},  // 22 tundra
    {QColor(212, 232, 246), QColor(150, 186, 214), M::Ice},     // 23 ice field
    {QColor(34, 44, 62), QColor(48, 60, 82), M::Void},          // 24..30 spare
    {QColor(34, 44, 62), QColor(48, 60, 82), M::Void},
    {QColor(34, 44, 62), QColor(48, 60, 82), M::Void},
    {QColor(34, 44, 62), QColor(48, 60, 82), M::Void},
    {QColor(34, 44, 62), QColor(48, 60, 82), M::Void},
    {QColor(34, 44, 62), QColor(48, 60, 82), M::Void},
    {QColor(34, 44, 62), QColor(48, 60, 82), M::Void},
    {QColor(146, 134, 122), QColor(96, 88, 80), M::Ruins},      // 31 ruins
}};

// Indexed by building class in the order of the cases in BuildingShape, with the capital first and
// the base last. The two orders must stay in step, or a shape is filled with another class's
// colour.
const std::array<QColor, kBuildingClasses> kBuildingColours = {
    QColor(226, 206, 120), QColor(200, 200, 208), QColor(176, 150, 130), QColor(120, 150, 176),
    QColor(200, 170, 90),  QColor(170, 176, 186), QColor(110, 160, 190), QColor(130, 146, 110),
};

// Places each dot from one hash of the terrain code and the dot's index. The low bits give x and
// the bits from 8 up give y, both between 2 and 45, so a dot of size 2 ends at 47 at most and
// stays inside the square. The count isn't hashed, so the 12 dots of simple sand start at the same
// corners as the first 12 of the 40 real ones.
void Dots(QPainter& p, int code, int count, QColor colour, double size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int i = 0; i < count; ++i) {
        const uint32_t h = Hash(uint32_t(code), uint32_t(i));
        p.drawRect(QRectF(2 + (h % 44), 2 + ((h >> 8) % 44), size, size));
    }
}

// Drawn from back to front: shadow down and to the right, crown, then a highlight up and to the
// left, which fits the gradient of PaintTerrain that is lightest at the top left. The shadow
// reaches furthest: for the jungle tree at y 38 with r 7.5 it ends at 38 + 2.25 + 6.75 = 47, just
// inside the square.
void Tree(QPainter& p, double cx, double cy, double r, QColor crown, bool real)
{
    p.setPen(Qt::NoPen);
    if (real) {
        p.setBrush(crown.darker(140));
        p.drawEllipse(QPointF(cx + r * 0.25, cy + r * 0.3), r, r * 0.9);
    }
    p.setBrush(crown);
    p.drawEllipse(QPointF(cx, cy), r, r * 0.9);
    if (real) {
        p.setBrush(crown.lighter(135));
        p.drawEllipse(QPointF(cx - r * 0.3, cy - r * 0.3), r * 0.4, r * 0.35);
    }
}

// The size s is the height of the tip above the centre. The crown ends 0.6 s below the centre and
// the trunk starts there, so the two meet without overlapping.
void Conifer(QPainter& p, double cx, double cy, double s, QColor c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({QPointF(cx, cy - s), QPointF(cx + s * 0.6, cy + s * 0.6), QPointF(cx - s * 0.6, cy + s * 0.6)}));
    p.setBrush(QColor(90, 64, 40));
    p.drawRect(QRectF(cx - s * 0.12, cy + s * 0.6, s * 0.24, s * 0.35));
}

// Here base is the y of the foot, and y grows downwards, so the summit is at base - h. The shaded
// right face and the snow are painted over the plain triangle, snow last so that it covers the
// shading.
void Peak(QPainter& p, double cx, double base, double w, double h, QColor rock, bool snowCap, bool real)
{
    QPolygonF hill({QPointF(cx - w / 2, base), QPointF(cx, base - h), QPointF(cx + w / 2, base)});
    p.setPen(Qt::NoPen);
    p.setBrush(rock);
    p.drawPolygon(hill);
    if (real) {
        p.setBrush(rock.darker(135));
        p.drawPolygon(QPolygonF({QPointF(cx, base - h), QPointF(cx + w / 2, base), QPointF(cx + w * 0.08, base)}));
    }
    if (snowCap) {
        p.setBrush(QColor(246, 248, 252));
        // The cap's outer corners sit exactly on the slopes: at 0.68 of the height the hill is
        // still 0.5 w × (1 - 0.68) = 0.16 w wide on each side. Changing one of the two factors
        // alone would push the snow off the rock or leave a bare rim.
        p.drawPolygon(QPolygonF({QPointF(cx - w * 0.16, base - h * 0.68), QPointF(cx, base - h),
                                 QPointF(cx + w * 0.16, base - h * 0.68), QPointF(cx, base - h * 0.6)}));
    }
}

// Draws one S-shaped stroke per row, 18 units long. The brush is switched off because drawPath
// would otherwise fill the curve as well.
void Waves(QPainter& p, QColor c, double width, int rows, double phase)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    for (int r = 0; r < rows; ++r) {
        // Spreads the rows evenly from y 10 to y 40: three rows land on 10, 25 and 40. The max
        // keeps a single row from dividing by zero and leaves it at y 10.
        const double y = 10 + r * (30.0 / std::max(1, rows - 1));
        // Staggers the rows so that they don't line up. With phase 5 the starts are 13, 12, 11 and
        // 10, since a step of 13 modulo 14 moves back by one. For a phase of zero or more the
        // start stays below 22, so the stroke ends before x 40.
        const double x0 = 8 + std::fmod(r * 13 + phase, 14.0);
        QPainterPath wave;
        wave.moveTo(x0, y);
        wave.cubicTo(x0 + 3, y - 3, x0 + 6, y - 3, x0 + 9, y);
        wave.cubicTo(x0 + 12, y + 3, x0 + 15, y + 3, x0 + 18, y);
        p.drawPath(wave);
    }
}

// The helpers called here change the pen and brush and don't put them back. Within a case, shapes
// that need the current colours therefore come before Dots, and Marsh sets a new pen after Waves.
void PaintMotif(QPainter& p, const TerrainLook& look, int code, bool real)
{
    const QColor d = look.detail;
    switch (look.motif) {
    case M::Void: break;
    case M::Grass:
        p.setPen(QPen(d, 1.6, Qt::SolidLine, Qt::RoundCap));
        // The first element names std::pair, which gives the list its element type; the bare
        // braces after it can't be deduced on their own. The tuple lists below work the same way.
        for (auto [x, y] : {std::pair{14.0, 18.0}, {30.0, 14.0}, {22.0, 30.0}, {36.0, 32.0}, {10.0, 34.0}}) {
            p.drawLine(QPointF(x, y), QPointF(x - 2, y - 5));
            p.drawLine(QPointF(x, y), QPointF(x, y - 6));
            p.drawLine(QPointF(x, y), QPointF(x + 2, y - 5));
        }
        break;
    case M::Sand: Dots(p, code, real ? 40 : 12, d, real ? 1.2 : 2.0); break;
    case M::Rough:
        p.setPen(Qt::NoPen);
        p.setBrush(d);
        for (auto [x, y, r] : {std::tuple{14.0, 16.0, 4.0}, {32.0, 20.0, 3.0}, {22.0, 33.0, 5.0}, {36.0, 34.0, 2.5}})
            p.drawEllipse(QPointF(x, y), r * 1.2, r);
        if (real)
            Dots(p, code, 24, d.darker(120), 1.0);
        break;
    case M::Plain:
        // The simple look draws nothing here, so a simple plain is just its base colour.
        if (real)
            Dots(p, code, 18, d, 1.5);
        break;
    case M::Farm:
        p.setPen(QPen(d, real ? 2.0 : 2.5));
        // Six parallel furrows, 6 units apart, each rising by 6 from left to right: the first runs
        // from y 10 to y 4 and the last from y 40 to y 34.
        for (int i = 0; i < 6; ++i)
            p.drawLine(QPointF(4, 10 + i * 6), QPointF(44, 4 + i * 6));
        if (real) {
            p.setPen(QPen(d.darker(130), 1.0));
            p.drawLine(QPointF(24, 0), QPointF(24, 48));
        }
        break;
    case M::Marsh:
        Waves(p, d, 1.6, 3, 3);
        p.setPen(QPen(QColor(66, 110, 60), 1.4));
        for (double x : {14.0, 30.0, 38.0})
            p.drawLine(QPointF(x, 36), QPointF(x + 1, 28));
        break;
    case M::Shrubs:
        for (auto [x, y] : {std::pair{14.0, 16.0}, {32.0, 18.0}, {20.0, 32.0}, {36.0, 34.0}})
            Tree(p, x, y, 4.0, d, real);
        break;
    case M::Forest:
        for (auto [x, y] : {std::pair{16.0, 16.0}, {32.0, 16.0}, {24.0, 28.0}, {12.0, 34.0}, {36.0, 34.0}})
            Tree(p, x, y, 7.0, d, real);
        break;
    case M::Jungle:
        for (auto [x, y] : {std::pair{12.0, 14.0}, {24.0, 12.0}, {36.0, 14.0}, {18.0, 26.0}, {32.0, 26.0},
                            {12.0, 37.0}, {24.0, 38.0}, {36.0, 37.0}})
            Tree(p, x, y, 7.5, d, real);
        break;
    case M::DeepSea:
        if (real)
            Waves(p, d, 1.2, 4, 0);
        break;
    case M::Sea: Waves(p, d, real ? 1.3 : 1.8, real ? 4 : 3, 5); break;
    case M::Shallows:
        Waves(p, d, 1.4, 3, 9);
        if (real)
            Dots(p, code, 10, QColor(210, 200, 150), 1.5);
        break;
    // The braces give the local path its own scope; without them the later case labels would jump
    // past its initialisation, which C++ doesn't allow.
    case M::River: {
        p.setPen(QPen(d, 5.0, Qt::SolidLine, Qt::RoundCap));
        QPainterPath bend;
        bend.moveTo(6, 16);
        bend.cubicTo(18, 6, 28, 40, 42, 30);
        p.drawPath(bend);
        break;
    }
    case M::Lake:
        p.setPen(Qt::NoPen);
        p.setBrush(d);
        p.drawEllipse(QPointF(24, 24), 12, 8);
        break;
    case M::Dunes:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(d, 2.0, Qt::SolidLine, Qt::RoundCap));
        for (double y : {16.0, 28.0, 40.0}) {
            QPainterPath dune;
            dune.moveTo(6, y);
            dune.quadTo(16, y - 8, 26, y);
            dune.quadTo(34, y - 6, 44, y);
            p.drawPath(dune);
        }
        break;
    case M::Snow: Dots(p, code, real ? 24 : 8, d, real ? 1.5 : 2.0); break;
    case M::SnowForest:
        for (auto [x, y] : {std::pair{16.0, 18.0}, {32.0, 16.0}, {24.0, 30.0}, {12.0, 34.0}, {36.0, 33.0}})
            Conifer(p, x, y, 6.5, d);
        break;
    case M::Hills:
        p.setPen(Qt::NoPen);
        p.setBrush(d);
        // Qt counts chord angles in sixteenths of a degree, anticlockwise from three o'clock, so 0
        // to 180 × 16 is the upper half of the circle. The flat side lies on y, which makes y the
        // foot of the hill.
        for (auto [x, y, r] : {std::tuple{16.0, 30.0, 9.0}, {32.0, 24.0, 10.0}})
            p.drawChord(QRectF(x - r, y - r, 2 * r, 2 * r), 0, 180 * 16);
        if (real) {
            p.setBrush(d.lighter(125));
            p.drawChord(QRectF(20, 16, 10, 10), 90 * 16, 90 * 16);
        }
        break;
    case M::Mountains:
        Peak(p, 18, 38, 22, 22, d, false, real);
        Peak(p, 32, 36, 20, 18, d.lighter(115), false, real);
        break;
    case M::Range:
        // The order sets the overlap: the tall middle peak covers the foot of the left one, and
        // the right peak then covers the foot of the middle one.
        Peak(p, 14, 40, 20, 22, d, true, real);
        Peak(p, 26, 38, 24, 30, d.lighter(110), true, real);
        Peak(p, 37, 40, 18, 20, d, true, real);
        break;
    case M::Plateau:
        p.setPen(Qt::NoPen);
        p.setBrush(d);
        p.drawPolygon(QPolygonF({QPointF(8, 34), QPointF(16, 20), QPointF(32, 20), QPointF(40, 34)}));
        if (real) {
            p.setBrush(d.lighter(120));
            p.drawRect(QRectF(16, 20, 16, 3));
        }
        break;
    case M::Tundra:
        p.setPen(Qt::NoPen);
        p.setBrush(d);
        for (auto [x, y] : {std::pair{14.0, 16.0}, {32.0, 22.0}, {20.0, 34.0}})
            p.drawEllipse(QPointF(x, y), 6, 3);
        if (real)
            Dots(p, code, 16, QColor(236, 240, 244), 1.5);
        break;
    case M::Ice:
        p.setPen(QPen(d, 1.4));
        p.drawPolyline(QPolygonF({QPointF(8, 14), QPointF(20, 20), QPointF(26, 34), QPointF(40, 38)}));
        p.drawPolyline(QPolygonF({QPointF(20, 20), QPointF(34, 12)}));
        break;
    case M::Ruins:
        p.setPen(Qt::NoPen);
        p.setBrush(d);
        p.drawRect(QRectF(10, 20, 5, 14));
        p.drawRect(QRectF(10, 30, 14, 4));
        p.drawRect(QRectF(28, 24, 4, 10));
        p.drawRect(QRectF(28, 30, 12, 4));
        p.drawPolygon(QPolygonF({QPointF(32, 24), QPointF(36, 18), QPointF(38, 24)}));
        break;
    }
}

/// The shape of a building class as a path on the design square.
QPainterPath BuildingShape(int cls)
{
    // The parts are added without being merged, so PaintBuilding's outline also strokes edges that
    // lie inside a neighbouring part. Callers should keep cls within 0 to 7: the default case
    // takes anything else, while BuildingClassColour wraps it to another class.
    QPainterPath s;
    switch (cls) {
    case 0:  // capital: a domed hall with a flag pole
        s.addRect(10, 24, 28, 14);
        s.addEllipse(16, 12, 16, 16);
        s.addRect(23, 4, 2, 10);
        s.addRect(25, 4, 8, 5);
        s.addRect(6, 36, 36, 4);
        break;
    case 1:  // city: a skyline of towers
        s.addRect(7, 20, 9, 20);
        s.addRect(15, 10, 9, 30);
        s.addRect(23, 16, 8, 24);
        s.addRect(30, 24, 11, 16);
        break;
    case 2:  // factory: saw-tooth roof and a chimney
        s.moveTo(6, 40); s.lineTo(6, 24); s.lineTo(14, 18); s.lineTo(14, 24); s.lineTo(22, 18);
        s.lineTo(22, 24); s.lineTo(30, 18); s.lineTo(30, 24); s.lineTo(42, 24); s.lineTo(42, 40); s.closeSubpath();
        s.addRect(34, 8, 5, 16);
        break;
    case 3:  // shipyard: a gantry crane over a dock
        s.addRect(6, 34, 36, 6);
        s.addRect(10, 12, 4, 22);
        s.addRect(34, 12, 4, 22);
        s.addRect(8, 10, 32, 4);
        s.addRect(20, 14, 8, 8);
        break;
    case 4:  // refinery: tanks and a cracking tower
        s.addEllipse(6, 26, 14, 14);
        s.addEllipse(20, 28, 12, 12);
        s.addRect(34, 8, 6, 32);
        s.addRect(31, 18, 12, 3);
        break;
    case 5:  // airport: a runway with a control tower
        s.moveTo(4, 36); s.lineTo(32, 16); s.lineTo(38, 22); s.lineTo(10, 42); s.closeSubpath();
        s.addRect(34, 26, 5, 14);
        s.addRect(31, 22, 11, 5);
        break;
    case 6:  // port: a pier, a warehouse and a bollard
        s.addRect(6, 22, 20, 14);
        s.moveTo(6, 22); s.lineTo(16, 14); s.lineTo(26, 22); s.closeSubpath();
        s.addRect(26, 30, 18, 5);
        s.addRect(36, 24, 3, 6);
        break;
    default:  // base: a bunker and a radar dish
        s.addRoundedRect(8, 28, 32, 12, 5, 5);
        s.addRect(26, 14, 3, 14);
        s.moveTo(18, 8); s.quadTo(28, 22, 38, 10); s.lineTo(34, 16); s.quadTo(28, 20, 22, 14); s.closeSubpath();
        break;
    }
    // Keeps overlaps solid. Under the path's default odd-even rule the strip from x 15 to 16,
    // where the first two city towers overlap, would become a hole, both in the fill and in the
    // clip PaintBuilding takes from this path.
    s.setFillRule(Qt::WindingFill);
    return s;
}

// Draws in design coordinates and relies on the clip set by PaintBuilding to keep cracks, smoke
// and fire within the building's shape.
void PaintDamage(QPainter& p, int state, int cls)
{
    if (state == 0)
        return;
    p.setPen(QPen(QColor(40, 30, 26), 1.6 + 0.4 * state));
    for (int i = 0; i < state + 1; ++i) {
        // The state is part of the hash, so each damage state gets its own crack positions instead
        // of adding to those of the state before. Cracks start at x 10 to 35 and y 18 to 35.
        const uint32_t h = Hash(uint32_t(cls), uint32_t(state), uint32_t(i));
        const double x = 10 + h % 26;
        const double y = 18 + (h >> 8) % 18;
        p.drawLine(QPointF(x, y), QPointF(x + 4, y + 5));
        p.drawLine(QPointF(x + 4, y + 5), QPointF(x + 2, y + 9));
    }
    // Smoke from a burning building, more of it the heavier the damage.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 74));
    // One puff per damage step, each further right, higher and larger: state 3 gives centres (16,
    // 12), (24, 10) and (32, 8).
    for (int i = 0; i < state; ++i)
        p.drawEllipse(QPointF(16 + 8 * i, 12 - 2 * i), 4.0 + i, 3.0 + i);
    if (state == 3) {
        p.setBrush(QColor(230, 120, 30));
        p.drawEllipse(QPointF(24, 30), 5, 4);
        p.setBrush(QColor(255, 210, 80));
        p.drawEllipse(QPointF(24, 31), 2.5, 2);
    }
}

}  // namespace

// The mask keeps the index within 0 to 31 for any code. It also means that a building code isn't
// rejected but wraps onto a terrain: 33 gives the look of code 1. The reference points into a
// static table and stays valid.
const TerrainLook& LookOfTerrain(int code) { return kTerrain[size_t(code & 31)]; }

// Takes the class, not the map code: code 45 is 32 + 3 × 4 + 1, so its caller passes class 3 here
// and keeps state 1 for PaintBuilding.
QColor BuildingClassColour(int buildingClass) { return kBuildingColours[size_t(buildingClass & 7)]; }

void PaintTerrain(QPainter& p, double x, double y, double w, double h, int code, bool real)
{
    const TerrainLook& look = LookOfTerrain(code);
    p.save();
    // Translating before scaling keeps x and y in the caller's units. The design corner (48, 48)
    // then lands on (x + w, y + h), and line widths scale too: at w = h = 24 a stroke of 1.8 comes
    // out 0.9 wide.
    p.translate(x, y);
    p.scale(w / kDesign, h / kDesign);
    if (real) {
        QLinearGradient light(0, 0, kDesign, kDesign);
        light.setColorAt(0, look.base.lighter(112));
        light.setColorAt(1, look.base.darker(112));
        p.fillRect(QRectF(0, 0, kDesign, kDesign), light);
    } else {
        p.fillRect(QRectF(0, 0, kDesign, kDesign), look.base);
    }
    PaintMotif(p, look, code, real);
    p.restore();
}

void PaintBuilding(QPainter& p, double x, double y, double w, double h, int cls, int state, bool real)
{
    p.save();
    p.translate(x, y);
    p.scale(w / kDesign, h / kDesign);
    const QPainterPath shape = BuildingShape(cls);
    // State 0 passes 100, which leaves the colour as it is, and state 3 passes 154, which divides
    // its brightness by 1.54.
    const QColor body = BuildingClassColour(cls).darker(100 + 18 * state);
    if (real) {
        QLinearGradient light(0, 0, kDesign, kDesign);
        light.setColorAt(0, body.lighter(125));
        light.setColorAt(1, body.darker(125));
        p.fillPath(shape, light);
    } else {
        p.fillPath(shape, body);
    }
    p.setPen(QPen(QColor(30, 30, 34), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    // The clip must come after the outline, or the outer half of the 1.5 wide stroke would be cut
    // away. It replaces a clip the caller had set, and restore brings that one back.
    p.setClipPath(shape);
    PaintDamage(p, state, cls);
    p.restore();
}

}  // namespace mkcontent
