// The view map window, its bar, and the services over it.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "data/battle_types.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "rules/deployment.h"
#include "rules/experience.h"
#include "rules/fight_slots.h"
#include "rules/move_machine.h"
#include "rules/sight_map.h"
#include "rules/troop_command.h"
#include "rules/troop_command_run.h"
#include "rules/troop_select_popup.h"

#include "display/qt/view_map_window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QCursor>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "display/battle_displays.h"
#include "display/qt/bitmaps.h"
#include "display/qt/shared_bitmaps.h"
#include "display/view_map_services.h"
#include "display/view_redraw.h"
#include "plat/sjis.h"
#include "shell/command_ids.h"
#include "shell/dispatcher.h"
#include "shell/drag_drop.h"
#include "shell/modal_depth.h"
#include "shell/notify.h"
#include "shell/qt/drag_drop.h"
#include "shell/qt/frame.h"
#include "shell/qt/toolkit.h"
#include "shell/settings.h"
#include "windows/list_services.h"

// Shows an enlarged part of the battle map in an MDI child window and keeps its origin in step
// with scroll bars, mouse drags and the other map windows. The origin lives in TheSettings, so it
// outlasts the window. Scrolls, resizes and messages leave one pending request in request_, which
// ApplyPendingRequest carries out on the off-screen picture_ before it is painted or drawn on. A
// ViewWin must be placed in its MDI frame before Create is called, and Create registers it in
// ViewMapWindow. The free functions at the end reach the window through that pointer and have
// their own answer for when it is null.
QPointer<ViewWin> ViewMapWindow;
QPointer<QObject> HQMapWindow;
QPointer<QObject> LineMapWindow;

