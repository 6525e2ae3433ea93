// The world map window, its buttons and size menu, and the shell's world-map notifiers.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "data/alliances.h"
#include "data/area_summaries.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/name_tables.h"
#include "rules/area_battle.h"
#include "rules/division_builder.h"
#include "rules/division_orders.h"
#include "rules/phase_flow.h"

#include "display/qt/world_map_window.h"

#include <array>
#include <cstring>

#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>

#include "display/game_colors.h"
#include "display/qt/bitmaps.h"
#include "plat/sjis.h"
#include "shell/alerts.h"
#include "shell/command_ids.h"
#include "shell/drag_drop.h"
#include "shell/notify.h"
#include "shell/qt/context_menu_substitute.h"
#include "shell/qt/drag_drop.h"
#include "shell/qt/frame.h"
#include "shell/qt/toolkit.h"
#include "shell/settings.h"
#include "windows/info_services.h"

// Shows the world map in a top-level window. The area cells are painted into a kept frame picture,
// while the area frames, the division label and the reach outline go onto a fresh copy at each
// paint. Messages and drops come in through `SendUser` and `SendDrop`, which the free functions at
// the end call at once or post. Mouse input passes through a hit test that packs a kind and an
// index into one number. Mode, size, selection and mark live in `TheWorldMapState`, outside the
// window, so they outlast it.
WorldMapState TheWorldMapState;
// Set only at the end of a successful `Create`; being a `QPointer`, it also turns null when the
// window is destroyed.
QPointer<WorldWin> WorldMapWindow;

