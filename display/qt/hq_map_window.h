// The HQ map `HQWin`: a small popup of one to four panes `HQView`, each the whole battle map
// at 2 pixels a hex in a mode of its own, framing the view map's visible part; dragging the
// frame scrolls the view map.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include "display/hq_map_picture.h"
#include "display/qt/view_map_window.h"
#include "display/qt/xor_outline.h"
#include "plat/qt/user_messages.h"

class QMenu;
class ContextMenuSubstitute;
class HQWin;

// Codes of `HQWin` (`WM_USER` + code).
inline constexpr int kHqWinViewMoved = kHQViewMoved;    ///< the view map's visible part moved
inline constexpr int kHqWinHexChanged = kHQHexChanged;  ///< one hex changed: column | row << 16
inline constexpr int kHqWinNothing = 2;
inline constexpr int kHqWinRefresh = 3;      ///< lParam kind, passed to every pane
// Codes of a pane.
inline constexpr int kPaneSetMode = 0;       ///< mode 0..7 in the low word
inline constexpr int kPaneHexChanged = 1;
inline constexpr int kPaneToggleFrame = 2;   ///< the view frame drawn once more
inline constexpr int kPaneRefresh = 3;       ///< kind 1 always, kind 2 for sight panes
inline constexpr int kPaneDivision = 4;      ///< division number in the low word

// Commands of the window.
inline constexpr int kHqButtonFirst = 100;   ///< buttons 100..103
inline constexpr int kHqModeItemFirst = 110; ///< items 110..117: modes 0..7
inline constexpr int kHqDivisionItemFirst = 130;
inline constexpr int kHqDivisionItems = 32;
inline constexpr int kHqOnePane = 512;       ///< "１面"; 528, 544, 560 for 2..4
inline constexpr int kHqPaneCountStep = 16;
inline constexpr int kHqPanes = 4;

/// A pane of the HQ map.
class HQView : public QWidget, public plat::UserReceiver {
    Q_OBJECT
public:
    HQView(HQWin* owner, int index);
    int SendUser(int code, std::intptr_t lParam) override;
    HqPaneView View() const { return view_; }
    /// The picture without the frames.
    QImage Picture() const;
    /// What the pane shows: the picture with the frames XORed over it.
    QImage Shown() const;
    bool IsViewFrameShown() const { return viewFrame_.IsShown(); }
    bool IsDragFrameShown() const { return dragFrame_.IsShown(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Redraw();
    void ToggleDragFrame(const HqViewFrame& frame);
    std::optional<ViewHex> OriginAt(QPoint at) const;

    HQWin* owner_;
    int index_;
    HqPaneView view_;
    HqPanePicture picture_;
    XorOutline viewFrame_;
    XorOutline dragFrame_;
    HqViewFrame drag_;
    bool dragging_ = false;
    QPoint lastMouse_;
};

/// A pane's button, drawn as a panel with the mode's name.
class HqPaneButton : public QAbstractButton {
    Q_OBJECT
public:
    HqPaneButton(int id, QWidget* parent);
    int Id() const { return id_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int id_;
};

class HQWin : public QWidget, public plat::UserReceiver {
    Q_OBJECT
public:
    HQWin();
    ~HQWin() override;
    int SendUser(int code, std::intptr_t lParam) override;

    /// A command of the window: buttons, popup items, pane counts.
    void Command(int id);
    HQView* Pane(int i) const { return panes_[size_t(i)]; }
    HqPaneButton* Button(int i) const { return buttons_[size_t(i)]; }
    QMenu* Popup() const { return popup_; }
    ContextMenuSubstitute* MultiMap() const { return multiMap_; }
    const HqViewFrame& ViewFrame() const { return viewFrame_; }
    const HqBlockColors& Colors() const { return colors_; }
    const std::vector<uint16_t>& DivisionList() const { return divisions_; }
    QSize LayoutSize() const;
    /// Whether pane `i` is seen in the current layout.
    bool IsPaneSeen(int i) const;
    /// The view frame taken again from the view map.
    void TakeViewFrame();

private:
    void BuildPopup();
    void ArrangeLayout();
    void ShowPaneMode(int i, int mode);
    void ShowPaneDivision(int i, int division);
    QString ButtonText(int i) const;

    std::array<HQView*, kHqPanes> panes_{};
    std::array<HqPaneButton*, kHqPanes> buttons_{};
    QMenu* popup_ = nullptr;
    ContextMenuSubstitute* multiMap_ = nullptr;
    int menuPane_ = 0;
    HqViewFrame viewFrame_;
    std::vector<uint16_t> divisions_;
    HqBlockColors colors_;
    QFont font_;
};

/// `OpenHQMap`: raises the open HQ map, or creates it at its saved rectangle.
HQWin* OpenHQMap(QWidget* client);
/// `CloseHQMap`: closes it when it is open.
void CloseHQMap();
/// The open HQ map, or null.
HQWin* TheHQMap();
/// Resets the pane count and modes kept for the run (tests).
void ResetHqMapMemory();
