// The HQ map in the frame: its layouts, the pane pictures, the popup and its division items,
// the view frame and its drag driving the open view map, and a screenshot kept as test output.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "tests/ui/view_battle_fixture.h"

#include "data/battle_cells.h"
#include "rules/phase_flow.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTest>

#include <cstring>

#include "display/qt/hq_map_window.h"
#include "display/qt/view_map_window.h"
#include "display/resource_libraries.h"
#include "shell/command_ids.h"
#include "shell/command_state.h"
#include "shell/data_files.h"
#include "shell/notify.h"
#include "shell/qt/alert_hook.h"
#include "shell/qt/context_menu_substitute.h"
#include "shell/qt/frame.h"
#include "tests/ui/map_frame_fixture.h"
#include "shell/qt/modal_loop.h"

using namespace view_fixture;

namespace {

// The command the next popup reports as chosen. AnswerMenu hands it over once installed with
// SetModalHook, so a test sets it before running a menu. cleanup removes the hook but leaves this
// value.
int menuAnswer = 0;
int AnswerMenu(QWidget&) { return menuAnswer; }

// A separator comes out as "-", so a comparison of the list also checks where the menu's groups
// begin.
QStringList ItemTexts(const QMenu& menu)
{
    QStringList texts;
    for (QAction* a : menu.actions())
        texts << (a->isSeparator() ? QString("-") : a->text());
    return texts;
}

// The number is one-based: division 3 goes into Divisions[2]. The whole record is cleared first,
// so nothing from the built battle stays in it. The name must be shorter than the field, because
// strncpy adds no terminator to one that fills it.
void PutDivision(int no, int camp, const char* name)
{
    Division& d = Divisions[no - 1];
    d = {};
    d.camp = uint8_t(camp);
    std::strncpy(d.name, name, sizeof d.name);
}

}  // namespace

// Runs each test on a newly built battle and a new frame. Layout and pane modes outlive the window
// within a run, so init has to reset that memory; several tests rely on it by closing and
// reopening the map.
class HqMapTest : public QObject {
    Q_OBJECT

private:
    // Owned by the test object: init opens it and cleanup deletes it.
    DaRuWin* frame = nullptr;

    // Goes through the frame's own opening and returns whatever TheHQMap then reports. After
    // CloseHQMap a test calls it again and replaces its pointer with the new result.
    HQWin* Open()
    {
        FrameOpenHQMap();
        return TheHQMap();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(map_frame::StartProgram()); }

    // The memory is reset before any window opens, so the first opening in a test starts from the
    // default panes whatever the test before it chose.
    void init()
    {
        QVERIFY(BuildBattle(64, 200));
        CampAllianceWork[kPlayerCamp] = kPlayerSide;
        ResetHqMapMemory();
        frame = map_frame::OpenFrame();
        QVERIFY(frame);
        // The last two values are zero, so the 270 by 154 expected at the first opening cannot
        // come from the stored rectangle.
        TheSettings.windows[kWinHQMap] = WindowRect{20, 20, 0, 0};
    }

    // The maps are closed while the frame still exists, and the frame is deleted after them. The
    // last check fails the test if the HQ map still counts as open.
    void cleanup()
    {
        SetModalHook(nullptr);
        CloseHQMap();
        CloseViewMap();
        delete frame;
        frame = nullptr;
        QVERIFY(!IsHQMapOpen());
    }

    // Covers the two-pane default, then four panes, then three, and last a reopening that keeps
    // three.
    void firstOpeningThenFourAndThreePanes()
    {
        HQWin* hq = Open();
        QVERIFY(hq);
        QVERIFY(IsHQMapOpen());
        QCOMPARE(HQMapWindow.data(), static_cast<QObject*>(hq));
        QCOMPARE(hq->windowTitle(), QString("HQマップ"));
        QCOMPARE(hq->size(), QSize(270, 154));
        QCOMPARE(hq->Button(0)->text(), QString("地形"));
        QCOMPARE(hq->Button(1)->text(), QString("全部隊"));
        QVERIFY(hq->IsPaneSeen(0) && hq->IsPaneSeen(1) && !hq->IsPaneSeen(2) && !hq->IsPaneSeen(3));
        SetModalHook(&AnswerMenu);
        // The pane-count items start at one pane and lie one step apart, so three steps past the
        // first asks for four panes.
        menuAnswer = kHqOnePane + 3 * kHqPaneCountStep;
        hq->MultiMap()->Run(hq->mapToGlobal(QPoint(10, 10)));
        QCOMPARE(hq->size(), QSize(270, 308));
        for (int i = 0; i < kHqPanes; ++i)
            QVERIFY(hq->IsPaneSeen(i));
        // With four panes the height doubles from 154 to 308, and pane 2 starts the second row at
        // y 174.
        QCOMPARE(hq->Pane(2)->pos(), QPoint(3, 174));
        menuAnswer = kHqOnePane + 2 * kHqPaneCountStep;
        hq->MultiMap()->Run(hq->mapToGlobal(QPoint(10, 10)));
        // Three panes stand in one row: 405 is three times 135, and the third pane and its button
        // start at 270, twice 135.
        QCOMPARE(hq->size(), QSize(405, 154));
        QCOMPARE(hq->Pane(2)->pos(), QPoint(270, 21));
        QCOMPARE(hq->Button(2)->pos(), QPoint(270, 2));
        QVERIFY(hq->IsPaneSeen(2) && !hq->IsPaneSeen(3));
        // The count lasts for the run, and the current one is checked.
        CloseHQMap();
        hq = Open();
        QCOMPARE(hq->size(), QSize(405, 154));
    }

