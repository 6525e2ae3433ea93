/*
 * Shows the camp table and the history table, each as at most one registered window over a view
 * state kept in this unit. A window enters itself in its pointer when built and clears it when
 * destroyed, and the open, close and refresh functions go through that pointer. Resizing
 * recomputes the layout before the scroll bar is set, scrolling moves the top row, and painting
 * reads the same state. The camp table is repainted directly, while the history table gets posted
 * codes that it handles in OnUser.
 */
#include "windows/qt/camp_history_windows.h"

#include <algorithm>

#include "data/campaign_types.h"
#include "data/game_block.h"
#include "shell/drag_drop.h"
#include "shell/notify.h"
#include "windows/info_services.h"
#include "windows/list_services.h"
#include "windows/qt/table_window_parts.h"

namespace {

QPointer<CampListWin> campList;
QPointer<HistListWin> histList;

// The view states outlive their windows.
CampListView campView;
HistListView histView;

const TableWindowSpec kCampListSpec{"陣営表", &TheSettings.windows[kWinCampList], true};
const TableWindowSpec kHistListSpec{"戦歴表", &TheSettings.windows[kWinHistList], false};

/// The history log's entries; a count past the log's room reads as the room.
int HistoryCount() { return std::min<int>(History->count, kHistoryCapacity); }

}  // namespace

// --- camps -----------------------------------------------------------------------------------

CampListWin::CampListWin() : ObjectDragList(nullptr, kListWhite, kDragCamp)
{
    campList = this;
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

CampListWin::~CampListWin()
{
    // Clears the pointer only if it still names this window, so a newer table's entry would
    // survive.
    if (campList == this)
        campList = nullptr;
}

const CampListView& CampListWin::View() const { return campView; }

void CampListWin::Layout(InfoItems& items) { PaintCampList(items, campView, cell_); }

void CampListWin::OnResize()
{
    // The layout comes first, because the bar is set from the limit and top row it leaves in the
    // view.
    LayoutCampList(campView, cell_, viewport()->width(), viewport()->height());
    SetRowBar(campView.verticalLimit, campView.top);
}

void CampListWin::OnRowScroll(int code, int thumb)
{
    CampListView& v = campView;
    // StepScroll changes the top row in place and tells whether it moved. The bar is set again
    // even when it did not, so that the thumb returns to the true position.
    if (StepScroll(v.top, code, thumb, 1, v.verticalLimit, v.rowsFit))
        viewport()->update();
    SetRowBar(v.verticalLimit, v.top);
}

ListObject CampListWin::ObjectAt(QPoint at) const
{
    // Camp numbers start at 1; anything lower means no camp lies there and makes the object
    // undraggable.
    const int camp = CampRowAt(campView, cell_, at.y());
    return {camp > 0, camp};
}

// --- history ---------------------------------------------------------------------------------

HistListWin::HistListWin() : ListWindow(nullptr, kListLightGrey, 0)
{
    histList = this;
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view keeps its values from the last window, so a newly opened table takes a fresh count
    // and starts at the first entry.
    histView.count = HistoryCount();
    histView.top = 0;
}

HistListWin::~HistListWin()
{
    if (histList == this)
        histList = nullptr;
}

const HistListView& HistListWin::View() const { return histView; }

void HistListWin::Layout(InfoItems& items) { PaintHistList(items, histView, cell_); }

void HistListWin::OnResize()
{
    histView.width = viewport()->width();
    histView.height = viewport()->height();
    // Goes through the layout code rather than laying out here, so that resizing and scrolling to
    // the end share one path. The size must be stored first.
    SendUser(kHistListLayout, 0);
}

// Answers 1 when the table was laid out again and 0 after a recount or an unknown code. `lParam`
// is not used.
int HistListWin::OnUser(int code, std::intptr_t)
{
    switch (code) {
    case kHistListRecount:
        RecountHistList(histView, cell_, HistoryCount());
        SetRowBar(histView.verticalLimit, histView.top);
        viewport()->update();
        return 0;
    case kHistListScrollEnd:
        // Moves to the end with the current count first; the fall-through then lays out from that
        // position and updates the bar.
        ScrollHistToEnd(histView, cell_, HistoryCount());
        [[fallthrough]];
    case kHistListLayout:
        LayoutHistList(histView, cell_);
        SetRowBar(histView.verticalLimit, histView.top);
        viewport()->update();
        return 1;
    default: return 0;
    }
}

void HistListWin::OnRowScroll(int code, int thumb)
{
    HistListView& v = histView;
    if (StepScroll(v.top, code, thumb, 1, v.verticalLimit, v.rowsFit))
        viewport()->update();
    SetRowBar(v.verticalLimit, v.top);
}

// ---------------------------------------------------------------------------------------------

QWidget* CampListWindow() { return campList.data(); }
QWidget* HistListWindow() { return histList.data(); }
void OpenCampList(QMdiArea* client) { OpenTable(campList, client, kCampListSpec); }
void CloseCampList() { CloseTable(campList); }
void OpenHistList(QMdiArea* client) { OpenTable(histList, client, kHistListSpec); }
void CloseHistList() { CloseTable(histList); }

void RedrawCampList()
{
    if (campList)
        campList->viewport()->update();
}

bool IsCampListOpen() { return campList != nullptr; }
void FrameRedrawCampList() { RedrawCampList(); }

void RefreshHistList()
{
    // Posted, not called: the recount runs later from the event loop and not inside the caller's
    // change to the log.
    if (histList)
        plat::PostUser(histList.data(), kHistListRecount, 0);
}

void ScrollHistListEnd()
{
    if (histList)
        plat::PostUser(histList.data(), kHistListScrollEnd, 0);
}
