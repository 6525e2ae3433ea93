// Larger pictures: fight backgrounds, notice pictures, world-map frames, the logo, the ending,
// the panel behind the commanders, the wallpapers and the palette file.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <QFont>

#include "tools/mkcontent/art_builders.h"
#include "tools/mkcontent/art_terrain.h"
#include "tools/mkcontent/art_units.h"

namespace mkcontent {

namespace {

constexpr int kBackgroundW = 320;  ///< fight backgrounds are 8:5, stretched to the panel
constexpr int kBackgroundH = 200;

/// A landscape: sky gradient above a horizon, the ground below in the terrain's colours.
struct Landscape {
    QColor skyTop, skyLow;  ///< sky gradient
    int terrain;            ///< terrain code painted on the ground (−1 = sky only)
    double horizon;         ///< 0..1 of the height
    int building;           ///< building class standing on it (−1 none)
};

void PaintLandscape(QPainter& p, int w, int h, const Landscape& l, uint32_t seed)
{
    QLinearGradient sky(0, 0, 0, h * l.horizon);
    sky.setColorAt(0, l.skyTop);
    sky.setColorAt(1, l.skyLow);
    p.fillRect(QRectF(0, 0, w, h), sky);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {  // soft clouds
        const uint32_t r = Hash(seed, uint32_t(i));
        const double cx = r % uint32_t(w);
        const double cy = h * l.horizon * (0.15 + (r >> 10) % 50 / 100.0);
        p.setBrush(QColor(255, 255, 255, 150));
        for (int k = 0; k < 3; ++k)
            p.drawEllipse(QPointF(cx + k * w * 0.04, cy + (k % 2) * 4), w * 0.06, h * 0.035);
    }
    if (l.terrain < 0)
        return;
    const TerrainLook& look = LookOfTerrain(l.terrain);
    const double top = h * l.horizon;
    QLinearGradient ground(0, top, 0, h);
    ground.setColorAt(0, Mix(look.base, l.skyLow, 0.35));
    ground.setColorAt(1, look.base.darker(115));
    p.fillRect(QRectF(0, top, w, h - top), ground);
    // Bands of the terrain's texture, smaller toward the horizon, give the depth.
    for (int band = 0; band < 4; ++band) {
        const double y0 = top + (h - top) * (band * band) / 16.0;
        const double bh = (h - top) * (2 * band + 1) / 16.0;
        const double tile = bh * 1.4;
        for (double x = -tile / 2; x < w; x += tile) {
            p.save();
            p.setClipRect(QRectF(x, y0, tile, bh));
            PaintTerrain(p, x, y0, tile, bh, l.terrain, false);  // flat tiles: no seams between them
            p.restore();
        }
    }
    // Haze toward the horizon, shade toward the viewer.
    QLinearGradient depth(0, top, 0, h);
    depth.setColorAt(0, QColor(l.skyLow.red(), l.skyLow.green(), l.skyLow.blue(), 150));
    depth.setColorAt(0.35, QColor(255, 255, 255, 0));
    depth.setColorAt(1, QColor(0, 0, 0, 60));
    p.fillRect(QRectF(0, top, w, h - top), depth);
    if (l.building >= 0) {
        for (int k = 0; k < 3; ++k) {
            const double s = h * (0.35 - k * 0.08);
            p.save();
            QImage piece = Canvas(int(s), int(s));
            {
                QPainter q(&piece);
                Prepare(q, true);
                PaintBuilding(q, 0, 0, s, s, l.building, 0, true);
            }
            // Black is the background of the building picture: leave it out.
            QImage keyed = piece.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < keyed.height(); ++y)
                for (int x = 0; x < keyed.width(); ++x)
                    if ((keyed.pixel(x, y) & 0xFFFFFFu) == 0)
                        keyed.setPixel(x, y, 0);
            p.drawImage(QPointF(w * (0.15 + 0.3 * k), top - s * 0.55 + k * 6), keyed);
            p.restore();
        }
    }
}

QImage LandscapePicture(int w, int h, const Landscape& l, uint32_t seed)
{
    QImage img = Canvas(w, h);
    QPainter p(&img);
    Prepare(p, true);
    PaintLandscape(p, w, h, l, seed);
    return img;
}

const QColor kDaySky(92, 148, 214);
const QColor kHaze(196, 216, 236);

struct NamedScene {
    const char* file;
    Landscape scene;
};

const std::array<NamedScene, 16> kBackgrounds = {{
    {"sky.bmp", {QColor(54, 110, 196), QColor(170, 204, 240), -1, 1.0, -1}},
    {"heichi.bmp", {kDaySky, kHaze, 4, 0.42, -1}},
    {"sabaku.bmp", {QColor(110, 160, 220), QColor(236, 222, 190), 15, 0.45, -1}},
    {"arechi.bmp", {QColor(120, 150, 190), QColor(214, 200, 176), 3, 0.45, -1}},
    {"umi.bmp", {kDaySky, kHaze, 11, 0.40, -1}},
    {"touketsu.bmp", {QColor(120, 150, 190), QColor(220, 228, 236), 22, 0.45, -1}},
    {"setugen.bmp", {QColor(130, 160, 200), QColor(230, 236, 244), 16, 0.45, -1}},
    {"sisetsu.bmp", {kDaySky, kHaze, 4, 0.45, 7}},
    {"fback_11.bmp", {kDaySky, kHaze, 1, 0.42, -1}},
    {"fback_12.bmp", {kDaySky, kHaze, 8, 0.40, -1}},
    {"fback_13.bmp", {QColor(70, 120, 190), kHaze, 11, 0.55, 6}},
    {"fback_15.bmp", {kDaySky, kHaze, 4, 0.45, 1}},
    {"fback_16.bmp", {kDaySky, kHaze, 4, 0.45, 5}},
    {"fback_17.bmp", {kDaySky, kHaze, 12, 0.45, 3}},
    {"fback_18.bmp", {kDaySky, kHaze, 3, 0.45, 2}},
    {"fback_19.bmp", {kDaySky, kHaze, 19, 0.40, -1}},
}};

/// The notice pictures of an occupied building (shown at 179 × 112).
const std::array<NamedScene, 7> kOccupations = {{
    {"syuto.bmp", {kDaySky, kHaze, 4, 0.62, 0}},
    {"tosi.bmp", {kDaySky, kHaze, 4, 0.62, 1}},
    {"koujou.bmp", {kDaySky, kHaze, 3, 0.62, 2}},
    {"zousen.bmp", {kDaySky, kHaze, 12, 0.62, 3}},
    {"seiyu.bmp", {kDaySky, kHaze, 3, 0.62, 4}},
    {"kuukou.bmp", {kDaySky, kHaze, 4, 0.62, 5}},
    {"minato.bmp", {kDaySky, kHaze, 12, 0.62, 6}},
}};

QFont TitleFont(int pixels, bool bold = true)
{
    QFont f("DejaVu Sans");
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

/// A unit silhouette from the side, painted large in one colour.
void PaintSilhouette(QPainter& p, int picture, QPointF centre, double scale, QColor colour, bool faceRight = true)
{
    p.save();
    p.translate(centre);
    p.scale(faceRight ? scale : -scale, scale);
    QLinearGradient g(0, -1, 0, 1);
    g.setColorAt(0, colour.lighter(130));
    g.setColorAt(1, colour.darker(140));
    p.fillPath(SideShape(LookOfPicture(picture)), g);
    p.restore();
}

QImage NoticePicture(bool promotion)
{
    QImage img = Canvas(240, 150);
    QPainter p(&img);
    Prepare(p, true);
    QLinearGradient back(0, 0, 0, 150);
    back.setColorAt(0, promotion ? QColor(30, 40, 90) : QColor(40, 70, 40));
    back.setColorAt(1, promotion ? QColor(10, 14, 40) : QColor(14, 30, 14));
    p.fillRect(img.rect(), back);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(232, 190, 60));
    if (promotion) {
        for (int i = 0; i < 3; ++i) {  // three stars of rank
            QPolygonF star;
            for (int k = 0; k < 10; ++k) {
                const double r = k % 2 ? 9 : 22;
                const double a = -M_PI / 2 + k * M_PI / 5;
                star << QPointF(70 + i * 50 + r * std::cos(a), 64 + r * std::sin(a));
            }
            p.drawPolygon(star);
        }
    } else {
        for (int i = 0; i < 3; ++i)  // chevrons of experience
            p.drawPolygon(QPolygonF({QPointF(80, 40 + i * 22), QPointF(120, 64 + i * 22), QPointF(160, 40 + i * 22),
                                     QPointF(160, 52 + i * 22), QPointF(120, 76 + i * 22), QPointF(80, 52 + i * 22)}));
    }
    p.setPen(QColor(250, 240, 200));
    p.setFont(TitleFont(18));
    p.drawText(QRect(0, 112, 240, 30), Qt::AlignCenter, promotion ? "PROMOTION" : "LEVEL UP");
    return img;
}

/// A world-map frame for cell size c: grid lines between cells, slots for the label and the hint.
QImage WorldFrame(int c, int width, int height, int hintY)
{
    QImage img = Canvas(width, height);
    QPainter p(&img);
    Prepare(p, true);
    QLinearGradient metal(0, 0, width, height);
    metal.setColorAt(0, QColor(120, 130, 140));
    metal.setColorAt(1, QColor(70, 78, 88));
    p.fillRect(img.rect(), metal);
    p.setPen(QColor(170, 180, 190));
    p.drawRect(1, 1, width - 3, height - 3);
    p.setPen(QColor(40, 44, 50));
    p.drawRect(2, 2, width - 3, height - 3);
    // Insets for the division label and the movement hint.
    for (QRect slot : {QRect(20, 28, 256, 20), QRect(20, hintY, width - 40, 20)}) {
        p.fillRect(slot, QColor(222, 226, 214));
        p.setPen(QColor(40, 44, 50));
        p.drawLine(slot.topLeft(), slot.topRight());
        p.drawLine(slot.topLeft(), slot.bottomLeft());
    }
    // The grid: a dark bed whose one-pixel lines show between the cells.
    const QRect grid(23, 63, 8 * c + 1, 8 * c + 1);
    p.fillRect(grid.adjusted(-2, -2, 2, 2), QColor(30, 34, 40));
    p.fillRect(grid, QColor(16, 20, 28));
    p.setPen(QColor(90, 100, 110));
    for (int k = 0; k <= 8; ++k) {
        p.drawLine(23 + c * k, 63, 23 + c * k, 63 + 8 * c);
        p.drawLine(23, 63 + c * k, 23 + 8 * c, 63 + c * k);
    }
    return img;
}

/// A wallpaper scene of `kind` (0..3 jets, 4 painting, 5 ship, 6..7 tanks).
QImage Wallpaper(int kind, int w, int h)
{
    QImage img = Canvas(w, h);
    QPainter p(&img);
    Prepare(p, true);
    const double s = h / 480.0;
    if (kind == 4) {  // a camouflage painting: soft blobs in four greens and browns
        const QColor colours[] = {QColor(96, 110, 70), QColor(70, 84, 52), QColor(130, 120, 84), QColor(52, 58, 40)};
        p.fillRect(img.rect(), colours[0]);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 140; ++i) {
            const uint32_t r = Hash(4, uint32_t(i));
            p.setBrush(colours[1 + r % 3]);
            p.drawEllipse(QPointF(r % uint32_t(w), (r >> 11) % uint32_t(h)), (20 + (r >> 5) % 60) * s, (14 + (r >> 17) % 40) * s);
        }
        return img;
    }
    const bool air = kind <= 3;
    const bool sea = kind == 5;
    const Landscape scene = {QColor(40, 80, 150).darker(100 + kind * 8), QColor(200, 214, 230),
                             air ? -1 : sea ? 11 : (kind == 6 ? 4 : 3), air ? 1.0 : 0.55, -1};
    PaintLandscape(p, w, h, scene, uint32_t(100 + kind));
    const QColor body = air ? QColor(150, 160, 176) : sea ? QColor(110, 120, 132) : QColor(90, 100, 60);
    const int pictures[] = {1, 2, 4, 16, 0, 50, 21, 28};
    const int count = air ? 3 : 2;
    for (int i = 0; i < count; ++i) {
        const QPointF at(w * (0.3 + 0.3 * i), air ? h * (0.3 + 0.18 * i) : h * (0.62 + 0.1 * i));
        PaintSilhouette(p, pictures[kind], at, (air ? 90 : 110) * s * (1 - 0.25 * i), body, true);
    }
    return img;
}