namespace {

constexpr const char* kWorldCaption = "世界地図 [Korvalis]";
constexpr const char* kWorldIcon = "worldicon";
constexpr const char* kButtonStrip = "wmap_menu";
constexpr const char* kMarkStrip = "wmap_mark";
constexpr const char* kMissingPicture = "リソースビットマップ読み込み失敗";
constexpr const char* kLabelFormat = "%1（%2：%3部隊）";
constexpr int kButtonW = 40, kButtonH = 18;
// Source rows in the button strip, each 18 high: 0 normal, 18 pressed, 36 the button of the
// current mode.
constexpr int kButtonPressedY = 18, kButtonModeY = 36;
constexpr int kButtonLeft = 4, kButtonTop = 3;
constexpr int kInitialWidth = 298, kInitialExtraHeight = 332;
constexpr int kTextHeight = 12;
const QColor kFrameGrey(192, 192, 192);

/// The movement hint by division type.
constexpr std::array<const char*, 5> kTypeHints = {
    "道路、鉄道のないエリアは移動不可", "海路のないエリアへは移動不可", "３エリア内の空港のある自国領のみ",
    "３エリア内の空港のある自国領のみ", "2ｴﾘｱ以内の自国、隣接する他国"};

/// The size menu "サイズ" of the system menu, by size index.
const std::vector<ContextMenuSubstitute::Item> kSizeItems = {{"小", 512}, {"中", 528}, {"大", 544}};
constexpr const char* kSizeMenuTitle = "サイズ";

// Converts a fixed-width Shift-JIS field. A text that fills the whole field has no terminator, so
// the length is capped at `width`.
QString FieldText(const char* field, size_t width)
{
    return QString::fromStdString(plat::SjisToUtf8(std::string_view(field, strnlen(field, width))));
}

// Right and bottom are exclusive: left 10 and right 74 give a width of 64, whose last column is
// 73.
QRect ToQRect(const WorldRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

void CheckFrameItem(bool on)
{
    if (FrameWindow)
        FrameWindow->SetMenuItemChecked(cmd::kWorldMap, on);
}

/// The light grey frame and, one pixel inside, the white one.
void PaintAreaFrames(QPainter& painter, const WorldRect& r)
{
    // No brush, so the cell stays visible inside. A one-pixel pen covers one pixel more than the
    // width given: for 10 to 74 the grey frame spans columns 10..73 and the white one 11..72.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(kFrameGrey);
    painter.drawRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1);
    painter.setPen(Qt::white);
    painter.drawRect(r.left + 1, r.top + 1, r.right - r.left - 3, r.bottom - r.top - 3);
}

// Gives the four corners clockwise from the top left, without repeating the first: x 10, y 20,
// side 30 yields (10,20), (40,20), (40,50), (10,50).
QPolygon OutlineLine(const WorldOutlineSquare& s)
{
    QPolygon line;
    line << QPoint(s.x, s.y) << QPoint(s.x + s.side, s.y) << QPoint(s.x + s.side, s.y + s.side)
         << QPoint(s.x, s.y + s.side);
    return line;
}

// Division numbers count from 1 and 0 means none, so table accesses subtract 1 and need this check
// first.
bool IsDivisionNumber(int division) { return division >= 1 && division <= kDivisionCount; }

/// The area where division number `division` stands; −1 for none.
int DivisionArea(int division)
{
    if (!IsDivisionNumber(division))
        return -1;
    // Packs the number the way a hit test result is packed, kind in the high 16 bits and number in
    // the low 16, so one lookup serves both mouse hits and plain numbers.
    return WorldHitArea(uint32_t(kWorldHitDivision) << 16 | uint32_t(division), CurrentWorldMapView(), Camps);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The buttons.

WorldMapButton::WorldMapButton(int id, const QImage* strip, QWidget* parent)
    : QAbstractButton(parent), id_(id), strip_(strip)
{
    setFocusPolicy(Qt::NoFocus);
}

void WorldMapButton::paintEvent(QPaintEvent*)
{
    const int index = id_ - kWorldButtonFirst;
    // The pressed row wins over the mode row, so the current mode's button still reacts to a
    // press. Button index 2 in mode 2, not pressed, is cut from x 80, y 36.
    const int y = isDown() ? kButtonPressedY : index == TheWorldMapState.mode ? kButtonModeY : 0;
    QPainter painter(this);
    if (strip_ && !strip_->isNull())
        painter.drawImage(QPoint(0, 0), *strip_, QRect(kButtonW * index, y, kButtonW, kButtonH));
}

// ---------------------------------------------------------------------------------------------
// The window.

WorldWin::WorldWin() : QWidget(FrameWindow.data(), Qt::Window)
{
    setObjectName("WorldWin");
    // Set explicitly: a window with a parent gets no minimise box by default.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // Closing destroys the window, and the destructor is where the position is saved and the menu
    // tick removed.
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt no longer clears the background, so `paintEvent` has to cover the whole client area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QString::fromUtf8(kWorldCaption));
    setWindowIcon(LoadProgramIcon(kWorldIcon));
    setCursor(Qt::ArrowCursor);
    // Provisional; `Create` fixes the size to that of the loaded frame picture.
    resize(kInitialWidth, SystemCharCell.height + kInitialExtraHeight);
}

// Second stage of construction, as it can fail. On false the message has been shown and the caller
// must delete the window.
bool WorldWin::Create()
{
    outline_.Clear();
    AddDropTarget(this, kDragDivision);
    SendUser(kWorldRedrawAll, 0);  // no picture yet: draws nothing
    CheckFrameItem(true);
    // The last lambda reads the size when it is called, so it also follows changes made with the
    // size button.
    sizeMenu_ = new ContextMenuSubstitute(
        this, kSizeMenuTitle, kSizeItems, [this](int command) { SizeCommand(command); },
        [] { return WorldSize(TheWorldMapState.size).command; });
    buttons_ = LoadResourceBitmap(ResourceModule::Program, kButtonStrip);
    // Each load is tried only if the one before succeeded, so a single check below covers all
    // three and shows one message.
    picture_ = buttons_.isNull() ? QImage() : LoadBmpFile(WorldSize(TheWorldMapState.size).frameFile);
    marks_ = picture_.isNull() ? QImage() : LoadResourceBitmap(ResourceModule::Program, kMarkStrip);
    if (buttons_.isNull() || picture_.isNull() || marks_.isNull()) {
        ShowGameMessage(kMissingPicture);
        return false;
    }
    setFixedSize(picture_.size());
    for (int i = 0; i < kWorldButtons; ++i) {
        // All buttons share `buttons_` by pointer, and each draws its own column of it.
        auto* button = new WorldMapButton(kWorldButtonFirst + i, &buttons_, this);
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            if (kWorldButtonFirst + i == kWorldButtonSize) {
                const int next = (TheWorldMapState.size + 1) % kWorldSizes;
                // Queued, so the resize and full redraw run from the event loop after the click
                // has been handled. The last size is followed by index 0.
                QMetaObject::invokeMethod(this, [this, next] { SizeCommand(WorldSize(next).command); },
                                          Qt::QueuedConnection);
            } else {
                SetMode(i);
            }
        });
        button->show();
    }
    LayoutButtons();
    const WindowRect& saved = TheSettings.windows[kWinWorldMap];
    // Only the saved left and top are used; the size comes from the picture, since the saved one
    // may belong to another map size.
    KeepWindowOnDesktop(this, nullptr, QRect(saved.left, saved.top, width(), height()));
    // From here on the destructor saves the position, and the notifiers can find the window.
    created_ = true;
    WorldMapWindow = this;
    return true;
}

