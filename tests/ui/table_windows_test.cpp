// The table windows in the frame, offscreen: toggling by the command, opening maximised,
// the rectangle kept across closes, the font change reopening exactly the open tables, and
// the troop table's header, scrolling, codes and double click; each table grabbed as a PNG.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "tests/ui/map_frame_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "data/force_tables.h"
#include "data/game_block.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "rules/troop_command.h"
#include "shell/command_ids.h"
#include "shell/data_files.h"
#include "shell/list_font.h"
#include "shell/notify.h"
#include "shell/qt/alert_hook.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/toolkit.h"
#include "shell/settings.h"
#include "windows/battle_dialogs.h"
#include "windows/list_services.h"
#include "windows/qt/table_windows.h"
#include "windows/qt/troop_dump_window.h"
#include "windows/qt/troop_table_window.h"
#include "windows/qt/unit_table_window.h"
#include "windows/data_info_slots.h"
#include "windows/info_services.h"
#include "windows/qt/data_info_window.h"
#include "shell/qt/drag_drop.h"
#include "shell/drag_drop.h"
#include <QLineEdit>
#include <QPushButton>

namespace {

// Alert texts in the order they came. Nothing here empties the list, and initTestCase reads its
// first entry to say why no frame was made.
std::vector<std::string> alerts;
// Drops the first argument and copies the text into a string, since a view may not outlive the
// call.
void RecordAlert(std::string_view, std::string_view text) { alerts.emplace_back(text); }

int popupAnswer = 0;  ///< the item the next popup menu answers
// Ignores the widget and reads popupAnswer at the moment of the call, so a test sets the answer
// before the click that raises the popup.
int AnswerModal(QWidget&) { return popupAnswer; }

constexpr int kPlayer = 1;

// A table widget is the content of its sub window, so its parent is the QMdiSubWindow. Null for a
// closed table, and null when the parent is of another type.
QMdiSubWindow* SubOf(QWidget* w) { return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr; }

/// Troops 1..n of the player on the map with differing figures; n − 1 of another camp's too.
void MakeTroops(int n)
{
    TheGameState.playerCamp = kPlayer;
    // Clears the whole table, not just the first n, so that a troop placed by an earlier test,
    // such as Troops[45], cannot turn up in the next one's list.
    for (int i = 0; i < kTroopCount; ++i) Troops[i] = Troop{};
    for (int i = 0; i < n; ++i) {
        Troop& t = Troops[i];
        t.camp = kPlayer;
        t.unitType = uint16_t(1 + i % 20);
        t.flag = kTroopDeployed;
        t.mk = uint8_t(1 + i % 30);
        t.umax = 5;
        // Runs 5, 4, 3, 2, 1 and round again, so no troop is left without members.
        t.unum = int8_t(5 - i % 5);
        t.defHP = 20;
        // The members of one troop share a figure: 20, 15, 10 or 5 by i % 4. Troop 0 has all five
        // members at 20, which gives the damage sort a troop at 100 percent.
        for (int m = 0; m < t.unum; ++m) SetMemberHP(t, m, 20 - (i % 4) * 5);
        t.level = int8_t(i % 7);
        t.def_fuel = 100;
        // Stays within 1 to 100: i = 7 gives 100 - 91 = 9, and i = 8 gives 100 - 104 % 100 = 96.
        t.fuel = uint16_t(100 - (i * 13) % 100);
        t.df_mv_mx = 6;
        t.mv_mx = uint8_t(i % 7);
        t.df_at_mx = 2;
        t.at_mx = uint8_t(i % 3);
        // Up to 40 troops each get an x of their own, so no two share a cell.
        t.x = uint8_t(i % 40);
        t.y = uint8_t(i / 3);
        // Division numbers count from 1: the values 1 to 3 belong to Divisions[0] to Divisions[2],
        // named below.
        t.division = uint8_t(1 + i % 3);
        std::snprintf(TroopNames[i].name, sizeof TroopNames[i].name, "Troop %d", i + 1);
    }
    for (int d = 0; d < 3; ++d) std::snprintf(Divisions[d].name, sizeof Divisions[d].name, "Corps %d", d + 1);
    // Has to follow the loop, which assigns flag afresh; the |= keeps kTroopDeployed beside the
    // new bit.
    Troops[2].flag |= kTroopInGarrison;
    Troops[3].trcno = 1;
}

}  // namespace

