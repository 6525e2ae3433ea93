// Geometry of the view map: the hex sizes it shares with the line map, where a hex lies in
// the picture and the client area, the visible counts and their clamps, the scroll
// positions, centring, and how a scroll turns into a shift of the picture.
#pragma once

#include <array>
#include <cstdint>

#include "data/battle_types.h"

/// Cell metrics and picture files of one hex size.
struct HexSizeRow {
    int command;                ///< the view map's size command; 0 for none
    int w;                      ///< cell width
    int h;                      ///< cell height
    int r;                      ///< row step
    int inset;                  ///< inset I: the rows cut off above the first row
    const char* simpleSet;      ///< hex picture set of simple pictures; null for none
    const char* realSet;        ///< and of real pictures
    const char* lineOverlay;    ///< line overlay
};

inline constexpr int kHexSizeCount = 6;   ///< sizes 0..5; 5 serves the line map only
inline constexpr int kViewHexSizes = 5;   ///< the view map uses sizes 0..4
inline constexpr int kNoTroopHexSize = 4; ///< troops are too small to draw here

/// `HexSizeTable`: by size index.
extern const std::array<HexSizeRow, kHexSizeCount> HexSizeTable;

/// The metrics of the size in use, as the view map keeps them.
struct ViewMetrics {
    int w = 48;
    int h = 48;
    int r = 36;
    int inset = 6;
    int HalfW() const { return w / 2; }
};
/// The metrics of size index `size` (0..5).
ViewMetrics MetricsOfSize(int size);

inline constexpr int kViewBarHeight = 24;  ///< the bar above the map area

/// A hex position on the view map.
struct ViewHex {
    int x = 0;
    int y = 0;
    bool operator==(const ViewHex&) const = default;
};

/// Visible columns and rows.
struct ViewCounts {
    int columns = 0;
    int rows = 0;
    bool operator==(const ViewCounts&) const = default;
};

/// The counts for a map area of w × h (geometry 2); 0 where negative.
ViewCounts VisibleCounts(int w, int h, const ViewMetrics& m);
/// An origin coordinate kept so that `count` hexes from it stay on the map.
int ClampOriginToCount(int origin, int count);
/// The highest scroll position for `count` visible hexes: 65 − count, or 0 when that is
/// negative or reaches the map size (the origin then goes to 0).
int ScrollMaximum(int count);
/// Whether the scroll range collapses (the origin is then reset to 0).
bool ScrollRangeCollapses(int count);

/// Scroll requests of a bar.
enum class ScrollCode { LineUp, LineDown, PageUp, PageDown, ThumbPosition, Other };
/// The new origin coordinate of a scroll request, clamped as the bars allow.
int ScrollPosition(ScrollCode code, int origin, int thumb, int count);

/// Left and top of hex (x, y)'s cell in the picture of origin `origin`.
ViewHex CellInPicture(int x, int y, ViewHex origin, const ViewMetrics& m);
/// The hex under client point (cx, cy) (geometry 3); may lie off the map.
ViewHex PointToHex(int cx, int cy, ViewHex origin, const ViewMetrics& m);

/// Flags of `GetViewHexPoint`.
inline constexpr int kHexPointCentre = 1;  ///< the cell's centre, not its corner
inline constexpr int kHexPointScreen = 2;  ///< screen coordinates

/// Client point of hex (x, y) (geometry 4, centre flag only) packed y << 16 | x; 0 out of
/// view. `ok` tells a real 0 from out of view.
uint32_t ViewHexClientPoint(int x, int y, int flags, ViewHex origin, ViewCounts counts, const ViewMetrics& m,
                            bool* ok = nullptr);
/// Client corner of the burst square of hex (x, y) (geometry 5); each coordinate −1 outside
/// the client area of w × h.
ViewHex BurstCorner(int x, int y, ViewHex origin, const ViewMetrics& m, int clientW, int clientH);

/// The origin that centres hex (x, y) (`CenterViewOnHex` steps 1 and 2); false when nothing
/// is to change.
bool CenteredOrigin(int x, int y, int flags, ViewHex origin, ViewCounts counts, ViewHex& out);

/// Whether (x, y) lies within the redraw bounds of a single hex: dc 0..columns, dr 0..rows.
bool IsHexInRedrawBounds(int x, int y, ViewHex origin, ViewCounts counts);

// --- Redraw requests ----------------------------------------------------------------------

enum class RedrawKind : uint8_t { None, Full, Rows, Columns };

/// What the next paint must draw: nothing, everything, or a shift by n rows or columns
/// (n > 0: the origin grew, the picture moves up or left).
struct RedrawRequest {
    RedrawKind kind = RedrawKind::None;
    int n = 0;
    bool operator==(const RedrawRequest&) const = default;
};

/// The request after a scroll by `delta` on one axis, with the pending one.
struct MergedRequest {
    bool applyPendingFirst = false;  ///< draw the pending request into the picture first
    RedrawRequest request;           ///< then keep this
    bool operator==(const MergedRequest&) const = default;
};
/// Merges a scroll of `delta` rows (`kind` Rows) or columns (Columns) into `pending`: a full
/// redraw wins; shifts on one axis add up (full once the sum reaches `count`, none at 0);
/// a shift on the other axis is applied first.
MergedRequest MergeScroll(RedrawRequest pending, RedrawKind kind, int delta, int count);

/// A rectangle of the picture.
struct PictureRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PictureRect&) const = default;
};
/// A run of `DrawViewHexRun`: at picture (x, y), `rows` rows of count + 2 hexes from map
/// hex (column, row).
struct HexRun {
    int x = 0, y = 0, count = 0, rows = 0, column = 0, row = 0;
    bool operator==(const HexRun&) const = default;
};
/// A band of the picture made white and drawn again, the run clipped to the band, so that
/// pieces reaching past a hex into the next row never land on a row drawn before them.
struct RedrawBand {
    PictureRect clip;
    HexRun run;
    bool operator==(const RedrawBand&) const = default;
};
/// How a shift is drawn: copy `from` to (toX, toY), then redraw the bands.
struct ShiftPlan {
    PictureRect from;
    int toX = 0, toY = 0;
    int bandCount = 0;
    RedrawBand bands[2];
    bool operator==(const ShiftPlan&) const = default;
};
/// The plan of a shift request (|n| below the count) at the new origin, for a picture of
/// pictureW × pictureH; the result equals a full redraw over the part shown. Moving down,
/// the copy also brings the bottom points of the row above the origin, which a full redraw
/// leaves white: that band is drawn again too.
ShiftPlan PlanShift(RedrawRequest request, ViewHex origin, ViewCounts counts, const ViewMetrics& m,
                    int pictureW, int pictureH);
/// The run of a full redraw.
HexRun FullRun(ViewHex origin, ViewCounts counts);
/// Size of the picture for the counts: ((columns + 1) × W + W / 2) × ((rows + 1) × R).
PictureRect PictureSize(ViewCounts counts, const ViewMetrics& m);

// --- List boxes ---------------------------------------------------------------------------

/// What `GetListItemAtPoint` reads of a list box.
struct ListBoxView {
    int clientW = 0;
    int clientH = 0;
    int itemHeight = 0;
    int topIndex = 0;
    int itemCount = 0;
};
/// The item under client point (x, y): −1 outside the client rectangle or below the last
/// item; a point on the border of two items belongs to the upper one.
int ListItemAtPoint(const ListBoxView& list, int x, int y);
