// The status window of a computer run: its place, size and pixels, the frame's accelerators
// while it is active, and its close box, which ends the program without the question.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "data/campaign_tables.h"
#include "data/force_tables.h"
#include "data/game_block.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "data/alliances.h"
#include "display/resource_libraries.h"
#include "rules/battle_turns.h"
#include "rules/movement_range.h"
#include "shell/command_state.h"
#include "shell/data_files.h"
#include "shell/qt/alert_hook.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "think/action_request.h"
#include "think/qt/think_window.h"
#include "think/run_window.h"
#include "think/tactics_driver.h"
#include "tests/ui/map_frame_fixture.h"

namespace {

// Runs the computer-run status window inside a real frame. The tables, move buffers and libraries
// loaded in initTestCase stay for every test, while init and cleanup give each test its own frame.
// Tests that need a run call StartRun, then PumpThinkMessages, which holds the test until the run
// ends or is broken off. What must happen during the run is therefore queued on a timer before the
// pump. The pause state and the acting camp are globals, so those tests undo the pause and call
// EndThinkRun themselves.
void IgnoreAlert(std::string_view, std::string_view) {}

// Counts the modal boxes that CountBox answers. A box that should not appear then shows up as a
// number instead of blocking the test.
int boxesShown = 0;
int CountBox(QWidget&)
{
    ++boxesShown;
    return int(QMessageBox::Cancel);
}

/// Camp 2's troop 1 fires at the player's troop 2.
void ActingTroop(int action)
{
    // The table counts from 0 and TroopCursor from 1, so Troops[0] is the troop that gets the name
    // T1 and Troops[1] the one named T2.
    Troops[0] = Troop{};
    Troops[0].camp = 2;
    Troops[0].unitType = 1;
    Troops[0].shilet = 1;
    Troops[1] = Troop{};
    Troops[1].camp = 1;
    Troops[1].unitType = 1;
    TroopCursor(1).SetTroopName("T1");
    TroopCursor(2).SetTroopName("T2");
    TheActionRequest = {0, 0, uint8_t(action), 10, 10, 1, 0};
}

/// Camps 1 (the player) and 2 take part; the run starts with camp 2.
void StartRun()
{
    ResetBattleTurnState();
    ResetTacticsWork();
    TheBattleRecord = BattleRecord{};
    TheBattleRecord.turnLimit = 24;
    TheBattleRecord.turn = 1;
    // Camp numbers are 1-based and the records 0-based: camps[0] is camp 1, and camps[1] and
    // Camps[1] both belong to camp 2.
    TheBattleRecord.camps[0].role = 1;
    TheBattleRecord.camps[1].role = 1;
    Camps[1].capitalArea = 5;
    TheGameState.actingCamp = 0;
    PlayerCampWork = 1;
    PrepareThinkStart();
    BeginThinkRun();
}

}  // namespace

