// The computer player's developer windows: "戦略評価マップ" prints the strategic plan's area
// evaluations, "戦術思考マップ" the tactical block evaluation, both computed afresh at every
// paint so that they follow the game and a computer run.
#include "think/think_windows.h"

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QFontMetrics>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "data/alliances.h"
#include "data/name_tables.h"
#include "display/game_colors.h"
#include "display/qt/bitmaps.h"
#include "plat/sjis.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/toolkit.h"
#include "think/qt/think_windows.h"
#include "think/tactics_think_map.h"

namespace {

// Builds two developer windows that print computer-player data as lines of text laid out by map
// position. Both share one path: a menu action calls the window's command handler, which updates
// the selection or data and then the canvas, whose painting signal runs PaintEvalMap or
// PaintThinkMap. The strategy window holds its chosen layers itself and computes them at paint
// time. The tactics window keeps items and colour mode in the global TheThinkMapState and prints
// TheBlockEvaluation, which it recalculates on opening, on a camp change and on refresh. Opening a
// window that already exists raises it.
constexpr int kFontHeight = 12;
constexpr QSize kEvalWindowSize{762, 300};   ///< with the menu bar
constexpr QSize kThinkWindowSize{500, 460};  ///< with the menu bar
constexpr int kCampEntries = 8;

// Becomes null by itself when the closed window is deleted, so the next opening builds a new one.
QPointer<StrategyEvalWindow> TheStrategyEvalWindow;
QPointer<TacticsThinkWindow> TheTacticsThinkWindow;

/// The shared 12-pixel mincho font's character width and line height, each at least 1.
void MeasureFont(const QFont& font, int& cw, int& lh)
{
    const QFontMetrics fm(font);
    cw = std::max(fm.averageCharWidth(), 1);
    lh = std::max(fm.height() + fm.leading(), 1);
}

/// The common frame of both windows: the menu bar over a white canvas, icon, caption, the
/// frame's accelerators, deleted when closed.
ThinkMapCanvas* BuildWindow(QWidget& window, QMenuBar*& menuBar, const char* className, const char* caption,
                            const char* icon, QSize size)
{
    window.setObjectName(QString::fromLatin1(className));
    window.setWindowTitle(QString::fromUtf8(caption));
    window.setWindowIcon(LoadProgramIcon(icon));
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.setCursor(Qt::ArrowCursor);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar = new QMenuBar(&window);
    layout->setMenuBar(menuBar);
    auto* canvas = new ThinkMapCanvas(&window);
    // The canvas is filled with white before its paint event, so the paint routines need not clear
    // old text.
    QPalette palette = canvas->palette();
    palette.setColor(QPalette::Window, Qt::white);
    canvas->setPalette(palette);
    canvas->setAutoFillBackground(true);
    layout->addWidget(canvas);
    // The main loop's accelerators serve every window: Ctrl+F2 pauses a run here too.
    if (FrameWindow) window.addActions(FrameWindow->actions());
    window.resize(size);
    return canvas;
}

// Takes a menu or the menu bar as parent, which then owns the action. The id is both the key in
// actions and the argument to run, so the handler and Action must use the same number.
QAction* AddCommand(QWidget& into, QHash<int, QAction*>& actions, const QString& label, int id, bool checkable,
                    const std::function<void(int)>& run)
{
    QAction* action = new QAction(label, &into);
    action->setData(id);
    // Qt flips a checkable action before it emits triggered, so the handlers must set the marks
    // again from the real selection.
    action->setCheckable(checkable);
    into.addAction(action);
    actions.insert(id, action);
    // The stored function holds the window's this pointer, which stays valid because the action
    // belongs to a menu inside that window and is destroyed with it.
    QObject::connect(action, &QAction::triggered, [run, id] { run(id); });
    return action;
}

/// Restores a minimised window, else brings it to the top.
void RaiseWindow(QWidget& window)
{
    if (window.isMinimized()) {
        window.showNormal();
    } else {
        window.raise();
        window.activateWindow();
    }
}

/// Draws `text` with its top-left at (x, y).
void DrawLine(QPainter& p, int x, int y, const QString& text) { p.drawText(x, y + p.fontMetrics().ascent(), text); }

}  // namespace

// The canvas.

void ThinkMapCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The painter exists for this event alone, so connected slots must draw before the emit
    // returns.
    Q_EMIT painting(p);
}

void ThinkMapCanvas::mousePressEvent(QMouseEvent* event) { Q_EMIT pressed(event->button(), event->position().toPoint()); }

// "戦略評価マップ".

StrategyEvalWindow::StrategyEvalWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    canvas_ = BuildWindow(*this, menuBar_, "WMTtest", "戦略評価マップ", "listicon", kEvalWindowSize);
    font_ = CreateJapaneseFont(kFontHeight, false);
    MeasureFont(font_, cw_, lh_);
    const auto run = [this](int id) { EvalMapWndProc(id); };
    QMenu* layers = menuBar_->addMenu(QStringLiteral("マップ"));
    for (int layer = 0; layer < kEvalLayerCount; ++layer)
        AddCommand(*layers, actions_, QString::fromUtf8(EvalLayerLabel(layer)), kEvalLayerFirstId + layer, true, run);
    AddCommand(*menuBar_, actions_, QStringLiteral("更新"), kEvalRefreshId, false, run);
    AddCommand(*menuBar_, actions_, QStringLiteral("説明"), kEvalExplainId, false, run);
    // Reads layers_ at paint time, so a change of layers needs no more than an update of the
    // canvas.
    connect(canvas_, &ThinkMapCanvas::painting, this, [this](QPainter& p) { PaintEvalMap(p, layers_, cw_, lh_); });
    SetChecks();
}

QAction* StrategyEvalWindow::Action(int id) const { return actions_.value(id, nullptr); }

void StrategyEvalWindow::SetChecks()
{
    // Derives the mark of each layer entry from layers_. The call to setChecked does not emit
    // triggered, so the command handler is not entered again.
    for (int layer = 0; layer < kEvalLayerCount; ++layer)
        if (QAction* a = Action(kEvalLayerFirstId + layer))
            a->setChecked(std::find(layers_.begin(), layers_.end(), layer) != layers_.end());
}

void StrategyEvalWindow::EvalMapWndProc(int command)
{
    // Refresh changes no selection and falls through to the repaint, which runs the layers again.
    if (command >= kEvalLayerFirstId && command < kEvalLayerFirstId + kEvalLayerCount) {
        ToggleEvalLayer(layers_, command);
    } else if (command != kEvalRefreshId) {
        return;  // "説明" has nothing to explain
    }
    SetChecks();
    canvas_->update();
}

void PaintEvalMap(QPainter& p, const EvalLayerSlots& layers, int cw, int lh)
{
    p.setFont(CreateJapaneseFont(kFontHeight, false));
    p.setPen(Qt::black);
    p.setBackgroundMode(Qt::TransparentMode);
    const EvalLayerSlots sorted = SortedEvalLayers(layers);
    EvalLayerValues values;
    for (int line = 0; line < kEvalLayerSlots; ++line) {
        if (sorted[line] == kNoEvalLayer) continue;
        // Run at each paint, so the text shows the game as it stands; values is refilled for a
        // layer and then read area by area.
        RunEvalLayer(sorted[line], values);
        for (int area = 0; area < kAreaCount; ++area) {
            const std::string text = FormatEvalLayerLine(sorted[line], values, area);
            if (text.empty()) continue;
            const EvalLinePoint at = EvalLineOrigin(area % kAreaColumns, area / kAreaColumns, line, cw, lh);
            DrawLine(p, at.x, at.y, QString::fromStdString(text));
        }
    }
}

StrategyEvalWindow* CurrentStrategyEvalWindow() { return TheStrategyEvalWindow.data(); }

void OpenStrategyEvalMap()
{
    if (TheStrategyEvalWindow) {
        RaiseWindow(*TheStrategyEvalWindow);
        return;
    }
    TheStrategyEvalWindow = new StrategyEvalWindow(FrameWindow.data());
    TheStrategyEvalWindow->show();
}

// "戦術思考マップ".

