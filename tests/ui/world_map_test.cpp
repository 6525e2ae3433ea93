// The world map on the bundled campaign: the overview picture, the cells of each mode, the
// window's sizes, codes and menu, the mouse with its outline, drags and the battle menu, the
// division commands, and a screenshot of each size and mode kept as test output.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "tests/ui/map_frame_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "data/alliances.h"
#include "data/area_summaries.h"
#include "data/game_block.h"
#include "data/game_files.h"
#include "data/hex_geometry.h"
#include "rules/division_orders.h"
#include "rules/division_targets.h"
#include "rules/phase_flow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "display/game_colors.h"
#include "display/qt/shared_bitmaps.h"
#include "display/qt/world_map_window.h"
#include "display/world_drawing.h"
#include "shell/command_ids.h"
#include "shell/data_files.h"
#include "shell/drag_drop.h"
#include "shell/notify.h"
#include "shell/qt/alert_hook.h"
#include "shell/qt/context_menu_substitute.h"
#include "shell/qt/drag_drop.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/settings.h"

namespace {

// Drives a real world map window through its messages, buttons and mouse events, then compares the
// pixels and the shared game state before and after. The game state is global, so init() reloads
// the campaign, empties the division records and resets the map state before each test, while a
// single frame window serves them all. A test places divisions, calls Recount() to bring the
// derived tables up to date, opens the window and asks for the cells it needs to be redrawn. Modal
// loops and alerts go to hooks that answer or record them, so no test waits for a user.
constexpr int kPlayer = 1;
constexpr int kEnemy = 3;

// Alert texts in the order they were raised; the hook drops its first argument.
std::vector<std::string> alerts;
void RecordAlert(std::string_view, std::string_view text) { alerts.emplace_back(text); }

/// Modal loops answered by the tests: counted, cancelled (message boxes answer OK).
std::vector<std::string> modalsSeen;
// Command that a context menu run under the hook returns; 0 acts as a menu closed without a
// choice.
int menuAnswer = 0;
int AnswerModal(QWidget& modal)
{
    modalsSeen.push_back(modal.metaObject()->className());
    if (qobject_cast<QMenu*>(&modal))
        return menuAnswer;
    return modal.inherits("QMessageBox") ? int(QMessageBox::Ok) : 0;
}

// Division numbers count from 1 and records from 0, areas from 0 in rows of eight: division 5 in
// area 27 is Divisions[4] at column 3, row 3. The whole record is cleared first, so nothing of an
// earlier division stays. The division holds its place until the caller sets a goal through the
// returned reference. The derived tables are not touched, so Recount() must follow.
Division& PutDivision(int no, int camp, int area, int type = 0)
{
    Division& d = Divisions[no - 1];
    d = {};
    d.camp = uint8_t(camp);
    d.type = uint8_t(type);
    d.areaX = int8_t(area % 8);
    d.areaY = int8_t(area / 8);
    d.goalX = d.goalY = kDivisionHolds;
    d.troops[0] = 1;
    d.troops[1] = 2;
    std::snprintf(d.name, sizeof(d.name), "D%d", no);
    return d;
}

// Needed after each change to the division records and before a redraw or a click that depends on
// them, because counts, sight and target counts are kept in tables of their own.
void Recount()
{
    CountPlacedDivisions();
    UpdateAreaSight();
    CountAreaTargetDivisions();
}

/// The player's division 5 in area 27 heading for area 28, its cell redrawn.
Division& PutHeadingDivision(WorldWin* world)
{
    Division& d = PutDivision(5, kPlayer, 27);
    // Column 4 of row 3 is area 3 * 8 + 4 = 28, the right-hand neighbour of area 27.
    d.goalX = 4;
    d.goalY = 3;
    Recount();
    world->SendUser(kWorldRedrawArea, 27);
    return d;
}

// The offset is in pixels from the cell's top left corner. The same point serves for reading the
// picture and for mouse events on the window.
QPoint CellPoint(int size, int area, int ox, int oy)
{
    const WorldRect r = WorldCellRect(size, area);
    return QPoint(r.left + ox, r.top + oy);
}

bool SameCell(const QImage& a, const QImage& b, int size, int area)
{
    // The right and bottom edges are exclusive, so the plain differences give the width and
    // height.
    const WorldRect r = WorldCellRect(size, area);
    const QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    return a.copy(rect) == b.copy(rect);
}

}  // namespace