// Also runs after a failed `Create`. The menu tick and drop target are set before the pictures
// load, so they are undone in either case; the position is saved only if creation succeeded.
WorldWin::~WorldWin()
{
    if (WorldMapWindow == this)
        WorldMapWindow = nullptr;
    CheckFrameItem(false);
    RemoveDropTarget(this);
    if (!created_)
        return;
    // Left and top as `move` takes them (the window frame's), width and height the client's.
    const QPoint at = frameGeometry().topLeft();
    TheSettings.windows[kWinWorldMap] = WindowRect{at.x(), at.y(), at.x() + width(), at.y() + height()};
}

// Searches the child widgets by id and returns null if there is no such button; callers test for
// that.
WorldMapButton* WorldWin::Button(int id) const
{
    for (WorldMapButton* button : findChildren<WorldMapButton*>())
        if (button->Id() == id)
            return button;
    return nullptr;
}

void WorldWin::LayoutButtons()
{
    // The spacing depends on the map size, so this must run again after a size change. A step of
    // 42, for instance, puts button 2 at x 88.
    const int step = WorldSize(TheWorldMapState.size).buttonStep;
    for (int i = 0; i < kWorldButtons; ++i)
        if (WorldMapButton* button = Button(kWorldButtonFirst + i))
            button->setGeometry(kButtonLeft + step * i, kButtonTop, kButtonW, kButtonH);
}

// A snapshot of the state with pointers to the window's own pictures; take a new one for each draw
// so that it has the current mode, size and selection.
WorldCanvas WorldWin::Canvas()
{
    return WorldCanvas{&picture_, &marks_, TheWorldMapState.size, TheWorldMapState.mode, TheWorldMapState.selected};
}

// Paints all cells into `picture_` and then requests a repaint. The wait cursor is a toggle, so
// the two calls must stay paired, and the early return has to come before the first.
void WorldWin::DrawWorldAreas()
{
    if (picture_.isNull() || marks_.isNull())
        return;
    ToggleWaitCursor();
    DrawWorldCells(Canvas());
    for (int area = 0; area < kAreaCount; ++area)
        redrawn_.push_back(area);
    ToggleWaitCursor();
    update();
}

// Redraws one cell in `picture_` and invalidates just its rectangle. Indexes out of range are
// ignored, which matters because they arrive in messages.
void WorldWin::RedrawWorldArea(int area)
{
    if (picture_.isNull() || marks_.isNull() || !IsAreaIndexValid(area))
        return;
    DrawWorldCell(Canvas(), area);
    redrawn_.push_back(area);
    update(ToQRect(WorldCellRect(TheWorldMapState.size, area)));
}