namespace {

constexpr const char* kViewCaption = "戦場拡大地図(ViewMap)";
constexpr const char* kViewIcon = "Viewicon";
constexpr const char* kDragCursor = "119";
constexpr std::uint16_t kViewDropKinds = kDragHex | kDragViewHex | kDragDeployTroop;  ///< 322
constexpr int kBarFontHeight = 14;
// QRect takes a width and a height, so the right edge 176 and bottom edge 21 are turned into 168 ×
// 18.
const QRect kBarTextRect(8, 3, 176 - 8, 21 - 3);
constexpr int kDefaultBarWidth = 300;

// Bursts: one row of 8 square frames in the program's pictures 8100..8103.
constexpr int kBurstFrames = 8;
// Eight frames of 66 ms make a burst last about 528 ms.
constexpr int kBurstFrameMs = 66;
// Indexed by the hex size, together with kBurstPictures: size 0 uses 48-pixel frames from picture
// 8103. Both lists must keep the same length and order.
constexpr int kBurstCells[] = {48, 32, 24, 16};
constexpr const char* kBurstPictures[] = {"8103", "8102", "8101", "8100"};

// Sign-extends the low 16 bits, so 0xFFFF becomes −1 instead of 65535.
int Signed16(std::intptr_t v) { return int(int16_t(v & 0xFFFF)); }
int PackedX(std::intptr_t v) { return Signed16(v); }
// The upper half holds y: 0x00050003 unpacks to x 3, y 5.
int PackedY(std::intptr_t v) { return Signed16(v >> 16); }
std::intptr_t PackOrigin(ViewHex o) { return std::intptr_t(PackHex(o.x, o.y)); }

// Translates the saved setting bits into hex type bits. SetHexType does the reverse when it saves,
// so a new bit has to be added in both places.
int HexTypeFromFlags(uint8_t flags)
{
    return ((flags & kViewRealHexes) ? kHexTypeReal : 0) | ((flags & kViewHexFrames) ? kHexTypeFrame : 0);
}

void GreyCloseItem(QMdiSubWindow* sub)
{
    if (!sub || !sub->systemMenu())
        return;
    // Looks at the shortcut as well as the text, since the text of the item may be translated.
    // closeEvent refuses closing too, so the grey item is not the sole barrier.
    for (QAction* action : sub->systemMenu()->actions())
        if (action->shortcut() == QKeySequence::Close || action->text().contains("Close", Qt::CaseInsensitive))
            action->setEnabled(false);
}

void CheckFrameItem(bool on)
{
    if (FrameWindow)
        FrameWindow->SetMenuItemChecked(cmd::kViewMap, on);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The bar.

ViewMapBar::ViewMapBar(QWidget* parent) : QWidget(parent), font_(CreateJapaneseFont(kBarFontHeight, false))
{
    setObjectName("ViewMenu");
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    // A child widget without a cursor of its own shows its parent's, so the bar would take on the
    // drag cursor.
    setCursor(Qt::ArrowCursor);
}

int ViewMapBar::SendUser(int code, std::intptr_t lParam)
{
    // Code 0 is the one message the bar knows: it carries the packed hex to show.
    if (code != 0)
        return 0;
    hex_ = uint32_t(lParam);
    update(kBarTextRect);
    return 1;
}

QString ViewMapBar::Text() const
{
    const int x = PackedHexX(hex_), y = PackedHexY(hex_);
    uint8_t camp = 0;
    // The place name is looked up once the map cells exist. It comes back in Shift-JIS and is
    // converted for Qt; a null name leaves just the coordinates, such as " 3,12:".
    const char* name = BattleMapCells ? GetHexPlaceName(x, y, &camp) : nullptr;
    QString text = QString::asprintf("%2d,%2d:", x, y) + QString::fromStdString(plat::SjisToUtf8(name ? name : ""));
    // The cells are stored row by row, so the troop of hex (x, y) is at y × map size + x. All
    // three conditions must hold before the table is read.
    if (ReconSatelliteTest && TroopAtHexCells && IsOnBattleMap(x, y))
        text += QString::asprintf(" [%d]", TroopAtHexCells[y * kBattleMapSize + x]);
    return text;
}

void ViewMapBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawPanel(painter, rect(), kPanelRaised);
    painter.setFont(font_);
    DrawPanel(painter, kBarTextRect, kPanelSunken | kPanelOwnFont, Text());
}

// ---------------------------------------------------------------------------------------------
// The window.

ViewWin::ViewWin()
{
    setObjectName("ViewWin");
    // Qt no longer clears the background, so paintEvent has to cover the whole area itself,
    // including the corner between the scroll bars.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Delivers mouse moves without a pressed button, which the bar needs to follow the pointer.
    setMouseTracking(true);
    setWindowTitle(QString::fromUtf8(kViewCaption));
    setWindowIcon(LoadProgramIcon(kViewIcon));
    columnBar_ = new QScrollBar(Qt::Horizontal, this);
    rowBar_ = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {columnBar_, rowBar_}) {
        bar->setTracking(false);
        bar->setCursor(Qt::ArrowCursor);
        const bool rows = bar == rowBar_;
        // Steps and pages arrive through actionTriggered and the thumb through sliderReleased, so
        // the map does not scroll while the thumb is being dragged.
        connect(bar, &QScrollBar::actionTriggered, this, [this, rows](int action) { OnScrollAction(rows, action); });
        connect(bar, &QScrollBar::sliderReleased, this, [this, rows, bar] {
            Scroll(rows, ScrollPosition(ScrollCode::ThumbPosition, 0, bar->sliderPosition(),
                                        rows ? counts_.rows : counts_.columns));
        });
    }
}

// The second step of construction, run once the window sits in its MDI frame. On false the caller
// must delete the window; the destructor then undoes the drop target and the menu check made here.
bool ViewWin::Create()
{
    AddDropTarget(this, kViewDropKinds);
    CheckFrameItem(true);
    bar_ = new ViewMapBar(this);
    bar_->setGeometry(0, 0, kDefaultBarWidth, kViewBarHeight);
    bar_->show();
    // The saved size may lie outside the table, so it is brought into range before it is used as
    // an index.
    size_ = std::clamp(int(TheSettings.viewHexSize), 0, kViewHexSizes - 1);
    hexType_ = HexTypeFromFlags(TheSettings.viewFlags);
    if (LoadViewHexBitmaps(pictures_, size_, hexType_) != 0)
        return false;
    // These references last as long as the window. Without them each mark drawn would read its
    // picture from its source and drop it again.
    digits_ = std::make_unique<SharedBitmapRef>(kSlotDigits);
    marks_ = std::make_unique<SharedBitmapRef>(kSlotTroopMarks);
    items_ = std::make_unique<SharedBitmapRef>(kSlotViewItems);
    CreateSelWindow();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        KeepWindowOnDesktop(sub, sub->mdiArea() ? sub->mdiArea()->viewport() : nullptr, sub->geometry());
        GreyCloseItem(sub);
    }
    // Relayout stops early while created_ is false, so the flag must be set first or no picture
    // would be made.
    created_ = true;
    ViewMapWindow = this;
    Relayout();
    return true;
}

