// The developers' troop dump window "部隊情報テストウインドウ" (test command 18): the raw
// fields of one troop, followed as troops are picked, or of a number typed and sent by "Go".
#pragma once

#include <QPointer>
#include <QWidget>

#include "plat/qt/user_messages.h"

class QLineEdit;
class QPushButton;

inline constexpr int kTroopDumpShow = 4024;  ///< code: show troop wParam
inline constexpr int kTroopDumpEditId = 7999;

class TroopTestWin : public QWidget, public plat::UserReceiver {
    Q_OBJECT
public:
    explicit TroopTestWin(QWidget* owner);
    ~TroopTestWin() override;
    int SendUser(int code, std::intptr_t lParam) override;
    QLineEdit* Edit() const { return edit_; }
    QPushButton* GoButton() const { return go_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void Go();

    QLineEdit* edit_;
    QPushButton* go_;
};

/// The open dump window, or null.
TroopTestWin* TroopTestWindow();
/// The troop number it shows (0 none); it survives the window.
int TroopTestShown();
void SetTroopTestShown(int troopNo);
/// `DrawTroopDump`: the dump of troop number `troopNo` at the top-left of `painter`.
void DrawTroopDump(class QPainter& painter, int troopNo);
