// The world map's pictures: the overview of the whole world at 2 × 2 pixels a hex, and the area
// cells of the frame picture with the overlays of the five display modes.
#pragma once

#include <QImage>

#include "display/world_geometry.h"

inline constexpr int kWorldOverviewWidth = 514;   ///< 513 × 512 of it are painted
inline constexpr int kWorldOverviewHeight = 512;

/// `WorldOverviewBitmap`: made on first use, kept for the run.
QImage& WorldOverviewBitmap();

/// What the cells are drawn into and with: the window's frame picture and mark strip, its size,
/// mode and selection.
struct WorldCanvas {
    QImage* frame = nullptr;
    const QImage* marks = nullptr;  ///< "wmap_mark"
    int size = 0;
    int mode = kWorldModeTerritory;
    int selected = 0;               ///< division number, 0 none
};

/// Every cell: the thumbnail and its overlays. Nothing while the frame or the marks are missing.
void DrawWorldCells(const WorldCanvas& canvas);
/// One cell: the 62 × 62 thumbnail stretched to c − 1 without smoothing, then its overlays.
void DrawWorldCell(const WorldCanvas& canvas, int area);
/// `DrawWorldArea`: the overlays of one cell in the current mode, clipped to the cell.
void DrawWorldArea(const WorldCanvas& canvas, int area);
