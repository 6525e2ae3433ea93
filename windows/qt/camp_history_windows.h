// The camp table "陣営表" (command 48) and the history table "戦歴表" (49).
#pragma once

#include <QPointer>

#include "windows/camp_history_tables.h"
#include "windows/qt/list_window.h"
#include "windows/qt/table_window_parts.h"

class QMdiArea;

// Codes of the history table.
inline constexpr int kHistListRecount = 0;
inline constexpr int kHistListLayout = 1;
// Ends in the same layout step as kHistListLayout, so a caller need not send both.
inline constexpr int kHistListScrollEnd = 2;

// Camp table whose rows can be dragged as camps. Its scroll state lies outside the object, and
// View() gives read access to it.
class CampListWin : public ObjectDragList {
    Q_OBJECT
public:
    CampListWin();
    ~CampListWin() override;
    const CampListView& View() const;

protected:
    void Layout(InfoItems& items) override;
    void OnRowScroll(int code, int thumb) override;
    ListObject ObjectAt(QPoint at) const override;
    void OnResize() override;
};

// History table, a plain list without draggable rows. Besides resizing and scrolling it is driven
// by the codes above, which reach it through OnUser.
class HistListWin : public ListWindow {
    Q_OBJECT
public:
    HistListWin();
    ~HistListWin() override;
    const HistListView& View() const;

protected:
    void Layout(InfoItems& items) override;
    void OnRowScroll(int code, int thumb) override;
    int OnUser(int code, std::intptr_t lParam) override;
    void OnResize() override;
};

/// The open tables, or null.
QWidget* CampListWindow();
QWidget* HistListWindow();
/// `OpenCampList`, `CloseCampList`, `OpenHistList`, `CloseHistList`.
void OpenCampList(QMdiArea* client);
void CloseCampList();
void OpenHistList(QMdiArea* client);
void CloseHistList();
