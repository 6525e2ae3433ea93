// The data-info popups, each showing one area, camp, division, commander, unit type or
// weapon; and the page button they share with the selected-troop panel.
#pragma once

#include <QPointer>
#include <QWidget>

#include "plat/qt/user_messages.h"

class QPushButton;

/// Id of the page button "B".
inline constexpr int kPageButtonId = 5000;

/// `LoadListGlyph`: reads bitmap 112, the page button's two 20 x 20 cells.
void LoadListGlyph();
/// `FreeListGlyph`.
void FreeListGlyph();
/// `DrawPageButton`: the button's cell (pressed or not) into `button`'s face; nothing
/// without bitmap 112.
void DrawPageButton(QPushButton* button);
/// A page button "B" on `owner` at (x, y) that draws itself from bitmap 112.
QPushButton* CreatePageButton(QWidget* owner, int x, int y);

/// `DataInfoWin`: one popup on its slot.
class DataInfoWin : public QWidget, public plat::UserReceiver {
public:
    DataInfoWin(int slot, QWidget* owner);
    ~DataInfoWin() override;

    int Slot() const { return slot_; }
    int SendUser(int, std::intptr_t) override { return 0; }
    /// A content change: the popup shows object `index` of `kind`; 1 when it took it.
    int SendDrop(int kind, std::intptr_t index) override;
    /// The page button's press.
    void NextPage();
    QPushButton* PageButton() const { return pageButton_; }
    /// The popup drawn as it paints, for tests and grabs.
    QImage RenderPage() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ReleaseSlot();
    void ResizeForKind(int kind);
    void LoadHeldPicture(int kind, int index);

    int slot_;
    QImage heldPicture_;  ///< the commander's face or the unit-type picture
    QPushButton* pageButton_ = nullptr;
};

/// `OpenDataInfoWin` (owner unused): the popup showing object `index` of `kind` raised, or a
/// new one (posted the object when kind or index is not 0); null when all slots are taken.
DataInfoWin* OpenDataInfoWin(QWidget* owner, int kind, int index);
/// `FindDataInfoWin`: the popup showing the object, raised; null when none does.
DataInfoWin* FindDataInfoWin(int kind, int index);
/// The popup on slot `slot`, null when free.
DataInfoWin* DataInfoWinAt(int slot);
