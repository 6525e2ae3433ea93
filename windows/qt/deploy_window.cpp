// The troop deployment window `USetupWin` "部隊配置".
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "data/alliances.h"
#include "data/campaign_tables.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "rules/deployment.h"
#include "rules/sight_map.h"

#include "windows/qt/deploy_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "display/qt/bitmaps.h"
#include "display/qt/shared_bitmaps.h"
#include "shell/drag_drop.h"
#include "shell/notify.h"
#include "shell/qt/drag_drop.h"
#include "shell/qt/frame.h"
#include "shell/qt/list_font.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/toolkit.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "windows/deploy_window.h"
#include "windows/qt/dialog_parts.h"

// Lets the player place troops by dragging rows of a list out of this window onto a target that
// accepts them. The list lives in the shared state behind GetDeployState; the window keeps only
// its scroll position, the start of a drag and its closing flags. A left press selects an entry
// and begins the drag, and the release sends the troop number to the widget under the cursor and
// recounts if it was taken. The window closes only through CloseByProgram, after which Destroy
// runs its closing steps once.
QPointer<DeployWin> DeployWindow;

namespace {

constexpr const char* kCaption = "部隊配置";
constexpr const char* kProgramCaption = "Korvalis";
constexpr int kFirstTurnCommand = 10;  ///< the frame's command that starts the first turn update
constexpr int kStopEffect = 0;         ///< PlaySoundEffect 0 stops the effect playing
constexpr int kDeployedEffect = 2;
constexpr int kMinimumWidth = 320;     ///< a window without a saved rectangle
constexpr int kMinimumHeight = 160;

QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

int CellWidth() { return CharCell.width; }
int CellHeight() { return CharCell.height; }

/// A button of the heading band: a panel with the list font, sunken while pressed.
class DeployButton : public QAbstractButton {
public:
    DeployButton(QWidget* parent, const char* text) : QAbstractButton(parent) { setText(QString::fromUtf8(text)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        SelectListFont(painter);
        DrawPanel(painter, rect(), (isDown() ? kPanelSunken : kPanelRaised) | kPanelCentre | kPanelOwnFont, text());
    }
};

struct ButtonText {
    int id;
    const char* text;
};
// The order must follow the ids, because Button() finds the index by subtracting kDeployAutoId: id
// 102 less 100 gives index 2, the last button.
constexpr ButtonText kButtons[] = {{kDeployAutoId, "自動配置"}, {kDeployRecallId, "全回収"}, {kDeployDoneId, "完了"}};

/// A message box owned by the window; answers the button pressed.
int AskOwned(QWidget* owner, QMessageBox::Icon icon, const char* caption, const char* text,
             QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, QString::fromUtf8(caption), QString::fromUtf8(text), buttons, owner);
    return RunModal(box);
}

}  // namespace

