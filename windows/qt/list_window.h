// The table windows' one window class: a custom-painted scroll area whose viewport is the
// table's client area (header band, header buttons, rows), with its scroll bars ranged by
// hand and stepped by ClampScrollPos, the drag of a row's object and the double click; and
// the MDI child every table opens in, which keeps its rectangle.
#pragma once

#include <cstdint>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMdiSubWindow>
#include <QPoint>
#include <QString>

#include "plat/qt/user_messages.h"
#include "shell/settings.h"
#include "shell/window_rules.h"
#include "windows/info_layout.h"
#include "windows/qt/info_renderer.h"

class QMdiArea;
class QMenu;
class QScrollBar;

namespace res {
struct MenuTable;
}

inline const QColor kListLightGrey{192, 192, 192};  ///< the light-grey tables' background
inline const QColor kListWhite{255, 255, 255};

/// An owner-drawn header button: a raised panel with its label in the list font, sunken while
/// pressed. A click reaches the owner's OnCommand with the button's id.
class ListHeaderButton : public QAbstractButton {
    Q_OBJECT
public:
    ListHeaderButton(int id, QString label, QWidget* parent);
    int Id() const { return id_; }
    void SetLabel(QString label) { setText(std::move(label)); update(); }
    /// Places the button by a rectangle of the geometry (right and bottom exclusive).
    void Place(const PixelRect& r) { setGeometry(r.left, r.top, r.Width(), r.Height()); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int id_;
};

/// What a table's drag and double click hand on: the data-info kind and whether the row
/// under a point holds an object.
struct ListObject {
    bool found = false;
    int value = 0;
};

/// One table's list: paints an item list of the viewport, scrolls, drags and double-clicks.
/// Each table derives and fills in the virtual steps it uses.
class ListWindow : public QAbstractScrollArea, public plat::UserReceiver {
    Q_OBJECT
public:
    /// `background` fills the viewport under the items; `dragKind` 0 for a table that drags
    /// nothing.
    ListWindow(QWidget* parent, QColor background, std::uint16_t dragKind);
    ~ListWindow() override;

    /// The list cell the window was opened in (the font change reopens it in the new one).
    const TableCharCell& Cell() const { return cell_; }
    int SendUser(int code, std::intptr_t lParam) override { return OnUser(code, lParam); }
    /// The picture of the viewport as the last paint made it.
    const QImage& Picture() const { return picture_; }
    /// Paints the viewport's picture now (the benchmarks and tests call it directly).
    void Compose();

    /// A header button on `parent` (the viewport when null) whose click reaches OnCommand.
    ListHeaderButton* AddHeaderButton(int id, const QString& label, QWidget* parent = nullptr);

    // The scroll bars, ranged by hand.
    void SetRowBar(int maximum, int position);
    void SetColumnBar(int maximum, int position);

Q_SIGNALS:
    /// After each paint of the viewport (for tests).
    void Painted();

protected:
    /// The items of the viewport, in its coordinates.
    virtual void Layout(InfoItems& items) = 0;
    /// The pictures the items name.
    virtual InfoPictures Pictures() const { return {}; }
    /// A scroll code of the vertical or horizontal bar; the bar's thumb position beside it.
    virtual void OnRowScroll(int /*code*/, int /*thumb*/) {}
    virtual void OnColumnScroll(int /*code*/, int /*thumb*/) {}
    /// The object of the row under a point of the viewport (for drags and double clicks).
    virtual ListObject ObjectAt(QPoint) const { return {}; }
    /// Whether a drag may start at a point of the viewport (by default from anywhere).
    virtual bool MayStartDrag(QPoint) const { return true; }
    /// Starts the drag at `at` at once (the tables whose drag starts at the press call it).
    void StartDrag(QPoint at);
    /// A double click at a point of the viewport; by default opens the object's data-info popup.
    virtual void OnDoubleClick(QPoint at);
    /// A header button's click or a popup item.
    virtual void OnCommand(int /*id*/) {}
    virtual int OnUser(int /*code*/, std::intptr_t /*lParam*/) { return 0; }
    /// After the viewport's size changed (the layout's code of most tables).
    virtual void OnResize() {}

    void paintEvent(QPaintEvent*) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int, int) override {}
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

    QFont font_;          ///< the list font of the cell
    TableCharCell cell_;  ///< W × H when opened

private:
    QColor background_;
    std::uint16_t dragKind_;
    QImage picture_;
    QPoint pressed_{-1, -1};
    QPoint dragStart_;
    bool dragging_ = false;
};

/// The popup of a menu resource (its sub-menu 0), each item's command id as its data.
QMenu* BuildListPopup(const res::MenuTable& table, QWidget* parent);
/// Runs a table's popup at client point `at` of `window` through the modal loop; answers the
/// command chosen, 0 for none.
int RunListPopup(QMenu& menu, QWidget* window, QPoint at);

/// Pixels a move must leave the press point by before a drag starts: more than 4 across or
/// 2 up or down.
bool IsDragMove(QPoint pressed, QPoint at);

/// How a table's MDI child opens.
struct TableWindowSpec {
    const char* title;       ///< menu text and caption
    WindowRect* rect;        ///< the saved rectangle, in the MDI client's coordinates
    bool keepOnDesktop;      ///< moved back onto the client when it lies off it
};

/// The MDI child of a table: stores its rectangle when it goes while neither maximised nor
/// minimised.
class TableSubWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    TableSubWindow(QWidget* content, const TableWindowSpec& spec);
    ~TableSubWindow() override;

private:
    WindowRect* rect_;
};

/// Opens `content` as a table's MDI child in `client` at its saved rectangle (maximised when
/// the active child is) and answers the child.
TableSubWindow* OpenTableSubWindow(QMdiArea* client, QWidget* content, const TableWindowSpec& spec);
/// An opener's steps: raises `open` when the table is open; else makes its content with `create`
/// (null after a failure, which leaves the table closed) and opens it in `client`.
void OpenOrRaiseTable(QWidget* open, QMdiArea* client, QWidget* (*create)(), const TableWindowSpec& spec);
/// Raises an open table: restored when minimised, else brought to the top.
void RaiseTableWindow(QWidget* content);
/// Closes and destroys at once the MDI child holding `content` (nothing for null), so the
/// notifiers, the check marks and the rectangle see it closed.
void CloseTableSubWindow(QWidget* content);
