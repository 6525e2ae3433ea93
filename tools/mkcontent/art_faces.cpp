// Commander faces (library PILOT32) and the default face: drawn portraits from a seed.
#include <array>
#include <string>

#include "tools/mkcontent/art_builders.h"
#include "tools/mkcontent/art_faces.h"

namespace mkcontent {

namespace {

// Draws portraits whose features are all picked from a hash of a number, and writes a numbered
// series of them. FacePicture paints from back to front, from backdrop and shoulders through head,
// hair and features to headgear, so the order of the steps decides what covers what. The same seed
// gives the same face on every run. BuildFaceLibrary uses the file number as the seed.
constexpr int kFaceW = 80;
constexpr int kFaceH = 100;
constexpr int kCommanders = 250;   ///< faces 1..250
constexpr int kPlayerFaces = 5;    ///< the player's portraits 251..255

// Entries are picked by remainder over the table size, so adding or removing one in this or the
// next three tables changes existing faces.
const std::array<QColor, 6> kSkin = {QColor(250, 214, 182), QColor(236, 192, 150), QColor(214, 164, 120),
                                     QColor(176, 124, 86),  QColor(140, 96, 64),   QColor(244, 204, 170)};
const std::array<QColor, 6> kHair = {QColor(30, 26, 24), QColor(78, 52, 34), QColor(140, 96, 54),
                                     QColor(200, 170, 110), QColor(150, 150, 150), QColor(96, 40, 26)};
const std::array<QColor, 5> kUniform = {QColor(70, 86, 52), QColor(40, 52, 86), QColor(70, 74, 82),
                                        QColor(96, 84, 60), QColor(30, 40, 60)};
const std::array<QColor, 5> kBackdrop = {QColor(120, 140, 160), QColor(150, 130, 110), QColor(110, 130, 110),
                                         QColor(140, 140, 150), QColor(100, 110, 140)};

// The order matters: a remainder from 0 to 4 is cast straight to this type, so a new kind also
// needs a larger divisor there.
enum class Headgear { None, Cap, Beret, Helmet, FlightHelmet };

}  // namespace

QImage FacePicture(int seed)
{
    // Each feature reads the hash from a different bit upwards. A hash of 0x12345678 would give
    // skin 0, hair 1, uniform 1, no headgear, glasses, no moustache, face width 21 and jaw 0.86.
    const uint32_t h = Hash(uint32_t(seed), 77);
    const QColor skin = kSkin[h % kSkin.size()];
    const QColor hair = kHair[(h >> 4) % kHair.size()];
    const QColor uniform = kUniform[(h >> 8) % kUniform.size()];
    const Headgear hat = Headgear((h >> 12) % 5);
    const bool glasses = (h >> 16) % 5 == 0;
    const bool moustache = (h >> 19) % 4 == 0;
    // This is half the width, measured from the middle line at x = 40, and runs from 19 to 23; the
    // jaw factor runs from 0.80 to 0.98.
    const double faceWidth = 19 + (h >> 22) % 5;
    const double jaw = 0.8 + ((h >> 25) % 4) * 0.06;

    QImage img = Canvas(kFaceW, kFaceH);
    QPainter p(&img);
    Prepare(p, true);
    QLinearGradient back(0, 0, 0, kFaceH);
    const QColor backdrop = kBackdrop[(h >> 27) % kBackdrop.size()];
    back.setColorAt(0, backdrop.lighter(125));
    back.setColorAt(1, backdrop.darker(140));
    p.fillRect(img.rect(), back);

    // Shoulders and uniform with collar tabs.
    QPainterPath shoulders;
    shoulders.moveTo(4, kFaceH);
    shoulders.cubicTo(6, 78, 20, 72, 40, 72);
    shoulders.cubicTo(60, 72, 74, 78, 76, kFaceH);
    shoulders.closeSubpath();
    p.fillPath(shoulders, uniform);
    // Stays in force up to the brows, so neck, collar, head, hair and eyes are filled without
    // outlines.
    p.setPen(Qt::NoPen);
    p.setBrush(skin.darker(110));
    p.drawRect(QRectF(33, 60, 14, 14));  // neck
    p.setBrush(QColor(236, 236, 232));
    p.drawPolygon(QPolygonF({QPointF(31, 72), QPointF(40, 84), QPointF(49, 72), QPointF(45, 70), QPointF(40, 76), QPointF(35, 70)}));
    p.setBrush(QColor(200, 160, 40));
    p.drawRect(QRectF(18, 82, 8, 4));
    p.drawRect(QRectF(54, 82, 8, 4));

    // Head.
    QPainterPath head;
    head.moveTo(40 - faceWidth, 38);
    head.cubicTo(40 - faceWidth, 14, 40 + faceWidth, 14, 40 + faceWidth, 38);
    // A smaller jaw factor pulls the lower control points inwards and makes the chin narrower: 21
    // × 0.86 × 0.6 puts them about 10.8 from the middle.
    head.cubicTo(40 + faceWidth, 54, 40 + faceWidth * jaw * 0.6, 66, 40, 68);
    head.cubicTo(40 - faceWidth * jaw * 0.6, 66, 40 - faceWidth, 54, 40 - faceWidth, 38);
    QRadialGradient light(36, 36, 30);
    light.setColorAt(0, skin.lighter(106));
    light.setColorAt(1, skin.darker(118));
    p.fillPath(head, light);
    p.setBrush(skin.darker(112));
    p.drawEllipse(QPointF(40 - faceWidth, 42), 3, 5);  // ears
    p.drawEllipse(QPointF(40 + faceWidth, 42), 3, 5);

    // Hair under the headgear.
    p.setBrush(hair);
    QPainterPath top;
    // A crescent one pixel wider than the head on each side. On the middle line it reaches from
    // about y = 18.5 down to 29, just over the top of the head at 20.
    top.moveTo(40 - faceWidth - 1, 38);
    top.cubicTo(40 - faceWidth, 12, 40 + faceWidth, 12, 40 + faceWidth + 1, 38);
    top.cubicTo(40 + faceWidth - 3, 26, 40 - faceWidth + 3, 26, 40 - faceWidth - 1, 38);
    p.drawPath(top);

    // Eyes, brows, nose, mouth.
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QPointF(32, 42), 4, 2.4);
    p.drawEllipse(QPointF(48, 42), 4, 2.4);
    p.setBrush(QColor(40, 50, 60));
    p.drawEllipse(QPointF(32, 42), 1.8, 1.8);
    p.drawEllipse(QPointF(48, 42), 1.8, 1.8);
    p.setPen(QPen(hair.darker(120), 2, Qt::SolidLine, Qt::RoundCap));
    // The lowest hash bit lifts the outer ends of both brows by one pixel or leaves them.
    p.drawLine(QPointF(27, 37 - (h % 2)), QPointF(36, 36));
    p.drawLine(QPointF(44, 36), QPointF(53, 37 - (h % 2)));
    p.setPen(QPen(skin.darker(135), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(40, 44), QPointF(38, 52));
    p.drawLine(QPointF(38, 52), QPointF(41, 53));
    p.setPen(QPen(QColor(150, 70, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(35, 59), QPointF(45, 59));
    if (moustache) {
        p.setPen(QPen(hair, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(34, 56), QPointF(46, 56));
    }
    if (glasses) {
        p.setPen(QPen(QColor(30, 30, 30), 1.3));
        // Without this the lenses would be filled with the pupil colour and hide the eyes.
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(26, 38, 12, 8), 2, 2);
        p.drawRoundedRect(QRectF(42, 38, 12, 8), 2, 2);
        p.drawLine(QPointF(38, 41), QPointF(42, 41));
    }

    // Headgear.
    p.setPen(Qt::NoPen);
    switch (hat) {
    case Headgear::None: break;
    case Headgear::Cap:
        p.setBrush(uniform.darker(115));
        // Chord angles count sixteenths of a degree, so this is the upper half of the ellipse. Its
        // flat edge at y = 27 is covered by the band drawn next.
        p.drawChord(QRectF(40 - faceWidth - 3, 12, 2 * faceWidth + 6, 30), 0, 180 * 16);
        p.setBrush(QColor(20, 20, 20));
        p.drawRect(QRectF(40 - faceWidth, 26, 2 * faceWidth, 4));
        p.setBrush(QColor(210, 170, 50));
        p.drawEllipse(QPointF(40, 20), 3, 3);
        break;
    case Headgear::Beret:
        // Red runs from 120 to 219 and so stays within the colour range.
        p.setBrush(QColor(120 + int(h % 100), 30, 40));
        p.drawEllipse(QRectF(40 - faceWidth - 4, 14, 2 * faceWidth + 10, 18));
        break;
    case Headgear::Helmet:
        p.setBrush(QColor(90, 100, 64));
        p.drawChord(QRectF(40 - faceWidth - 4, 10, 2 * faceWidth + 8, 40), 0, 180 * 16);
        p.drawRect(QRectF(40 - faceWidth - 5, 28, 2 * faceWidth + 10, 4));
        break;
    case Headgear::FlightHelmet:
        p.setBrush(QColor(200, 204, 210));
        p.drawChord(QRectF(40 - faceWidth - 4, 10, 2 * faceWidth + 8, 44), 0, 180 * 16);
        p.setBrush(QColor(60, 70, 90));
        p.drawRect(QRectF(40 - faceWidth + 2, 28, 2 * faceWidth - 4, 5));
        break;
    }
    // The frame comes last so that nothing covers it, and without a brush so that it does not fill
    // the portrait.
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, kFaceW - 1, kFaceH - 1));
    return img;
}

// Both groups share one folder and one run of numbers, 1 to 255; from 251 on only the
// contact-sheet family changes. The first failed write ends the run.
bool BuildFaceLibrary(ArtSink& sink)
{
    for (int n = 1; n <= kCommanders + kPlayerFaces; ++n)
        if (!sink.Write(n > kCommanders ? "faces_player" : "faces", std::filesystem::path("PILOT32") / (std::to_string(n) + ".bmp"),
                        FacePicture(n), BmpDepth::Rgb24))
            return false;
    return true;
}

}  // namespace mkcontent
