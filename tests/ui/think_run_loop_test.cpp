// Every modal loop goes through one function that counts its depth and that a test can answer;
// the computer run steps in the idle turns of its own loop, waits while paused and ends at a quit.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "data/alliances.h"
#include "data/game_block.h"
#include "data/rule_functions.h"
#include "rules/battle_turns.h"
#include "rules/troop_command.h"
#include "shell/message_box.h"
#include "shell/modal_depth.h"
#include "shell/qt/modal_loop.h"
#include "think/run_window.h"

namespace {

int depthSeen = -1;

int AnswerCancel(QWidget& modal)
{
    depthSeen = ModalDepth();
    return qobject_cast<QMessageBox*>(&modal) ? int(QMessageBox::Cancel) : 0;
}

/// Camps 1 (the player) and 2 take part; the run starts with camp 2.
void StartRun()
{
    ResetBattleTurnState();
    TheBattleRecord = BattleRecord{};
    TheBattleRecord.turnLimit = 24;
    TheBattleRecord.turn = 1;
    TheBattleRecord.camps[0].role = 1;
    TheBattleRecord.camps[1].role = 1;
    TheGameState.actingCamp = 0;
    PlayerCampWork = 1;
    PrepareThinkStart();
    BeginThinkRun();
}

}  // namespace

class ThinkRunLoopTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void modalLoopsGoThroughTheHookAndAreCounted()
    {
        SetModalHook(AnswerCancel);
        QCOMPARE(AskMessageBox("ターン更新します", "Korvalis", kAskQuestion), kAnswerCancel);
        SetModalHook(nullptr);
        QCOMPARE(depthSeen, 1);
        QCOMPARE(ModalDepth(), 0);
    }

    void runStepsWhenIdleUntilThePlayersTurn()
    {
        StartRun();
        QCOMPARE(CurrentThinkCamp(), 2);
        QCOMPARE(PumpThinkMessages(), 1);
        QCOMPARE(CurrentThinkCamp(), 0);
        QCOMPARE(int(TheBattleRecord.turn), 2);
        QVERIFY(!IsThinkRunning());
    }

    void pausedRunWaitsUntilResumed()
    {
        StartRun();
        ToggleThinkPause();
        int campWhilePaused = -1;
        QTimer::singleShot(50, [&] {
            campWhilePaused = CurrentThinkCamp();
            ToggleThinkPause();  // Ctrl+F2 again
        });
        QCOMPARE(PumpThinkMessages(), 1);
        QCOMPARE(campWhilePaused, 2);
        QCOMPARE(CurrentThinkCamp(), 0);
        QVERIFY(!ComputerExecutingFlag);
    }

    // Last: the quit reaches the application object too.
    void quitEndsTheRunAndKeepsTheActingCamp()
    {
        StartRun();
        ToggleThinkPause();  // nothing would end the run but the quit
        QTimer::singleShot(0, [] { QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit)); });
        QCOMPARE(PumpThinkMessages(), 1);
        ToggleThinkPause();
        EndThinkRun();
        QCOMPARE(int(TheGameState.actingCamp), 2);
        QCOMPARE(int(TheBattleRecord.turn), 1);
    }
};

QTEST_MAIN(ThinkRunLoopTest)
#include "think_run_loop_test.moc"
