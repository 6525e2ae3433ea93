/*
 * Runs the commander table as two widgets over one shared state, ThePilotList: a frame that holds
 * the column header buttons, and a view inside it that lays out, paints and scrolls the rows. When
 * the view scrolls sideways it tells the frame, which moves the buttons to match. Header buttons
 * come back to the view as commands that reorder the rows. Opening sets the row count before
 * building the window, because the view's constructor resets the rows of that state.
 */
#include "windows/qt/commander_table_window.h"

#include <QMouseEvent>

#include "shell/dispatcher.h"
#include "shell/drag_drop.h"
#include "windows/info_services.h"
#include "windows/qt/table_window_parts.h"

PilotListView ThePilotList;

namespace {

QPointer<PilotListWin> pilotList;

const TableWindowSpec kPilotListSpec{"部隊長表", &TheSettings.windows[kWinPilotList], true};
constexpr int kColumnPage = 3;  ///< a page step moves one column

}  // namespace

PilotView::PilotView(QWidget* frame) : ListWindow(frame, kListLightGrey, kDragPilot)
{
    // Works on the shared state, whose row count must already be set.
    ResetPilotRows(ThePilotList);
}

void PilotView::Layout(InfoItems& items) { PaintPilotList(items, ThePilotList, cell_); }

void PilotView::SetBars()
{
    SetRowBar(ThePilotList.verticalLimit, ThePilotList.top);
    SetColumnBar(kPilotListColumnLimit, ThePilotList.firstColumn);
}

void PilotView::OnResize()
{
    LayoutPilotList(ThePilotList, cell_, viewport()->width(), viewport()->height());
    SetBars();
}

void PilotView::OnRowScroll(int code, int thumb)
{
    PilotListView& v = ThePilotList;
    if (StepScroll(v.top, code, thumb, 1, v.verticalLimit, v.rowsFit))
        viewport()->update();
    SetBars();
}

void PilotView::OnColumnScroll(int code, int thumb)
{
    PilotListView& v = ThePilotList;
    if (StepScroll(v.firstColumn, code, thumb, 1, kPilotListColumnLimit, kColumnPage)) {
        // The frame moves its header buttons to the new first column before the view is repainted,
        // so headings and figures stay together.
        plat::SendUser(parentWidget(), kPilotFrameLayout, v.firstColumn);
        viewport()->update();
    }
    SetBars();
}

ListObject PilotView::ObjectAt(QPoint at) const
{
    const int record = PilotDragObject(ThePilotList, cell_, at.y());
    // Record 0 can be dragged, whereas the double-click below opens information only for records
    // above 0.
    return {record >= 0, record};
}

void PilotView::OnDoubleClick(QPoint at)
{
    if (const int record = PilotDoubleClickObject(ThePilotList, cell_, at.y()); record > 0)
        OpenDataInfoWin(kDataInfoKindPilot, record);
}

void PilotView::OnCommand(int id)
{
    // Repaints only when the command was one that reordered the rows.
    if (OrderPilotRows(ThePilotList, id))
        viewport()->update();
}

// The commander table drags from the press on, without a threshold; a plain click ends over
// the table itself, where nothing takes it.
void PilotView::mousePressEvent(QMouseEvent* event)
{
    ListWindow::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        StartDrag(event->position().toPoint());
}

// ---------------------------------------------------------------------------------------------

PilotListWin::PilotListWin()
{
    pilotList = this;
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kListLightGrey);
    setPalette(palette);
    // The shared state may still hold the column of an earlier window; it is reset here to agree
    // with the PlaceButtons(0) at the end.
    ThePilotList.firstColumn = 0;
    view_ = new PilotView(this);
    view_->setObjectName("PilotView");
    // The buttons are made through the view, but the frame is passed along and keeps them. Ids run
    // on from kPilotListButtonFirst in column order, which PlaceButtons relies on.
    for (int c = 0; c < kPilotListColumns; ++c)
        buttons_[size_t(c)] =
            view_->AddHeaderButton(kPilotListButtonFirst + c, QString::fromUtf8(PilotColumnLabel(c)), this);
    PlaceButtons(0);
}

PilotListWin::~PilotListWin()
{
    if (pilotList == this)
        pilotList = nullptr;
}

// Takes only the column-scroll notice, with the first visible column in `lParam`; other codes are
// ignored, and the answer is 0 either way.
int PilotListWin::SendUser(int code, std::intptr_t lParam)
{
    if (code == kPilotFrameLayout)
        PlaceButtons(int(lParam));
    return 0;
}

// Turns each place's id back into an array index, so PilotHeaderButtons must answer only ids given
// out in the constructor. The cell size comes from the view, which must exist by then.
void PilotListWin::PlaceButtons(int firstColumn)
{
    const auto places = PilotHeaderButtons(view_->Cell(), firstColumn);
    for (const HeaderButtonPlace& place : places)
        buttons_[size_t(place.id - kPilotListButtonFirst)]->setGeometry(place.x, place.y, place.width, place.height);
}

void PilotListWin::resizeEvent(QResizeEvent*)
{
    const PixelRect r = PilotViewRect(view_->Cell(), width(), height());
    view_->setGeometry(r.left, r.top, r.Width(), r.Height());
}

QWidget* PilotListWindow() { return pilotList.data(); }

void OpenPilotList(QMdiArea* client)
{
    // An open table is only raised: its count and row order stay as they are.
    if (pilotList) {
        RaiseTableWindow(pilotList);
        return;
    }
    if (!client)
        return;
    // Set only once a window is certain to be built, so a call without a client area leaves the
    // shared state alone.
    ThePilotList.count = PilotListRowCount(TestKeyArmed);
    OpenTableSubWindow(client, new PilotListWin, kPilotListSpec);
}

void ClosePilotList()
{
    if (pilotList)
        CloseTableSubWindow(pilotList);
}