bool WriteWallpapers(ArtSink& sink)
{
    const char* stems[] = {"JET01", "JET02", "JET03", "JET04", "PAINT01", "SHIP01", "TANK01", "TANK02"};
    struct Size { char letter; int w, h; };
    const Size sizes[] = {{'S', 640, 480}, {'M', 1024, 768}, {'L', 1280, 1024}};
    for (int k = 0; k < 8; ++k)
        for (const Size& s : sizes)
            if (!sink.Write("wallpapers", std::string(stems[k]) + s.letter + ".BMP", Wallpaper(k, s.w, s.h), BmpDepth::Indexed8))
                return false;
    return true;
}

QImage Logo()
{
    QImage img = Canvas(640, 400);
    QPainter p(&img);
    Prepare(p, true);
    PaintLandscape(p, 640, 400, {QColor(20, 30, 60), QColor(200, 120, 70), 11, 0.68, -1}, 7);
    PaintSilhouette(p, 1, QPointF(180, 90), 60, QColor(40, 40, 50));
    PaintSilhouette(p, 2, QPointF(300, 60), 44, QColor(40, 40, 50));
    PaintSilhouette(p, 50, QPointF(470, 270), 110, QColor(30, 34, 44));
    PaintSilhouette(p, 21, QPointF(150, 330), 80, QColor(30, 34, 30));
    p.setFont(TitleFont(84));
    p.setPen(QColor(0, 0, 0, 140));
    p.drawText(QRect(4, 134, 640, 110), Qt::AlignCenter, "KORVALIS");
    p.setPen(QColor(250, 236, 200));
    p.drawText(QRect(0, 130, 640, 110), Qt::AlignCenter, "KORVALIS");
    p.setFont(TitleFont(18, false));
    p.drawText(QRect(0, 232, 640, 30), Qt::AlignCenter, "LAND · SEA · AIR");
    return img;
}

