// The line map: outlines of the terrain layers, lines, buildings and labels.
#include "display/qt/line_map_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <set>

#include "data/battle_cells.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "display/game_colors.h"
#include "display/qt/bitmaps.h"
#include "display/qt/shared_bitmaps.h"
#include "display/qt/view_map_window.h"
#include "display/view_hex_rules.h"
#include "plat/sjis.h"
#include "shell/dispatcher.h"
#include "shell/drag_drop.h"
#include "shell/notify.h"
#include "shell/qt/drag_drop.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/toolkit.h"
#include "shell/settings.h"
#include "shell/window_rules.h"

// Draws the outline map into a stored picture and runs the window and button bar around it.
// BuildLineMapData fills the buffer for the chosen map, DrawLineMapPicture turns buffer, overlay
// bitmap and switches into the picture, and painting just copies that picture out. A menu choice
// goes from the bar's Command to the window's Command, which ends in Redraw, or in Relayout when
// sizes or extents change. This global holds the battle flag, extents, label mode and follow flag
// that bar and window both read. After a change of map the buffer has to be rebuilt before the
// picture is drawn again.
LineMapState TheLineMapState;

namespace {

constexpr const char* kCaption = "参照地図(LineMap)";
constexpr int kBarHeight = 24;
constexpr int kDefaultBarWidth = 300;
// Indexed by the same size index as HexSizeTable, so the two tables have to keep the same order.
constexpr int kLabelFontHeights[kHexSizeCount] = {22, 18, 15, 12, 9, 6};

// Rows of the line overlay.
constexpr int kEdgeRow = 1;
constexpr int kOutlineRow = 2;
constexpr int kRoadRow = 3;
constexpr int kRailwayRow = 4;
// Lies on the outline row, which DrawBuilding indexes by building code, so it must not collide
// with a building's cell.
constexpr int kFrameCell = 64;   ///< row 2
// A six-direction mask reaches at most 63, so cell 64 is the first one past the mask cells of the
// railway row.
constexpr int kMarkerCell = 64;  ///< row 4
constexpr uint8_t kAllDirections = 0x3F;

// Indexed by layer bit: bit b of a cell's edges and of the switches uses entry b.
const QRgb kLayerColors[kLineLayerCount] = {qRgb(0, 0, 250),   qRgb(0, 128, 128), qRgb(0, 128, 255),
                                            qRgb(64, 192, 64), qRgb(0, 128, 0),   qRgb(128, 128, 0),
                                            qRgb(194, 64, 0),  qRgb(128, 0, 0)};
const QRgb kFrameColor = qRgb(200, 200, 200);
const QRgb kRoadColor = qRgb(255, 64, 64);
const QRgb kRailwayColor = qRgb(64, 64, 64);
const QRgb kMarkerColor = qRgb(128, 128, 128);
const QRgb kNeutralBuilding = qRgb(127, 127, 127);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// The bar.
constexpr int kButtonW = 48, kButtonH = 18, kButtonStep = 54, kButtonX = 8, kButtonY = 3;
// Top of each button's picture in the shared bitmap; the pressed picture is kButtonW further right
// in the same row.
constexpr int kButtonRows[5] = {0, 36, 18, 72, 90};
// Maps a button to its popup: button 1 opens popup 2, the layers, and button 2 opens popup 1.
// Button 4 has no entry because PressButton handles it before this lookup.
constexpr int kPopupOfButton[4] = {0, 2, 1, 3};
constexpr int kCaptionW = 120;

// A QPointer turns null by itself when the window is destroyed, so the open and close functions
// can test it at any time.
QPointer<LineWin> lineMap;

QRgb Rgb(GameRgb c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }

/// Draws overlay cell (cell, row) at (x, y) with `op` in `colour`.
void Piece(DrawContext& dc, const QImage& overlay, const ViewMetrics& m, int x, int y, int cell, int row, RasterOp op,
           QRgb colour)
{
    // The colour stays set in the context after the call, which is why callers pass one each time
    // even where a raster operation needs plain black.
    dc.textColor = colour;
    // The overlay is a grid of hex-sized cells. With hexes of 24 by 28 pixels, cell 5 of row 3 is
    // read from (120, 84).
    CopyBits(dc, x, y, m.w, m.h, overlay, cell * m.w, row * m.h, op);
}

// Having no building, owner 0 and an owner outside the CampColor table all give the neutral grey,
// so the table is not indexed out of range.
QRgb BattleBuildingColor(int x, int y)
{
    const Building* b = BuildingAtHex(x, y);
    const int owner = b ? b->owner : 0;
    return owner > 0 && owner < kCampColorCount ? Rgb(CampColor[size_t(owner)]) : kNeutralBuilding;
}

// The caller must have checked the building flag: the outline cell is the terrain code less
// kFirstBuildingCode, which has a meaning just for building codes.
void DrawBuilding(DrawContext& dc, const QImage& overlay, const ViewMetrics& m, int x, int y, const LineCell& cell,
                  int c, int r, bool battle)
{
    const int outline = (cell.code & kWorldTerrainMask) - kFirstBuildingCode;
    // Black, so a hex never takes the colour left by the hex drawn before it.
    if (!battle) {
        Piece(dc, overlay, m, x - 1, y - 1, outline, kOutlineRow, RasterOp::And, kBlack);
        return;
    }
    // Three copies shifted along the diagonal make a thick black outline. They also leave the
    // centre pixels black, so the Or below yields the owner's exact colour there.
    for (const int d : {0, 1, -1})
        Piece(dc, overlay, m, x + d, y + d, outline, kOutlineRow, RasterOp::And, kBlack);
    // An Or with black leaves the pixels around the shape as they are, just as an And with white
    // does.
    dc.backgroundColor = kBlack;
    Piece(dc, overlay, m, x, y, outline, kOutlineRow, RasterOp::Or, BattleBuildingColor(c, r));
    // Must go back to white: the And pieces of the following hexes would otherwise blacken their
    // whole cell.
    dc.backgroundColor = kWhite;
}

void DrawHex(DrawContext& dc, const LineMapBuffer& buffer, const QImage& overlay, const ViewMetrics& m,
             const LinePictureView& view, int c, int r, int x, int y)
{
    const LineCell& cell = buffer.Cell(c, r);
    const uint16_t sw = view.switches;
    if (sw & kLineSwitchFrame)
        Piece(dc, overlay, m, x, y, kFrameCell, kOutlineRow, RasterOp::And, kFrameColor);
    // The low eight switch bits line up with the edge bits, so one And tells whether any layer of
    // this hex is switched on.
    const bool anyEdge = (cell.edges & sw & 0xFF) != 0;
    // The cell's flags sit eight bits lower than their switches: flag bit 0 is compared with
    // switch bit 8.
    const bool anyFlag = ((cell.flags << 8) & sw & (kLineSwitchRoads | kLineSwitchRailways | kLineSwitchBuildings)) != 0;
    if (anyEdge || anyFlag) {
        // Layers are drawn from bit 0 upwards, and since each piece whitens its pixels first, a
        // later layer wins where two outlines share pixels.
        for (int b = 0; b < kLineLayerCount; ++b) {
            if (!(cell.edges & sw & (1u << b)))
                continue;
            // The mask doubles as the cell number in the edge row. A mask with all six bits set
            // draws nothing for that layer.
            const uint8_t mask = LineLayerMask(buffer, c, r, b);
            if (mask == kAllDirections)
                continue;
            // Whiten the piece's pixels, then give them the layer's colour.
            Piece(dc, overlay, m, x, y, mask, kEdgeRow, RasterOp::MergePaint, kBlack);
            Piece(dc, overlay, m, x, y, mask, kEdgeRow, RasterOp::And, kLayerColors[b]);
        }
        // Roads and railways are not whitened first, so their colour mixes with what lies below:
        // road (255, 64, 64) over layer colour (0, 0, 250) becomes (0, 0, 64).
        if ((sw & kLineSwitchRoads) && (cell.flags & kLineRoad))
            Piece(dc, overlay, m, x, y, LineFlagMask(buffer, c, r, kLineRoad), kRoadRow, RasterOp::And, kRoadColor);
        if ((sw & kLineSwitchRailways) && (cell.flags & kLineRailway))
            Piece(dc, overlay, m, x, y, LineFlagMask(buffer, c, r, kLineRailway), kRailwayRow, RasterOp::And,
                  kRailwayColor);
        if ((sw & kLineSwitchBuildings) && (cell.flags & kLineBuilding))
            DrawBuilding(dc, overlay, m, x, y, cell, c, r, view.battle);
    }
    // Stands outside the block above, so a hex without edges or flags still gets its marker. The
    // extent test matters on world maps, where label cells further right hold building numbers,
    // not places.
    if (view.labelMode == 4 && c < view.extentColumns && r < view.extentRows && buffer.Label(c, r) != 0)
        Piece(dc, overlay, m, x, y, kMarkerCell, kRailwayRow, RasterOp::And, kMarkerColor);
}

/// Calls `f(c, r, x, y)` for every hex position drawn, in drawing order.
template <class F>
void ForEachDrawnHex(const LinePictureView& view, const ViewMetrics& m, F f)
{
    // Goes one row past the visible count, so a row cut by the lower edge is drawn too. The
    // picture has room for it.
    for (int r = view.origin.y; r <= view.origin.y + view.counts.rows; ++r) {
        const bool odd = (r & 1) != 0;
        // Odd rows are shifted right by half a hex, so they start one column earlier to fill the
        // gap at the left. With hexes 24 wide and a half width of 12, the first one lands at x =
        // -12.
        const int first = view.origin.x - (odd ? 1 : 0);
        for (int i = 0; i <= view.counts.columns; ++i) {
            const int c = first + i;
            // With the origin at column 0, odd rows begin at column -1; such positions are skipped
            // and stay white.
            if (c < 0 || c >= kLineGridSize || r < 0 || r >= kLineGridSize)
                continue;
            // Rows are m.r apart, while a piece is m.h high.
            f(c, r, (c - view.origin.x) * m.w + (odd ? m.HalfW() : 0), (r - view.origin.y) * m.r);
        }
    }
}

QString Field(const char* text, size_t width) { return QString::fromStdString(plat::SjisFieldToUtf8(text, width)); }

/// The label of hex (c, r) in `view`'s mode; empty for none. Place names go once each.
QString LabelOf(const LineMapBuffer& buffer, const LinePictureView& view, int c, int r, std::set<int>& placesWritten)
{
    const LineCell& cell = buffer.Cell(c, r);
    switch (view.labelMode) {
    case 1:
    case 2: {
        if (!view.battle || !TroopAtHexCells || !Troops)
            return {};
        // Troop numbers count from 1 and 0 means none, hence the "no - 1" in the table lookups.
        const int no = ViewTroopNumber(CellAt(c, r));
        // A troop whose look bits share nothing with the current side mask gets no label.
        if (no == 0 || (Troops[no - 1].look & TheGameState.sideMask) == 0)
            return {};
        const Troop& t = Troops[no - 1];
        // A unitType of 897 or more gives an empty label without indexing UnitIndexes.
        if (view.labelMode == 1)
            return UnitIndexes && t.unitType < 897 ? Field(UnitIndexes[t.unitType].name, sizeof UnitIndexes[0].name)
                                                   : QString();
        return TroopNames ? Field(TroopNames[no - 1].name, sizeof TroopNames[0].name) : QString();
    }
    case 3: {
        if (!(cell.flags & kLineBuilding))
            return {};
        if (view.battle) {
            const Building* b = BuildingAtHex(c, r);
            return b ? QString::number(b->durability) : QString();
        }
        // World maps keep the building's number in the label grid, kLineBuildingColumn columns
        // right of its hex. A column past the grid counts as 0, meaning no building.
        const int no = c + kLineBuildingColumn < kLineGridSize ? buffer.Label(c + kLineBuildingColumn, r) : 0;
        return no != 0 && WorldBuildings ? QString::number(WorldBuildings[no - 1].durability) : QString();
    }
    case 4: {
        const int place = buffer.Label(c, r);
        // The insert comes last on purpose: a hex rejected by an earlier test must not use up the
        // place's single label.
        if (place == 0 || c >= view.extentColumns || r >= view.extentRows || !PlaceNames ||
            !placesWritten.insert(place).second)
            return {};
        return Field(PlaceNames[place - 1].label, sizeof PlaceNames[0].label);
    }
    default: return {};
    }
}

}  // namespace

