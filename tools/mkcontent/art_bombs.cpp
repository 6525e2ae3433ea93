// Fire and explosion pictures (library LFBOMB32): strips of frames, image above, mask below.
#include <array>
#include <cmath>
#include <string>

#include "tools/mkcontent/art_builders.h"

namespace mkcontent {

namespace {

// Paints 120 numbered strips and hands each to the sink as a 24-bit BMP. The picture number alone
// decides everything: it gives the frame count, the frame count gives the effect (numbers 1 to 6
// are assigned directly), and Strip turns both into a progress value and a facing for each frame.
// PaintFrame draws one frame at the origin and relies on Strip to have moved and clipped the
// painter. The mask is derived from the finished colours, so it has to come after all the
// painting.
constexpr int kPictures = 120;   ///< pictures 1..120
constexpr int kBlastFrame = 32;  ///< hit explosions 1..6 use 32 × 32 frames
constexpr int kShotFrame = 24;   ///< every other picture 24 × 24

/// Frames of picture n as the fight reads them; 0 means one frame.
int FrameCount(int n)
{
    // The blasts share the count 16 with some shot pictures, which is why EffectOf cannot tell
    // them apart by frame count.
    if (n >= 1 && n <= 6) return 16;
    if (n == 7 || (n >= 10 && n <= 13) || (n >= 35 && n <= 38)) return 2;
    if ((n >= 14 && n <= 22) || (n >= 28 && n <= 31) || (n >= 39 && n <= 47) || (n >= 115 && n <= 118)) return 12;
    if ((n >= 23 && n <= 27) || n == 113 || n == 114 || n == 120) return 16;
    if (n >= 51 && n <= 111) return 4;
    if (n == 112 || n == 119) return 24;
    // Numbers in none of the ranges, such as 8, 9, 32 to 34 and 48 to 50, end here; Strip raises
    // the 0 to one frame and EffectOf draws a flash.
    return 0;
}

enum class Effect { AirBurst, GroundBlast, SeaSplash, Flash, Missile, Shell, Tracer, Torpedo };

Effect EffectOf(int n)
{
    // Must come before the switch: pictures 1 to 6 have 16 frames and would otherwise be drawn as
    // shells. Each effect gets a pair of numbers, of which Strip draws the even one small.
    if (n <= 6) return n <= 2 ? Effect::AirBurst : n <= 4 ? Effect::GroundBlast : Effect::SeaSplash;
    switch (FrameCount(n)) {
    case 2: return Effect::Flash;
    case 12: return Effect::Missile;
    case 16: return Effect::Shell;
    case 4: return Effect::Tracer;
    case 24: return Effect::Torpedo;
    default: return Effect::Flash;
    }
}

/// Draws frame t of `frames` (0..1 progress) of an effect into the cell at (x, y) of size s.
void PaintFrame(QPainter& p, Effect e, double t, double s, bool small, bool faceLeft, uint32_t seed)
{
    const double c = s / 2.0;
    const double scale = small ? 0.6 : 1.0;
    p.save();
    // Effects are drawn pointing right; moving by s and negating x maps x to s - x, which mirrors
    // the frame inside its own cell.
    if (faceLeft) {
        p.translate(s, 0);
        p.scale(-1, 1);
    }
    switch (e) {
    case Effect::AirBurst:
    case Effect::GroundBlast: {
        // A fireball that swells and cools to smoke.
        const double r = (0.15 + 0.35 * std::sqrt(t)) * s * scale;
        // The squared progress keeps the ball bright early on. The factor 1.4 completes the core's
        // change to smoke at about t = 0.85, and the cap stops Mix from going past its second
        // colour. In a full-size 32-pixel frame the radius grows from 4.8 to 16.
        const QColor core = Mix(QColor(255, 236, 110), QColor(90, 84, 80), std::min(1.0, t * t * 1.4));
        const QColor rim = Mix(QColor(235, 90, 10), QColor(60, 56, 54), std::min(1.0, t * t * 1.2));
        // A ground blast rises as it grows, so that its lower rim stays one pixel above the bottom
        // of the cell.
        const double cy = e == Effect::GroundBlast ? s - r - 1 : c;
        for (int k = 0; k < 5; ++k) {
            // Five lobes 72 degrees apart (1.2566 radians). The seed turns the whole ring, and
            // since it contains the frame step the fire churns from frame to frame.
            const double a = k * 1.2566 + (seed % 7) * 0.3;
            const QPointF at(c + std::cos(a) * r * 0.45, cy + std::sin(a) * r * 0.35);
            QRadialGradient g(at, r * 0.7);
            g.setColorAt(0, core);
            g.setColorAt(1, rim);
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(at, r * 0.6, r * 0.55);
        }
        // Debris streaks appear in the first half only; they fan out symmetrically from the ground
        // point and lose height through the factor 1 - t.
        if (e == Effect::GroundBlast && t < 0.5) {
            p.setPen(QPen(QColor(120, 90, 60), 1.5));
            for (int k = 0; k < 6; ++k)
                p.drawLine(QPointF(c, s - 2), QPointF(c + (k - 2.5) * r * 0.4, s - 2 - r * 1.4 * (1 - t)));
        }
        break;
    }
    case Effect::SeaSplash: {
        // The column peaks at about t = 0.42 and has fallen back by t = 0.83; the added 2 keeps a
        // low remnant of water until the last frame.
        const double hgt = std::sin(std::min(1.0, t * 1.2) * 3.14159) * s * 0.85 * scale + 2;
        p.setPen(Qt::NoPen);
        for (int k = -2; k <= 2; ++k) {
            const double w = s * 0.12 * scale;
            QLinearGradient g(0, s - hgt, 0, s);
            g.setColorAt(0, QColor(250, 252, 255));
            g.setColorAt(1, QColor(120, 170, 220));
            p.setBrush(g);
            // The outer columns start lower but keep the full height, so they run past the bottom
            // of the cell and depend on the clip set in Strip.
            p.drawEllipse(QRectF(c + k * w * 1.2 - w / 2, s - hgt * (1 - std::abs(k) * 0.22), w, hgt));
        }
        break;
    }
    case Effect::Flash: {
        const double r = s * (t < 0.5 ? 0.42 : 0.25);
        QRadialGradient g(QPointF(c, c), r);
        g.setColorAt(0, QColor(255, 255, 220));
        g.setColorAt(0.5, QColor(255, 200, 60));
        g.setColorAt(1, QColor(200, 60, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPolygon(QPolygonF({QPointF(c - r * 0.3, c - r * 0.5), QPointF(c + r, c), QPointF(c - r * 0.3, c + r * 0.5), QPointF(c - r * 0.6, c)}));
        break;
    }
    case Effect::Missile: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 224, 228));
        p.drawRoundedRect(QRectF(c - s * 0.1, c - 1.5, s * 0.45, 3), 1.5, 1.5);
        p.setBrush(QColor(160, 40, 30));
        p.drawRect(QRectF(c + s * 0.3, c - 1.5, 2, 3));
        // The flame flickers between 0.10 and 0.26 of the cell size; its right end stays fixed at
        // the tail, so only the tip moves.
        const double flame = s * (0.18 + 0.08 * std::sin(t * 25));
        QLinearGradient g(c - s * 0.1 - flame, 0, c - s * 0.1, 0);
        g.setColorAt(0, QColor(120, 120, 120));
        g.setColorAt(1, QColor(255, 210, 80));
        p.setBrush(g);
        p.drawEllipse(QRectF(c - s * 0.1 - flame, c - 2, flame, 4));
        break;
    }
    case Effect::Shell: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 236, 160));
        p.drawEllipse(QPointF(c, c), 2.2, 1.6);
        p.setBrush(QColor(255, 150, 40, 255));
        p.drawRect(QRectF(c - s * 0.3, c - 0.8, s * 0.28, 1.6));
        break;
    }
    case Effect::Tracer: {
        p.setPen(QPen(QColor(255, 230, 120), 1.5, Qt::SolidLine, Qt::RoundCap));
        for (int k = 0; k < 3; ++k)
            p.drawLine(QPointF(c - s * 0.4 + k * 6 + t * 4, c - 3 + k * 3), QPointF(c - s * 0.25 + k * 6 + t * 4, c - 3 + k * 3));
        break;
    }
    case Effect::Torpedo: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 80, 90));
        p.drawRoundedRect(QRectF(c - s * 0.2, c - 1.5, s * 0.4, 3), 1.5, 1.5);
        p.setPen(QPen(QColor(230, 240, 250), 1));
        for (int k = 1; k <= 3; ++k)
            p.drawEllipse(QPointF(c - s * 0.2 - k * 3, c + std::sin(t * 12 + k) * 1.5), 1.0, 1.0);
        break;
    }
    }
    p.restore();
}

