// The view map window in the frame: opening and closing, commands, scrolling that draws the
// same as a full redraw, the mouse, drops, bursts, the services, and a screenshot per size.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "tests/ui/map_frame_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/view_battle_fixture.h"

#include "rules/deployment.h"
#include "rules/fight_slots.h"
#include "rules/troop_command.h"

#include <QApplication>
#include <QListWidget>
#include <QDir>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <vector>

#include "display/battle_displays.h"
#include "display/qt/view_map_window.h"
#include "display/resource_libraries.h"
#include "display/view_map_services.h"
#include "shell/command_ids.h"
#include "shell/command_state.h"
#include "shell/data_files.h"
#include "shell/notify.h"
#include "shell/qt/alert_hook.h"
#include "shell/qt/frame.h"
#include "shell/qt/report_dialog.h"
#include "plat/qt/screen_overlay.h"
#include "shell/message_box.h"

using namespace view_fixture;

namespace {

// Opens the view map over the hand-made battle and checks drawing by comparison: Shown copies what
// the window holds, FullAtOrigin draws the same origin afresh, and the two must match pixel for
// pixel. init rebuilds the battle and the frame and puts the recorder in the HQ map's place, so
// messages meant for that map can be read back. Each test calls Open itself, because the window
// takes its size and place from the settings. Scrolling only leaves a request behind, so tests
// apply it or wait for it before they compare pictures.
void IgnoreAlert(std::string_view, std::string_view) {}

/// Closes a report dialog just after its first tick.
void CloseAfterOneTick(ReportDialog* dialog) { QTimer::singleShot(1100, dialog, &QDialog::accept); }

/// Stands in for the HQ map: records the codes it gets.
class RecordingMap : public QObject, public plat::UserReceiver {
public:
    // Keeps the codes in order of arrival, so a test can look at the last one. The value is cut to
    // 32 bits, which is how the tests compare it with PackHex.
    int SendUser(int code, std::intptr_t lParam) override
    {
        codes.push_back({code, uint32_t(lParam)});
        return 1;
    }
    struct Code {
        int code;
        uint32_t lParam;
    };
    std::vector<Code> codes;
};

/// The part of the picture the window shows: rows I .. I + h, columns 0 .. w.
QImage Shown(const ViewWin& view)
{
    // The picture is larger than the visible area and starts inset rows above it, so the copy
    // skips those rows.
    const QSize area = view.MapAreaSize();
    return view.Picture().copy(0, view.Metrics().inset, area.width(), area.height());
}

/// A full redraw at the view's origin, the shown part.
QImage FullAtOrigin(const ViewWin& view)
{
    // Uses the view's own picture size, hex set and counts, so a difference can only come from how
    // the window built its picture. The view itself is not touched.
    QImage picture(view.Picture().size(), QImage::Format_RGB32);
    RedrawViewPicture(picture, view.HexSet(), view.Origin(), view.Counts());
    const QSize area = view.MapAreaSize();
    return picture.copy(0, view.Metrics().inset, area.width(), area.height());
}

}  // namespace

class ViewMapTest : public QObject {
    Q_OBJECT

private:
    DaRuWin* frame = nullptr;
    RecordingMap hq;

    ViewWin* Open(int size = 1)
    {
        // After the frame read its settings.
        TheSettings.viewX = 0;
        TheSettings.viewY = 0;
        TheSettings.viewFlags = kViewRealHexes | kViewHexFrames;
        // The size is an index from 0 to kViewHexSizes - 1, not a width in pixels.
        TheSettings.viewHexSize = uint8_t(size);
        TheSettings.windows[kWinViewMap] = WindowRect{0, 0, 640, 480};
        if (!FrameOpenViewMap())
            return nullptr;
        // The program owns the window. The pointer is good only until the view map closes, so a
        // test that reopens it must fetch it again.
        return ViewMapWindow.data();
    }

