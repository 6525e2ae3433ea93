// Geometry of the view map.
#include "display/view_geometry.h"

#include <algorithm>
#include <cstdlib>

#include "display/view_map_services.h"

const std::array<HexSizeRow, kHexSizeCount> HexSizeTable = {{
    {60, 48, 48, 36, 6, "Q7HEX48S.BMP", "Q7HEX48R.BMP", "LINHEX48.BMP"},
    {61, 32, 32, 24, 4, "Q7HEX32S.BMP", "Q7HEX32R.BMP", "LINHEX32.BMP"},
    {62, 24, 24, 18, 3, "Q7HEX24S.BMP", "Q7HEX24R.BMP", "LINHEX24.BMP"},
    {63, 16, 16, 12, 2, "Q7HEX16S.BMP", "Q7HEX16R.BMP", "LINHEX16.BMP"},
    {64, 12, 13, 10, 1, "Q7HEX12S.BMP", "Q7HEX12R.BMP", "LINHEX12.BMP"},
    {0, 8, 9, 7, 1, nullptr, nullptr, "LINHEX8.BMP"},
}};

namespace {

constexpr int kScrollSlack = 65;  ///< the bars allow one origin more than the map leaves

bool IsOddRow(int y) { return (y & 1) != 0; }

}  // namespace

ViewMetrics MetricsOfSize(int size)
{
    // A size outside the table is clamped to the nearest row, so the lookup never leaves the
    // array.
    const HexSizeRow& row = HexSizeTable[size_t(std::clamp(size, 0, kHexSizeCount - 1))];
    return ViewMetrics{row.w, row.h, row.r, row.inset};
}

ViewCounts VisibleCounts(int w, int h, const ViewMetrics& m)
{
    // The half cell taken off allows for the shift of odd rows, and the inset added for the rows
    // cut off at the top. For 640 × 480 at size 0: (640 - 24) / 48 + 1 = 13 columns and (480 + 6)
    // / 36 + 1 = 14 rows.
    const int columns = (w - m.HalfW()) / m.w + 1;
    const int rows = (h + m.inset) / m.r + 1;
    return ViewCounts{std::max(columns, 0), std::max(rows, 0)};
}

int ClampOriginToCount(int origin, int count)
{
    // When count exceeds the map size the difference is negative, and the origin becomes 0.
    if (origin + count >= kBattleMapSize)
        origin = std::max(kBattleMapSize - count, 0);
    return origin;
}

bool ScrollRangeCollapses(int count)
{
    // Negative when more than 65 hexes are visible; the upper test catches counts so small that
    // the maximum would reach the map size.
    const int maximum = kScrollSlack - count;
    return maximum < 0 || maximum >= kBattleMapSize;
}

int ScrollMaximum(int count) { return ScrollRangeCollapses(count) ? 0 : kScrollSlack - count; }

int ScrollPosition(ScrollCode code, int origin, int thumb, int count)
{
    int position = origin;
    switch (code) {
    case ScrollCode::LineUp: position = origin - 1; break;
    case ScrollCode::LineDown: position = origin + 1; break;
    case ScrollCode::PageUp: position = origin - count / 2; break;
    case ScrollCode::PageDown: position = origin + count / 2; break;
    case ScrollCode::ThumbPosition: position = thumb; break;
    case ScrollCode::Other: break;
    }
    // Any position past the map's own limit snaps to the bar's end, 65 - count: with 13 visible, a
    // line down from 52 asks for 53 and gets 52. Other passes through here too, so even an
    // unchanged origin is clamped. The final max covers counts above 65.
    if (position > kBattleMapSize - count)
        position = kScrollSlack - count;
    return std::max(position, 0);
}

ViewHex CellInPicture(int x, int y, ViewHex origin, const ViewMetrics& m)
{
    // The shift follows the parity of the map row, not of the picture row, so a hex keeps its
    // stagger when the origin moves by an odd number of rows. At size 0 with origin (10, 5), hex
    // (12, 7) lies at 2 * 48 + 24 = 120, 2 * 36 = 72.
    return ViewHex{(x - origin.x) * m.w + (IsOddRow(y) ? m.HalfW() : 0), (y - origin.y) * m.r};
}

