// The frame: menus and command states by phase, accelerators, status bar, closing.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "data/campaign_tables.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QFontInfo>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <QTimer>
#include <QToolBar>

#include "rules/troop_command.h"
#include "shell/command_state.h"
#include "shell/data_files.h"
#include "shell/notify.h"
#include "shell/qt/alert_hook.h"
#include "shell/qt/help_window.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/toolkit.h"
#include "shell/qt/frame.h"
#include "shell/settings.h"
#include "tests/ui/map_frame_fixture.h"

namespace {

void IgnoreAlert(std::string_view, std::string_view) {}  // pictures may not be built here

/// Presses `button` on the next message box that opens.
void AnswerNextBox(QMessageBox::StandardButton button, QString* text = nullptr)
{
    // The zero timer fires only once an event loop runs, and that loop is the one the message box
    // opens, so this must be armed before the call that blocks. `text` is held as a pointer, so
    // the string has to outlive the box.
    QTimer::singleShot(0, [button, text] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                // Read before the click, because the click ends the box's loop and the box may not
                // survive it.
                if (text)
                    *text = box->text();
                box->button(button)->click();
                return;
            }
        // Polls once per pass of the event loop until a box is visible. It never gives up by
        // itself, so arm it only when a box is certain to open; otherwise a later box would get
        // this answer.
        AnswerNextBox(button, text);  // not up yet
    });
}

/// An MDI child that refuses to close.
class StubbornChild : public QWidget {
protected:
    // An ignored close event keeps the widget open, and close() on it reports false.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

QStringList MenuTitles(QMainWindow& w)
{
    QStringList titles;
    for (QAction* a : w.menuBar()->actions())
        titles << a->text();
    return titles;
}

}  // namespace

// Each test gets its own frame from init() and loses it in cleanup(), while the program directory,
// the alert hook and the command state are set once for all of them. Globals changed by one test
// therefore carry over to the next unless init() resets them.
class FrameTest : public QObject {
    Q_OBJECT

private:
    // Deleted with its contents when the test object goes, which also clears away the settings
    // file the frame writes on closing.
    QTemporaryDir dir;
    DaRuWin* frame = nullptr;

    // False both for a greyed command and for one with no menu action at all, so a `!MenuEnabled`
    // check accepts either.
    bool MenuEnabled(int command) { return frame->MenuAction(command) && frame->MenuAction(command)->isEnabled(); }

private Q_SLOTS:
    void initTestCase()
    {
        // The last part is the program's name, not a folder: the settings file is later expected
        // beside it as korvalis.INI.
        SetProgramDirectory((dir.path() + "/korvalis").toStdString());
        SetAlertHook(&IgnoreAlert);
        CreateCommandState();
    }

    void init()
    {
        // A global that outlives the frame, so it is cleared before each new one is built.
        ComputerExecutingFlag = false;
        frame = map_frame::CreateTestFrame({false, false});
        QVERIFY(frame != nullptr);
        // Window shortcuts answer only in the active window, so the key tests depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(frame));
    }

    void cleanup()
    {
        // Closing a frame does not free it, as the closing test shows by reading Destroyed() after
        // close(), so the delete is needed there too.
        delete frame;
        frame = nullptr;
    }

    void startsInPhaseZeroWithMenu104()
    {
        QCOMPARE(frame->windowTitle(), QString("Korvalis"));
        QCOMPARE(GameStateCursor().GetPhase(), 0);
        QCOMPARE(frame->CurrentMenuId(), 104);
        QCOMPARE(CurrentCommandMode(), int(kModeInitial));
        QCOMPARE(MenuTitles(*frame), (QStringList{"ﾌｧｲﾙ(&F)", "表(&L)", "ｳｲﾝﾄﾞｳ(&W)", "ﾍﾙﾌﾟ(&H)"}));
        for (int command : {20, 21, 26, 93, 2, 40, 41, 43, 46, 5, 6, 7, 9, 1, 3})
            QVERIFY2(MenuEnabled(command), qPrintable(QString::number(command)));
        for (int command : {28, 23, 25, 47, 44, 42, 45, 48, 49, 33, 38, 35, 36})
            QVERIFY2(!MenuEnabled(command), qPrintable(QString::number(command)));
        // A toolbar button can be shown but greyed, like 25 here, or hidden altogether, like the
        // ones in the loop below.
        QVERIFY(frame->ToolAction(25)->isVisible());
        QVERIFY(!frame->ToolAction(25)->isEnabled());
        QVERIFY(frame->ToolAction(22)->isEnabled());
        for (int command : {90, 40004, 289, 311, 40015, 10, 40020, 40012})
            QVERIFY2(!frame->ToolAction(command)->isVisible(), qPrintable(QString::number(command)));
        QCOMPARE(frame->ToolAction(53)->toolTip(), QString("音ON/OFF"));
    }

