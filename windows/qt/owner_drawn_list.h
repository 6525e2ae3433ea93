// The owner-drawn list box of the dialogs: rows hold a placeholder text and are drawn from the
// dialog's model by row number, at a fixed height, with the palette's highlight and the
// style's focus rectangle. A list may also be a drag source of one object kind.
#pragma once

#include <cstdint>
#include <functional>

#include <QListWidget>
#include <QPoint>

class OwnerDrawnList : public QListWidget {
public:
    /// Draws the content of `row` into `rect`; the painter's pen is already the row's text
    /// colour (highlighted text when `selected`) and the background is filled.
    using RowPainter = std::function<void(QPainter& painter, const QRect& rect, int row, bool selected)>;
    /// The number of the object a row stands for (a unit type, a commander).
    using RowObject = std::function<int(int row)>;

    OwnerDrawnList(int id, int rowHeight, QWidget* parent);

    void SetRowPainter(RowPainter painter) { painter_ = std::move(painter); }
    int RowHeight() const { return rowHeight_; }
    /// Adds or drops placeholder rows until there are `rows`.
    void SetRowCount(int rows);
    /// Selects `row` (−1 none) without notifying anyone, as a selection set by code.
    void SelectRowQuietly(int row);
    /// Makes the list a drag source of `kind` (with kDragToWorkspace for a data-info popup on the
    /// workspace); a double click opens the row's object in a data-info popup.
    void SetDragSource(std::uint16_t kind, RowObject object);

    void PaintRow(QPainter& painter, const QRect& rect, int row, bool selected) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool IsDragSource() const { return dragKind_ != 0; }

    int rowHeight_;
    RowPainter painter_;
    std::uint16_t dragKind_ = 0;
    RowObject object_;
    QPoint pressPoint_;
    int pressRow_ = -1;
    bool armed_ = false;
};

/// A row's class mark as the lists draw it: troop mark `mark` in camp colour `colour` at left + 2,
/// top, (row height − 1) square. Answers where the row's text begins (left + row height + 3).
int DrawRowTroopMark(QPainter& painter, const QRect& row, int colour, int mark);