// One frame serves the whole run, built in initTestCase and deleted in cleanupTestCase. What the
// tests change lives in globals (troops, list state, settings), so init puts those back before
// each test and cleanup closes the tables after it.
class TableWindowsTest : public QObject {
    Q_OBJECT

    DaRuWin* frame = nullptr;

    // Asks for the window afresh on each call, because a font change replaces it and a kept
    // pointer would then name the old one.
    QWidget* Troop() const { return TroopListWindow(); }
    TroopListWin* TroopWin() const { return static_cast<TroopListWin*>(TroopListWindow()); }

private Q_SLOTS:
    // The alert hook goes in before the frame is made, so that an alert raised on the way can be
    // shown as the failure text. When the check fails, the function returns before the modal hook
    // is set, and QTest skips the tests.
    void initTestCase()
    {
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        SetAlertHook(&RecordAlert);
        InstallFontSubstitutions();
        frame = map_frame::CreateTestFrame({}, {1000, 760});
        QVERIFY2(frame != nullptr, alerts.empty() ? "" : alerts.front().c_str());
        SetModalHook(&AnswerModal);
    }

    void cleanupTestCase()
    {
        // Deleting null is harmless, which covers a run where no frame was made.
        delete frame;
        frame = nullptr;
    }

    void init()
    {
        MakeTroops(40);
        TheTroopList = TroopListState{};
        TheSettings.fontMode = 2;
        // Comes after the font mode, which it follows; in mode 2 the tests expect a cell 8 wide.
        SetListCharCell();
        // The four numbers are left, top, right and bottom: a window opened from them measures 480
        // - 100 = 380 by 216 - 10 = 206.
        TheSettings.windows[kWinTroopList] = WindowRect{100, 10, 480, 216};
    }

    // Runs after a failed test too, so a table left open by an early return does not reach the
    // next one. The loop relies on the table commands being consecutive numbers from kUnitTable to
    // kHistoryTable.
    void cleanup()
    {
        for (int command = cmd::kUnitTable; command <= cmd::kHistoryTable; ++command) CloseTableWindow(command);
        frame->Client()->closeAllSubWindows();
        QCoreApplication::processEvents();
    }

    void commandTogglesAndClosesAMinimisedTable()
    {
        frame->OnCommand(cmd::kTroopTable);
        QVERIFY(IsTableWindowOpen(cmd::kTroopTable));
        frame->OnCommand(cmd::kTroopTable);
        QVERIFY(!IsTableWindowOpen(cmd::kTroopTable));
        // Third use of the command opens the table again, so that the next one meets it minimised:
        // it must close the table, not restore it.
        frame->OnCommand(cmd::kTroopTable);
        SubOf(Troop())->showMinimized();
        frame->OnCommand(cmd::kTroopTable);
        QVERIFY(!IsTableWindowOpen(cmd::kTroopTable));
    }

    void commandsOutsideTheTablesOpenNothing()
    {
        // The numbers just outside both ends of the command range, where an off-by-one in the
        // bounds would show.
        OpenTableWindow(cmd::kUnitTable - 1);
        OpenTableWindow(cmd::kHistoryTable + 1);
        QVERIFY(frame->Client()->subWindowList().isEmpty());
        PostTableWindow(cmd::kHistoryTable + 1, 0, 0);
        QVERIFY(!IsTableWindowOpen(99));
    }

    void opensMaximisedWhenTheActiveChildIs()
    {
        // The sub window takes over the plain widget and the area takes over the sub window, so
        // nothing is deleted by hand.
        auto* other = frame->Client()->addSubWindow(new QWidget);
        other->showMaximized();
        // The new table takes its state from the active child, so the maximised one is made active
        // explicitly.
        frame->Client()->setActiveSubWindow(other);
        OpenTableWindow(cmd::kTroopTable);
        QVERIFY(SubOf(Troop())->isMaximized());
        CloseTableWindow(cmd::kTroopTable);
        // Closed while maximised: the rectangle stays the one it had.
        QCOMPARE(TheSettings.windows[kWinTroopList], (WindowRect{100, 10, 480, 216}));
    }