ViewWin::~ViewWin()
{
    // Cleared before the rest, so code called during the teardown finds no open view map through
    // the pointer.
    if (ViewMapWindow == this)
        ViewMapWindow = nullptr;
    RemoveDropTarget(this);
    // Create did not finish: the shared pictures, the selection window and the layout were not set
    // up, and the saved size and place are left as they were.
    if (!created_) {
        CheckFrameItem(false);
        return;
    }
    TheSettings.viewHexSize = uint8_t(size_);
    CheckFrameItem(false);
    digits_.reset();
    marks_.reset();
    items_.reset();
    DestroySelWindow();
    counts_ = {};
    NotifyViewOriginMoved();
    QWidget* frame = parentWidget();
    // A maximised or minimised frame does not have its normal geometry, so the last saved place is
    // kept instead.
    if (frame && !frame->isMaximized() && !frame->isMinimized()) {
        const QRect g = frame->geometry();
        // QRect's right and bottom name the last pixel inside, while WindowRect stores the edge
        // after it: left 10 and width 300 give right() 309, saved as 310.
        TheSettings.windows[kWinViewMap] = WindowRect{g.left(), g.top(), g.right() + 1, g.bottom() + 1};
    }
}

ViewHex ViewWin::Origin() const { return ViewHex{TheSettings.viewX, TheSettings.viewY}; }

// Stores the values as they are, without clamping, redrawing or telling the other maps; callers do
// what they need of that.
void ViewWin::SetOrigin(int x, int y)
{
    TheSettings.viewX = x;
    TheSettings.viewY = y;
}

// The space left of the row bar, above the column bar and below the top bar. A window smaller than
// its bars gives 0, not a negative size.
QSize ViewWin::MapAreaSize() const
{
    const int w = width() - rowBar_->sizeHint().width();
    const int h = height() - columnBar_->sizeHint().height() - kViewBarHeight;
    return QSize(std::max(w, 0), std::max(h, 0));
}

bool ViewWin::IsMinimisedFrame() const { return parentWidget() && parentWidget()->isMinimized(); }

void ViewWin::Relayout()
{
    const int barW = rowBar_->sizeHint().width();
    const int barH = columnBar_->sizeHint().height();
    rowBar_->setGeometry(width() - barW, 0, barW, std::max(height() - barH, 0));
    columnBar_->setGeometry(0, height() - barH, std::max(width() - barW, 0), barH);
    if (bar_)
        bar_->setGeometry(0, 0, std::max(width() - barW, 0), kViewBarHeight);
    // The bars can be placed before Create has finished, but the steps below need the loaded
    // metrics.
    if (!created_)
        return;
    const QSize area = MapAreaSize();
    // The order matters: the counts follow from the area and hex size, the limits of the origin
    // from the counts, and the scroll bars and picture size from both.
    counts_ = VisibleCounts(area.width(), area.height(), pictures_.metrics);
    ViewHex o = Origin();
    o.x = ScrollRangeCollapses(counts_.columns) ? 0 : ClampOriginToCount(o.x, counts_.columns);
    o.y = ScrollRangeCollapses(counts_.rows) ? 0 : ClampOriginToCount(o.y, counts_.rows);
    SetOrigin(o.x, o.y);
    SetScrollBars();
    const PictureRect size = PictureSize(counts_, pictures_.metrics);
    // The new picture has none of the old content, so a shift would move nothing useful; hence the
    // full request that follows.
    picture_ = MakeDrawTarget(size.w, size.h);
    RequestFull();
    NotifyOriginMoved();
}

void ViewWin::SetScrollBars()
{
    const ViewHex o = Origin();
    // Keeps both bars silent while they are set from the origin.
    const QSignalBlocker blockColumns(columnBar_), blockRows(rowBar_);
    // The range goes first because setValue clamps to the range in force, and an old, shorter one
    // would cut the new position.
    columnBar_->setRange(0, ScrollMaximum(counts_.columns));
    rowBar_->setRange(0, ScrollMaximum(counts_.rows));
    // Half the visible hexes, and at least 1: nine columns give a step of 4.
    columnBar_->setPageStep(std::max(counts_.columns / 2, 1));
    rowBar_->setPageStep(std::max(counts_.rows / 2, 1));
    columnBar_->setValue(o.x);
    rowBar_->setValue(o.y);
}

