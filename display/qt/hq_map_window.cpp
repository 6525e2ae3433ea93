// The HQ map: panes of the whole battle map that frame and drive the view map.
#include "display/qt/hq_map_window.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "display/qt/bitmaps.h"
#include "display/qt/shared_bitmaps.h"
#include "display/qt/view_map_window.h"
#include "plat/sjis.h"
#include "shell/notify.h"
#include "shell/qt/context_menu_substitute.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/toolkit.h"
#include "shell/settings.h"

namespace {

constexpr const char* kCaption = "HQマップ";
constexpr const char* kIcon = "fullicon";
constexpr const char* kMultiMapTitle = "マルチマップ";
constexpr int kFontHeight = 12;
// Widget size of a pane, its one-pixel black border included; picture points are therefore client
// points minus one.
constexpr int kPaneW = 131, kPaneH = 130;
constexpr int kButtonW = 131, kButtonH = 17;
constexpr int kButtonAbovePane = 19;
constexpr int kSightRefreshKind = 2;   ///< kind 2 redraws only the sight panes
constexpr int kFullRefreshKind = 1;

// Indexed by mode number, so the order must follow the modes. The table is one shorter than
// kHqModeCount because a division pane takes its text from DivisionName instead.
const char* const kModeNames[kHqModeCount - 1] = {"地形", "建物", "陸地", "全部隊", "高空ﾚｰﾀﾞｰ",
                                                  "低空ﾚｰﾀﾞｰ", "通常視界", "海中ｿﾅｰ"};

const std::vector<ContextMenuSubstitute::Item> kPaneCountItems = {
    {"１面", kHqOnePane}, {"２面", kHqOnePane + kHqPaneCountStep},
    {"３面", kHqOnePane + 2 * kHqPaneCountStep}, {"４面", kHqOnePane + 3 * kHqPaneCountStep}};

/// A layout: the client size and where each pane stands (outside the client: not seen).
struct HqLayout {
    QSize client;
    std::array<QPoint, kHqPanes> panes;
};
// Indexed by pane count minus one. Panes are 131 by 130, so with one pane the client ends at x 136
// and y 154: pane 1 at x 136 and panes 2 and 3 at y 174 fall wholly outside. With three panes,
// pane 2 moves up to x 270 in the first row.
const std::array<HqLayout, kHqPanes> kLayouts = {{
    {{136, 154}, {QPoint(3, 21), QPoint(136, 21), QPoint(3, 174), QPoint(136, 174)}},
    {{270, 154}, {QPoint(3, 21), QPoint(136, 21), QPoint(3, 174), QPoint(136, 174)}},
    {{405, 154}, {QPoint(3, 21), QPoint(136, 21), QPoint(270, 21), QPoint(136, 174)}},
    {{270, 308}, {QPoint(3, 21), QPoint(136, 21), QPoint(3, 174), QPoint(136, 174)}},
}};

/// Kept for the run: the pane count and what each pane shows.
struct HqMemory {
    int paneCount = 2;
    std::array<HqPaneView, kHqPanes> views{{{kHqTerrain, 0}, {kHqAllTroops, 0}, {kHqBuildings, 0}, {kHqRegions, 0}}};
};
HqMemory memory;

// Becomes null by itself when the window is destroyed, so it serves as the test for an open map.
QPointer<HQWin> hqMap;

int LowWord(std::intptr_t v) { return int(v & 0xFFFF); }

/// The view frame's lines: its rectangle and both diagonals, as open polylines.
std::vector<QPolygon> FrameLines(const HqViewFrame& f)
{
    if (!IsHqViewFrameShown(f))
        return {};
    // One hex is two pixels wide and high. For column 10, row 5, 20 columns and 15 rows: left 20,
    // top 10, right 60, bottom 39; the box then runs from (20,10) to (59,38).
    const int left = 2 * f.column, top = 2 * f.row;
    const int right = left + 2 * f.columns, bottom = top + 2 * f.rows - 1;
    QPolygon box;
    // The first corner is repeated at the end, as an open polyline does not close itself.
    box << QPoint(left, top) << QPoint(right - 1, top) << QPoint(right - 1, bottom - 1) << QPoint(left, bottom - 1)
        << QPoint(left, top);
    QPolygon down, up;
    down << QPoint(left, top) << QPoint(right, bottom);
    up << QPoint(left, bottom - 1) << QPoint(right, top - 1);
    return {box, down, up};
}

QString DivisionName(int division)
{
    // Division numbers start at 1 and 0 means none, hence the minus one below. An empty name is
    // returned for a number out of range or while no division table is loaded.
    if (!Divisions || division < 1 || division > kDivisionCount)
        return {};
    return QString::fromStdString(plat::SjisFieldToUtf8(Divisions[division - 1].name, sizeof Divisions[0].name));
}

HqBlockColors ReadStripBlocks()
{
    const SharedBitmapRef strip(kSlotColourStrip);
    if (!strip)
        return {};
    return ReadHqBlockColorsBy(strip->width(), strip->height(), [&](int x, int y) { return uint32_t(strip->pixel(x, y)); });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// A pane.

HQView::HQView(HQWin* owner, int index) : QWidget(owner), owner_(owner), index_(index)
{
    setObjectName(QStringLiteral("HQView%1").arg(index));
    setFixedSize(kPaneW, kPaneH);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
}

// Builds a fresh image from the rendered pixels at each call, so callers may draw into it without
// touching picture_.
QImage HQView::Picture() const
{
    QImage image(kHqPaneWidth, kHqPaneHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHqPaneHeight; ++y)
        std::copy_n(&picture_.pixels[size_t(y) * kHqPaneWidth], kHqPaneWidth, reinterpret_cast<QRgb*>(image.scanLine(y)));
    return image;
}

QImage HQView::Shown() const
{
    // The frames go into the copy only. picture_ stays the bare map, so moving a frame needs a
    // repaint but no new rendering.
    QImage image = Picture();
    viewFrame_.XorInto(image);
    dragFrame_.XorInto(image);
    return image;
}

void HQView::Redraw()
{
    RenderHqPane(picture_, view_, owner_->Colors());
    update();
}

int HQView::SendUser(int code, std::intptr_t lParam)
{
    switch (code) {
    case kPaneSetMode:
        // LowWord keeps 16 bits, so a negative value turns large and is clamped to the last sight
        // mode: -1 becomes 65535, then kHqLastSightMode.
        view_ = {std::clamp(LowWord(lParam), 0, int(kHqLastSightMode)), 0};
        Redraw();
        return 1;
    case kPaneHexChanged: {
        const int c = PackedHexX(uint32_t(lParam)), r = PackedHexY(uint32_t(lParam));
        UpdateHqPaneHex(picture_, view_, owner_->Colors(), c, r);
        // Repaints just the 2 by 2 pixels of the changed hex, shifted by one for the border.
        update(QRect(1 + HqHexPixelX(c, r), 1 + HqHexPixelY(r), 2, 2));
        return 0;
    }
    case kPaneToggleFrame:
        // Uses the owner's frame as it stands at this moment. HQWin relies on that: it sends this
        // message before and after changing its frame.
        viewFrame_.Toggle(FrameLines(owner_->ViewFrame()), false);
        update();
        return 1;
    case kPaneRefresh: {
        // Kind 1 redraws whatever the pane shows, kind 2 only a pane in a sight mode; another kind
        // is accepted but changes nothing.
        const bool sight = view_.mode >= kHqFirstSightMode && view_.mode <= kHqLastSightMode;
        if (lParam == kFullRefreshKind || (lParam == kSightRefreshKind && sight))
            Redraw();
        return 1;
    }
    case kPaneDivision:
        view_ = {kHqDivision, LowWord(lParam)};
        Redraw();
        return 1;
    default: return 0;
    }
}

void HQView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // WA_OpaquePaintEvent tells Qt not to erase the background, so the whole rectangle has to be
    // filled here.
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(1, 1, Shown());
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

std::optional<ViewHex> HQView::OriginAt(QPoint at) const
{
    const HqViewFrame& f = owner_->ViewFrame();
    // Pane points are client points, inside the border.
    return ViewOriginFromPanePoint(at.x() - 1, at.y() - 1, f.columns, f.rows);
}

void HQView::ToggleDragFrame(const HqViewFrame& frame)
{
    // Clearing first means the new lines are always drawn afresh, never combined with those of the
    // previous position.
    dragFrame_.Clear();
    dragFrame_.Toggle(FrameLines(frame), false);
}

void HQView::mousePressEvent(QMouseEvent* event)
{
    lastMouse_ = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !OriginAt(lastMouse_))
        return;
    dragging_ = true;
    // Starting from the current view frame lets mouseMoveEvent ignore movement until the pointer
    // yields a different origin.
    drag_ = owner_->ViewFrame();
}

void HQView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (at == lastMouse_)
        return;
    lastMouse_ = at;
    const auto origin = OriginAt(at);
    // Several pixels can give the same origin, so the view map is told only when the origin really
    // changes.
    if (!dragging_ || !origin || (origin->x == drag_.column && origin->y == drag_.row))
        return;
    // The drag frame starts over the view frame, so its first erasure takes the view frame.
    if (!dragFrame_.IsShown())
        viewFrame_.Clear();
    drag_.column = origin->x;
    drag_.row = origin->y;
    ToggleDragFrame(drag_);
    update();
    if (ViewMapWindow)
        plat::PostUser(ViewMapWindow.data(), kViewSetOrigin, std::intptr_t(PackHex(origin->x, origin->y)));
}