int WorldWin::SendUser(int code, std::intptr_t lParam)
{
    // Only the low 16 bits count, so −1 arrives as 65535, which the mark case below drops as too
    // large.
    const int low = int(lParam & 0xFFFF);
    switch (code) {
    case kWorldRedrawAll: DrawWorldAreas(); break;
    case kWorldRedrawArea: RedrawWorldArea(low); break;
    case kWorldRedrawAround: {
        int areas[9];
        const int count = WorldNeighbourRedraws(low, areas);
        for (int i = 0; i < count; ++i)
            RedrawWorldArea(areas[i]);
        break;
    }
    // Only the low byte is used: −1 becomes 255 and fails the range check in `SetMode`.
    case kWorldSetMode: SetMode(int(lParam & 0xFF)); break;
    case kWorldMarkArea: {
        // Area index + 1: 0..64.
        if (low > kAreaCount)
            break;
        const int size = TheWorldMapState.size;
        // The mark is drawn only on the composed copy, so invalidating the old and new rectangles
        // is enough and no cell is redrawn. The old one must be taken before `marked` changes.
        // Value 5 marks area index 4; 0 just removes the mark.
        if (TheWorldMapState.marked != 0)
            update(ToQRect(WorldAreaFrameRect(size, TheWorldMapState.marked - 1, true)));
        TheWorldMapState.marked = low;
        if (low != 0)
            update(ToQRect(WorldAreaFrameRect(size, low - 1, true)));
        break;
    }
    default: break;
    }
    return 0;
}

// Returns 1 only when a dropped division is accepted. A command returns 0 even after it has run,
// and a division whose camp is 0 is refused.
int WorldWin::SendDrop(int kind, std::intptr_t object)
{
    if (kind == kWorldDivisionCommand) {
        DivisionCommand(int(object));
        return 0;
    }
    // A division dropped from another window is selected, as a click on its marker would.
    if (kind == kDragDivision && IsDivisionNumber(int(object)) && Divisions[object - 1].camp != 0) {
        SelectWorldDivision(int(object), true);
        return 1;
    }
    return 0;
}

// Unknown modes and the current one are ignored. Otherwise the old and new buttons are repainted
// and all cells redrawn, because the overlays depend on the mode.
void WorldWin::SetMode(int mode)
{
    if (mode < 0 || mode >= kWorldModes || mode == TheWorldMapState.mode)
        return;
    const int old = TheWorldMapState.mode;
    TheWorldMapState.mode = mode;
    for (int index : {old, mode})
        if (WorldMapButton* button = Button(kWorldButtonFirst + index))
            button->update();
    SendUser(kWorldRedrawAll, 0);
}

void WorldWin::SizeCommand(int command)
{
    int size = -1;
    for (int i = 0; i < kWorldSizes; ++i)
        if (WorldSizeTable[size_t(i)].command == command)
            size = i;
    if (size < 0 || size == TheWorldMapState.size)
        return;
    // Loaded before any state changes, so a missing file leaves the present size fully in force.
    QImage frame = LoadBmpFile(WorldSize(size).frameFile);
    if (frame.isNull())
        return;
    picture_ = std::move(frame);
    // Must be set before `LayoutButtons` and the redraw, which both read it.
    TheWorldMapState.size = size;
    // The outline's points were computed for the old cell size.
    if (outline_.IsShown())
        outline_.Clear();
    LayoutButtons();
    setFixedSize(picture_.size());
    SendUser(kWorldRedrawAll, 0);
}

// Division 0 clears the selection. Without `repaint` only the division commands are refreshed,
// which suits callers whose selection stays the same.
void WorldWin::SelectWorldDivision(int division, bool repaint)
{
    const int old = TheWorldMapState.selected;
    // Set before the cells are redrawn, since the canvas takes the selection from here; the old
    // cell then loses its highlight.
    TheWorldMapState.selected = division;
    if (repaint) {
        update(ToQRect(WorldLabelRect()));
        update(ToQRect(WorldHintRect(TheWorldMapState.size)));
        const int oldArea = DivisionArea(old);
        if (oldArea >= 0)
            SendUser(kWorldRedrawArea, oldArea);
        const int newArea = DivisionArea(division);
        // When both divisions stand in the same area, one redraw is enough.
        if (newArea >= 0 && newArea != oldArea)
            SendUser(kWorldRedrawArea, newArea);
    }
    EnableDivisionCmds(division);
}

