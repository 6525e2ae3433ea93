/*
 * Shows the unit types in a frame of header buttons above a child list, both working on the global
 * TheUnitList. Clicks go to the frame's Command, which handles the series filter itself and passes
 * other commands to the view. Sideways scrolling goes the other way: the view sends its new first
 * column to the frame, which moves the buttons. Frames are made through Create, which loads the
 * rows and the class marks before it builds any widget.
 */
#include "windows/qt/unit_table_window.h"

#include <QMdiArea>
#include <QMenu>
#include <QScrollBar>

#include "data/name_tables.h"
#include "display/qt/shared_bitmaps.h"
#include "shell/drag_drop.h"
#include "windows/info_services.h"
#include "windows/list_geometry.h"

namespace {

QPointer<UnitListFrame> unitList;

const TableWindowSpec kUnitListSpec{"兵器表", &TheSettings.windows[kWinUnitList], true};

constexpr int kPopupX = 25;  ///< the filter popup at (25W + 24, H + 4)

}  // namespace

UnitView::UnitView(QWidget* frame, std::unique_ptr<SharedBitmapRef> marks)
    : ListWindow(frame, kListLightGrey, kDragUnitType), marks_(std::move(marks))
{
    setObjectName(QStringLiteral("UnitView"));
}

// The row data lasts only as long as the view; Create loads it again for the next window.
UnitView::~UnitView() { TheUnitList.block.clear(); }

void UnitView::Layout(InfoItems& items) { LayoutUnitList(items, TheUnitList, cell_); }

InfoPictures UnitView::Pictures() const
{
    InfoPictures pictures;
    pictures.classMarks = marks_ ? marks_->get() : nullptr;
    return pictures;
}

void UnitView::SetBars()
{
    SetRowBar(UnitRowLimit(TheUnitList), TheUnitList.top);
    SetColumnBar(kUnitColumnRange, TheUnitList.firstColumn);
}

void UnitView::OnResize()
{
    TheUnitList.width = viewport()->width();
    TheUnitList.height = viewport()->height();
    // The stored size must be current before the layout, and the layout done before the bars take
    // their limits from it.
    LayOutUnitList(TheUnitList, cell_);
    SetBars();
}

void UnitView::OnRowScroll(int code, int thumb)
{
    UnitListState& s = TheUnitList;
    const int next = ClampScrollPos(code, thumb, s.top, 1, UnitRowLimit(s), s.fit);
    if (next != s.top) {
        s.top = next;
        viewport()->update();
    }
    SetBars();
}

void UnitView::OnColumnScroll(int code, int thumb)
{
    UnitListState& s = TheUnitList;
    const int next = ClampScrollPos(code, thumb, s.firstColumn, 1, kUnitColumnLimit, kUnitColumnPage);
    if (next != s.firstColumn) {
        s.firstColumn = next;
        // The column is sent with the fixed columns added, and the frame subtracts them again:
        // with two fixed, column 3 travels as 5. Without this the headers would stay behind while
        // the rows scroll.
        plat::SendUser(parentWidget(), kUnitFrameLayOutButtons, next + kUnitFixedColumns);
        viewport()->update();
    }
    SetBars();
}

ListObject UnitView::ObjectAt(QPoint at) const
{
    const int row = UnitRowAt(TheUnitList, at.y(), cell_);
    // Outside the listed rows an empty object is returned, so there is nothing to act on there.
    if (row < 0 || row >= TheUnitList.count)
        return {};
    return {true, TheUnitList.rows[size_t(row)]};
}

void UnitView::OnCommand(int id)
{
    // Only a command that returns true needs a new layout; the repaint follows in either case.
    if (UnitListCommand(TheUnitList, id))
        OnResize();
    viewport()->update();
}

int UnitView::OnUser(int code, std::intptr_t)
{
    if (code == kUnitListRepaint)
        viewport()->update();
    return 0;
}

// ---------------------------------------------------------------------------------------------

