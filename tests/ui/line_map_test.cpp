// The line map in the frame: its counts, outlines that take exactly their layer's colour, the
// layer switches, the bar's label modes, drops of world areas and the map switch, following
// the view map, and screenshots kept as test output.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "tests/ui/view_battle_fixture.h"

#include "data/master_data_files.h"

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include <cstring>

#include "display/qt/bitmaps.h"
#include "display/qt/line_map_window.h"
#include "display/qt/view_map_window.h"
#include "display/view_hex_rules.h"
#include "display/resource_libraries.h"
#include "shell/command_ids.h"
#include "shell/command_state.h"
#include "shell/data_files.h"
#include "shell/notify.h"
#include "shell/qt/alert_hook.h"
#include "shell/qt/frame.h"
#include "tests/ui/map_frame_fixture.h"

using namespace view_fixture;

namespace {

// The colours expected for layer bits 0 and 1, which the outline test assigns to cell codes 1 and
// 2.
const QRgb kSeaColour = qRgb(0, 0, 250);
const QRgb kCoastColour = qRgb(0, 128, 128);

// Compares the three colour bytes and ignores alpha, so the image's format does not affect the
// count.
int CountColour(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

}  // namespace

// Every test starts from a 64-hex battle, a made-up layer table and a reset line map state. The
// last two are globals that would otherwise carry over, so init sets them before the window is
// opened.
class LineMapTest : public QObject {
    Q_OBJECT

private:
    // Opened by init and deleted by cleanup, after both maps are closed.
    DaRuWin* frame = nullptr;

    // The size is passed through the stored window rectangle, which must be written before the
    // frame opens the map.
    LineWin* Open(int w = 500, int h = 400)
    {
        TheSettings.windows[kWinLineMap] = WindowRect{0, 0, w, h};
        FrameOpenLineMap();
        return TheLineMap();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(map_frame::StartProgram()); }

    // Gives every cell code exactly one of the eight layers, in turn: code 0 gets bit 0, code 7
    // bit 7, code 8 bit 0 again. The tests thus do not depend on a layer table read from a file.
    void init()
    {
        QVERIFY(BuildBattle(64, 200));
        std::memset(LineLayerTable, 0, sizeof LineLayerTable);
        for (int code = 0; code < kHexNameCount; ++code)
            LineLayerTable[code] = uint8_t(1u << (code % 8));
        TheLineMapState = LineMapState{};
        frame = map_frame::OpenFrame();
        QVERIFY(frame);
    }

    // Closes the maps while their frame exists, then clears the layer table so that the made-up
    // layers do not outlast the test.
    void cleanup()
    {
        CloseLineMap();
        CloseViewMap();
        delete frame;
        frame = nullptr;
        QVERIFY(!IsLineMapOpen());
        std::memset(LineLayerTable, 0, sizeof LineLayerTable);
    }

    // Checks the state after opening, then closes the map by the command and looks at the width
    // stored, which is the 500 given by Open.
    void opensOnTheBattleMapAndClosesByCommand()
    {
        LineWin* line = Open();
        QVERIFY(line);
        QCOMPARE(LineMapWindow.data(), static_cast<QObject*>(line));
        QCOMPARE(line->windowTitle(), QString("参照地図(LineMap)"));
        QVERIFY(ShowsBattleMap(line->MapChoice()));
        QCOMPARE(line->Bar()->Caption(), QString("戦術マップ"));
        QCOMPARE(line->SizeIndex(), 3);
        QCOMPARE(line->Switches(), kLineSwitchesAtStart);
        QVERIFY(line->HasOverlay());
        frame->OnCommand(cmd::kLineMap);
        QVERIFY(!IsLineMapOpen());
        QCOMPARE(TheSettings.windows[kWinLineMap].Width(), 500);
    }

    // The window size sets how many hexes are shown, but never fewer than two, nor more than the
    // map has.
    void countsStayBetweenTwoAndTheExtent()
    {
        LineWin* line = Open();
        QVERIFY(line);
        line->Frame()->resize(30, 40);
        QCOMPARE(line->Counts(), (ViewCounts{2, 2}));
        line->Frame()->resize(4000, 4000);
        QCOMPARE(line->Counts(), (ViewCounts{64, 64}));
        // All 64 columns of the battle map are in view, so nothing is left to scroll.
        QCOMPARE(line->ColumnBar()->maximum(), 0);
        line->SendDrop(kLineDropArea, 3);
        // A world area is 32 hexes each way, so the same large window now shows fewer.
        QCOMPARE(line->Counts(), (ViewCounts{32, 32}));
    }