TacticsThinkWindow::TacticsThinkWindow() : QWidget(nullptr, Qt::Window)
{
    canvas_ = BuildWindow(*this, menuBar_, "Stratrgy1", "戦術思考マップ", "fighticon", kThinkWindowSize);
    // Never what keeps the program running: the shut-down closes it.
    setAttribute(Qt::WA_QuitOnClose, false);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QWidget::close);
    font_ = CreateJapaneseFont(kFontHeight, false);
    // Painting and the hit test in OnPress use the same two measures, so a click finds the block
    // printed under it.
    MeasureFont(font_, cw_, lh_);
    const auto run = [this](int id) { ThinkMapWndProc(id); };
    QMenu* items = menuBar_->addMenu(QStringLiteral("Select"));
    for (int id = kThinkItemFirst; id < kThinkItemFirst + kThinkItemCount; ++id) {
        AddCommand(*items, actions_, QString::fromUtf8(ThinkItemLabel(id)), id, true, run);
        // QMenu has no columns: a separator stands for each column break.
        if (std::find(std::begin(kThinkItemColumnBreaks), std::end(kThinkItemColumnBreaks), id) !=
            std::end(kThinkItemColumnBreaks))
            items->addSeparator();
    }
    QMenu* modes = menuBar_->addMenu(QStringLiteral("Color"));
    for (int mode = 0; mode < kThinkModeCount; ++mode)
        AddCommand(*modes, actions_, QString::fromUtf8(ThinkModeLabel(mode)), kThinkModeFirst + mode, true, run);
    QMenu* camps = menuBar_->addMenu(QStringLiteral("陣営"));
    // Camps count from 1, so kThinkCampFirst itself is no command, and ThinkMapWndProc tests for
    // ids above it.
    for (int camp = 1; camp <= kCampEntries; ++camp)
        AddCommand(*camps, actions_, QString::fromUtf8(CampColorNames[camp]), kThinkCampFirst + camp, true, run);
    AddCommand(*menuBar_, actions_, QStringLiteral("更新"), kThinkRefreshId, false, run);
    AddCommand(*menuBar_, actions_, QStringLiteral("説明"), kThinkExplainId, false, run);
    connect(canvas_, &ThinkMapCanvas::painting, this, [this](QPainter& p) { PaintThinkMap(p, cw_, lh_); });
    connect(canvas_, &ThinkMapCanvas::pressed, this, &TacticsThinkWindow::OnPress);

    // The global state outlives the window, so a reopened one shows the former items and colour
    // mode; 0 is an empty slot.
    for (int id : TheThinkMapState.items)
        if (id != 0) SetCheck(id, true);
    SetCheck(kThinkModeFirst + TheThinkMapState.colourMode, true);
    camp_ = PlayerCampWork;
    SetCheck(kThinkCampFirst + camp_, true);
    // Opening replaces the shared evaluation, which RateOccupyCost also reads, with one for
    // PlayerCampWork. Refresh and camp changes later repeat just EvaluateThinkCamp, without
    // AnalyzeBlockMaps.
    TheBlockEvaluation.camp = int8_t(camp_);
    AnalyzeBlockMaps();
    EvaluateThinkCamp(camp_);
}

QAction* TacticsThinkWindow::Action(int id) const { return actions_.value(id, nullptr); }

void TacticsThinkWindow::SetCheck(int id, bool checked)
{
    // Ids without an entry are ignored, so a camp outside 1 to 8 leaves no camp marked.
    if (QAction* a = Action(id)) a->setChecked(checked);
}

void TacticsThinkWindow::ThinkMapWndProc(int command)
{
    if (command >= kThinkItemFirst && command < kThinkItemFirst + kThinkItemCount) {
        // Selecting an item may push out another, whose id comes back, or 0 for none. Marking the
        // command first and clearing second lets the clearing win should both ids be equal.
        const int unchecked = SelectThinkItem(TheThinkMapState.items, command);
        SetCheck(command, true);
        if (unchecked != 0) SetCheck(unchecked, false);
    } else if (command >= kThinkModeFirst && command < kThinkModeFirst + kThinkModeCount) {
        // The old mark must go before colourMode changes, because its id is computed from it.
        // Choosing the current mode again clears and sets the same entry, which leaves it marked.
        SetCheck(kThinkModeFirst + TheThinkMapState.colourMode, false);
        TheThinkMapState.colourMode = command - kThinkModeFirst;
        SetCheck(command, true);
    } else if (command > kThinkCampFirst && command <= kThinkCampFirst + kCampEntries) {
        SetCheck(kThinkCampFirst + camp_, false);
        camp_ = command - kThinkCampFirst;
        SetCheck(command, true);
        EvaluateThinkCamp(camp_);
    } else if (command == kThinkRefreshId) {
        // Uses the camp held by the shared evaluation rather than camp_; the mark in the camp menu
        // is left as it is.
        EvaluateThinkCamp(TheBlockEvaluation.camp);
    } else {
        if (command == kThinkExplainId) ShowThinkLegend(this);
        return;
    }
    canvas_->update();
}