    void rectangleRoundTrip()
    {
        OpenTableWindow(cmd::kTroopTable);
        QMdiSubWindow* sub = SubOf(Troop());
        QCOMPARE(sub->geometry(), QRect(100, 10, 380, 206));
        // Lets pending layout and paint events run, so that the picture and the bars' visibility
        // are those of the settled window.
        QCoreApplication::processEvents();
        QVERIFY(sub->grab().save(OutputDir() + "/troop_table_default.png"));
        // The bars show as their ranges say from the first opening on.
        QVERIFY(TroopWin()->horizontalScrollBar()->isVisible());
        QVERIFY(TroopWin()->verticalScrollBar()->isVisible());
        // Position and size go in here, while the settings keep edges: 60 + 420 = 480 and 50 + 300
        // = 350 are the right and bottom expected after closing.
        sub->setGeometry(60, 50, 420, 300);
        CloseTableWindow(cmd::kTroopTable);
        QCOMPARE(TheSettings.windows[kWinTroopList], (WindowRect{60, 50, 480, 350}));
        OpenTableWindow(cmd::kTroopTable);
        QCOMPARE(SubOf(Troop())->geometry(), QRect(60, 50, 420, 300));
        // Closing a minimised table must not store the small rectangle of its minimised state, so
        // the settings still hold the edges from before.
        SubOf(Troop())->showMinimized();
        CloseTableWindow(cmd::kTroopTable);
        QCOMPARE(TheSettings.windows[kWinTroopList], (WindowRect{60, 50, 480, 350}));
    }

    void fontChangeReopensTheOpenTablesInPlaceInTheNewCell()
    {
        OpenTableWindow(cmd::kTroopTable);
        SubOf(Troop())->setGeometry(30, 40, 500, 320);
        // Kept for comparison alone. The font change replaces the window, so this pointer must not
        // be followed afterwards.
        QWidget* before = Troop();
        QCOMPARE(TroopWin()->Cell().width, 8);
        ChangeListFont(0);
        QVERIFY(Troop() && Troop() != before);
        // The rectangle was set on the live window and never stored by a close of the test's own,
        // so the font change itself has to carry it over.
        QCOMPARE(SubOf(Troop())->geometry(), QRect(30, 40, 500, 320));
        QCOMPARE(TroopWin()->Cell().width, 6);
        QCOMPARE(TroopWin()->Cell().height, 16);
        QCoreApplication::processEvents();
        QVERIFY(SubOf(Troop())->grab().save(OutputDir() + "/troop_table_small.png"));
        QVERIFY(!IsTableWindowOpen(cmd::kUnitTable));  // closed ones stay closed
        CloseTableWindow(cmd::kTroopTable);
        // With the table closed, the change back to mode 2 must not bring it up.
        ChangeListFont(2);
        QVERIFY(!IsTableWindowOpen(cmd::kTroopTable));
    }

    void troopTableHeaderScrollAndCodes()
    {
        OpenTableWindow(cmd::kTroopTable);
        TroopListWin* win = TroopWin();
        // Wide enough that the header buttons clicked below lie inside the window.
        SubOf(win)->resize(900, 400);
        QCoreApplication::processEvents();
        QCOMPARE(TheTroopList.count, 40);
        QCOMPARE(win->Button(0)->geometry(), QRect(4, 2, 16, 20));
        // "被害": the least damaged first.
        QTest::mouseClick(win->Button(4), Qt::LeftButton);
        QCOMPARE(TheTroopList.key, 4);
        // Rows hold troop numbers counted from 1, so the index into Troops is one less.
        const int first = TheTroopList.rows[0];
        QCOMPARE(TroopHealthPercent(Troops[first - 1]), 100);
        // "行動" sorts nothing.
        QTest::mouseClick(win->Button(7), Qt::LeftButton);
        QCOMPARE(TheTroopList.key, 4);
        // The name button's popup and "搭載" acting as "兵器名".
        popupAnswer = 111;
        // The popup answers 111, which switches the name column to kind 1 and changes the button's
        // caption with it.
        QTest::mouseClick(win->Button(1), Qt::LeftButton);
        QCOMPARE(TheTroopList.nameKind, 1);
        QCOMPARE(win->Button(1)->text(), QString::fromUtf8("部隊名"));
        // The answer is a global that cleanup leaves alone, so it goes back to 0 as soon as the
        // popup is done with.
        popupAnswer = 0;
        QTest::mouseClick(win->Button(10), Qt::LeftButton);
        QCOMPARE(TheTroopList.nameKind, 0);
        // One step right hides "機数" and moves "Lv" into its place.
        const QRect membersButton = win->Button(2)->geometry();
        win->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(TheTroopList.firstColumn, 1);
        // A column scrolled away keeps its button, which is moved above the header to y -50, so
        // the test looks at the position and not at the visibility.
        QCOMPARE(win->Button(2)->y(), -50);
        QCOMPARE(win->Button(3)->x(), membersButton.x());
        QVERIFY(SubOf(win)->grab().save(OutputDir() + "/troop_table_scrolled.png"));
        // Back to the first column, so that the later steps and the last picture show the whole
        // header.
        win->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        // Rebuild by the notifier: a troop leaving the map leaves the list.
        Troops[0].flag = 0;
        // Code -2 asks for a rebuild: troop 1 has lost its deployed flag, so 40 rows become 39.
        NotifyTroopList(-2);
        QCoreApplication::processEvents();
        QCOMPARE(TheTroopList.count, 39);
        // A re-sort takes the new count too, so a troop placed since the rebuild is listed.
        Troops[45].camp = kPlayer;
        Troops[45].unitType = 1;
        Troops[45].flag = kTroopDeployed;
        // Code -1 asks for a re-sort. Index 45 lies beyond the 40 troops made by init, so the row
        // that appears can be told by its number, 46.
        NotifyTroopList(-1);
        QCoreApplication::processEvents();
        QCOMPARE(TheTroopList.count, 40);
        // The count alone could be right with a wrong row in it, so the new troop's number is
        // looked for and must occur exactly once.
        QVERIFY(std::count(TheTroopList.rows.begin(), TheTroopList.rows.end(), 46) == 1);
        RefreshPilotLists(7);
        QCoreApplication::processEvents();
        QVERIFY(SubOf(win)->grab().save(OutputDir() + "/troop_table.png"));
    }

