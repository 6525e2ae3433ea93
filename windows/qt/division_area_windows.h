// The battle's division table "戦闘軍団表" (command 44) and the area table "地域表" (45).
#pragma once

#include <QPointer>

#include "windows/division_area_tables.h"
#include "windows/qt/list_window.h"
#include "windows/qt/table_window_parts.h"

class QMdiArea;

inline constexpr int kDivListRebuild = 0;  ///< the division table's code: rebuild from the battle

class DivListWin : public ListWindow {
    Q_OBJECT
public:
    DivListWin();
    ~DivListWin() override;
    const DivListView& View() const;

protected:
    void Layout(InfoItems& items) override;
    void OnRowScroll(int code, int thumb) override;
    void OnColumnScroll(int code, int thumb) override;
    int OnUser(int code, std::intptr_t lParam) override;
    void OnResize() override;

private:
    void SetBars();
};

class AreaListWin : public ObjectDragList {
    Q_OBJECT
public:
    AreaListWin();
    ~AreaListWin() override;
    const AreaListView& View() const;

protected:
    void Layout(InfoItems& items) override;
    void OnRowScroll(int code, int thumb) override;
    ListObject ObjectAt(QPoint at) const override;
    void OnResize() override;
};

/// The open tables, or null.
QWidget* DivListWindow();
QWidget* AreaListWindow();
/// `OpenDivList`, `CloseDivList`, `OpenAreaList`, `CloseAreaList`.
void OpenDivList(QMdiArea* client);
void CloseDivList();
void OpenAreaList(QMdiArea* client);
void CloseAreaList();