void HQView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    const auto origin = OriginAt(event->position().toPoint());
    dragFrame_.Clear();
    viewFrame_.Clear();
    // The view frame, cleared during the drag, is shown again at the owner's stored position.
    // kHqWinViewMoved then toggles it there in each pane before toggling at the new one, so this
    // pane must be in the same state as the others. A release without a valid origin stops after
    // this restoration.
    viewFrame_.Toggle(FrameLines(owner_->ViewFrame()), false);
    update();
    if (!origin)
        return;
    TheSettings.viewX = origin->x;
    TheSettings.viewY = origin->y;
    const auto packed = std::intptr_t(PackHex(origin->x, origin->y));
    plat::PostUser(ViewMapWindow.data(), kViewSetOrigin, packed);
    plat::PostUser(owner_, kHqWinViewMoved, packed);
}

// ---------------------------------------------------------------------------------------------
// A pane's button.

HqPaneButton::HqPaneButton(int id, QWidget* parent) : QAbstractButton(parent), id_(id)
{
    setFixedSize(kButtonW, kButtonH);
    setFocusPolicy(Qt::NoFocus);
}

void HqPaneButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    DrawPanel(painter, rect(), (isDown() ? kPanelSunken : kPanelRaised) | kPanelBlackFrame | kPanelCentre, text());
}

