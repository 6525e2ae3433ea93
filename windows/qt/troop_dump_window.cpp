/*
 * Shows the dump of one troop in a single top-level window and redraws it when another number
 * arrives. The number comes from the edit box through Go or from outside through ShowTroopTest;
 * both end in SendUser, which stores it and repaints. It is kept in a file variable, not in the
 * window, so a reopened window paints the last troop again.
 */
#include "windows/qt/troop_dump_window.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "shell/qt/frame.h"
#include "shell/qt/toolkit.h"
#include "windows/battle_dialogs.h"
#include "windows/info_services.h"
#include "windows/troop_dump.h"

namespace {

QPointer<TroopTestWin> troopTest;
int shownTroop = 0;  ///< the troop shown, kept while the window is closed

constexpr int kDumpFontHeight = 16;
constexpr int kControlsY = 200;
constexpr int kControlWidth = 40;
constexpr int kControlHeight = 16;
constexpr int kGoX = 60;
constexpr QSize kDefaultSize{760, 230};  ///< the ten lines at 16 pixels and the controls below them

}  // namespace

TroopTestWin::TroopTestWin(QWidget* owner) : QWidget(owner, Qt::Window)
{
    troopTest = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("部隊情報テストウインドウ"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QString::number(kTroopDumpEditId));
    edit_->setGeometry(0, kControlsY, kControlWidth, kControlHeight);
    go_ = new QPushButton(QStringLiteral("Go"), this);
    go_->setDefault(true);
    go_->setGeometry(kGoX, kControlsY, kControlWidth, kControlHeight);
    connect(go_, &QPushButton::clicked, this, &TroopTestWin::Go);
    connect(edit_, &QLineEdit::returnPressed, this, &TroopTestWin::Go);
    resize(kDefaultSize);
}

TroopTestWin::~TroopTestWin()
{
    // Clearing the pointer here stops the getters from returning a window already being destroyed;
    // the test spares the entry of any other window.
    if (troopTest == this)
        troopTest = nullptr;
}

void TroopTestWin::Go()
{
    // A result of 0 sends nothing, so the troop shown before stays.
    if (const int troopNo = ParseTroopDumpNumber(edit_->text().toStdString()); troopNo != 0)
        SendUser(kTroopDumpShow, troopNo);
}

int TroopTestWin::SendUser(int code, std::intptr_t lParam)
{
    if (code != kTroopDumpShow)
        return 0;
    // Only the low 16 bits count: 65537 would show troop 1.
    shownTroop = int(lParam & 0xFFFF);
    repaint();
    return 0;
}

void TroopTestWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawTroopDump(painter, shownTroop);
}

void DrawTroopDump(QPainter& painter, int troopNo)
{
    const auto lines = TroopDumpLines(troopNo);
    // An empty line is skipped but keeps its height, so later lines do not move up.
    for (int i = 0; i < kTroopDumpLines; ++i)
        if (!lines[size_t(i)].empty())
            TextOutWithFont(painter, 0, i * kTroopDumpLineStep, QString::fromStdString(lines[size_t(i)]),
                            kDumpFontHeight, false, true);
}

TroopTestWin* TroopTestWindow() { return troopTest.data(); }
int TroopTestShown() { return shownTroop; }
void SetTroopTestShown(int troopNo) { shownTroop = troopNo; }

void OpenTroopTest()
{
    if (troopTest) {
        // Raising alone would leave a minimized window minimized.
        if (troopTest->isMinimized())
            troopTest->showNormal();
        troopTest->raise();
        troopTest->activateWindow();
        return;
    }
    // Nothing is stored here: the constructor registers the window and closing it deletes it.
    auto* window = new TroopTestWin(FrameWindow.data());
    window->show();
}

void ShowTroopTest(int troopNo)
{
    if (troopTest)
        troopTest->SendUser(kTroopDumpShow, troopNo & 0xFFFF);
}
