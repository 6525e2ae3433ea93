// The camp and history tables as item lists.
#include "windows/camp_history_tables.h"

#include <algorithm>
#include <cstdio>

#include "data/campaign_types.h"
#include "data/game_block.h"
#include "data/name_tables.h"
#include "windows/division_area_tables.h"
#include "windows/history_text.h"
#include "windows/list_geometry.h"

namespace {

// Lays out and paints two scrolling lists, camps in two-line rows and history entries in one-line
// rows. The layout functions turn the view's size into the rows that fit, a scroll limit and a
// corrected top row; painting reads these from the view, so a layout has to come first. Painting,
// layout and the hit test share the row height helpers, which keeps the row under a point the same
// as the row drawn there.
constexpr int kTextCell = kItemSunken | kItemTableCell;
constexpr int kNumberCell = kTextCell | kItemRight;
constexpr int kNameCells = 21;
constexpr int kSeriesCells = 15;
constexpr int kFigureCells = 8;

// With a cell height of 16 a row takes 40 pixels: its panel runs from y - 2 to y + 38, exactly
// where the next row's panel begins. Changing the offsets in PaintCampList or PaintCampRow means
// changing this sum too.
int CampRowHeight(const TableCharCell& cell) { return 2 * cell.height + 8; }
int HistRowHeight(const TableCharCell& cell) { return cell.height + 4; }

/// Writes cells left to right on one line of a row, with the pattern's 4-pixel gaps.
class CellLine {
public:
    CellLine(InfoPainter& p, const TableCharCell& cell, int y) : p_(p), cell_(cell), y_(y) {}

    void Cell(int chars, int flags, std::string text)
    {
        p_.Panel(x_, y_, x_ + ListCellWidth(chars, cell_.width), y_ + cell_.height + 1, flags, std::move(text));
        x_ += ListCellStep(chars, cell_.width);
    }
    /// The camp's name runs 4 pixels short of a 21-character cell.
    void NameCell(std::string text, int camp)
    {
        // The right edge is the bare cell width without x_ added. As x_ is 4 at the start of a
        // line, this is where the 4 missing pixels come from, and it holds only while the name is
        // the first cell.
        p_.CampPanel(x_, y_, ListCellWidth(kNameCells, cell_.width), y_ + cell_.height + 1, kTextCell,
                     std::move(text), camp);
        // The advance is still that of a full cell, so the cells after the name keep their
        // columns.
        x_ += ListCellStep(kNameCells, cell_.width);
    }

private:
    InfoPainter& p_;
    const TableCharCell& cell_;
    int y_;
    int x_ = 4;
};

std::string Figure(const char* format, long value) { return FormatText(format, value); }

void PaintCampRow(InfoPainter& p, const TableCharCell& cell, int campNo, int y)
{
    const Camp& camp = Camps[campNo - 1];
    CellLine first(p, cell, y);
    first.NameCell(InfoFieldText(camp.name, sizeof camp.name), campNo);
    first.Cell(kSeriesCells, kTextCell, WeaponSeriesNames[camp.series]);
    first.Cell(kFigureCells, kTextCell, Figure("領土:%d", camp.areaCount));
    // Two ints at their longest take 11 characters each; with the colon and the terminator that is
    // exactly 24 bytes.
    char forces[24];
    std::snprintf(forces, sizeof forces, "%d:%d", camp.divisionCount, camp.troopCount);
    first.Cell(kFigureCells, kNumberCell, forces);
    // Cells of the first line end at y + cell.height + 1, so the second line starts one pixel
    // further down.
    CellLine second(p, cell, y + cell.height + 2);
    second.Cell(kFigureCells, kTextCell, FormatHomeArea("陸軍", camp.capitalArea));
    second.Cell(kFigureCells, kTextCell, FormatHomeArea("空軍", camp.airBase));
    second.Cell(kFigureCells, kTextCell, FormatHomeArea("海軍", camp.navyBase));
    second.Cell(kFigureCells, kNumberCell, Figure("%ld$", camp.budget));
    second.Cell(kFigureCells, kNumberCell, Figure("%ldｴ", camp.industry));
    second.Cell(kFigureCells, kNumberCell, Figure("%ld#", camp.fuel));
}

}  // namespace

std::string FormatHomeArea(const char* label, int areaValue)
{
    return std::string(label) + ":" + (areaValue == 0 ? std::string("--") : AreaCodeText(areaValue - 1));
}

void LayoutCampList(CampListView& view, const TableCharCell& cell, int width, int height)
{
    view.width = width;
    view.height = height;
    view.rowsFit = height / CampRowHeight(cell);
    view.verticalLimit = ListScrollLimit(kCampListRows, view.rowsFit);
    view.top = PullBackTopRow(view.top, kCampListRows, view.rowsFit);
}

void PaintCampList(InfoItems& items, const CampListView& view, const TableCharCell& cell)
{
    InfoPainter p(items, InfoMetrics{});
    int y = 2;
    // One row more than fits is painted, to cover the strip left at the bottom: a height of 100
    // with 40-pixel rows fits 2 and paints 3.
    for (int j = 0; j < view.rowsFit + 1; ++j, y += CampRowHeight(cell)) {
        p.Panel(0, y - 2, view.width, y + 2 * cell.height + 6, kItemRaised);
        const int row = view.top + j;
        // Rows past the eighth camp keep their raised panel but get no cells.
        if (row >= 0 && row < kCampListRows)
            PaintCampRow(p, cell, row + 1, y);
    }
}

int CampRowAt(const CampListView& view, const TableCharCell& cell, int y)
{
    // Division truncates toward zero, so without this test a y of -5 would count as the top row.
    if (y < 0)
        return -1;
    // With top 2 and 40-pixel rows, y 85 gives row 2 + 2 = 4, which is camp 5.
    const int row = view.top + y / CampRowHeight(cell);
    return row < kCampListRows ? row + 1 : -1;
}

void LayoutHistList(HistListView& view, const TableCharCell& cell)
{
    view.rowsFit = view.height / HistRowHeight(cell);
    view.verticalLimit = ListScrollLimit(view.count, view.rowsFit);
    view.top = view.verticalLimit == 0 ? 0 : PullBackTopRow(view.top, view.count, view.rowsFit);
}

void RecountHistList(HistListView& view, const TableCharCell& cell, int count)
{
    view.count = count;
    LayoutHistList(view, cell);
}

void ScrollHistToEnd(HistListView& view, const TableCharCell& cell, int count)
{
    view.count = count;
    // This uses rowsFit from the last layout; LayoutHistList then recomputes it from the current
    // height and corrects top if needed. The count must be stored before that call, which reads
    // it.
    view.top = ListScrollLimit(count, view.rowsFit);
    LayoutHistList(view, cell);
}

void PaintHistList(InfoItems& items, const HistListView& view, const TableCharCell& cell)
{
    InfoPainter p(items, InfoMetrics{});
    int y = 2;
    for (int j = 0; j < view.rowsFit + 1; ++j, y += HistRowHeight(cell)) {
        p.Panel(0, y - 2, view.width, y + cell.height + 2, kItemRaised);
        const int entry = view.top + j;
        if (entry < view.count)
            p.Panel(4, y, view.width - 4, y + cell.height, kTextCell, FormatHistoryEntry(entry));
    }
}
