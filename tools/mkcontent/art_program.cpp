// The program's own strips: tool bar, line-map buttons, digits, camp items, flags, cargo
// marks, skill icons, replay buttons, pips, bursts, world-map buttons and marks, panels.
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <QFont>

#include "display/game_colors.h"
#include "tools/mkcontent/art_builders.h"
#include "tools/mkcontent/art_faces.h"
#include "tools/mkcontent/art_units.h"

namespace mkcontent {

namespace {

using Draw = std::function<void(QPainter&)>;

// Background of the button strips and the default face of Bevel. The cog in the tool bar fills its
// hole with this colour, so it must match the canvas there.
const QColor kButtonFace(192, 192, 192);
const QColor kInk(24, 28, 36);

// Sizes are in pixels, not points, so the labels keep their fit in the fixed cells whatever the
// device's resolution.
QFont UiFont(int pixels, bool bold = false)
{
    QFont f("IPAGothic");
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

/// Draws with `draw` into the rectangle's painter coordinates (origin at its top-left).
void At(QPainter& p, QRect r, const Draw& draw)
{
    // Saving and restoring keeps a glyph's pen, brush and clip from reaching the next cell. What
    // the caller set before the call is inherited, and the replay glyphs depend on that.
    p.save();
    // Set before the translation because r is in the outer coordinates; afterwards its offset
    // would count twice.
    p.setClipRect(r);
    p.translate(r.topLeft());
    draw(p);
    p.restore();
}

/// A raised (or, pressed, sunken) button face of w × h at (x, y).
void Bevel(QPainter& p, QRect r, bool pressed, QColor face = kButtonFace)
{
    // Leaves its last edge colour as the pen, so callers choose a pen before drawing a label.
    // Right and bottom edges lie inside r, since a QRect's right() is x + width - 1.
    p.fillRect(r, face);
    const QColor light = pressed ? face.darker(160) : QColor(250, 250, 250);
    const QColor dark = pressed ? QColor(250, 250, 250) : face.darker(170);
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

/// Writes the mask of the picture part (x, y, w, h) into (mx, my): black where the
/// picture shows something, white elsewhere.
void MaskFrom(QImage& img, QRect part, QPoint maskAt)
{
    // Only the colour bytes are tested, so opaque black is empty and even qRgb(0, 0, 1) is shown.
    // This needs a black background: on a coloured canvas the whole part would turn black. Shapes
    // that want a solid mask must use near-black, not black, for their dark parts.
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) {
            const bool shown = (img.pixel(part.x() + x, part.y() + y) & 0xFFFFFFu) != 0;
            img.setPixel(maskAt.x() + x, maskAt.y() + y, shown ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
}

// ---- tool bar ----

void Arrow(QPainter& p, QPointF from, QPointF to, QColor c, double w = 2)
{
    // from and to must differ, as the direction is divided by the length. The head is built round
    // `to`: from (3, 10) to (14, 10) the tip is (16, 10) and the base corners are (10, 13.5) and
    // (10, 6.5). It leaves no pen and the brush in c, so a caller that draws lines next sets its
    // pen again.
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({to + u * 2, to - u * 4 + n * 3.5, to - u * 4 - n * 3.5}));
}

// The pole is 12 high and the cloth reaches x + 8.5, so a flag at x 12 runs just past a 20-pixel
// cell and At clips it. Like Arrow it leaves no pen set.
void Flag(QPainter& p, double x, double y, QColor c)
{
    p.setPen(QPen(kInk, 1.2));
    p.drawLine(QPointF(x, y), QPointF(x, y + 12));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(x + 0.5, y, 8, 6));
}

// Moves the origin to c and scales by s, so s is the number of pixels per path unit: with s 8 a
// point one unit from the centre lands 8 pixels away. The state is restored, so the caller's pen
// and brush survive.
void Silhouette(QPainter& p, int picture, QPointF c, double s, QColor colour, bool side = true)
{
    p.save();
    p.translate(c);
    p.scale(s, s);
    p.fillPath(side ? SideShape(LookOfPicture(picture)) : TopShape(LookOfPicture(picture)), colour);
    p.restore();
}

// The index is the cell in the strip, so order matters. Each glyph draws from (0, 0) in 20 × 20
// and sets its own pen and brush, since ToolBar sets none. An entry left out would be an empty
// std::function, and calling that throws.
const std::array<Draw, 22> kToolGlyphs = {{
    [](QPainter& p) {  // emergency stop
        // The half step in the angle puts flat sides at the top, bottom, left and right: the first
        // corner is at 22.5 degrees, about (17.4, 13.1).
        QPolygonF oct;
        for (int k = 0; k < 8; ++k)
            oct << QPointF(10 + 8 * std::cos((k + 0.5) * M_PI / 4), 10 + 8 * std::sin((k + 0.5) * M_PI / 4));
        p.setPen(Qt::NoPen); p.setBrush(QColor(200, 30, 30)); p.drawPolygon(oct);
        p.setBrush(Qt::white); p.drawRect(QRectF(5, 8.5, 10, 3));
    },
    [](QPainter& p) {  // open a file
        p.setPen(QPen(kInk, 1)); p.setBrush(QColor(236, 196, 90));
        p.drawPolygon(QPolygonF({QPointF(2, 5), QPointF(8, 5), QPointF(10, 7), QPointF(17, 7), QPointF(17, 16), QPointF(2, 16)}));
        p.setBrush(QColor(250, 220, 130)); p.drawPolygon(QPolygonF({QPointF(4, 9), QPointF(19, 9), QPointF(17, 16), QPointF(2, 16)}));
    },
    [](QPainter& p) {  // options: a cog
        p.setPen(Qt::NoPen); p.setBrush(QColor(90, 96, 110));
        for (int k = 0; k < 8; ++k) {
            p.save(); p.translate(10, 10); p.rotate(k * 45); p.drawRect(QRectF(-1.8, -9, 3.6, 4)); p.restore();
        }
        p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
        p.setBrush(kButtonFace); p.drawEllipse(QPointF(10, 10), 2.5, 2.5);
    },
    [](QPainter& p) {  // sound on or off: a speaker
        p.setPen(Qt::NoPen); p.setBrush(kInk);
        p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(7, 8), QPointF(12, 3), QPointF(12, 17), QPointF(7, 12), QPointF(3, 12)}));
        p.setPen(QPen(kInk, 1.4)); p.setBrush(Qt::NoBrush);
        // Qt counts arcs in sixteenths of a degree from three o'clock, counter-clockwise, so -60
        // with a span of 120 gives a bow centred on the right.
        p.drawArc(QRectF(10, 5, 7, 10), -60 * 16, 120 * 16);
    },
    [](QPainter& p) { Flag(p, 4, 3, QColor(40, 90, 200)); Arrow(p, QPointF(14, 17), QPointF(14, 9), QColor(20, 140, 40)); p.setPen(QPen(QColor(20, 140, 40), 2)); p.drawLine(QPointF(10, 13), QPointF(18, 13)); },
    [](QPainter& p) { Flag(p, 4, 3, QColor(40, 90, 200)); p.setPen(QPen(kInk, 1.4)); p.setBrush(Qt::NoBrush); p.drawArc(QRectF(9, 8, 9, 9), 30 * 16, 280 * 16); },
    [](QPainter& p) { Flag(p, 4, 3, QColor(40, 90, 200)); p.setPen(QPen(QColor(200, 30, 30), 2.2)); p.drawLine(QPointF(10, 10), QPointF(17, 17)); p.drawLine(QPointF(17, 10), QPointF(10, 17)); },
    [](QPainter& p) { Arrow(p, QPointF(3, 10), QPointF(14, 10), kInk); p.setPen(QPen(QColor(200, 30, 30), 2.5)); p.drawLine(QPointF(17, 4), QPointF(17, 16)); },
    [](QPainter& p) { Silhouette(p, 44, QPointF(10, 12), 8, QColor(70, 80, 100)); Arrow(p, QPointF(10, 9), QPointF(10, 1), QColor(20, 140, 40)); },
    [](QPainter& p) { Silhouette(p, 44, QPointF(10, 8), 8, QColor(70, 80, 100)); Arrow(p, QPointF(10, 12), QPointF(10, 19), QColor(20, 140, 40)); },
    [](QPainter& p) { p.setPen(QPen(kInk, 1)); p.setBrush(Qt::white); p.drawRect(QRectF(3, 2, 14, 16));
                       for (int k = 0; k < 4; ++k) { p.fillRect(QRectF(5, 5 + 3.3 * k, 3, 2), QColor(40, 90, 200)); p.fillRect(QRectF(9, 5 + 3.3 * k, 6, 2), kInk); } },
    [](QPainter& p) { Flag(p, 2, 3, QColor(40, 90, 200)); Flag(p, 12, 6, QColor(200, 40, 40)); Arrow(p, QPointF(4, 17), QPointF(16, 17), QColor(20, 140, 40), 1.5); },
    [](QPainter& p) {  // battle: crossed blades
        p.setPen(QPen(QColor(80, 84, 96), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(16, 16)); p.drawLine(QPointF(17, 3), QPointF(4, 16));
        p.setPen(QPen(QColor(150, 100, 40), 3)); p.drawLine(QPointF(13, 17), QPointF(17, 13)); p.drawLine(QPointF(3, 13), QPointF(7, 17));
    },
    [](QPainter& p) { Flag(p, 12, 3, QColor(40, 90, 200)); Arrow(p, QPointF(12, 14), QPointF(2, 14), QColor(200, 110, 20)); },
    [](QPainter& p) { Arrow(p, QPointF(2, 10), QPointF(12, 10), kInk); p.setPen(Qt::NoPen); p.setBrush(QColor(40, 90, 200)); p.drawEllipse(QPointF(16, 10), 3, 3); },
    [](QPainter& p) { p.setPen(QPen(QColor(20, 120, 160), 2)); p.setBrush(Qt::NoBrush); p.drawArc(QRectF(3, 3, 14, 14), 20 * 16, 150 * 16); p.drawArc(QRectF(3, 3, 14, 14), 200 * 16, 150 * 16);
                       // These arrows are about two pixels long and mainly turn the head, which
                       // covers the line. They come last because Arrow replaces the pen and brush
                       // of the arcs.
                       Arrow(p, QPointF(4, 7), QPointF(3.5, 9), QColor(20, 120, 160)); Arrow(p, QPointF(16, 13), QPointF(16.5, 11), QColor(20, 120, 160)); },
    [](QPainter& p) { p.setPen(Qt::NoPen); p.setBrush(QColor(180, 150, 60)); p.drawRoundedRect(QRectF(7, 3, 6, 13), 3, 3); p.setBrush(QColor(110, 90, 40)); p.drawRect(QRectF(7, 13, 6, 4)); },
    [](QPainter& p) { p.setPen(Qt::NoPen); p.setBrush(QColor(50, 56, 66)); p.drawEllipse(QRectF(5, 6, 10, 12)); p.drawRect(QRectF(7, 2, 6, 3)); p.setBrush(QColor(230, 120, 30)); p.drawEllipse(QPointF(15, 4), 2, 2); },
    [](QPainter& p) { p.fillRect(QRectF(3, 11, 14, 7), QColor(150, 130, 110)); p.fillRect(QRectF(5, 13, 3, 5), kInk); Flag(p, 10, 1, QColor(200, 40, 40)); },
    [](QPainter& p) { p.setPen(Qt::NoPen); p.setBrush(QColor(200, 30, 30)); p.drawRect(QRectF(5, 4, 3.5, 12)); p.drawRect(QRectF(11.5, 4, 3.5, 12)); },
    [](QPainter& p) {  // end the player's action: a tick
        p.setPen(QPen(QColor(20, 140, 40), 3, Qt::SolidLine, Qt::RoundCap)); p.drawPolyline(QPolygonF({QPointF(4, 10), QPointF(8, 15), QPointF(16, 4)}));
    },
    [](QPainter& p) {  // end after the computer's action: a screen and a tick
        p.setPen(QPen(kInk, 1)); p.setBrush(QColor(60, 110, 170)); p.drawRect(QRectF(2, 3, 12, 9)); p.fillRect(QRectF(6, 12, 4, 3), kInk);
        p.setPen(QPen(QColor(20, 140, 40), 2.5, Qt::SolidLine, Qt::RoundCap)); p.drawPolyline(QPolygonF({QPointF(10, 14), QPointF(13, 17), QPointF(18, 9)}));
    },
}};

QImage ToolBar()
{
    // The 22 here and in the loop is the length of kToolGlyphs; a new tool changes all three
    // places.
    QImage img = Canvas(20 * 22, 20, kButtonFace);
    QPainter p(&img);
    Prepare(p, true);
    for (int i = 0; i < 22; ++i)
        At(p, QRect(20 * i, 0, 20, 20), kToolGlyphs[size_t(i)]);
    return img;
}

// ---- small strips ----

QImage LineButtons()
{
    // Rows by button: y 0 size, 18 view mode, 36 line-map kind, 54 unused, 72 contents, 90 redraw.
    const char* labels[] = {"サイズ", "表示", "種類", "", "内容", "再描画"};
    QImage img = Canvas(96, 108, kButtonFace);
    QPainter p(&img);
    p.setFont(UiFont(11));
    for (int row = 0; row < 6; ++row)
        for (int pressed = 0; pressed < 2; ++pressed) {
            const QRect r(48 * pressed, 18 * row, 48, 18);
            Bevel(p, r.adjusted(0, 0, -1, -1), pressed);
            p.setPen(kInk);
            // The pressed flag doubles as an offset of one pixel, so the label sinks with the
            // face.
            p.drawText(r.translated(pressed, pressed), Qt::AlignCenter, QString::fromUtf8(labels[row]));
        }
    return img;
}

/// 3 × 5 digits: each row of a glyph as three bits.
constexpr std::array<std::array<uint8_t, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

// Bit 2 is the left column, hence the shift by 2 - b: row 1 of the digit 1 is 6, binary 110, and
// lights x and x + 1. Only lit pixels are written. d indexes the table unchecked and must be 0 to
// 9.
void PutDigit(QImage& img, int x, int y, int d, QRgb c)
{
    for (int r = 0; r < 5; ++r)
        for (int b = 0; b < 3; ++b)
            if (kDigits[size_t(d)][size_t(r)] >> (2 - b) & 1)
                img.setPixel(x + b, y + r, c);
}

// Rows 0 to 9 hold the pictures and rows 10 to 19 their masks. Cells 0 to 9 are single digits, 10
// is the number ten, and 11 to 13 are state marks.
QImage Digits()
{
    QImage img = Canvas(112, 20);
    const QRgb back = qRgb(40, 44, 52);
    const QRgb white = qRgb(255, 255, 255);
    for (int cell = 0; cell < 14; ++cell) {
        const int x = 8 * cell;
        // One painter per cell, since the digit branch must end it before PutDigit writes into the
        // image.
        QPainter p(&img);
        if (cell <= 10) {
            const bool two = cell == 10;
            // Two digits need the full 8 pixels: the 1 takes columns 0 to 2 and the 0 columns 4 to
            // 6. One digit sits in columns 2 to 4 of a 6-pixel box. The box colour is not black,
            // so the mask covers the whole box.
            p.fillRect(QRect(x + (two ? 0 : 1), 1, two ? 8 : 6, 8), QColor(back));
            p.end();
            if (two) {
                PutDigit(img, x, 2, 1, white);
                PutDigit(img, x + 4, 2, 0, white);
            } else {
                PutDigit(img, x + 2, 2, cell, white);
            }
        } else if (cell == 11) {  // no actions left: a red cross
            p.setPen(QPen(QColor(230, 40, 30), 2));
            p.drawLine(x + 1, 2, x + 6, 7);
            p.drawLine(x + 6, 2, x + 1, 7);
        } else if (cell == 12) {  // carrying a troop: a crate in 8 × 8 from y 1
            p.fillRect(QRect(x, 1, 8, 8), QColor(60, 50, 30));
            p.fillRect(QRect(x + 1, 2, 6, 6), QColor(230, 190, 90));
            p.fillRect(QRect(x + 1, 4, 6, 1), QColor(120, 90, 40));
        } else {  // no move points left: a blue bar
            p.fillRect(QRect(x + 1, 3, 6, 4), QColor(20, 30, 60));
            p.fillRect(QRect(x + 2, 4, 4, 2), QColor(80, 150, 250));
        }
    }
    MaskFrom(img, QRect(0, 0, 112, 10), QPoint(0, 10));
    return img;
}

// k starts at 1 because slot 0 of both rows is kept for the mask: squares are 8 apart at y 10,
// flags 10 apart at y 18. The last flag's cell ends at x 89, the last column of the strip.
QImage ViewItems()
{
    QImage img = Canvas(90, 29);
    QPainter p(&img);
    for (int k = 1; k <= 8; ++k) {
        // The border is a very dark grey rather than black, because MaskFrom would take black for
        // empty.
        p.fillRect(QRect(8 * k, 10, 8, 7), QColor(16, 16, 16).lighter(110));
        p.fillRect(QRect(8 * k + 1, 11, 6, 5), CampQColor(k));
        p.fillRect(QRect(10 * k, 18, 1, 11), QColor(60, 50, 40));
        p.fillRect(QRect(10 * k + 1, 18, 8, 6), QColor(20, 20, 20).lighter(120));
        p.fillRect(QRect(10 * k + 2, 19, 6, 4), CampQColor(k));
    }
    p.end();
    // Masks at x 0: the shape of a camp square and of a flag.
    MaskFrom(img, QRect(8, 10, 8, 7), QPoint(0, 10));
    MaskFrom(img, QRect(10, 18, 10, 11), QPoint(0, 18));
    return img;
}

/// 14 flags of the weapon series, each our own design, in a cell of cw × h.
QImage Flags(int cw, int h)
{
    QImage img = Canvas(14 * cw, h, QColor(192, 192, 192));
    QPainter p(&img);
    Prepare(p, true);
    const QColor palette[] = {QColor(200, 30, 40), QColor(30, 60, 150), QColor(250, 250, 250), QColor(20, 120, 60),
                              QColor(240, 190, 30), QColor(20, 20, 20), QColor(110, 170, 230), QColor(120, 40, 120)};
    for (int f = 0; f < 14; ++f) {
        // The half-pixel offset puts the one-pixel outline squarely on pixels. At 16 × 12 it
        // covers columns 0 to 14 and rows 0 to 10, leaving the last column and row as a gap.
        const QRectF r(f * cw + 0.5, 0.5, cw - 2, h - 2);
        // The hash depends on f alone, so a flag has the same colours at all three sizes. Bits 0
        // to 2, 3 to 5 and 6 to 8 pick the field, the band and the emblem.
        const uint32_t s = Hash(uint32_t(f), 14);
        const QColor a = palette[s % 8];
        // If the band would match the field it moves three entries on, so they always differ:
        // entry 6 gives (6 + 3) % 8 = 1.
        QColor b = palette[(s >> 3) % 8];
        if (b == a)
            b = palette[(s % 8 + 3) % 8];
        const QColor c = palette[(s >> 6) % 8];
        p.fillRect(r, a);
        switch (f % 5) {
        case 0: p.fillRect(QRectF(r.x(), r.y() + r.height() / 3, r.width(), r.height() / 3), b); break;
        case 1: p.fillRect(QRectF(r.x() + r.width() / 3, r.y(), r.width() / 3, r.height()), b); break;
        case 2: p.fillRect(QRectF(r.x(), r.y(), r.width() * 0.4, r.height()), b); break;
        case 3:
            p.fillRect(QRectF(r.x() + r.width() * 0.3, r.y(), r.width() * 0.15, r.height()), b);
            p.fillRect(QRectF(r.x(), r.y() + r.height() * 0.42, r.width(), r.height() * 0.16), b);
            break;
        default: p.fillRect(QRectF(r.x(), r.y() + r.height() / 2, r.width(), r.height() / 2), b); break;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(c == a || c == b ? palette[(s + 5) % 8] : c);
        p.drawEllipse(r.center(), r.height() * 0.2, r.height() * 0.2);
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
    return img;
}

/// Cargo and carrier-slot marks: mark m is a class mask (bit 0 high air, 1 low air,
/// 2 helicopter, 3 vehicle, 4 infantry, 5 surface ship, 6 submarine) and shows each class
/// whose bit is set, smaller the more there are. 128 marks, 16 a row.
QImage CarryMarks()
{
    constexpr int kMarks = 128;
    const QColor back(228, 232, 236);
    QImage img = Canvas(16 * 16 + 1, 16 * (kMarks / 16) + 1, back);
    QPainter p(&img);
    Prepare(p, true);
    const int pictures[] = {2, 3, 16, 21, 34, 49, 47};  // one design of each class
    const QColor ink[] = {QColor(30, 60, 150), QColor(30, 60, 150), QColor(30, 90, 140), QColor(60, 80, 30),
                          QColor(60, 80, 30), QColor(20, 50, 100), QColor(20, 40, 70)};
    // Mark 0 has no class bit and stays a plain cell; skipping it also means the class list is
    // never empty below.
    for (int m = 1; m < kMarks; ++m) {
        std::vector<int> classes;
        for (int c = 0; c < 7; ++c)
            if (m >> c & 1)
                classes.push_back(c);
        const QRectF cell(16 * (m % 16) + 1, 16 * (m / 16) + 1, 15, 15);
        // Gives a grid of 1, 2 or 3 columns, with steps of 15, 7.5 or 5 pixels. For m = 25 the
        // bits 0, 3 and 4 are set, so there are two columns and the third symbol goes to column 0,
        // row 1, centred at (3.75, 11.25) in the cell area.
        const int across = classes.size() == 1 ? 1 : classes.size() <= 4 ? 2 : 3;
        const double step = cell.width() / across;
        for (size_t i = 0; i < classes.size(); ++i) {
            const QPointF centre = cell.topLeft() + QPointF(step * (int(i) % across + 0.5), step * (int(i) / across + 0.5));
            const UnitLook look = LookOfPicture(pictures[classes[i]]);
            // A half-size of 0.47 steps leaves a small gap between symbols. Domain 0 is drawn from
            // above, the others from the side.
            Silhouette(p, pictures[classes[i]], centre, step * 0.47, ink[classes[i]], DomainOf(look.kind) != 0);
        }
    }
    p.end();
    // Keep column 0 and row 0 of every cell clear: reads take 17 pixels.
    for (int y = 0; y < img.height(); y += 16)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, back.rgb());
    // The sheet is 257 wide, so this also clears column 256, which a 17-pixel read of the last
    // cell in a row reaches.
    for (int x = 0; x < img.width(); x += 16)
        for (int y = 0; y < img.height(); ++y)
            img.setPixel(x, y, back.rgb());
    return img;
}

// Entry 0 is empty so that the index equals the skill number, which runs from 1 to 12.
const std::array<Draw, 13> kSkillGlyphs = {{
    [](QPainter&) {},
    [](QPainter& p) { Silhouette(p, 1, QPointF(10, 8), 7, QColor(40, 70, 160), false); Arrow(p, QPointF(10, 18), QPointF(10, 13), QColor(200, 40, 30), 1.5); },
    [](QPainter& p) { Silhouette(p, 21, QPointF(10, 11), 8, QColor(70, 90, 40)); },
    [](QPainter& p) { Silhouette(p, 49, QPointF(10, 11), 8.5, QColor(40, 60, 90)); },
    [](QPainter& p) { p.fillRect(QRect(1, 6, 18, 14), QColor(60, 120, 200)); Silhouette(p, 47, QPointF(10, 11), 8, QColor(20, 30, 50)); },
    [](QPainter& p) { p.setPen(Qt::NoPen); p.setBrush(QColor(60, 120, 60));
                       p.drawPolygon(QPolygonF({QPointF(10, 2), QPointF(17, 5), QPointF(16, 12), QPointF(10, 18), QPointF(4, 12), QPointF(3, 5)})); },
    [](QPainter& p) { p.setPen(QPen(kInk, 1.3)); p.setBrush(Qt::white); p.drawEllipse(QRectF(2, 6, 16, 8)); p.setBrush(QColor(40, 90, 160)); p.drawEllipse(QPointF(10, 10), 3, 3); },
    [](QPainter& p) { p.setPen(Qt::NoPen); p.setBrush(QColor(240, 190, 20));
                       p.drawPolygon(QPolygonF({QPointF(12, 1), QPointF(4, 11), QPointF(9, 11), QPointF(7, 19), QPointF(16, 8), QPointF(11, 8)})); },
    [](QPainter& p) { p.fillRect(QRect(8, 3, 4, 14), QColor(200, 40, 40)); p.fillRect(QRect(3, 8, 14, 4), QColor(200, 40, 40)); },
    [](QPainter& p) { Arrow(p, QPointF(2, 10), QPointF(15, 10), QColor(40, 120, 60), 3); },
    [](QPainter& p) { p.setPen(Qt::NoPen); p.setBrush(QColor(40, 40, 40));
                       QPainterPath drop; drop.moveTo(10, 2); drop.cubicTo(16, 10, 16, 18, 10, 18); drop.cubicTo(4, 18, 4, 10, 10, 2); p.drawPath(drop); },
    [](QPainter& p) { p.setPen(QPen(QColor(200, 40, 30), 1.6)); p.setBrush(Qt::NoBrush); p.drawEllipse(QPointF(10, 10), 7, 7); p.drawEllipse(QPointF(10, 10), 2.5, 2.5);
                       p.drawLine(QPointF(10, 1), QPointF(10, 5)); p.drawLine(QPointF(10, 15), QPointF(10, 19)); },
    [](QPainter& p) { QPolygonF star; for (int k = 0; k < 10; ++k) { const double r = k % 2 ? 3.5 : 8.5; const double a = -M_PI / 2 + k * M_PI / 5; star << QPointF(10 + r * std::cos(a), 10.5 + r * std::sin(a)); }
                       // The ten corners alternate between radius 8.5 and 3.5, 36 degrees apart.
                       // They start at -90 degrees, which is the top because y grows downward.
                       p.setPen(Qt::NoPen); p.setBrush(QColor(230, 180, 30)); p.drawPolygon(star); },
}};

QImage SkillIcons()
{
    QImage img = Canvas(260, 20, QColor(232, 228, 214));
    QPainter p(&img);
    Prepare(p, true);
    for (int n = 1; n <= 12; ++n) {
        p.setPen(QColor(150, 140, 120));
        p.setBrush(Qt::NoBrush);
        p.drawRect(20 * n, 0, 19, 19);
        At(p, QRect(20 * n, 0, 20, 20), kSkillGlyphs[size_t(n)]);
    }
    return img;
}

/// Replay buttons by cell (source x / 32): 0 play, 1 finish, 2 stop, 3 play slowly,
/// 4 back to the start, 7 play fast; the other cells are spare.
const std::array<Draw, 10> kReplayGlyphs = {{
    [](QPainter& p) { p.drawPolygon(QPolygonF({QPointF(22, 12), QPointF(11, 5), QPointF(11, 19)})); },
    [](QPainter& p) {  // finish: a chequered flag
        p.fillRect(QRectF(8, 4, 1.5, 16), kInk);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                p.fillRect(QRectF(9.5 + 3.5 * c, 4 + 3 * r, 3.5, 3), (r + c) % 2 ? QColor(250, 250, 250) : kInk);
    },
    [](QPainter& p) { p.fillRect(QRectF(10, 6, 4, 12), kInk); p.fillRect(QRectF(18, 6, 4, 12), kInk); },
    [](QPainter& p) {  // slowly: an outlined play mark
        p.setPen(QPen(kInk, 1.6)); p.setBrush(Qt::NoBrush); p.drawPolygon(QPolygonF({QPointF(22, 12), QPointF(11, 5), QPointF(11, 19)}));
    },
    [](QPainter& p) { p.fillRect(QRectF(8, 6, 2, 12), kInk); p.drawPolygon(QPolygonF({QPointF(10, 12), QPointF(18, 6), QPointF(18, 18)})); p.drawPolygon(QPolygonF({QPointF(17, 12), QPointF(25, 6), QPointF(25, 18)})); },
    [](QPainter&) {},
    [](QPainter&) {},
    [](QPainter& p) { p.drawPolygon(QPolygonF({QPointF(17, 12), QPointF(8, 6), QPointF(8, 18)})); p.drawPolygon(QPolygonF({QPointF(26, 12), QPointF(17, 6), QPointF(17, 18)})); },
    [](QPainter&) {},
    [](QPainter&) {},
}};

// Each row is one look and each column one button. The spare cells 5, 6, 8 and 9 get a bevel with
// no mark.
QImage ReplayButtons()
{
    QImage img = Canvas(320, 72, kButtonFace);
    QPainter p(&img);
    Prepare(p, true);
    for (int look = 0; look < 3; ++look)  // 0 normal, 1 current, 2 pressed
        for (int b = 0; b < 10; ++b) {
            const QRect r(32 * b, 24 * look, 32, 24);
            Bevel(p, r.adjusted(0, 0, -1, -1), look == 2, look == 1 ? QColor(200, 220, 160) : kButtonFace);
            // Set after Bevel, which leaves an edge pen behind; the play glyphs call drawPolygon
            // without choosing a pen or brush.
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            At(p, r.translated(look == 2 ? 1 : 0, look == 2 ? 1 : 0), kReplayGlyphs[size_t(b)]);
        }
    return img;
}

// Each 8-pixel step holds a pip 4 wide and, right of it, its mask. The pip fills y 2 to 13, so the
// mask is white in the two rows above and below.
QImage AmmoPips()
{
    QImage img = Canvas(88, 16);
    QPainter p(&img);
    const QColor kinds[] = {QColor(230, 200, 60), QColor(230, 120, 40), QColor(210, 60, 50), QColor(90, 180, 230),
                            QColor(120, 210, 90), QColor(220, 220, 220), QColor(200, 120, 220), QColor(250, 170, 170),
                            QColor(160, 160, 100), QColor(100, 140, 240), QColor(240, 240, 120)};
    for (int g = 0; g < 11; ++g) {
        p.fillRect(QRect(8 * g, 2, 4, 12), kinds[g].darker(170));
        p.fillRect(QRect(8 * g + 1, 3, 2, 10), kinds[g]);
        p.fillRect(QRect(8 * g + 1, 2, 2, 1), kinds[g].lighter(130));
    }
    p.end();
    for (int g = 0; g < 11; ++g)
        MaskFrom(img, QRect(8 * g, 0, 4, 16), QPoint(8 * g + 4, 0));
    return img;
}

QImage Bursts(int s)
{
    QImage img = Canvas(8 * s, s);
    QPainter p(&img);
    Prepare(p, true);
    for (int f = 0; f < 8; ++f) {
        const double t = f / 7.0;
        const QPointF c(f * s + s / 2.0, s / 2.0);
        // The square root makes the burst grow fast at first: at s 48 the radius is 5.8 in frame
        // 0, 12.3 in frame 1 and 23.0 in frame 7, just inside the half cell of 24.
        const double r = s * (0.12 + 0.36 * std::sqrt(t));
        QRadialGradient g(c, r);
        g.setColorAt(0, Mix(QColor(255, 255, 210), QColor(120, 110, 100), t));
        g.setColorAt(0.6, Mix(QColor(255, 150, 30), QColor(80, 70, 64), t));
        g.setColorAt(1, QColor(0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, r, r);
        // Only frames 0 to 3 get rays. No clip is set here, and a ray ends at 1.35 r: 0.48 s from
        // the centre in frame 3, but 0.53 s in frame 4, past the cell's edge.
        p.setPen(QPen(QColor(255, 220, 120), std::max(1.0, s / 16.0)));
        if (f < 4)
            for (int k = 0; k < 8; ++k) {
                const double a = k * M_PI / 4 + f * 0.3;
                p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r, c + QPointF(std::cos(a), std::sin(a)) * r * 1.35);
            }
    }
    return img;
}

QImage DestroyedCross()
{
    QImage img = Canvas(16, 16);
    QPainter p(&img);
    Prepare(p, true);
    p.setPen(QPen(QColor(170, 170, 170), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 3), QPointF(13, 13));
    p.drawLine(QPointF(13, 3), QPointF(3, 13));
    return img;
}

// The rows are normal, pressed and highlighted, so looks 1 and 2 mean the reverse of those in
// ReplayButtons.
QImage WorldButtons()
{
    const char* labels[] = {"地形", "領土", "軍団", "評価", "接続", "サイズ"};
    QImage img = Canvas(240, 54, kButtonFace);
    QPainter p(&img);
    p.setFont(UiFont(11));
    for (int look = 0; look < 3; ++look)
        for (int i = 0; i < 6; ++i) {
            const QRect r(40 * i, 18 * look, 40, 18);
            Bevel(p, r.adjusted(0, 0, -1, -1), look == 1, look == 2 ? QColor(236, 220, 150) : kButtonFace);
            p.setPen(kInk);
            p.drawText(r.translated(look == 1, look == 1), Qt::AlignCenter, QString::fromUtf8(labels[i]));
        }
    return img;
}

// d turns the upward arrow clockwise in quarter turns: 0 up, 1 right, 2 down, 3 left. r picks one
// of three colours and has no range check.
void LinkArrow(QPainter& p, QRect cell, int d, int r)
{
    const QColor colours[] = {QColor(80, 160, 240), QColor(120, 200, 90), QColor(240, 200, 80)};
    p.save();
    // QRect's center() is a whole pixel, x + 15 in a 31-pixel cell; the extra half moves the pivot
    // to the true middle, so all four directions keep the same margins.
    p.translate(QPointF(cell.center()) + QPointF(0.5, 0.5));
    p.rotate(d * 90.0);
    p.setPen(Qt::NoPen);
    p.setBrush(colours[r]);
    p.drawPolygon(QPolygonF({QPointF(0, -14), QPointF(7, -5), QPointF(3, -5), QPointF(3, 2), QPointF(-3, 2), QPointF(-3, -5), QPointF(-7, -5)}));
    p.restore();
}

// Slot 0 of the flag and triangle rows holds a mask, so the pictures start at k = 1. The places
// are fixed and the masks at the end read the same coordinates, so moving a picture means moving
// its MaskFrom call too.
QImage WorldMarks()
{
    QImage img = Canvas(256, 224);
    QPainter p(&img);
    Prepare(p, false);
    const auto flag = [&](int x, int y, int w, int h, QColor c) {
        p.fillRect(QRect(x, y, 1, h), QColor(40, 40, 40));
        p.fillRect(QRect(x + 1, y, w - 2, h - 2), c.darker(150));
        p.fillRect(QRect(x + 2, y + 1, w - 4, h - 4), c);
    };
    const auto campOr = [&](int k) { return k == 9 ? QColor(250, 250, 250) : CampQColor(k); };
    for (int k = 1; k <= 9; ++k) {
        flag(10 * k, 10, 10, 8, campOr(k));
        flag(130 + 10 * k, 1, 10, 8, campOr(k).lighter(130));
        p.fillRect(QRect(130 + 10 * k + 2, 7, 6, 1), Qt::white);  // the selected flag carries a white band
    }
    for (int k = 1; k <= 8; ++k) {
        p.setPen(Qt::NoPen);
        p.setBrush(CampQColor(k));
        p.drawPolygon(QPolygon({QPoint(100 + 10 * k + 1, 19), QPoint(100 + 10 * k + 8, 19), QPoint(100 + 10 * k + 5, 25)}));
    }
    const auto airfield = [&](int x, int y, QColor c) {
        p.fillRect(QRect(x + 1, y + 1, 11, 10), c.darker(160));
        p.fillRect(QRect(x + 2, y + 2, 9, 8), c);
        p.fillRect(QRect(x + 3, y + 5, 7, 2), Qt::white);
        p.fillRect(QRect(x + 6, y + 3, 1, 6), Qt::white);
    };
    const auto port = [&](int x, int y, QColor c) {
        p.fillRect(QRect(x + 1, y + 1, 11, 10), c.darker(160));
        p.fillRect(QRect(x + 2, y + 2, 9, 8), c);
        p.fillRect(QRect(x + 6, y + 3, 1, 6), Qt::white);
        p.fillRect(QRect(x + 4, y + 4, 5, 1), Qt::white);
        p.fillRect(QRect(x + 3, y + 8, 7, 1), Qt::white);
    };
    // The masks are taken from this grey pair; the coloured marks at y 200 and 212 have the same
    // outlines.
    airfield(213, 10, QColor(150, 150, 150));
    port(239, 10, QColor(150, 150, 150));
    for (int k = 1; k <= 8; ++k) {
        airfield(13 * k, 200, CampQColor(k));
        port(13 * k, 212, CampQColor(k));
    }
    // Each mark takes 64 × 32: the picture in the left 31 pixels and its mask 32 to the right.
    // Columns are directions, rows are colours.
    for (int r = 0; r < 3; ++r)
        for (int d = 0; d < 4; ++d)
            LinkArrow(p, QRect(64 * d, 32 + 32 * r, 31, 31), d, r);
    // Fog: grey hatching; contest: crossed red lines.
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 31; ++x)
            if ((x + y) % 4 == 0)
                img.setPixel(96 + x, 128 + y, qRgb(150, 150, 160));
    p.setPen(QPen(QColor(230, 40, 30), 3));
    p.drawLine(226, 130, 252, 156);
    p.drawLine(252, 130, 226, 156);
    const QColor weather[] = {QColor(250, 200, 40), QColor(170, 170, 180), QColor(90, 130, 220), QColor(240, 240, 250)};
    for (int w = 0; w < 4; ++w) {
        const QRect r(160 + 20 * w, 160, 20, 20);
        p.fillRect(r, QColor(60, 70, 90));
        p.setPen(Qt::NoPen);
        p.setBrush(weather[w]);
        // Weather 0 is a round disc and the others share a wide ellipse; 2 adds three streaks
        // below it and 3 adds three dots.
        if (w == 0)
            p.drawEllipse(r.center(), 6, 6);
        else
            p.drawEllipse(QRect(r.x() + 3, r.y() + 5, 14, 8));
        if (w == 2)
            for (int k = 0; k < 3; ++k)
                p.fillRect(QRect(r.x() + 5 + 4 * k, r.y() + 14, 1, 4), weather[w]);
        if (w == 3)
            for (int k = 0; k < 3; ++k)
                p.fillRect(QRect(r.x() + 5 + 4 * k, r.y() + 15, 2, 2), weather[w]);
    }
    p.setFont(UiFont(15, true));
    const char* grades[] = {"A", "B", "C", "D", "E"};
    for (int g = 0; g < 5; ++g) {
        p.setPen(QColor(255, 236, 120));
        p.drawText(QRect(20 * g, 180, 20, 20), Qt::AlignCenter, grades[g]);
    }
    p.end();
    // Masks: black inside the shapes, white outside, at their own places.
    MaskFrom(img, QRect(10, 10, 10, 8), QPoint(0, 10));
    MaskFrom(img, QRect(110, 19, 10, 7), QPoint(100, 19));
    MaskFrom(img, QRect(213, 10, 13, 12), QPoint(200, 10));
    MaskFrom(img, QRect(239, 10, 13, 12), QPoint(226, 10));
    for (int r = 0; r < 3; ++r)
        for (int d = 0; d < 4; ++d)
            MaskFrom(img, QRect(64 * d, 32 + 32 * r, 31, 31), QPoint(64 * d + 32, 32 + 32 * r));
    // Here and for the next mark the mask lies 32 pixels to the left of the picture, unlike the
    // arrows, where it lies to the right.
    MaskFrom(img, QRect(96, 128, 31, 31), QPoint(64, 128));
    MaskFrom(img, QRect(224, 128, 31, 31), QPoint(192, 128));
    for (int g = 0; g < 5; ++g)
        MaskFrom(img, QRect(20 * g, 180, 20, 20), QPoint(100 + 20 * g, 180));
    return img;
}

QImage PageGlyphs()
{
    QImage img = Canvas(40, 20, kButtonFace);
    QPainter p(&img);
    Prepare(p, true);
    for (int pressed = 0; pressed < 2; ++pressed) {
        Bevel(p, QRect(20 * pressed, 0, 19, 19), pressed);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        // Adds 20 for the cell and 1 for the sunken look: the triangle's left corners are at x 7
        // raised and 28 pressed.
        const double o = 20 * pressed + pressed;
        p.drawPolygon(QPolygonF({QPointF(o + 7, 5 + pressed), QPointF(o + 14, 10 + pressed), QPointF(o + 7, 15 + pressed)}));
    }
    return img;
}

QImage Panel(int w, int h, QColor top, QColor bottom)
{
    QImage img = Canvas(w, h);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    p.setPen(top.lighter(130));
    // w - 1 and h - 1 keep the frame inside the picture, as drawRect's outline reaches one pixel
    // beyond the given width and height.
    p.drawRect(0, 0, w - 1, h - 1);
    return img;
}

QImage AntiMissileMark()
{
    QImage img = Canvas(28, 12, QColor(40, 60, 90));
    QPainter p(&img);
    Prepare(p, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 240, 240));
    p.drawRoundedRect(QRectF(3, 4.5, 14, 3), 1.5, 1.5);
    p.setBrush(QColor(230, 70, 40));
    p.drawPolygon(QPolygonF({QPointF(17, 3), QPointF(22, 6), QPointF(17, 9)}));
    p.setPen(QPen(QColor(120, 220, 120), 1.5));
    p.drawLine(QPointF(20, 1), QPointF(26, 11));
    return img;
}