    void eachPhasePutsUpItsMenu_data()
    {
        // Names and types must match the QFETCH lines of the test, because Qt looks the columns up
        // by name at run time.
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("topMenus");
        QTest::addColumn<QList<int>>("enabled");
        QTest::addColumn<QList<int>>("disabled");
        // Phases 1 and 4 share menu 101 but not its states: 28 and 33 are enabled in this row and
        // disabled in the "others" row.
        QTest::newRow("strategy") << 1 << 101 << 5 << QList<int>{28, 33, 90, 10, 40} << QList<int>{47, 40004};
        QTest::newRow("execution") << 2 << 102 << 5 << QList<int>{10, 33} << QList<int>{47, 38};
        QTest::newRow("tactics") << 3 << 103 << 5 << QList<int>{47, 38, 289, 311, 10, 40020, 60, 212}
                                 << QList<int>{40015, 40018};
        QTest::newRow("others") << 4 << 101 << 5 << QList<int>{20, 40} << QList<int>{28, 33, 47};
        QTest::newRow("end") << 5 << 104 << 4 << QList<int>{40, 2} << QList<int>{20, 33};
        QTest::newRow("initial") << 0 << 104 << 4 << QList<int>{20, 21} << QList<int>{28, 33};
    }

    void eachPhasePutsUpItsMenu()
    {
        QFETCH(int, phase);
        QFETCH(int, menu);
        QFETCH(int, topMenus);
        QFETCH(QList<int>, enabled);
        QFETCH(QList<int>, disabled);
        QCOMPARE(frame->SendUser(kFrameSetPhase, phase), 1);
        QCOMPARE(frame->CurrentMenuId(), menu);
        QCOMPARE(int(frame->menuBar()->actions().size()), topMenus);
        for (int command : enabled)
            QVERIFY2(MenuEnabled(command), qPrintable(QString::number(command)));
        for (int command : disabled)
            QVERIFY2(!MenuEnabled(command), qPrintable(QString::number(command)));
    }

    void aMenuKeepsItsItemsWhileAnotherIsUp()
    {
        frame->SendUser(kFrameSetPhase, 1);  // no division selected: 40004 greyed
        QVERIFY(!MenuEnabled(40004));
        frame->SendUser(kFrameSetPhase, 2);
        frame->SendUser(kFrameSetPhase, 4);  // menu 101 again; mode 1 does not push 40004
        QVERIFY(!MenuEnabled(40004));
        frame->SendUser(kFrameSetPhase, 1);
        // The call takes a table entry rather than a command id, hence the conversion. The menu is
        // looked at only after UpdateCommandState has run.
        EnableCommand(EntryOfCommand(40004), true);  // a division was selected
        UpdateCommandState(false);
        QVERIFY(MenuEnabled(40004));
    }