// ---------------------------------------------------------------------------------------------
// The window.

HQWin::HQWin() : QWidget(FrameWindow.data(), Qt::Tool)
{
    setObjectName("HQWin");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(kCaption));
    setWindowIcon(LoadProgramIcon(kIcon));
    setCursor(Qt::ArrowCursor);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    hqMap = this;
    HQMapWindow = this;

    font_ = CreateJapaneseFont(kFontHeight, false);
    // Must come before the panes are made, since their first Redraw reads the colours from here.
    colors_ = ReadStripBlocks();
    for (int i = 0; i < kHqPanes; ++i) {
        buttons_[size_t(i)] = new HqPaneButton(kHqButtonFirst + i, this);
        buttons_[size_t(i)]->setFont(font_);
        connect(buttons_[size_t(i)], &QAbstractButton::clicked, this, [this, i] { Command(kHqButtonFirst + i); });
    }
    // Fills divisions_, which the loop below searches for the remembered divisions.
    BuildPopup();
    multiMap_ = new ContextMenuSubstitute(
        this, kMultiMapTitle, kPaneCountItems, [this](int id) { Command(id); },
        [] { return kHqOnePane + (memory.paneCount - 1) * kHqPaneCountStep; });
    TakeViewFrame();
    for (int i = 0; i < kHqPanes; ++i) {
        panes_[size_t(i)] = new HQView(this, i);
        const HqPaneView remembered = memory.views[size_t(i)];
        if (remembered.mode == kHqDivision) {
            // The memory outlives the window, so a remembered division may not be among those
            // listed now. The pane then falls back to all troops, and ShowPaneMode stores that
            // fallback as the new memory.
            const bool listed = std::find(divisions_.begin(), divisions_.end(), remembered.division) != divisions_.end();
            if (listed)
                ShowPaneDivision(i, remembered.division);
            else
                ShowPaneMode(i, kHqAllTroops);
        } else {
            ShowPaneMode(i, remembered.mode);
        }
        panes_[size_t(i)]->SendUser(kPaneToggleFrame, 0);
    }
    ArrangeLayout();
}