// Works from its arguments for the layout, but reads troops, buildings and names from the global
// game tables.
void DrawLineMapPicture(QImage& picture, const LineMapBuffer& buffer, const QImage& overlay, const ViewMetrics& m,
                        const LinePictureView& view, const QFont& font)
{
    // The And pieces need a white ground, since And can just darken. With no overlay the picture
    // stays white and gets no labels either.
    picture.fill(kWhite);
    if (overlay.isNull())
        return;
    DrawContext dc{&picture, kBlack, kWhite};
    ForEachDrawnHex(view, m, [&](int c, int r, int x, int y) { DrawHex(dc, buffer, overlay, m, view, c, r, x, y); });
    if (view.labelMode == 0)
        return;
    // Labels are written in a second pass, after the last hex, so no neighbouring piece is drawn
    // over a text that runs beyond its own hex.
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Lives for one drawing, so a place name appears once per picture, at the first of its hexes
    // in drawing order, and moves as the map is scrolled.
    std::set<int> placesWritten;
    ForEachDrawnHex(view, m, [&](int c, int r, int x, int y) {
        const QString text = LabelOf(buffer, view, c, r, placesWritten);
        if (!text.isEmpty())
            painter.drawText(QRect(x, y, 1000, m.h * 2), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    });
}

// ---------------------------------------------------------------------------------------------
// The bar.

namespace {

// An entry with a null text is a separator; otherwise the id travels in the action's data to
// LineMenuBar::Command.
struct MenuItem {
    int id;
    const char* text;
};
// Same order as the lists in BuildMenus and as the popup numbers in kPopupOfButton.
const char* const kPopupTitles[4] = {"Hex&Size", "View Mode", "ﾗｲﾝﾏｯﾌﾟ種類", "表示内容"};
const std::vector<MenuItem> kSizeItems = {{60, "６"}, {61, "５"}, {62, "４"}, {63, "３"},
                                          {64, "２"}, {65, "１"}, {0, nullptr}, {kLineHexFrame, "ﾍｯｸｽ枠"}};
const std::vector<MenuItem> kViewItems = {{kLineFollowCommand, "ﾋﾞｭｰﾏｯﾌﾟと連動"}};
const std::vector<MenuItem> kLayerItems = {
    {260, "深海"}, {261, "海岸"}, {262, "川"},   {263, "緑系"}, {264, "森"},  {265, "丘"},
    {266, "山"},   {267, "山脈"}, {268, "道路"}, {269, "鉄道"}, {270, "建物"}, {0, nullptr},
    {kLineSwitchMap, "マップ切換"}};
const std::vector<MenuItem> kLabelItems = {
    {290, "表示なし"}, {291, "兵器名表示"}, {292, "部隊名表示"}, {293, "建物表示"}, {294, "地名表示"}};

}  // namespace

LineMenuBar::LineMenuBar(LineWin* owner) : QWidget(owner), owner_(owner)
{
    setObjectName("LineMenuWin");
    // Read once, when the bar is made. With two buttons just the size and layer popups can be
    // opened from the bar; the other two popups are built all the same.
    buttonCount_ = TestKeyArmed ? 5 : 2;
    buttons_ = std::make_unique<SharedBitmapRef>(kSlotLineButtons);
    BuildMenus();
    setGeometry(0, 0, kDefaultBarWidth, kBarHeight);
}

LineMenuBar::~LineMenuBar() = default;

void LineMenuBar::BuildMenus()
{
    const std::vector<MenuItem>* lists[4] = {&kSizeItems, &kViewItems, &kLayerItems, &kLabelItems};
    for (int p = 0; p < 4; ++p) {
        popups_[size_t(p)] = new QMenu(QString::fromUtf8(kPopupTitles[p]), this);
        for (const MenuItem& item : *lists[p]) {
            if (!item.text) {
                popups_[size_t(p)]->addSeparator();
                continue;
            }
            QAction* a = popups_[size_t(p)]->addAction(QString::fromUtf8(item.text));
            a->setData(item.id);
            // Switching the map is an action and not a state, so that item carries no check mark.
            a->setCheckable(item.id != kLineSwitchMap);
        }
    }
    CheckItems();
}

void LineMenuBar::CheckItems()
{
    // The marks are worked out from the present state and not from what was clicked. Separators
    // have no data, read as id 0, and setChecked does nothing on an item that is not checkable.
    for (QMenu* menu : popups_)
        for (QAction* a : menu->actions()) {
            const int id = a->data().toInt();
            bool on = false;
            if (id >= kLineSizeFirst && id < kLineSizeFirst + kHexSizeCount)
                on = id - kLineSizeFirst == owner_->SizeIndex();
            else if (id >= kLineLayerFirst && id <= kLineLayerFirst + 10)
                on = (owner_->Switches() >> (id - kLineLayerFirst)) & 1;
            else if (id == kLineHexFrame)
                on = (owner_->Switches() & kLineSwitchFrame) != 0;
            else if (id == kLineFollowCommand)
                on = TheLineMapState.follow;
            else if (id >= kLineLabelFirst && id < kLineLabelFirst + 5)
                on = id - kLineLabelFirst == TheLineMapState.labelMode;
            a->setChecked(on);
        }
}

// Follow and label mode live in the shared state and are set here; the other ids belong to the
// window.
void LineMenuBar::Command(int id)
{
    if (id == kLineFollowCommand) {
        TheLineMapState.follow = !TheLineMapState.follow;
    } else if (id >= kLineLabelFirst && id < kLineLabelFirst + 5) {
        TheLineMapState.labelMode = id - kLineLabelFirst;
        // The window knows just this one label id, so it is sent whichever mode was chosen: for
        // kLineLabelFirst + 3 the mode is already 3 and the window simply redraws.
        owner_->Command(kLineLabelFirst);  // a redraw only
    } else {
        owner_->Command(id);
    }
    // A checkable action flips its own mark when it is triggered, so choosing the size already in
    // use would leave it unchecked without this.
    CheckItems();
    update();
}

void LineMenuBar::PressButton(int id)
{
    const int i = id - kLineBarButtonFirst;
    if (i < 0 || i >= buttonCount_)
        return;
    // The fifth button has no popup and asks the window for a redraw.
    if (i == 4) {
        plat::SendUser(owner_, kLineRedraw, 0);
        return;
    }
    CheckItems();
    const QPoint at(kButtonX + kButtonStep * i, kBarHeight - 2);
    // The menu runs modally and gives null when it is dismissed, in which case nothing changes.
    if (QAction* chosen = RunModalMenu(*popups_[size_t(kPopupOfButton[i])], mapToGlobal(at)))
        Command(chosen->data().toInt());
}

QString LineMenuBar::Caption() const
{
    if (TheLineMapState.battle)
        return QString::fromUtf8("戦術マップ");
    // The mask strips the battle bit from the map choice and needs kLineAreaCount to be a power of
    // two. On the 8 × 8 grid, area 10 gives column 10 % 8 = 2 and row 10 / 8 + 1 = 2, shown as C2.
    const int area = owner_->MapChoice() & (kLineAreaCount - 1);
    return QString::fromUtf8("ﾏｯﾌﾟｴﾘｱ %1%2").arg(QChar('A' + area % kLineAreaGrid)).arg(area / kLineAreaGrid + 1);
}

// Whatever the code, the bar just repaints; the window uses this when a dropped area changes the
// caption.
int LineMenuBar::SendUser(int, std::intptr_t)
{
    update();
    return 1;
}

void LineMenuBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawPanel(painter, rect(), kPanelRaised);
    for (int i = 0; i < buttonCount_; ++i) {
        const QRect cell(pressed_ == kLineBarButtonFirst + i ? kButtonW : 0, kButtonRows[i], kButtonW, kButtonH);
        if (buttons_ && *buttons_)
            painter.drawImage(QPoint(kButtonX + kButtonStep * i, kButtonY), **buttons_, cell);
    }
    // The caption follows the last button: it starts at x = 116 with two buttons and at 278 with
    // five.
    const int left = kButtonX + kButtonStep * buttonCount_;
    painter.setFont(font());
    DrawPanel(painter, QRect(left, 2, kCaptionW, 18), kPanelSunken | kPanelCentre, Caption());
}

