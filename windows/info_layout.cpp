// The item list the information pages draw with.
#include "windows/info_layout.h"

#include <cstdio>
#include <utility>

#include "plat/sjis.h"

// Appends at the back of the shared list, which CampPanel relies on. The strings are taken by
// value and moved on, so a temporary passes through without a copy.
void InfoPainter::Panel(int l, int t, int r, int b, int flags, std::string text, int camp)
{
    InfoItem item;
    item.kind = InfoItemKind::Panel;
    item.left = l, item.top = t, item.right = r, item.bottom = b;
    item.flags = flags;
    item.text = std::move(text);
    item.camp = camp;
    items_.push_back(std::move(item));
}

void InfoPainter::CampPanel(int l, int t, int r, int b, int flags, std::string text, int camp)
{
    Panel(l, t, r, b, flags, std::move(text), camp);
    // Panel has just pushed the item, so back() is that one; only its kind has to change.
    items_.back().kind = InfoItemKind::CampPanel;
}

void InfoPainter::Label(int x, int y, std::string text)
{
    InfoItem item;
    item.kind = InfoItemKind::Label;
    item.left = x, item.top = y;
    item.text = std::move(text);
    items_.push_back(std::move(item));
}

void InfoPainter::ValueCell(int x, int y, int chars, std::string text, int camp)
{
    // The frame lies outside the text origin: with cw 10 and lh 15, five characters at (100, 50)
    // give a panel from (98, 48) to (153, 66).
    Panel(x - 2, y - 2, x + chars * m_.cw + 3, y + m_.lh + 1, kItemSunken, std::move(text), camp);
}

int InfoPainter::LabelCell(int x, int y, const char* label, int offset, int chars, std::string text, int camp)
{
    Label(x, y, label);
    // The offset counts from the label's own x, not from the end of its text, so cells with equal
    // offsets line up in a column. The returned x lets a caller chain the next label on the same
    // row.
    const int cellX = x + offset * m_.cw;
    ValueCell(cellX, y, chars, std::move(text), camp);
    return cellX;
}

namespace {

// Turns a size into exclusive corners. Items passed with size 0 keep an empty rectangle, where
// only left and top carry meaning.
InfoItem Placed(InfoItemKind kind, int x, int y, int w, int h, int id)
{
    InfoItem item;
    item.kind = kind;
    item.left = x, item.top = y, item.right = x + w, item.bottom = y + h;
    item.id = id;
    return item;
}

}  // namespace

void InfoPainter::Mark(int x, int y, int mark, int colour, int w, int h)
{
    InfoItem item = Placed(InfoItemKind::Mark, x, y, w, h, mark);
    item.value = colour;
    items_.push_back(std::move(item));
}

void InfoPainter::Flag(int x, int y, int flag, int size)
{
    InfoItem item = Placed(InfoItemKind::Flag, x, y, 0, 0, flag);
    item.value = size;
    items_.push_back(std::move(item));
}

void InfoPainter::CarryMark(int x, int y, int mark)
{
    items_.push_back(Placed(InfoItemKind::CarryMark, x, y, 0, 0, mark));
}

void InfoPainter::SkillIcon(int x, int y, int w, int h, int icon)
{
    items_.push_back(Placed(InfoItemKind::SkillIcon, x, y, w, h, icon));
}

void InfoPainter::Picture(int picture, int x, int y, int w, int h, int sx, int sy, int mode)
{
    InfoItem item = Placed(InfoItemKind::Picture, x, y, w, h, picture);
    item.sx = sx, item.sy = sy;
    item.value = mode;
    items_.push_back(std::move(item));
}

void InfoPainter::Gauge(int l, int t, int r, int b, int value, int maximum)
{
    // The corners become a size here because Placed adds it back to the origin. The maximum
    // travels in `id`, the current amount in `value`.
    InfoItem item = Placed(InfoItemKind::Gauge, l, t, r - l, b - t, maximum);
    item.value = value;
    items_.push_back(std::move(item));
}

std::string FormatText(const char* format, long value)
{
    char text[32];
    // Longer results are cut to 31 bytes plus the terminator.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string InfoText(const char* sjis) { return plat::SjisToUtf8(sjis); }

std::string InfoFieldText(const char* field, size_t width) { return plat::SjisFieldToUtf8(field, width); }