// CustomizeWindowHint with only the title and the minimise and maximise hints leaves the close
// button out of the title bar. closeEvent refuses the remaining ways of closing, such as the
// keyboard.
DeployWin::DeployWin(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(kCaption));
    setWindowIcon(LoadProgramIcon("listicon"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    columnBar_ = new QScrollBar(Qt::Horizontal, this);
    rowBar_ = new QScrollBar(Qt::Vertical, this);
    columnBar_->setRange(0, kDeployLastColumn);
    columnBar_->setPageStep(kDeployColumnPage);
    for (QScrollBar* bar : {columnBar_, rowBar_}) {
        const bool rows = bar == rowBar_;
        // Qt emits actionTriggered once the slider position has moved but before the value follows
        // it. OnScrollAction can therefore still correct the position, and valueChanged then
        // carries the final value into topRow_ or firstColumn_.
        connect(bar, &QScrollBar::actionTriggered, this, [this, rows](int action) { OnScrollAction(rows, action); });
        connect(bar, &QScrollBar::valueChanged, this, [this, rows](int value) {
            (rows ? topRow_ : firstColumn_) = value;
            update();
        });
    }
    const WindowRect& saved = TheSettings.windows[kWinUnitSetup];
    // A saved rectangle of zero size opens at 320 x 160. A larger saved size is kept as it is.
    setGeometry(saved.left, saved.top, std::max(saved.Width(), kMinimumWidth), std::max(saved.Height(), kMinimumHeight));

    // Creation: the list of the player's camp, the buttons, the marks, sight, the flag under
    // which troop commands skip the player's checks.
    SendUser(kDeployRebuildCode, 0);
    // With nothing to deploy the window closes itself. The close is queued because OpenDeployWin
    // has yet to store the pointer and show the window.
    if (GetDeployState().count == 0)
        QMetaObject::invokeMethod(this, [this] { CloseByProgram(); }, Qt::QueuedConnection);
    for (int i = 0; i < 3; ++i) {
        auto* button = new DeployButton(this, kButtons[i].text);
        button->setGeometry(DeployButtonX(kButtons[i].id), kDeployButtonY, kDeployButtonWidth, CellHeight());
        const int id = kButtons[i].id;
        connect(button, &QAbstractButton::clicked, this, [this, id] { DeployWinCommand(id); });
        buttons_[i] = button;
    }
    marks_ = std::make_unique<SharedBitmapRef>(kSlotTroopMarks);
    RebuildSightMapAll();
    RebuildSightMap();
    ComputerExecutingFlag = true;
    KeepWindowOnDesktop(this, nullptr, geometry());
    // The rebuild above ran while rows_ was still 0. This works out the real row count and the
    // scroll range from the final size.
    Relayout();
}

DeployWin::~DeployWin() { Destroy(); }

// Reached from closeEvent and again from the destructor, so destroyed_ makes the steps run once.
// The destructor's call matters when the owner deletes the window without a close event.
void DeployWin::Destroy()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    // Closed at once for the game: a window reopened before the deletion comes round is a new one.
    if (DeployWindow == this)
        DeployWindow = nullptr;
    // The other camps are deployed when the window goes away, so whatever relies on their troops
    // must come after the close.
    AutoDeployOtherCamps();
    const QRect r = frameGeometry();
    // Right and bottom are stored as exclusive edges. QRect::right() would be one less: left 100
    // and width 320 are saved as right 420, not 419.
    TheSettings.windows[kWinUnitSetup] = WindowRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    marks_.reset();
}

QAbstractButton* DeployWin::Button(int id) const
{
    const int i = id - kDeployAutoId;
    return i >= 0 && i < 3 ? buttons_[i] : nullptr;
}

// Never negative, even when the window is smaller than its scroll bars.
QSize DeployWin::ListClientSize() const
{
    return {std::max(0, width() - rowBar_->sizeHint().width()),
            std::max(0, height() - columnBar_->sizeHint().height())};
}

int DeployWin::SendUser(int code, std::intptr_t)
{
    if (code != kDeployRebuildCode)
        return 0;
    BuildDeployList(PlayerCampWork, 1);
    topRow_ = 0;
    SetVerticalRange();
    rowBar_->setValue(0);
    update();
    return 1;
}

void DeployWin::SetVerticalRange()
{
    const int count = GetDeployState().count;
    rowBar_->setRange(0, DeployScrollLimit(count, rows_));
    // The page step stays at least 1 when the window is too low for one whole row.
    rowBar_->setPageStep(std::max(rows_, 1));
}

// Places the bars along the right and bottom edges, then recomputes what depends on the height.
// rows_ must be known before the top row is clamped and the range is set.
void DeployWin::Relayout()
{
    const QSize client = ListClientSize();
    columnBar_->setGeometry(0, client.height(), client.width(), columnBar_->sizeHint().height());
    rowBar_->setGeometry(client.width(), 0, rowBar_->sizeHint().width(), client.height());
    rows_ = DeployRows(client.height(), CellHeight());
    const int count = GetDeployState().count;
    // A taller window shows more rows, so the old top row may now lie past the scroll limit.
    topRow_ = ClampDeployTopRow(topRow_, count, rows_);
    SetVerticalRange();
    // Comes after the range, because a scroll bar clamps its value to the range it has at that
    // moment.
    rowBar_->setValue(topRow_);
}

void DeployWin::resizeEvent(QResizeEvent*)
{
    Relayout();
    update();
}

void DeployWin::OnScrollAction(bool rows, int action)
{
    // A negative code means the action has no scroll counterpart, and Qt's own slider position
    // stands.
    const int code = SliderScrollCode(action);
    if (code < 0)
        return;
    QScrollBar* bar = rows ? rowBar_ : columnBar_;
    // Still the position before the action, since valueChanged has not been emitted yet.
    const int current = rows ? topRow_ : firstColumn_;
    const int limit = rows ? DeployScrollLimit(GetDeployState().count, rows_) : kDeployLastColumn;
    const int page = rows ? rows_ : kDeployColumnPage;
    // Sets the slider position and not the value: Qt itself turns the position into the value once
    // this handler returns, which then updates the field and repaints.
    bar->setSliderPosition(ClampScrollPos(code, bar->sliderPosition(), current, 1, limit, page));
}

