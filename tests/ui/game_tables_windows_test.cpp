// The commander, weapon, terrain, move-type, division, area, camp and history tables in the
// frame, offscreen: toggling, header clicks, scrolling, drags and double clicks, the notifiers
// open and closed; each table grabbed as a PNG.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "tests/ui/map_frame_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "data/campaign_tables.h"
#include "data/force_tables.h"
#include "data/game_block.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "plat/sjis.h"
#include "shell/command_ids.h"
#include "shell/data_files.h"
#include "shell/drag_drop.h"
#include "shell/list_font.h"
#include "shell/notify.h"
#include "shell/qt/alert_hook.h"
#include "shell/qt/drag_drop.h"
#include "shell/qt/frame.h"
#include "shell/qt/toolkit.h"
#include "shell/settings.h"
#include "windows/battle_dialogs.h"
#include "windows/data_info_slots.h"
#include "windows/info_services.h"
#include "windows/list_services.h"
#include "windows/qt/camp_history_windows.h"
#include "windows/qt/commander_table_window.h"
#include "windows/qt/data_info_window.h"
#include "windows/qt/division_area_windows.h"
#include "windows/qt/table_windows.h"
#include "windows/qt/weapon_table_windows.h"

namespace {

// Alert texts pile up here for the whole run and nothing clears them, so the check for emptiness
// in the toggle test also covers alerts raised by frame creation and by the tests that ran before
// it.
std::vector<std::string> alerts;
// Keeps only the second argument, copied into a string because a view may not outlive the call.
void RecordAlert(std::string_view, std::string_view text) { alerts.emplace_back(text); }

// A table sits directly inside its MDI subwindow, so its parent is the widget that carries the
// outer geometry. Null comes back for a null widget or for a parent of another type.
QMdiSubWindow* SubOf(QWidget* w) { return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr; }

using Drops = std::vector<std::pair<int, int>>;

// The width is the size of the field in bytes, not a count of characters; callers pass sizeof the
// field.
void SetSjis(char* field, size_t width, const char* utf8) { plat::Utf8ToSjisField(utf8, field, width); }

/// Two camps with their areas and forces, a history of a few weeks and a battle of five
/// divisions, the later two still to arrive.
void MakeGame()
{
    static const char* const kAreaNames[] = {"北の平原", "東の森", "港町", "首都圏"};
    // Every value derives from the index, so rows differ but repeat from run to run. Areas 0 to 19
    // cycle through owners 1, 2 and 3, and the rest have owner 0.
    for (int a = 0; a < kAreaCount; ++a) {
        Area& area = Areas[a];
        area = Area{};
        SetSjis(area.name, sizeof area.name, kAreaNames[a % 4]);
        area.owner = uint8_t(a < 20 ? 1 + a % 3 : 0);
        area.buildingCount = uint8_t(a % 13);
        // The three remainders give mixed flag sets: area 0 is capital and port without an
        // airfield, area 15 has all three flags, and area 2 has none.
        area.flags =
            uint8_t((a % 5 == 0 ? kAreaCapital : 0) | (a % 3 == 0 ? kAreaPort : 0) | (a % 2 ? kAreaAirfield : 0));
    }
    static const char* const kCampNames[] = {"北方連合", "南海共和国", "東方王国"};
    for (int c = 0; c < kCampCount; ++c) {
        Camp& camp = Camps[c];
        // The record is cleared before the skip below, so camps past the third are blank rather
        // than left over from an earlier test.
        camp = Camp{};
        if (c >= 3)
            continue;
        SetSjis(camp.name, sizeof camp.name, kCampNames[c]);
        camp.series = uint8_t(1 + c);
        camp.capitalArea = uint8_t(1 + c * 5);
        // The second camp gets air base 0 while its neighbours get 2 and 4, so the table has a row
        // with a zero in that field.
        camp.airBase = uint8_t(c == 1 ? 0 : 2 + c);
        camp.navyBase = 11;
        camp.areaCount = uint8_t(7 - c);
        camp.divisionCount = uint8_t(3 + c);
        camp.troopCount = uint16_t(20 + c * 7);
        camp.budget = 12000 + c * 3100;
        camp.industry = 870 - c * 40;
        camp.fuel = 5400 + c;
    }
    // The count has to go back to zero before the loop, because entries are appended: two a week
    // for 14 weeks gives the 28 that the history test expects.
    History->count = 0;
    for (int week = 1; week <= 14; ++week) {
        AddHistoryEntry(kHistoryWeekEnd, 0, 0, week);
        // The two camps always differ, since consecutive weeks leave different remainders by 3:
        // week 1 gives camps 2 and 3.
        AddHistoryEntry(kHistoryTaken, week % kAreaCount, 1 + week % 3, 1 + (week + 1) % 3);
    }
    TheBattleRecord = BattleRecord{};
    TheBattleRecord.turn = 2;
    for (int d = 0; d < 5; ++d) {
        Division& division = Divisions[d];
        division = Division{};
        division.camp = uint8_t(d % 2 ? 2 : 1);
        std::snprintf(division.name, sizeof division.name, "%s%d", d % 2 ? "South" : "North", d + 1);
        for (int slot = 0; slot < 4 + d; ++slot) {
            // Troop numbers start at 1 and each division has its own block of ten, so no troop is
            // shared. Division index 0 takes troops 1 to 4 and index 4 takes 41 to 48. The array
            // is indexed by the number less one.
            const int troopNo = 1 + d * 10 + slot;
            Troops[troopNo - 1] = Troop{};
            Troops[troopNo - 1].camp = division.camp;
            Troops[troopNo - 1].mk = uint8_t(1 + (slot + d) % 20);
            division.troops[slot] = uint16_t(troopNo);
        }
        // Participants go into every second slot, 0, 2, 4, 6 and 8, leaving gaps that the division
        // table must skip.
        BattleParticipant& p = TheBattleRecord.participants[d * 2];
        p.camp = division.camp;
        p.division = uint8_t(d + 1);
        p.side = int8_t(d * 2);
        // The battle stands at turn 2. Indexes 0 to 2 have arrival turn 0, while indexes 3 and 4
        // get turns 6 and 7 and so are still on their way.
        p.arrivalTurn = int8_t(d < 3 ? 0 : 3 + d);
    }
    // Only these fields are overwritten; the rest of each record stays as it was. Pilots 0, 4, 8
    // and so on get troops 1, 5, 9, while hospital weeks go to pilots such as 1 and 9, so no pilot
    // here has both.
    for (int p = 0; p < 40; ++p) {
        Pilots[p].rank = uint8_t(p % 8);
        Pilots[p].job = uint8_t(p % 6);
        Pilots[p].skills = uint16_t((p * 37) & 0x0FFF);
        Pilots[p].troop = uint16_t(p % 4 == 0 ? p + 1 : 0);
        Pilots[p].hospitalWeeks = uint8_t(p % 4 == 1 ? p % 5 : 0);
    }
    // These are the same numbers, 1, 5, 9 up to 37, that the pilots above are assigned to, so each
    // assigned troop has a name to show.
    for (int t = 1; t <= 40; t += 4) {
        TroopCursor troop(t);
        troop.SetTroopName(plat::Utf8ToSjis("第" + std::to_string(t) + "部隊"));
    }
}

/// A drag in `list` from `from` by `by`, released over `onto`.
void Drag(QWidget* list, QPoint from, QPoint by, QWidget* onto)
{
    QTest::mousePress(list, Qt::LeftButton, {}, from);
    // The move is built by hand so that it reports the left button as held, with no button
    // changing, which is how a widget recognises a drag in progress.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + by), list->mapToGlobal(QPointF(from + by)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &move);
    // The release goes to the list, as it would while the list holds the mouse, but at coordinates
    // that lie over the target. The point (40, 40) is the middle of the 80 by 80 targets used
    // below.
    QTest::mouseRelease(list, Qt::LeftButton, {}, list->mapFromGlobal(onto->mapToGlobal(QPoint(40, 40))));
    QCoreApplication::processEvents();
}

int OpenPopups()
{
    // A slot counts when it holds a window, so the result covers popups of every kind.
    int popups = 0;
    for (int slot = 0; slot < kDataInfoSlots; ++slot)
        popups += DataInfoWinAt(slot) ? 1 : 0;
    return popups;
}

}  // namespace