// Runs a command on the selected division, provided `CanDoDivisionCmd` allows it. The cases report
// through two flags: `clear` drops the selection, `reselect` keeps it and refreshes the commands.
void WorldWin::DivisionCommand(int code)
{
    const int division = TheWorldMapState.selected;
    if (code < 1 || code > kDivisionCommands || !CanDoDivisionCmd(division, code))
        return;
    bool clear = false;
    bool reselect = false;
    switch (code) {
    case kDivCmdReorganise: FormDivision(division); clear = IsEditedDivisionEmpty() != 0; break;
    case kDivCmdDelete: clear = DeleteDivision(0, division, 1) == 1; break;
    case kDivCmdCancelMove: CancelDivisionMove(division); reselect = true; break;
    case kDivCmdBoard: clear = ShowBoardDivisionDialog(division) != 0; break;
    case kDivCmdUnload: reselect = ShowUnloadDivisionDialog(division) != 0; break;
    case kDivCmdEditTroops: EditDivisionTroops(division); break;
    case kDivCmdTransfer:
        ShowTroopTransferDialog(division);
        // Looks at the record again after the dialog, as the transfer may have left it with camp
        // 0.
        clear = IsDivisionNumber(division) && Divisions[division - 1].camp == 0;
        break;
    default: break;
    }
    if (clear)
        SelectWorldDivision(0, true);
    else if (reselect)
        SelectWorldDivision(division, false);
}

// ---------------------------------------------------------------------------------------------
// Painting.

void WorldWin::PaintFrames(QPainter& painter) const
{
    const int size = TheWorldMapState.size;
    // `BattleAreaMarker` counts from 1 like the mark: 0 is none and 64 is area index 63. The check
    // also keeps the table index in range.
    if (BattleAreaMarker != 0 && BattleAreaMarker <= kAreaCount) {
        const int area = BattleAreaMarker - 1;
        PaintAreaFrames(painter, WorldAreaFrameRect(size, area, true));
        const WorldSizeRow& row = WorldSize(size);
        painter.setPen(Qt::black);
        painter.drawText(QRect(row.nameX, row.nameY, kInitialWidth, kTextHeight + 4), Qt::AlignLeft | Qt::AlignTop,
                         FieldText(Areas[area].name, sizeof(Areas[area].name)));
    }
    // Painted last, so the mark covers the battle frame where the two overlap.
    if (TheWorldMapState.marked != 0)
        PaintAreaFrames(painter, WorldAreaFrameRect(size, TheWorldMapState.marked - 1, false));
}

void WorldWin::DrawDivisionLabel(QPainter& painter) const
{
    const int division = TheWorldMapState.selected;
    if (!IsDivisionNumber(division))
        return;
    const Division& d = Divisions[division - 1];
    // Name and type are filled in by one call, so a "%2" inside a name is not replaced by the
    // type.
    const QString label = QString::fromUtf8(kLabelFormat)
                              .arg(FieldText(d.name, sizeof(d.name)), QString::fromUtf8(DivisionTypeNames[d.type]))
                              .arg(CountFilledTroopSlots(d.troops));
    painter.setPen(Qt::black);
    painter.drawText(ToQRect(WorldLabelRect()), Qt::AlignLeft | Qt::AlignTop, label);
    // Types beyond the hint table get the label but no hint.
    if (d.type < kTypeHints.size())
        painter.drawText(ToQRect(WorldHintRect(TheWorldMapState.size)), Qt::AlignLeft | Qt::AlignTop,
                         QString::fromUtf8(kTypeHints[d.type]));
}

// Works on a copy, so `picture_` holds nothing but cells, and a moved frame or changed label
// disappears with the next paint.
QImage WorldWin::Composed() const
{
    QImage shown = picture_.isNull() ? QImage(size(), QImage::Format_RGB32) : picture_.copy();
    if (picture_.isNull())
        shown.fill(kFrameGrey);
    {
        // The scope ends the painter before `XorInto` changes the image, since an image takes only
        // one active painter at a time.
        QPainter painter(&shown);
        painter.setFont(CreateJapaneseFont(kTextHeight, true));
        PaintFrames(painter);
        DrawDivisionLabel(painter);
    }
    outline_.XorInto(shown);
    return shown;
}

void WorldWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), Composed());
}

// ---------------------------------------------------------------------------------------------
// The mouse.

uint32_t WorldWin::HitAt(QPoint point) const
{
    // The hit test expects coordinates from the grid's corner, while the callers pass window
    // coordinates already checked to lie in the grid.
    return HitTestWorldMap(point.x() - kWorldGridLeft, point.y() - kWorldGridTop, TheWorldMapState.mode,
                           TheWorldMapState.size, CurrentWorldMapView());
}

// Opens the battle menu only in the execute phase, for a contested area holding at least one
// division of the player's camp. True means the press has been used up.
bool WorldWin::OpenAreaBattleAt(uint32_t hit)
{
    if (TheGameState.phase != kPhaseExecute)
        return false;
    const int area = WorldHitArea(hit, CurrentWorldMapView(), Camps);
    if (area < 0 || !(Areas[area].flags & kAreaContested) || CountDivisionsInArea(area, PlayerCampWork) < 1)
        return false;
    ShowBattleMenu(this, area);
    return true;
}

// Shows the outline if hidden, hides it if shown. When hiding, `lines` stays empty and `division`
// is not used.
void WorldWin::ToggleReachOutline(int division)
{
    std::vector<QPolygon> lines;
    if (!outline_.IsShown()) {
        ReachMap reach{};
        // Takes the index from 0, hence the − 1.
        GetDivisionReach(division - 1, reach);
        WorldOutlineSquare squares[kAreaCount];
        const int count = WorldReachOutline(TheWorldMapState.size, reach, CurrentWorldMapView(), squares);
        for (int i = 0; i < count; ++i)
            lines.push_back(OutlineLine(squares[i]));
    }
    const QRect before = outline_.Bounds();
    outline_.Toggle(std::move(lines));
    // Joins the bounds before and after, so both erased and new lines are repainted.
    update(before | outline_.Bounds());
}

void WorldWin::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // Kept even for a press off the grid, because `mouseMoveEvent` uses this point to decide
    // whether a drag may begin.
    pressed_ = at;
    if (!WorldGridRect(TheWorldMapState.size).Contains(at.x(), at.y()))
        return;
    const uint32_t hit = HitAt(at);
    if (OpenAreaBattleAt(hit)) {
        pressed_ = QPoint(-1, -1);  // the menu took the button; no drag follows
        return;
    }
    if (WorldHitKind(hit) == kWorldHitDivision) {
        SelectWorldDivision(WorldHitIndex(hit), true);
        ToggleReachOutline(WorldHitIndex(hit));
        dragObject_ = WorldHitIndex(hit);
    }
}

void WorldWin::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    if (dragging_) {
        DragTrack(this, at.x(), at.y());
        return;
    }
    if (!WorldGridRect(TheWorldMapState.size).Contains(pressed_.x(), pressed_.y()))
        return;
    // Tests the point of the press, not the present one, so the object dragged is the one pressed
    // even if the pointer has already left it.
    const uint32_t hit = HitAt(pressed_);
    dragKind_ = WorldHitKind(hit);
    dragObject_ = WorldHitIndex(hit);
    dragging_ = true;
    DragBegin(this, pressed_.x(), pressed_.y(), uint16_t(dragKind_ | kDragToWorkspace));
}

void WorldWin::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Comes before the drag check, so a plain click without movement hides the outline too.
    if (outline_.IsShown())
        ToggleReachOutline(dragObject_);
    if (!dragging_)
        return;
    const QPoint at = event->position().toPoint();
    QWidget* target = DragEndOnSource(this, at.x(), at.y());
    // Copied because the drag state is reset before the drop is delivered.
    const int kind = dragKind_, object = dragObject_;
    dragging_ = false;
    dragKind_ = 0;
    ClearDragKind();
    // Another window receives the drop as a posted message. A drop on the map itself sets a
    // destination, only for a division and only in the strategy phase.
    if (target && target != this)
        plat::PostDrop(target, kind, object);
    else if (target == this && TheGameState.phase == kPhaseStrategy && kind == kWorldHitDivision)
        DropDivisionOnArea(at.x(), at.y(), object);
}