UnitListFrame::UnitListFrame()
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kListLightGrey);
    setPalette(palette);
    filter_ = new QMenu(this);
    filter_->addAction(QString::fromUtf8("すべて表示"))->setData(kUnitFilterAll);
    // Starts at 1 because filter 0 shows all: the item for series 3 carries 200 + 3.
    for (int series = 1; series <= kUnitSeriesFilters; ++series)
        filter_->addAction(QString::fromUtf8(WeaponSeriesNames[series]))->setData(kUnitFilterAll + series);
    for (int c = 0; c < kUnitColumnCount; ++c) {
        // The ids run on from kUnitByMark in column order, so the columns and the command ids must
        // be kept in the same order.
        const int id = kUnitByMark + c;
        auto* button = new ListHeaderButton(id, QString::fromUtf8(kUnitColumnLabels[size_t(c)]), this);
        connect(button, &QAbstractButton::clicked, this, [this, id] { Command(id); });
        buttons_[size_t(c)] = button;
    }
    // The view does not exist yet, so the buttons are placed with the default character cell.
    PlaceButtons(0);
}

UnitListFrame* UnitListFrame::Create()
{
    if (!LoadUnitListRows(TheUnitList))
        return nullptr;
    auto marks = std::make_unique<SharedBitmapRef>(kSlotClassMarks);
    if (!*marks) {
        // No view exists yet whose destructor would release the rows, so they are dropped here.
        TheUnitList.block.clear();
        return nullptr;
    }
    auto* frame = new UnitListFrame;
    // The view takes over the marks and, as a child, is deleted with the frame.
    frame->view_ = new UnitView(frame, std::move(marks));
    unitList = frame;
    return frame;
}

UnitListFrame::~UnitListFrame()
{
    if (unitList == this)
        unitList = nullptr;
}

void UnitListFrame::PlaceButtons(int firstOptional)
{
    const TableCharCell cell = view_ ? view_->Cell() : CharCell;
    const auto places = PlaceHeaderButtons(kUnitColumnChars, kUnitFixedColumns, firstOptional, cell.width,
                                           cell.height + 2);
    for (size_t c = 0; c < places.size(); ++c)
        buttons_[c]->Place(places[c]);
}

void UnitListFrame::resizeEvent(QResizeEvent*)
{
    // With 16-pixel characters and a frame 300 high, the list starts at 21 and is 278 high,
    // leaving one pixel free at the bottom. The view must already be set, which Create does before
    // the frame is shown.
    const int H = view_->Cell().height;
    view_->setGeometry(0, H + 5, width(), std::max(0, height() - (H + 6)));
}

int UnitListFrame::SendUser(int code, std::intptr_t lParam)
{
    switch (code) {
    case kUnitFrameLayOutButtons: PlaceButtons(int(lParam & 0xFFFF) - kUnitFixedColumns); return 0;
    case kUnitListRepaint: plat::SendUser(view_, kUnitListRepaint, 0); return 0;
    default: return 0;
    }
}

void UnitListFrame::Command(int id)
{
    if (id == kUnitFilterButton) {
        const TableCharCell cell = view_->Cell();
        // A chosen item is passed to this method again and handled as a filter id; 0 leaves the
        // filter unchanged.
        const int chosen = RunListPopup(*filter_, this, QPoint(kPopupX * cell.width + 24, cell.height + 4));
        if (chosen != 0)
            Command(chosen);
    } else if (id >= kUnitFilterAll && id <= kUnitFilterAll + kUnitSeriesFilters) {
        // Id 203 stores filter 3. It is stored before the command goes to the view, which works
        // from the same state.
        TheUnitList.filter = id - kUnitFilterAll;
        view_->Command(kUnitBySeries);
    } else {
        view_->Command(id);
    }
}

// ---------------------------------------------------------------------------------------------

QWidget* UnitListWindow() { return unitList.data(); }

void OpenUnitList(QMdiArea* client)
{
    OpenOrRaiseTable(unitList, client, [] { return static_cast<QWidget*>(UnitListFrame::Create()); }, kUnitListSpec);
}

void CloseUnitList() { CloseTableSubWindow(unitList); }

void RefreshUnitList()
{
    // This asks only for a repaint, which the frame hands on to the view; the rows are not loaded
    // again.
    if (unitList)
        plat::PostUser(unitList.data(), kUnitListRepaint, 0);
}