// y is the top of the cells; the row's panel begins two pixels above it. The entry must hold a
// nonzero troop number, which paintEvent checks, because the number less one indexes Troops.
void DeployWin::PaintRow(QPainter& painter, int entry, int y)
{
    const DeployState& state = GetDeployState();
    const int troopNo = state.troops[entry];
    const int w = CellWidth(), h = CellHeight();
    const QSize client = ListClientSize();
    DrawPanel(painter, QRect(0, y - 2, client.width(), h + kDeployRowGap), kPanelRaised);
    // The grey of disabled text as the panels' own shadow: the style's lighter grey vanishes on
    // the panel face.
    const QColor ink = IsDeployRowPlaced(troopNo) ? kPanelShadow : QColor(Qt::black);
    const Troop& t = Troops[troopNo - 1];
    for (const DeployBox& box : DeployRowBoxes(w, firstColumn_)) {
        const QRect r(box.x, y, box.width, h);
        switch (box.kind) {
        case DeployBoxKind::Mark: PaintTroopMark(painter, r, t.camp, t.mk, kPanelFace); break;
        case DeployBoxKind::Cargo: {
            int x = box.x;
            for (int carried : DeployCargoTroops(troopNo)) {
                if (carried >= 1 && carried <= kTroopRecords) {
                    const Troop& c = Troops[carried - 1];
                    PaintTroopMark(painter, QRect(x, y, kDeployCargoMark, kDeployCargoMark), c.camp, c.mk, kPanelFace);
                }
                // The step is taken even for a number out of range, so an empty cargo place stays
                // blank and later marks keep their positions.
                x += kDeployCargoStep;
            }
            break;
        }
        default:
            DrawPanel(painter, r, kPanelSunken);
            painter.setPen(ink);
            painter.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             Utf8(DeployCellText(box.kind, troopNo)));
            break;
        }
    }
}

void DeployWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    SelectListFont(painter);
    const SharedBitmapRef marks(kSlotTroopMarks);
    const int w = CellWidth(), h = CellHeight();
    const QSize client = ListClientSize();
    painter.setClipRect(QRect(QPoint(0, 0), client));
    painter.fillRect(QRect(QPoint(0, 0), client), Qt::white);
    DrawPanel(painter, QRect(0, 0, client.width(), DeployRowHeight(h)), kPanelRaised);
    const DeployState& state = GetDeployState();
    DrawPanel(painter, QRect(kDeployCountX, 2, kDeployCountCells * w, h), kPanelSunken | kPanelCentre | kPanelOwnFont,
              Utf8(DeployCountText(state.remaining)));
    // With a cell 16 pixels high the first row's cells start at y 22 and its panel at 20.
    // DeployEntryAt has to agree with this geometry, or clicks would hit the wrong row.
    int y = h + 6;
    // The bound is inclusive so that a partly visible row at the bottom is drawn too: top row 2
    // with 5 whole rows paints entries 2 to 7. An entry holding 0 is skipped but still takes up
    // its row.
    for (int entry = topRow_; entry <= topRow_ + rows_ && entry < state.count; ++entry, y += DeployRowHeight(h))
        if (state.troops[entry] != 0)
            PaintRow(painter, entry, y);
}

void DeployWin::closeEvent(QCloseEvent* event)
{
    // The player closes the window through "完了" only.
    if (!closing_) {
        event->ignore();
        return;
    }
    Destroy();
    event->accept();
}

void DeployWin::CloseByProgram()
{
    // Must be set before close(), because closeEvent ignores the request without it.
    closing_ = true;
    close();
}

void DeployWin::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int entry = DeployEntryAt(at.y(), topRow_, GetDeployState().count, CellHeight());
    if (entry == kDeployNoEntry)
        return;
    if (event->button() == Qt::LeftButton) {
        // An answer of 0 means there is nothing to drag. dragStartY_ then stays -1, and the move
        // and release handlers do nothing.
        if (SelectDeployEntry(entry) == 0)
            return;
        DragBegin(this, at.x(), at.y(), kDragDeployTroop);
        // Keeps the client y and not the entry; the release works the entry out again. A value of
        // 0 or more also tells the other handlers that a drag is on.
        dragStartY_ = at.y();
        MarkDeployHexesForCurrent();
    } else if (event->button() == Qt::RightButton) {
        // Repainted after every recall: the answer does not tell whether the row changed.
        RecallDeployEntry(entry);
        update();
    }
}

