// The view map `ViewWin`: the battle map at one of five hex sizes in an MDI child, with its
// bar "ViewMenu", scroll bars, mouse and drops, and the services the rest of the game calls.
#pragma once

#include <cstdint>
#include <memory>

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "display/qt/view_renderer.h"
#include "display/view_geometry.h"
#include "plat/qt/user_messages.h"

class QMdiArea;
class QScrollBar;
class SharedBitmapRef;

// The view map's codes (`WM_USER` + code).
inline constexpr int kViewSetOrigin = 0;    ///< origin := lParam, unclamped; repaint
inline constexpr int kViewRedrawAll = 1;    ///< full redraw; low word: erase flag
inline constexpr int kViewOriginNow = 3;    ///< as 0, painted at once
inline constexpr int kViewHexClicked = 5;   ///< the hex counts as clicked
// Its drops (`WM_USER` + 1).
inline constexpr int kViewDropHex = 2;      ///< the hex under the cursor
inline constexpr int kViewDropTroop = 256;  ///< a troop from the deployment window

/// The bar "ViewMenu": the hex under the mouse and its place name.
class ViewMapBar : public QWidget, public plat::UserReceiver {
    Q_OBJECT
public:
    explicit ViewMapBar(QWidget* parent);
    /// Code 0 stores the hex and repaints its text; others answer 0.
    int SendUser(int code, std::intptr_t lParam) override;
    uint32_t Hex() const { return hex_; }
    /// The text the bar shows.
    QString Text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    uint32_t hex_ = 0;
    QFont font_;
};

class ViewWin : public QWidget, public plat::UserReceiver {
    Q_OBJECT
public:
    ViewWin();
    ~ViewWin() override;

    /// The creation steps after the window is placed in its MDI child; false when the
    /// pictures cannot be read (the window then goes).
    bool Create();

    int SendUser(int code, std::intptr_t lParam) override;
    int SendDrop(int kind, std::intptr_t object) override;

    // Services.
    void CenterOnHex(int x, int y, int flags);
    void RedrawHex(int x, int y);
    uint32_t HexPoint(int x, int y, int flags) const;
    int SizeIndex() const { return size_; }
    int HexType() const { return hexType_; }
    int AnimateBursts(const struct FightSlot* slots);

    // State, for the frame and for tests.
    ViewHex Origin() const;
    ViewCounts Counts() const { return counts_; }
    const ViewMetrics& Metrics() const { return pictures_.metrics; }
    const QImage& Picture() const { return picture_; }
    const ViewHexSet& HexSet() const { return pictures_; }
    RedrawRequest PendingRequest() const { return request_; }
    /// Draws what the pending request asks into the picture now.
    void ApplyPendingRequest();
    /// The map area's width and height (below the bar, left of the scroll bar).
    QSize MapAreaSize() const;
    ViewMapBar* Bar() const { return bar_; }
    QScrollBar* ColumnBar() const { return columnBar_; }
    QScrollBar* RowBar() const { return rowBar_; }
    /// The MDI child that holds the window.
    QWidget* Frame() const { return parentWidget(); }
    /// Lets the next close request through (`CloseViewMap`).
    void AllowClose() { closing_ = true; }

public Q_SLOTS:
    /// Commands the frame sends (60..64, 212..215, 280..282).
    void OnFrameCommand(int command, long lParam);
    /// The frame's quit asks every child; the view map agrees.
    bool QueryEndSession() { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Relayout();
    void SetOrigin(int x, int y);
    void SetScrollBars();
    void Scroll(bool rows, int position);
    void OnScrollAction(bool rows, int action);
    void RequestFull();
    void ExecuteShift(RedrawRequest request);
    void SetSize(int size);
    void SetHexType(int hexType);
    void NotifyOriginMoved();
    void ShowCursorHex(ViewHex hex);
    bool IsMinimisedFrame() const;

    ViewMapBar* bar_ = nullptr;
    QScrollBar* columnBar_ = nullptr;
    QScrollBar* rowBar_ = nullptr;
    int size_ = 0;                 ///< the window's own size index
    int hexType_ = 0;              ///< kHexType* bits
    ViewCounts counts_;            ///< visible columns and rows
    ViewHexSet pictures_;
    QImage picture_;               ///< the off-screen picture
    RedrawRequest request_;
    uint32_t cursorHex_ = 0;
    bool dragging_ = false;
    ViewHex grabbed_;
    bool closing_ = false;
    bool created_ = false;
    std::unique_ptr<SharedBitmapRef> digits_, marks_, items_;
};

/// The view map while it is open.
extern QPointer<ViewWin> ViewMapWindow;
/// The HQ map and the line map, null until they are built (tests may stand a window in).
extern QPointer<QObject> HQMapWindow;
extern QPointer<QObject> LineMapWindow;

// The HQ map's and the line map's codes sent by the view map.
inline constexpr int kHQViewMoved = 0;
inline constexpr int kHQHexChanged = 1;
inline constexpr int kLineFollowView = 2;

/// `OpenViewMap`: raises the open view map, or creates it in `client` at its saved rectangle.
ViewWin* OpenViewMap(QMdiArea* client);
/// `CloseViewMap`: closes it past the close box.
void CloseViewMap();
/// `NotifyViewOriginMoved`: the HQ map (sent) and the line map (posted) are told the origin.
void NotifyViewOriginMoved();
/// The item of a list under client point (x, y); −1 off the items.
int GetListItemAtPoint(const class QListView* list, int x, int y);
