// The owner-drawn list box and its drag rule.
#include "windows/qt/owner_drawn_list.h"

#include <cstdlib>

#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "display/qt/shared_bitmaps.h"
#include "display/qt/view_map_window.h"
#include "plat/qt/user_messages.h"
#include "shell/drag_drop.h"
#include "shell/qt/drag_drop.h"
#include "windows/info_services.h"
#include "windows/qt/dialog_parts.h"

namespace {

constexpr int kStillAcross = 4;  ///< a press on the first row starts no drag within this box
constexpr int kStillUpDown = 2;
const char* const kPlaceholder = "dummy";
constexpr int kMarkLeft = 2;
constexpr int kMarkGap = 3;  ///< between the mark's square and the text

/// Fills the row, hands it to the list's painter and adds the focus rectangle.
class OwnerDrawnDelegate : public QStyledItemDelegate {
public:
    // The list is both the delegate's parent, which frees it, and the source of row painting and
    // height.
    explicit OwnerDrawnDelegate(OwnerDrawnList* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        // The row painter may change pen, font or clipping; save and restore keep that from
        // leaking into the focus rectangle and the next row.
        painter->save();
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        painter->setFont(option.font);
        list_->PaintRow(*painter, option.rect, index.row(), selected);
        painter->restore();
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.initFrom(list_);
            focus.rect = option.rect;
            focus.backgroundColor = selected ? palette.highlight().color() : palette.base().color();
            list_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, list_);
        }
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.rect.width(), list_->RowHeight()};
    }

private:
    OwnerDrawnList* list_;
};

}  // namespace

OwnerDrawnList::OwnerDrawnList(int id, int rowHeight, QWidget* parent) : QListWidget(parent), rowHeight_(rowHeight)
{
    setObjectName(QString::number(id));
    setItemDelegate(new OwnerDrawnDelegate(this));
    // One measured size serves all rows, which holds because sizeHint answers the same fixed
    // height for each of them.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A bar that is always shown keeps the row width the same however many rows there are.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The list's signals are blocked, so dropping the current row tells no listener that the selection
// moved. takeItem gives up ownership, hence the delete.
void OwnerDrawnList::SetRowCount(int rows)
{
    const QSignalBlocker quiet(this);
    while (count() > rows) delete takeItem(count() - 1);
    while (count() < rows) addItem(QString::fromLatin1(kPlaceholder));
}

void OwnerDrawnList::SelectRowQuietly(int row)
{
    const QSignalBlocker quiet(this);
    // With 5 rows, both −1 and 5 clear the selection. The current row and the selection are
    // separate in Qt, so both are reset.
    if (row < 0 || row >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(row);
    scrollToItem(item(row));
}

// A nonzero kind turns the mouse handling on. From then on `object` is called without a check, so
// it must hold a function.
void OwnerDrawnList::SetDragSource(std::uint16_t kind, RowObject object)
{
    dragKind_ = kind;
    object_ = std::move(object);
}

void OwnerDrawnList::PaintRow(QPainter& painter, const QRect& rect, int row, bool selected) const
{
    if (painter_)
        painter_(painter, rect, row, selected);
}

// Records the row and arms the drag, then lets the base class select as usual. A press below the
// last row gives a negative row and arms nothing.
void OwnerDrawnList::mousePressEvent(QMouseEvent* event)
{
    if (IsDragSource() && event->button() == Qt::LeftButton) {
        pressPoint_ = event->position().toPoint();
        pressRow_ = GetListItemAtPoint(this, pressPoint_.x(), pressPoint_.y());
        armed_ = pressRow_ >= 0;
    }
    QListWidget::mousePressEvent(event);
}

void OwnerDrawnList::mouseMoveEvent(QMouseEvent* event)
{
    if (!IsDragSource() || !armed_ || event->buttons() != Qt::LeftButton) {
        QListWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // The shared drag kind doubles as the sign that a drag is under way, so the list keeps no flag
    // of its own.
    if (DragKind() != 0) {
        DragTrack(this, at.x(), at.y());
        return;
    }
    const QPoint moved = at - pressPoint_;
    const bool still = std::abs(moved.x()) <= kStillAcross && std::abs(moved.y()) <= kStillUpDown;
    // The still box counts only for row 0: there a move of (4, 2) starts nothing and (5, 0) starts
    // a drag. On other rows the first move starts it. Armed moves never reach the base class, so
    // they do not shift the selection.
    if (!still || pressRow_ != 0)
        DragBegin(this, at.x(), at.y(), dragKind_);
}

void OwnerDrawnList::mouseReleaseEvent(QMouseEvent* event)
{
    if (IsDragSource() && event->button() == Qt::LeftButton) {
        armed_ = false;
        if (DragKind() != 0) {
            const QPoint at = event->position().toPoint();
            // The drop is posted before ClearDragKind because it reads the kind that call resets.
            // The object belongs to the row pressed, wherever the pointer ended.
            if (QWidget* target = DragEnd(this, at.x(), at.y()))
                plat::PostDrop(target, DragKind(), object_(pressRow_));
            ClearDragKind();
        }
    }
    QListWidget::mouseReleaseEvent(event);
}

void OwnerDrawnList::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (IsDragSource()) {
        // Uses the point of the preceding press, since the second press of a double click does not
        // pass through mousePressEvent.
        const int row = GetListItemAtPoint(this, pressPoint_.x(), pressPoint_.y());
        if (row >= 0) {
            // The workspace flag only steers the drag, so it is masked off to leave the bare
            // object kind.
            OpenDataInfoWin(dragKind_ & ~kDragToWorkspace, object_(row));
            return;
        }
    }
    QListWidget::mouseDoubleClickEvent(event);
}

// For a row 17 high at left 0, the mark is 16 square from x = 2 and the text begins at 20. Callers
// should start their text at the answer so that it clears the mark.
int DrawRowTroopMark(QPainter& painter, const QRect& row, int colour, int mark)
{
    const int side = row.height() - 1;
    PaintTroopMark(painter, QRect(row.left() + kMarkLeft, row.top(), side, side), colour, mark, Qt::transparent);
    return row.left() + row.height() + kMarkGap;
}