// One frame serves all the tests, while the game data and font mode are set again before each and
// the popups and tables are closed after each. Qt runs the slots in the order declared, which the
// division table test relies on. Most tests open a table at a fixed rectangle, because the mouse
// points they use are worked out from the character cell.
class GameTablesWindowsTest : public QObject {
    Q_OBJECT

    DaRuWin* frame = nullptr;

    // Grabs the subwindow with its frame and title, after pending layout and paint events have
    // run. The table must be open. A failed check leaves only this helper, so the calling test
    // carries on, though it is marked as failed.
    void Save(int command, const char* name)
    {
        QCoreApplication::processEvents();
        QVERIFY(SubOf(TableWindowOf(command)->window())->grab().save(OutputDir() + "/" + name + ".png"));
    }
    /// Opens `command` at `rect` in the MDI client.
    QWidget* Open(int command, QRect rect)
    {
        OpenTableWindow(command);
        QWidget* window = TableWindowOf(command)->window();
        if (window) {
            // The rectangle applies to the subwindow, frame included, so the table inside is
            // smaller. Events are processed so that its scroll ranges and fitted rows match the
            // new size before anyone reads them.
            SubOf(window)->setGeometry(rect);
            QCoreApplication::processEvents();
        }
        return window;
    }

private Q_SLOTS:
    void initTestCase()
    {
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        // The hook goes in before the frame is made, so that if creation fails the first alert can
        // serve as the failure message.
        SetAlertHook(&RecordAlert);
        InstallFontSubstitutions();
        frame = map_frame::CreateTestFrame({}, {1100, 800});
        QVERIFY2(frame != nullptr, alerts.empty() ? "" : alerts.front().c_str());
    }