void LineMenuBar::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    for (int i = 0; i < buttonCount_; ++i)
        if (QRect(kButtonX + kButtonStep * i, kButtonY, kButtonW, kButtonH).contains(p)) {
            pressed_ = kLineBarButtonFirst + i;
            update();
        }
}

void LineMenuBar::mouseReleaseEvent(QMouseEvent*)
{
    // The button is released and repainted before PressButton, because that may run a modal menu
    // and the button would look pressed for as long as the menu is open.
    const int id = pressed_;
    pressed_ = 0;
    update();
    if (id != 0)
        PressButton(id);
}

// ---------------------------------------------------------------------------------------------
// The window.

LineWin::LineWin()
{
    setObjectName("LineWin");
    setWindowTitle(QString::fromUtf8(kCaption));
    // Tells Qt not to clear the background, which holds because paintEvent fills the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    lineMap = this;
    LineMapWindow = this;
    AddDropTarget(this, kDragArea);
    // The buffer, the bar and both scroll bars have to exist before SetSize, which lays them out
    // and draws through Relayout.
    buffer_ = std::make_unique<LineMapBuffer>();
    TheLineMapState.extentColumns = TheLineMapState.extentRows = kLineGridSize;
    TheLineMapState.battle = true;
    bar_ = new LineMenuBar(this);
    columnBar_ = new QScrollBar(Qt::Horizontal, this);
    rowBar_ = new QScrollBar(Qt::Vertical, this);
    // actionTriggered comes from user actions and not from setValue, so SetScrollBars cannot call
    // back into OnScroll.
    connect(columnBar_, &QAbstractSlider::actionTriggered, this, [this](int a) { OnScroll(false, a); });
    connect(rowBar_, &QAbstractSlider::actionTriggered, this, [this](int a) { OnScroll(true, a); });
    SetSize(size_);
    // Comes after SetSize has drawn once; the resize event Qt delivers when the window is first
    // shown runs Relayout, which draws this data.
    BuildLineMapData(*buffer_, mapChoice_);
}