    QMenu* MenuHolding(int command)
    {
        // An unknown command gives no action, and the result is then null, as it is when no menu
        // holds the action.
        QAction* action = frame->MenuAction(command);
        for (QMenu* menu : frame->findChildren<QMenu*>())
            if (action && menu->actions().contains(action))
                return menu;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Must come before the libraries are loaded, since the program looks for its data from
        // this directory.
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        SetAlertHook(&IgnoreAlert);
        QCOMPARE(LoadResourceLibraries(), 0);
        CreateCommandState();
    }

    void init()
    {
        // Every test starts from the same 64 buildings and 200 troops, so tests may overwrite
        // cells and troops without putting them back.
        QVERIFY(BuildBattle(64, 200));
        TheTroopCommand = TroopCommand{};
        ComputerExecutingFlag = false;
        frame = map_frame::CreateTestFrame({false, false}, {1000, 800});
        QVERIFY(frame != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        hq.codes.clear();
        HQMapWindow = &hq;
    }

    void cleanup()
    {
        // Takes the recorder out first, so nothing sent while the window closes reaches it.
        HQMapWindow = nullptr;
        CloseViewMap();
        delete frame;
        frame = nullptr;
        QVERIFY(!IsViewMapOpen());
    }

    void closeBoxDoesNothingAndCommand35Closes()
    {
        ViewWin* view = Open();
        QVERIFY(view);
        QCOMPARE(view->windowTitle(), QString("戦場拡大地図(ViewMap)"));
        auto* sub = qobject_cast<QMdiSubWindow*>(view->Frame());
        QVERIFY(sub);
        // close() answers false when the window refuses. The command below is the way that does
        // close it, and the same command opens it again.
        QVERIFY(!sub->close());
        QVERIFY(IsViewMapOpen());
        bool closeGreyed = false;
        // The close item is found by its shortcut, since its text depends on the language. The
        // flag starts false, so a menu without that item fails too.
        for (QAction* a : sub->systemMenu()->actions())
            if (a->shortcut() == QKeySequence::Close)
                closeGreyed = !a->isEnabled();
        QVERIFY(closeGreyed);
        frame->OnCommand(cmd::kViewMap);
        QVERIFY(!IsViewMapOpen());
        QCOMPARE(TheSettings.windows[kWinViewMap].Width(), 640);
        frame->OnCommand(cmd::kViewMap);
        QVERIFY(IsViewMapOpen());
    }

    void quitWithTheViewMapOpenSucceeds()
    {
        QVERIFY(Open(2));
        frame->OnCommand(cmd::kCloseChildren);
        QVERIFY(!IsViewMapOpen());
        QVERIFY(frame->Client()->subWindowList().isEmpty());
        QCOMPARE(int(TheSettings.viewHexSize), 2);  // the window's size went back
    }

    void sizeCommandsReachTheViewMapWhileAnotherChildIsActive()
    {
        frame->SendUser(kFrameSetPhase, 3);  // the menu with the size items
        ViewWin* view = Open(1);
        // With another child active, the size commands must reach the view map through the frame
        // and not through the active window.
        QWidget* other = new QWidget;
        QMdiSubWindow* sub = frame->Client()->addSubWindow(other);
        sub->show();
        frame->Client()->setActiveSubWindow(sub);
        // Starting from size 1, this order makes each command a real change. The command ids
        // follow one another, so size 2 is kViewSize6 + 2.
        for (int size : {0, 2, 3, 1}) {
            frame->OnCommand(cmd::kViewSize6 + size);
            QCOMPARE(view->SizeIndex(), size);
            QCOMPARE(GetViewHexSize(), size);
            QMenu* menu = MenuHolding(cmd::kViewSize6 + size);
            QVERIFY(menu);
            // Sent by hand in place of opening the menu, so that the check marks are brought up to
            // date before they are read.
            Q_EMIT menu->aboutToShow();
            QVERIFY(frame->MenuAction(cmd::kViewSize6 + size)->isChecked());
        }
        // Deletes the plain widget inside it as well, before cleanup closes the view map.
        delete sub;
    }

    void aFailingSizeCommandKeepsTheSize()
    {
        ViewWin* view = Open(1);
        const ViewMetrics before = view->Metrics();
        QTemporaryDir empty;
        const QString here = QDir::currentPath();
        // The program directory and the current directory both point to an empty folder, so the
        // hex pictures for a new size or frame setting cannot be found. SetProgramDirectory takes
        // the path of a program file, hence the added name.
        SetProgramDirectory((empty.path() + "/korvalis").toStdString());
        QDir::setCurrent(empty.path());
        view->OnFrameCommand(cmd::kViewSize6 + 3, 0);
        view->OnFrameCommand(cmd::kHexFrames, 0);
        // Both directories go back before the first check. A failed QCOMPARE leaves the function
        // at once and would otherwise leave the later tests without their data.
        QDir::setCurrent(here);
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        QCOMPARE(view->SizeIndex(), 1);
        QCOMPARE(view->Metrics().w, before.w);
        QCOMPARE(view->HexType(), kHexTypeReal | kHexTypeFrame);
        QCOMPARE(int(TheSettings.viewFlags), int(kViewRealHexes | kViewHexFrames));
    }

    void shiftedPictureEqualsAFullRedraw_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("rows");
        // The test starts at origin 10, 10, so 11 is one step down or right and 8 is two steps up
        // or left.
        QTest::addColumn<QList<int>>("steps");  // scroll positions before one paint
        for (int size : {0, 1, 3}) {
            const QByteArray s = QByteArray::number(size);
            QTest::newRow(s + " down 1") << size << true << QList<int>{11};
            QTest::newRow(s + " down 2") << size << true << QList<int>{12};
            QTest::newRow(s + " up 1") << size << true << QList<int>{9};
            QTest::newRow(s + " up 2") << size << true << QList<int>{8};
            QTest::newRow(s + " down many") << size << true << QList<int>{40};
            QTest::newRow(s + " right 1") << size << false << QList<int>{11};
            QTest::newRow(s + " right 2") << size << false << QList<int>{12};
            QTest::newRow(s + " left 1") << size << false << QList<int>{9};
            QTest::newRow(s + " left 2") << size << false << QList<int>{8};
            QTest::newRow(s + " left many") << size << false << QList<int>{0};
            // Two positions before one paint must end as one move: 12 then 9 is one row up from
            // 10, and 11 then 12 is two rows down.
            QTest::newRow(s + " back and forth") << size << true << QList<int>{12, 9};
            QTest::newRow(s + " twice down") << size << true << QList<int>{11, 12};
        }
    }