class WorldMapTest : public QObject {
    Q_OBJECT

private:
    // Created once in initTestCase() and deleted in cleanupTestCase(); the tests only borrow it.
    DaRuWin* frame = nullptr;

    // Gives null when the window can't be created or isn't exposed in time. It returns a pointer,
    // so QVERIFY can't be used inside it, and each caller checks the result instead.
    WorldWin* Open()
    {
        if (!OpenWorldMap())
            return nullptr;
        if (!QTest::qWaitForWindowExposed(WorldMapWindow.data()))
            return nullptr;
        return WorldMapWindow.data();
    }

private Q_SLOTS:
    void initTestCase()
    {
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        // Set before the frame is created, so that a failure there leaves its alert text for the
        // message of the check below.
        SetAlertHook(&RecordAlert);
        frame = map_frame::CreateTestFrame();
        QVERIFY2(frame != nullptr, alerts.empty() ? "" : alerts.front().c_str());
    }

    void cleanupTestCase()
    {
        delete frame;
        frame = nullptr;
    }

    void init()
    {
        SetModalHook(&AnswerModal);
        modalsSeen.clear();
        menuAnswer = 0;
        alerts.clear();
        QVERIFY(LoadMapFile(GetProgramFilePath("korvalis.q7m")) == 1);
        // Follows the load, which fills the campaign data: with every record zeroed, the divisions
        // on the map are just those a test puts there, and camp 0 marks a record as free.
        std::memset(Divisions, 0, sizeof(Division) * kDivisionCount);
        TheGameState.playerCamp = kPlayer;
        TheGameState.sideMask = 1;
        TheGameState.phase = kPhaseStrategy;
        // The player's camp and side mask are held twice, in the game state and in these work
        // variables, and both have to agree.
        PlayerCampWork = kPlayer;
        PlayerSideMaskWork = 1;
        BattleAreaMarker = 0;
        // Fog would change the cells of unseen areas in modes 1 and 2 and upset the pixel
        // comparisons; the fog test turns it on itself.
        TheSettings.gameMode1 = uint16_t(TheSettings.gameMode1 & ~kGameFog);
        // Size, mode, mark and selection outlive the window, so without this reset a test would
        // start with what the one before it left.
        TheWorldMapState = WorldMapState{};
        TheSettings.windows[kWinWorldMap] = WindowRect{10, 10, 300, 300};
        Recount();
    }

    void cleanup()
    {
        // The modal hook stays set until the window has closed and pending events have run, so a
        // dialog raised on the way would still be answered.
        CloseWorldMap();
        QCoreApplication::processEvents();
        SetModalHook(nullptr);
        QVERIFY(!IsWorldMapOpen());
    }

    // --- The overview -----------------------------------------------------------------------

