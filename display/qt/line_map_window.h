// The line map `LineWin`: the battle map or a dropped 32 × 32 world area drawn as coloured
// outlines of the terrain layers, with roads, railways, buildings and labels, in an MDI child
// with its bar `LineMenuWin`; it scrolls by itself or follows the view map.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include "display/line_map_data.h"
#include "display/view_geometry.h"
#include "plat/qt/user_messages.h"

class QMdiArea;
class QMenu;
class QScrollBar;
class SharedBitmapRef;
class LineWin;

// Codes of the line map (`WM_USER` + code); code 2 is the view map's `kLineFollowView`.
inline constexpr int kLineSetOrigin = 0;     ///< origin := lParam
inline constexpr int kLineMapChanged = 1;    ///< the battle map changed
inline constexpr int kLineRedraw = 3;
inline constexpr int kLineDropArea = 1;      ///< `WM_USER` + 1 kind: a world area

// Commands of its bar.
inline constexpr int kLineSizeFirst = 60;    ///< 60..65: size index id − 60
inline constexpr int kLineLayerFirst = 260;  ///< 260..270: layer switch id − 260
inline constexpr int kLineHexFrame = 282;
inline constexpr int kLineSwitchMap = 283;
inline constexpr int kLineFollowCommand = 284;
inline constexpr int kLineLabelFirst = 290;  ///< 290..294: label modes 0..4
inline constexpr int kLineBarButtonFirst = 100;

// Layer switches.
inline constexpr uint16_t kLineSwitchRoads = 0x0100;
inline constexpr uint16_t kLineSwitchRailways = 0x0200;
inline constexpr uint16_t kLineSwitchBuildings = 0x0400;
inline constexpr uint16_t kLineSwitchFrame = 0x8000;
inline constexpr uint16_t kLineSwitchesAtStart = 0x07FF;

/// What a picture of the line map shows.
struct LinePictureView {
    ViewHex origin;
    ViewCounts counts;
    uint16_t switches = kLineSwitchesAtStart;
    int labelMode = 0;
    bool battle = true;  ///< the battle map, else a world area
    int extentColumns = kLineGridSize;
    int extentRows = kLineGridSize;
};

/// `DrawLineMapPicture`: the picture of `view` from `buffer` with the line overlay of metrics
/// `m` (nothing when the overlay is missing) and the label font.
void DrawLineMapPicture(QImage& picture, const LineMapBuffer& buffer, const QImage& overlay, const ViewMetrics& m,
                        const LinePictureView& view, const QFont& font);

/// The bar `LineMenuWin`: the popups' buttons and the caption of the shown map.
class LineMenuBar : public QWidget, public plat::UserReceiver {
    Q_OBJECT
public:
    LineMenuBar(LineWin* owner);
    ~LineMenuBar() override;
    int SendUser(int code, std::intptr_t lParam) override;
    /// A command of the bar's menus.
    void Command(int id);
    /// Opens the popup of button `id`.
    void PressButton(int id);
    QMenu* Popup(int index) const { return popups_[size_t(index)]; }
    QString Caption() const;
    int ButtonCount() const { return buttonCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void BuildMenus();
    void CheckItems();

    LineWin* owner_;
    std::array<QMenu*, 4> popups_{};
    std::unique_ptr<SharedBitmapRef> buttons_;
    int buttonCount_ = 2;
    int pressed_ = 0;
};

class LineWin : public QWidget, public plat::UserReceiver {
    Q_OBJECT
public:
    LineWin();
    ~LineWin() override;
    int SendUser(int code, std::intptr_t lParam) override;
    int SendDrop(int kind, std::intptr_t object) override;
    /// A command from the bar.
    void Command(int id);

    LineMenuBar* Bar() const { return bar_; }
    const QImage& Picture() const { return picture_; }
    const LineMapBuffer& Buffer() const { return *buffer_; }
    ViewHex Origin() const { return origin_; }
    ViewCounts Counts() const { return counts_; }
    int SizeIndex() const { return size_; }
    uint16_t Switches() const { return switches_; }
    int MapChoice() const { return mapChoice_; }
    bool HasOverlay() const { return !overlay_.isNull(); }
    LinePictureView PictureView() const;
    QSize MapAreaSize() const;
    QScrollBar* ColumnBar() const { return columnBar_; }
    QScrollBar* RowBar() const { return rowBar_; }
    QWidget* Frame() const { return parentWidget(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetSize(int size);
    void Relayout();
    void Redraw();
    void Rebuild();
    void ApplyOrigin(ViewHex origin);
    void SetScrollBars();
    void OnScroll(bool rows, int action);

    LineMenuBar* bar_ = nullptr;
    QScrollBar* columnBar_ = nullptr;
    QScrollBar* rowBar_ = nullptr;
    ViewHex origin_;
    ViewCounts counts_{20, 20};
    int size_ = 3;
    uint16_t switches_ = kLineSwitchesAtStart;
    int mapChoice_ = kLineChoiceBattle;
    QImage overlay_;
    QImage picture_;
    std::unique_ptr<LineMapBuffer> buffer_;
    QFont font_;
};

/// The program state of the line map (one at most), kept while it is closed.
struct LineMapState {
    int extentColumns = kLineGridSize;
    int extentRows = kLineGridSize;
    bool battle = true;    ///< the battle map is shown
    bool follow = false;   ///< follow the view map
    int labelMode = 0;     ///< 0..4
};
extern LineMapState TheLineMapState;

/// `OpenLineMap`: raises the open line map, or creates it in `client` at its saved rectangle.
LineWin* OpenLineMap(QMdiArea* client);
/// `CloseLineMap`: closes it the ordinary way.
void CloseLineMap();
LineWin* TheLineMap();
