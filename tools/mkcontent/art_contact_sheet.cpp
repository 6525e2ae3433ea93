// Contact sheets: one PNG per picture family, every cell on a grid with its column and row.
#include <algorithm>
#include <cstdio>
#include <map>

#include <QFont>

#include "display/game_colors.h"
#include "tools/mkcontent/art_canvas.h"

namespace mkcontent {

namespace {

// Sorts the written pictures by family and draws each family into one PNG, and also composes a
// preview map for each of two hex sets from the same records. WriteContactSheets hands a family to
// RenderSheet, which takes its places from FlowLayout and then paints caption, picture and grid.
// FlowLayout and RenderSheet both depend on ScaleFor, so a block takes up the room that was
// reserved for it. All sizes and pixels come from the records' images, so the sink must have kept
// them.
constexpr int kMargin = 8;             ///< around everything
constexpr int kCaptionHeight = 18;     ///< file name above each picture
constexpr int kRulerSize = 22;         ///< column numbers above, row numbers left of a grid
constexpr int kMaxSheetWidth = 2400;   ///< larger pictures are shown smaller
constexpr int kReadableCell = 40;      ///< small cells are enlarged to about this size
constexpr int kMaxScale = 6;           ///< but never more than this

/// Integer enlargement for a grid, or a reduction for a large single picture.
double ScaleFor(const ArtRecord& record)
{
    // A grid is scaled by whole numbers, so its pixels stay square: 8 × 9 cells give 40 / 8 = 5,
    // 12 × 13 cells give 3, and 48-pixel cells give 0, which the clamp lifts to 1.
    const QSize size = record.image.size();
    if (record.cell.isValid() && !record.cell.isEmpty()) {
        const int scale = std::clamp(kReadableCell / std::max(1, std::min(record.cell.width(), record.cell.height())),
                                     1, kMaxScale);
        // The enlarged grid and its row ruler should fit the sheet width: a picture 1000 wide
        // allows 2378 / 1000 = 2. A grid is never reduced, so one wider than 2378 makes its sheet
        // wider than the limit.
        const int fit = std::max(1, (kMaxSheetWidth - kRulerSize) / std::max(1, size.width()));
        return std::max(1, std::min(scale, fit));
    }
    if (size.width() > kMaxSheetWidth)
        return double(kMaxSheetWidth) / size.width();
    // Integer division again: 16 pixels wide gives 2, 5 gives 8 and is cut to 6, 32 stays at 1.
    return size.width() < kReadableCell ? std::min(kMaxScale, kReadableCell / std::max(1, size.width())) : 1.0;
}

// Must count the same ruler and caption space and cut fractions the same way as RenderSheet, or
// neighbouring blocks would overlap. A 96 × 48 picture of 48-pixel cells needs 118 × 88.
QSize BlockSize(const ArtRecord& record)
{
    const double s = ScaleFor(record);
    const int ruler = record.cell.isEmpty() ? 0 : kRulerSize;
    return {int(record.image.width() * s) + ruler, int(record.image.height() * s) + ruler + kCaptionHeight};
}

// (x, y) is the corner of the scaled picture; the numbers go into the ruler strips above and to
// the left of it. The cell must not be empty, since its sides are divisors.
void DrawGrid(QPainter& p, const ArtRecord& record, int x, int y, double s)
{
    // Rounded up, so a cut-off last cell still gets a number: 100 pixels in cells of 48 make 3
    // columns.
    const int cols = (record.image.width() + record.cell.width() - 1) / record.cell.width();
    const int rows = (record.image.height() + record.cell.height() - 1) / record.cell.height();
    const double cw = record.cell.width() * s;
    const double ch = record.cell.height() * s;
    p.setPen(QColor(255, 0, 255, 110));
    for (int c = 0; c <= cols; ++c)
        p.drawLine(QPointF(x + c * cw, y), QPointF(x + c * cw, y + rows * ch));
    for (int r = 0; r <= rows; ++r)
        p.drawLine(QPointF(x, y + r * ch), QPointF(x + cols * cw, y + r * ch));
    QFont font("DejaVu Sans");
    font.setPixelSize(9);
    p.setFont(font);
    p.setPen(Qt::black);
    // Numbers get at least 14 pixels of width, so in narrower columns only every fourth one is
    // labelled.
    const int labelStep = cw < 14 ? 4 : 1;
    for (int c = 0; c < cols; c += labelStep)
        p.drawText(QRectF(x + c * cw, y - kRulerSize, std::max(cw, 14.0), kRulerSize), Qt::AlignCenter,
                   QString::number(c));
    for (int r = 0; r < rows; ++r)
        p.drawText(QRectF(x - kRulerSize, y + r * ch, kRulerSize - 2, ch), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(r));
}

/// Lays the blocks out left to right, wrapping at the sheet width; answers their places.
std::vector<QPoint> FlowLayout(const std::vector<const ArtRecord*>& records, QSize& sheet)
{
    std::vector<QPoint> places;
    int x = kMargin;
    int y = kMargin;
    int rowHeight = 0;
    int width = 0;
    for (const ArtRecord* r : records) {
        const QSize b = BlockSize(*r);
        // The first block of a row never wraps, so an oversized one gets a row of its own instead
        // of leaving an empty row above it. Two blocks 1200 wide do not share a row, because 1216
        // + 1200 exceeds 2400.
        if (x > kMargin && x + b.width() > kMaxSheetWidth) {
            x = kMargin;
            y += rowHeight + kMargin;
            rowHeight = 0;
        }
        places.emplace_back(x, y);
        x += b.width() + kMargin;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, b.height());
    }
    // x already includes the margin after the last block, so the right edge gets two margins: a
    // single 100 × 50 block makes a sheet of 124 × 66.
    sheet = QSize(width + kMargin, y + rowHeight + kMargin);
    return places;
}

QImage RenderSheet(const std::vector<const ArtRecord*>& records)
{
    QSize size;
    const std::vector<QPoint> places = FlowLayout(records, size);
    QImage sheet(size, QImage::Format_RGB32);
    sheet.fill(QColor(236, 236, 228));
    QPainter p(&sheet);
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    for (size_t i = 0; i < records.size(); ++i) {
        const ArtRecord* r = records[i];
        const QPoint at = places[i];
        const double s = ScaleFor(*r);
        const int ruler = r->cell.isEmpty() ? 0 : kRulerSize;
        const QSize shown(int(r->image.width() * s), int(r->image.height() * s));
        // Set again for each picture because DrawGrid leaves its own smaller font in the painter.
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(at.x(), at.y(), std::max(shown.width() + ruler, 60), kCaptionHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(r->file.filename().string()) + QString(" %1×%2").arg(r->image.width()).arg(r->image.height()));
        const int ix = at.x() + ruler;
        const int iy = at.y() + kCaptionHeight + ruler;
        // Enlarged pixels stay hard-edged so they can be counted; only reductions are smoothed.
        p.drawImage(QRect(QPoint(ix, iy), shown),
                    r->image.scaled(shown, Qt::IgnoreAspectRatio, s >= 1 ? Qt::FastTransformation : Qt::SmoothTransformation));
        if (!r->cell.isEmpty())
            DrawGrid(p, *r, ix, iy, s);
    }
    return sheet;
}

// Compares the whole path with forward slashes, case included, and answers the first match. The
// pointer is valid only while the vector stays unchanged.
const ArtRecord* Find(const std::vector<ArtRecord>& records, const std::string& file)
{
    for (const ArtRecord& r : records)
        if (r.file.generic_string() == file)
            return &r;
    return nullptr;
}

/// AND then OR of a w × h cell: the mask's black keeps nothing, the picture's black adds nothing.
void MaskedCell(QImage& out, int x, int y, const QImage& mask, QPoint maskAt, const QImage& picture, QPoint pictureAt,
                int w, int h)
{
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            // Only the target is clipped, as shifted rows may run over its edge; the source cells
            // must lie inside their pictures.
            if (x + px < 0 || y + py < 0 || x + px >= out.width() || y + py >= out.height())
                continue;
            QRgb d = out.pixel(x + px, y + py) & mask.pixel(maskAt.x() + px, maskAt.y() + py);
            d |= picture.pixel(pictureAt.x() + px, pictureAt.y() + py);
            out.setPixel(x + px, y + py, d | 0xFF000000u);
        }
}