ViewHex PointToHex(int cx, int cy, ViewHex origin, const ViewMetrics& m)
{
    // The row must be known first, since its parity decides the shift of x. With origin (10, 5) at
    // size 0, point (150, 100) gives row 76 / 36 = 2, map row 7, which is odd, so x becomes 126
    // and the hex is (12, 7). Rows are plain strips of height r; the slanted hex edges are not
    // considered. Division truncates toward zero, so the half cell left of an odd row still
    // answers column origin.x.
    const int row = (cy - kViewBarHeight) / m.r;
    if (IsOddRow(row + origin.y))
        cx -= m.HalfW();
    return ViewHex{cx / m.w + origin.x, row + origin.y};
}

uint32_t ViewHexClientPoint(int x, int y, int flags, ViewHex origin, ViewCounts counts, const ViewMetrics& m,
                            bool* ok)
{
    const int dc = x - origin.x;
    const int dr = y - origin.y;
    // Both upper bounds are inclusive, which admits the partly visible column and row past the
    // counts. CenteredOrigin tests visibility with exclusive bounds instead.
    const bool inView = dc >= 0 && dr >= 0 && dc <= counts.columns && dr <= counts.rows;
    if (ok)
        *ok = inView;
    if (!inView)
        return 0;
    int px = dc * m.w + (IsOddRow(y) ? m.HalfW() : 0);
    int py = dr * m.r + kViewBarHeight;
    if (flags & kHexPointCentre) {
        px += m.HalfW();
        // Half the cell height less the cut-off inset: at size 0, 24 - 6 = 18 = 3 * 6.
        py += 3 * m.inset;
    }
    return uint32_t(py & 0xFFFF) << 16 | uint32_t(px & 0xFFFF);
}

ViewHex BurstCorner(int x, int y, ViewHex origin, const ViewMetrics& m, int clientW, int clientH)
{
    const ViewHex cell = CellInPicture(x, y, origin, m);
    const int cx = cell.x;
    // The square starts at the uncut top of the cell, one inset above its place in the picture. In
    // the top row at size 0 that is 24 - 6 = 18, which overlaps the bar.
    const int cy = cell.y + kViewBarHeight - m.inset;
    return ViewHex{cx < 0 || cx >= clientW ? -1 : cx, cy < 0 || cy >= clientH ? -1 : cy};
}

bool CenteredOrigin(int x, int y, int flags, ViewHex origin, ViewCounts counts, ViewHex& out)
{
    const bool visible = origin.x <= x && x < origin.x + counts.columns && origin.y <= y &&
                         y < origin.y + counts.rows;
    if (!(flags & kCenterViewForce) && visible)
        return false;
    auto centre = [](int at, int count) {
        int start = at - count / 2;
        if (start + count >= kBattleMapSize)
            start = kBattleMapSize - count;
        return std::max(start, 0);
    };
    const ViewHex next{centre(x, counts.columns), centre(y, counts.rows)};
    // Near a map edge the clamped centre can equal the present origin even when forced; out is
    // then left untouched.
    if (next == origin)
        return false;
    out = next;
    return true;
}

bool IsHexInRedrawBounds(int x, int y, ViewHex origin, ViewCounts counts)
{
    const int dc = x - origin.x;
    const int dr = y - origin.y;
    return dc >= 0 && dc <= counts.columns && dr >= 0 && dr <= counts.rows;
}

MergedRequest MergeScroll(RedrawRequest pending, RedrawKind kind, int delta, int count)
{
    // A pending full redraw already covers any scroll, and a zero delta changes nothing, so
    // pending is handed back as it is.
    if (delta == 0 || pending.kind == RedrawKind::Full)
        return MergedRequest{false, pending};
    MergedRequest merged;
    int sum = delta;
    if (pending.kind == kind)
        sum += pending.n;
    else if (pending.kind != RedrawKind::None)
        merged.applyPendingFirst = true;
    // With count 14, pending Rows 3 and delta -3 cancel to None, while Rows 5 and delta 9 reach 14
    // and become Full, as no drawn row could be reused. After a pending shift on the other axis
    // the sum is delta alone, and applyPendingFirst stays set.
    if (sum == 0)
        merged.request = RedrawRequest{};
    else if (std::abs(sum) >= count)
        merged.request = RedrawRequest{RedrawKind::Full, 0};
    else
        merged.request = RedrawRequest{kind, sum};
    return merged;
}

