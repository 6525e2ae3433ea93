// The data-info popups on the bundled campaign: raising a shown object, the blank popup
// giving way, pages, a change of kind, closing all, the slot limit, and a grab of each kind
// kept as test output.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "tests/ui/map_frame_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "data/area_summaries.h"
#include "data/game_block.h"
#include "data/game_files.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <string>
#include <vector>

#include "shell/data_files.h"
#include "shell/qt/alert_hook.h"
#include "shell/qt/drag_drop.h"
#include "shell/qt/frame.h"
#include "windows/data_info_slots.h"
#include "windows/info_services.h"
#include "windows/battle_dialogs.h"
#include "windows/list_services.h"
#include "windows/qt/data_info_window.h"
#include "windows/qt/sub_troop_window.h"
#include "shell/qt/context_menu_substitute.h"
#include "shell/qt/modal_loop.h"
#include "shell/settings.h"
#include "data/alliances.h"
#include "data/force_tables.h"

namespace {

// Alert texts collected by RecordAlert, so that initTestCase can give the first one as the reason
// when the frame was not created.
std::vector<std::string> alerts;
void RecordAlert(std::string_view, std::string_view text) { alerts.emplace_back(text); }

/// Context menus answered with nothing chosen.
int AnswerModal(QWidget&) { return 0; }

// Counts the slots that hold a window. Closing finishes through the event queue, so callers
// process events before they rely on the number.
int OpenPopups()
{
    int n = 0;
    for (int s = 0; s < kDataInfoSlots; ++s) n += DataInfoWinAt(s) ? 1 : 0;
    return n;
}

/// A ten-member troop with five weapons on unit type 1, seen by the player.
void MakeTroop()
{
    Troop& t = Troops[0];
    // Clears everything the loaded campaign had in this record, so fields not set below are at
    // their defaults.
    t = Troop{};
    t.unitType = 1;
    t.camp = 1;
    t.division = 1;
    t.pilot = 1;
    t.look = 1;
    t.umax = 10;
    t.unum = 10;
    t.at_mx = 2;
    t.df_at_mx = 3;
    t.mv_mx = 5;
    t.df_mv_mx = 8;
    t.fuel = 60;
    t.def_fuel = 100;
    t.exp = 120;
    t.level = 3;
    t.antiMissile = 1;
    // The members get different hit points, 10 to 19, and the weapon slots on the next line
    // different weapon numbers from 3 up, so a mixed-up index shows in the pictures.
    for (int m = 0; m < 10; ++m) SetMemberHP(t, m, 10 + m);
    for (int s = 0; s < kWeaponSlots; ++s) t.b[s] = uint8_t(3 + s);
    std::memcpy(TroopNames[0].name, "Alpha", 5);
    Pilots[1].skills = 0x3F;
    // The mask and the troop's look value share bit 0, which is what makes the troop visible to
    // the player.
    PlayerSideMaskWork = 1;
}

}  // namespace

// One frame serves all the tests, while the campaign is loaded again before each and the popups
// are closed after each. The selected-troop panel is not covered by that cleanup, so a test that
// opens it also closes it.
class InfoWindowsTest : public QObject {
    Q_OBJECT

    DaRuWin* frame = nullptr;

private Q_SLOTS:
    // The alert hook goes in before the frame is created, so that a failure there leaves its text
    // in alerts. The modal hook answers the context menus, which would otherwise wait for a user.
    void initTestCase()
    {
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        SetAlertHook(&RecordAlert);
        frame = map_frame::CreateTestFrame();
        QVERIFY2(frame != nullptr, alerts.empty() ? "" : alerts.front().c_str());
        SetModalHook(&AnswerModal);
    }

    void cleanupTestCase()
    {
        delete frame;
        frame = nullptr;
    }

    // Loading the map again undoes what MakeTroop and the tests wrote into the game tables. The
    // building counts are made from the loaded data, so they come second.
    void init()
    {
        QVERIFY(LoadMapFile(GetProgramFilePath("korvalis.q7m")) == 1);
        CountAreaBuildings();
    }

    // Events are processed before the count because closing is not finished when the call returns.
    // A popup left over fails the test that opened it, not the next one.
    void cleanup()
    {
        CloseAllDataInfo();
        QCoreApplication::processEvents();
        QCOMPARE(OpenPopups(), 0);
    }

