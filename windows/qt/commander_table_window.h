// The commander table "部隊長表" (command 42): a frame carrying the five header buttons over
// the list child `PilotView`, which holds the rows, the scroll bars and the mouse.
#pragma once

#include <array>

#include <QPointer>
#include <QWidget>

#include "display/qt/shared_bitmaps.h"
#include "windows/commander_table.h"
#include "windows/qt/list_window.h"

class QMdiArea;

inline constexpr int kPilotFrameLayout = 1;  ///< frame code: lay the header buttons out again

/// The commander table's view state; it outlives the window.
extern PilotListView ThePilotList;

class PilotView : public ListWindow {
    Q_OBJECT
public:
    explicit PilotView(QWidget* frame);
    /// A header button's id, as the frame forwards it.
    void Command(int id) { OnCommand(id); }

protected:
    void Layout(InfoItems& items) override;
    void OnRowScroll(int code, int thumb) override;
    void OnColumnScroll(int code, int thumb) override;
    ListObject ObjectAt(QPoint at) const override;
    void OnDoubleClick(QPoint at) override;
    void OnCommand(int id) override;
    void OnResize() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void SetBars();

    SharedBitmapRef skillIcons_{kSlotSkillIcons};
};

class PilotListWin : public QWidget, public plat::UserReceiver {
    Q_OBJECT
public:
    PilotListWin();
    ~PilotListWin() override;
    int SendUser(int code, std::intptr_t lParam) override;
    PilotView* View() const { return view_; }
    ListHeaderButton* Button(int column) const { return buttons_[size_t(column)]; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void PlaceButtons(int firstColumn);

    PilotView* view_ = nullptr;
    std::array<ListHeaderButton*, kPilotListColumns> buttons_{};
};

/// The open commander table, or null.
QWidget* PilotListWindow();
/// `OpenPilotList`, `ClosePilotList`.
void OpenPilotList(QMdiArea* client);
void ClosePilotList();