void ViewWin::OnScrollAction(bool rows, int action)
{
    QScrollBar* bar = rows ? rowBar_ : columnBar_;
    ScrollCode code = ScrollCode::Other;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = ScrollCode::LineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: code = ScrollCode::LineDown; break;
    case QAbstractSlider::SliderPageStepSub: code = ScrollCode::PageUp; break;
    case QAbstractSlider::SliderPageStepAdd: code = ScrollCode::PageDown; break;
    case QAbstractSlider::SliderMove: return;  // the thumb's position is taken on release
    default: break;
    }
    const ViewHex o = Origin();
    const int origin = rows ? o.y : o.x;
    const int position = ScrollPosition(code, origin, 0, rows ? counts_.rows : counts_.columns);
    // Qt emits actionTriggered after moving the slider position but before passing it on as the
    // value, so setting it here replaces Qt's own step with the one computed above.
    bar->setSliderPosition(position);
    Scroll(rows, position);
}

void ViewWin::Scroll(bool rows, int position)
{
    ViewHex o = Origin();
    const int origin = rows ? o.y : o.x;
    // The map stays, but the thumb may have been released between two positions, so the bars are
    // set back to the origin.
    if (position == origin) {
        SetScrollBars();
        return;
    }
    // Several scrolls before the next paint are joined into one request. Its distance is the new
    // position minus the old: from 10 to 13 gives 3.
    const MergedRequest merged = MergeScroll(request_, rows ? RedrawKind::Rows : RedrawKind::Columns,
                                             position - origin, rows ? counts_.rows : counts_.columns);
    // A pending request that cannot be joined must be drawn before SetOrigin, since drawing reads
    // the current origin and the old request belongs to the old one.
    if (merged.applyPendingFirst)
        ApplyPendingRequest();
    request_ = merged.request;
    (rows ? o.y : o.x) = position;
    SetOrigin(o.x, o.y);
    SetScrollBars();
    // Covers the map area alone; the top bar is a widget of its own.
    update(0, kViewBarHeight, MapAreaSize().width(), MapAreaSize().height());
    NotifyOriginMoved();
}

void ViewWin::RequestFull() { request_ = RedrawRequest{RedrawKind::Full, 0}; }

void ViewWin::ExecuteShift(RedrawRequest request)
{
    // Origin() must already hold the position the shift leads to. Scroll sees to this by storing
    // the origin together with the request.
    const ShiftPlan plan = PlanShift(request, Origin(), counts_, pictures_.metrics, picture_.width(),
                                     picture_.height());
    DrawViewShift(picture_, pictures_, plan);
}

void ViewWin::ApplyPendingRequest()
{
    switch (request_.kind) {
    case RedrawKind::Full: RedrawViewPicture(picture_, pictures_, Origin(), counts_); break;
    case RedrawKind::Rows:
    case RedrawKind::Columns: ExecuteShift(request_); break;
    case RedrawKind::None: break;
    }
    // Clears the request, so a second paint does not shift the picture again.
    request_ = RedrawRequest{};
}

void ViewWin::paintEvent(QPaintEvent*)
{
    // Brings picture_ up to date with the origin before it is copied to the window.
    ApplyPendingRequest();
    QPainter painter(this);
    const QSize area = MapAreaSize();
    // The copy starts inset rows down in the picture, so picture row inset lands just under the
    // top bar. RedrawHex and AnimateBursts convert their y values by the same offset.
    painter.drawImage(QPoint(0, kViewBarHeight), picture_,
                      QRect(0, pictures_.metrics.inset, area.width(), area.height()));
    // The corner between the two scroll bars.
    painter.fillRect(QRect(area.width(), kViewBarHeight + area.height(), width() - area.width(),
                           height() - kViewBarHeight - area.height()),
                     palette().window());
}

void ViewWin::resizeEvent(QResizeEvent*)
{
    // A minimised child gets no reliable 0 × 0 resize; keeping the origin keeps the place.
    if (IsMinimisedFrame())
        return;
    Relayout();
}

void ViewWin::closeEvent(QCloseEvent* event)
{
    // A close is refused unless closing_ is set, and an accepted close uses the flag up, so the
    // next one needs new leave.
    if (!closing_) {
        event->ignore();
        return;
    }
    closing_ = false;
    event->accept();
}

void ViewWin::NotifyOriginMoved() { NotifyViewOriginMoved(); }

