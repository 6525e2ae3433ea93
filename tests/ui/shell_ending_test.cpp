// The ending with its parade and staff roll, and the end-of-game report "GameEnd".
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "data/alliances.h"
#include "data/campaign_tables.h"
#include "data/force_tables.h"
#include "plat/sjis.h"
#include "data/game_block.h"
#include "data/game_files.h"
#include "tests/ui/map_frame_fixture.h"
#include "tests/ui/ui_test_support.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "shell/command_ids.h"
#include "shell/command_state.h"
#include "shell/data_files.h"
#include "shell/qt/alert_hook.h"
#include "shell/qt/ending_window.h"
#include "shell/qt/frame.h"
#include "shell/qt/game_end_window.h"
#include "shell/qt/modal_loop.h"
#include "shell/sound.h"

namespace {

// Runs the ending window and the end-of-game report inside one main frame that all the tests
// share. Before each test init reloads the map file, resets the recorders and restores the frame;
// cleanup closes both windows and checks that they are gone. Tests call the tick methods directly
// instead of waiting for timers, and call Settle wherever closing or deletion is deferred. Modal
// questions go to AnswerModal, which records them and returns the button chosen by the test.
std::vector<std::string> alerts;
void RecordAlert(std::string_view, std::string_view text) { alerts.emplace_back(text); }

// The answer AnswerModal gives to message boxes. init puts it back to OK, so a test wanting Cancel
// sets it itself.
QMessageBox::StandardButton boxAnswer = QMessageBox::Ok;
QString boxText;
QWidget* boxOwner = nullptr;
// Stands in for the user at modal dialogs. A message box leaves its text and parent behind for the
// checks; any other modal widget gets 0.
int AnswerModal(QWidget& modal)
{
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
        boxText = box->text();
        boxOwner = box->parentWidget();
        return int(boxAnswer);
    }
    return 0;
}

/// The music that reaches the device: pieces started and stops.
class MusicRecorder : public AudioBackend {
public:
    std::vector<std::string> events;
    std::string PlayMusic(const std::string& path) override
    {
        // Only the file name is kept, so the checks do not depend on the data directory. The empty
        // string returned means that the piece started without an error.
        events.push_back(std::filesystem::path(path).filename().string());
        return {};
    }
    void StopMusic() override { events.push_back("stop"); }
    void PauseMusic() override {}
    std::string ResumeMusic() override { return {}; }
    void RewindMusic() override {}
    void PlayWave(const std::string&) override {}
    bool WavePlaying() override { return false; }
    void StopWave() override {}
};

// Delivers pending events and deferred deletions. processEvents alone does not carry out a
// deleteLater issued outside an event loop, hence the explicit call. It takes several rounds
// because handling one deletion can post further events.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Sends a key press, without a release, straight to the widget, whichever window is active.
void Key(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

}  // namespace

class EndingTest : public QObject {
    Q_OBJECT

private:
    DaRuWin* frame = nullptr;
    MusicRecorder music;

    /// A few occupations and a destroyed camp, for the replay.
    void FillHistory()
    {
        std::memset(History, 0, sizeof(HistoryLog));
        for (int area = 0; area < kAreaCount; ++area)
            History->startOwner[area] = std::uint8_t(1 + area % 8);
        const HistoryEntry entries[] = {
            {kHistoryOccupied, 9, 2, 0}, {kHistoryTaken, 10, 3, 1}, {kHistoryConquered, 18, 1, 0b11},
            {kHistoryWeekEnd, 0, 0, 1}, {kHistoryCampDestroyed, 4, 1, 5}, {kHistoryHeld, 27, 2, 0b110},
        };
        for (const HistoryEntry& e : entries)
            History->entries[History->count++] = e;
    }