    void troopTableDoubleClickPicksTheRowsTroop()
    {
        OpenTableWindow(cmd::kTroopTable);
        TroopListWin* win = TroopWin();
        QCoreApplication::processEvents();
        const int h = win->Cell().height;
        const int picked = TheTroopList.rows[1];
        // The sort decides which troop is in row 1, and it may have no attacks left or be in a
        // garrison. Both are set here, so the pick does not hang on the order.
        Troops[picked - 1].at_mx = 2;
        Troops[picked - 1].flag = kTroopDeployed;
        TheTroopCommand = TroopCommand{};
        TheTroopCommand.troop = kNoTroop;
        // The band selects nothing.
        QTest::mouseDClick(win->viewport(), Qt::LeftButton, {}, QPoint(300, h));
        // The header band covers y 0 to H + 3, so a click at y H is still inside it.
        QCOMPARE(int(TheTroopCommand.troop), kNoTroop);
        // Row 1 lies from y 2(H + 4).
        QTest::mouseDClick(win->viewport(), Qt::LeftButton, {}, QPoint(300, 2 * (h + 4) + 3));
        // The command holds an index from 0 while the row holds a number from 1, hence picked - 1.
        QCOMPARE(int(TheTroopCommand.troop), picked - 1);
        // The pick is global state that init does not reset, so it is undone here.
        TheTroopCommand.troop = kNoTroop;
        TheTroopCommand.moveState = kMoveIdle;
    }

    void unitTableHeaderFilterAndScroll()
    {
        OpenTableWindow(cmd::kUnitTable);
        auto* unitFrame = static_cast<UnitListFrame*>(UnitListWindow());
        QVERIFY(unitFrame);
        SubOf(unitFrame)->resize(980, 420);
        QCoreApplication::processEvents();
        UnitView* view = unitFrame->View();
        QCOMPARE(view->objectName(), QString("UnitView"));
        // The list is a widget of its own below the header band, so its rows start at y 0 of its
        // viewport, unlike those of the troop table.
        QCOMPARE(view->y(), CharCell.height + 5);
        QVERIFY(TheUnitList.count > 0);
        // "ドイツ系" from the filter popup: only series 4, in unit-type order.
        popupAnswer = 204;
        // Answer 204 selects filter 4, and kUnitFilterAll further down brings the filter back to
        // 0.
        QTest::mouseClick(unitFrame->Button(2), Qt::LeftButton);
        popupAnswer = 0;
        QCOMPARE(TheUnitList.filter, 4);
        // Without this check an empty list would pass the loop below unseen.
        QVERIFY(TheUnitList.count > 0);
        for (int r = 0; r < TheUnitList.count; ++r) QCOMPARE(int(UnitIndexes[TheUnitList.rows[size_t(r)] - 1].series), 4);
        QVERIFY(SubOf(unitFrame)->grab().save(OutputDir() + "/unit_table_german.png"));
        popupAnswer = kUnitFilterAll;
        QTest::mouseClick(unitFrame->Button(2), Qt::LeftButton);
        popupAnswer = 0;
        QCOMPARE(TheUnitList.filter, 0);
        // "装甲" sorts by armour.
        QTest::mouseClick(unitFrame->Button(6), Qt::LeftButton);
        QVERIFY(SubOf(unitFrame)->grab().save(OutputDir() + "/unit_table.png"));
        // Three steps right hide "国", "移動" and "燃料" with their buttons.
        const int flagX = unitFrame->Button(2)->x();
        // The scroll bar belongs to the inner view and the buttons to the frame around it, so this
        // also shows that the header follows the view.
        for (int i = 0; i < 3; ++i) view->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(TheUnitList.firstColumn, 3);
        for (int c = 2; c <= 4; ++c) QCOMPARE(unitFrame->Button(c)->y(), -50);
        QCOMPARE(unitFrame->Button(5)->x(), flagX);
        // The button of column 1 stays in the header however far the columns are scrolled.
        QCOMPARE(unitFrame->Button(1)->y(), 2);
        QVERIFY(SubOf(unitFrame)->grab().save(OutputDir() + "/unit_table_scrolled.png"));
        // Code 2 by the notifier repaints, open or closed.
        RefreshUnitList();
        QCoreApplication::processEvents();
        CloseTableWindow(cmd::kUnitTable);
        // After the close the list has given up its block, and a refresh must not fill it again.
        RefreshUnitList();
        QVERIFY(TheUnitList.block.empty());
        QCOMPARE(TheUnitList.filter, 0);
    }