void ViewWin::ShowCursorHex(ViewHex hex)
{
    // Remembered so that mouseMoveEvent updates the bar when the hex changes and not on each pixel
    // of movement.
    cursorHex_ = PackHex(hex.x, hex.y);
    if (bar_)
        bar_->SendUser(0, std::intptr_t(cursorHex_));
}

int ViewWin::SendUser(int code, std::intptr_t lParam)
{
    switch (code) {
    case kViewSetOrigin:
    case kViewOriginNow:
        // The origin is taken without a check, so senders must pass one that lies on the map.
        SetOrigin(PackedX(lParam), PackedY(lParam));
        RequestFull();
        SetScrollBars();
        // Of the other maps, just the line map is told here; a sender that wants the HQ map to
        // follow must tell it as well.
        plat::PostUser(LineMapWindow.data(), kLineFollowView, PackOrigin(Origin()));
        // kViewOriginNow has the new view on screen before the call returns, which callers need
        // when they draw at window positions next. kViewSetOrigin leaves the drawing to the next
        // paint.
        if (code == kViewOriginNow) {
            ApplyPendingRequest();
            repaint();
        } else {
            update();
        }
        return 1;
    case kViewRedrawAll:
        RequestFull();
        update();
        return 1;
    case kViewHexClicked:
        OnViewMapHexClick(uint32_t(lParam));
        return 1;
    default: return 0;
    }
}

int ViewWin::SendDrop(int kind, std::intptr_t object)
{
    if (kind == kViewDropHex) {
        ShowCursorHex(ViewHex{PackedHexX(uint32_t(object)), PackedHexY(uint32_t(object))});
        return 1;
    }
    if (kind != kViewDropTroop)
        return 0;
    // For a troop the object is its number and carries no place, so the hex is taken from where
    // the mouse pointer is now.
    const QPoint at = mapFromGlobal(QCursor::pos());
    const ViewHex hex = PointToHex(at.x(), at.y(), Origin(), pictures_.metrics);
    if (!IsOnBattleMap(hex.x, hex.y))
        return 0;
    return DropTroopOnHex(hex.x, hex.y, int(object)) == 1 ? 1 : 0;
}

void ViewWin::mouseMoveEvent(QMouseEvent* event)
{
    const ViewHex hex = PointToHex(event->position().toPoint().x(), event->position().toPoint().y(), Origin(),
                                   pictures_.metrics);
    if (!dragging_) {
        if (IsOnBattleMap(hex.x, hex.y) && PackHex(hex.x, hex.y) != cursorHex_)
            ShowCursorHex(hex);
        return;
    }
    // The drag goes on while the left button alone is held; with a second button down the map
    // stands still.
    if (event->buttons() != Qt::LeftButton)
        return;
    const ViewHex o = Origin();
    // Moves the origin so that the grabbed hex stays under the pointer: with origin 10, grabbed
    // column 14 and the pointer now over column 16, the new origin is 10 + 14 − 16 = 8. The clamp
    // keeps it on the map.
    const ViewHex next{std::clamp(o.x + grabbed_.x - hex.x, 0, kBattleMapSize - 1),
                       std::clamp(o.y + grabbed_.y - hex.y, 0, kBattleMapSize - 1)};
    // While the pointer stays within the same hex there is nothing to send.
    if (next == o)
        return;
    plat::PostUser(this, kViewSetOrigin, PackOrigin(next));
    // Its code 0 tells only the line map, so the HQ map is told here.
    plat::SendUser(HQMapWindow.data(), kHQViewMoved, PackOrigin(next));
}

void ViewWin::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const ViewHex hex = PointToHex(at.x(), at.y(), Origin(), pictures_.metrics);
    if (event->button() == Qt::LeftButton) {
        // While ComputerExecutingFlag is set, the map check and the bar update are skipped, and
        // the click goes straight to OnViewMapHexClick.
        if (!ComputerExecutingFlag) {
            if (!IsOnBattleMap(hex.x, hex.y))
                return;
            ShowCursorHex(hex);
        }
        // An answer of 0 starts a drag from this hex; any other answer leaves the map where it is.
        if (OnViewMapHexClick(PackHex(hex.x, hex.y)) == 0) {
            dragging_ = true;
            grabbed_ = hex;
            setCursor(ProgramCursor(kDragCursor));
        }
        return;
    }
    if (event->button() == Qt::RightButton) {
        if (TheTroopCommand.troop != kNoTroop) {
            TheTroopCommand.command = kCmdCancel;
            ExecTroopCommand();
        }
        // Asked again because the cancel above may have changed the troop. The sub troop is
        // cleared when no troop is left in command, so a command that is still active keeps it.
        if (TheTroopCommand.troop == kNoTroop)
            ClearSubTroop();
    }
}