    // Puts the game at its end with camp 1 as the player. The capital decides what follows the
    // report: with one the ending opens, with 0 the game goes straight back to phase zero. No
    // window is opened here.
    void StartPhaseFive(bool playerHoldsCapital)
    {
        GameStateCursor().SetPhase(kPhaseEnd);
        PlayerCampWork = 1;
        Camps[0].capitalArea = playerHoldsCapital ? 1 : 0;
        FillHistory();
    }

private Q_SLOTS:
    void initTestCase()
    {
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        SetAlertHook(&RecordAlert);
        frame = map_frame::CreateTestFrame();
        QVERIFY2(frame != nullptr, alerts.empty() ? "" : alerts.front().c_str());
        QVERIFY(QTest::qWaitForWindowExposed(frame));
    }

    void cleanupTestCase()
    {
        // The recorder is a member of this object, so it is detached from the sound code before it
        // goes away.
        SetAudioBackend(nullptr);
        delete frame;
    }

    void init()
    {
        SetModalHook(&AnswerModal);
        boxAnswer = QMessageBox::Ok;
        boxText.clear();
        alerts.clear();
        music.events.clear();
        SetAudioBackend(nullptr);
        // Loading the map refills the game tables, which undoes what the previous test wrote
        // there. A result of 1 means success.
        QVERIFY2(LoadMapFile(GetProgramFilePath("korvalis.q7m")) == 1, alerts.empty() ? "" : alerts.back().c_str());
        // The ending minimises the frame, so the previous test may have left it that way.
        frame->showNormal();
        Settle();
    }

    void cleanup()
    {
        CloseEnding();
        CloseGameEnd();
        Settle();
        // The hook stays until both windows have been closed and settled, so a question raised on
        // the way is still answered. It is removed before the checks because a failing QVERIFY
        // returns at once.
        SetModalHook(nullptr);
        QVERIFY(!IsEndingOpen());
        QVERIFY(!GameEndWindow);
    }

    // --- The ending ---------------------------------------------------------------------------

    void endingWithoutItsPictureClosesAtOnceIntoPhaseZero()
    {
        QTemporaryDir empty;
        const QString here = QDir::currentPath();
        const std::filesystem::path data = DataDirectory();
        // Program directory, data directory and current directory are all turned to empty places,
        // so that the picture cannot be found through any of them.
        SetProgramDirectory((empty.path() + "/korvalis").toStdString());
        SetDataDirectory("");
        QDir::setCurrent(empty.path());
        GameStateCursor().SetPhase(kPhaseEnd);
        GameStateCursor().SetWeek(7);
        BgmSetting = kMidiPresent | kSoundAuto;
        const bool opened = OpenEnding() != nullptr;
        // The directories are put back before the first check. A failing check leaves the
        // function, and the later tests would then look for their data in the wrong place.
        QDir::setCurrent(here);
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        SetDataDirectory(data.string());
        QVERIFY(!opened);
        QVERIFY(!IsEndingOpen());
        QCOMPARE(GameStateCursor().GetPhase(), 0);
        QCOMPARE(GameStateCursor().GetWeek(), 0);
        QCOMPARE(int(BgmSetting), kMidiPresent | kSoundAuto);  // the byte it never saved stays
        QVERIFY(!frame->isMinimized());
        QCOMPARE(frame->CurrentMenuId(), 104);
    }