    void shiftedPictureEqualsAFullRedraw()
    {
        QFETCH(int, size);
        QFETCH(bool, rows);
        QFETCH(QList<int>, steps);
        ViewWin* view = Open(size);
        view->SendUser(kViewOriginNow, PackHex(10, 10));
        QCOMPARE(view->Origin(), (ViewHex{10, 10}));
        QScrollBar* bar = rows ? view->RowBar() : view->ColumnBar();
        // Acts like a thumb dragged and let go. No events are processed between the steps, so
        // their requests have to be merged before the picture is drawn.
        for (int position : steps) {
            bar->setSliderPosition(position);
            Q_EMIT bar->sliderReleased();
        }
        view->ApplyPendingRequest();
        const int count = rows ? view->Counts().rows : view->Counts().columns;
        // The expected origin goes through ScrollPosition with the same row or column count, so a
        // far position such as 40 is held to the same limits as in the view.
        QCOMPARE((rows ? view->Origin().y : view->Origin().x),
                 ScrollPosition(ScrollCode::ThumbPosition, 0, steps.back(), count));
        const QImage shown = Shown(*view), full = FullAtOrigin(*view);
        // Compares by hand so that a failure names the first differing pixel, which tells which
        // strip was shifted or drawn wrongly.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != full.pixel(x, y))
                    QFAIL(qPrintable(QString("first difference at %1,%2 of %3x%4").arg(x).arg(y).arg(shown.width()).arg(shown.height())));
    }

