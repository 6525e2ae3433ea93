// Cursors and window icons of the program, as PNG files with transparency; a cursor's
// hot spot is kept in the text field "hotspot" ("x,y").
#include <cmath>
#include <functional>
#include <string>

#include "tools/mkcontent/art_builders.h"
#include "tools/mkcontent/art_units.h"

namespace mkcontent {

namespace {

using Draw = std::function<void(QPainter&)>;
// Draws small pointer and icon pictures in code and hands them to the sink as PNG files. Each
// picture is a drawing callback: Cursor and Icon give it a transparent canvas with a smoothing
// painter, and DragCursor combines the shared arrow with a badge whose content the callback
// supplies. BuildCursorsAndIcons first draws a whole table of pictures and then writes it, cursors
// before icons. Symbols of units come from the shared shape functions, so they follow changes made
// there.
constexpr int kCursorSize = 32;
constexpr int kIconSize = 32;

// The fill is needed because a new QImage starts with undefined pixels.
QImage Transparent(int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

/// The arrow pointer shared by the drag cursors, its tip at (1, 1).
void Pointer(QPainter& p)
{
    // The first point is the tip, and DragCursor names the same (1, 1) as hot spot; move one and
    // the other must follow.
    const QPolygonF arrow({QPointF(1, 1), QPointF(1, 18), QPointF(5.5, 14), QPointF(8.5, 21), QPointF(11, 20),
                           QPointF(8, 13), QPointF(13.5, 13)});
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
}

/// A small badge at the pointer's lower right, showing what is dragged.
void Badge(QPainter& p, QColor c, const Draw& inner)
{
    // The half-pixel position makes the one-pixel outline fall on whole pixels, from 14 to 31,
    // just inside the 32-pixel canvas.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(14.5, 14.5, 16, 16), 3, 3);
    // The callback draws in the badge's own coordinates, 0 to 16 each way, and starts with the
    // black pen and the badge colour as brush. Restoring undoes its shift and whatever pen or
    // brush it set. Nothing clips it, so it has to stay inside by itself.
    p.save();
    p.translate(14.5, 14.5);
    inner(p);
    p.restore();
}

void SideSymbol(QPainter& p, int picture, QColor c)
{
    p.save();
    // Moves the origin close to the badge's middle before enlarging, so the shape is scaled about
    // that point and not about the corner.
    p.translate(8, 8.5);
    p.scale(6.5, 6.5);
    p.fillPath(SideShape(LookOfPicture(picture)), c);
    p.restore();
}

// The hot spot is only stored as text and does not affect the drawing, so the caller has to match
// it to the picture; (16, 16) is stored as "16,16".
QImage Cursor(const Draw& draw, QPoint hot)
{
    QImage img = Transparent(kCursorSize);
    QPainter p(&img);
    Prepare(p, true);
    draw(p);
    // Painting is finished before the text is attached and the image handed back.
    p.end();
    img.setText("hotspot", QString("%1,%2").arg(hot.x()).arg(hot.y()));
    return img;
}

// Capturing by reference is fine here because Cursor runs the callback before it returns.
QImage DragCursor(QColor badge, const Draw& inner)
{
    return Cursor([&](QPainter& p) { Pointer(p); Badge(p, badge, inner); }, QPoint(1, 1));
}

QImage Icon(const Draw& draw)
{
    QImage img = Transparent(kIconSize);
    QPainter p(&img);
    Prepare(p, true);
    draw(p);
    return img;
}

void IconBase(QPainter& p, QColor c)
{
    // Shades from a lighter top to a darker bottom. The gradient brush and dark pen stay set
    // afterwards, so an icon that draws outlines or polygons has to choose its own first.
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, c.lighter(130));
    g.setColorAt(1, c.darker(130));
    p.setPen(QPen(QColor(20, 24, 30), 1));
    p.setBrush(g);
    // With its one-pixel outline the plate covers 1 to 31, which leaves a clear pixel on each
    // side.
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
}

}  // namespace

bool BuildCursorsAndIcons(ArtSink& sink)
{
    const QColor light(250, 250, 240);
    struct Named {
        const char* name;
        QImage image;
    };
    const Named cursors[] = {
        {"nocopycur", Cursor([](QPainter& p) {
             // The same ring and bar are drawn twice, 5 wide in black and then 3 wide in red,
             // which leaves a black rim of one pixel on both sides.
             p.setPen(QPen(Qt::black, 5));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(16, 16), 11, 11);
             p.drawLine(QPointF(8.5, 8.5), QPointF(23.5, 23.5));
             p.setPen(QPen(QColor(220, 30, 30), 3));
             p.drawEllipse(QPointF(16, 16), 11, 11);
             p.drawLine(QPointF(8.5, 8.5), QPointF(23.5, 23.5));
         }, QPoint(16, 16))},
        {"dragdropcur", DragCursor(light, [](QPainter& p) { p.fillRect(QRectF(4, 4, 8, 8), QColor(90, 90, 90)); })},
        {"areamapcur", DragCursor(QColor(120, 170, 90), [](QPainter& p) {
             p.setPen(QPen(QColor(20, 40, 20), 1));
             // Three lines each way, at 4, 8 and 12, divide the badge into a map grid.
             for (int k = 1; k < 4; ++k) { p.drawLine(QPointF(4 * k, 2), QPointF(4 * k, 14)); p.drawLine(QPointF(2, 4 * k), QPointF(14, 4 * k)); }
         })},
        {"pointcur", Cursor([](QPainter& p) {
             // The wide white cross under the thin black one keeps the lines visible on dark and
             // light ground alike.
             p.setPen(QPen(Qt::white, 3));
             p.drawLine(16, 2, 16, 30); p.drawLine(2, 16, 30, 16);
             p.setPen(QPen(Qt::black, 1));
             p.drawLine(16, 2, 16, 30); p.drawLine(2, 16, 30, 16);
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(16, 16), 7, 7);
         }, QPoint(16, 16))},
        {"unitcur", DragCursor(light, [](QPainter& p) { SideSymbol(p, 21, QColor(60, 80, 40)); })},
        {"membercur", DragCursor(light, [](QPainter& p) { SideSymbol(p, 34, QColor(60, 80, 40)); })},
        {"campcur", DragCursor(light, [](QPainter& p) {
             p.fillRect(QRectF(4, 3, 1.5, 11), Qt::black);
             p.fillRect(QRectF(5.5, 3, 7, 5), QColor(200, 40, 40));
         })},
        {"hexcur", DragCursor(light, [](QPainter& p) {
             p.setPen(QPen(Qt::black, 1.2));
             p.setBrush(QColor(140, 190, 100));
             p.drawPolygon(QPolygonF({QPointF(8, 2), QPointF(14, 5), QPointF(14, 11), QPointF(8, 14), QPointF(2, 11), QPointF(2, 5)}));
         })},
        {"troopcur", DragCursor(QColor(80, 110, 200), [](QPainter& p) { SideSymbol(p, 21, Qt::white); })},
        {"divisioncur", DragCursor(light, [](QPainter& p) {
             p.fillRect(QRectF(3, 2, 1.5, 12), Qt::black);
             p.fillRect(QRectF(4.5, 2, 9, 6), QColor(40, 90, 200));
             p.fillRect(QRectF(6, 4, 6, 2), Qt::white);
         })},
        {"weaponcur", DragCursor(light, [](QPainter& p) {
             p.setPen(Qt::NoPen); p.setBrush(QColor(150, 130, 60));
             p.drawRoundedRect(QRectF(6, 2, 4, 11), 2, 2);
             p.setBrush(QColor(90, 70, 30)); p.drawRect(QRectF(6, 11, 4, 3));
         })},
        {"119", Cursor([](QPainter& p) {  // drag scroll: four arrows
             p.setPen(QPen(Qt::black, 1));
             p.setBrush(Qt::white);
             // One upward arrow is turned by 0, 90, 180 and 270 degrees about the centre. Saving
             // and restoring inside the loop keeps the turns from adding up. The shafts start 2
             // pixels from the centre, so the middle stays open.
             for (int k = 0; k < 4; ++k) {
                 p.save(); p.translate(16, 16); p.rotate(90 * k);
                 p.drawPolygon(QPolygonF({QPointF(0, -14), QPointF(6, -7), QPointF(2, -7), QPointF(2, -2), QPointF(-2, -2), QPointF(-2, -7), QPointF(-6, -7)}));
                 p.restore();
             }
         }, QPoint(16, 16))},
    };
    // The first failed write ends the build; files written before it remain.
    for (const Named& c : cursors)
        if (!sink.WritePng("cursors", std::string(c.name) + ".png", c.image))
            return false;
    const Named icons[] = {
        {"q7gameicon", Icon([&](QPainter& p) {
             IconBase(p, QColor(50, 70, 110));
             // Each shape has its own save and restore, otherwise the second would be placed and
             // scaled inside the first one's coordinates.
             p.save(); p.translate(16, 18); p.scale(12, 12); p.fillPath(SideShape(LookOfPicture(21)), light); p.restore();
             p.save(); p.translate(16, 8); p.scale(7, 7); p.fillPath(TopShape(LookOfPicture(1)), QColor(250, 200, 80)); p.restore();
         })},
        {"korvalico", Icon([&](QPainter& p) {
             IconBase(p, QColor(110, 60, 40));
             // Text drawing needs the Qt GUI application, so it must exist before this table is
             // built.
             QFont f("DejaVu Sans"); f.setPixelSize(22); f.setBold(true); p.setFont(f);
             p.setPen(light); p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, "K");
         })},
        {"Viewicon", Icon([&](QPainter& p) {
             IconBase(p, QColor(70, 120, 60));
             p.setPen(QPen(QColor(20, 40, 20), 1)); p.setBrush(QColor(140, 190, 100));
             for (int k = 0; k < 3; ++k)
                 p.drawPolygon(HexPolygon(4 + 8 * k + (k == 1 ? 0 : 0), 6 + (k % 2) * 8, 12, 12, 9));
         })},
        {"worldicon", Icon([&](QPainter& p) {
             IconBase(p, QColor(40, 80, 150));
             for (int y = 0; y < 4; ++y)
                 for (int x = 0; x < 4; ++x)
                     p.fillRect(QRectF(5 + 5.7 * x, 5 + 5.7 * y, 5, 5), CampQColor(1 + (x + 2 * y) % 8));
         })},
        {"fullicon", Icon([&](QPainter& p) {
             IconBase(p, QColor(90, 90, 100));
             p.fillRect(QRectF(6, 6, 20, 20), QColor(30, 40, 60));
             p.fillRect(QRectF(12, 12, 8, 8), QColor(250, 220, 90));
         })},
        {"listicon", Icon([&](QPainter& p) {
             IconBase(p, QColor(200, 200, 190));
             for (int k = 0; k < 5; ++k) {
                 p.fillRect(QRectF(6, 6 + 4.4 * k, 4, 3), CampQColor(1 + k));
                 p.fillRect(QRectF(12, 6 + 4.4 * k, 14, 3), QColor(40, 40, 50));
             }
         })},
        {"fighticon", Icon([&](QPainter& p) {
             IconBase(p, QColor(150, 40, 30));
             QRadialGradient g(QPointF(16, 16), 12);
             g.setColorAt(0, QColor(255, 250, 200)); g.setColorAt(1, QColor(240, 120, 20));
             p.setPen(Qt::NoPen); p.setBrush(g);
             QPolygonF burst;
             // Sixteen points, 22.5 degrees apart, alternate between radius 12 and 6 and give a
             // star of eight rays. The first lies at (28, 16), and the outer radius equals that of
             // the gradient.
             for (int k = 0; k < 16; ++k) { const double r = k % 2 ? 6 : 12; const double a = k * M_PI / 8; burst << QPointF(16 + r * std::cos(a), 16 + r * std::sin(a)); }
             p.drawPolygon(burst);
         })},
    };
    for (const Named& i : icons)
        if (!sink.WritePng("icons", std::string(i.name) + ".png", i.image))
            return false;
    return true;
}

}  // namespace mkcontent
