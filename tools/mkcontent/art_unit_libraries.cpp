// The troop icons (library UNITMK32) and the unit pictures of the real fight (LFIGHT32).
#include <cmath>
#include <string>

#include "tools/mkcontent/art_builders.h"
#include "tools/mkcontent/art_units.h"

namespace mkcontent {

namespace {

constexpr int kIconFrame = 32;   ///< one facing is 32 × 32
constexpr double kIconScale = 15.0;  ///< pixels per unit: the design square fills the frame
constexpr int kFacings = 6;      ///< 0 left, 1 up-left, 2 up-right, 3 right, 4 down-right, 5 down-left
constexpr double kFacingAngle[kFacings] = {180, 240, 300, 0, 60, 120};  ///< screen degrees, y down
constexpr int kQuadrantW = 48;   ///< a fight member picture is 48 × 32
constexpr int kQuadrantH = 32;

QImage Render(const QPainterPath& path, QSize size, const QTransform& place, bool stroke, double penWidth)
{
    QImage img(size, QImage::Format_Grayscale8);
    img.fill(0);
    QPainter p(&img);
    Prepare(p, true);
    p.setTransform(place);
    if (stroke) {
        p.setPen(QPen(Qt::white, penWidth));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    } else {
        p.fillPath(path, Qt::white);
    }
    return img;
}

bool On(const QImage& img, int x, int y)
{
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() && qGray(img.pixel(x, y)) >= 110;
}

QImage TroopIcon(const UnitLook& look)
{
    QImage icon = Canvas(kIconFrame * kFacings, 2 * kIconFrame, Qt::black);
    const QPainterPath shape = TopShape(look);
    const QPainterPath details = TopDetails(look);
    for (int f = 0; f < kFacings; ++f) {
        QTransform place;
        place.translate(kIconFrame / 2.0, kIconFrame / 2.0);
        place.rotate(kFacingAngle[f]);
        place.scale(kIconScale, kIconScale);
        const QImage fill = Render(shape, {kIconFrame, kIconFrame}, place, false, 0);
        const QImage lines = Render(details, {kIconFrame, kIconFrame}, place, true, 1.2 / kIconScale);
        for (int y = 0; y < kIconFrame; ++y)
            for (int x = 0; x < kIconFrame; ++x) {
                const bool inside = On(fill, x, y);
                const bool edge = inside && (!On(fill, x - 1, y) || !On(fill, x + 1, y) || !On(fill, x, y - 1) || !On(fill, x, y + 1));
                const bool detail = edge || (inside && On(lines, x, y));
                icon.setPixel(f * kIconFrame + x, y, inside ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
                // Details: black lines on white (drawn white on dark camps, black on bright ones).
                icon.setPixel(f * kIconFrame + x, kIconFrame + y, detail ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
    }
    return icon;
}

QColor BodyColour(int domain, int n)
{
    const QColor base[] = {QColor(168, 178, 190), QColor(112, 122, 74), QColor(132, 142, 154)};
    return base[domain].darker(100 + int(n % 3) * 6);
}

/// One member picture (image and mask) of w × h into `out` at (x, y), facing right or left.
void MemberPicture(QImage& out, int x, int y, const UnitLook& look, int n, bool faceRight)
{
    QTransform place;
    constexpr double kScale = 21.0;   ///< pixels per unit of the design square
    constexpr double kGroundY = 13.5; ///< where y = 0 of the design lands, so its ground is the bottom row
    // Aircraft fly in the middle of the picture; everything else stands on its bottom row.
    place.translate(x + kQuadrantW / 2.0, y + (DomainOf(look.kind) == 0 ? kQuadrantH / 2.0 + 2 : kGroundY));
    place.scale(faceRight ? kScale : -kScale, kScale);
    const QPainterPath shape = SideShape(look);
    QImage image = Canvas(out.width(), out.height(), Qt::black);
    {
        QPainter p(&image);
        Prepare(p, true);
        p.setClipRect(x, y, kQuadrantW, kQuadrantH);
        p.setTransform(place);
        const QColor body = BodyColour(DomainOf(look.kind), uint32_t(n));
        QLinearGradient shade(0, -1, 0, 1);
        shade.setColorAt(0, body.lighter(135));
        shade.setColorAt(1, body.darker(150));
        p.fillPath(shape, shade);
        p.setPen(QPen(body.darker(250), 1.0 / kScale));
        p.drawPath(SideDetails(look));
        p.setPen(QPen(QColor(24, 26, 28), 1.2 / kScale));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }
    for (int py = 0; py < kQuadrantH; ++py)
        for (int px = 0; px < kQuadrantW; ++px) {
            const QRgb c = image.pixel(x + px, y + py);
            const bool inside = (c & 0xFFFFFFu) != 0;
            out.setPixel(x + px, y + py, c);
            out.setPixel(x + px, y + kQuadrantH + py, inside ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
}

}  // namespace

bool BuildUnitLibraries(ArtSink& sink)
{
    for (int n = 1; n < kUnitPictures; ++n) {
        const UnitLook look = LookOfPicture(n);
        const std::string file = std::to_string(n) + ".bmp";
        if (!sink.Write("troop_icons", std::filesystem::path("UNITMK32") / file, TroopIcon(look), BmpDepth::Mono,
                        QSize(kIconFrame, kIconFrame)))
            return false;
        QImage picture = Canvas(2 * kQuadrantW, 2 * kQuadrantH);
        MemberPicture(picture, 0, 0, look, n, false);          // side 0, the upper panels, faces left
        MemberPicture(picture, kQuadrantW, 0, look, n, true);  // side 1, the attacker's side, faces right
        if (!sink.Write("unit_pictures", std::filesystem::path("LFIGHT32") / file, picture, BmpDepth::Rgb24,
                        QSize(kQuadrantW, kQuadrantH)))
            return false;
    }
    return true;
}

}  // namespace mkcontent
