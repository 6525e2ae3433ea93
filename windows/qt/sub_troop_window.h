// The selected-troop panel "選択部隊": the troop the player picks or the computer moves,
// with the commander view and the three unit-type pages.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "plat/qt/user_messages.h"
#include "windows/sub_troop.h"

class ContextMenuSubstitute;
class QPushButton;

/// Command of the context-menu item "隊長表示".
inline constexpr int kCommanderViewCommand = 512;

class SubTroopWin : public QWidget, public plat::UserReceiver {
public:
    explicit SubTroopWin(QWidget* owner);
    ~SubTroopWin() override;

    /// Code 0: show troop index + 1 `lParam` (0 clears); other codes are ignored.
    int SendUser(int code, std::intptr_t lParam) override;
    /// Closes the panel; the player cannot.
    void CloseByProgram();
    void ToggleCommanderView();
    void NextPage();
    QImage RenderPage();
    QPushButton* PageButton() const { return pageButton_; }
    ContextMenuSubstitute* Menu() const { return menu_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void FitClient();

    QImage background_, antiMissile_, pips_, face_;
    QPushButton* pageButton_ = nullptr;
    ContextMenuSubstitute* menu_ = nullptr;
    int dragObject_ = 0;
    bool closing_ = false;
};

/// The panel's state, kept while the program runs.
SubTroopState& TheSubTroopState();
/// `OpenSubTroopWin`: opens or raises the panel.
SubTroopWin* OpenSubTroopWin();
/// `CloseSubTroopWin`: closes the panel when open.
void CloseSubTroopWin();
/// The panel, null while closed.
SubTroopWin* SubTroopWindow();