void ViewWin::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        unsetCursor();
    }
}

void ViewWin::OnFrameCommand(int command, long)
{
    if (command >= cmd::kViewSize6 && command < cmd::kViewSize6 + kViewHexSizes) {
        // The size commands have consecutive ids, so the distance from the first one is the size
        // index. The sight commands below are numbered the same way.
        SetSize(command - cmd::kViewSize6);
    } else if (command >= cmd::kHighRadar && command <= cmd::kSonar) {
        TheSettings.viewSight = uint8_t(command - cmd::kHighRadar);
        ClearWeatherMarks();
        RebuildSightMap();
    } else if (command == cmd::kRealHexes) {
        SetHexType(hexType_ | kHexTypeReal);
    } else if (command == cmd::kSimpleHexes) {
        SetHexType(hexType_ & ~kHexTypeReal);
    } else if (command == cmd::kHexFrames) {
        // XOR turns the frames on and off with one command, while the two commands above set and
        // clear their bit.
        SetHexType(hexType_ ^ kHexTypeFrame);
    }
}

void ViewWin::SetSize(int size)
{
    // The pictures are loaded before size_ is changed, so a failed load leaves the size index as
    // it was.
    if (size == size_ || LoadViewHexBitmaps(pictures_, size, hexType_) != 0)
        return;
    size_ = size;
    // Another hex size changes the metrics, and with them the visible counts, the limits of the
    // origin and the size of the picture.
    Relayout();
    update();
}

void ViewWin::SetHexType(int hexType)
{
    if (LoadViewHexBitmaps(pictures_, size_, hexType) != 0)
        return;
    hexType_ = hexType;
    // Replaces the two hex bits and keeps the other bits of viewFlags. This is saved at once,
    // whereas the hex size is saved when the window is destroyed.
    TheSettings.viewFlags = uint8_t((TheSettings.viewFlags & ~(kViewRealHexes | kViewHexFrames)) |
                                    ((hexType & kHexTypeReal) ? kViewRealHexes : 0) |
                                    ((hexType & kHexTypeFrame) ? kViewHexFrames : 0));
    // The hex size is unchanged, so the layout stays and a full redraw is enough.
    RequestFull();
    update();
}

void ViewWin::CenterOnHex(int x, int y, int flags)
{
    ViewHex next;
    // On false the view stays where it is and no other map is told.
    if (!CenteredOrigin(x, y, flags, Origin(), counts_, next))
        return;
    // Sent as kViewOriginNow so that the centred view is on screen on return; AnimateBursts works
    // out its positions right after this. That message leaves out the HQ map, so it is told
    // separately below.
    SendUser(kViewOriginNow, PackOrigin(next));
    plat::SendUser(HQMapWindow.data(), kHQViewMoved, PackOrigin(next));
}

void ViewWin::RedrawHex(int x, int y)
{
    // The picture must match the current origin first. Otherwise the hex would be drawn at its new
    // place in an old picture, and a shift still pending would then move it away.
    ApplyPendingRequest();
    const ViewHex o = Origin();
    if (!IsHexInRedrawBounds(x, y, o, counts_))
        return;
    const ViewMetrics& m = pictures_.metrics;
    const int dc = x - o.x, dr = y - o.y;
    DrawViewHexRun(picture_, pictures_, dc * m.w, dr * m.r, 0, 1, x, y);
    // The y value goes from picture to window coordinates: down by the top bar, up by the inset
    // that paintEvent skips.
    repaint(dc * m.w, dr * m.r + kViewBarHeight - m.inset, m.w + m.HalfW(), m.h);
}

uint32_t ViewWin::HexPoint(int x, int y, int flags) const
{
    bool ok = false;
    const uint32_t point = ViewHexClientPoint(x, y, flags, Origin(), counts_, pictures_.metrics, &ok);
    // A failed lookup is passed back as it came, and so is a client point when no screen position
    // was asked for.
    if (!ok || !(flags & kHexPointScreen))
        return point;
    const QPoint screen = mapToGlobal(QPoint(PackedHexX(point), PackedHexY(point)));
    return PackHex(screen.x(), screen.y());
}

