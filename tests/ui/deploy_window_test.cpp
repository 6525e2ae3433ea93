// The troop deployment window offscreen on a fixture battle at turn 0: opening and closing,
// dragging troops onto the view map, recalling, the buttons and their questions, scrolling,
// resizing, the refused close box and the reopening after a change of the table text size.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "tests/ui/map_frame_fixture.h"
#include "tests/ui/view_battle_fixture.h"
#include "rules/deployment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "data/campaign_tables.h"
#include "display/qt/view_map_window.h"
#include "display/view_geometry.h"
#include "shell/drag_drop.h"
#include "shell/list_font.h"
#include "shell/notify.h"
#include "shell/qt/drag_drop.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "tests/wave_recorder.h"
#include "windows/deploy_window.h"
#include "windows/qt/deploy_window.h"

using namespace view_fixture;

namespace {

// Both recorders live at file scope because the audio backend and the modal hook are called from
// deep inside the program and have no test object to reach. init() empties them, so a test
// compares just what it caused itself.
WaveRecorder audio;
std::vector<std::string> boxes;
/// The answer to the next "完了" question; the turn update's question is always cancelled.
QMessageBox::StandardButton doneAnswer = QMessageBox::Ok;
// Takes the place of the user for modal dialogs. A message box is logged as "title: text" before
// it is answered, so a test can check which questions came and in what order. Anything that is not
// a message box is answered 0. The turn update question is matched by its text, since its title is
// the general program title.
int AnswerModal(QWidget& modal)
{
    auto* box = qobject_cast<QMessageBox*>(&modal);
    if (!box)
        return 0;
    boxes.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
    if (box->text() == QString("ターン更新します"))
        return QMessageBox::Cancel;
    return box->windowTitle() == QString("配備") ? doneAnswer : QMessageBox::Ok;
}

constexpr int kWaveDivision = 1;   ///< the player's arriving division
constexpr int kOtherDivision = 3;  ///< camp 3's arriving division
constexpr int kFirstTroop = 301;   ///< the wave's troops are numbered from here

/// Division `no` of `camp` arriving now from keypad `side`, with `troops` troops off the map
/// numbered from `firstTroop`.
void ArrivingDivision(int entry, int no, int camp, int side, int firstTroop, int troops)
{
    // Division and troop numbers count from 1 while the tables count from 0, hence the "- 1" on
    // every index. Records are cleared before they are filled, so nothing of the fixture battle or
    // an earlier test stays in them; the arrival turn thereby becomes 0, which matches turn 0.
    Division& d = Divisions[no - 1];
    d = {};
    d.camp = uint8_t(camp);
    std::snprintf(d.name, sizeof d.name, "D%d", no);
    BattleParticipant& p = TheBattleRecord.participants[entry];
    p = {};
    p.camp = uint8_t(camp);
    p.division = uint8_t(no);
    p.side = int8_t(side);
    for (int k = 0; k < troops; ++k) {
        const int troopNo = firstTroop + k;
        Troop& t = Troops[troopNo - 1];
        t = {};
        t.camp = uint8_t(camp);
        t.unitType = 1;
        t.division = uint8_t(no);
        // The values cycle to make the rows differ: mk runs 1 to 8 and level 0 to 4, so the tenth
        // troop (k = 9) gets mk 2 and level 4.
        t.mk = uint8_t(1 + k % 8);
        t.level = int8_t(k % 5);
        std::snprintf(TroopNames[troopNo - 1].name, sizeof TroopNames[troopNo - 1].name, "Troop%03d", troopNo);
        // The division record has room for kDivisionTroops numbers. A troop past that still
        // carries the division number but is not written behind the end of the array.
        if (k < kDivisionTroops)
            d.troops[k] = uint16_t(troopNo);
    }
}

}  // namespace

class DeployWindowTest : public QObject {
    Q_OBJECT

    DaRuWin* frame_ = nullptr;