    void disabledAcceleratorDoesNothingButPauseKeyPasses()
    {
        // The spy's count is cumulative: 0 after the two disabled keys, 1 after Ctrl+F2, 2 once
        // phase 1 has enabled Ctrl+P.
        QSignalSpy spy(frame, &DaRuWin::CommandDispatched);
        QTest::keyClick(frame, Qt::Key_P, Qt::ControlModifier);   // 10: disabled in phase 0
        QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);   // 311: disabled in phase 0
        QCOMPARE(spy.count(), 0);
        QTest::keyClick(frame, Qt::Key_F2, Qt::ControlModifier);  // 40022: no table entry
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 40022);
        frame->SendUser(kFrameSetPhase, 1);
        SetModalHook([](QWidget&) { return int(QMessageBox::Cancel); });  // the end-of-phase question
        QTest::keyClick(frame, Qt::Key_P, Qt::ControlModifier);
        // Removed before the checks, since a failing QCOMPARE leaves the function at once and
        // would hand the hook to the next test.
        SetModalHook(nullptr);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toInt(), 10);
    }

    void enterIsNotAShortcut()
    {
        QVERIFY(!frame->AcceleratorAction(39));
    }

    void testGestureOpensThePopupOnlyInTime()
    {
        // Command 16 alone leaves the popup hidden; 17 followed by 16 opens it. The short interval
        // keeps the wait for the lapse below brief.
        frame->SetTestKeyInterval(30);
        frame->OnCommand(16);
        QVERIFY(!frame->TestPopup()->isVisible());
        frame->OnCommand(17);
        frame->OnCommand(16);
        QTRY_VERIFY(frame->TestPopup()->isVisible());
        frame->TestPopup()->hide();
        // Once the armed state has lapsed, 16 alone must fail again. The popup was hidden first,
        // so the last check could only see a new opening.
        QTRY_VERIFY(!TestKeyArmed);
        frame->OnCommand(16);
        QVERIFY(!frame->TestPopup()->isVisible());
    }

    void helpOpensAtTheContents()
    {
        frame->OnCommand(1);
        QCOMPARE(HelpWindowPage(), QString("index.html"));
        QTextBrowser* browser = frame->findChild<QTextBrowser*>();
        QVERIFY(browser);
        QVERIFY(browser->toPlainText().contains("フェーズの流れ"));
        browser->setSource(QUrl("qrc:/help/phases.html"));
        QVERIFY(browser->toPlainText().contains("戦術"));
        CloseHelpWindow();
    }

    void japaneseFacesMapToTheIpaFonts()
    {
        InstallFontSubstitutions();
        // QFontInfo reports the face actually found, not the one requested, so these checks hold
        // only where the IPA fonts are available.
        QCOMPARE(QFontInfo(QFont("ＭＳ ゴシック")).family(), QString("IPAGothic"));
        QCOMPARE(QFontInfo(QFont("ＭＳ 明朝")).family(), QString("IPAMincho"));
        QCOMPARE(QFontInfo(QFont("ＭＳ Ｐゴシック")).family(), QString("IPAPGothic"));
        QCOMPARE(QFontInfo(CreateJapaneseFont(12, false)).pixelSize(), 12);
    }

    void statusTextAndGauge()
    {
        SetStatusText("資金 : 100, 燃料 : 20");
        QCOMPARE(QString::fromStdString(frame->StatusText()), QString("資金 : 100, 燃料 : 20"));
        SetStatusText("");
        QVERIFY(frame->StatusText().empty());
        // The second number becomes the pane's size and the first the filled width: 40 of 100
        // fills 40, then 60 of 100 fills 60. The pair 0, 0 brings the pane back to 0.
        SetStatusGauge(40, 100);
        QCOMPARE(frame->GaugePane(), 100);
        QCOMPARE(frame->CurrentStatusLayout().fill.Width(), 40);
        SetStatusGauge(60, 100);
        QCOMPARE(frame->CurrentStatusLayout().fill.Width(), 60);
        SetStatusGauge(0, 0);
        QCOMPARE(frame->GaugePane(), 0);
    }

    void closingQuestionCancelKeepsRunning()
    {
        QString asked;
        AnswerNextBox(QMessageBox::Cancel, &asked);
        QVERIFY(!frame->close());
        QCOMPARE(asked, QString("終了します"));
        QVERIFY(!frame->Destroyed());
    }

    void childThatRefusesKeepsTheProgramRunning()
    {
        frame->Client()->addSubWindow(new StubbornChild)->show();
        // The question is answered with OK, so only the child's refusal can make close() return
        // false.
        AnswerNextBox(QMessageBox::Ok);
        QVERIFY(!frame->close());
        QVERIFY(!frame->Destroyed());
        QCOMPARE(frame->Client()->subWindowList().size(), qsizetype(1));
    }

    void closingQuestionOkWritesTheSettings()
    {
        // Clears any file left by an earlier close, so the one found at the end was written by
        // this close.
        QFile::remove(dir.path() + "/korvalis.INI");
        AnswerNextBox(QMessageBox::Ok);
        QVERIFY(frame->close());
        QVERIFY(frame->Destroyed());
        QVERIFY(QFile::exists(dir.path() + "/korvalis.INI"));
    }
};

// Supplies main() with a QApplication. The class is declared in a .cpp, so its moc output has to
// be included after it.
QTEST_MAIN(FrameTest)
#include "shell_frame_test.moc"
