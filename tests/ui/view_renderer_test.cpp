// The view map's hex renderer on small fixtures: lines, buildings and garrison flags, marks,
// troops under fog, the sizes without troops, mark details by camp brightness, and saved
// bytes out of range.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "tests/ui/view_battle_fixture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>

#include "data/alliances.h"
#include "display/game_colors.h"
#include "display/qt/bitmaps.h"
#include "display/qt/shared_bitmaps.h"
#include "display/qt/view_renderer.h"
#include "display/resource_libraries.h"
#include "display/view_hex_rules.h"
#include "shell/data_files.h"
#include "shell/qt/alert_hook.h"

#include "tests/ui/allocation_counter.h"

using allocation_counter::allocations;

using namespace view_fixture;

namespace {

// Stands in for the alert handler during the whole run: an alert raised while loading does
// nothing, and the tests judge a load by its return value.
void IgnoreAlert(std::string_view, std::string_view) {}

constexpr int kPlain = 1;
constexpr int kCity = 36;

/// The pixels of hex (x, y) drawn alone on white, at picture position (W, 0).
QImage DrawHex(const ViewHexSet& set, int x, int y)
{
    const ViewMetrics& m = set.metrics;
    QImage picture = MakeDrawTarget(4 * m.w, m.h);
    // Where the wanted hex ends up. An even row draws column x at w. An odd row starts at 2w with
    // column x + 1, so one column earlier is x at w, and the row's shift adds HalfW.
    const int px = m.w + ((y & 1) ? m.HalfW() : 0);
    // A run of one hex: count -1 draws count + 2 = 1 hex; odd rows start a column earlier.
    DrawViewHexRun(picture, set, (y & 1) ? 2 * m.w : m.w, 0, -1, 1, (y & 1) ? x + 1 : x, y);
    return picture.copy(px, 0, m.w, m.h);
}

// Resets both tables the renderer reads for a hex, the cell value and the troop number, so a troop
// placed in an earlier pass of a loop does not remain.
void ClearHex(int x, int y)
{
    CellAt(x, y) = kPlain;
    TroopAtHexCells[y * kBattleMapSize + x] = 0;
}

// Lays two drawings over each other: dark ink from either survives on the light ground, since the
// AND keeps the darker bits. Alpha is forced to opaque. Both images must have the same size, as
// the loops use the bounds of a.
QImage AndImages(const QImage& a, const QImage& b)
{
    QImage out = a;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            out.setPixel(x, y, (a.pixel(x, y) & b.pixel(x, y)) | 0xFF000000u);
    return out;
}

}  // namespace

// Most tests draw a hex, change one table entry, draw it again and compare the two pictures, so
// they need no stored reference images. The game tables are global and are reset before each test.
class ViewRendererTest : public QObject {
    Q_OBJECT

private:
    // Loaded once in initTestCase and shared by all tests, which only read them or work on a copy.
    ViewHexSet sets[kViewHexSizes];

    const ViewHexSet& Size(int s) { return sets[s]; }

private Q_SLOTS:
    void initTestCase()
    {
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        SetAlertHook(&IgnoreAlert);
        QCOMPARE(LoadResourceLibraries(), 0);
        for (int s = 0; s < kViewHexSizes; ++s)
            QCOMPARE(LoadViewHexBitmaps(sets[s], s, kHexTypeReal | kHexTypeFrame), 0);
    }

    // Qt Test runs this before each test function, so marks, troops and fog from one test do not
    // reach the next.
    void init()
    {
        QVERIFY(ResetTables());
        for (int y = 0; y < kBattleMapSize; ++y)
            for (int x = 0; x < kBattleMapSize; ++x)
                CellAt(x, y) = kPlain;
    }

    void aFailedLoadKeepsThePictures()
    {
        // A copy, so the shared set stays usable whatever the load does to it. Copying a QImage
        // keeps its cache key, while new or altered pixels would change it.
        ViewHexSet set = sets[1];
        const qint64 key = set.set.cacheKey();
        QCOMPARE(LoadViewHexBitmaps(set, 7, 0), -1);
        QCOMPARE(set.size, 1);
        QCOMPARE(set.set.cacheKey(), key);
    }