QImage Pips()
{
    // Circles take two 8-pixel cells and bars one, so the pictures start at x 0, 16, 32 and 40.
    // The brush is switched off before each empty pip, while the pen stays the same.
    QImage img = Canvas(50, 16, QColor(236, 236, 230));
    QPainter p(&img);
    Prepare(p, true);
    p.setPen(QPen(QColor(40, 60, 40), 1));
    p.setBrush(QColor(220, 80, 40));
    p.drawEllipse(QRectF(1.5, 1.5, 12, 12));   // filled action pip at x 0
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(17.5, 1.5, 12, 12));  // empty action pip at x 16
    p.setBrush(QColor(40, 140, 220));
    p.drawRect(QRectF(32.5, 3.5, 5, 9));       // filled move pip at x 32
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(40.5, 3.5, 5, 9));       // empty move pip at x 40
    return img;
}

QImage AboutPicture()
{
    QImage img = Canvas(320, 200);
    QPainter p(&img);
    Prepare(p, true);
    QLinearGradient g(0, 0, 0, 200);
    g.setColorAt(0, QColor(30, 40, 80));
    g.setColorAt(1, QColor(180, 110, 70));
    p.fillRect(img.rect(), g);
    Silhouette(p, 1, QPointF(230, 50), 34, QColor(30, 30, 40));
    Silhouette(p, 21, QPointF(70, 170), 44, QColor(30, 30, 30));
    Silhouette(p, 50, QPointF(240, 170), 50, QColor(30, 30, 40));
    QFont f("DejaVu Sans");
    f.setPixelSize(40);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(250, 236, 200));
    p.drawText(QRect(0, 70, 320, 50), Qt::AlignCenter, "KORVALIS");
    f.setPixelSize(12);
    f.setBold(false);
    // The painter keeps its own copy of the font, so the changed size needs a second setFont.
    p.setFont(f);
    p.drawText(QRect(0, 116, 320, 20), Qt::AlignCenter, "Version 0.1");
    return img;
}