LineWin::~LineWin()
{
    RemoveDropTarget(this);
    if (LineMapWindow == this)
        LineMapWindow = nullptr;
    // A maximized or minimized frame is not stored, so the last normal rectangle in the settings
    // is kept for the next opening.
    if (QWidget* frame = Frame(); frame && !frame->isMaximized() && !frame->isMinimized()) {
        const QRect g = frame->geometry();
        // Right and bottom are stored as left + width and top + height; QRect's own right() and
        // bottom() are one less.
        TheSettings.windows[kWinLineMap] = WindowRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    }
}

LinePictureView LineWin::PictureView() const
{
    // The values go in by position, so their order has to match LinePictureView.
    return {origin_, counts_, switches_, TheLineMapState.labelMode, TheLineMapState.battle,
            TheLineMapState.extentColumns, TheLineMapState.extentRows};
}

QSize LineWin::MapAreaSize() const
{
    // Held at 0, since a window smaller than its bars would give a negative area.
    return QSize(std::max(0, width() - rowBar_->sizeHint().width()),
                 std::max(0, height() - kBarHeight - columnBar_->sizeHint().height()));
}

void LineWin::SetSize(int size)
{
    // The clamp keeps the index inside HexSizeTable and kLabelFontHeights. Overlay and font have
    // to change together with the size, as drawing cuts overlay cells by the metrics of size_.
    size_ = std::clamp(size, 0, kHexSizeCount - 1);
    overlay_ = LoadBmpFile(HexSizeTable[size_t(size_)].lineOverlay);
    font_ = CreateJapaneseFont(kLabelFontHeights[size_], false);
    Relayout();
}