void TacticsThinkWindow::OnPress(Qt::MouseButton button, QPoint at)
{
    // The right button removes the highlight; a left click outside the blocks changes nothing.
    if (button == Qt::RightButton) {
        HighlightThinkBlock(-1, -1);
        return;
    }
    int column = 0, row = 0;
    if (button == Qt::LeftButton && ThinkBlockAtPoint(at.x(), at.y(), cw_, lh_, column, row))
        HighlightThinkBlock(column, row);
}

// Returns the old background so that the caller can restore it; the pen is not returned, and
// PaintThinkMap sets it back to black. The colour index is limited to the table, so -1 uses entry
// 0.
QColor SetCampCellColours(QPainter& p, int n)
{
    const QColor previous = p.background().color();
    p.setBackground(ToQColor(CampColor[size_t(std::clamp(n, 0, kCampColorCount - 1))]));
    p.setPen(CampWantsWhiteDetails(n) ? Qt::white : Qt::black);
    return previous;
}

void PaintThinkMap(QPainter& p, int cw, int lh)
{
    p.setFont(CreateJapaneseFont(kFontHeight, false));
    p.setPen(Qt::black);
    p.setBackground(Qt::white);
    const QFontMetrics fm = p.fontMetrics();
    for (int block = 0; block < kBlockCount; ++block) {
        const ThinkCellPoint cell = ThinkCellOrigin(block % kBlockColumns, block / kBlockColumns, cw, lh);
        for (int slot = 0; slot < kThinkItemSlots; ++slot) {
            const QString line = QString::fromStdString(
                FormatThinkItemLine(TheThinkMapState.items[size_t(slot)], TheBlockEvaluation.blocks[block]));
            const int colour = TheThinkMapState.colourMode != kThinkModeNone ? GetBlockColourCode(block) : 0;
            const QColor previous = colour != 0 ? SetCampCellColours(p, colour) : QColor();
            if (!line.isEmpty()) {
                const int y = cell.y + ThinkLineOffset(slot, lh);
                // Drawing text does not fill behind it in the painter's default mode, so the box
                // is filled first, as wide as the text. Without a colour code the white background
                // set above is used.
                p.fillRect(QRect(cell.x, y, fm.horizontalAdvance(line), fm.height()), p.background());
                DrawLine(p, cell.x, y, line);
            }
            // Undone after the slot, so that the colour does not carry over into the next block.
            if (colour != 0) {
                p.setBackground(previous);
                p.setPen(Qt::black);
            }
        }
    }
}

void ShowThinkLegend(QWidget* owner)
{
    // The legend is Shift-JIS text, unlike the item lines, and must be converted before QString
    // reads it as UTF-8.
    const std::string legend = FormatThinkLegend(TheThinkMapState.items, TheThinkMapState.colourMode);
    // Shown directly: a developer's box, whatever the "Sound" setting says about alerts.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("項目内容"), QString::fromStdString(plat::SjisToUtf8(legend)),
                    QMessageBox::Ok, owner);
    RunModal(box);
}

TacticsThinkWindow* CurrentTacticsThinkWindow() { return TheTacticsThinkWindow.data(); }

void OpenTacticsThinkMap()
{
    if (TheTacticsThinkWindow) {
        RaiseWindow(*TheTacticsThinkWindow);
        return;
    }
    TheTacticsThinkWindow = new TacticsThinkWindow;
    TheTacticsThinkWindow->show();
}

void RepaintThinkMap()
{
    // Schedules a repaint of the evaluation as it stands; nothing is calculated anew.
    if (TheTacticsThinkWindow) TheTacticsThinkWindow->Canvas()->update();
}