    // Renders every pane's view a second time, apart from the window, and compares one sampled
    // pixel with the picture the pane holds.
    void panesShowTheirModesDrawnFromTheStrip()
    {
        HQWin* hq = Open();
        QVERIFY(hq);
        // Runs over all four panes although two are seen at the start, so a hidden pane must hold
        // a current picture too.
        for (int i = 0; i < kHqPanes; ++i) {
            HqPanePicture expected;
            RenderHqPane(expected, hq->Pane(i)->View(), hq->Colors());
            const QImage picture = hq->Pane(i)->Picture();
            QCOMPARE(picture.pixel(2 * 10, 2 * 10), expected.At(20, 20));
        }
        // The strip's blocks are real colours: terrain 0 white, a terrain code not.
        HqPanePicture terrain;
        RenderHqPane(terrain, {kHqTerrain, 0}, hq->Colors());
        QVERIFY(terrain.At(2 * 5, 2 * 4) != kHqWhite);
    }

    // Drawing the frame inverts pixels, so a second drawing at the same place must bring back the
    // exact picture.
    void frameDrawnTwiceLeavesThePixels()
    {
        TheSettings.windows[kWinViewMap] = WindowRect{0, 0, 640, 480};
        TheSettings.viewX = 5;
        TheSettings.viewY = 6;
        QVERIFY(FrameOpenViewMap());
        HQWin* hq = Open();
        QVERIFY(hq);
        HQView* pane = hq->Pane(0);
        QVERIFY(pane->IsViewFrameShown());
        const QImage with = pane->Shown();
        QVERIFY(with != pane->Picture());
        // The first toggle takes the frame away and the second puts it back, which is why the pane
        // equals its bare picture here and the framed image after the next one.
        pane->SendUser(kPaneToggleFrame, 0);
        QCOMPARE(pane->Shown(), pane->Picture());
        pane->SendUser(kPaneToggleFrame, 0);
        QCOMPARE(pane->Shown(), with);
        // A cross: the frame's top-left corner and its diagonal are inverted.
        const QRgb corner = with.pixel(2 * 5 + 1, 2 * 6 + 1);
        // The mask inverts the three colour bytes and leaves alpha alone: 0xFF102030 would become
        // 0xFFEFDFCF. For the view origin 5, 6 the corner pixel is 11, 13.
        QCOMPARE(corner, pane->Picture().pixel(2 * 5 + 1, 2 * 6 + 1) ^ 0x00FFFFFFu);
    }