    void endingParadesAndRollsThenAClickClosesIt()
    {
        GameStateCursor().SetPhase(kPhaseEnd);
        GameStateCursor().SetWeek(12);
        // A setting other than the one used while the ending is open, so that the check after
        // closing shows that it was restored.
        BgmSetting = kMidiPresent | kSoundOn;
        SetStatusText("status");
        EndingWin* ending = OpenEnding();
        QVERIFY(ending);
        QVERIFY(QTest::qWaitForWindowExposed(ending));
        QVERIFY(frame->isMinimized());
        QCOMPARE(ending->windowTitle(), QString("Korvalis"));
        QCOMPARE(ending->size(), QSize(kEndingClientWidth, kEndingClientHeight));
        QCOMPARE(BgmMode(), int(kSoundOn2));  // plays on while the frame is minimised
        QCOMPARE(CurrentBgmName(), std::string(BgmFileName(kBgmEnding)));
        QVERIFY(BgmNoLoop);
        QCOMPARE(ending->ParadeTimer().interval(), kParadeStepMs);
        QCOMPARE(ending->Roll()->geometry(), QRect(8, 152, kStaffRollWidth, kStaffRollHeight));

        // Part of the picture before the first tick; the same rectangle is copied again afterwards
        // and must differ.
        const QImage before = ending->Picture().copy(320, 272, 280, 160);
        const int shown = ending->Parade().order[1];
        QVERIFY(shown != 0);
        // The commander shown leads a troop in a division, so that every line is drawn.
        Troop& troop = Troops[0];
        // The links are one-based numbers: troop 1 is Troops[0] and division 1 is Divisions[0].
        // They have to be complete before ParadeTick, which draws the commander from these tables.
        troop.camp = 1;
        troop.unitType = 1;
        troop.division = 1;
        plat::Utf8ToSjisField("第一機甲軍団", Divisions[0].name, sizeof Divisions[0].name);
        plat::Utf8ToSjisField("鷲隊", TroopNames[0].name, sizeof TroopNames[0].name);
        Pilots[shown].troop = 1;
        Pilots[shown].battles = 3;
        ending->ParadeTick();
        QVERIFY(ending->Picture().copy(320, 272, 280, 160) != before);
        for (int i = 0; i < 60; ++i)
            ending->Roll()->Tick();
        // Sixty ticks leave the offset 120 below the window height, two pixels for each tick
        // counted from that height.
        QCOMPARE(ending->Roll()->Roll().offset, kStaffRollHeight - 120);
        // Saved for looking at; no check reads the image.
        ending->Composed().save(OutputDir() + "/ending_parade.png");

        // The click asks for the closing, and Settle lets it finish before the state is read.
        QTest::mouseClick(ending, Qt::LeftButton, {}, QPoint(100, 100));
        Settle();
        QVERIFY(!IsEndingOpen());
        QCOMPARE(GameStateCursor().GetPhase(), 0);
        QCOMPARE(GameStateCursor().GetWeek(), 0);
        QCOMPARE(int(BgmSetting), kMidiPresent | kSoundOn);
        QCOMPARE(CurrentBgmName(), std::string(BgmFileName(kBgmOpening)));
        QVERIFY(!BgmNoLoop);
        QVERIFY(!frame->isMinimized());
        QCOMPARE(frame->CurrentMenuId(), 104);
        // The text set before the ending opened has been cleared.
        QCOMPARE(frame->StatusText(), std::string());
    }

    void paradeEndStartsTheClosingTimer()
    {
        EndingWin* ending = OpenEnding();
        QVERIFY(ending);
        int steps = 0;
        // The limit of 200 ends the loop even if the parade timer never stops; the checks below
        // then report the failure instead of the test hanging.
        while (ending->ParadeTimer().isActive() && steps < 200) {
            ending->ParadeTick();
            ++steps;
        }
        QVERIFY(steps >= 1);
        QCOMPARE(ending->Parade().position, 0);
        QVERIFY(ending->CloseTimer().isActive());
        QCOMPARE(ending->CloseTimer().interval(), kEndingCloseMs);
        // Called directly, so the test does not wait out the closing interval.
        ending->CloseTick();
        Settle();
        QVERIFY(!IsEndingOpen());
        QCOMPARE(GameStateCursor().GetPhase(), 0);
    }