    void scrollsOnBothAxesAndAHexUpdateTileExactly()
    {
        ViewWin* view = Open(0);
        view->SendUser(kViewOriginNow, PackHex(10, 10));
        // Three steps pile up before one drawing: two rows down and one column left take the
        // origin from 10, 10 to 9, 12.
        view->RowBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        view->ColumnBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        view->RowBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(view->Origin(), (ViewHex{9, 12}));
        view->ApplyPendingRequest();
        QCOMPARE(Shown(*view), FullAtOrigin(*view));
        // Leaves a column scroll pending on purpose. UpdateMapHex must carry it out along with the
        // changed hex, or the hex would be drawn into a picture that still has the old origin.
        view->ColumnBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // Writes the whole cell, so the hex becomes plain terrain code 9 without any building,
        // line or mark.
        CellAt(12, 14) = 9;
        UpdateMapHex(12, 14);
        QCOMPARE(view->PendingRequest(), RedrawRequest{});
        QCOMPARE(Shown(*view), FullAtOrigin(*view));
        QVERIFY(!hq.codes.empty());
        QCOMPARE(hq.codes.back().code, kHQHexChanged);
        QCOMPARE(hq.codes.back().lParam, PackHex(12, 14));
    }

    void dragScrollKeepsTheGrabbedHexAndTellsTheHQMap()
    {
        ViewWin* view = Open(1);
        view->SendUser(kViewOriginNow, PackHex(10, 10));
        const ViewMetrics m = view->Metrics();
        // An empty hex: no troop there and no command, so the press starts a drag.
        const QPoint start(5 * m.w + 4, kViewBarHeight + 4 * m.r + 4);
        // Remembers the hex under the pointer. The drag is right when this same hex is still under
        // the pointer at the end.
        const ViewHex grabbed = PointToHex(start.x(), start.y(), view->Origin(), m);
        TroopAtHexCells[grabbed.y * kBattleMapSize + grabbed.x] = 0;
        QTest::mousePress(view, Qt::LeftButton, {}, start);
        // Two hexes to the left and two up pull the map along, so the origin grows from 10, 10 to
        // 12, 12.
        const QPoint end = start - QPoint(2 * m.w, 2 * m.r);
        // Built by hand so that the move carries the held left button, which marks it as part of a
        // drag.
        QMouseEvent move(QEvent::MouseMove, end, view->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(view, &move);
        QTRY_COMPARE(view->Origin(), (ViewHex{12, 12}));
        QCOMPARE(PointToHex(end.x(), end.y(), view->Origin(), m), grabbed);
        bool told = false;
        // Other messages may come before or after this one, so the whole record is searched.
        for (const auto& c : hq.codes)
            told = told || (c.code == kHQViewMoved && c.lParam == PackHex(12, 12));
        QVERIFY(told);
        QTest::mouseRelease(view, Qt::LeftButton, {}, end);
        QCOMPARE(GetViewMapHexRect().left, 12);
        QCOMPARE(GetViewMapHexRect().top, 12);
        // The right edge is the last column shown, not the one after it, and stops at 63. With 20
        // columns it would be 12 + 20 - 1 = 31.
        QCOMPARE(GetViewMapHexRect().right, std::min(12 + view->Counts().columns - 1, 63));
    }

    void rightClickWithoutSelectionOnlyClearsThePanel()
    {
        ViewWin* view = Open(1);
        const ViewHex origin = view->Origin();
        QTest::mouseClick(view, Qt::RightButton, {}, QPoint(40, 60));
        QCOMPARE(TheTroopCommand.troop, uint32_t(kNoTroop));
        QCOMPARE(TheTroopCommand.command, uint32_t(kCmdMove));
        // The click must not scroll or centre the map when no troop is selected.
        QCOMPARE(view->Origin(), origin);
    }

    void troopDropAnswersWhetherItWasPlaced()
    {
        ViewWin* view = Open(1);
        const ViewMetrics m = view->Metrics();
        const QPoint at(3 * m.w + 6, kViewBarHeight + 2 * m.r + 6);
        const ViewHex hex = PointToHex(at.x(), at.y(), view->Origin(), m);
        TroopAtHexCells[hex.y * kBattleMapSize + hex.x] = 0;
        // The drop needs a free hex that carries the deployment mark, so both are arranged for the
        // hex under the pointer.
        CellAt(hex.x, hex.y) |= kDeployMark;
        Troop& t = Troops[700];
        t = {};
        t.camp = 1;
        t.unitType = 1;
        // A drop message carries only a kind and a number. The place comes from the cursor, which
        // must therefore be moved first.
        QCursor::setPos(view->mapToGlobal(at));
        QCOMPARE(plat::SendDrop(view, kViewDropTroop, 701), 1);
        QCOMPARE(int(TroopAtHexCells[hex.y * kBattleMapSize + hex.x]), 701);
        QCursor::setPos(view->mapToGlobal(QPoint(2, 2)));  // on the bar: off the map
        Troops[701] = t;
        QCOMPARE(plat::SendDrop(view, kViewDropTroop, 702), 0);
    }

    void burstRestoresEverySquareAndNothingWhileClosed()
    {
        FightSlot slots[kFightSlotCount] = {};
        // Slots left at -1, -1 have no hex on the map. Only the first three get one, two of them
        // side by side.
        for (FightSlot& s : slots)
            s.hexX = s.hexY = -1;
        slots[0].hexX = slots[0].hexY = 5;
        slots[1].hexX = 30;
        slots[1].hexY = 30;
        slots[2].hexX = 31;
        slots[2].hexY = 30;
        // With no view map open there is nothing to draw on, and the answer is 0.
        QCOMPARE(AnimateFightBursts(slots), 0);
        ViewWin* view = Open(1);
        view->ApplyPendingRequest();
        QCOMPARE(AnimateFightBursts(slots), 1);
        const ViewHex o = view->Origin();
        QVERIFY(o.x <= 30 && 30 < o.x + view->Counts().columns);  // row 1 centred
        // A burst that was not fully taken back would show here as a difference from a fresh
        // drawing.
        QCOMPARE(Shown(*view), FullAtOrigin(*view));
    }

    void hexPointAndCentringFollowTheWindow()
    {
        QCOMPARE(GetViewHexPoint(3, 3, 0), 0u);
        ViewWin* view = Open(1);
        view->SendUser(kViewOriginNow, PackHex(0, 0));
        // Both halves of the packed point come to 48, so the value is 0x00300030.
        QCOMPARE(GetViewHexPoint(1, 1, 0), (uint32_t(24 + 24) << 16) | (32 + 16));
        hq.codes.clear();
        CenterViewOnHex(40, 40, 0);
        QVERIFY(view->Origin() != (ViewHex{0, 0}));
        // One centring sends one message, even though the origin moves on both axes.
        QCOMPARE(hq.codes.size(), size_t(1));
        QCOMPARE(hq.codes[0].code, kHQViewMoved);
        const unsigned screen = GetViewHexPoint(40, 40, kHexPointScreen);
        // Taking the screen point back into the window must give the same point that the call
        // without the screen flag returns.
        const QPoint client = view->mapFromGlobal(QPoint(PackedHexX(screen), PackedHexY(screen)));
        QCOMPARE(uint32_t(PackHex(client.x(), client.y())), GetViewHexPoint(40, 40, 0));
    }

    void minimisingKeepsTheOrigin()
    {
        ViewWin* view = Open(1);
        view->SendUser(kViewOriginNow, PackHex(20, 30));
        auto* sub = qobject_cast<QMdiSubWindow*>(view->Frame());
        sub->showMinimized();
        QApplication::processEvents();
        view->resize(0, 0);  // what a minimised child may or may not be told
        // Sends the empty size directly, so the view gets it whatever the platform does when a
        // child is minimised. With no room for any hex, the origin must still stay as it was.
        QResizeEvent shrink(QSize(0, 0), QSize(640, 480));
        QApplication::sendEvent(view, &shrink);
        QCOMPARE(view->Origin(), (ViewHex{20, 30}));
        sub->showNormal();
        QApplication::processEvents();
        QCOMPARE(view->Origin(), (ViewHex{20, 30}));
    }

    void theFogTogglePostsTheRedraw()
    {
        ViewWin* view = Open(1);
        // Clears the redraw left from opening, so what follows belongs to the fog command.
        view->ApplyPendingRequest();
        frame->OnCommand(cmd::kToggleFog);
        // Posted: the redraw comes after the toggle's other work, not inside it.
        QCOMPARE(plat::PendingPosts(), 1);
        QTRY_COMPARE(plat::PendingPosts(), 0);
        QCOMPARE(Shown(*view), FullAtOrigin(*view));
    }

    void troopMessageBringsTheTroopIntoViewAndLeavesNoFrame()
    {
        ViewWin* view = Open(1);
        view->SendUser(kViewOriginNow, PackHex(0, 0));
        // PutTroop counts troops from 1 and ShowTroopMessage from 0, so troop 5 is passed as 4. It
        // stands far from the origin at 0, 0, which forces a scroll.
        Troop& t = PutTroop(5, 1, 50, 50, 3, 3);
        // The message holds the test until its dialog closes, so the hook has to be set before the
        // call.
        SetReportDialogHook(&CloseAfterOneTick);
        ShowTroopMessage(4, 0);
        SetReportDialogHook(nullptr);
        const ViewHex o = view->Origin();
        QVERIFY(o.x <= t.x && t.x < o.x + view->Counts().columns);
        QVERIFY(o.y <= t.y && t.y < o.y + view->Counts().rows);
        QCOMPARE(plat::ScreenOverlay::Instance().FrameCount(), 0);
    }

    void listItemUnderAPoint()
    {
        QListWidget list;
        for (int i = 0; i < 30; ++i)
            list.addItem(QString::number(i));
        list.resize(120, 100);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const int h = list.sizeHintForRow(0);
        // Scrolls to the end so that the first visible row is not item 0. A function that returned
        // the row on screen instead of the item's number would then fail.
        list.scrollToItem(list.item(29), QAbstractItemView::PositionAtBottom);
        const int top = list.indexAt(QPoint(0, 0)).row();
        QVERIFY(top > 0);
        QCOMPARE(GetListItemAtPoint(&list, 5, 0), top);
        QCOMPARE(GetListItemAtPoint(&list, 5, h + 1), top + 1);
        QCOMPARE(GetListItemAtPoint(&list, -1, 5), -1);
        QCOMPARE(GetListItemAtPoint(nullptr, 5, 5), -1);
    }

    void screenshotAtEachSize()
    {
        ViewWin* view = Open(0);
        auto* sub = qobject_cast<QMdiSubWindow*>(view->Frame());
        // Large enough that the pixels read below, up to x 399 and y 200, lie inside the window at
        // each size.
        sub->resize(900, 700);
        for (int size = 0; size < kViewHexSizes; ++size) {
            view->OnFrameCommand(cmd::kViewSize6 + size, 0);
            QCOMPARE(view->SizeIndex(), size);
            const QImage shot = view->grab().toImage();
            QVERIFY(shot.save(OutputDir() + QString("/view_map_size_%1.png").arg(size)));
            // The bar is a grey panel; the map below it is drawn, not left white.
            QCOMPARE(QColor(shot.pixel(200, 12)), QColor(192, 192, 192));
            int white = 0;
            // Takes 58 samples along one row, x 0 to 399 in steps of 7. A few may be white by
            // chance of the drawing, but ten or more fail the test.
            for (int x = 0; x < 400; x += 7)
                white += QColor(shot.pixel(x, 200)) == QColor(Qt::white);
            QVERIFY(white < 10);
        }
    }
};

QTEST_MAIN(ViewMapTest)
#include "view_map_test.moc"