    // Puts a coast cell and a deep sea cell side by side on an empty map and compares the sea's
    // outline with the overlay bitmap, pixel by pixel.
    void outlinesTakeExactlyTheirLayersColour()
    {
        std::memset(BattleMapCells, 0, kBattleCells * sizeof(uint32_t));
        // Drops the layers given by init, so that the two codes below are the only ones with
        // outlines.
        std::memset(LineLayerTable, 0, sizeof LineLayerTable);
        LineLayerTable[1] = 0x01;  // deep sea
        LineLayerTable[2] = 0x02;  // coast
        // Coast drawn first to the left; the sea piece over it keeps only its own colour.
        BattleMapCells[4 * 64 + 3] = 2;
        BattleMapCells[4 * 64 + 4] = 1;
        LineWin* line = Open();
        QVERIFY(line);
        line->SendUser(kLineMapChanged, 0);
        const ViewMetrics m = MetricsOfSize(line->SizeIndex());
        const QImage overlay = LoadBmpFile(HexSizeTable[3].lineOverlay);
        // The mask for layer 0 at hex 4, 4 also serves as the number of the overlay piece to read.
        const uint8_t mask = LineLayerMask(line->Buffer(), 4, 4, 0);
        // Rows lie m.r apart, while a piece is m.h high, so the row's position uses a different
        // measure from the loop below.
        const int x = 4 * m.w, y = 4 * m.r;
        int checked = 0;
        // The pieces stand side by side, m.w wide, in the bitmap's second row: mask 3 would be
        // read from x = 3 * m.w, y = m.h. Black pixels there are the outline, and the same places
        // in the picture must have the sea's colour.
        for (int dy = 0; dy < m.h; ++dy)
            for (int dx = 0; dx < m.w; ++dx)
                if ((overlay.pixel(mask * m.w + dx, m.h + dy) & 0xFFFFFF) == 0) {
                    QCOMPARE(line->Picture().pixel(x + dx, y + dy) & 0xFFFFFF, kSeaColour & 0xFFFFFF);
                    ++checked;
                }
        // Without this a piece with no black pixels would pass with nothing compared.
        QVERIFY(checked > 0);
        // Switched off, the sea loses its outlines and the coast keeps its own.
        const int coast = CountColour(line->Picture(), kCoastColour);
        // Switches layer bit 0 off. The coast's count may grow, because the sea piece drawn over
        // it no longer covers any of its pixels.
        line->Command(kLineLayerFirst + 0);
        QCOMPARE(CountColour(line->Picture(), kSeaColour), 0);
        QVERIFY(CountColour(line->Picture(), kCoastColour) >= coast);
        QVERIFY(coast > 0);
    }

    // The bar's commands choose the label mode, while the same command sent to the window leaves
    // the mode at 4.
    void labelModesFromTheBar()
    {
        LineWin* line = Open();
        QVERIFY(line);
        const QImage plain = line->Picture();
        line->Bar()->Command(kLineLabelFirst + 4);
        QCOMPARE(TheLineMapState.labelMode, 4);
        line->Command(kLineLabelFirst);  // a redraw only
        QCOMPARE(TheLineMapState.labelMode, 4);
        line->Bar()->Command(kLineLabelFirst + 3);
        QVERIFY(line->Picture() != plain);  // building durabilities written
    }

    // Draws with a null overlay onto a copy of the finished picture. Every pixel must end up
    // white, so the drawing has to clear the old content even when it has no outlines to add.
    void aMissingOverlayDrawsNothing()
    {
        LineWin* line = Open();
        QVERIFY(line);
        QImage picture = line->Picture();
        DrawLineMapPicture(picture, line->Buffer(), QImage(), MetricsOfSize(3), line->PictureView(), QFont());
        QCOMPARE(CountColour(picture, qRgb(255, 255, 255)), picture.width() * picture.height());
    }