    static int CellH() { return CharCell.height; }
    /// A client point on entry `entry` of the window.
    static QPoint RowPoint(const DeployWin* w, int entry)
    {
        // The "+ 1" steps over the heading band, which is one row high. With the top row at 5,
        // entry 7 lies in the third visible row, so its point is 3 row heights plus half a
        // character cell down. The entry must be scrolled into view for the point to hit it.
        return QPoint(60, (entry - w->TopRow() + 1) * DeployRowHeight(CellH()) + CellH() / 2);
    }
    static bool AnyDeployMark()
    {
        for (int i = 0; i < kBattleCells; ++i)
            if (BattleMapCells[i] & kDeployMark)
                return true;
        return false;
    }
    ViewWin* OpenView()
    {
        // Origin, hex size and window rectangle are set before opening, so that the pixel
        // positions used by the tests do not depend on what an earlier test left in the settings.
        TheSettings.viewX = 0;
        TheSettings.viewY = 0;
        TheSettings.viewHexSize = 1;
        TheSettings.windows[kWinViewMap] = WindowRect{0, 0, 420, 300};
        if (!FrameOpenViewMap())
            return nullptr;
        return ViewMapWindow.data();
    }
    DeployWin* Open()
    {
        // The rectangle starts right of and below the view map's (420 by 300 from the corner), so
        // a drop on the map cannot land on this window instead. The answer may be null if no
        // window stands after the call.
        TheSettings.windows[kWinUnitSetup] = WindowRect{440, 360, 440 + 720, 360 + 220};
        FrameOpenDeployWin(kPlayerCamp);
        return DeployWindow.data();
    }
    /// Drags entry `entry` to view point `at` (its hex marked or not): answers the troop number.
    int DragTo(DeployWin* w, ViewWin* view, int entry, QPoint at, bool marked)
    {
        const int troopNo = GetDeployState().troops[entry];
        QTest::mousePress(w, Qt::LeftButton, {}, RowPoint(w, entry));
        // The target hex is prepared between press and release: it is emptied of troops and its
        // mark is forced on or off. The release then meets exactly the state the caller asked for,
        // whatever the press or the fixture had put there.
        const ViewHex hex = PointToHex(at.x(), at.y(), view->Origin(), view->Metrics());
        TroopAtHexCells[hex.y * kBattleMapSize + hex.x] = 0;
        CellAt(hex.x, hex.y) = marked ? CellAt(hex.x, hex.y) | kDeployMark : CellAt(hex.x, hex.y) & ~kDeployMark;
        const QPoint global = view->mapToGlobal(at);
        // The cursor is put on the same screen point as the release event, so code reading either
        // of the two sees the same place.
        QCursor::setPos(global);
        // The release goes to the deployment window and not to the map, as Qt delivers it to the
        // widget that took the press. Its position is therefore mapped into that window and lies
        // outside its rectangle.
        QTest::mouseRelease(w, Qt::LeftButton, {}, w->mapFromGlobal(global));
        return troopNo;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(map_frame::StartProgram());
        // Sound and modal answers are redirected before the frame is created; a message box during
        // creation would otherwise wait for a user.
        SetAudioBackend(&audio);
        SetModalHook(&AnswerModal);
        frame_ = new DaRuWin;
        frame_->SetQuitOnDestroy(false);
        QVERIFY(frame_->Create());
        frame_->setGeometry(0, 0, 800, 600);
        frame_->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame_));
    }

    void cleanupTestCase()
    {
        // The hooks are withdrawn first, so nothing that happens while the frame is deleted
        // reaches the recorders. The delete is still needed after the last test, whose
        // DestroyFrame() does not free the object.
        SetModalHook(nullptr);
        SetAudioBackend(nullptr);
        delete frame_;
    }

    void init()
    {
        FillBattle(16, 60);
        SetFog(false);
        // The fixture's own participants are removed, which leaves the two entries made at the end
        // as the sole arrivals.
        std::memset(TheBattleRecord.participants, 0, sizeof TheBattleRecord.participants);
        TheBattleRecord.turn = 0;
        TheGameState.tacticalTurn = 0;
        TheGameState.phase = kPhaseTactics;
        PlayerCampWork = kPlayerCamp;
        TheGameState.playerCamp = kPlayerCamp;
        TheSettings.fontMode = 0;
        // The character cell follows the font mode and has to be set again after it; the test of
        // the font change leaves mode 2 behind, and RowPoint() computes with this cell.
        SetListCharCell();
        ComputerExecutingFlag = false;
        boxes.clear();
        audio.waves.clear();
        doneAnswer = QMessageBox::Ok;
        // The player's wave is troops 301 to 303 from side 2; camp 3 brings troops 401 and 402
        // from side 8. The tests' counts of 3 and their row numbers 0 to 2 rest on this.
        ArrivingDivision(0, kWaveDivision, kPlayerCamp, 2, kFirstTroop, 3);
        ArrivingDivision(1, kOtherDivision, 3, 8, 401, 2);
    }

    void cleanup()
    {
        CloseDeployWin();
        // The window object goes when the event loop gets to it, not necessarily inside the close
        // call, so the check polls. Without the wait the next test could still find the old
        // window.
        QTRY_VERIFY(!DeployWindow);
        CloseViewMap();
    }

    void anEmptyWaveClosesAtOnceAndTheOthersArePlaced()
    {
        // With every troop of the wave already placed there is nothing to deploy. The window still
        // opens and sets the executing flag, then closes by itself once events run, which is why
        // the first checks come straight after Open() and the next one polls.
        for (int k = 0; k < 3; ++k) Troops[kFirstTroop - 1 + k].flag = kTroopDeployed;
        DeployWin* w = Open();
        QVERIFY(w);
        QVERIFY(ComputerExecutingFlag);
        QTRY_VERIFY(!DeployWindow);
        QVERIFY(!IsDeployWinOpen());
        QVERIFY(!ComputerExecutingFlag);
        // Indexes 400 and 401 are troops 401 and 402 of camp 3, placed without any action of the
        // player.
        QVERIFY(Troops[400].flag & kTroopDeployed);
        QVERIFY(Troops[401].flag & kTroopDeployed);
    }

    void aDropOnAMarkedHexGreysTheRowAndLowersTheCount()
    {
        ViewWin* view = OpenView();
        QVERIFY(view);
        DeployWin* w = Open();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(IsDeployWinOpen());
        QCOMPARE(w->windowTitle(), QString("部隊配置"));
        QCOMPARE(GetDeployState().remaining, 3);
        const ViewMetrics m = view->Metrics();
        // A point six pixels inside the cell at column 3 and row 2, below the view's bar. DragTo()
        // turns it back into a hex with the view's own origin and metrics.
        const QPoint at(3 * m.w + 6, kViewBarHeight + 2 * m.r + 6);
        QVERIFY(!(Troops[kFirstTroop - 1].flag & kTroopDeployed));
        const int placed = DragTo(w, view, 0, at, true);
        QCOMPARE(placed, kFirstTroop);
        QVERIFY(Troops[kFirstTroop - 1].flag & kTroopDeployed);
        QVERIFY(IsDeployRowPlaced(kFirstTroop));
        QCOMPARE(GetDeployState().remaining, 2);
        QVERIFY(!AnyDeployMark());
        QCOMPARE(int(DragKind()), 0);
        // An unmarked hex takes nothing.
        const QPoint other(5 * m.w + 6, kViewBarHeight + 4 * m.r + 6);
        DragTo(w, view, 1, other, false);
        // Index kFirstTroop is the wave's second troop, number 302, the one in row 1.
        QVERIFY(!(Troops[kFirstTroop].flag & kTroopDeployed));
        QCOMPARE(GetDeployState().remaining, 2);
        QVERIFY(!AnyDeployMark());
        QVERIFY(w->grab().save(OutputDir() + "/window_deploy.png"));
        // A right click recalls the placed troop: black again, counted again.
        QTest::mouseClick(w, Qt::RightButton, {}, RowPoint(w, 0));
        QVERIFY(!IsDeployRowPlaced(kFirstTroop));
        QCOMPARE(GetDeployState().remaining, 3);
        // The heading band and below the last entry do nothing.
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(60, 2));
        QCOMPARE(int(DragKind()), 0);
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(60, 2));
        // The list has entries 0 to 2, so the point of entry 5 lies in the blank part beneath
        // them.
        QTest::mousePress(w, Qt::LeftButton, {}, RowPoint(w, 5));
        QCOMPARE(int(DragKind()), 0);
        QTest::mouseRelease(w, Qt::LeftButton, {}, RowPoint(w, 5));
    }

    void aRightDoubleClickTransforms()
    {
        int from = 0;
        // Takes the first unit type whose transformation is itself a valid type number. Zero means
        // that it has none, and a number past kUnitTypeCount would index outside the table.
        for (int u = 1; u <= kUnitTypeCount && from == 0; ++u)
            if (UnitTypes[u - 1].transform != 0 && UnitTypes[u - 1].transform <= kUnitTypeCount) from = u;
        QVERIFY2(from != 0, "the master data hold a unit type that transforms");
        Troop& t = Troops[kFirstTroop - 1];
        t.unitType = uint16_t(from);
        t.df_mv_mx = 1;  // the list does not transform it on its own
        DeployWin* w = Open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(int(t.unitType), from);
        QTest::mouseDClick(w, Qt::RightButton, {}, RowPoint(w, 0));
        QCOMPARE(int(t.unitType), int(UnitTypes[from - 1].transform));
    }

    void theLastEntryOfAFullListDrags()
    {
        std::memset(TheBattleRecord.participants, 0, sizeof TheBattleRecord.participants);
        // Thirteen divisions of 20 troops make 260, more than the list holds. The troops are
        // numbered 1 to 260 without gaps: division 22, the last (d = 12), starts at 241. The count
        // must stop at kDeployListMax.
        for (int d = 0; d < 13; ++d) ArrivingDivision(d, 10 + d, kPlayerCamp, 2, 1 + 20 * d, 20);
        DeployWin* w = Open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(GetDeployState().count, kDeployListMax);
        QCOMPARE(w->RowBar()->maximum(), kDeployListMax - w->Rows());
        w->RowBar()->setValue(w->RowBar()->maximum());
        // The bar's maximum is the list size less the visible rows, so at its end the last page is
        // full and entry 255 can be seen and pressed.
        QCOMPARE(w->TopRow(), kDeployListMax - w->Rows());
        QTest::mousePress(w, Qt::LeftButton, {}, RowPoint(w, 255));
        QCOMPARE(int(DragKind()), int(kDragDeployTroop));
        // The state's current value is a troop number and not a list entry, hence the lookup
        // through the table.
        QCOMPARE(GetDeployState().current, int(GetDeployState().troops[255]));
        QTest::mouseRelease(w, Qt::LeftButton, {}, RowPoint(w, 255));  // on itself: no target
        QCOMPARE(int(DragKind()), 0);
        // Growing the window until every entry fits brings the top row back to 0.
        w->resize(w->width(), (kDeployListMax + 2) * DeployRowHeight(CellH()) + 40);
        // The resize takes effect through events, so the new top row is polled for.
        QTRY_COMPARE(w->TopRow(), 0);
        QCOMPARE(w->RowBar()->maximum(), 0);
    }

    void scrollingRightByTwoHidesLocationAndLevel()
    {
        DeployWin* w = Open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QImage before = w->grab().toImage();
        w->ColumnBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        w->ColumnBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(w->FirstColumn(), 2);
        w->ColumnBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(w->FirstColumn(), 4);  // a page moves half of five
        // Back to column 2 after the page step, so that the kept picture and the comparison show
        // the state the test is about.
        w->ColumnBar()->setValue(2);
        QVERIFY(w->grab().save(OutputDir() + "/window_deploy_scrolled.png"));
        QVERIFY(w->grab().toImage() != before);
    }

    void autoPlacementThatLeavesTroopsSaysSo()
    {
        // Every hex of the entry side (keypad 2, the bottom strip) is taken.
        for (int y = 56; y < kBattleMapSize; ++y)
            for (int x = 0; x < kBattleMapSize; ++x) TroopAtHexCells[y * kBattleMapSize + x] = 1;
        // The hexes are filled before the window opens, so automatic placement finds no free one
        // on the entry side. One box must report it, and the window must stay for the player to go
        // on.
        DeployWin* w = Open();
        QVERIFY(w);
        w->Button(kDeployAutoId)->click();
        QCOMPARE(boxes, std::vector<std::string>{"Korvalis: 自動配置できません"});
        QVERIFY(DeployWindow);
    }

    void doneAsksWhenTroopsAreLeftAndStartsTheFirstTurn()
    {
        DeployWin* w = Open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // First the refusal: the question comes once, the window stays and no sound is heard, so a
        // cancelled "完了" has no effect.
        doneAnswer = QMessageBox::Cancel;
        w->Button(kDeployDoneId)->click();
        QCOMPARE(boxes, std::vector<std::string>{"配備: 未配備部隊がありますが、配備を完了できます。"});
        QVERIFY(DeployWindow);
        QVERIFY(audio.waves.empty());
        boxes.clear();
        doneAnswer = QMessageBox::Ok;
        w->Button(kDeployDoneId)->click();
        QTRY_VERIFY(!DeployWindow);
        // The effect playing stops and effect 2 sounds; the other camps' placements follow.
        QVERIFY(audio.waves.size() >= 2);
        QCOMPARE(audio.waves[0], std::string("stop"));
        QCOMPARE(audio.waves[1], std::string("SE2.WAV"));
        // The order matters: the question about the troops left comes before the turn update's.
        // The latter is cancelled by AnswerModal(), so the test ends before a turn is run.
        QCOMPARE(boxes, (std::vector<std::string>{"配備: 未配備部隊がありますが、配備を完了できます。",
                                                  "Korvalis: ターン更新します"}));
    }

    void doneDuringReinforcementsStartsNoTurn()
    {
        TheBattleRecord.turn = 2;
        TheGameState.tacticalTurn = 2;
        // The arrival turn has to equal the current turn for the entries to count as arriving now.
        // Automatic placement then empties the wave, so "完了" has nothing to ask; an empty box log
        // also shows that no turn update was offered.
        for (BattleParticipant& p : TheBattleRecord.participants) p.arrivalTurn = 2;
        DeployWin* w = Open();
        QVERIFY(w);
        w->Button(kDeployAutoId)->click();
        w->Button(kDeployDoneId)->click();
        QTRY_VERIFY(!DeployWindow);
        QVERIFY(boxes.empty());
    }

    void theCloseBoxDoesNothing()
    {
        DeployWin* w = Open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // QWidget::close() answers false when the close event is refused.
        QVERIFY(!w->close());
        QVERIFY(IsDeployWinOpen());
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
    }

    void aFontChangeReopensItOnTheSameWave()
    {
        DeployWin* w = Open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // A copy and not a reference, since reopening fills the shared state anew and the two must
        // be compared.
        const DeployState before = GetDeployState();
        QVERIFY(IsDeployWinOpen());
        // As the change of the table text size does it: closed and reopened at once.
        FrameCloseDeployWin();
        QVERIFY(!IsDeployWinOpen());
        QVERIFY(!ComputerExecutingFlag);
        TheSettings.fontMode = 2;
        SetListCharCell();
        FrameOpenDeployWin(PlayerCampWork);
        QVERIFY(IsDeployWinOpen());
        // The old pointer is used from here on as an address alone; the window behind it has been
        // closed.
        QVERIFY(DeployWindow.data() != w);
        QVERIFY(QTest::qWaitForWindowExposed(DeployWindow.data()));
        // Asked again after events have run: the late end of the old window must not mark the new
        // one as closed.
        QVERIFY(IsDeployWinOpen());
        QCOMPARE(GetDeployState().count, before.count);
        for (int i = 0; i < before.count; ++i) QCOMPARE(GetDeployState().troops[i], before.troops[i]);
        QVERIFY(DeployWindow->grab().save(OutputDir() + "/window_deploy_large.png"));
    }

    // Last: the frame goes.
    void theFrameShutDownClosesItKeepingItsPlace()
    {
        // Qt Test runs the slots in the order of their declaration, so this one has to stay at the
        // end; the tests before it need the frame.
        DeployWin* w = Open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The place is read while the window still exists and is compared with what the shutdown
        // wrote to the settings.
        const QRect place = w->frameGeometry();
        frame_->DestroyFrame();
        QVERIFY(!IsDeployWinOpen());
        QVERIFY(!ComputerExecutingFlag);
        QCOMPARE(TheSettings.windows[kWinUnitSetup].left, place.left());
        QCOMPARE(TheSettings.windows[kWinUnitSetup].Width(), place.width());
    }
};

QTEST_MAIN(DeployWindowTest)
#include "deploy_window_test.moc"
