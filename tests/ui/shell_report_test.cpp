// The report dialog's lines, ticks, flashing and bell, and the message box answers.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "shell/message_box.h"
#include "shell/qt/report_dialog.h"
#include "shell/settings.h"

namespace {

// Drives modal reports and message boxes to their end, then checks what was recorded on the way.
// Watch, installed as the dialog hook, notes the lines at once and the counters when the dialog
// finishes, all in the shared seen, which init resets before each test. Answer has to be queued
// before the box is opened, because the call that opens it returns only after the click. A counter
// still at -1 means that no dialog finished, unlike a counted 0.
struct Seen {
    QString line1, line2;
    int flashes = -1, ticks = -1, bells = -1;
    bool closeByHand = false;
};
Seen seen;

void Watch(ReportDialog* dialog)
{
    seen.line1 = dialog->Line1();
    seen.line2 = dialog->Line2();
    QObject::connect(dialog, &QDialog::finished, [dialog] {
        seen.flashes = dialog->Flashes();
        seen.ticks = dialog->TicksDone();
        seen.bells = dialog->Bells();
    });
    if (seen.closeByHand)
        QTimer::singleShot(0, dialog, &QDialog::accept);
}

/// Presses `button` on the next message box and tells what it offered.
void Answer(QMessageBox::StandardButton button, QMessageBox::StandardButtons* offered, QMessageBox::Icon* icon)
{
    // The timer fires from the box's own event loop. With no visible box yet it queues itself
    // again. The pointers are copied, so their targets must outlive the click.
    QTimer::singleShot(0, [=] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                *offered = box->standardButtons();
                *icon = box->icon();
                // button() gives null for a button the box lacks, so callers must name one that is
                // offered.
                box->button(button)->click();
                return;
            }
        Answer(button, offered, icon);
    });
}

}  // namespace

class ReportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SetReportTickPeriod(15);
        SetReportDialogHook(&Watch);
    }

    void init() { seen = Seen{}; }

    void showsTwoLinesOfThree()
    {
        seen.closeByHand = true;
        ShowReport(0, 0, "一行目\n二行目\n三行目");
        QCOMPARE(seen.line1, QString("一行目"));
        QCOMPARE(seen.line2, QString("二行目"));
        QCOMPARE(seen.flashes, 0);
    }

    void countOneFlashesTwiceThenCloses()
    {
        ShowReport(1, 3, "青１軍が勝利しました");
        // One flash more than the count: 1 gives 2 here, 8 gives 9 in the next test.
        QCOMPARE(seen.flashes, 2);
        QCOMPARE(seen.ticks, 1);
    }

    void bellRingsWhileTheTurnReportWaits()
    {
        TheSettings.gameMode1 |= kGameNoticeSounds;
        ShowReport(8, 1, "第1ターン 開始");
        QCOMPARE(seen.flashes, 9);
        QCOMPARE(seen.bells, 3);  // ticks 4, 5 and 6
        // Only this bit changes between the two reports, so it alone takes the bells from 3 to 0.
        TheSettings.gameMode1 &= ~kGameNoticeSounds;
        ShowReport(8, 1, "第1ターン 開始");
        QCOMPARE(seen.bells, 0);
    }

    void nullTextOnlyStoresTheCountAndSound()
    {
        ShowReport(50, 4, nullptr);
        QCOMPARE(int(LastReport.count), 50);
        QCOMPARE(int(LastReport.sound), 4);
        // Still the value set by init, so no dialog ran.
        QCOMPARE(seen.flashes, -1);
    }

    void askMessageBoxAnswers()
    {
        QMessageBox::StandardButtons offered;
        QMessageBox::Icon icon;
        Answer(QMessageBox::Cancel, &offered, &icon);
        QCOMPARE(AskMessageBox("ターン更新します", "Korvalis", kAskQuestion), kAnswerCancel);
        QCOMPARE(offered, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(icon, QMessageBox::Warning);
        Answer(QMessageBox::Ok, &offered, &icon);
        QCOMPARE(AskMessageBox("ターン更新します", "Korvalis", kAskQuestion), kAnswerOk);
        Answer(QMessageBox::Ok, &offered, &icon);
        QCOMPARE(AskMessageBox("情報", "Korvalis", 0), kAnswerOk);
        QCOMPARE(offered, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(icon, QMessageBox::NoIcon);
    }
};

QTEST_MAIN(ReportTest)
#include "shell_report_test.moc"