QImage ThinkBackground()
{
    QImage img = Panel(232, 136, QColor(40, 60, 90), QColor(14, 20, 36));
    QPainter p(&img);
    // The grid starts at 0, so its first lines cover the left and top of the frame drawn by Panel,
    // while the right and bottom stay visible.
    p.setPen(QColor(60, 90, 130));
    for (int x = 0; x < 232; x += 16)
        p.drawLine(x, 0, x, 135);
    for (int y = 0; y < 136; y += 16)
        p.drawLine(0, y, 231, y);
    return img;
}

QImage FaceFrame()
{
    QImage img = Canvas(84, 104, QColor(120, 100, 60));
    QPainter p(&img);
    // Leaves a 2-pixel border round an opening of 80 × 100, the size of a portrait from
    // FacePicture.
    p.fillRect(QRect(2, 2, 80, 100), Qt::black);
    return img;
}

QImage MenuBarItems()
{
    QImage img = Canvas(160, 16, kButtonFace);
    QPainter p(&img);
    // i % 2 is the pressed flag, so raised and pressed faces alternate in five pairs, each face 15
    // × 15 in a 16-pixel cell.
    for (int i = 0; i < 10; ++i)
        Bevel(p, QRect(16 * i, 0, 15, 15), i % 2);
    return img;
}

}  // namespace

