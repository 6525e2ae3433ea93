// The battle's choice dialogs offscreen: budget and fuel (102), division withdrawal, the
// replenishment question (109) and the weekly report (103), each answered by the test through
// the modal hook and kept as a picture.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "tests/ui/ui_test_support.h"
#include "tests/ui/view_battle_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "data/campaign_tables.h"
#include "plat/sjis.h"
#include "rules/weekly_turn.h"
#include "shell/data_files.h"
#include "shell/qt/alert_hook.h"
#include "shell/qt/dialog_controls.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/toolkit.h"
#include "windows/battle_dialogs.h"
#include "windows/battle_funds.h"
#include "windows/info_services.h"
#include "windows/report_texts.h"
#include "windows/withdraw_list.h"

namespace {

// Drops both strings, so an alert raised while these tests run leaves no trace. Message boxes take
// another way: AnswerModal records them in boxes.
void IgnoreAlert(std::string_view, std::string_view) {}

/// What the hook does with the dialog it is given (message boxes are recorded and closed).
std::function<void(QDialog&)> onDialog;
// Holds one "title: text" entry for each message box since init() cleared it. The tests compare
// the whole vector, so an extra box, a missing one or another order fails them.
std::vector<std::string> boxes;
int AnswerModal(QWidget& modal)
{
    // QMessageBox is itself a QDialog, so it has to be picked out first. Otherwise a box raised by
    // a click inside onDialog would run the same handler again, on a dialog without the expected
    // controls.
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
        boxes.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
        return QMessageBox::Ok;
    }
    auto* dialog = qobject_cast<QDialog*>(&modal);
    if (!dialog)
        return 0;
    if (onDialog)
        onDialog(*dialog);
    // The result is read after the handler has run, so its clicks decide the answer: an accepted
    // dialog gives 1, one that was cancelled or never answered gives 0.
    return dialog->result();
}

// Finds a control by its id written in decimal as the object name, for instance "103". The pointer
// is null if no child has that name or the child is of another class, and most callers use it
// unchecked.
template <typename T>
T* Control(QDialog& dialog, int id)
{
    return dialog.findChild<T*>(QString::number(id));
}

QString LabelText(QDialog& dialog, int id)
{
    QLabel* label = Control<QLabel>(dialog, id);
    // A missing label yields a text that no expectation matches, so the comparison fails with a
    // readable message instead of the test crashing.
    return label ? label->text() : QStringLiteral("<none>");
}

/// Shows the dialog, keeps its picture and hides it again.
void Keep(QDialog& dialog, const char* name)
{
    dialog.show();
    // A failed check returns from this function only. The calling handler carries on, although the
    // test is already marked as failed.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.grab().save(OutputDir() + "/" + name));
    dialog.hide();
}

void SetName(char* field, size_t width, const char* utf8)
{
    // The whole field is cleared before the conversion, so a name shorter than the one before it
    // leaves no old bytes behind.
    std::memset(field, 0, width);
    plat::Utf8ToSjisField(utf8, field, width);
}

}  // namespace

// Each test puts its clicks and checks into onDialog, then calls the function that opens the
// dialog. AnswerModal runs the handler inside that call, and the test afterwards checks the return
// value, the recorded boxes and the game tables. Those tables are global and init() leaves them
// alone, so a test that changes them has to build its own state first.
class BattleChoiceDialogsTest : public QObject {
    Q_OBJECT

    DaRuWin* frame_ = nullptr;

    /// The battle in area (1, 1): division 1 of the player came from its own area 0 and carries
    /// division 2; each has a troop on the map.
    static void WithdrawalBattle()
    {
        for (int a = 0; a < kAreaCount; ++a) Areas[a] = {};
        std::memset(TheBattleRecord.participants, 0, sizeof TheBattleRecord.participants);
        // Area 9 is the (1, 1) given to both divisions below: one full row of 8 areas plus 1.
        TheBattleRecord.area = 9;
        Areas[9].flags = kAreaContested;
        Areas[0].owner = 1;
        for (int no : {1, 2}) {
            Division& d = Divisions[no - 1];
            d = {};
            d.camp = 1;
            d.areaX = 1;
            d.areaY = 1;
            d.goalX = no == 1 ? 0 : -1;
            d.goalY = no == 1 ? 0 : -1;
            SetName(d.name, sizeof d.name, no == 1 ? "第一軍団" : "第二軍団");
            // Division 1 gets troops 11 and 21, division 2 gets 12 and 22. Troop numbers count
            // from 1, so the checks look for them at Troops[10], [20], [11] and [21].
            d.troops[0] = uint16_t(10 + no);
            d.troops[1] = uint16_t(20 + no);
            TheBattleRecord.participants[no - 1] = {1, uint8_t(no), 5, 0, 0, {}};
            for (int troopNo : {10 + no, 20 + no}) {
                // The third argument comes to 41 and 31 for division 1 and to 42 and 32 for
                // division 2, with the fourth fixed at 30, so no two troops share a position.
                Troop& t = view_fixture::PutTroop(troopNo, 1, 30 + troopNo % 20, 30, 1 + troopNo % 5, 1);
                t.division = uint8_t(no);
            }
        }
        // Carrying is recorded at both ends, as division numbers counted from 1: the carrier lists
        // 2 in its cargo and the cargo names 1 as its carrier. The two entries must agree.
        Divisions[0].cargo[0] = 2;
        Divisions[1].carrier = 1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        SetAlertHook(&IgnoreAlert);
        frame_ = new DaRuWin;
        frame_->SetQuitOnDestroy(false);
        QVERIFY(frame_->Create());
        view_fixture::FillBattle(16, 0);
        PlayerCampWork = 1;
        SetModalHook(&AnswerModal);
    }

