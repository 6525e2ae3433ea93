/*
 * Paints a table from the item list its derived class lays out, and turns scroll bar actions,
 * header clicks and mouse input into virtual calls on that class. A paint composes an off-screen
 * picture first and then copies it to the viewport. A drag runs from press through moves to
 * release, kept in a press point, a start point and a flag, and ends by posting the object found
 * under the start point to the drop target. The free functions below open, raise and close the MDI
 * child around a table, finding it by walking up from the content widget.
 */
#include "windows/qt/list_window.h"

#include <cstdlib>

#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "display/qt/bitmaps.h"
#include "resources/menus.h"
#include "shell/qt/modal_loop.h"
#include "shell/drag_drop.h"
#include "shell/qt/drag_drop.h"
#include "shell/qt/list_font.h"
#include "shell/qt/toolkit.h"
#include "windows/info_services.h"

namespace {

constexpr int kDragSlackX = 4;  ///< a move within these pixels of the press starts no drag
constexpr int kDragSlackY = 2;
constexpr const char* kListIcon = "listicon";

}  // namespace

ListHeaderButton::ListHeaderButton(int id, QString label, QWidget* parent) : QAbstractButton(parent), id_(id)
{
    setText(std::move(label));
    setFocusPolicy(Qt::NoFocus);
}

void ListHeaderButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    SelectListFont(painter);
    DrawPanel(painter, rect(), (isDown() ? kPanelSunken : kPanelRaised) | kPanelCentre, text());
}

ListWindow::ListWindow(QWidget* parent, QColor background, std::uint16_t dragKind)
    : QAbstractScrollArea(parent), cell_(CharCell), background_(background), dragKind_(dragKind)
{
    ListFont(font_);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Each paint covers the whole viewport with the composed picture, so Qt need not erase it
    // first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is held, which is all the drag needs.
    viewport()->setMouseTracking(false);
    verticalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setRange(0, 0);
    // actionTriggered comes before the bar's value is updated, so the handler reads
    // sliderPosition(), which already holds the new place. Actions that map to a negative code are
    // dropped.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (const int code = SliderScrollCode(action); code >= 0)
            OnRowScroll(code, verticalScrollBar()->sliderPosition());
    });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (const int code = SliderScrollCode(action); code >= 0)
            OnColumnScroll(code, horizontalScrollBar()->sliderPosition());
    });
}

ListWindow::~ListWindow() = default;

ListHeaderButton* ListWindow::AddHeaderButton(int id, const QString& label, QWidget* parent)
{
    auto* button = new ListHeaderButton(id, label, parent ? parent : viewport());
    connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    // A child added to a parent that is already visible stays hidden until it is shown.
    button->show();
    return button;
}

void ListWindow::SetRowBar(int maximum, int position)
{
    // Not blocked: the range change is what shows or hides the bar.
    QScrollBar* bar = verticalScrollBar();
    // The range goes first because setValue clamps to it. A maximum of zero or less gives the
    // range 0 to 0, which hides the bar under the as-needed policy. Neither call emits
    // actionTriggered, so OnRowScroll is not re-entered from here.
    bar->setRange(0, std::max(maximum, 0));
    bar->setValue(position);
}

void ListWindow::SetColumnBar(int maximum, int position)
{
    QScrollBar* bar = horizontalScrollBar();
    bar->setRange(0, std::max(maximum, 0));
    bar->setValue(position);
}

void ListWindow::Compose()
{
    const QSize size = viewport()->size();
    // The picture is reallocated only when the viewport's size changes. It is at least 1 × 1,
    // because a QImage with an empty size is null and could not be painted on.
    if (picture_.size() != size)
        picture_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    picture_.fill(background_);
    InfoItems items;
    Layout(items);
    RenderInfoItems(picture_, items, font_, Pictures());
}

void ListWindow::paintEvent(QPaintEvent*)
{
    Compose();
    QPainter painter(viewport());
    painter.drawImage(0, 0, picture_);
    Q_EMIT Painted();
}

bool ListWindow::viewportEvent(QEvent* event)
{
    // The viewport's own size: a bar shown or hidden changes it without resizing the window.
    if (event->type() == QEvent::Resize)
        OnResize();
    return QAbstractScrollArea::viewportEvent(event);
}

QMenu* BuildListPopup(const res::MenuTable& table, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    for (const res::MenuLine& line : table.lines) {
        if (line.depth != 1)
            continue;  // the popup itself, or deeper levels the tables do not have
        if (line.kind == res::MenuLineKind::Item)
            menu->addAction(QString::fromUtf8(line.text))->setData(line.command);
        else if (line.kind == res::MenuLineKind::Separator)
            menu->addSeparator();
    }
    return menu;
}

// A dismissed menu and an item whose command is 0 give the same answer, so callers can act only on
// nonzero commands.
int RunListPopup(QMenu& menu, QWidget* window, QPoint at)
{
    const QAction* chosen = RunModalMenu(menu, window->mapToGlobal(at));
    return chosen ? chosen->data().toInt() : 0;
}