    // The view map has to follow during the drag, so its origin is compared before the button is
    // released and again after.
    void draggingTheFrameMovesTheViewMap()
    {
        TheSettings.windows[kWinViewMap] = WindowRect{0, 0, 640, 480};
        TheSettings.viewX = 0;
        TheSettings.viewY = 0;
        QVERIFY(FrameOpenViewMap());
        ViewWin* view = ViewMapWindow.data();
        HQWin* hq = Open();
        QVERIFY(hq && view);
        const ViewCounts counts = view->Counts();
        HQView* pane = hq->Pane(1);
        // With the view origin at 0, 0 the point 3, 3 lies inside the frame near its corner. The
        // move then swaps the view frame for the drag frame.
        QTest::mousePress(pane, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseMove(pane, QPoint(61, 61));
        QVERIFY(pane->IsDragFrameShown());
        QVERIFY(!pane->IsViewFrameShown());
        QCoreApplication::processEvents();
        // The mouse is at 61, 61 in the widget while the map point is 60, 60, one less on both
        // axes.
        const auto expected = *ViewOriginFromPanePoint(60, 60, counts.columns, counts.rows);
        QCOMPARE(view->Origin(), expected);
        QTest::mouseRelease(pane, Qt::LeftButton, {}, QPoint(61, 61));
        QCoreApplication::processEvents();
        QCOMPARE(view->Origin(), expected);
        QCOMPARE(hq->ViewFrame(), (HqViewFrame{expected.x, expected.y, counts.columns, counts.rows}));
        // The drag took place in pane 1, but all panes must show the ordinary frame again.
        for (int i = 0; i < kHqPanes; ++i) {
            QVERIFY(hq->Pane(i)->IsViewFrameShown());
            QVERIFY(!hq->Pane(i)->IsDragFrameShown());
        }
        // A release off the map leaves the view where it is.
        QTest::mousePress(pane, Qt::LeftButton, {}, QPoint(61, 61));
        QTest::mouseRelease(pane, Qt::LeftButton, {}, QPoint(200, 61));
        QCoreApplication::processEvents();
        QCOMPARE(view->Origin(), expected);
        QVERIFY(pane->IsViewFrameShown());
    }

    // A menu item's command follows the division's index in DivisionList, not its line in the
    // menu. Division 4 has no name and gets no line, yet it keeps index 1.
    void divisionItemsKeepTheirPlaces()
    {
        PutDivision(3, kPlayerCamp, "First");
        PutDivision(4, kPlayerCamp, "");
        PutDivision(5, kPlayerCamp, "Third");
        PutDivision(6, 3, "Enemy");
        TheBattleRecord.participants[0] = {kPlayerCamp, 3, 0, 0, 0, {}};
        // Division 6 belongs to camp 3, so it must be missing from the list of the player's
        // divisions.
        TheBattleRecord.participants[1] = {3, 6, 0, 0, 0, {}};
        TheBattleRecord.participants[2] = {kPlayerCamp, 4, 0, 0, 0, {}};
        TheBattleRecord.participants[4] = {kPlayerCamp, 5, 0, 0, 0, {}};
        Troops[0].division = 5;
        HQWin* hq = Open();
        QVERIFY(hq);
        QCOMPARE(hq->DivisionList(), (std::vector<uint16_t>{3, 4, 5}));
        const QStringList texts = ItemTexts(*hq->Popup());
        // The eight entries before this point are the fixed ones; the separator and the named
        // divisions follow.
        QCOMPARE(texts.mid(8), (QStringList{"-", "First", "Third"}));
        SetModalHook(&AnswerMenu);
        // Index 2 is division 5, "Third", although it is the second division line in the menu.
        menuAnswer = kHqDivisionItemFirst + 2;
        hq->Command(kHqButtonFirst + 1);
        QCOMPARE(hq->Pane(1)->View().mode, int(kHqDivision));
        QCOMPARE(hq->Pane(1)->View().division, 5);
        QCOMPARE(hq->Button(1)->text(), QString("Third"));
        menuAnswer = kHqModeItemFirst + 1;
        hq->Command(kHqButtonFirst + 0);
        QCOMPARE(hq->Button(0)->text(), QString("建物"));
        // Reopened: the division again while it takes part, else all troops.
        CloseHQMap();
        hq = Open();
        QCOMPARE(hq->Pane(1)->View().division, 5);
        QCOMPARE(hq->Pane(0)->View().mode, int(kHqBuildings));
        CloseHQMap();
        // Without its participant entry division 5 is no longer in the battle, so the remembered
        // choice cannot be restored at the next opening.
        TheBattleRecord.participants[4] = {};
        hq = Open();
        QCOMPARE(hq->Pane(1)->View().mode, int(kHqAllTroops));
        QCOMPARE(hq->Button(1)->text(), QString("全部隊"));
    }

    // The building's data is changed first and the window told afterwards, with both coordinates
    // packed into one value. Pane 0 shows terrain at the start, so its pixel for that hex must
    // match a full new rendering.
    void hexChangesReachTerrainPanesAndRefreshKinds()
    {
        HQWin* hq = Open();
        QVERIFY(hq);
        Building& b = Buildings[0];
        QVERIFY(b.kind != 0);
        ChangeBuildingKind(b, 7);
        hq->SendUser(kHqWinHexChanged, std::intptr_t(PackHex(b.x, b.y)));
        HqPanePicture expected;
        RenderHqPane(expected, {kHqTerrain, 0}, hq->Colors());
        QCOMPARE(hq->Pane(0)->Picture().pixel(HqHexPixelX(b.x, b.y), HqHexPixelY(b.y)),
                 expected.At(HqHexPixelX(b.x, b.y), HqHexPixelY(b.y)));
        QCOMPARE(NotifyHQMap(1), 1);
        QCoreApplication::processEvents();
    }

    // Closes the map by the command that also opens it, and checks what the closing leaves alone
    // and what it stores.
    void closingKeepsTheMarker()
    {
        BattleAreaMarker = 12;
        QVERIFY(Open());
        frame->OnCommand(cmd::kHQMap);
        QVERIFY(!IsHQMapOpen());
        QCOMPARE(int(BattleAreaMarker), 12);
        // init stored zeros here, so a positive width shows that closing wrote the window's
        // rectangle back.
        QVERIFY(TheSettings.windows[kWinHQMap].Width() > 0);
        // Put back by hand, since cleanup does not touch the marker.
        BattleAreaMarker = 0;
    }

    // The view map is opened first so that the panes have a view frame to show. Nothing is
    // compared; the test fails if a window does not open or the picture cannot be saved.
    void screenshot()
    {
        TheSettings.windows[kWinViewMap] = WindowRect{0, 0, 640, 480};
        TheSettings.viewX = 10;
        TheSettings.viewY = 12;
        QVERIFY(FrameOpenViewMap());
        HQWin* hq = Open();
        QVERIFY(hq);
        hq->Command(kHqOnePane + 3 * kHqPaneCountStep);
        QCoreApplication::processEvents();
        QVERIFY(hq->grab().save(OutputDir() + "/hq_map_four_panes.png"));
    }
};

QTEST_MAIN(HqMapTest)
#include "hq_map_test.moc"