void LineWin::Relayout()
{
    const QSize area = MapAreaSize();
    const ViewMetrics m = MetricsOfSize(size_);
    // The order matters: the counts come from the area, the origin is clamped with the new counts,
    // and both feed the scroll bars and the drawing.
    counts_ = LineVisibleCounts(area.width(), area.height(), m, TheLineMapState.extentColumns,
                                TheLineMapState.extentRows);
    origin_ = {ClampLineOrigin(origin_.x, counts_.columns, TheLineMapState.extentColumns),
               ClampLineOrigin(origin_.y, counts_.rows, TheLineMapState.extentRows)};
    // One column and one row larger than the counts, matching the extra positions ForEachDrawnHex
    // visits. Ten columns of 24 pixels give a width of 264.
    picture_ = MakeDrawTarget((counts_.columns + 1) * m.w, (counts_.rows + 1) * m.r);
    bar_->setGeometry(0, 0, std::max(width(), 1), kBarHeight);
    const int sbw = rowBar_->sizeHint().width(), sbh = columnBar_->sizeHint().height();
    columnBar_->setGeometry(0, height() - sbh, std::max(0, width() - sbw), sbh);
    rowBar_->setGeometry(width() - sbw, kBarHeight, sbw, std::max(0, height() - kBarHeight - sbh));
    SetScrollBars();
    Redraw();
}