HQWin::~HQWin()
{
    // The battle-area marker stays: the phase flow sets it at every window set.
    const QPoint at = frameGeometry().topLeft();
    TheSettings.windows[kWinHQMap] = WindowRect{at.x(), at.y(), at.x() + width(), at.y() + height()};
    if (HQMapWindow == this)
        HQMapWindow = nullptr;
}

void HQWin::BuildPopup()
{
    popup_ = new QMenu(this);
    for (int m = 0; m < kHqModeCount - 1; ++m)
        popup_->addAction(QString::fromUtf8(kModeNames[m]))->setData(kHqModeItemFirst + m);
    // QMenu has no column break.
    popup_->addSeparator();
    const int player = TheGameState.playerCamp;
    for (const BattleParticipant& p : TheBattleRecord.participants) {
        // Lists only the player's own divisions, and no more than the range of item ids that
        // Command accepts.
        if (p.division == 0 || p.camp != player || divisions_.size() >= size_t(kHqDivisionItems))
            continue;
        const int j = int(divisions_.size());
        divisions_.push_back(p.division);
        const QString name = DivisionName(p.division);
        // A nameless division gets no menu item but keeps its place in divisions_. If the second
        // of three has no name, the items carry offsets 0 and 2, and Command still finds the right
        // entries.
        if (!name.isEmpty())
            popup_->addAction(name)->setData(kHqDivisionItemFirst + j);
    }
}

QSize HQWin::LayoutSize() const { return kLayouts[size_t(memory.paneCount - 1)].client; }

bool HQWin::IsPaneSeen(int i) const
{
    const QRect client(QPoint(0, 0), LayoutSize());
    // Seen means wholly inside the client; panes outside it still exist and receive each message.
    return client.contains(panes_[size_t(i)]->geometry());
}

void HQWin::ArrangeLayout()
{
    const HqLayout& layout = kLayouts[size_t(memory.paneCount - 1)];
    for (int i = 0; i < kHqPanes; ++i) {
        const QPoint at = layout.panes[size_t(i)];
        panes_[size_t(i)]->move(at);
        // A button for a pane at y 21 stands at y 2 and is 17 high, which leaves two free rows
        // above the pane.
        buttons_[size_t(i)]->move(at.x(), at.y() - kButtonAbovePane);
    }
    setFixedSize(layout.client);
    FitWindowToClientSize(this, layout.client.width(), layout.client.height());
    update();
}

QString HQWin::ButtonText(int i) const
{
    // Reads the pane's own view, so the pane must have received its new mode or division before
    // the text is fetched.
    const HqPaneView v = panes_[size_t(i)]->View();
    return v.mode == kHqDivision ? DivisionName(v.division) : QString::fromUtf8(kModeNames[v.mode]);
}

void HQWin::ShowPaneMode(int i, int mode)
{
    memory.views[size_t(i)] = {mode, 0};
    panes_[size_t(i)]->SendUser(kPaneSetMode, mode);
    buttons_[size_t(i)]->setText(ButtonText(i));
}

void HQWin::ShowPaneDivision(int i, int division)
{
    memory.views[size_t(i)] = {kHqDivision, division};
    panes_[size_t(i)]->SendUser(kPaneDivision, division);
    buttons_[size_t(i)]->setText(ButtonText(i));
}

void HQWin::TakeViewFrame()
{
    // With the view map closed, the frame stays at its default value.
    viewFrame_ = {};
    if (!ViewMapWindow)
        return;
    const ViewHex o = ViewMapWindow->Origin();
    const ViewCounts c = ViewMapWindow->Counts();
    viewFrame_ = {o.x, o.y, c.columns, c.rows};
}