    void cleanupTestCase()
    {
        // The hook goes first, so that nothing opened while the frame is destroyed can reach a
        // handler.
        SetModalHook(nullptr);
        delete frame_;
    }

    void init()
    {
        // The last handler may hold references to locals of a test that has ended, such as runs
        // below, so it is dropped before the next test starts.
        onDialog = nullptr;
        boxes.clear();
    }

    void fundsRefuseTooMuchAndTakeTheWholeBudget()
    {
        int32_t budget = 3, fuel = 4;
        int runs = 0;
        onDialog = [&runs](QDialog& dialog) {
            ++runs;
            QCOMPARE(dialog.windowTitle(), QString("予算・燃料"));
            QCOMPARE(Control<QLineEdit>(dialog, kFundsBudgetId)->text(), QString("     3"));
            QCOMPARE(LabelText(dialog, kFundsMaxFuelId), QString("     9"));
            Keep(dialog, "dialog_battle_funds.png");
            auto* ok = Control<QPushButton>(dialog, 1);
            // 8 is over the limit of 7 passed in below, so OK has to raise the error box and leave
            // the dialog unanswered, with result 0.
            Control<QLineEdit>(dialog, kFundsBudgetId)->setText("8");
            ok->click();
            QCOMPARE(dialog.result(), 0);
            QCOMPARE(Control<QLineEdit>(dialog, kFundsBudgetId)->text(), QString("8"));  // the typed text stays
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QCOMPARE(dialog.result(), 0);
            // Exactly the limit is accepted, so the bound is inclusive. This click ends the same
            // dialog with 1, after the refusal and the Escape.
            Control<QLineEdit>(dialog, kFundsBudgetId)->setText("7");
            ok->click();
        };
        QCOMPARE(ShowBattleFundsDialog(budget, fuel, 7, 9), 1);
        QCOMPARE(runs, 1);
        QCOMPARE(boxes, std::vector<std::string>{"入力エラー: 予算がオーバーしています。"});
        QCOMPARE(budget, 7);
        // The untouched fuel field is read back as well, and its value has to survive the trip
        // through the text.
        QCOMPARE(fuel, 4);
    }

    void fundsPromptShowsWhole()
    {
        InstallFontSubstitutions();  // the game's fonts: their Latin letters set the dialog units
        int32_t budget = 3, fuel = 4;
        onDialog = [](QDialog& dialog) {
            const QLabel* prompt = nullptr;
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                if (label->text().startsWith(QString("持ち込む"))) prompt = label;
            QVERIFY(prompt != nullptr);
            // A label cuts off text wider than itself without any error, so the text is measured
            // in the label's own font and compared with the width.
            QVERIFY2(prompt->fontMetrics().horizontalAdvance(prompt->text()) <= prompt->width(), "the prompt is clipped");
            QVERIFY(dialog.rect().contains(prompt->geometry()));
            Control<QPushButton>(dialog, 1)->click();
        };
        QCOMPARE(ShowBattleFundsDialog(budget, fuel, 7, 9), 1);
    }

    void fundsEditTakesDigitsOnly()
    {
        int32_t budget = 0, fuel = 0;
        onDialog = [](QDialog& dialog) {
            auto* edit = Control<QLineEdit>(dialog, kFundsFuelId);
            edit->clear();
            // Real key presses are needed, because setText() passes by a line edit's validator.
            // The letter and the minus are dropped, which leaves 12345678, and the field stops
            // after six digits: 123456.
            QTest::keyClicks(edit, "1a2-345678");
            QCOMPARE(edit->text(), QString("123456"));
            Control<QPushButton>(dialog, 1)->click();
        };
        QCOMPARE(ShowBattleFundsDialog(budget, fuel, 999999, 999999), 1);
        QCOMPARE(fuel, 123456);
    }