// Either axis alone is enough. From a press at (10, 10), a move to (14, 12) is still no drag,
// while (15, 10) and (10, 13) both are.
bool IsDragMove(QPoint pressed, QPoint at)
{
    return std::abs(at.x() - pressed.x()) > kDragSlackX || std::abs(at.y() - pressed.y()) > kDragSlackY;
}

void ListWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = event->position().toPoint();
}

void ListWindow::mouseMoveEvent(QMouseEvent* event)
{
    // Only the left button and no key, as the tables take a drag.
    if (dragKind_ == 0 || event->buttons() != Qt::LeftButton || event->modifiers() != Qt::NoModifier)
        return;
    const QPoint at = event->position().toPoint();
    if (dragging_) {
        DragTrack(this, at.x(), at.y());
        return;
    }
    // A negative x means no press is pending. The second press of a double click arrives as a
    // double-click event and leaves it so, hence moving after one starts no drag.
    if (pressed_.x() < 0 || !IsDragMove(pressed_, at) || !MayStartDrag(at))
        return;
    StartDrag(at);
}

// Needs no recorded press, so a derived table can call it straight from its press handler; later
// moves then go to DragTrack.
void ListWindow::StartDrag(QPoint at)
{
    dragging_ = true;
    dragStart_ = at;
    DragBegin(this, at.x(), at.y(), std::uint16_t(dragKind_ | kDragToWorkspace));
}

void ListWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The press is forgotten even when no drag ran, so the next drag needs a fresh press.
    pressed_ = QPoint(-1, -1);
    if (!dragging_)
        return;
    dragging_ = false;
    const QPoint at = event->position().toPoint();
    QWidget* target = DragEnd(this, at.x(), at.y());
    ClearDragKind();
    if (!target)
        return;
    // The object is looked up only now, at the point where the drag began and not where it ended.
    // A table that changes its rows during a drag would therefore hand over whatever lies there at
    // the release.
    if (const ListObject object = ObjectAt(dragStart_); object.found)
        plat::PostDrop(target, dragKind_, object.value);
}

void ListWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnDoubleClick(event->position().toPoint());
}

void ListWindow::OnDoubleClick(QPoint at)
{
    if (const ListObject object = ObjectAt(at); object.found && dragKind_ != 0)
        OpenDataInfoWin(dragKind_, object.value);
}

// ---------------------------------------------------------------------------------------------

TableSubWindow::TableSubWindow(QWidget* content, const TableWindowSpec& spec) : rect_(spec.rect)
{
    setWidget(content);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(spec.title));
    setWindowIcon(LoadProgramIcon(kListIcon));
}

// Right and bottom are stored exclusive: a child at (10, 20) sized 300 × 200 saves 10, 20, 310,
// 220. QRect's own right() and bottom() would be one less. The rectangle is written through the
// spec's pointer, so it must outlive the window.
TableSubWindow::~TableSubWindow()
{
    if (rect_ && !isMaximized() && !isMinimized()) {
        const QRect g = geometry();
        *rect_ = WindowRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    }
}

TableSubWindow* OpenTableSubWindow(QMdiArea* client, QWidget* content, const TableWindowSpec& spec)
{
    // Read before the new child joins the area, so the answer concerns the table that was active
    // until now.
    QMdiSubWindow* active = client->activeSubWindow();
    const bool maximise = active && active->isMaximized();
    auto* sub = new TableSubWindow(content, spec);
    client->addSubWindow(sub);
    const WindowRect& saved = *spec.rect;
    // An empty saved rectangle leaves the size and place to Qt.
    if (saved.Width() > 0 && saved.Height() > 0)
        sub->setGeometry(saved.left, saved.top, saved.Width(), saved.Height());
    if (spec.keepOnDesktop)
        KeepWindowOnDesktop(sub, client, sub->geometry());
    if (maximise)
        sub->showMaximized();
    else
        sub->show();
    return sub;
}

namespace {
QMdiSubWindow* SubWindowOf(QWidget* content)
{
    for (QWidget* w = content; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
    return nullptr;
}
}  // namespace

void OpenOrRaiseTable(QWidget* open, QMdiArea* client, QWidget* (*create)(), const TableWindowSpec& spec)
{
    if (open) {
        RaiseTableWindow(open);
        return;
    }
    if (!client)
        return;
    if (QWidget* content = create())
        OpenTableSubWindow(client, content, spec);
}

void RaiseTableWindow(QWidget* content)
{
    QMdiSubWindow* sub = SubWindowOf(content);
    if (!sub)
        return;
    if (sub->isMinimized())
        sub->showNormal();
    if (QMdiArea* area = sub->mdiArea())
        area->setActiveSubWindow(sub);
    sub->raise();
}

// WA_DeleteOnClose alone would destroy the child later, from the event loop. Deleting it here runs
// the destructor before returning and cancels that pending deletion. A child that refuses to close
// is kept.
void CloseTableSubWindow(QWidget* content)
{
    if (QMdiSubWindow* sub = SubWindowOf(content); sub && sub->close())
        delete sub;
}