void HQWin::Command(int id)
{
    if (id >= kHqButtonFirst && id < kHqButtonFirst + kHqPanes) {
        // Remembers which pane the menu belongs to, because the mode and division ids carry no
        // pane number.
        menuPane_ = id - kHqButtonFirst;
        // Puts the menu at the top left of the pane, slightly inset: pane 1 gives 130 + 8 = 138.
        // Panes 2 and 3 are set by hand, as pane 2 stands in the first row with three panes and in
        // the second with four.
        QPoint at(130 * menuPane_ + 8, 21);
        if (menuPane_ == 2)
            at = memory.paneCount == kHqPanes ? QPoint(8, 174) : QPoint(272, 21);
        else if (menuPane_ == 3)
            at = QPoint(138, 174);
        if (QAction* chosen = RunModalMenu(*popup_, mapToGlobal(at)))
            Command(chosen->data().toInt());
    } else if (id >= kHqModeItemFirst && id < kHqModeItemFirst + kHqModeCount - 1) {
        ShowPaneMode(menuPane_, id - kHqModeItemFirst);
    } else if (id >= kHqDivisionItemFirst && id < kHqDivisionItemFirst + kHqDivisionItems) {
        const size_t j = size_t(id - kHqDivisionItemFirst);
        if (j < divisions_.size() && divisions_[j] != 0)
            ShowPaneDivision(menuPane_, divisions_[j]);
    } else if (id >= kHqOnePane && id <= kHqOnePane + 3 * kHqPaneCountStep && (id - kHqOnePane) % kHqPaneCountStep == 0) {
        // Turns the id back into a count: two steps above kHqOnePane gives 3 panes.
        memory.paneCount = 1 + (id - kHqOnePane) / kHqPaneCountStep;
        ArrangeLayout();
    }
}

int HQWin::SendUser(int code, std::intptr_t lParam)
{
    switch (code) {
    case kHqWinViewMoved:
        // The order matters: the first toggle removes the frame at the old position, then the new
        // frame is taken, and the second toggle draws it.
        for (HQView* pane : panes_)
            pane->SendUser(kPaneToggleFrame, 0);
        TakeViewFrame();
        for (HQView* pane : panes_)
            pane->SendUser(kPaneToggleFrame, 0);
        return 1;
    case kHqWinHexChanged:
        // Terrain panes too: a destroyed building's new terrain code shows at once.
        for (HQView* pane : panes_)
            pane->SendUser(kPaneHexChanged, lParam);
        return 1;
    case kHqWinNothing: return 1;
    case kHqWinRefresh:
        for (HQView* pane : panes_)
            pane->SendUser(kPaneRefresh, lParam);
        return 1;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------------------------

HQWin* OpenHQMap(QWidget*)
{
    // At most one map exists; a second call brings the present one forward, restoring it first if
    // it is minimised.
    if (hqMap) {
        if (hqMap->isMinimized())
            hqMap->showNormal();
        else
            hqMap->raise();
        return hqMap;
    }
    auto* hq = new HQWin;
    const WindowRect& saved = TheSettings.windows[kWinHQMap];
    hq->move(saved.left, saved.top);
    hq->show();
    return hq;
}

void CloseHQMap()
{
    // Destroyed at once, so the notifiers and the frame's check marks see it closed.
    if (hqMap && hqMap->close())
        delete hqMap.data();
}

HQWin* TheHQMap() { return hqMap; }

// Affects the stored pane count and views only; the panes of an open window are not redrawn by it.
void ResetHqMapMemory() { memory = HqMemory{}; }

bool IsHQMapOpen() { return hqMap != nullptr; }
void FrameOpenHQMap() { OpenHQMap(nullptr); }
void FrameCloseHQMap() { CloseHQMap(); }

int NotifyHQMap(int kind)
{
    if (!hqMap)
        return 0;
    // The kind travels as lParam through HQWin to each pane, where kPaneRefresh decides whether to
    // redraw.
    plat::PostUser(hqMap.data(), kHqWinRefresh, kind);
    return 1;
}
