/*
 * Shows the troops in a scrolling table whose rows, scroll position, sort key and kind of name are
 * kept in the global TheTroopList, not in the window. Header clicks, popup items, scrolling and
 * posted codes change that state first, then lay it out, set the bars or repaint as needed.
 * Opening the table resets the sort key, the name kind and the first column and builds the rows
 * anew. Other code reaches an open table through NotifyTroopList.
 */
#include "windows/qt/troop_table_window.h"

#include <algorithm>

#include <QMdiArea>
#include <QMenu>
#include <QScrollBar>

#include "data/troop_check.h"
#include "resources/menus.h"
#include "rules/battle_marks.h"
#include "shell/notify.h"
#include "windows/battle_dialogs.h"
#include "windows/list_geometry.h"

namespace {

QPointer<TroopListWin> troopList;

// The buttons that sort. 101 opens the popup instead, and a click on 107 does nothing.
constexpr int kSortButtons[] = {100, 102, 103, 104, 105, 106, 108};
constexpr int kNameKinds = 3;

const TableWindowSpec kTroopListSpec{"戦闘部隊表", &TheSettings.windows[kWinTroopList], true};

// A zero in the rows is an empty slot, so only the others are counted.
int ListedRows()
{
    const auto& rows = TheTroopList.rows;
    return int(std::count_if(rows.begin(), rows.end(), [](std::uint16_t r) { return r != 0; }));
}

}  // namespace

TroopListWin::TroopListWin() : ListWindow(nullptr, kListLightGrey, 0)
{
    troopList = this;
    CheckTroopData();
    TroopListState& s = TheTroopList;
    s.firstColumn = 0;
    s.nameKind = 0;
    s.key = 0;
    // Built with key 0, the same key just stored, so a later resort starts from the order shown.
    s.count = BuildTroopRows(0);
    menu_ = BuildListPopup(*res::NamedMenu("TroopListMenu"), this);
    for (int c = 0; c < kTroopColumnCount; ++c)
        buttons_[size_t(c)] = AddHeaderButton(kTroopButtonFirst + c, QString::fromUtf8(kTroopColumnLabels[size_t(c)]));
    PlaceButtons();
}

TroopListWin::~TroopListWin()
{
    if (troopList == this)
        troopList = nullptr;
}

// The buttons are widgets and do not move with the painted columns, so this must run again after
// each change of the first column.
void TroopListWin::PlaceButtons()
{
    const auto places = PlaceHeaderButtons(kTroopColumnChars, kTroopFixedColumns, TheTroopList.firstColumn,
                                           cell_.width, cell_.height);
    for (size_t c = 0; c < places.size(); ++c)
        buttons_[c]->Place(places[c]);
}

void TroopListWin::Layout(InfoItems& items) { LayoutTroopTable(items, TheTroopList, cell_); }

void TroopListWin::RepaintRows()
{
    const int top = TroopRowsTop(cell_);
    // Only the part below the header is redrawn; a viewport shorter than the header gives height
    // 0.
    viewport()->update(0, top, viewport()->width(), std::max(0, viewport()->height() - top));
}

void TroopListWin::SetBars()
{
    SetRowBar(TroopRowLimit(TheTroopList), TheTroopList.top);
    SetColumnBar(kTroopColumnRange, TheTroopList.firstColumn);
}

void TroopListWin::OnResize()
{
    const QSize size = viewport()->size();
    // The size is packed as the layout code expects it, width in the low 16 bits: 800 by 600
    // becomes 600 * 65536 + 800.
    OnUser(kTroopListLayout, (size.width() & 0xFFFF) | (std::intptr_t(size.height() & 0xFFFF) << 16));
}

int TroopListWin::OnUser(int code, std::intptr_t lParam)
{
    TroopListState& s = TheTroopList;
    switch (code) {
    case kTroopListRepaint: RepaintRows(); return 0;
    case kTroopListResort:
        // The count and layout are renewed only when the resort returns a negative value;
        // otherwise the table is left as it is.
        if (ResortTroopRows(s.key) < 0) {
            s.count = ListedRows();
            LayOutTroopList(s, cell_);
            SetBars();
            viewport()->update();
        }
        return 0;
    case kTroopListRebuild:
        s.count = BuildTroopRows(s.key);
        viewport()->update();
        // Sends the current size through the layout code, so the scroll limits are worked out from
        // the new count.
        OnResize();
        return 0;
    case kTroopListLayout:
        // A zero means no new size: the table is laid out again with the one stored before.
        if (lParam != 0) {
            s.width = int(lParam & 0xFFFF);
            s.height = int((lParam >> 16) & 0xFFFF);
        }
        LayOutTroopList(s, cell_);
        SetBars();
        return 0;
    default: return 0;
    }
}