    // A cell has one direction mask, and with both line kinds present it belongs to the road. The
    // railway's directions must then come from the adjacent railway cells.
    void roadWithRailwayTakesTheRailwayFromTheNeighbours()
    {
        for (int s = 0; s < kViewHexSizes; ++s) {
            const ViewHexSet& set = Size(s);
            // (10, 21): road stored up/down, railway neighbours left and right.
            SetLine(10, 21, kWorldRoad | kWorldRailway, 0x20 | 0x02);
            SetLine(9, 21, kWorldRailway, 0x09);
            SetLine(11, 21, kWorldRailway, 0x09);
            const QImage both = DrawHex(set, 10, 21);
            SetLine(10, 21, kWorldRoad, 0x20 | 0x02);
            const QImage road = DrawHex(set, 10, 21);
            // The directions expected from the neighbours: 0x01 is left and 0x08 is right,
            // together 0x09.
            SetLine(10, 21, kWorldRailway, 0x09);
            const QImage rail = DrawHex(set, 10, 21);
            QCOMPARE(both, AndImages(road, rail));
            // Without this the comparison above could pass with two identical pictures.
            QVERIFY(road != rail);
            // At the left edge the missing neighbour is not connected.
            SetLine(0, 21, kWorldRoad | kWorldRailway, 0x20);
            SetLine(1, 21, kWorldRailway, 0x01);
            const QImage edge = DrawHex(set, 0, 21);
            SetLine(0, 21, kWorldRoad, 0x20);
            const QImage edgeRoad = DrawHex(set, 0, 21);
            // Only the right neighbour exists at column 0, so the railway keeps 0x08 and loses
            // 0x01.
            SetLine(0, 21, kWorldRailway, 0x08);
            QCOMPARE(edge, AndImages(edgeRoad, DrawHex(set, 0, 21)));
        }
    }

    void offMapPositionsShowTerrainZeroOnly()
    {
        const ViewHexSet& set = Size(1);
        const ViewMetrics& m = set.metrics;
        QImage picture = MakeDrawTarget(4 * m.w, m.h);
        DrawViewHexRun(picture, set, 0, 0, 1, 1, -2, 0);  // columns -2, -1, 0
        // Changed only after the first drawing. While that ran, (0, 0) was still plain, so
        // clamping column -2 to the map's edge would have shown plain ground and failed the
        // comparison.
        CellAt(0, 0) = 0;
        QImage zero = MakeDrawTarget(4 * m.w, m.h);
        DrawViewHexRun(zero, set, 0, 0, 1, 1, 0, 0);
        QCOMPARE(picture.copy(0, 0, m.w, m.h), zero.copy(0, 0, m.w, m.h));
    }

    void garrisonFlagsOnTheThreeLargestSizesOnly()
    {
        PutBuilding(1, kCity, 2, 12, 12);
        PutGarrison(1, 1, 500, 3);
        for (int s = 0; s < kViewHexSizes; ++s) {
            const QImage flagged = DrawHex(Size(s), 12, 12);
            // Building 1 is entry 0. Clearing only its garrison number leaves the city itself
            // drawn, so any difference is the flag.
            Buildings[0].garrison = 0;
            const QImage plain = DrawHex(Size(s), 12, 12);
            Buildings[0].garrison = 1;
            QCOMPARE(flagged != plain, s <= 2);
        }
        // The camp comes from the garrison, 3, and not from the 2 given for the building; a
        // building entry without a garrison yields 0.
        QCOMPARE(GetGarrisonCamp(0), 3);
        QCOMPARE(GetGarrisonCamp(1), 0);
    }

    void garrisonFlagUnderFogNeedsTheGroundSightOfThePlayersSide()
    {
        PutBuilding(1, kCity, 4, 12, 12);
        PutGarrison(1, 1, 500, 4);
        SetFog(true);
        QVERIFY(!ShowsGarrisonFlag(0, 4));
        QVERIFY(ShowsGarrisonFlag(0, 2));  // an ally's garrison
        // Radar cover alone does not reveal the flag; the ground sight layer has to carry a bit of
        // the player's side, as the next step sets.
        SetSeen(12, 12, kLowRadarLayer, kPlayerSide);
        QVERIFY(!ShowsGarrisonFlag(0, 4));
        SetSeen(12, 12, kGroundSightLayer, 0x02);
        QVERIFY(ShowsGarrisonFlag(0, 4));
        SetFog(false);
        // With fog off the sight layers no longer matter, so the flag shows even with this one
        // emptied.
        SetSeen(12, 12, kGroundSightLayer, 0);
        QVERIFY(ShowsGarrisonFlag(0, 4));
    }