    // Walks the panel through its life: opening, showing a troop, the wide commander view with its
    // pages, clearing, and the position stored at the close.
    void panelFollowsTheTroopAndKeepsItsSize()
    {
        MakeTroop();
        TheSettings.windows[kWinSelTroop] = WindowRect{30, 40, 300, 300};
        SubTroopWin* win = OpenSubTroopWin();
        QVERIFY(win);
        // The stored rectangle ends in 300, 300, yet the panel opens at its own fixed size.
        QCOMPARE(win->size(), QSize(240, 236));
        ShowSubTroop(0, 0);
        QCoreApplication::processEvents();
        QCOMPARE(win->windowTitle(), QString("Alpha"));
        // The state holds the troop's number counted from one, so troop index 0 gives 1.
        QCOMPARE(TheSubTroopState().word, 1);
        QVERIFY(!win->close());  // the player cannot close it
        QVERIFY(win->isVisible());
        win->Menu()->Run(QPoint(0, 0));  // answered below by the modal hook
        win->ToggleCommanderView();
        // The commander view widens the panel from 240 to 350 and leaves the height alone.
        QCOMPARE(win->size(), QSize(350, 236));
        const char* names[] = {"main", "page_a", "page_b", "page_c"};
        std::vector<int> pages;
        // The page is rendered before the click, so the names stand for pages 0 to 3, while the
        // recorded numbers are those after the click: 1, 2, 3 and back to 0.
        for (int press = 0; press < 4; ++press) {
            QVERIFY(win->RenderPage().save(OutputDir() + QString("/sub_troop_%1.png").arg(names[press])));
            QTest::mouseClick(win->PageButton(), Qt::LeftButton);
            pages.push_back(TheSubTroopState().page);
        }
        QCOMPARE(pages, (std::vector<int>{1, 2, 3, 0}));
        win->ToggleCommanderView();
        QVERIFY(win->RenderPage().save(OutputDir() + "/sub_troop_plain.png"));
        QCOMPARE(win->size(), QSize(240, 236));
        ClearSubTroop();
        QCoreApplication::processEvents();
        QCOMPARE(win->windowTitle(), QString("選択部隊"));
        win->move(50, 60);
        CloseSubTroopWin();
        // Stored at the close, before the settings file is written.
        QCOMPARE(TheSettings.windows[kWinSelTroop].left, 50);
        QCOMPARE(TheSettings.windows[kWinSelTroop].top, 60);
        QCoreApplication::processEvents();
        // processEvents leaves deferred deletions pending when called outside an event loop, so
        // they are delivered explicitly. Without this the window could still exist at the next
        // check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!SubTroopWindow());
    }