    void withdrawalByDoubleClickNotByACarriedRow()
    {
        WithdrawalBattle();
        onDialog = [](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QString("軍団撤退"));
            auto* list = Control<QListWidget>(dialog, 103);
            QVERIFY(list);
            QCOMPARE(list->count(), 2);
            QVERIFY(list->width() >= 144 + 20 * 16);
            list->setCurrentRow(0);
            Keep(dialog, "dialog_withdraw.png");
            // Row 1 is the carried division. The withdraw button must do nothing for it, and
            // quietly too: boxes is still empty at the end.
            list->setCurrentRow(1);
            Control<QPushButton>(dialog, 102)->click();
            QCOMPARE(dialog.result(), 0);
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QCOMPARE(dialog.result(), 0);
            // Emitting the signal by hand leaves row 1 current, so the dialog has to go by the
            // item it is given, row 0, to succeed.
            Q_EMIT list->itemDoubleClicked(list->item(0));
        };
        QCOMPARE(ShowWithdrawDialog(), 1);
        QVERIFY(boxes.empty());
        QCOMPARE(int(Troops[11].flag & kTroopDeployed), 0);
        QCOMPARE(int(Troops[21].flag & kTroopDeployed), 0);  // the carried division goes with it
    }

    void withdrawalCancelledOrFailed()
    {
        WithdrawalBattle();
        onDialog = [](QDialog& dialog) { Control<QPushButton>(dialog, 101)->click(); };
        QCOMPARE(ShowWithdrawDialog(), 0);
        QCOMPARE(int(Troops[10].flag & kTroopDeployed), int(kTroopDeployed));
        // The origin is lost while the dialog is up: the withdrawal fails and says so.
        onDialog = [](QDialog& dialog) {
            // The owner changes inside the handler, when the list has already been filled, so
            // division 1 can still be chosen and only the withdrawal itself fails.
            Areas[0].owner = 2;
            Control<QListWidget>(dialog, 103)->setCurrentRow(0);
            Control<QPushButton>(dialog, 102)->click();
        };
        QCOMPARE(ShowWithdrawDialog(), 0);
        QCOMPARE(boxes, std::vector<std::string>{"軍団撤退: 撤退に失敗しました"});
        QCOMPARE(int(Troops[10].flag & kTroopDeployed), int(kTroopDeployed));
        // Nothing left to list.
        boxes.clear();
        // Clearing the flags takes all four troops off the map, which leaves no division that
        // could withdraw.
        for (int no : {11, 12, 21, 22}) Troops[no - 1].flag = 0;
        QCOMPARE(ShowWithdrawDialog(), 0);
        QCOMPARE(boxes, std::vector<std::string>{"軍団撤退: 撤退条件を満たした軍団はいません"});
    }

    void replenishShowsBothCountsAndEscapeDeclines()
    {
        ReplenishRecord record;
        record.camp = 2;
        record.troopNo = 5;
        SetName(record.troopName, 16, "赤005部隊");
        SetName(record.unitTypeName, 24, "試作戦車");
        record.mark = 3;
        record.series = 2;
        record.membersBefore = 2;
        record.membersAfter = 5;
        onDialog = [](QDialog& dialog) {
            QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
            QCOMPARE(LabelText(dialog, kReplenishCountId), QString("  2 →   5"));
            QCOMPARE(LabelText(dialog, kReplenishTroopId), QString("赤005部隊"));
            QCOMPARE(LabelText(dialog, kReplenishTypeId), QString("試作戦車"));
            Keep(dialog, "dialog_replenish.png");
            QTest::keyClick(&dialog, Qt::Key_Escape);
        };
        QCOMPARE(AskReplenish(record), 0);
        onDialog = [](QDialog& dialog) { Control<QPushButton>(dialog, 1)->click(); };
        QCOMPARE(AskReplenish(record), 1);
    }

    void weekReportTitleTroopsAndSigns()
    {
        TheWeekReport = {};
        TheWeekReport.week = 5;
        // The width is one byte short of the field, so the last byte keeps the zero from the reset
        // above.
        SetName(TheWeekReport.caption, kWeekCaptionBytes - 1, "第5週");
        TheWeekReport.areas = 12;
        TheWeekReport.divisions = 4;
        TheWeekReport.troops = 3;
        TheWeekReport.budgetBefore = 100;
        // A loss larger than the stock: 100 - 120 = -20. Both the income and the balance must then
        // show their minus sign.
        TheWeekReport.budgetIncome = -120;
        TheWeekReport.budgetAfter = -20;
        TheWeekReport.fuelBefore = 50;
        TheWeekReport.fuelIncome = 7;
        TheWeekReport.fuelAfter = 57;
        TheWeekReport.industryAfter = 800;
        onDialog = [](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QString("第5週"));
            QCOMPARE(LabelText(dialog, kWeekTroopsId), QString("（ 3部隊 ）"));
            QCOMPARE(LabelText(dialog, kWeekBudgetIncomeId), QString("-120"));
            QCOMPARE(LabelText(dialog, kWeekBudgetAfterId), QString("-20"));
            QCOMPARE(LabelText(dialog, kWeekIndustryAfterId), QString("800"));
            QCOMPARE(LabelText(dialog, kWeekAreasId), QString("12"));
            Keep(dialog, "dialog_week_report.png");
            QTest::keyClick(&dialog, Qt::Key_Escape);
        };
        // The handler closes the report with Escape, yet the answer is 1: unlike the questions
        // above, the report cannot be declined.
        QCOMPARE(ShowWeekReport(), 1);
    }
};

QTEST_MAIN(BattleChoiceDialogsTest)
#include "battle_choice_dialogs_test.moc"