void DeployWin::mouseMoveEvent(QMouseEvent* event)
{
    // An extra button or a modifier key only pauses the tracking; the drag itself lasts until the
    // left button is released.
    if (dragStartY_ >= 0 && event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier) {
        const QPoint at = event->position().toPoint();
        DragTrack(this, at.x(), at.y());
    }
}

void DeployWin::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || dragStartY_ < 0)
        return;
    const QPoint at = event->position().toPoint();
    if (QWidget* target = DragEnd(this, at.x(), at.y())) {
        const DeployState& state = GetDeployState();
        // Found again from the press position, not from where the mouse was released. If no entry
        // lies there any more, the troop number becomes 0 and nothing is sent.
        const int entry = DeployEntryAt(dragStartY_, topRow_, state.count, CellHeight());
        const int troopNo = entry == kDeployNoEntry ? 0 : state.troops[entry];
        // A nonzero answer means the target took the troop; only then do the remaining count and
        // the row change.
        if (troopNo != 0 && plat::SendDrop(target, kDragDeployTroop, troopNo) != 0) {
            RecountRemaining();
            update();
        }
    }
    // Runs whether or not the drop was taken, so the drag kind and the hexes marked at the press
    // do not outlive the drag.
    ClearDragKind();
    dragStartY_ = -1;
    ClearDeployMarks(0);
}

void DeployWin::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        // Qt's default handler passes a double click on to mousePressEvent, so the second left
        // press can start a drag like the first.
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The first press of the pair has already gone through mousePressEvent and recalled this
    // entry.
    const int entry = DeployEntryAt(event->position().toPoint().y(), topRow_, GetDeployState().count, CellHeight());
    if (entry != kDeployNoEntry && TransformDeployEntry(entry) == 1)
        update();
}

void DeployWin::DeployWinCommand(int id)
{
    switch (id) {
    case kDeployAutoId:
        if (CountDeployableTroops() != 0)
            AskOwned(this, QMessageBox::NoIcon, kProgramCaption, "自動配置できません", QMessageBox::Ok);
        update();
        break;
    case kDeployRecallId:
        if (RecallAllDeployed() != 0)
            update();
        break;
    case kDeployDoneId: {
        // The question appears only while troops are left undeployed. Any answer but OK, including
        // dismissing the box, keeps the window open.
        if (HasUndeployedTroops() &&
            AskOwned(this, QMessageBox::Warning, "配備", "未配備部隊がありますが、配備を完了できます。",
                     QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
            return;
        PlaySoundEffect(kStopEffect);
        PlaySoundEffect(kDeployedEffect);
        RefreshDeployCounts();
        // Closing comes before the frame's command because close() runs Destroy at once, so the
        // other camps are deployed before the first turn starts. The object stays valid for the
        // rest of this method, since Qt defers the deletion.
        CloseByProgram();
        // Only a deployment at turn 0 starts the first turn; at a later turn the button just
        // closes the window.
        if (TheGameState.tacticalTurn == 0 && FrameWindow)
            FrameWindow->OnCommand(kFirstTurnCommand);
        break;
    }
    default: break;
    }
}

DeployWin* OpenDeployWin()
{
    if (DeployWindow) {
        if (DeployWindow->isMinimized())
            DeployWindow->showNormal();
        else
            DeployWindow->raise();
        return DeployWindow.data();
    }
    // The pointer is assigned after the constructor returns, so code that runs during construction
    // still sees no open window.
    DeployWindow = new DeployWin(FrameWindow.data());
    DeployWindow->show();
    return DeployWindow.data();
}

void CloseDeployWin()
{
    if (DeployWindow)
        DeployWindow->CloseByProgram();
}

// The frame's openers and notifiers of the window.
void FrameOpenDeployWin(int) { OpenDeployWin(); }
void FrameCloseDeployWin() { CloseDeployWin(); }
// Turns false as soon as Destroy runs, even though the widget itself is deleted later.
bool IsDeployWinOpen() { return !DeployWindow.isNull(); }
void PostDeployWin(int code, CommandParam param) { plat::PostUser(DeployWindow.data(), code, param); }