void LineWin::SetScrollBars()
{
    const QSignalBlocker a(columnBar_), b(rowBar_);
    // The range is set before the value, which Qt would otherwise clamp to the old range. An
    // extent of 50 with 20 columns shown gives origins 0 to 30.
    columnBar_->setRange(0, std::max(0, TheLineMapState.extentColumns - counts_.columns));
    columnBar_->setPageStep(counts_.columns);
    columnBar_->setValue(origin_.x);
    rowBar_->setRange(0, std::max(0, TheLineMapState.extentRows - counts_.rows));
    rowBar_->setPageStep(counts_.rows);
    rowBar_->setValue(origin_.y);
}

void LineWin::OnScroll(bool rows, int action)
{
    const int code = SliderScrollCode(action);
    // A negative code stands for an action that does not scroll.
    if (code < 0) return;
    QScrollBar* bar = rows ? rowBar_ : columnBar_;
    const int position = rows ? origin_.y : origin_.x;
    const int count = rows ? counts_.rows : counts_.columns;
    const int extent = rows ? TheLineMapState.extentRows : TheLineMapState.extentColumns;
    // Uses sliderPosition because Qt has already moved it when the action is signalled, while
    // value() still holds the old position.
    const int next = ClampScrollPos(code, bar->sliderPosition(), position, 1, std::max(0, extent - count), count);
    if (next == position) {
        // Nothing moved, for example at the end of the range, so the slider is put back to the
        // origin without a redraw.
        SetScrollBars();
        return;
    }
    ApplyOrigin(rows ? ViewHex{origin_.x, next} : ViewHex{next, origin_.y});
}