    void unitTableDragsAndDoubleClicks()
    {
        OpenTableWindow(cmd::kUnitTable);
        auto* unitFrame = static_cast<UnitListFrame*>(UnitListWindow());
        // Keeps the table clear of the two drop targets, which start at x 700, so a release over a
        // target is outside the list.
        SubOf(unitFrame)->setGeometry(0, 0, 600, 300);
        QCoreApplication::processEvents();
        QWidget* list = unitFrame->View()->viewport();
        // The distance from one row to the next. Row 1 starts at y h, and rowOne below lies 5
        // pixels into it.
        const int h = CharCell.height + 4;
        const int firstUnit = TheUnitList.rows[1];
        DropRecorder target, refusing;
        target.setGeometry(700, 500, 80, 80);
        refusing.setGeometry(800, 500, 80, 80);
        target.show();
        refusing.show();
        // Each target is registered with the one kind it accepts. The rows carry unit types, so
        // the one registered for pilots must be passed over.
        AddDropTarget(&target, kDragUnitType);
        AddDropTarget(&refusing, kDragPilot);
        const auto drag = [&](QPoint from, QPoint by, QWidget* onto) {
            QTest::mousePress(list, Qt::LeftButton, {}, from);
            // The move is built by hand so that it carries the held left button, which tells a
            // drag from plain hovering.
            QMouseEvent move(QEvent::MouseMove, QPointF(from + by), list->mapToGlobal(QPointF(from + by)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(list, &move);
            // The list was pressed, so it also gets the release, at the middle of the 80 by 80
            // target converted into the list's own coordinates.
            QTest::mouseRelease(list, Qt::LeftButton, {}, list->mapFromGlobal(onto->mapToGlobal(QPoint(40, 40))));
            QCoreApplication::processEvents();
        };
        const QPoint rowOne(200, h + 5);
        drag(rowOne, QPoint(4, 2), &target);  // within the slack: no drag
        QVERIFY(target.drops.empty());
        drag(rowOne, QPoint(5, 0), &refusing);
        QVERIFY(refusing.drops.empty());
        // Three pixels down are enough to start a drag, while the 4 across and 2 down tried above
        // are not.
        drag(rowOne, QPoint(0, 3), &target);
        // Exactly one drop in the whole record, so the short move before it left nothing behind
        // either.
        QCOMPARE(target.drops, (std::vector<std::pair<int, int>>{{kDataInfoKindUnitType, firstUnit}}));
        // The targets are locals of this function, so they are taken off the list before they go
        // out of scope.
        RemoveDropTarget(&target);
        RemoveDropTarget(&refusing);
        // A double click opens the row's popup; below the last row nothing.
        QTest::mouseDClick(list, Qt::LeftButton, {}, rowOne);
        QVERIFY(FindDataInfoWin(kDataInfoKindUnitType, firstUnit));
        CloseAllDataInfo();
        TheUnitList.filter = 4;
        // Setting the filter alone does not change the rows; this command lists them again with
        // it.
        unitFrame->View()->Command(kUnitBySeries);
        QTest::mouseDClick(list, Qt::LeftButton, {}, QPoint(200, list->height() - 2));
        int popups = 0;
        for (int slot = 0; slot < kDataInfoSlots; ++slot) popups += DataInfoWinAt(slot) ? 1 : 0;
        // The click's row is its y divided by the row height. With h = 20 and y = 240 it is row
        // 12, so a list of 12 units (rows 0 to 11) opens nothing and one of 13 opens one popup.
        QCOMPARE(popups, TheUnitList.count > (list->height() - 2) / h ? 1 : 0);
        CloseAllDataInfo();
        TheUnitList.filter = 0;
        QCoreApplication::processEvents();
    }

    void fontChangeKeepsBothTablesInTheirOrder()
    {
        OpenTableWindow(cmd::kTroopTable);
        OpenTableWindow(cmd::kUnitTable);
        SubOf(UnitListWindow())->setGeometry(10, 300, 600, 250);
        ChangeListFont(1);
        QVERIFY(IsTableWindowOpen(cmd::kTroopTable) && IsTableWindowOpen(cmd::kUnitTable));
        // Reopened in the change's order: the unit-type table before the troop table.
        const auto children = frame->Client()->subWindowList(QMdiArea::CreationOrder);
        // Checked before the children are indexed, since a missing table would make the second
        // index run past the end.
        QCOMPARE(children.size(), 2);
        QCOMPARE(children[0]->widget(), UnitListWindow());
        QCOMPARE(children[1]->widget(), Troop());
        QCOMPARE(SubOf(UnitListWindow())->geometry(), QRect(10, 300, 600, 250));
        QCOMPARE(static_cast<UnitListFrame*>(UnitListWindow())->View()->Cell().height, 18);
        ChangeListFont(2);
    }

    void troopDumpShowsTheTroopTypedOrPicked()
    {
        // Index 11 is the troop typed as "12" below, as the dump counts troops from 1.
        Troops[11].unitType = 3;
        Troops[11].umax = 5;
        // The dump remembers its last troop across closes, so the test starts it from none.
        SetTroopTestShown(0);
        OpenTroopTest();
        TroopTestWin* dump = TroopTestWindow();
        // It has the frame as its parent and is still a top-level window, not a child of the table
        // area.
        QVERIFY(dump && dump->isWindow());
        QCOMPARE(dump->parentWidget(), static_cast<QWidget*>(frame));
        QCOMPARE(dump->windowTitle(), QString::fromUtf8("部隊情報テストウインドウ"));
        QCOMPARE(dump->Edit()->geometry(), QRect(0, 200, 40, 16));
        QCOMPARE(dump->GoButton()->geometry(), QRect(60, 200, 40, 16));
        QCOMPARE(TroopTestShown(), 0);
        const auto type = [&](const char* text) {
            dump->Edit()->setText(QString::fromUtf8(text));
            QTest::mouseClick(dump->GoButton(), Qt::LeftButton);
        };
        type("12");
        QCOMPARE(TroopTestShown(), 12);
        QVERIFY(dump->grab().save(OutputDir() + "/troop_dump.png"));
        // Zero and text that is no number are ignored, so the troop shown before stays.
        type("0");
        QCOMPARE(TroopTestShown(), 12);
        type("ab");
        QCOMPARE(TroopTestShown(), 12);
        ShowTroopTest(7);  // a troop picked on the view map
        QCOMPARE(TroopTestShown(), 7);
        dump->close();
        // Closing only schedules the deletion. Sending the deferred deletes carries it out now, so
        // that the window counts as gone in the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!TroopTestWindow());
        ShowTroopTest(9);  // closed: nothing follows
        frame->OnCommand(cmd::kTroopTest);
        QVERIFY(TroopTestWindow());
        QCOMPARE(TroopTestShown(), 7);  // reopened on the last troop
        TroopTestWindow()->close();
        // cleanup closes the tables and the sub windows but not this top-level window, so the test
        // removes it itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void notifiersDoNothingWhileClosed()
    {
        NotifyTroopList(-2);
        RefreshPilotLists(0);
        // Closing a list that is not open answers 0 and opens nothing.
        QCOMPARE(FrameCloseTroopList(), 0);
        QVERIFY(!IsTableWindowOpen(cmd::kTroopTable));
    }
};

QTEST_MAIN(TableWindowsTest)
#include "table_windows_test.moc"
