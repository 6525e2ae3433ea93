// The camp table "陣営表" and the history table "戦歴表": cells, layouts and rows under a point.
#pragma once

#include <string>

#include "shell/window_rules.h"
#include "windows/info_layout.h"

inline constexpr int kCampListRows = 8;  ///< row r is camp r + 1

/// The camp table's view state.
struct CampListView {
    int top = 0;
    int rowsFit = 0;
    int width = 0, height = 0;
    int verticalLimit = 0;
};

/// The history table's view state.
struct HistListView {
    int count = 0;  ///< the history log's entries when last counted
    int top = 0;
    int rowsFit = 0;
    int width = 0, height = 0;
    int verticalLimit = 0;
};

/// `FormatHomeArea`: "%s:--" for no home, else the label and the area code of value − 1.
std::string FormatHomeArea(const char* label, int areaValue);
void LayoutCampList(CampListView& view, const TableCharCell& cell, int width, int height);
void PaintCampList(InfoItems& items, const CampListView& view, const TableCharCell& cell);
/// The camp number (1..8) of the row at height `y`, or -1 below the eighth.
int CampRowAt(const CampListView& view, const TableCharCell& cell, int y);

/// Code 1: rows that fit, the vertical limit, and the top row pulled back.
void LayoutHistList(HistListView& view, const TableCharCell& cell);
/// Code 0: a new entry counted, and the vertical limit with it, so that the rows past the page
/// can be scrolled to before the next size change.
void RecountHistList(HistListView& view, const TableCharCell& cell, int count);
/// Code 2: recount and show the newest entries.
void ScrollHistToEnd(HistListView& view, const TableCharCell& cell, int count);
void PaintHistList(InfoItems& items, const HistListView& view, const TableCharCell& cell);