    void attackShowsOverReachAndSelectedHexTakesTheCampHighlight()
    {
        const ViewHexSet& set = Size(0);
        // Marks sit above the terrain number in the same cell. The shift binds tighter than the
        // OR, and the cast makes it an unsigned shift.
        CellAt(5, 5) = kPlain | uint32_t(kMarkAttack | kMarkReach) << kCellMarkShift;
        const QImage both = DrawHex(set, 5, 5);
        CellAt(5, 5) = kPlain | uint32_t(kMarkAttack) << kCellMarkShift;
        QCOMPARE(both, DrawHex(set, 5, 5));
        CellAt(5, 5) = kPlain | uint32_t(kMarkReach) << kCellMarkShift;
        QVERIFY(both != DrawHex(set, 5, 5));
        // The selected troop's hex hides its terrain.
        CellAt(5, 5) = kPlain | uint32_t(kMarkReach | kMarkPicked) << kCellMarkShift;
        const QImage picked = DrawHex(set, 5, 5);
        // Same marks over terrain 7 instead of 1: an equal picture shows that the terrain is
        // covered.
        CellAt(5, 5) = 7 | uint32_t(kMarkReach | kMarkPicked) << kCellMarkShift;
        QCOMPARE(DrawHex(set, 5, 5), picked);
    }

    void fogHidesAnUnseenTroopAndTheReconFlagShowsItNeutral()
    {
        // Stops at size 3 because size 4 draws no troops, which would make the "differs from
        // empty" checks fail.
        for (int s = 0; s <= 3; ++s) {
            const ViewHexSet& set = Size(s);
            ClearHex(8, 8);
            const QImage empty = DrawHex(set, 8, 8);
            PutTroop(1, 4, 8, 8, 5, 5, 0x08);
            QVERIFY(DrawHex(set, 8, 8) != empty);  // fog off: drawn
            SetFog(true);
            QCOMPARE(DrawHex(set, 8, 8), empty);
            ReconSatelliteTest = 1;
            const QImage recon = DrawHex(set, 8, 8);
            ReconSatelliteTest = 0;
            // Builds the expected picture: the same troop as camp 0 without fog must equal what
            // the recon flag showed under fog.
            Troops[0].camp = 0;
            SetFog(false);
            QCOMPARE(recon, DrawHex(set, 8, 8));
            QVERIFY(recon != empty);
            Troops[0].look = PlayerSideMaskWork;
            Troops[0].camp = 4;
            SetFog(true);
            QVERIFY(DrawHex(set, 8, 8) != empty);  // seen by the player's side
            SetFog(false);
        }
    }

    void neutralSquareHasTheNeutralColourNotWhite()
    {
        const ViewHexSet& set = Size(3);
        PutTroop(1, 0, 8, 8, 5, 5);
        const QImage hex = DrawHex(set, 8, 8);
        // The square at (4, 5) is 8 × 7; its inside takes the neutral colour.
        QCOMPARE(hex.pixel(4 + 3, 5 + 3) & 0xFFFFFFu, CampColor[0]);
        QVERIFY(CampColor[0] != 0xFFFFFFu);
    }

    void noTroopsAtTheSmallestSize()
    {
        const ViewHexSet& set = Size(4);
        const QImage empty = DrawHex(set, 8, 8);
        PutTroop(1, 1, 8, 8, 5, 5);
        QCOMPARE(DrawHex(set, 8, 8), empty);
    }