void LineWin::Redraw()
{
    DrawLineMapPicture(picture_, *buffer_, overlay_, MetricsOfSize(size_), PictureView(), font_);
    update();
}

// Refills the buffer alone; callers follow it with Redraw or Relayout to make the change visible.
void LineWin::Rebuild() { BuildLineMapData(*buffer_, mapChoice_); }

void LineWin::ApplyOrigin(ViewHex origin)
{
    // Taken without clamping: OnScroll has done that already, and hexes off the grid are skipped
    // when drawing.
    origin_ = origin;
    SetScrollBars();
    Redraw();
}

int LineWin::SendUser(int code, std::intptr_t lParam)
{
    switch (code) {
    case kLineSetOrigin:
        ApplyOrigin({PackedHexX(uint32_t(lParam)), PackedHexY(uint32_t(lParam))});
        return 1;
    case kLineMapChanged:
        // A world area ignores this code; the battle map is read again in full.
        if (!TheLineMapState.battle)
            return 0;
        Rebuild();
        Redraw();
        return 1;
    case kLineFollowView: {
        if (!ViewMapWindow)
            return 0;
        const auto next = LineFollowOrigin({PackedHexX(uint32_t(lParam)), PackedHexY(uint32_t(lParam))},
                                           ViewMapWindow->Counts(), counts_, TheLineMapState.battle,
                                           TheLineMapState.follow);
        // Returning early when the origin stays the same spares a full redraw for view map moves
        // that do not shift this map.
        if (!next || *next == origin_)
            return 0;
        ApplyOrigin(*next);
        return 1;
    }
    case kLineRedraw:
        Redraw();
        return 1;
    default: return 0;
    }
}