QImage Ending()
{
    QImage img = Canvas(600, 440);
    QPainter p(&img);
    Prepare(p, true);
    PaintLandscape(p, 600, 440, {QColor(40, 50, 100), QColor(240, 170, 100), 4, 0.55, 0}, 11);
    // The staff roll scrolls in the panel at (8, 152), 256 × 128.
    p.fillRect(QRect(6, 150, 260, 132), QColor(20, 20, 30));
    p.fillRect(QRect(8, 152, 256, 128), QColor(0, 0, 0));
    p.setFont(TitleFont(28));
    p.setPen(QColor(250, 236, 200));
    p.drawText(QRect(0, 20, 600, 60), Qt::AlignCenter, "KORVALIS");
    return img;
}

QImage CommanderPanel()
{
    QImage img = Canvas(280, 160);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 160);
    // Light, so that the game's black text reads on it.
    g.setColorAt(0, QColor(240, 232, 208));
    g.setColorAt(1, QColor(204, 192, 160));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(120, 100, 60));
    p.drawRect(1, 1, 277, 157);
    p.drawRect(8, 8, 82, 102);  // where the face goes
    return img;
}

/// The opening film: a dawn flight over the hills, a column of armour, then the title.
constexpr int kFilmW = 320, kFilmH = 240;
constexpr int kFilmScenes = 72;    ///< frames of the flight over the pan
constexpr int kFilmColumnFrom = 24;  ///< the armour rolls in below the jets from this frame
constexpr int kFilmFade = 12;      ///< frames of the fade into the title
constexpr int kFilmTitle = 12;     ///< frames the title holds

