// The view map's hex renderer: the hex picture set and line overlay of a size, and the
// drawing of runs of battle hexes into the view map's picture.
#pragma once

#include <QImage>

#include "display/view_geometry.h"

/// Hex types: low byte 1 real pictures, high byte 1 hex frame.
inline constexpr int kHexTypeReal = 0x0001;
inline constexpr int kHexTypeFrame = 0x0100;

/// The pictures of one size and kind, and the cell metrics that go with them.
struct ViewHexSet {
    QImage set;            ///< hex picture set, Format_RGB32
    QImage overlay;        ///< line overlay, one bit per pixel
    int size = -1;         ///< size index 0..4; -1 before the first load
    ViewMetrics metrics;
};

/// `LoadViewHexBitmaps`: reads the set and overlay of `size` for `hexType`, applies the hex
/// frame and takes over the metrics; 0, or -1 (after the loader's message) with `pictures`
/// unchanged.
int LoadViewHexBitmaps(ViewHexSet& pictures, int size, int hexType);

/// `DrawViewHexRun`: `rows` map rows from map row `row` at picture y, y growing by R; each row
/// count + 2 hexes from map column `column` at picture x (odd rows one column earlier, at
/// x − W / 2), in the renderer's order.
void DrawViewHexRun(QImage& picture, const ViewHexSet& pictures, int x, int y, int count, int rows, int column,
                    int row);
inline void DrawViewHexRun(QImage& picture, const ViewHexSet& pictures, const HexRun& run)
{
    DrawViewHexRun(picture, pictures, run.x, run.y, run.count, run.rows, run.column, run.row);
}

/// Carries out a shift plan: the copy within the picture, then each band.
void DrawViewShift(QImage& picture, const ViewHexSet& pictures, const ShiftPlan& plan);

/// `RedrawViewPicture`: the whole picture white, then every visible row from the origin.
void RedrawViewPicture(QImage& picture, const ViewHexSet& pictures, ViewHex origin, ViewCounts counts);
