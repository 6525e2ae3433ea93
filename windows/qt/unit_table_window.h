// The unit-type table "兵器表" (command 40): a frame with the header buttons and the series
// filter over its list child `UnitView`, which holds the rows, the scroll bars, the drag of a
// unit type and the double click to its data-info popup.
#pragma once

#include <array>
#include <memory>

#include <QPointer>
#include <QWidget>

#include "windows/qt/list_window.h"
#include "windows/unit_table.h"

class QMdiArea;
class QMenu;
class SharedBitmapRef;

// Codes of the frame and its list child.
inline constexpr int kUnitFrameLayOutButtons = 1;  ///< lParam: first optional column + 2
inline constexpr int kUnitListRepaint = 2;
inline constexpr int kUnitFilterButton = 102;
inline constexpr int kUnitFilterAll = 200;  ///< popup "すべて表示"; 201..211 the series
inline constexpr int kUnitViewId = 105;

class UnitView : public ListWindow {
    Q_OBJECT
public:
    UnitView(QWidget* frame, std::unique_ptr<SharedBitmapRef> marks);
    ~UnitView() override;
    /// A command the frame passes on: a rebuild or a sort.
    void Command(int id) { OnCommand(id); }

protected:
    void Layout(InfoItems& items) override;
    InfoPictures Pictures() const override;
    void OnRowScroll(int code, int thumb) override;
    void OnColumnScroll(int code, int thumb) override;
    ListObject ObjectAt(QPoint at) const override;
    void OnCommand(int id) override;
    int OnUser(int code, std::intptr_t lParam) override;
    void OnResize() override;

private:
    void SetBars();
    std::unique_ptr<SharedBitmapRef> marks_;
};

class UnitListFrame : public QWidget, public plat::UserReceiver {
    Q_OBJECT
public:
    /// The frame with its rows read, or null after the failure's messages.
    static UnitListFrame* Create();
    ~UnitListFrame() override;
    int SendUser(int code, std::intptr_t lParam) override;
    UnitView* View() const { return view_; }
    ListHeaderButton* Button(int column) const { return buttons_[size_t(column)]; }
    QMenu* FilterMenu() const { return filter_; }
    /// A header button's or a popup item's command, as the frame takes it.
    void Command(int id);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    UnitListFrame();
    void PlaceButtons(int firstOptional);

    std::array<ListHeaderButton*, kUnitColumnCount> buttons_{};
    QMenu* filter_ = nullptr;
    UnitView* view_ = nullptr;
};

/// The open unit-type table's frame, or null.
QWidget* UnitListWindow();
/// `OpenUnitList`, `CloseUnitList`.
void OpenUnitList(QMdiArea* client);
void CloseUnitList();
