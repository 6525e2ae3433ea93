// The master-data tables: weapons "武装表" (command 41), terrain "地形表" (43) and move types
// "移動型式表" (46). Their headers are painted; only the weapon table drags and double-clicks.
#pragma once

#include <QImage>
#include <QPointer>

#include "windows/qt/list_window.h"
#include "windows/qt/table_window_parts.h"
#include "windows/weapon_tables.h"

class QMdiArea;

class WeaponListWin : public ObjectDragList {
    Q_OBJECT
public:
    WeaponListWin();
    ~WeaponListWin() override;
    const WeaponListView& View() const;

protected:
    void Layout(InfoItems& items) override;
    void OnRowScroll(int code, int thumb) override;
    void OnColumnScroll(int code, int thumb) override;
    ListObject ObjectAt(QPoint at) const override;
    void OnResize() override;

private:
    void SetBars();
};

class HexListWin : public ListWindow {
    Q_OBJECT
public:
    HexListWin();
    ~HexListWin() override;
    const HexListView& View() const;

protected:
    void Layout(InfoItems& items) override;
    InfoPictures Pictures() const override;
    void OnRowScroll(int code, int thumb) override;
    void OnResize() override;

private:
    QImage icons_;  ///< "Q7HEX16R.BMP"; null when it could not be read
};

class MoveListWin : public ListWindow {
    Q_OBJECT
public:
    MoveListWin();
    ~MoveListWin() override;
    const MoveListView& View() const;

protected:
    void Layout(InfoItems& items) override;
    void OnRowScroll(int code, int thumb) override;
    void OnColumnScroll(int code, int thumb) override;
    void OnResize() override;

private:
    void SetBars();
    QImage icons_;  ///< read as the terrain table does, though nothing is drawn from it
};

/// The open tables, or null.
QWidget* WeaponListWindow();
QWidget* HexListWindow();
QWidget* MoveListWindow();
/// `OpenWeaponList`, `OpenHexList`, `OpenMoveTypeList` and their closers.
void OpenWeaponList(QMdiArea* client);
void CloseWeaponList();
void OpenHexList(QMdiArea* client);
void CloseHexList();
void OpenMoveTypeList(QMdiArea* client);
void CloseMoveTypeList();
