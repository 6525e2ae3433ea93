// The rubber-band outline as state, XORed into a picture.
#include "display/qt/xor_outline.h"

#include <cstdlib>

namespace {

// Keeps a set of closed lines as shown or not shown and, on request, inverts the pixels they run
// through. Toggle stores or clears the lines, and XorInto sends each polygon edge through
// XorSegment to XorPixel, which drops points outside the image.
constexpr QRgb kXorWhite = 0x00FFFFFF;

void XorPixel(QImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return;
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    row[x] ^= kXorWhite;
}

/// The pixels from `a` to `b`, `b` excluded.
void XorSegment(QImage& image, QPoint a, QPoint b)
{
    const int dx = std::abs(b.x() - a.x()), dy = -std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
    int error = dx + dy;
    QPoint p = a;
    while (p != b) {
        XorPixel(image, p.x(), p.y());
        // A step may move both axes: from (0,0) to (2,1) this flips (0,0) and (1,1).
        const int twice = 2 * error;
        if (twice >= dy) { error += dy; p.rx() += sx; }
        if (twice <= dx) { error += dx; p.ry() += sy; }
    }
}

}  // namespace

bool XorOutline::Toggle(std::vector<QPolygon> lines)
{
    if (shown_) {
        Clear();
        return false;
    }
    lines_ = std::move(lines);
    shown_ = true;
    return true;
}

void XorOutline::XorInto(QImage& image) const
{
    if (!shown_ || (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32 &&
                    image.format() != QImage::Format_ARGB32_Premultiplied))
        return;
    // The modulo closes each polygon; skipping every segment's end keeps a shared corner from
    // being flipped twice and so restored.
    for (const QPolygon& line : lines_)
        for (int i = 0; i < line.size(); ++i)
            XorSegment(image, line[i], line[(i + 1) % line.size()]);
}

QRect XorOutline::Bounds() const
{
    QRect bounds;
    if (shown_)
        for (const QPolygon& line : lines_)
            bounds |= line.boundingRect();
    return bounds;
}