ShiftPlan PlanShift(RedrawRequest request, ViewHex origin, ViewCounts counts, const ViewMetrics& m,
                    int pictureW, int pictureH)
{
    // For None or Full the plan stays empty, with no bands. A positive Rows shift fills both
    // entries of bands; the other shifts use one.
    ShiftPlan plan;
    const int n = std::abs(request.n);
    const int rows = counts.rows;
    const int columns = counts.columns;
    const int zigzag = 2 * m.inset;  ///< rows where the points of two hex rows interlock
    auto band = [&plan](PictureRect clip, HexRun run) { plan.bands[plan.bandCount++] = RedrawBand{clip, run}; };
    if (request.kind == RedrawKind::Rows) {
        // The copy takes the rows that stay, plus part of the interlocking edge below. With 13 ×
        // 14 hexes at size 0 and n = 2, it is 12 * 36 + 18 = 450 high and starts at y 72.
        const int height = (rows - n) * m.r + 3 * m.inset;
        if (request.n > 0) {
            plan.from = {0, n * m.r, pictureW, height};
            band({0, 0, pictureW, zigzag}, {0, 0, columns, 1, origin.x, origin.y});
            // The run below starts at y 432 but the clip at 444, so the points of the rows above,
            // which interlock there, survive from the copy.
            const int whiteTop = (rows - n) * m.r + zigzag;
            band({0, whiteTop, pictureW, pictureH - whiteTop},
                 {0, (rows - n) * m.r, columns, n + 2, origin.x, origin.y + rows - n});
        } else {
            plan.from = {0, 0, pictureW, height};
            plan.toY = n * m.r;
            band({0, 0, pictureW, n * m.r + zigzag}, {0, 0, columns, n + 1, origin.x, origin.y});
        }
    } else if (request.kind == RedrawKind::Columns) {
        const int width = (columns - n + 1) * m.w;
        if (request.n > 0) {
            plan.from = {n * m.w, 0, width, pictureH};
            // Odd rows reach half a cell further right, so the clip starts half a cell after the
            // run's left edge and spares the copied hexes there.
            const int whiteLeft = (columns - n) * m.w + m.HalfW();
            band({whiteLeft, 0, pictureW - whiteLeft, pictureH},
                 {(columns - n) * m.w, 0, n, rows + 2, origin.x + columns - n, origin.y});
        } else {
            plan.from = {0, 0, width, pictureH};
            plan.toX = n * m.w;
            band({0, 0, n * m.w, pictureH}, {0, 0, n, rows + 1, origin.x, origin.y});
        }
    }
    return plan;
}

HexRun FullRun(ViewHex origin, ViewCounts counts)
{
    // One row beyond the count fills the partly visible bottom; PictureSize reserves the same
    // extra row.
    return HexRun{0, 0, counts.columns, counts.rows + 1, origin.x, origin.y};
}

PictureRect PictureSize(ViewCounts counts, const ViewMetrics& m)
{
    return PictureRect{0, 0, (counts.columns + 1) * m.w + m.HalfW(), (counts.rows + 1) * m.r};
}

int ListItemAtPoint(const ListBoxView& list, int x, int y)
{
    if (x < 0 || y < 0 || x >= list.clientW || y >= list.clientH || list.itemHeight <= 0)
        return -1;
    // With height 16, y = 16 gives band 0 and y = 17 gives band 1. Zero is handled apart because
    // (0 - 1) / 1 would give -1 for items one pixel high.
    const int band = y == 0 ? 0 : (y - 1) / list.itemHeight;
    const int item = list.topIndex + band;
    return item < list.itemCount ? item : -1;
}