    // Hides every troop first, so that choosing troop labels must not alter the picture, then
    // reveals one and expects a change.
    void troopLabelsOnlyForTroopsThePlayersSideSees()
    {
        for (int i = 0; i < kTroopCount; ++i)
            Troops[i].look = 0;
        LineWin* line = Open();
        QVERIFY(line);
        const QImage plain = line->Picture();
        line->Bar()->Command(kLineLabelFirst + 2);
        QCOMPARE(line->Picture(), plain);
        // The cell yields a troop number counted from one, with 0 for no troop, hence the check
        // and the no - 1 below.
        const int no = ViewTroopNumber(TroopAtHexCells[0]);
        QVERIFY(no != 0);
        std::strcpy(TroopNames[no - 1].name, "Alpha");
        Troops[no - 1].look = kPlayerSide;
        // The tables were changed directly, so the window has to be told to draw again.
        line->SendUser(kLineRedraw, 0);
        QVERIFY(line->Picture() != plain);
        // Never on a world area.
        line->SendDrop(kLineDropArea, 0);
        const QImage area = line->Picture();
        line->Bar()->Command(kLineLabelFirst + 0);
        QCOMPARE(line->Picture(), area);
    }

    // An area number out of range returns 0 and leaves the battle map showing; a valid one returns
    // 1 and changes the caption.
    void droppedAreasAndTheMapSwitch()
    {
        LineWin* line = Open();
        QVERIFY(line);
        QCOMPARE(line->SendDrop(kLineDropArea, 70), 0);
        QVERIFY(ShowsBattleMap(line->MapChoice()));
        QCOMPARE(line->SendDrop(kLineDropArea, 10), 1);
        QCOMPARE(line->Bar()->Caption(), QString("ﾏｯﾌﾟｴﾘｱ C2"));
        // The message about a changed battle map returns 0 while an area is shown and 1 once the
        // battle map is back.
        QCOMPARE(line->SendUser(kLineMapChanged, 0), 0);
        line->Bar()->Command(kLineSwitchMap);
        QCOMPARE(line->Bar()->Caption(), QString("戦術マップ"));
        QCOMPARE(line->SendUser(kLineMapChanged, 0), 1);
        // A second switch returns to the area dropped earlier, so the window remembers it while
        // the battle map is showing.
        line->Bar()->Command(kLineSwitchMap);
        QCOMPARE(line->Bar()->Caption(), QString("ﾏｯﾌﾟｴﾘｱ C2"));
    }

    // Following is off after the state reset, so the first message returns 0 and moves nothing.
    // The view map must be open, since its counts are part of the expected origin.
    void followsTheViewMapWhenAsked()
    {
        TheSettings.windows[kWinViewMap] = WindowRect{0, 0, 640, 480};
        TheSettings.viewX = 20;
        TheSettings.viewY = 20;
        QVERIFY(FrameOpenViewMap());
        LineWin* line = Open();
        QVERIFY(line);
        const ViewHex before = line->Origin();
        QCOMPARE(line->SendUser(kLineFollowView, std::intptr_t(PackHex(20, 20))), 0);
        QCOMPARE(line->Origin(), before);
        line->Bar()->Command(kLineFollowCommand);
        QCOMPARE(line->SendUser(kLineFollowView, std::intptr_t(PackHex(20, 20))), 1);
        const auto expected = LineFollowOrigin({20, 20}, ViewMapWindow->Counts(), line->Counts(), true, true);
        QCOMPARE(line->Origin(), *expected);
    }

    // Saves the battle map at two hex sizes. The hex frame and the label mode set for the first
    // picture stay in force for the second.
    void screenshots()
    {
        LineWin* line = Open(700, 560);
        QVERIFY(line);
        line->Command(kLineSizeFirst + 2);
        line->Command(kLineHexFrame);
        line->Bar()->Command(kLineLabelFirst + 3);
        QCoreApplication::processEvents();
        QVERIFY(line->grab().save(OutputDir() + "/line_map_battle.png"));
        line->Command(kLineSizeFirst + 5);
        QCoreApplication::processEvents();
        QVERIFY(line->grab().save(OutputDir() + "/line_map_battle_size1.png"));
    }
};

QTEST_MAIN(LineMapTest)
#include "line_map_test.moc"