// Draws every picture first, as the table is built before the loop, then writes them in table
// order and stops at the first failure.
bool BuildProgramStrips(ArtSink& sink)
{
    struct Item {
        const char* name;
        QImage image;
        // Left as a default QSize() for single images and for viewitembmp, whose rows use
        // different cell sizes.
        QSize cell;
    };
    const Item items[] = {
        {"106", ToolBar(), QSize(20, 20)},
        {"botton1", LineButtons(), QSize(48, 18)},
        {"suji8bmp", Digits(), QSize(8, 10)},
        {"viewitembmp", ViewItems(), QSize()},
        {"flagsbmp", Flags(16, 12), QSize(16, 12)},
        {"flagmbmp", Flags(24, 17), QSize(24, 17)},
        {"flaglbmp", Flags(32, 24), QSize(32, 24)},
        {"carrymark", CarryMarks(), QSize(16, 16)},
        {"ginoubmp", SkillIcons(), QSize(20, 20)},
        {"playbmp", ReplayButtons(), QSize(32, 24)},
        {"wepondbmp", AmmoPips(), QSize(4, 16)},
        {"deffacebmp", FacePicture(0), QSize()},
        {"pilot_flem", FaceFrame(), QSize()},
        {"MENUBEARITEM", MenuBarItems(), QSize(16, 16)},
        {"700", DestroyedCross(), QSize()},
        {"8100", Bursts(16), QSize(16, 16)},
        {"8101", Bursts(24), QSize(24, 24)},
        {"8102", Bursts(32), QSize(32, 32)},
        {"8103", Bursts(48), QSize(48, 48)},
        {"wmap_menu", WorldButtons(), QSize(40, 18)},
        {"wmap_mark", WorldMarks(), QSize(32, 32)},
        {"112", PageGlyphs(), QSize(20, 20)},
        {"117", Panel(240, 236, QColor(70, 80, 96), QColor(36, 40, 52)), QSize()},
        {"122", AntiMissileMark(), QSize()},
        {"124", ThinkBackground(), QSize()},
        {"160", AboutPicture(), QSize()},
        {"161", Pips(), QSize(8, 16)},
    };
    for (const Item& item : items)
        if (!sink.Write("program_strips", std::string(item.name) + ".bmp", item.image, BmpDepth::Rgb24, item.cell))
            return false;
    return true;
}

}  // namespace mkcontent