    void cleanupTestCase()
    {
        delete frame;
        frame = nullptr;
    }

    void init()
    {
        MakeGame();
        // The mode is set before the cell is worked out. The pixel positions in the tests assume
        // the cell of this mode, 8 wide and 20 high.
        TheSettings.fontMode = 2;
        SetListCharCell();
    }

    void cleanup()
    {
        CloseAllDataInfo();
        // Walks the command ids as one consecutive range, so a table whose id lies outside it is
        // closed only by the sweep of subwindows below.
        for (int command = cmd::kUnitTable; command <= cmd::kHistoryTable; ++command)
            CloseTableWindow(command);
        frame->Client()->closeAllSubWindows();
        QCoreApplication::processEvents();
    }

    // First, as the first opening of the run decides the rectangle.
    void divisionTableOpensAtItsRunRectangleAndRebuildsAtOnce()
    {
        // This rectangle differs from the one expected below, which shows that the stored setting
        // does not decide where the first opening goes.
        TheSettings.windows[kWinDivList] = WindowRect{300, 200, 500, 300};
        OpenTableWindow(cmd::kDivisionTable);
        auto* win = static_cast<DivListWin*>(DivListWindow());
        QVERIFY(win);
        QCOMPARE(SubOf(win)->geometry(), QRect(100, 10, 380, 20 + 190));
        // Rows hold participant slots counted from 1, so filled slots 0, 2, 4, 6 and 8 appear as
        // 1, 3, 5, 7 and 9.
        QCOMPARE(win->View().rows, (std::vector<uint8_t>{1, 3, 5, 7, 9}));
        SubOf(win)->resize(760, 200);
        QCoreApplication::processEvents();
        Save(cmd::kDivisionTable, "division_table");
        // A division joins: the rebuild takes it at once and its range reaches it.
        BattleParticipant& joined = TheBattleRecord.participants[20];
        // Division 1 already takes part through slot 0; the second entry still gets a row of its
        // own, because rows follow participants and not divisions.
        joined.camp = 1, joined.division = 1, joined.arrivalTurn = 9;
        RefreshDivLists();
        QCOMPARE(win->View().rows.size(), 6u);
        QCOMPARE(win->verticalScrollBar()->maximum(), win->View().verticalLimit);
        // At a height of 200 the six rows do not all fit, so there must be something to scroll.
        QVERIFY(win->View().verticalLimit > 0);
        // Two steps right leave the side, arrival and troop columns.
        win->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        win->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(win->View().firstColumn, 2);
        Save(cmd::kDivisionTable, "division_table_scrolled");
        RepaintDivList();
        CloseTableWindow(cmd::kDivisionTable);
        // Later openings of the run use the rectangle it closed at.
        OpenTableWindow(cmd::kDivisionTable);
        // The position is still that of the first opening, and the size is the 760 by 200 set by
        // the resize above.
        QCOMPARE(SubOf(DivListWindow())->geometry(), QRect(100, 10, 760, 200));
        FrameCloseDivList();
        QVERIFY(!IsTableWindowOpen(cmd::kDivisionTable));
    }

