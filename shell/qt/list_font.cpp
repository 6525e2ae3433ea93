/*
 * Picks the table font by indexing pixel sizes with the current setting, read on each call, and
 * sets it on a painter, returning the previous font for restoring.
 */
#include "shell/qt/list_font.h"

#include <QPainter>

#include "shell/list_font.h"
#include "shell/qt/toolkit.h"
#include "shell/settings.h"

namespace {
constexpr int kListFontPixels[] = {12, 14, 16};
}

bool ListFont(QFont& font)
{
    const int mode = TheSettings.fontMode;
    if (mode < 0 || mode > 2) return false;
    font = CreateJapaneseFont(kListFontPixels[mode], false);
    return true;
}

QFont SelectListFont(QPainter& painter)
{
    const QFont previous = painter.font();
    QFont font;
    if (ListFont(font)) painter.setFont(font);
    return previous;
}
