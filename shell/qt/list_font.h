// The table windows' font, chosen by "FontMode".
#pragma once

#include <QFont>

class QPainter;

/// The 12-, 14- or 16-pixel "ＭＳ 明朝" of "FontMode" 0, 1 or 2; for any other mode, none.
bool ListFont(QFont& font);
/// `SelectListFont`: sets the list font on `painter` and answers the font it had; any other
/// mode sets nothing.
QFont SelectListFont(QPainter& painter);