    void everyTableTogglesByItsCommandAndAMinimisedOneCloses()
    {
        for (int command : {cmd::kWeaponTable, cmd::kPilotTable, cmd::kTerrainTable, cmd::kDivisionTable,
                            cmd::kAreaTable, cmd::kMoveTypeTable, cmd::kCampTable, cmd::kHistoryTable}) {
            frame->OnCommand(command);
            QVERIFY2(IsTableWindowOpen(command), std::to_string(command).c_str());
            frame->OnCommand(command);
            QVERIFY(!IsTableWindowOpen(command));
            // Opened a third time to be minimised: the command must then close the table, not
            // restore it.
            frame->OnCommand(command);
            SubOf(TableWindowOf(command)->window())->showMinimized();
            frame->OnCommand(command);
            QVERIFY(!IsTableWindowOpen(command));
        }
        QVERIFY(alerts.empty());
    }

    void commanderTableSortsScrollsDragsAndOpensPopups()
    {
        auto* win = static_cast<PilotListWin*>(Open(cmd::kPilotTable, QRect(0, 0, 820, 420)));
        QVERIFY(win);
        QCOMPARE(ThePilotList.count, kPilotListRows);
        const int W = 8, H = 20;
        // The name column is 16 characters plus 8 pixels, 136 wide, and its button is 22 high. The
        // list starts just below, at 23.
        QCOMPARE(win->Button(0)->geometry(), QRect(3, 1, 16 * W + 8, H + 2));
        QCOMPARE(win->View()->geometry().top(), H + 3);
        Save(cmd::kPilotTable, "commander_table");
        QTest::mouseClick(win->Button(1), Qt::LeftButton);
        QCOMPARE(ThePilotList.mode, int(kPilotOrderRank));
        // Rank sorts from high to low. The comparison allows equality, since ranks repeat every
        // eight pilots.
        QVERIFY(Pilots[ThePilotList.rows[0]].rank >= Pilots[ThePilotList.rows[1]].rank);
        QTest::mouseClick(win->Button(4), Qt::LeftButton);
        QCOMPARE(ThePilotList.mode, int(kPilotOrderAssignment));
        // Most pilots have troop 0, yet the first row has troop 1: the unassigned do not lead the
        // list.
        QCOMPARE(int(Pilots[ThePilotList.rows[0]].troop), 1);
        Save(cmd::kPilotTable, "commander_table_by_troop");
        // Back to ascending order, where row n shows record n; the drag and double click below
        // count on that.
        QTest::mouseClick(win->Button(0), Qt::LeftButton);
        QCOMPARE(ThePilotList.mode, int(kPilotOrderAscending));
        // One step right hides "階級"; the name stays.
        const QRect rankButton = win->Button(1)->geometry();
        win->View()->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(ThePilotList.firstColumn, 1);
        // A button scrolled out of view is parked above the window, and the next one takes its
        // place at the left.
        QCOMPARE(win->Button(1)->y(), -50);
        QCOMPARE(win->Button(2)->x(), rankButton.x());
        QCOMPARE(win->Button(0)->x(), 3);
        win->View()->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);