    void anEmptyOrderShowsNoOne()
    {
        const std::vector<Pilot> saved(Pilots, Pilots + kPilotCount);
        // The ranks are changed before the ending opens, so that its order finds nobody. Entry 0
        // is left alone, as pilots count from 1.
        for (int n = 1; n < kPilotCount; ++n)
            Pilots[n].rank = 11;  // past every rank the order scans
        EndingWin* ending = OpenEnding();
        QVERIFY(ending);
        const QImage before = ending->Picture();
        ending->ParadeTick();
        // The pilots are restored before the checks, because a failing check would skip the lines
        // after it.
        std::copy(saved.begin(), saved.end(), Pilots);
        QVERIFY(ending->CloseTimer().isActive());
        // With nobody to show, the first tick goes straight to the closing timer and draws
        // nothing.
        QCOMPARE(ending->Picture(), before);
    }

    void staffRollRunsToItsStop()
    {
        EndingWin* ending = OpenEnding();
        QVERIFY(ending);
        QVERIFY(QTest::qWaitForWindowExposed(ending));
        ending->ParadeTick();
        StaffRollWin* roll = ending->Roll();
        for (int i = 0; i < 600; ++i)
            roll->Tick();
        ending->Composed().save(OutputDir() + "/ending_roll.png");
        // Brings the total to 1298 ticks, at which the roll has stopped itself and its timer.
        for (int i = 600; i < 1298; ++i)
            roll->Tick();
        QVERIFY(roll->Roll().stopped);
        QVERIFY(!roll->TimerRunning());
        // The part of the ending picture that lies under the roll, at the roll's own position (8,
        // 152). It serves as the roll image without any text.
        const QImage background = ending->Picture().copy(8, 152, kStaffRollWidth, kStaffRollHeight);
        QVERIFY(roll->Work() != background);  // the closing line, at 62
        ending->Composed().save(OutputDir() + "/ending_roll_end.png");
        // repaint draws at once, so no event handling is needed in between. After the stop the
        // closing line is still in the work image, and by the second paint only the background is
        // left.
        roll->repaint();
        roll->repaint();
        QCOMPARE(roll->Work(), background);
    }

    void restoringTheFrameClosesTheEnding()
    {
        GameStateCursor().SetPhase(kPhaseEnd);
        QVERIFY(OpenEnding());
        QVERIFY(frame->isMinimized());
        // The ending keeps the frame minimised, so showing the frame normally has to close it and
        // carry out the usual return to phase zero.
        frame->showNormal();
        Settle();
        QVERIFY(!IsEndingOpen());
        QCOMPARE(GameStateCursor().GetPhase(), 0);
        QVERIFY(!frame->isMinimized());
    }

    void minimisedFrameKeepsTheEndingMusic()
    {
        // Attached before the ending opens, so that the start of its music is recorded.
        SetAudioBackend(&music);
        BgmSetting = kMidiPresent | kSoundOn;
        QVERIFY(OpenEnding());
        Settle();
        QCOMPARE(music.events.back(), std::string("q7end.mid"));
        SetBgmMode(kSoundOn);  // a mode that a minimised frame would stop
        // The event gives "no state" as the old state while the frame is minimised, so the frame
        // sees a fresh minimising. The last recorded event must remain the ending piece, with no
        // stop after it.
        QWindowStateChangeEvent change(Qt::WindowNoState);
        QCoreApplication::sendEvent(frame, &change);
        QCOMPARE(music.events.back(), std::string("q7end.mid"));
        QVERIFY(BgmPlaying);
        CloseEnding();
        Settle();
        QVERIFY(!IsEndingOpen());
        QCOMPARE(music.events.back(), std::string("opening.mid"));
    }

    // --- GameEnd ------------------------------------------------------------------------------