    void overviewBlocksShiftAndLines()
    {
        // Hex (0, 0) plain, (1, 0) a road, (0, 1) on an odd row.
        const uint8_t keep[3] = {WorldMapBytes[0], WorldMapBytes[1], WorldMapBytes[256]};
        // Each hex becomes a block of two by two pixels, and terrain value v takes columns 2v and
        // 2v + 1 of the colour strip: 5 gives columns 10 and 11, 7 gives 14, 9 gives 18. A road or
        // railway turns the lower right pixel of the block black. Index 256 is the first hex of
        // the second row.
        WorldMapBytes[0] = 5;
        WorldMapBytes[1] = 7 | kWorldRoad;
        WorldMapBytes[256] = 9 | kWorldRailway;
        BuildWorldOverview();
        const SharedBitmapRef strip(kSlotColourStrip);
        QVERIFY(strip);
        const QImage& o = WorldOverviewBitmap();
        // 256 hexes of two pixels make 512 in each direction; the extra width leaves room for the
        // odd rows, which are shifted right.
        QCOMPARE(o.size(), QSize(514, 512));
        QCOMPARE(o.pixel(0, 0), strip->pixel(10, 0));
        QCOMPARE(o.pixel(1, 1), strip->pixel(11, 1));
        QCOMPARE(o.pixel(2, 0), strip->pixel(14, 0));
        QCOMPARE(o.pixel(3, 1), qRgb(0, 0, 0));        // the road's pixel
        QCOMPARE(o.pixel(2, 1), strip->pixel(14, 1));
        QCOMPARE(o.pixel(0, 2), qRgb(255, 255, 255));  // odd rows one pixel right
        QCOMPARE(o.pixel(1, 2), strip->pixel(18, 0));
        QCOMPARE(o.pixel(2, 3), qRgb(0, 0, 0));        // the railway's pixel, shifted too
        // The status and the gauge are back, the buildings counted.
        QCOMPARE(frame->StatusText(), std::string());
        QCOMPARE(frame->GaugePane(), 0);
        // Building the overview also fills the building table. Its result is copied, the table is
        // cleared, and a separate count from zero has to give the same bytes.
        uint8_t counted[kAreaCount][kBuildingClassCount];
        std::memcpy(counted, AreaBuildingTable, sizeof(counted));
        std::memset(AreaBuildingTable, 0, sizeof(AreaBuildingTable));
        CountAreaBuildings();
        QVERIFY(std::memcmp(counted, AreaBuildingTable, sizeof(counted)) == 0);
        std::memcpy(WorldMapBytes, keep, 2);
        WorldMapBytes[256] = keep[2];
    }

    // --- Cells ------------------------------------------------------------------------------

    void contestedAloneInModeZeroAndFogInOneAndTwo()
    {
        WorldWin* world = Open();
        QVERIFY(world);
        world->SendUser(kWorldSetMode, 0);
        const QImage plain = world->Picture();
        Areas[9].flags |= kAreaContested;
        // For each mode the cell is drawn without and then with the contested flag, so a
        // difference can come only from the overlay.
        for (int mode = 0; mode < kWorldModes; ++mode) {
            world->SendUser(kWorldSetMode, mode);
            Areas[9].flags &= uint8_t(~kAreaContested);
            world->SendUser(kWorldRedrawArea, 9);
            const QImage before = world->Picture();
            Areas[9].flags |= kAreaContested;
            world->SendUser(kWorldRedrawArea, 9);
            QVERIFY2(!SameCell(before, world->Picture(), 0, 9), "the contested overlay in every mode");
        }
        world->SendUser(kWorldSetMode, 0);
        Areas[9].flags &= uint8_t(~kAreaContested);
        world->SendUser(kWorldRedrawArea, 9);
        QVERIFY(SameCell(world->Picture(), plain, 0, 9));
        // Mode 0 draws nothing else: an owned capital area looks as its terrain.
        const int capital = Camps[0].capitalArea - 1;
        QVERIFY(capital >= 0);
        world->SendUser(kWorldRedrawArea, capital);
        const QImage terrain = world->Picture();
        world->SendUser(kWorldSetMode, 1);
        QVERIFY(!SameCell(terrain, world->Picture(), 0, capital));

        // Fog: only when on and unseen, only in modes 1 and 2.
        TheSettings.gameMode1 |= kGameFog;
        // The player's side mask is 1. Sight mask 0xFF contains that bit and 0x04 does not, so the
        // second redraw shows the area as unseen. The two pictures may differ in modes 1 and 2
        // only.
        for (int mode = 0; mode < kWorldModes; ++mode) {
            world->SendUser(kWorldSetMode, mode);
            AreaSightMask[20] = 0xFF;
            world->SendUser(kWorldRedrawArea, 20);
            const QImage seen = world->Picture();
            AreaSightMask[20] = 0x04;
            world->SendUser(kWorldRedrawArea, 20);
            const bool fogged = !SameCell(seen, world->Picture(), 0, 20);
            QCOMPARE(fogged, mode == 1 || mode == 2);
        }
        TheSettings.gameMode1 = uint16_t(TheSettings.gameMode1 & ~kGameFog);
    }

