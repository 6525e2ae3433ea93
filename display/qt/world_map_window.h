// The world map `WorldWin`: the 8 × 8 areas on a framed picture in one of three sizes and five
// display modes, a top-level window of the frame. Divisions are selected, dragged and commanded
// here, and in the execution phase a contested area opens its battle menu.
#pragma once

#include <cstdint>

#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include "display/qt/world_drawing.h"
#include "display/qt/xor_outline.h"
#include "plat/qt/user_messages.h"

class ContextMenuSubstitute;

// The world map's codes (`WM_USER` + code).
inline constexpr int kWorldRedrawAll = 0;      ///< redraw every cell, with the wait cursor
inline constexpr int kWorldRedrawArea = 2;     ///< redraw area lParam
inline constexpr int kWorldRedrawAround = 3;   ///< the area and its eight neighbours
inline constexpr int kWorldSetMode = 4;        ///< display mode := low byte of lParam
inline constexpr int kWorldMarkArea = 6;       ///< marked area := lParam (area + 1, 0 none)
// Its drops (`WM_USER` + 1): kind 0 carries a division command, 128 a division.
inline constexpr int kWorldDivisionCommand = 0;

inline constexpr int kWorldButtonFirst = 100;  ///< ids 100..104 the modes, 105 the size
inline constexpr int kWorldButtonSize = 105;
inline constexpr int kWorldButtons = 6;

/// The window's state, kept for the whole run: it survives closing.
struct WorldMapState {
    int size = 0;       ///< 0 small, 1 medium, 2 large; not stored in the settings
    int mode = kWorldModeTerritory;
    int marked = 0;     ///< area index + 1, 0 none
    int selected = 0;   ///< division number, 0 none
};
extern WorldMapState TheWorldMapState;

/// One of the six owner-drawn buttons of "wmap_menu".
class WorldMapButton : public QAbstractButton {
public:
    WorldMapButton(int id, const QImage* strip, QWidget* parent);
    int Id() const { return id_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int id_;
    const QImage* strip_;
};

class WorldWin : public QWidget, public plat::UserReceiver {
    Q_OBJECT
public:
    WorldWin();
    ~WorldWin() override;

    /// The creation steps; false when a picture is missing (the window then goes).
    bool Create();

    int SendUser(int code, std::intptr_t lParam) override;
    int SendDrop(int kind, std::intptr_t object) override;

    /// `SelectWorldDivision`: the selected division (0 none), with the invalidations when
    /// `repaint`, and the division commands enabled for it.
    void SelectWorldDivision(int division, bool repaint);
    /// The size command 512, 528, 544; a size whose frame file is missing is kept.
    void SizeCommand(int command);
    void SetMode(int mode);

    // State, for the frame and for tests.
    const QImage& Picture() const { return picture_; }
    /// The window as the paint event shows it: the picture with frames, texts and outline.
    QImage Composed() const;
    const XorOutline& Outline() const { return outline_; }
    WorldMapButton* Button(int id) const;
    ContextMenuSubstitute* SizeMenu() const { return sizeMenu_; }
    /// Cells redrawn since the count was last cleared, in order (codes 0, 2 and 3).
    const std::vector<int>& RedrawnAreas() const { return redrawn_; }
    void ClearRedrawnAreas() { redrawn_.clear(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    WorldCanvas Canvas();
    void DrawWorldAreas();
    void RedrawWorldArea(int area);
    void LayoutButtons();
    void ToggleReachOutline(int division);
    void DivisionCommand(int code);
    void DropDivisionOnArea(int x, int y, int division);
    bool OpenAreaBattleAt(uint32_t hit);
    void PaintFrames(QPainter& painter) const;
    void DrawDivisionLabel(QPainter& painter) const;
    uint32_t HitAt(QPoint point) const;

    QImage picture_;          ///< the frame picture, every cell drawn into it
    QImage buttons_;          ///< "wmap_menu"
    QImage marks_;            ///< "wmap_mark"
    XorOutline outline_;      ///< the reach outline of the dragged division
    QPoint pressed_{-1, -1};  ///< the last left-button-down point
    bool dragging_ = false;
    int dragKind_ = 0;
    int dragObject_ = 0;
    bool created_ = false;
    ContextMenuSubstitute* sizeMenu_ = nullptr;
    std::vector<int> redrawn_;
};

/// The world map while it is open.
extern QPointer<WorldWin> WorldMapWindow;

/// `OpenWorldMap`: raises the open world map, or creates it (the parent is not read).
WorldWin* OpenWorldMap(QWidget* parent = nullptr);
/// `CloseWorldMap`: closes it when open.
void CloseWorldMap();