    void markDetailsWhiteOnDarkCampsBlackOnBright()
    {
        const SharedBitmapRef marks(kSlotTroopMarks);
        QVERIFY(marks);
        // A mark with details: find a detail pixel of mark m.
        int mark = -1, dx = 0, dy = 0;
        // Marks lie eight to a row at a pitch of 16, starting at x = 130: mark 10 is in column 2,
        // row 1, so at (162, 16). Setting mark ends all three loops at the first bright pixel.
        for (int m = 1; m < 64 && mark < 0; ++m)
            for (int y = 0; y < 17 && mark < 0; ++y)
                for (int x = 0; x < 17 && mark < 0; ++x)
                    if (qGray(marks->pixel(130 + 16 * (m % 8) + x, 16 * (m / 8) + y)) > 128)
                        mark = m, dx = x, dy = y;
        QVERIFY(mark > 0);
        QVERIFY(CampWantsWhiteDetails(1));
        QVERIFY(!CampWantsWhiteDetails(5));
        for (int camp : {1, 5}) {
            PutTroop(1, camp, 8, 8, mark, 5);
            const QImage hex = DrawHex(Size(1), 8, 8);
            // At size 1 the mark is drawn unscaled from (7, 7), so the sheet offset dx, dy leads
            // to the same detail pixel in the hex.
            const QRgb detail = hex.pixel(7 + dx, 7 + dy) & 0xFFFFFFu;
            QCOMPARE(detail, camp == 1 ? 0xFFFFFFu : 0u);
        }
    }

    void aRunAllocatesNothingOnceThePicturesAreLoaded()
    {
        // Fewer troop pictures than the icon cache holds, so every icon stays cached; the
        // shared pictures are held as the view map holds them.
        const SharedBitmapRef digits(kSlotDigits), marks(kSlotTroopMarks), items(kSlotViewItems);
        QVERIFY(BuildBattle(64, 400));
        // Gives 20 different icons, numbered 1 to 20: troop 19 gets 20 and troop 20 gets 1.
        for (int no = 1; no <= 400; ++no)
            Troops[no - 1].shilet = uint16_t(1 + no % 20);
        for (int s = 0; s < kViewHexSizes; ++s) {
            const ViewHexSet& set = Size(s);
            QImage picture = MakeDrawTarget(800, 600);
            const ViewCounts counts = VisibleCounts(800, 600, set.metrics);
            // Warms up the caches for this size; only the second, identical redraw is counted.
            RedrawViewPicture(picture, set, ViewHex{0, 0}, counts);
            const long before = allocations;
            RedrawViewPicture(picture, set, ViewHex{0, 0}, counts);
            QCOMPARE(allocations - before, 0L);
        }
    }

    void savedBytesOutOfRangeDrawNothingWrong()
    {
        const ViewHexSet& set = Size(0);
        const QImage empty = DrawHex(set, 8, 8);
        TroopAtHexCells[8 * kBattleMapSize + 8] = 900;  // past the troop table
        QCOMPARE(DrawHex(set, 8, 8), empty);
        TroopAtHexCells[8 * kBattleMapSize + 8] = 0x0801;  // not a troop
        QCOMPARE(DrawHex(set, 8, 8), empty);
        Troop& t = PutTroop(1, 1, 8, 8, 5, 5);
        t.unum = 3;
        const QImage three = DrawHex(set, 8, 8);
        t.unum = 12;
        const QImage twelve = DrawHex(set, 8, 8);
        // Proves that 3 does draw a digit, so that the equality of 12 and -1 below means
        // something.
        QVERIFY(twelve != three);
        t.unum = -1;
        QCOMPARE(DrawHex(set, 8, 8), twelve);  // no digit either way
        // A facing outside 0..5 draws no icon frame: the mark stands in.
        t.unum = 3;
        t.facing = 9;
        const QImage badFacing = DrawHex(set, 8, 8);
        // Builds the expected picture for the bad facing. The icon number stays 0 afterwards, so
        // the next drawing takes the mark path too.
        t.shilet = 0;  // no icon: the mark
        t.facing = 0;
        QCOMPARE(badFacing, DrawHex(set, 8, 8));
        t.mk = 200;  // a mark past the sheet: nothing, no crash
        // The picture is not compared; getting past this call is the check.
        DrawHex(set, 8, 8);
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code must be
// included after it.
QTEST_MAIN(ViewRendererTest)
#include "view_renderer_test.moc"