int LineWin::SendDrop(int kind, std::intptr_t object)
{
    // An area off the 8 × 8 grid would read world rows past the map.
    if (kind != kLineDropArea || !IsLineArea(int(object)))
        return 0;
    // Has to be read before the flag is cleared below, as it decides between Relayout and Redraw.
    const bool wasBattle = TheLineMapState.battle;
    mapChoice_ = int(object);
    TheLineMapState.extentColumns = TheLineMapState.extentRows = kLineAreaSize;
    TheLineMapState.battle = false;
    Rebuild();
    // Leaving the battle map changes the extents, so counts, origin and scroll ranges must be
    // worked out again. Between two areas the extents are equal and a redraw is enough, with the
    // origin kept.
    if (wasBattle)
        Relayout();
    else
        Redraw();
    plat::SendUser(bar_, 0, 0);
    return 1;
}

void LineWin::Command(int id)
{
    if (id >= kLineSizeFirst && id < kLineSizeFirst + kHexSizeCount) {
        SetSize(id - kLineSizeFirst);
    } else if (id >= kLineLayerFirst && id <= kLineLayerFirst + 10) {
        // Toggles one bit: the item kLineLayerFirst + 3 flips switch 3 and leaves the others
        // alone.
        switches_ = uint16_t(switches_ ^ (1u << (id - kLineLayerFirst)));
        Redraw();
    } else if (id == kLineHexFrame) {
        switches_ = uint16_t(switches_ ^ kLineSwitchFrame);
        Redraw();
    } else if (id == kLineSwitchMap) {
        // Flipping just this bit keeps the area number, so switching back returns to the area
        // shown before.
        mapChoice_ ^= kLineChoiceBattle;
        TheLineMapState.battle = ShowsBattleMap(mapChoice_);
        const int extent = TheLineMapState.battle ? kLineGridSize : kLineAreaSize;
        TheLineMapState.extentColumns = TheLineMapState.extentRows = extent;
        // Goes before Relayout, which draws from the buffer and would otherwise show the old map
        // in the new extents.
        Rebuild();
        Relayout();
        bar_->update();
    } else if (id == kLineLabelFirst) {
        Redraw();  // the bar has set the label mode
    }
}

void LineWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, kBarHeight, picture_);
}

void LineWin::resizeEvent(QResizeEvent*) { Relayout(); }

// ---------------------------------------------------------------------------------------------

LineWin* OpenLineMap(QMdiArea* client)
{
    // There is at most one line map: an open one is restored if minimized and brought to the
    // front, even when no client is given to activate it in.
    if (lineMap) {
        QWidget* frame = lineMap->Frame();
        if (frame && frame->isMinimized())
            frame->showNormal();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub && client)
            client->setActiveSubWindow(sub);
        return lineMap;
    }
    if (!client)
        return nullptr;
    auto* line = new LineWin;
    QMdiSubWindow* sub = client->addSubWindow(line);
    // Closing the frame deletes it together with the map inside, whose destructor then stores the
    // rectangle.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    const WindowRect& saved = TheSettings.windows[kWinLineMap];
    // An empty saved rectangle is ignored, leaving the size and place the MDI area chose.
    if (saved.Width() > 0 && saved.Height() > 0)
        sub->setGeometry(saved.left, saved.top, saved.Width(), saved.Height());
    KeepWindowOnDesktop(sub, client, sub->geometry());
    sub->show();
    return line;
}

// A frame that refuses to close is left alive. Otherwise deleting it here comes before the
// deferred delete that close() has requested, which Qt then drops.
void CloseLineMap()
{
    if (!lineMap)
        return;
    // Destroyed at once, so the notifiers and the frame's check marks see it closed.
    if (QWidget* frame = lineMap->Frame(); frame && frame->close())
        delete frame;
}

LineWin* TheLineMap() { return lineMap; }

void RefreshLineMap(CommandParam)
{
    // Calls the window directly, and does nothing when no line map is open.
    if (lineMap)
        lineMap->SendUser(kLineMapChanged, 0);
}
bool IsLineMapOpen() { return lineMap != nullptr; }
// Without a main frame the client is null, so this can just raise a map that is already open.
void FrameOpenLineMap() { OpenLineMap(FrameWindow ? FrameWindow->Client() : nullptr); }
void FrameCloseLineMap() { CloseLineMap(); }