/// A small battle map drawn the way the view map draws it, to judge the sets together.
QImage ViewMapPreview(const std::vector<ArtRecord>& records, const char* set)
{
    const ArtRecord* hexes = Find(records, set);
    const ArtRecord* lines = Find(records, "LINHEX48.BMP");
    if (!hexes || !lines)
        return {};
    constexpr int kW = 48, kH = 48, kStep = 36, kCols = 12, kRows = 8;
    // The last row needs its full height, the others only their step: 600 × 300 pixels, with half
    // a cell of extra width for the shifted odd rows.
    QImage out(kCols * kW + kW / 2, (kRows - 1) * kStep + kH, QImage::Format_RGB32);
    out.fill(Qt::white);
    const QImage& h = hexes->image;
    const QImage& l = lines->image;
    const int terrain[kRows][kCols] = {
        {10, 10, 11, 11, 12, 1, 1, 8, 8, 9, 19, 20}, {10, 11, 11, 12, 4, 4, 1, 8, 7, 18, 19, 20},
        {11, 11, 12, 4, 4, 5, 5, 7, 7, 18, 18, 19}, {11, 12, 4, 4, 44, 5, 5, 4, 36, 21, 18, 17},
        {12, 14, 4, 6, 4, 4, 4, 4, 4, 21, 16, 17}, {12, 4, 6, 6, 4, 52, 4, 3, 2, 15, 16, 16},
        {13, 13, 13, 13, 4, 4, 4, 3, 2, 2, 22, 23}, {4, 4, 4, 13, 13, 4, 31, 3, 15, 2, 23, 23}};
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const int x = c * kW + (r % 2 ? kW / 2 : 0);
            const int y = r * kStep;
            const int v = terrain[r][c];
            if (v < 32) {
                MaskedCell(out, x, y, h, QPoint(0, 5 * kH), h, QPoint(v * kW, 0), kW, kH);
            } else {
                // Codes from 32 up take two passes: first a ground cell from row 5, then the
                // picture from row 1 through its mask in row 3. Code 44 has owner 1, so its ground
                // is column 9 and its picture column 12.
                const int owner = v == 44 ? 1 : v == 36 ? 2 : 0;
                MaskedCell(out, x, y, h, QPoint(0, 5 * kH), h, QPoint((8 + owner) * kW, 5 * kH), kW, kH);
                MaskedCell(out, x, y, h, QPoint((v - 32) * kW, 3 * kH), h, QPoint((v - 32) * kW, kH), kW, kH);
            }
            if (r == 4 && c >= 2 && c <= 8) {  // a road across the plain: left and right neighbours
                // The mask number is also the column in the line picture: the left end of the road
                // gives 8, the middle 9, the right end 1.
                const int mask = (c > 2 ? 1 : 0) | (c < 8 ? 8 : 0);
                const QImage black = QImage(kW, kH, QImage::Format_RGB32);
                QImage none(kW, kH, QImage::Format_RGB32);
                none.fill(Qt::black);
                MaskedCell(out, x, y, l.convertToFormat(QImage::Format_RGB32), QPoint(mask * kW, 3 * kH), none, QPoint(0, 0), kW, kH);
            }
            if (r == 5 && c >= 3 && c <= 5)  // the shade of hexes out of sight
                MaskedCell(out, x, y, h, QPoint(2 * kW, 5 * kH), QImage(), QPoint(), 0, 0);
        }
    // Troop icons in three camps, marks and reach highlights.
    const struct { int r, c, picture, camp, facing; } troops[] = {
        {3, 5, 21, 1, 3}, {4, 6, 25, 1, 3}, {2, 4, 34, 1, 2}, {3, 9, 28, 2, 0}, {4, 9, 27, 2, 0},
        {1, 2, 49, 1, 3}, {0, 3, 47, 1, 4}, {2, 8, 16, 2, 5}, {5, 8, 1, 5, 0}, {6, 4, 46, 6, 3}};
    for (const auto& t : troops) {
        const ArtRecord* icon = Find(records, "UNITMK32/" + std::to_string(t.picture) + ".bmp");
        if (!icon)
            continue;
        // The 8 centres a 32-pixel icon in its 48-pixel cell.
        const int x = t.c * kW + (t.r % 2 ? kW / 2 : 0) + 8;
        const int y = t.r * kStep + 8;
        const QColor camp = CampQColor(t.camp);
        const bool white = CampWantsWhiteDetails(t.camp);
        for (int py = 0; py < 32; ++py)
            for (int px = 0; px < 32; ++px) {
                // The icon's upper row is the shape, where light means inside, and the lower row
                // its details, where dark means set. Details win over the camp colour, and pixels
                // in neither leave the map showing.
                const bool inside = qGray(icon->image.pixel(32 * t.facing + px, py)) > 127;
                const bool detail = qGray(icon->image.pixel(32 * t.facing + px, 32 + py)) < 128;
                if (detail)
                    out.setPixel(x + px, y + py, white ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
                else if (inside)
                    out.setPixel(x + px, y + py, camp.rgb());
            }
    }
    return out.scaled(out.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

// Stops at the first picture that cannot be saved and leaves those already written in place. A
// preview whose source pictures are not among the records is skipped without counting as a
// failure.
bool WriteContactSheets(const std::vector<ArtRecord>& records, const std::filesystem::path& dir)
{
    std::map<std::string, std::vector<const ArtRecord*>> families;
    for (const ArtRecord& r : records)
        families[r.family].push_back(&r);
    // With an error code the call does not throw; a folder that could not be made shows up when
    // saving fails.
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    for (const char* set : {"Q7HEX48R.BMP", "Q7HEX48S.BMP"}) {
        const QImage preview = ViewMapPreview(records, set);
        // Character 7 is the letter before the dot, so the set ending in R becomes
        // preview_real.png.
        const std::string name = std::string("preview_") + (set[7] == 'R' ? "real" : "simple") + ".png";
        if (!preview.isNull() && !preview.save(QString::fromStdString((dir / name).string()), "PNG"))
            return false;
    }
    for (const auto& [family, members] : families) {
        const std::filesystem::path path = dir / (family + ".png");
        if (!RenderSheet(members).save(QString::fromStdString(path.string()), "PNG")) {
            std::fprintf(stderr, "mkcontent: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace mkcontent
