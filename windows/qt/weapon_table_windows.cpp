/*
 * Shows three scrolling tables of weapons, terrain and move types, with at most one window of each
 * tracked at a time. A window builds its rows or columns when constructed, recomputes its layout
 * when resized, and paints from a view state kept at file scope. Scroll handlers change that
 * state, request a repaint if it moved, and then set the bars from it. Because the state is shared
 * per table and not per window, a scroll position can survive closing unless the constructor
 * resets it. The open and close functions work through guarded pointers that the windows register
 * themselves in.
 */
#include "windows/qt/weapon_table_windows.h"

#include "display/qt/bitmaps.h"
#include "shell/drag_drop.h"
#include "windows/qt/table_window_parts.h"

namespace {

// QPointer turns null by itself when its widget is destroyed, so these never dangle after Qt
// deletes a window.
QPointer<WeaponListWin> weaponList;
QPointer<HexListWin> hexList;
QPointer<MoveListWin> moveList;

// The view states outlive their windows.
WeaponListView weaponView;
HexListView hexView;
MoveListView moveView;

const TableWindowSpec kWeaponListSpec{"武装表", &TheSettings.windows[kWinWeaponList], true};
const TableWindowSpec kHexListSpec{"地形表", &TheSettings.windows[kWinHexList], true};
const TableWindowSpec kMoveListSpec{"移動型式表", &TheSettings.windows[kWinMoveList], true};

constexpr int kWeaponClassPage = 4;  ///< a page step moves two classes
constexpr const char* kTerrainIcons = "Q7HEX16R.BMP";

}  // namespace

// --- weapons ---------------------------------------------------------------------------------

WeaponListWin::WeaponListWin() : ObjectDragList(nullptr, kListWhite, kDragWeapon)
{
    weaponList = this;
    weaponView.rows = BuildWeaponRows();
    // The first class goes back to 0 for a new window, while weaponView.top is left alone and
    // keeps the row of the previous one.
    weaponView.firstClass = 0;
}

WeaponListWin::~WeaponListWin()
{
    // Cleared only while it still points here, so a window destroyed late cannot wipe the entry of
    // a newer one.
    if (weaponList == this)
        weaponList = nullptr;
}

const WeaponListView& WeaponListWin::View() const { return weaponView; }

void WeaponListWin::Layout(InfoItems& items) { PaintWeaponList(items, weaponView, cell_); }

void WeaponListWin::SetBars()
{
    SetRowBar(weaponView.verticalLimit, weaponView.top);
    SetColumnBar(kWeaponClassLimit, weaponView.firstClass);
}

void WeaponListWin::OnResize()
{
    // The layout comes first because SetBars reads its limits from the view.
    LayoutWeaponList(weaponView, cell_, viewport()->width(), viewport()->height());
    SetBars();
}

void WeaponListWin::OnRowScroll(int code, int thumb)
{
    WeaponListView& v = weaponView;
    // StepScroll changes the top row in place and reports whether it moved; a step that changes
    // nothing costs no repaint.
    if (StepScroll(v.top, code, thumb, 1, v.verticalLimit, v.rowsFit))
        viewport()->update();
    // Set even when nothing moved, so that the bar goes back to the row actually shown.
    SetBars();
}

void WeaponListWin::OnColumnScroll(int code, int thumb)
{
    WeaponListView& v = weaponView;
    if (StepScroll(v.firstClass, code, thumb, 1, kWeaponClassLimit, kWeaponClassPage))
        viewport()->update();
    SetBars();
}

ListObject WeaponListWin::ObjectAt(QPoint at) const
{
    // Only y matters: a press anywhere along a row takes that row's weapon. A negative index means
    // no row was hit and makes the result invalid.
    const int weapon = WeaponAtPoint(weaponView, cell_, at.y());
    return {weapon >= 0, weapon};
}

// --- terrain ---------------------------------------------------------------------------------