    // Samples pixels downwards from the top edge of the cell. When the owner's own capital lies
    // here, row 3 has the camp's colour and row 4 the detail colour, white or black depending on
    // the camp. With capitalOf naming another camp there is one camp frame less, so the detail
    // colour already appears at row 2.
    void capitalOwnersGetTwoMoreFrames()
    {
        WorldWin* world = Open();
        QVERIFY(world);
        world->SendUser(kWorldSetMode, 1);
        const int area = 27;
        Areas[area].owner = kEnemy;
        Areas[area].capitalOf = 0;
        world->SendUser(kWorldRedrawArea, area);
        const QPoint inner = CellPoint(0, area, 25, 3);  // the third ring, right of the weather icon
        Areas[area].capitalOf = kEnemy;
        world->SendUser(kWorldRedrawArea, area);
        const GameRgb camp = CampColor[kEnemy];
        QCOMPARE(world->Picture().pixel(inner), qRgb(RedOf(camp), GreenOf(camp), BlueOf(camp)));
        QCOMPARE(world->Picture().pixel(CellPoint(0, area, 25, 4)),
                 CampWantsWhiteDetails(kEnemy) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        // A capital of another camp than the owner: one camp frame.
        Areas[area].capitalOf = 2;
        world->SendUser(kWorldRedrawArea, area);
        QCOMPARE(world->Picture().pixel(CellPoint(0, area, 25, 2)),
                 CampWantsWhiteDetails(kEnemy) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }

    // The heading division is drawn in the strategy phase, then in the execute phase, where its
    // cell must look different. The execute picture later serves as the reference for a holding
    // division in the strategy phase: equal cells prove that the special colour needs both a goal
    // and that phase.
    void colourNineOnlyInTheStrategyPhase()
    {
        WorldWin* world = Open();
        QVERIFY(world);
        world->SendUser(kWorldSetMode, 2);
        Division& d = PutHeadingDivision(world);
        const QImage strategy = world->Picture();
        TheGameState.phase = kPhaseExecute;
        world->SendUser(kWorldRedrawArea, 27);
        const QImage execute = world->Picture();
        QVERIFY(!SameCell(strategy, execute, 0, 27));
        // Back in the strategy phase, a holding division shows its camp's colour.
        TheGameState.phase = kPhaseStrategy;
        d.goalX = d.goalY = kDivisionHolds;
        Recount();
        world->SendUser(kWorldRedrawArea, 27);
        QVERIFY(SameCell(execute, world->Picture(), 0, 27));
    }

    void eightDivisionsStayInsideTheirCell()
    {
        WorldWin* world = Open();
        QVERIFY(world);
        for (int size = 0; size < kWorldSizes; ++size) {
            world->SizeCommand(WorldSize(size).command);
            world->SendUser(kWorldSetMode, 2);
            // Divisions from the previous size are removed and the whole map redrawn, so the
            // reference picture shows empty cells at the current size.
            std::memset(Divisions, 0, sizeof(Division) * kDivisionCount);
            Recount();
            world->SendUser(kWorldRedrawAll, 0);
            const QImage before = world->Picture();
            // Eight divisions of alternating camps crowd area 27. Area 35 lies directly below it
            // (27 + 8) and area 28 to its right, so any drawing that spills over the edges shows
            // up there.
            for (int k = 0; k < 8; ++k)
                PutDivision(10 + k, k % 2 ? kEnemy : kPlayer, 27);
            Recount();
            world->SendUser(kWorldRedrawArea, 27);
            QVERIFY(!SameCell(before, world->Picture(), size, 27));
            QVERIFY2(SameCell(before, world->Picture(), size, 35), "the area below is unchanged");
            QVERIFY(SameCell(before, world->Picture(), size, 28));
            // Four target flags: the fourth is clipped, the area to the right unchanged.
            for (int k = 0; k < 4; ++k) {
                // Divisions 30 to 33 stand in area 26 and head for column 3, row 3, which is area
                // 27. Their flags are therefore drawn in the cell that already holds the eight
                // markers.
                Division& heading = PutDivision(30 + k, kPlayer, 26);
                heading.goalX = 3;
                heading.goalY = 3;
            }
            Recount();
            QCOMPARE(int(AreaTargetCounts[27]), 4);
            world->SendUser(kWorldRedrawArea, 27);
            QVERIFY2(SameCell(before, world->Picture(), size, 28), "the area right of the flags is unchanged");
        }
    }

    void selectedColourNineDivisionAtTheLargeSize()
    {
        WorldWin* world = Open();
        QVERIFY(world);
        // Command 544 chooses size 2, the large one, which is why the cell checks below pass 2.
        world->SizeCommand(544);
        world->SendUser(kWorldSetMode, 2);
        PutHeadingDivision(world);
        const QImage unselected = world->Picture();
        world->SelectWorldDivision(5, true);
        QCoreApplication::processEvents();
        world->SendUser(kWorldRedrawArea, 27);
        // Drawn in the camp's fixed pair, not from past the table.
        QVERIFY(!SameCell(unselected, world->Picture(), 2, 27));
        // Either colour of the pair is accepted, since the check is about which pair is used and
        // not about which of its two colours falls on this pixel.
        const QRgb corner = world->Picture().pixel(CellPoint(2, 27, 0, 22));
        const MarkColorPair& pair = FixedMarkPairs[kPlayer];
        auto rgb = [](GameRgb c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); };
        QVERIFY(corner == rgb(pair.ground) || corner == rgb(pair.mark));
    }

    // --- The window -------------------------------------------------------------------------

    void sizesFromTheButtonAndTheMenu()
    {
        WorldWin* world = Open();
        QVERIFY(world);
        QCOMPARE(world->windowTitle(), QString("世界地図 [Korvalis]"));
        QVERIFY(world->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(frame->MenuAction(cmd::kWorldMap)->isChecked());
        // Each click goes to the next size and wraps from 2 to 0. The window has to match its
        // picture every time, and the second mode button has to stand one button step of the new
        // size from the left margin of 4 pixels.
        for (int expect : {1, 2, 0}) {
            QTest::mouseClick(world->Button(kWorldButtonSize), Qt::LeftButton);
            QCoreApplication::processEvents();
            QCOMPARE(TheWorldMapState.size, expect);
            QCOMPARE(world->size(), world->Picture().size());
            QCOMPARE(world->Button(kWorldButtonFirst + 1)->x(), 4 + WorldSize(expect).buttonStep);
        }
        for (int expect : {1, 2, 0}) {
            // The hook returns this command as the menu's result, as if the user had picked that
            // entry.
            menuAnswer = WorldSize(expect).command;
            world->SizeMenu()->Run(QPoint(0, 0));
            QCOMPARE(TheWorldMapState.size, expect);
            QCOMPARE(world->size(), world->Picture().size());
        }
        // The current size is checked.
        menuAnswer = 0;
        // With answer 0 the run changes nothing but still updates the check marks. The size is 0
        // again after the loop, so the first entry must be checked.
        world->SizeMenu()->Run(QPoint(0, 0));
        QVERIFY(world->SizeMenu()->Menu()->actions()[0]->isChecked());
        QVERIFY(!world->SizeMenu()->Menu()->actions()[1]->isChecked());
    }

    void aMissingFrameFileKeepsTheSize()
    {
        WorldWin* world = Open();
        QVERIFY(world);
        const std::filesystem::path file = GetProgramFilePath("wmap_frm.bmp");
        const std::filesystem::path away = file.string() + ".away";
        // The file is moved away only for the size command and put back before the checks, because
        // a failing check leaves the function at once and would otherwise leave the file missing
        // for later tests.
        std::filesystem::rename(file, away);
        const QSize before = world->size();
        world->SizeCommand(528);
        std::filesystem::rename(away, file);
        QCOMPARE(TheWorldMapState.size, 0);
        QCOMPARE(world->size(), before);
    }

    // Creation has to fail as a whole: no window, an alert, and the menu entry unchecked. Opening
    // again once the file is back shows that the failed attempt left nothing behind that blocks a
    // new one.
    void aMissingPictureAtCreationMeansNoWindow()
    {
        const std::filesystem::path file = GetProgramFilePath("wmap_fr.bmp");
        const std::filesystem::path away = file.string() + ".away";
        std::filesystem::rename(file, away);
        WorldWin* world = OpenWorldMap();
        std::filesystem::rename(away, file);
        QVERIFY(!world);
        QVERIFY(!IsWorldMapOpen());
        QVERIFY(std::find(alerts.begin(), alerts.end(), "リソースビットマップ読み込み失敗") != alerts.end());
        QVERIFY(!frame->MenuAction(cmd::kWorldMap)->isChecked());
        QVERIFY(Open());
    }

    void redrawCodesAndTheMark()
    {
        WorldWin* world = Open();
        QVERIFY(world);
        world->ClearRedrawnAreas();
        world->SendUser(kWorldRedrawAround, 0);
        // The expected areas are index offsets 0, 1, 7, 8 and 9 from area 0, so area 7 belongs to
        // the list although it lies at the far end of the same row.
        QCOMPARE(world->RedrawnAreas(), (std::vector<int>{0, 1, 7, 8, 9}));
        world->ClearRedrawnAreas();
        // Area indexes end at 63; 70 and 0xFFFF have to be ignored without drawing anything.
        world->SendUser(kWorldRedrawArea, 70);
        world->SendUser(kWorldRedrawAround, 0xFFFF);
        QVERIFY(world->RedrawnAreas().empty());
        // Marks count from 1: 0 removes the mark, 1 marks area 0, and 65 is past the last area and
        // leaves the mark as it was.
        world->SendUser(kWorldMarkArea, 0);
        QCOMPARE(TheWorldMapState.marked, 0);
        world->SendUser(kWorldMarkArea, 1);
        QCOMPARE(TheWorldMapState.marked, 1);
        world->SendUser(kWorldMarkArea, 65);
        QCOMPARE(TheWorldMapState.marked, 1);
        const QImage shown = world->Composed();
        QCOMPARE(shown.pixel(24, 64), qRgb(192, 192, 192));
        QCOMPARE(shown.pixel(25, 65), qRgb(255, 255, 255));
        // A mode change by code 4 redraws every cell; the state survives closing.
        world->ClearRedrawnAreas();
        world->SendUser(kWorldSetMode, 3);
        QCOMPARE(int(world->RedrawnAreas().size()), kAreaCount);
        CloseWorldMap();
        QCoreApplication::processEvents();
        QVERIFY(Open());
        QCOMPARE(TheWorldMapState.mode, 3);
        QCOMPARE(TheWorldMapState.marked, 1);
    }

    // --- The mouse --------------------------------------------------------------------------

    void aClickOnAMarkerSelectsAndOutlines()
    {
        const int area = Camps[0].capitalArea - 1;
        PutDivision(5, kPlayer, area);
        Recount();
        WorldWin* world = Open();
        QVERIFY(world);
        world->SendUser(kWorldSetMode, 2);
        const QImage before = world->Composed();
        // This offset falls on the first division marker of a cell at the small size.
        const QPoint marker = CellPoint(0, area, 4, 14);
        // Pressing selects the division and shows the outline; releasing without a move takes the
        // outline away and keeps the selection.
        QTest::mousePress(world, Qt::LeftButton, {}, marker);
        QCOMPARE(TheWorldMapState.selected, 5);
        QVERIFY(world->Outline().IsShown());
        QVERIFY(world->Composed() != before);
        QTest::mouseRelease(world, Qt::LeftButton, {}, marker);
        QVERIFY(!world->Outline().IsShown());
        const QImage after = world->Composed();
        // The label stays; below it the picture's pixels are back.
        const int below = 64;
        // The top 64 rows and the bottom 40 are left out of the comparison. Everything between has
        // to equal the stored picture, so a trace of the outline there would fail.
        QCOMPARE(after.copy(0, below, after.width(), after.height() - below - 40),
                 world->Picture().copy(0, below, after.width(), after.height() - below - 40));
    }

    void anAreaDraggedOntoATargetPostsItsIndex()
    {
        WorldWin* world = Open();
        QVERIFY(world);
        world->SendUser(kWorldSetMode, 0);
        DropRecorder target;
        // The target stands 40 pixels to the right of the map, so the release happens outside the
        // map window.
        target.setGeometry(world->geometry().right() + 40, world->geometry().top(), 100, 100);
        target.show();
        QVERIFY(QTest::qWaitForWindowExposed(&target));
        AddDropTarget(&target, kDragArea);
        const QPoint from = CellPoint(0, 19, 5, 5);
        QTest::mousePress(world, Qt::LeftButton, {}, from);
        // Built by hand so that it reports the left button as held during the move; the three
        // pixels start the drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(3, 0)), QPointF(world->mapToGlobal(from)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(world, &move);
        const QPoint onTarget = world->mapFromGlobal(target.mapToGlobal(QPoint(50, 50)));
        QTest::mouseRelease(world, Qt::LeftButton, {}, onTarget);
        // The drop arrives as a posted event, so the queue has to run before the recorder is read.
        QCoreApplication::processEvents();
        // The recorder is a local object, so it is taken off the target list before a failing
        // check can end the function.
        RemoveDropTarget(&target);
        QCOMPARE(target.drops.size(), size_t(1));
        QCOMPARE(target.drops[0], (std::pair<int, int>{kDragArea, 19}));
    }

    void aDivisionDroppedOnTheMapGetsItsTarget()
    {
        const int area = Camps[0].capitalArea - 1;
        PutDivision(5, kPlayer, area);
        Recount();
        ReachMap reach{};
        // Takes the record index, which is 4 for division 5.
        GetDivisionReach(4, reach);
        int target = -1;
        // Picks the first area other than the division's own whose cost lies from 1 to the
        // maximum, so the drop is an allowed move whatever the terrain around the capital.
        for (int a = 0; a < kAreaCount && target < 0; ++a)
            if (reach[a] >= 1 && reach[a] <= kMaxReachCost && a != area)
                target = a;
        QVERIFY2(target >= 0, "the capital reaches another area");
        WorldWin* world = Open();
        QVERIFY(world);
        world->SendUser(kWorldSetMode, 2);
        auto drag = [world](QPoint from, QPoint to) {
            QTest::mousePress(world, Qt::LeftButton, {}, from);
            QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(2, 0)), QPointF(world->mapToGlobal(from)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(world, &move);
            QTest::mouseRelease(world, Qt::LeftButton, {}, to);
        };
        const QPoint marker = CellPoint(0, area, 4, 14);
        // Left of the grid: ignored, not column 0.
        drag(marker, QPoint(10, CellPoint(0, target, 5, 5).y()));
        QCOMPARE(int(Divisions[4].goalX), int(kDivisionHolds));
        drag(marker, CellPoint(0, target, 5, 5));
        QCOMPARE(int(Divisions[4].goalX), target % 8);
        QCOMPARE(int(Divisions[4].goalY), target / 8);
        QCOMPARE(TheWorldMapState.selected, 5);
        QVERIFY(!world->Outline().IsShown());
    }

    void theBattleMenuOpensOnlyWithAPlayersDivision()
    {
        const int area = Camps[0].capitalArea - 1;
        TheGameState.phase = kPhaseExecute;
        Areas[area].flags |= kAreaContested;
        // With only an enemy division in the contested area, a click must open no modal loop.
        PutDivision(7, kEnemy, area);
        Recount();
        WorldWin* world = Open();
        QVERIFY(world);
        world->SendUser(kWorldSetMode, 2);
        QTest::mouseClick(world, Qt::LeftButton, {}, CellPoint(0, area, 20, 4));
        QVERIFY(modalsSeen.empty());
        PutDivision(5, kPlayer, area);
        Recount();
        // Once a player's division is there too, the menu has to open from open ground, from a
        // division marker and from near the cell's corner alike.
        for (QPoint at : {CellPoint(0, area, 20, 4), CellPoint(0, area, 4, 14), CellPoint(0, area, 2, 2)}) {
            modalsSeen.clear();
            QTest::mouseClick(world, Qt::LeftButton, {}, at);
            QVERIFY2(!modalsSeen.empty(), "the battle menu");
        }
        Areas[area].flags &= uint8_t(~kAreaContested);
    }

    void divisionCommandsClearOrKeepTheSelection()
    {
        const int area = Camps[0].capitalArea - 1;
        Division& d = PutDivision(5, kPlayer, area);
        // The next column in the same row, wrapping at the edge: area 10 gives column 3, row 1,
        // while area 7 gives column 0, row 0.
        d.goalX = int8_t((area + 1) % 8);
        d.goalY = int8_t(area / 8);
        Recount();
        WorldWin* world = Open();
        QVERIFY(world);
        world->SendDrop(kDragDivision, 5);  // dropped from another window: selected
        QCOMPARE(TheWorldMapState.selected, 5);
        world->SendDrop(kWorldDivisionCommand, kDivCmdCancelMove);
        QCOMPARE(TheWorldMapState.selected, 5);
        QCOMPARE(int(Divisions[4].goalX), int(kDivisionHolds));
        // The hook cancels the dialog this command opens, and the selection has to survive that.
        world->SendDrop(kWorldDivisionCommand, kDivCmdEditTroops);
        QCOMPARE(TheWorldMapState.selected, 5);
        // Deleting frees the record by setting its camp to 0, so the selection must go as well or
        // it would name a division that no longer exists.
        world->SendDrop(kWorldDivisionCommand, kDivCmdDelete);  // the question answers OK
        QCOMPARE(TheWorldMapState.selected, 0);
        QCOMPARE(int(Divisions[4].camp), 0);
    }

    // --- Screenshots ------------------------------------------------------------------------

    void screenshotsOfEverySizeAndMode()
    {
        const int capital = Camps[0].capitalArea - 1;
        PutDivision(5, kPlayer, capital);
        Division& moving = PutDivision(6, kPlayer, capital, 2);
        moving.goalX = int8_t((capital + 1) % 8);
        moving.goalY = int8_t(capital / 8);
        // Divisions 20 to 23 belong to camps 2 to 5 and stand 9, 12, 15 and 18 areas after the
        // capital, wrapped to stay on the grid. The first of these areas is then marked as
        // contested.
        for (int k = 0; k < 4; ++k)
            PutDivision(20 + k, 2 + k, (capital + 9 + 3 * k) % kAreaCount);
        Areas[(capital + 9) % kAreaCount].flags |= kAreaContested;
        Recount();
        WorldWin* world = Open();
        QVERIFY(world);
        world->SelectWorldDivision(5, true);
        for (int size = 0; size < kWorldSizes; ++size) {
            world->SizeCommand(WorldSize(size).command);
            for (int mode = 0; mode < kWorldModes; ++mode) {
                world->SendUser(kWorldSetMode, mode);
                QCoreApplication::processEvents();
                QVERIFY(world->grab().save(OutputDir() + QString("/world_map_size%1_mode%2.png").arg(size).arg(mode)));
            }
        }
        // The marker counts areas from 1, with 0 for none. It is set before the size command, so
        // that the picture drawn for the new size includes it.
        BattleAreaMarker = uint8_t(capital + 1);
        world->SizeCommand(512);
        QCoreApplication::processEvents();
        QVERIFY(world->grab().save(OutputDir() + "/world_map_battle_area.png"));
        BattleAreaMarker = 0;
    }
};

// Creates the application and runs the private slots in the order they are declared. The class
// with Q_OBJECT lives in this source file, so the generated moc code has to be included after it.
QTEST_MAIN(WorldMapTest)
#include "world_map_test.moc"