        // The drag starts at the press: any movement drops the row's commander.
        QWidget* list = win->View()->viewport();
        DropRecorder target;
        target.setGeometry(700, 500, 80, 80);
        target.show();
        AddDropTarget(&target, kDragPilot);
        // Rows are 24 pixels high, so y = 51 falls in row 2, which runs from 48 to 71.
        Drag(list, QPoint(100, 2 * (H + 4) + 3), QPoint(1, 0), &target);
        QCOMPARE(target.drops, (Drops{{kDataInfoKindPilot, 2}}));
        RemoveDropTarget(&target);
        // A press and release without movement must leave no drag behind.
        QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(100, 5));
        QCOMPARE(DragKind(), std::uint16_t(0));
        // A double click opens the row's commander; record 0 never.
        QTest::mouseDClick(list, Qt::LeftButton, {}, QPoint(100, 3 * (H + 4) + 2));
        QCoreApplication::processEvents();
        QVERIFY(FindDataInfoWin(kDataInfoKindPilot, 3));
        // Closed so that the count below sees only what the next double click opens.
        CloseAllDataInfo();
        QTest::mouseDClick(list, Qt::LeftButton, {}, QPoint(100, 2));
        QCOMPARE(OpenPopups(), 0);
    }

    void weaponTableScrollsDragsAWeaponAndOpensItsPopup()
    {
        auto* win = static_cast<WeaponListWin*>(Open(cmd::kWeaponTable, QRect(0, 0, 600, 420)));
        QVERIFY(win);
        QVERIFY(!win->View().rows.empty());
        Save(cmd::kWeaponTable, "weapon_table");
        win->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(win->View().firstClass, 1);
        // From class 1 a page step reaches class 3, so a page here is two classes.
        win->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(win->View().firstClass, 3);
        win->horizontalScrollBar()->setValue(0);
        // Setting the value does not emit the scroll bar's action signal; triggering a slider move
        // does, as dragging the thumb would.
        win->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderMove);
        QCOMPARE(win->View().firstClass, 0);

        const int H = 20;
        const int row = 1;
        const int weapon = win->View().rows[row];
        QVERIFY(weapon != 0);
        // The heading takes three cells, 60 pixels, and each row 48, so row 1 starts at 108 and
        // this point lies at y = 118.
        const QPoint at(100, 3 * H + row * (2 * H + 8) + 10);
        DropRecorder target, refusing;
        target.setGeometry(700, 500, 80, 80);
        refusing.setGeometry(600, 500, 80, 80);
        target.show();
        refusing.show();
        AddDropTarget(&target, kDragWeapon);
        // Registered for another kind of drag, so a weapon released over it must not be recorded.
        AddDropTarget(&refusing, kDragArea);
        Drag(win->viewport(), at, QPoint(4, 2), &target);  // within the slack
        QVERIFY(target.drops.empty());
        // One pixel more each way than the last move, which is enough to start the drag; an empty
        // record here is therefore down to the target's kind.
        Drag(win->viewport(), at, QPoint(5, 3), &refusing);
        QVERIFY(refusing.drops.empty());
        Drag(win->viewport(), at, QPoint(5, 3), &target);
        QCOMPARE(target.drops, (Drops{{kDataInfoKindWeapon, weapon}}));
        RemoveDropTarget(&target);
        RemoveDropTarget(&refusing);
        QTest::mouseDClick(win->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        QVERIFY(FindDataInfoWin(kDataInfoKindWeapon, weapon));
    }

    void terrainAndMoveTypeTablesShowTheMasterData()
    {
        auto* hex = static_cast<HexListWin*>(Open(cmd::kTerrainTable, QRect(0, 0, 260, 500)));
        QVERIFY(hex);
        QVERIFY(!hex->View().rows.empty());
        Save(cmd::kTerrainTable, "terrain_table");
        const int top = hex->View().top;
        hex->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // The step is cut off at the limit, so this holds even when less than one full step
        // remains.
        QCOMPARE(hex->View().top, std::min(top + kTerrainLineStep, hex->View().verticalLimit));
        QTest::mouseDClick(hex->viewport(), Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(OpenPopups(), 0);

        auto* move = static_cast<MoveListWin*>(Open(cmd::kMoveTypeTable, QRect(0, 0, 700, 480)));
        QVERIFY(move);
        Save(cmd::kMoveTypeTable, "move_type_table");
        move->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(move->View().firstColumn, 1);
        // A window narrower than 14 cells fits no column and scrolls no further than the list.
        SubOf(move)->resize(100, 300);
        QCoreApplication::processEvents();
        QCOMPARE(move->View().columnsFit, 0);
        QCOMPARE(move->horizontalScrollBar()->maximum(), int(move->View().columns.size()));
    }

    void areaTableDragsAndDoubleClicksTheRowsArea()
    {
        auto* win = static_cast<AreaListWin*>(Open(cmd::kAreaTable, QRect(0, 0, 420, 400)));
        QVERIFY(win);
        Save(cmd::kAreaTable, "area_table");
        const int H = 20;
        win->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(win->View().top, 1);
        DropRecorder target;
        target.setGeometry(700, 500, 80, 80);
        target.show();
        AddDropTarget(&target, kDragArea);
        // The heading band starts nothing.
        Drag(win->viewport(), QPoint(60, H), QPoint(0, 3), &target);
        QVERIFY(target.drops.empty());
        // Any point of a row drops the area the double click there opens.
        const QPoint rowTwo(60, H + 6 + 2 * (H + 4) + 1);
        Drag(win->viewport(), rowTwo, QPoint(0, 3), &target);
        QCOMPARE(target.drops, (Drops{{kDataInfoKindArea, 3}}));
        RemoveDropTarget(&target);
        QTest::mouseDClick(win->viewport(), Qt::LeftButton, {}, QPoint(60, H - 2));
        QCOMPARE(OpenPopups(), 0);
        // Three pixels lower is y = 78, still inside the row that spans 74 to 97.
        QTest::mouseDClick(win->viewport(), Qt::LeftButton, {}, rowTwo + QPoint(0, 3));
        QCoreApplication::processEvents();
        QVERIFY(FindDataInfoWin(kDataInfoKindArea, 3));
        QVERIFY(IsAreaListOpen());
        FrameRedrawAreaList();
    }

    void campTableDragsTheThirdCampAndIgnoresBelowTheEighth()
    {
        auto* win = static_cast<CampListWin*>(Open(cmd::kCampTable, QRect(0, 0, 760, 560)));
        QVERIFY(win);
        Save(cmd::kCampTable, "camp_table");
        const int row = 2 * 20 + 8;
        DropRecorder target;
        target.setGeometry(700, 500, 80, 80);
        target.show();
        AddDropTarget(&target, kDragCamp);
        // Rows are 48 high with no heading offset, so y = 106 is the third row. Camps are numbered
        // from 1, giving camp 3.
        Drag(win->viewport(), QPoint(100, 2 * row + 10), QPoint(6, 0), &target);
        QCOMPARE(target.drops, (Drops{{kDataInfoKindCamp, 3}}));
        RemoveDropTarget(&target);
        // Eight rows end at 384, so y = 388 is just past the last camp.
        QTest::mouseDClick(win->viewport(), Qt::LeftButton, {}, QPoint(100, 8 * row + 4));
        QCOMPARE(OpenPopups(), 0);
        QTest::mouseDClick(win->viewport(), Qt::LeftButton, {}, QPoint(100, row + 4));
        QCoreApplication::processEvents();
        QVERIFY(FindDataInfoWin(kDataInfoKindCamp, 2));
        QVERIFY(IsCampListOpen());
        RedrawCampList();
        FrameRedrawCampList();
    }

    void historyTableFollowsNewEntriesAndScrollsToTheEnd()
    {
        auto* win = static_cast<HistListWin*>(Open(cmd::kHistoryTable, QRect(0, 0, 520, 300)));
        QVERIFY(win);
        QCOMPARE(win->View().count, 28);
        QCOMPARE(win->View().top, 0);
        Save(cmd::kHistoryTable, "history_table");
        AddHistoryEntry(kHistoryOccupied, 9, 2, 0);  // tells the table
        QCoreApplication::processEvents();
        QCOMPARE(win->View().count, 29);
        // The range ends where the last entry sits on the bottom line, so it is the count less the
        // rows that fit.
        QCOMPARE(win->verticalScrollBar()->maximum(), 29 - win->View().rowsFit);
        ScrollHistListEnd();
        QCoreApplication::processEvents();
        QCOMPARE(win->View().top, 29 - win->View().rowsFit);
        QCOMPARE(win->verticalScrollBar()->value(), win->View().top);
        Save(cmd::kHistoryTable, "history_table_end");
        QCOMPARE(win->SendUser(7, 0), 0);
    }

    void notifiersDoNothingWhileClosed()
    {
        RefreshHistList();
        ScrollHistListEnd();
        RepaintDivList();
        RefreshDivLists();
        RedrawCampList();
        FrameRedrawAreaList();
        FrameRedrawCampList();
        FrameCloseDivList();
        QCoreApplication::processEvents();
        QVERIFY(!IsAreaListOpen());
        QVERIFY(!IsCampListOpen());
        // An empty list shows that none of the calls opened a table; it relies on the cleanup of
        // the previous test having left no subwindow.
        QVERIFY(frame->Client()->subWindowList().isEmpty());
    }

    void fontChangeReopensTheseTablesInTheNewCell()
    {
        Open(cmd::kPilotTable, QRect(10, 20, 600, 300));
        Open(cmd::kCampTable, QRect(40, 60, 700, 400));
        Open(cmd::kHistoryTable, QRect(80, 90, 400, 250));
        ChangeListFont(0);
        // The windows are looked up again after the change, because pointers taken before a
        // reopening may no longer be valid.
        QCOMPARE(SubOf(PilotListWindow())->geometry(), QRect(10, 20, 600, 300));
        QCOMPARE(SubOf(CampListWindow())->geometry(), QRect(40, 60, 700, 400));
        QCOMPARE(SubOf(HistListWindow())->geometry(), QRect(80, 90, 400, 250));
        // Mode 0 has a cell 16 high against 20 in mode 2, so the reopened table really uses the
        // new font.
        QCOMPARE(static_cast<PilotListWin*>(PilotListWindow())->View()->Cell().height, 16);
        // A table that was closed before the change must not be opened by it.
        QVERIFY(!IsTableWindowOpen(cmd::kAreaTable));
        Save(cmd::kCampTable, "camp_table_small");
        ChangeListFont(2);
    }
};

// Supplies main with the Qt application object. The generated include below is needed because the
// class with Q_OBJECT is defined in a source file.
QTEST_MAIN(GameTablesWindowsTest)
#include "game_tables_windows_test.moc"