/// One frame: the landscape panned by `pan` pixels, the jets at `flight` (0..1), the armour at
/// `column` (0..1, negative = not yet in view).
QImage FilmScene(const QImage& land, double pan, double flight, double column)
{
    QImage img = Canvas(kFilmW, kFilmH);
    QPainter p(&img);
    Prepare(p, true);
    p.drawImage(QPointF(-pan, 0), land);
    for (int k = 0; k < 3; ++k) {
        const QPointF at(-60 + (kFilmW + 160) * flight - 34 * k, 46 + 22 * k - 20 * flight);
        PaintSilhouette(p, 1, at, 26 - 3 * k, QColor(36, 38, 50));
    }
    if (column >= 0)
        for (int k = 0; k < 2; ++k)
            PaintSilhouette(p, 21, QPointF(kFilmW + 40 - (kFilmW + 200) * column + 100 * k, 196 + 6 * k), 30,
                            QColor(30, 34, 30), false);
    return img;
}

/// The logo shrunk to the film's width, centred on black.
QImage FilmTitle()
{
    QImage img = Canvas(kFilmW, kFilmH);
    QPainter p(&img);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 20, 320, 200), Logo());
    return img;
}

QImage Blend(const QImage& a, const QImage& b, double t)
{
    QImage img = a.copy();
    QPainter p(&img);
    p.setOpacity(t);
    p.drawImage(0, 0, b);
    return img;
}