class ThinkWindowTest : public QObject {
    Q_OBJECT

private:
    DaRuWin* frame = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        SetAlertHook(&IgnoreAlert);
        CreateCommandState();
        // The tests write straight into tables such as Troops and Camps, so every block must exist
        // first. A failed check here makes Qt skip all the tests.
        for (int kind = 0; kind < kDataBlockKinds; ++kind) QVERIFY(AllocDataBlock(kind) != 0);
        QVERIFY(AllocMoveBuffers());
        LoadResourceLibraries();
    }

    void init()
    {
        ComputerExecutingFlag = false;
        frame = map_frame::CreateTestFrame({true, false});
        QVERIFY(frame != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(frame));
    }

    void cleanup()
    {
        // The window is a child of the frame, so it goes first. Deferred deletions are then
        // delivered by hand, because no event loop runs between here and the frame's deletion.
        DestroyThinkWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete frame;
        frame = nullptr;
    }

    void opensAtTheCornerWithItsSizeAndCaption()
    {
        QCOMPARE(RegisterThinkClass(), 1);
        QCOMPARE(CreateThinkWindow(), 1);
        ThinkWindow* w = CurrentThinkWindow();
        QVERIFY(w != nullptr);
        QCOMPARE(w->windowTitle(), QStringLiteral("コンピュータ思考中・・・"));
        QCOMPARE(w->objectName(), QStringLiteral("ThinkClass"));
        QCOMPARE(w->frameGeometry().size(), QSize(kThinkWindowWidth, kThinkWindowHeight));
        QCOMPARE(w->frameGeometry().topLeft(), QPoint(0, 0));
        QVERIFY(w->isWindow());
        QCOMPARE(w->parentWidget(), frame);
        // Creating while open and destroying while closed both answer 1, so callers need not ask
        // first whether the window exists.
        QCOMPARE(CreateThinkWindow(), 1);
        QCOMPARE(CurrentThinkWindow(), w);  // a second call keeps the one window
        QCOMPARE(DestroyThinkWindow(), 1);
        QVERIFY(CurrentThinkWindow() == nullptr);
        QCOMPARE(DestroyThinkWindow(), 1);
    }

    void showsTheActingTroopOverTheBackground()
    {
        QCOMPARE(CreateThinkWindow(), 1);
        ThinkWindow* w = CurrentThinkWindow();
        // The picture without an action is the baseline. Each later check asks only whether an
        // area changed against it, so no font or glyph is fixed in the test.
        ClearThinkAction();
        const QImage empty = w->Render();
        ActingTroop(5);
        const QImage acting = w->Render();
        QCOMPARE(acting.size(), empty.size());
        auto differs = [&](QRect r) {
            // QRect's right and bottom are inclusive, hence <=: QRect(36, 8, 40, 16) covers x 36
            // to 75 and y 8 to 23.
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (acting.pixel(x, y) != empty.pixel(x, y)) return true;
            return false;
        };
        QVERIFY(differs(QRect(36, 8, 40, 16)));    // the name
        QVERIFY(differs(QRect(44, 40, 120, 16)));  // "射撃行動中"
        QVERIFY(differs(QRect(44, 64, 120, 16)));  // "目標部隊 T2"
        QVERIFY(!differs(QRect(180, 100, 40, 20)));  // the background shows beside the texts
        ActingTroop(1);
        const QImage joining = w->Render();
        for (int y = 64; y < 80; ++y)
            for (int x = 44; x < 160; ++x) QCOMPARE(joining.pixel(x, y), empty.pixel(x, y));  // no target line
        w->repaint();
        RepaintThinkWindow();
    }

    void ctrlF2PausesTheRunWhileTheWindowIsActive()
    {
        QCOMPARE(CreateThinkWindow(), 1);
        ThinkWindow* w = CurrentThinkWindow();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Only marks a run as going and pumps none, so the test itself sends the keys and reads
        // the pause state right after each one.
        SetThinkRunning(true);
        const bool before = IsThinkPaused();
        QTest::keyClick(w, Qt::Key_F2, Qt::ControlModifier);
        QCOMPARE(IsThinkPaused(), !before);
        QTest::keyClick(w, Qt::Key_F2, Qt::ControlModifier);
        QCOMPARE(IsThinkPaused(), before);
        SetThinkRunning(false);
        ComputerExecutingFlag = false;
    }

    void commandTwoClosesOnlyTheWindow()
    {
        QCOMPARE(CreateThinkWindow(), 1);
        CurrentThinkWindow()->OnCommand(2);
        QVERIFY(CurrentThinkWindow() == nullptr);
        QVERIFY(!frame->Destroyed());
    }

    void pausedRunSavedThroughEmergencyResumesWithItsCamp()
    {
        StartRun();
        TheGameState.phase = kPhaseTactics;
        TheGameState.playerCamp = 1;
        QCOMPARE(CreateThinkWindow(), 1);
        QCOMPARE(CurrentThinkCamp(), 2);
        // Paused, the run takes no step of its own, so camp 2 is still acting when the emergency
        // command arrives.
        ToggleThinkPause();
        SetModalHook([](QWidget&) { return int(QMessageBox::Ok); });
        QTimer::singleShot(0, [this] { frame->OnCommand(25); });  // "緊急中断", enabled while paused
        QCOMPARE(PumpThinkMessages(), 1);
        QVERIFY(frame->Destroyed());
        DestroyThinkWindow();
        // The pause outlives the frame. It is taken back here so that the resumed run below can
        // step.
        ToggleThinkPause();
        EndThinkRun();
        QCOMPARE(int(TheGameState.actingCamp), 2);

        // A second frame takes the place of a restarted program. init stores it in the same
        // member, so cleanup deletes this one.
        delete frame;
        init();
        bool reopened = false;
        QTimer watch;
        // The resume command returns only after the run is over, when the window may be gone. The
        // zero timer looks during the run and remembers whether the window was ever open with camp
        // 2 thinking.
        connect(&watch, &QTimer::timeout, [&] { reopened = reopened || (CurrentThinkWindow() && CurrentThinkCamp() == 2); });
        watch.start(0);
        frame->OnCommand(26);  // "緊急中断の再開"
        SetModalHook(nullptr);
        QVERIFY(reopened);
        QCOMPARE(int(TheGameState.actingCamp), 0);  // camp 2 played its turn to the end
        QCOMPARE(int(TheBattleRecord.turn), 2);
        // Removes the save, so it is not left beside the program for a later start.
        QFile::remove(QCoreApplication::applicationDirPath() + "/Q7GAMEM.TMP");
    }

    // Last: the quit reaches the application object too.
    void closingItMidRunEndsTheProgramWithoutTheQuestion()
    {
        // Here the frame's end must quit the application, which is what lets the paused pump
        // return.
        frame->SetQuitOnDestroy(true);
        StartRun();
        QCOMPARE(CreateThinkWindow(), 1);
        ToggleThinkPause();  // only the close box can end this run
        boxesShown = 0;
        SetModalHook(CountBox);
        QTimer::singleShot(0, [] { CurrentThinkWindow()->close(); });
        QCOMPARE(PumpThinkMessages(), 1);
        SetModalHook(nullptr);
        QCOMPARE(boxesShown, 0);
        QVERIFY(frame->Destroyed());
        QVERIFY(CurrentThinkWindow() == nullptr);
        ToggleThinkPause();
        EndThinkRun();
        QCOMPARE(int(TheGameState.actingCamp), 2);  // the interrupted run keeps its camp
    }
};

QTEST_MAIN(ThinkWindowTest)
#include "think_window_test.moc"
