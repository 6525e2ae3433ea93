// The troop deployment window `USetupWin` "部隊配置": the troops of the arriving wave, dragged
// from it onto the view map, with "自動配置", "全回収" and "完了".
#pragma once

#include <memory>

#include <QPointer>
#include <QWidget>

#include "plat/qt/user_messages.h"

class QAbstractButton;
class QScrollBar;
class SharedBitmapRef;

inline constexpr int kDeployRebuildCode = 1;  ///< `WM_USER` 1: rebuild the list for the player's camp

class DeployWin : public QWidget, public plat::UserReceiver {
public:
    explicit DeployWin(QWidget* owner);
    ~DeployWin() override;

    /// Code 1 rebuilds the list; other codes answer 0.
    int SendUser(int code, std::intptr_t lParam) override;
    /// `DeployWinCommand`: buttons 100..102.
    void DeployWinCommand(int id);
    /// Closes the window past the refused close box.
    void CloseByProgram();

    // State, for tests.
    int TopRow() const { return topRow_; }
    int FirstColumn() const { return firstColumn_; }
    int Rows() const { return rows_; }
    QScrollBar* ColumnBar() const { return columnBar_; }
    QScrollBar* RowBar() const { return rowBar_; }
    QAbstractButton* Button(int id) const;
    /// The client area without the scroll bars.
    QSize ListClientSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Relayout();
    void SetVerticalRange();
    void OnScrollAction(bool rows, int action);
    void PaintRow(class QPainter& painter, int entry, int y);
    /// `WM_DESTROY`'s steps, once.
    void Destroy();

    QScrollBar* columnBar_ = nullptr;
    QScrollBar* rowBar_ = nullptr;
    QAbstractButton* buttons_[3] = {};
    int rows_ = 0;         ///< whole rows that fit
    int topRow_ = 0;       ///< the first entry shown
    int firstColumn_ = 0;  ///< the first column shown, 0..5
    int dragStartY_ = -1;  ///< client y of the press that started the drag; -1 none
    bool closing_ = false;
    bool destroyed_ = false;
    std::unique_ptr<SharedBitmapRef> marks_;
};

/// The deployment window while it is open.
extern QPointer<DeployWin> DeployWindow;

/// `OpenDeployWin`: raises the open window (restored when minimised), or creates it at its
/// saved rectangle. Answers it (it may be closing already when the wave is empty).
DeployWin* OpenDeployWin();
/// `CloseDeployWin`: closes the window when it is open.
void CloseDeployWin();