QImage PaletteCarrier()
{
    // The colour table is what the game reads; the pixels show the palette.
    QImage img(16, 16, QImage::Format_RGB32);
    const QVector<QRgb>& palette = GamePaletteColours();
    for (int i = 0; i < 256; ++i)
        img.setPixel(i % 16, i / 16, palette[i]);
    return img;
}

}  // namespace

std::vector<QImage> OpeningFilmFrames()
{
    QImage land = Canvas(2 * kFilmW, kFilmH);
    {
        QPainter p(&land);
        Prepare(p, true);
        PaintLandscape(p, land.width(), kFilmH, {QColor(20, 30, 70), QColor(230, 140, 80), 18, 0.62, -1}, 23);
    }
    std::vector<QImage> frames;
    for (int f = 0; f < kFilmScenes; ++f) {
        const double t = double(f) / (kFilmScenes - 1);
        const double column = f < kFilmColumnFrom ? -1.0 : double(f - kFilmColumnFrom) / (kFilmScenes - kFilmColumnFrom);
        frames.push_back(FilmScene(land, kFilmW * t, t, column));
    }
    const QImage title = FilmTitle();
    const QImage last = frames.back();
    for (int f = 1; f <= kFilmFade; ++f)
        frames.push_back(Blend(last, title, double(f) / kFilmFade));
    frames.insert(frames.end(), kFilmTitle, title);
    return frames;
}

bool BuildScenePictures(ArtSink& sink)
{
    for (const NamedScene& b : kBackgrounds)
        if (!sink.Write("fight_backgrounds", b.file, LandscapePicture(kBackgroundW, kBackgroundH, b.scene, 3), BmpDepth::Rgb24))
            return false;
    for (const NamedScene& o : kOccupations)
        if (!sink.Write("notices", o.file, LandscapePicture(179, 112, o.scene, 5), BmpDepth::Indexed8))
            return false;
    const bool notices = sink.Write("notices", "level_01.bmp", NoticePicture(true), BmpDepth::Indexed8)
                         && sink.Write("notices", "level_02.bmp", NoticePicture(false), BmpDepth::Indexed8);
    const bool frames = sink.Write("world_frames", "wmap_fr.bmp", WorldFrame(32, 298, 372, 350), BmpDepth::Rgb24)
                        && sink.Write("world_frames", "wmap_frm.bmp", WorldFrame(48, 410, 500, 478), BmpDepth::Rgb24)
                        && sink.Write("world_frames", "wmap_frl.bmp", WorldFrame(64, 538, 628, 606), BmpDepth::Rgb24);
    const bool shell = sink.Write("opening_ending", "logoqz.bmp", Logo(), BmpDepth::Rgb24)
                       && sink.Write("opening_ending", "Q7ENDING.BMP", Ending(), BmpDepth::Rgb24)
                       && sink.Write("opening_ending", "TAICHO.BMP", CommanderPanel(), BmpDepth::Rgb24)
                       && sink.Write("palette", "K_ORBE.BMP", PaletteCarrier(), BmpDepth::Indexed8, QSize(1, 1));
    return notices && frames && shell && WriteWallpapers(sink);
}

}  // namespace mkcontent
