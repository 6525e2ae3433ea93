/*
 * Shows two tables, each drawn from a view state held at file scope, so scroll positions survive a
 * closed window. The open functions pass a tracking pointer to OpenTable; a window's constructor
 * puts itself in that pointer and its destructor takes it out again. A resize recomputes the
 * layout before the scroll bars are set from it, and a scroll step changes the view first, then
 * asks for a repaint and sets the bars again. The area table is also a drag source, which turns a
 * point into an area number.
 */
#include "windows/qt/division_area_windows.h"

#include "shell/drag_drop.h"
#include "shell/notify.h"
#include "windows/battle_dialogs.h"
#include "windows/info_services.h"
#include "windows/qt/table_window_parts.h"

namespace {

QPointer<DivListWin> divList;
QPointer<AreaListWin> areaList;

// The view states outlive their windows.
DivListView divView;
AreaListView areaView;

const TableWindowSpec kDivListSpec{"戦闘軍団表", &TheSettings.windows[kWinDivList], false};
const TableWindowSpec kAreaListSpec{"地域表", &TheSettings.windows[kWinAreaList], true};

/// The division table opens at this rectangle on its first opening of a run, whatever the
/// settings hold.
constexpr int kDivFirstLeft = 100, kDivFirstTop = 10, kDivFirstRight = 480, kDivFirstBottomPastH = 200;
// Closing the table does not reset this, so a reopening in the same run uses the rectangle then in
// the settings.
bool divListOpenedThisRun = false;

}  // namespace

// --- divisions -------------------------------------------------------------------------------

DivListWin::DivListWin() : ListWindow(nullptr, kListLightGrey, 0)
{
    divList = this;
    RebuildDivList(divView, cell_);
}

DivListWin::~DivListWin()
{
    // If a newer window has already taken the pointer over, the old one's end must not drop it.
    if (divList == this)
        divList = nullptr;
}

const DivListView& DivListWin::View() const { return divView; }

void DivListWin::Layout(InfoItems& items) { PaintDivList(items, divView, cell_); }

void DivListWin::SetBars()
{
    SetRowBar(divView.verticalLimit, divView.top);
    SetColumnBar(kDivListColumnLimit, divView.firstColumn);
}

void DivListWin::OnResize()
{
    LayoutDivList(divView, cell_, viewport()->width(), viewport()->height());
    SetBars();
}

int DivListWin::OnUser(int code, std::intptr_t)
{
    if (code != kDivListRebuild)
        return 0;
    // The rebuild comes before the bars, which take their limit and position from the view.
    RebuildDivList(divView, cell_);
    SetBars();
    viewport()->update();
    return 0;
}

void DivListWin::OnRowScroll(int code, int thumb)
{
    DivListView& v = divView;
    if (StepScroll(v.top, code, thumb, 1, v.verticalLimit, v.rowsFit)) {
        // The top strip, cell height plus 5 pixels, is left out of the update, so nothing painted
        // there may depend on `top`. With a 16-pixel cell the repaint starts at y = 21.
        const int band = cell_.height + 5;
        viewport()->update(0, band, viewport()->width(), viewport()->height() - band);
    }
    SetBars();
}

void DivListWin::OnColumnScroll(int code, int thumb)
{
    DivListView& v = divView;
    if (StepScroll(v.firstColumn, code, thumb, 1, kDivListColumnLimit, kDivListColumnPage))
        viewport()->update();
    SetBars();
}

// --- areas -----------------------------------------------------------------------------------

AreaListWin::AreaListWin() : ObjectDragList(nullptr, kListWhite, kDragArea)
{
    areaList = this;
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

AreaListWin::~AreaListWin()
{
    if (areaList == this)
        areaList = nullptr;
}

const AreaListView& AreaListWin::View() const { return areaView; }

void AreaListWin::Layout(InfoItems& items) { PaintAreaList(items, areaView, cell_); }

void AreaListWin::OnResize()
{
    LayoutAreaList(areaView, cell_, viewport()->width(), viewport()->height());
    SetRowBar(areaView.verticalLimit, areaView.top);
}

void AreaListWin::OnRowScroll(int code, int thumb)
{
    AreaListView& v = areaView;
    if (StepScroll(v.top, code, thumb, 1, v.verticalLimit, v.rowsFit))
        viewport()->update();
    SetRowBar(v.verticalLimit, v.top);
}

ListObject AreaListWin::ObjectAt(QPoint at) const
{
    // A negative row means there is no area at that height, and the first field then reports that
    // nothing can be dragged.
    const int area = AreaRowAt(areaView, cell_, at.y());
    return {area >= 0, area};
}

// ---------------------------------------------------------------------------------------------

QWidget* DivListWindow() { return divList.data(); }
QWidget* AreaListWindow() { return areaList.data(); }

void OpenDivList(QMdiArea* client)
{
    // The rectangle must be in the settings before OpenTable runs, since kDivListSpec points at
    // that entry. A call without a client, or with the table open, leaves the flag alone and so
    // does not use up the first opening.
    if (!divList && client && !divListOpenedThisRun) {
        divListOpenedThisRun = true;
        TheSettings.windows[kWinDivList] =
            WindowRect{kDivFirstLeft, kDivFirstTop, kDivFirstRight, CharCell.height + kDivFirstBottomPastH};
    }
    OpenTable(divList, client, kDivListSpec);
}

void CloseDivList() { CloseTable(divList); }
void OpenAreaList(QMdiArea* client) { OpenTable(areaList, client, kAreaListSpec); }
void CloseAreaList() { CloseTable(areaList); }

void RepaintDivList()
{
    if (divList)
        divList->viewport()->repaint();
}

void RefreshDivLists()
{
    NotifyTroopList(0);
    if (divList) {
        // The rebuild goes through OnUser, whose update() merely queues a paint; the repaint()
        // after it draws the new rows at once.
        divList->SendUser(kDivListRebuild, 0);
        divList->viewport()->repaint();
    }
}

bool IsAreaListOpen() { return areaList != nullptr; }

void FrameRedrawAreaList()
{
    if (areaList)
        areaList->viewport()->update();
}

void FrameCloseDivList() { CloseDivList(); }
