// Draws the information pages' item lists into RGB32 pictures.
#pragma once

#include <QFont>
#include <QImage>

#include "windows/info_layout.h"

/// The pictures a page's picture items name; null ones are left out.
struct InfoPictures {
    const QImage* world = nullptr;  ///< the world overview
    const QImage* face = nullptr;   ///< the held face
    const QImage* unit = nullptr;   ///< the unit-type picture, image over mask
    const QImage* panel = nullptr;  ///< the selected-troop panel's backdrop
    const QImage* antiMissile = nullptr;
    const QImage* pips = nullptr;
    const QImage* ammo = nullptr;   ///< the shared ammunition glyphs
    const QImage* classMarks = nullptr;  ///< the class marks (shared slot 1)
    const QImage* hexIcons = nullptr;  ///< the terrain icons
};

/// The shared 12-pixel "ＭＳ 明朝" of the information windows.
QFont InfoFont();
/// cw and lh of `font` (average width; height plus leading).
InfoMetrics MeasureInfoFont(const QFont& font);
/// Draws `items` in order into `image` (Format_RGB32) with `font`.
void RenderInfoItems(QImage& image, const InfoItems& items, const QFont& font, const InfoPictures& pictures);