void WorldWin::DropDivisionOnArea(int x, int y, int division)
{
    // The clamped cell of the hit test; a drop off the grid gives no area.
    const int area = WorldDropArea(TheWorldMapState.size, x, y);
    if (area < 0)
        return;
    // Splits the area index into column and row; with 8 columns, area 19 would be column 3, row 2.
    SetDivisionDestination(area % kAreaColumns, area / kAreaColumns, division);
    // The press has already selected and redrawn this division, so only its commands need
    // refreshing.
    SelectWorldDivision(division, false);
}

// Does not pass the event on to `mousePressEvent`, as Qt's default would, so the second press does
// not toggle the outline.
void WorldWin::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !WorldGridRect(TheWorldMapState.size).Contains(at.x(), at.y()))
        return;
    const uint32_t hit = HitAt(at);
    OpenDataInfoWin(WorldHitKind(hit), WorldHitIndex(hit));
}

// ---------------------------------------------------------------------------------------------
// Opening, closing and the notifiers.

WorldWin* OpenWorldMap(QWidget*)
{
    // There is at most one map window; an open one is restored or raised and returned.
    if (WorldMapWindow) {
        if (WorldMapWindow->isMinimized())
            WorldMapWindow->showNormal();
        else
            WorldMapWindow->raise();
        return WorldMapWindow;
    }
    auto* world = new WorldWin;
    const WindowRect& saved = TheSettings.windows[kWinWorldMap];
    world->move(saved.left, saved.top);
    if (!world->Create()) {
        // Deleting it undoes the menu tick and drop target that `Create` had set.
        delete world;
        return nullptr;
    }
    world->show();
    // The first real drawing of the cells, as the request inside `Create` came before the picture
    // was loaded.
    world->SendUser(kWorldRedrawAll, 0);
    return world;
}

void CloseWorldMap()
{
    // Qt deletes a window closed this way from the event loop, so `IsWorldMapOpen` can still be
    // true right after this call.
    if (WorldMapWindow)
        WorldMapWindow->close();
}

// Redraws before it returns, while `PostRedrawWorldMap` only queues the request.
int RedrawWorldMap() { return WorldMapWindow ? WorldMapWindow->SendUser(kWorldRedrawAll, 0) : 0; }

int PostRedrawWorldMap()
{
    if (!WorldMapWindow)
        return 0;
    plat::PostUser(WorldMapWindow.data(), kWorldRedrawAll, 0);
    return 1;
}

void RedrawWorldMapArea(int area) { plat::PostUser(WorldMapWindow.data(), kWorldRedrawArea, area); }

// Takes the area index + 1, or 0 to remove the mark. The result 1 means queued, not yet carried
// out.
int MarkWorldMapArea(int areaPlusOne)
{
    if (!WorldMapWindow)
        return 0;
    plat::PostUser(WorldMapWindow.data(), kWorldMarkArea, areaPlusOne);
    return 1;
}

int SetWorldMapMode(int mode) { return WorldMapWindow ? WorldMapWindow->SendUser(kWorldSetMode, mode) : 0; }

int UpdateWorldMapWindow()
{
    if (!WorldMapWindow)
        return 0;
    // Paints at once instead of waiting for the event loop as `update` would; the cells are not
    // redrawn.
    WorldMapWindow->repaint();
    return 1;
}

// Travels as a drop whose kind is the command code's marker; `SendDrop` then applies it to the
// division selected at the time of delivery.
void PostWorldMapDivisionCommand(int code) { plat::PostDrop(WorldMapWindow.data(), kWorldDivisionCommand, code); }
bool IsWorldMapOpen() { return !WorldMapWindow.isNull(); }
bool IsWorldMapMinimised() { return WorldMapWindow && WorldMapWindow->isMinimized(); }

void RestoreWorldMap()
{
    if (WorldMapWindow)
        WorldMapWindow->showNormal();
}

void FrameOpenWorldMap() { OpenWorldMap(FrameWindow.data()); }
void FrameCloseWorldMap() { CloseWorldMap(); }