    void gameEndOpensMaximisedWithFocusOnPlay()
    {
        StartPhaseFive(true);
        // Opened through the frame's command, as from a menu, rather than by calling OpenGameEnd.
        frame->OnCommand(cmd::kEndingTest);
        Settle();
        GameEndWin* report = GameEndWindow.data();
        QVERIFY(report);
        auto* sub = qobject_cast<QMdiSubWindow*>(report->parentWidget());
        QVERIFY(sub);
        QVERIFY(sub->isMaximized());
        QCOMPARE(sub->windowTitle(), QString("GameEnd"));
        QCOMPARE(CurrentBgmName(), std::string(BgmFileName(6)));
        QCOMPARE(report->Replay().currentButton, kReplayFinish);
        QCOMPARE(report->BlinkTimer().interval(), kReplayBlinkMs);
        frame->activateWindow();
        // The application has a focus widget only while one of its windows is active.
        QVERIFY(QTest::qWaitForWindowActive(frame));
        report->setFocus();
        // Focus given to the report is passed on to its play button.
        QCOMPARE(QApplication::focusWidget(), report->Button(kReplayPlay));
        for (int id = kReplayRestart; id <= kReplayFinish; ++id)
            QCOMPARE(report->Button(id)->geometry(), QRect(8 + 36 * (id - kReplayRestart), 2, 32, 24));
    }

    void gameEndKeysWrap()
    {
        StartPhaseFive(true);
        GameEndWin* report = OpenGameEnd(frame->Client());
        QVERIFY(report);
        struct Case {
            int from, key, to;
        };
        // Tab and the arrows treat the buttons as a ring: right or Tab from the last leads to the
        // first, and left from the first leads to the last.
        const Case cases[] = {
            {kReplayFinish, Qt::Key_Tab, kReplayRestart}, {kReplayPlay, Qt::Key_Right, kReplaySlow},
            {kReplayRestart, Qt::Key_Left, kReplayFinish}, {kReplaySlow, Qt::Key_Left, kReplayPlay},
            {kReplayFinish, Qt::Key_Right, kReplayRestart},
        };
        for (const Case& c : cases) {
            report->Button(c.from)->setFocus();
            Key(report->Button(c.from), c.key);
            QVERIFY2(report->Button(c.to)->hasFocus(), qPrintable(QString::number(c.from)));
        }
        // Typed keys go round the row from the play button.
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        report->setFocus();
        // Each key goes to the widget that has the focus at that moment, so every step depends on
        // the one before. The fourth press passes the end of the row.
        for (int id : {kReplaySlow, kReplayFast, kReplayFinish, kReplayRestart}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QCOMPARE(QApplication::focusWidget(), report->Button(id));
        }
    }

    void gameEndReplaysAndIsGrabbed()
    {
        StartPhaseFive(true);
        GameEndWin* report = OpenGameEnd(frame->Client());
        QVERIFY(report);
        QVERIFY(QTest::qWaitForWindowExposed(report));
        report->Button(kReplayFast)->click();
        QCOMPARE(report->ReplayTimer().interval(), kReplaySpeedFast);
        // A highlight still waiting for its blink holds the step.
        for (int i = 0; i < 20 && report->Replay().shown < 4; ++i) {
            report->ReplayTick();
            report->BlinkTick();
        }
        QCOMPARE(report->Replay().shown, 4);
        QCOMPARE(int(report->Replay().owners[10]), 3);
        report->grab().save(OutputDir() + "/game_end.png");
        for (int i = 0; i < 40 && report->ReplayTimer().isActive(); ++i) {
            report->ReplayTick();
            report->BlinkTick();
        }
        // At the end of the log the replay stops its own timer and moves the current button to
        // finish.
        QCOMPARE(report->Replay().shown, int(History->count));
        QVERIFY(!report->ReplayTimer().isActive());
        QCOMPARE(report->Replay().currentButton, kReplayFinish);
        report->grab().save(OutputDir() + "/game_end_done.png");
    }

    void finishWithOkLeadsToTheEnding()
    {
        StartPhaseFive(true);
        GameEndWin* report = OpenGameEnd(frame->Client());
        QVERIFY(report);
        report->Command(kReplayFinish);
        QCOMPARE(boxText, QString("エンディングにいきます"));
        QCOMPARE(boxOwner, report);
        // The phase is reset as soon as the question is answered, while the report's removal and
        // the opening of the ending are complete only after Settle.
        QCOMPARE(GameStateCursor().GetPhase(), 0);
        Settle();
        QVERIFY(!GameEndWindow);
        QVERIFY(IsEndingOpen());
    }