QImage Strip(int n)
{
    const int frames = std::max(1, FrameCount(n));
    const Effect effect = EffectOf(n);
    const int s = n <= 6 ? kBlastFrame : kShotFrame;
    const bool small = n <= 6 && n % 2 == 0;
    QImage image = Canvas(frames * s, 2 * s);
    QPainter p(&image);
    Prepare(p, true);
    // Shot pictures: the first half of the frames for side 0 (firing left), the second for side 1.
    const bool sided = n > 6 && frames > 1;
    // Picture 14, for example, has 12 frames: 0 to 5 face left and 6 to 11 face right, each half
    // running through the full progress again.
    const int perSide = sided ? frames / 2 : frames;
    for (int f = 0; f < frames; ++f) {
        const int step = f % perSide;
        // Dividing by perSide - 1 makes the last frame reach exactly 1. With a single frame per
        // side that divisor would be zero, so t stays 0.
        const double t = perSide > 1 ? double(step) / (perSide - 1) : 0.0;
        p.save();
        // The clip is set in strip coordinates, hence before the translation; without it a splash
        // or streak would spill into the next frame or into the mask area below.
        p.setClipRect(f * s, 0, s, s);
        p.translate(f * s, 0);
        // The seed uses the step within the side, not the frame number, so both facings of a step
        // get the same seed.
        PaintFrame(p, effect, t, s, small, sided && f < perSide, uint32_t(n * 31 + step));
        p.restore();
    }
    // Painting has to be finished before the pixels are read and written directly.
    p.end();
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The AND drops the alpha byte. Only exact black counts as background, so blended edge
            // pixels belong to the shape, while anything painted in pure black would be missing
            // from the mask.
            const bool shown = (image.pixel(x, y) & 0xFFFFFFu) != 0;
            image.setPixel(x, s + y, shown ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    return image;
}

}  // namespace

bool BuildBombLibrary(ArtSink& sink)
{
    for (int n = 1; n <= kPictures; ++n) {
        const int s = n <= 6 ? kBlastFrame : kShotFrame;
        // The first failed write ends the run with false; strips already written stay on disk.
        if (!sink.Write("explosions", std::filesystem::path("LFBOMB32") / (std::to_string(n) + ".bmp"), Strip(n),
                        BmpDepth::Rgb24, QSize(s, s)))
            return false;
    }
    return true;
}

}  // namespace mkcontent