    // The part of the panel under the pointer decides which object opens: the corner at 10, 10 is
    // the camp flag, and MakeTroop put the troop in camp 1.
    void panelDoubleClickOpensAPopup()
    {
        MakeTroop();
        SubTroopWin* win = OpenSubTroopWin();
        ShowSubTroop(0, 1);
        QCoreApplication::processEvents();
        QTest::mouseDClick(win, Qt::LeftButton, {}, QPoint(10, 10));
        QCoreApplication::processEvents();
        QVERIFY(FindDataInfoWin(kDataInfoKindCamp, 1));
        // The point at x 300 exists in the 350-wide commander view but not in the 240-wide plain
        // panel. No result is checked; a popup it opens is closed by cleanup.
        QTest::mouseDClick(win, Qt::LeftButton, {}, QPoint(300, 10));
        QCoreApplication::processEvents();
        CloseSubTroopWin();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Drags two objects out of the panel, one to a registered target and one to the bare
    // workspace.
    void panelDragsReachATargetAndTheWorkspace()
    {
        MakeTroop();
        SubTroopWin* win = OpenSubTroopWin();
        win->move(0, 0);
        ShowSubTroop(0, 1);
        QCoreApplication::processEvents();
        DropRecorder target;
        target.setGeometry(600, 400, 100, 100);
        target.show();
        AddDropTarget(&target, 0xFFFF);
        // Press and release both go to the panel, which started the drag, so the target's point is
        // converted into the panel's coordinates by way of the screen. It may lie far outside the
        // panel.
        const QPoint onTarget = win->mapFromGlobal(target.mapToGlobal(QPoint(50, 50)));
        QTest::mousePress(win, Qt::LeftButton, {}, QPoint(10, 10));  // the camp flag
        QTest::mouseRelease(win, Qt::LeftButton, {}, onTarget);
        QCoreApplication::processEvents();
        QCOMPARE(target.drops, (std::vector<std::pair<int, int>>{{kDataInfoKindCamp, 1}}));
        // The recorder is a local object, so it is taken off the target list before it goes out of
        // scope, and hidden so that it cannot catch the second drop.
        RemoveDropTarget(&target);
        target.hide();
        // Released on the frame's workspace: a popup opens there and takes the object.
        const QPoint onFrame = win->mapFromGlobal(frame->mapToGlobal(QPoint(frame->width() / 2, frame->height() / 2)));
        QTest::mousePress(win, Qt::LeftButton, {}, QPoint(40, 10));  // the unit-type name
        QTest::mouseRelease(win, Qt::LeftButton, {}, onFrame);
        QCoreApplication::processEvents();
        QVERIFY(FindDataInfoWin(kDataInfoKindUnitType, 1));
        CloseSubTroopWin();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A second request for an object already shown must return the same window and take no further
    // slot.
    void sameDivisionTwiceRaisesTheFirst()
    {
        DataInfoWin* first = OpenDataInfoWin(nullptr, kDataInfoKindDivision, 1);
        QVERIFY(first);
        QCoreApplication::processEvents();
        QCOMPARE(first->windowTitle(), QString("INFO:軍団データ"));
        QCOMPARE(OpenDataInfoWin(nullptr, kDataInfoKindDivision, 1), first);
        QCOMPARE(OpenPopups(), 1);
    }

    void shownObjectDroppedOnTheWorkspaceLeavesNoBlankPopup()
    {
        DataInfoWin* shown = OpenDataInfoWin(nullptr, kDataInfoKindCamp, 2);
        QCoreApplication::processEvents();
        // Kind 0 with index 0 opens a popup that shows nothing yet.
        DataInfoWin* blank = OpenDataInfoWin(nullptr, 0, 0);
        QVERIFY(blank && blank != shown);
        QCOMPARE(blank->windowTitle(), QString("汎用データ"));
        // The drop returns 0 because camp 2 is already on show elsewhere. The blank popup then
        // closes, leaving the first one in its slot.
        QCOMPARE(plat::SendDrop(blank, kDataInfoKindCamp, 2), 0);
        QCoreApplication::processEvents();
        QCOMPARE(OpenPopups(), 1);
        QCOMPARE(DataInfoWinAt(shown->Slot()), shown);
    }

    // A unit type has three pages, so four presses give 1, 2, 0, 1. The drop after that arrives
    // while page 1 is showing.
    void unitTypePagesCycleAndACampDropChangesTheKind()
    {
        DataInfoWin* popup = OpenDataInfoWin(nullptr, kDataInfoKindUnitType, 1);
        QCoreApplication::processEvents();
        QCOMPARE(popup->size(), QSize(240, 236));
        QPushButton* button = popup->PageButton();
        QVERIFY(button && button->isVisible());
        // The button is 20 pixels square and ends 4 short of the right and bottom edges: 216 + 20
        // = 236 of 240, and 212 + 20 = 232 of 236.
        QCOMPARE(button->geometry(), QRect(216, 212, 20, 20));
        std::vector<int> pages;
        for (int press = 0; press < 4; ++press) {
            QTest::mouseClick(button, Qt::LeftButton);
            pages.push_back(DataInfoSlotAt(popup->Slot()).page);
        }
        QCOMPARE(pages, (std::vector<int>{1, 2, 0, 1}));
        const QPoint corner = popup->pos();
        // The popup takes the new kind in place: the corner stays, the width changes, and the page
        // button disappears.
        QCOMPARE(plat::SendDrop(popup, kDataInfoKindCamp, 1), 1);
        QCOMPARE(popup->windowTitle(), QString("INFO:陣営データ"));
        QCOMPARE(popup->pos(), corner);
        QVERIFY(popup->width() != 240);
        QVERIFY(!button->isVisible());
        QCOMPARE(plat::SendDrop(popup, kDataInfoKindHex, 5), 0);  // kind 2 changes nothing
        QCOMPARE(popup->windowTitle(), QString("INFO:陣営データ"));
    }

    // Each popup shows a different area, because a repeated one would raise the first window
    // instead of filling a slot.
    void sixteenPopupsAndCloseAll()
    {
        for (int area = 0; area < kDataInfoSlots; ++area)
            QVERIFY(OpenDataInfoWin(nullptr, kDataInfoKindArea, area));
        // Area 20 is not among those opened, so the refusal comes from the full slots and not from
        // a duplicate.
        QVERIFY(!OpenDataInfoWin(nullptr, kDataInfoKindArea, 20));
        QCOMPARE(OpenPopups(), kDataInfoSlots);
        CloseAllDataInfo();
        QCoreApplication::processEvents();
        QCOMPARE(OpenPopups(), 0);
        // With every popup closed the first slot is free again. It is taken without a window, so
        // no closing would release it and the next line does so by hand.
        QCOMPARE(TakeDataInfoSlot(), 0);
        FreeDataInfoSlot(0);
    }

    // Opens one popup for each table row and saves its pages. The popups stay open together until
    // cleanup, which six can do within the slot limit.
    void grabsOfEachKind()
    {
        struct Shot {
            int kind, index;
            const char* name;
        };
        const Shot shots[] = {
            {kDataInfoKindArea, 9, "area"},   {kDataInfoKindCamp, 1, "camp"},     {kDataInfoKindDivision, 1, "division"},
            {kDataInfoKindPilot, 1, "pilot"}, {kDataInfoKindWeapon, 1, "weapon"}, {kDataInfoKindUnitType, 1, "unit_type"},
        };
        for (const Shot& shot : shots) {
            DataInfoWin* popup = OpenDataInfoWin(nullptr, shot.kind, shot.index);
            QCoreApplication::processEvents();
            const int pages = shot.kind == kDataInfoKindUnitType ? 3 : 1;
            for (int page = 0; page < pages; ++page) {
                // The page is rendered before NextPage, so the number in the file name is the page
                // shown. A null image is caught first, which keeps a failed rendering apart from a
                // failed save.
                const QImage image = popup->RenderPage();
                QVERIFY(!image.isNull());
                QVERIFY(image.save(OutputDir() + QString("/data_info_%1_%2.png").arg(shot.name).arg(page)));
                popup->NextPage();
            }
        }
    }
};

QTEST_MAIN(InfoWindowsTest)
#include "info_windows_test.moc"