    void finishWithOkWithoutCapitalReturnsToPhaseZero()
    {
        StartPhaseFive(false);
        GameEndWin* report = OpenGameEnd(frame->Client());
        QVERIFY(report);
        report->Command(kReplayFinish);
        // Without a capital the question has another text, and the answer leads back to the
        // opening music and menu without an ending.
        QCOMPARE(boxText, QString("報告を終わります"));
        Settle();
        QVERIFY(!GameEndWindow);
        QVERIFY(!IsEndingOpen());
        QCOMPARE(GameStateCursor().GetPhase(), 0);
        QCOMPARE(frame->CurrentMenuId(), 104);
        QCOMPARE(CurrentBgmName(), std::string(BgmFileName(kBgmOpening)));
    }

    void finishWithCancelStaysStoppedAndUnhighlighted()
    {
        StartPhaseFive(true);
        GameEndWin* report = OpenGameEnd(frame->Client());
        QVERIFY(report);
        report->Command(kReplayFast);
        report->ReplayTick();
        report->BlinkTick();
        // A highlight has to be pending here, or the check that it is gone after Cancel would
        // prove nothing.
        QVERIFY(report->Replay().highlight != 0);
        boxAnswer = QMessageBox::Cancel;
        report->Command(kReplayFinish);
        // Asking to finish stops the replay even though the answer is Cancel.
        QVERIFY(!report->ReplayTimer().isActive());
        // The remaining blinks still run after the stop and take the highlight away, leaving the
        // report open in the end phase.
        report->BlinkTick();
        report->BlinkTick();
        Settle();
        QVERIFY(GameEndWindow);
        QCOMPARE(report->Replay().speed, 0);
        QCOMPARE(report->Replay().highlight, 0);
        QCOMPARE(GameStateCursor().GetPhase(), int(kPhaseEnd));
    }

    void closeGameEndLeavesTheNextPhaseAlone()
    {
        StartPhaseFive(true);
        QVERIFY(OpenGameEnd(frame->Client()));
        GameStateCursor().SetPhase(kPhaseStrategy);  // a game loaded meanwhile
        // Closing by program only removes the window. The player holds a capital here, so a close
        // that led on as usual would open the ending and overwrite the new phase.
        CloseGameEnd();
        Settle();
        QVERIFY(!GameEndWindow);
        QVERIFY(!IsEndingOpen());
        QCOMPARE(GameStateCursor().GetPhase(), int(kPhaseStrategy));
    }

    void closeBoxLeadsOnAsDecided()
    {
        StartPhaseFive(false);
        GameEndWin* report = OpenGameEnd(frame->Client());
        QVERIFY(report);
        // The report's parent is its MDI subwindow, so this is the same as using the window's
        // close box. Unlike CloseGameEnd, it leads on to phase zero.
        report->parentWidget()->close();
        Settle();
        QVERIFY(!GameEndWindow);
        QCOMPARE(GameStateCursor().GetPhase(), 0);
    }

    // Last: it ends the frame.
    void quittingWithTheReportOpenOpensNoEnding()
    {
        // With a capital held, finishing the report would normally open the ending; closing the
        // frame must not.
        StartPhaseFive(true);
        QVERIFY(OpenGameEnd(frame->Client()));
        frame->close();  // the closing question answered OK
        Settle();
        // The frame object itself is still there after closing, and cleanupTestCase deletes it.
        QVERIFY(frame->Destroyed());
        QVERIFY(!GameEndWindow);
        QVERIFY(!IsEndingOpen());
    }
};

QTEST_MAIN(EndingTest)
#include "shell_ending_test.moc"
