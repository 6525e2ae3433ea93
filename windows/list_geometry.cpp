/*
 * Computes where a table window's columns, header buttons and rows go, and sorts the rows, from
 * plain numbers and spans without keeping any state. Column places are worked out once and the
 * header buttons are derived from them, so cells and buttons agree. Sorting reorders the caller's
 * rows and keys in place; the other geometry functions return fresh results.
 */
#include "windows/list_geometry.h"

#include <algorithm>
#include <utility>

std::vector<ListColumnPlace> PlaceListColumns(std::span<const int> chars, int fixedColumns, int firstOptional,
                                              int cellWidth)
{
    std::vector<ListColumnPlace> places(chars.size());
    int x = kListFirstCellX;
    for (size_t c = 0; c < chars.size(); ++c) {
        // With 2 fixed columns and firstOptional 3, columns 0 and 1 are shown, 2 to 4 hidden, and
        // 5 onwards shown.
        const bool shown = int(c) < fixedColumns || int(c) >= fixedColumns + firstOptional;
        places[c] = {x, ListCellWidth(chars[c], cellWidth), shown};
        if (shown)
            x += ListCellStep(chars[c], cellWidth);
    }
    return places;
}

std::vector<PixelRect> PlaceHeaderButtons(std::span<const int> chars, int fixedColumns, int firstOptional,
                                          int cellWidth, int height)
{
    std::vector<PixelRect> buttons;
    for (const ListColumnPlace& place : PlaceListColumns(chars, fixedColumns, firstOptional, cellWidth)) {
        // Hidden columns still get a button, parked above the window, so button i belongs to
        // column i.
        const int y = place.shown ? kListHeaderButtonY : kListHiddenButtonY;
        buttons.push_back({place.left, y, place.left + place.width, y + height});
    }
    return buttons;
}

int PullBackTopRow(int top, int count, int fit)
{
    // With 100 rows and 20 fitting, top 90 becomes 80; a list shorter than the page gives 0.
    return top + fit > count ? ListScrollLimit(count, fit) : top;
}

std::vector<ListVisibleRow> VisibleListRows(std::span<const std::uint16_t> rows, int count, int top, int maxDrawn)
{
    std::vector<ListVisibleRow> shown;
    count = std::min<int>(count, int(rows.size()));
    for (int i = std::max(top, 0); i < count && int(shown.size()) < maxDrawn; ++i)
        if (rows[size_t(i)] != 0)
            shown.push_back({i, rows[size_t(i)]});
    return shown;
}

namespace {

template <class Better>
void SelectionSort(std::span<std::uint16_t> rows, std::span<int> keys, Better better)
{
    const size_t n = std::min(rows.size(), keys.size());
    // Writing j + 1 < n avoids the unsigned wrap that n - 1 would cause on an empty list.
    for (size_t j = 0; j + 1 < n; ++j) {
        size_t best = j;
        int bestKey = keys[j];
        for (size_t i = j + 1; i < n; ++i)
            if (better(keys[i], bestKey)) {
                best = i;
                bestKey = keys[i];
            }
        std::swap(rows[j], rows[best]);
        // Keys must move with their rows. The long swaps can reorder ties: descending keys 2, 2, 3
        // end with the two 2s exchanged.
        std::swap(keys[j], keys[best]);
    }
}

}  // namespace

void SelectionSortRows(std::span<std::uint16_t> rows, std::span<int> keys, ListSortOrder order)
{
    if (order == ListSortOrder::Descending)
        SelectionSort(rows, keys, [](int a, int b) { return a > b; });
    else
        SelectionSort(rows, keys, [](int a, int b) { return a < b; });
}

void AddListPanel(InfoItems& items, int l, int t, int r, int b, int flags, std::string text, int rgb)
{
    // The kind stays at its default, Panel, and camp at 0, so the colour comes from `rgb` alone.
    InfoItem item;
    item.left = l;
    item.top = t;
    item.right = r;
    item.bottom = b;
    item.flags = flags;
    item.text = std::move(text);
    item.textRgb = rgb;
    items.push_back(std::move(item));
}