int ViewWin::AnimateBursts(const FightSlot* slots)
{
    ApplyPendingRequest();
    std::vector<ViewHex> corners;
    // Row 0 is passed over, and a hexX of −1 marks a row without a hex.
    for (int row = 1; row < kFightSlotCount; ++row) {
        const FightSlot& slot = slots[row];
        if (slot.hexX == -1)
            continue;
        // The view is centred on row 1 before any corner is worked out, since corners depend on
        // the origin. If row 1 is empty, the view does not move.
        if (row == 1)
            CenterOnHex(slot.hexX, slot.hexY, kCenterViewForce);
        const QSize area = MapAreaSize();
        corners.push_back(BurstCorner(slot.hexX, slot.hexY, Origin(), pictures_.metrics, area.width(),
                                      area.height() + kViewBarHeight));
    }
    // The largest index with a burst picture is 3. Beyond that no burst is drawn, but the same
    // eight waits keep the pace of a fight equal at all sizes.
    if (size_ >= int(std::size(kBurstCells))) {
        for (int frame = 0; frame < kBurstFrames; ++frame)
            WaitMs(kBurstFrameMs);
        return 1;
    }
    const int cell = kBurstCells[size_];
    const QImage burst = LoadResourceBitmap(ResourceModule::Program, kBurstPictures[size_]);
    // The work copy: the picture as the window shows it, drawn over and put back each frame.
    QImage work = picture_.copy();
    if (work.isNull())
        return 0;
    DrawContext dc;
    dc.image = &work;
    // Corners are in window coordinates, so taking top off their y gives the row in the picture.
    const int top = kViewBarHeight - pictures_.metrics.inset;  // picture y of client y 0 is -top
    for (int frame = 0; frame < kBurstFrames; ++frame) {
        for (const ViewHex& c : corners)
            if (c.x != -1 && c.y != -1)
                DrawMaskedBitmap(dc, c.x, c.y - top, burst, frame * cell, 0, cell, cell);
        // paintEvent draws picture_, so the work copy is swapped in for one repaint and straight
        // out again. Afterwards picture_ is once more the copy without bursts, and work, which dc
        // points to, holds the drawn frame.
        std::swap(picture_, work);
        repaint();
        std::swap(picture_, work);
        WaitMs(kBurstFrameMs);
        // Restores just the covered cells from picture_, so the next frame is not drawn over the
        // last one.
        for (const ViewHex& c : corners)
            if (c.x != -1 && c.y != -1) {
                DrawContext back;
                back.image = &work;
                CopyBits(back, c.x, c.y - top, cell, cell, picture_, c.x, c.y - top, RasterOp::Copy);
            }
    }
    // Shows the picture without bursts, since the last frame is still on screen.
    repaint();
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Opening, closing and the notifiers.

ViewWin* OpenViewMap(QMdiArea* client)
{
    // There is one view map at most: an open one is restored and brought to the front instead of
    // building a second.
    if (ViewMapWindow) {
        QWidget* frame = ViewMapWindow->Frame();
        if (frame && frame->isMinimized())
            frame->showNormal();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub && client)
            client->setActiveSubWindow(sub);
        return ViewMapWindow;
    }
    if (!client)
        return nullptr;
    auto* view = new ViewWin;
    QMdiSubWindow* sub = client->addSubWindow(view);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(view->windowIcon());
    const WindowRect& saved = TheSettings.windows[kWinViewMap];
    // Without a saved size the frame keeps the place the MDI area gave it.
    if (saved.Width() > 0 && saved.Height() > 0)
        sub->setGeometry(saved.left, saved.top, saved.Width(), saved.Height());
    // Create looks for its frame through parentWidget, so it runs after addSubWindow. On failure,
    // deleting the frame deletes the view inside it.
    if (!view->Create()) {
        delete sub;
        return nullptr;
    }
    sub->show();
    return view;
}

void CloseViewMap()
{
    if (!ViewMapWindow)
        return;
    // Must come before the frame's close, which closeEvent would otherwise refuse.
    ViewMapWindow->AllowClose();
    // Destroyed at once, so the services and the frame's check marks see it closed.
    if (QWidget* frame = ViewMapWindow->Frame(); frame && frame->close())
        delete frame;
}

void NotifyViewOriginMoved()
{
    // Reads the origin from the settings and not from a window, so the destructor can call it
    // after ViewMapWindow has been cleared.
    const ViewHex o{TheSettings.viewX, TheSettings.viewY};
    plat::SendUser(HQMapWindow.data(), kHQViewMoved, PackOrigin(o));
    plat::PostUser(LineMapWindow.data(), kLineFollowView, PackOrigin(o));
}

