// The line overlays: one-bit hex edges, building outlines, roads and railways per size.
#include <array>
#include <cmath>
#include <string>

#include "tools/mkcontent/art_builders.h"
#include "tools/mkcontent/art_terrain.h"

namespace mkcontent {

namespace {

constexpr int kCells = 65;  ///< masks 0..63 and one extra cell
constexpr int kRows = 5;
constexpr int kRowEdges = 1;
constexpr int kRowOutlines = 2;
constexpr int kRowRoads = 3;
constexpr int kRowRails = 4;
constexpr int kExtraCell = 64;  ///< row 2: the hex frame; row 4: the place marker
constexpr int kDirections = 6;  ///< bit 0 left, 1 down-left, 2 down-right, 3 right, 4 up-right, 5 up-left

/// Which side of the hex an outline pixel belongs to, as a direction bit.
int SideOf(int x, int y, const HexCellSize& s)
{
    const int slant = s.h - s.rowStep;
    const bool leftHalf = x < s.w / 2;
    if (y < slant)
        return leftHalf ? 5 : 4;
    if (y >= s.rowStep)
        return leftHalf ? 1 : 2;
    return leftHalf ? 0 : 3;
}

/// The centre of the neighbour in direction d, relative to the cell's top-left.
QPointF Toward(int d, const HexCellSize& s)
{
    const double cx = (s.w - 1) / 2.0;
    const double cy = (s.h - 1) / 2.0;
    constexpr std::array<std::pair<double, double>, kDirections> kSteps = {{
        {-1.0, 0.0}, {-0.5, 1.0}, {0.5, 1.0}, {1.0, 0.0}, {0.5, -1.0}, {-0.5, -1.0}}};
    const auto [dx, dy] = kSteps[size_t(d)];
    // Half-way to the neighbour's centre is the shared side.
    return {cx + dx * s.w / 2.0, cy + dy * s.rowStep / 2.0};
}

void EdgePieces(QImage& img, const HexCellSize& s)
{
    for (int mask = 0; mask < 63; ++mask)
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                if (OnHexEdge(x, y, s.w, s.h, s.rowStep) && !(mask >> SideOf(x, y, s) & 1))
                    img.setPixel(mask * s.w + x, kRowEdges * s.h + y, qRgb(0, 0, 0));
}

void Outlines(QImage& img, const HexCellSize& s)
{
    QImage shapes = Canvas(s.w * 32, s.h);
    QPainter p(&shapes);
    Prepare(p, false);
    for (int cell = 0; cell < 32; ++cell)
        PaintBuilding(p, cell * s.w, 0, s.w, s.h, cell / 4, cell % 4, false);
    p.end();
    // A building's outline: its shown pixels that touch an empty one.
    const auto shown = [&](int cell, int x, int y) {
        return x >= 0 && y >= 0 && x < s.w && y < s.h && (shapes.pixel(cell * s.w + x, y) & 0xFFFFFFu) != 0;
    };
    for (int cell = 0; cell < 32; ++cell)
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                if (shown(cell, x, y) && (!shown(cell, x - 1, y) || !shown(cell, x + 1, y) || !shown(cell, x, y - 1)
                                          || !shown(cell, x, y + 1)))
                    img.setPixel(cell * s.w + x, kRowOutlines * s.h + y, qRgb(0, 0, 0));
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            if (OnHexEdge(x, y, s.w, s.h, s.rowStep))
                img.setPixel(kExtraCell * s.w + x, kRowOutlines * s.h + y, qRgb(0, 0, 0));
}

void Connections(QPainter& p, const HexCellSize& s, int row, bool rail)
{
    const double width = s.w >= 48 ? 3 : s.w >= 32 ? 2 : 1;
    for (int mask = 0; mask < 64; ++mask) {
        const QPointF origin(mask * s.w, row * s.h);
        const QPointF centre = origin + QPointF((s.w - 1) / 2.0, (s.h - 1) / 2.0);
        p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
        for (int d = 0; d < kDirections; ++d) {
            if (!(mask >> d & 1))
                continue;
            const QPointF end = origin + Toward(d, s);
            if (!rail && s.w >= 32) {
                // Roads at the large sizes: two kerbs with the ground between them.
                const QPointF along = end - centre;
                const double length = std::hypot(along.x(), along.y());
                const QPointF side = QPointF(-along.y() / length, along.x() / length) * (s.w >= 48 ? 2.0 : 1.5);
                p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
                p.drawLine(centre + side, end + side);
                p.drawLine(centre - side, end - side);
                continue;
            }
            p.drawLine(centre, end);
            if (rail && s.w >= 24) {
                // Cross ties every few pixels along the track.
                const QPointF along = end - centre;
                const double length = std::hypot(along.x(), along.y());
                const QPointF normal(-along.y() / length, along.x() / length);
                const double tie = s.w / 12.0;
                p.setPen(QPen(Qt::black, 1));
                for (double t = 0.3; t <= 1.0; t += 0.35) {
                    const QPointF at = centre + along * t;
                    p.drawLine(at - normal * tie, at + normal * tie);
                }
                p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
            }
        }
        if (mask == 0) {
            // A lone stretch: a small square shows the track has no neighbour yet.
            p.drawRect(QRectF(centre.x() - 1, centre.y() - 1, 2, 2));
        }
    }
}

void PlaceMarker(QPainter& p, const HexCellSize& s)
{
    const QPointF c(kExtraCell * s.w + (s.w - 1) / 2.0, kRowRails * s.h + (s.h - 1) / 2.0);
    const double r = std::max(2.0, s.w * 0.3);
    p.setPen(QPen(Qt::black, s.w >= 32 ? 2 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    p.drawLine(c - QPointF(r * 1.4, 0), c + QPointF(r * 1.4, 0));
    p.drawLine(c - QPointF(0, r * 1.4), c + QPointF(0, r * 1.4));
}

}  // namespace

bool BuildLineOverlays(ArtSink& sink)
{
    for (const HexCellSize& s : kHexCellSizes) {
        QImage img = Canvas(s.w * kCells, s.h * kRows, Qt::white);
        EdgePieces(img, s);
        Outlines(img, s);
        QPainter p(&img);
        Prepare(p, false);
        Connections(p, s, kRowRoads, false);
        Connections(p, s, kRowRails, true);
        PlaceMarker(p, s);
        p.end();
        if (!sink.Write("line_overlays", std::string("LINHEX") + s.tag + ".BMP", img, BmpDepth::Mono, QSize(s.w, s.h)))
            return false;
    }
    return true;
}

}  // namespace mkcontent