HexListWin::HexListWin() : ListWindow(nullptr, kListLightGrey, 0)
{
    hexList = this;
    // This table scrolls by rows alone and has no column handler.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    icons_ = LoadBmpFile(kTerrainIcons);
    // Only the rows are rebuilt; hexView.top is not reset here.
    hexView.rows = BuildHexRows();
}

HexListWin::~HexListWin()
{
    if (hexList == this)
        hexList = nullptr;
}

const HexListView& HexListWin::View() const { return hexView; }

void HexListWin::Layout(InfoItems& items) { PaintHexList(items, hexView, cell_, !icons_.isNull()); }

InfoPictures HexListWin::Pictures() const
{
    InfoPictures pictures;
    // Points at the window's own member, so the returned value must not be used after the window
    // is gone.
    pictures.hexIcons = &icons_;
    return pictures;
}

void HexListWin::OnResize()
{
    LayoutHexList(hexView, cell_, viewport()->width(), viewport()->height());
    SetRowBar(hexView.verticalLimit, hexView.top);
}

void HexListWin::OnRowScroll(int code, int thumb)
{
    HexListView& v = hexView;
    // One line step moves kTerrainLineStep here, where the other two tables pass 1.
    if (StepScroll(v.top, code, thumb, kTerrainLineStep, v.verticalLimit, v.rowsFit))
        viewport()->update();
    SetRowBar(v.verticalLimit, v.top);
}

// --- move types ------------------------------------------------------------------------------

MoveListWin::MoveListWin() : ListWindow(nullptr, kListLightGrey, 0)
{
    moveList = this;
    icons_ = LoadBmpFile(kTerrainIcons);
    // Both scroll positions start from zero, so a reopened table does not resume where the last
    // one stood.
    moveView.top = 0;
    moveView.firstColumn = 0;
    moveView.columns = BuildMoveColumns();
}

MoveListWin::~MoveListWin()
{
    if (moveList == this)
        moveList = nullptr;
}

const MoveListView& MoveListWin::View() const { return moveView; }

void MoveListWin::Layout(InfoItems& items) { PaintMoveList(items, moveView, cell_); }

void MoveListWin::SetBars()
{
    SetRowBar(moveView.verticalLimit, moveView.top);
    SetColumnBar(moveView.horizontalLimit, moveView.firstColumn);
}

void MoveListWin::OnResize()
{
    LayoutMoveList(moveView, cell_, viewport()->width(), viewport()->height());
    SetBars();
}

void MoveListWin::OnRowScroll(int code, int thumb)
{
    MoveListView& v = moveView;
    // The repaint starts two text lines down, since the header above does not move with the rows.
    // With a cell height of 16 it begins at y = 32; the part of the rectangle beyond the viewport
    // is clipped.
    if (StepScroll(v.top, code, thumb, 1, v.verticalLimit, v.rowsFit))
        viewport()->update(0, 2 * cell_.height, viewport()->width(), viewport()->height());
    SetBars();
}

void MoveListWin::OnColumnScroll(int code, int thumb)
{
    MoveListView& v = moveView;
    // The leftmost 14 cell widths stay put when columns scroll, so they are left out of the
    // repaint.
    if (StepScroll(v.firstColumn, code, thumb, 1, v.horizontalLimit, v.columnsFit))
        viewport()->update(14 * cell_.width, 0, viewport()->width(), viewport()->height());
    SetBars();
}

// ---------------------------------------------------------------------------------------------

QWidget* WeaponListWindow() { return weaponList.data(); }
QWidget* HexListWindow() { return hexList.data(); }
QWidget* MoveListWindow() { return moveList.data(); }
void OpenWeaponList(QMdiArea* client) { OpenTable(weaponList, client, kWeaponListSpec); }
void CloseWeaponList() { CloseTable(weaponList); }
void OpenHexList(QMdiArea* client) { OpenTable(hexList, client, kHexListSpec); }
void CloseHexList() { CloseTable(hexList); }
void OpenMoveTypeList(QMdiArea* client) { OpenTable(moveList, client, kMoveListSpec); }
void CloseMoveTypeList() { CloseTable(moveList); }