void TroopListWin::OnRowScroll(int code, int thumb)
{
    TroopListState& s = TheTroopList;
    const int next = ClampScrollPos(code, thumb, s.top, 1, TroopRowLimit(s), s.fit);
    if (next != s.top) {
        s.top = next;
        RepaintRows();
    }
    // Runs even when the position did not change, so that the bar matches the clamped position.
    SetBars();
}

void TroopListWin::OnColumnScroll(int code, int thumb)
{
    TroopListState& s = TheTroopList;
    const int next = ClampScrollPos(code, thumb, s.firstColumn, 1, kTroopColumnLimit, kTroopColumnPage);
    if (next != s.firstColumn) {
        s.firstColumn = next;
        // The headers shift with the columns, so here the buttons move and the whole viewport is
        // redrawn, not only the rows.
        PlaceButtons();
        viewport()->update();
    }
    SetBars();
}

void TroopListWin::OnDoubleClick(QPoint at)
{
    const int row = TroopRowAt(TheTroopList, at.y(), cell_);
    // Checked before the rows are indexed, since a click can fall outside the listed rows.
    if (row < 0 || row >= kTroopListCapacity)
        return;
    if (const int troopNo = TheTroopList.rows[size_t(row)]; troopNo != 0)
        SelectTroop(troopNo);
}

void TroopListWin::SortBy(int key)
{
    TroopListState& s = TheTroopList;
    s.key = key;
    // Taking the new count keeps a troop placed since the last rebuild reachable.
    if (ResortTroopRows(key) < 0) {
        s.count = ListedRows();
        LayOutTroopList(s, cell_);
        SetBars();
        RepaintRows();
    }
}

void TroopListWin::OnCommand(int id)
{
    if (std::find(std::begin(kSortButtons), std::end(kSortButtons), id) != std::end(kSortButtons)) {
        // The key is the column number: button 103 sorts by key 3.
        SortBy(id - kTroopButtonFirst);
    } else if (id == kTroopNameButton) {
        // The chosen item comes back through this method and lands in the branch below; 0 means
        // nothing was chosen.
        if (const int chosen = RunListPopup(*menu_, viewport(), QPoint(32, 22)); chosen != 0)
            OnCommand(chosen);
    } else if (id >= kTroopNameKindFirst && id < kTroopNameKindFirst + kNameKinds) {
        TroopListState& s = TheTroopList;
        // Item 111 stores kind 1 and relabels the header of column 1. Choosing the current kind
        // again does nothing.
        if (s.nameKind != id - kTroopNameKindFirst) {
            s.nameKind = id - kTroopNameKindFirst;
            buttons_[1]->SetLabel(QString::fromUtf8(kTroopNameLabels[size_t(s.nameKind)]));
            RepaintRows();
        }
    }
}

// ---------------------------------------------------------------------------------------------

QWidget* TroopListWindow() { return troopList.data(); }

void OpenTroopList(QMdiArea* client)
{
    OpenOrRaiseTable(troopList, client, [] { return static_cast<QWidget*>(new TroopListWin); }, kTroopListSpec);
}

void CloseTroopList() { CloseTableSubWindow(troopList); }

void NotifyTroopList(int code)
{
    if (!troopList)
        return;
    // -2 rebuilds, -1 resorts, and any other code just repaints. The code is also passed as the
    // parameter, which these three cases ignore.
    const int posted = code == -2 ? kTroopListRebuild : code == -1 ? kTroopListResort : kTroopListRepaint;
    plat::PostUser(troopList.data(), posted, code);
}

int FrameCloseTroopList()
{
    // Read before closing, which may clear the pointer.
    const bool open = troopList != nullptr;
    CloseTroopList();
    return open ? 1 : 0;
}