int GetListItemAtPoint(const QListView* list, int x, int y)
{
    if (!list || !list->model())
        return -1;
    const QRect client = list->viewport()->rect();
    const QModelIndex top = list->indexAt(QPoint(0, 0));
    // The height of row 0 stands for all rows, so the list must have rows of equal height.
    const int itemHeight = list->sizeHintForRow(0);
    return ListItemAtPoint(ListBoxView{client.width(), client.height(), itemHeight, top.isValid() ? top.row() : 0,
                                       list->model()->rowCount()},
                           x, y);
}

// The shell's view-map notifiers.

int RedrawViewMap(int erase)
{
    // The erase value is passed along, but the window's handler for kViewRedrawAll does not read
    // it.
    return ViewMapWindow ? ViewMapWindow->SendUser(kViewRedrawAll, erase & 0xFFFF) : 0;
}

int PostRedrawViewMap(int erase)
{
    if (!ViewMapWindow)
        return 0;
    // Queued instead of run at once: the answer 1 means that a window was there, not that it has
    // been redrawn.
    plat::PostUser(ViewMapWindow.data(), kViewRedrawAll, erase & 0xFFFF);
    return 1;
}

bool IsViewMapOpen() { return !ViewMapWindow.isNull(); }

int FrameOpenViewMap() { return OpenViewMap(FrameWindow ? FrameWindow->Client() : nullptr) ? 1 : 0; }
void FrameCloseViewMap() { CloseViewMap(); }

void SendViewMapCommand(int command, long lParam)
{
    if (ViewMapWindow)
        ViewMapWindow->OnFrameCommand(command, lParam);
}

// The view-map services of the rules and displays.

void UpdateMapHex(int x, int y)
{
    // Either map may be closed: RedrawViewHex does nothing without a view map, and the HQ map is
    // still told.
    RedrawViewHex(x, y);
    plat::SendUser(HQMapWindow.data(), kHQHexChanged, std::intptr_t(PackHex(x, y)));
}

void CenterViewOnHex(int x, int y, int flags)
{
    if (ViewMapWindow)
        ViewMapWindow->CenterOnHex(x, y, flags);
}

void RedrawViewHex(int x, int y)
{
    if (ViewMapWindow)
        ViewMapWindow->RedrawHex(x, y);
}

// A closed window gives default counts, not those it last had.
ViewCounts GetViewVisibleCounts() { return ViewMapWindow ? ViewMapWindow->Counts() : ViewCounts{}; }

// Takes the origin as given, unlike CenterViewOnHex, which works it out from a hex and also
// informs the HQ map.
void MoveViewOriginNow(int x, int y) { plat::SendUser(ViewMapWindow.data(), kViewOriginNow, PackOrigin(ViewHex{x, y})); }

// The 0 of a closed window is also a real size index; IsViewMapOpen tells the two cases apart.
int GetViewHexSize() { return ViewMapWindow ? ViewMapWindow->SizeIndex() : 0; }

unsigned GetViewHexPoint(int x, int y, int flags) { return ViewMapWindow ? ViewMapWindow->HexPoint(x, y, flags) : 0; }

int AnimateFightBursts(const FightSlot* slots) { return ViewMapWindow && slots ? ViewMapWindow->AnimateBursts(slots) : 0; }

HexRect GetViewMapHexRect()
{
    // With no view map open, the whole battle map counts as the visible part.
    if (!ViewMapWindow)
        return HexRect{0, 0, kBattleMapSize - 1, kBattleMapSize - 1};
    const ViewHex o = ViewMapWindow->Origin();
    const ViewCounts c = ViewMapWindow->Counts();
    // The last hex is inclusive: start 10 with a count of 8 ends at 17. A count of 0 gives start
    // itself, and the map's edge limits the rest. The start must lie on the map, because
    // std::clamp needs its lower bound not to exceed the upper.
    auto last = [](int start, int count) { return std::clamp(start + count - 1, start, kBattleMapSize - 1); };
    return HexRect{o.x, o.y, last(o.x, c.columns), last(o.y, c.rows)};
}

unsigned WaitMs(int ms)
{
    // A named object, so it lives until the wait loop has returned and the whole wait runs within
    // the modal scope.
    const ModalScope modal;
    return plat::RunWaitLoop(ms);
}
