// Every shipped picture loads through the game's own loader and cache, with the size,
// depth and cell layout its readers expect; drawing with masks and camp colours.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/bmp_file.h"
#include "display/game_colors.h"
#include "display/qt/bitmaps.h"
#include "display/qt/shared_bitmaps.h"
#include "display/resource_libraries.h"
#include "shell/data_files.h"
#include "shell/qt/alert_hook.h"

namespace {

// Checks the picture and sound files built beside the tests against tables of expected sizes and
// against pixel rules for their cells, reading them through the game's own loaders. initTestCase
// sets the program directory, the alert hook and the resource libraries that the later tests need.
// Messages from the loaders gather in the shared alerts: some tests demand that it is empty, so a
// test that provokes a message clears it afterwards. The drawing and cache tests paint into small
// images made in memory and compare single pixels.
std::vector<std::string> alerts;
// Joins caption and text into one entry, so that one alert counts as one element and a search
// finds words from either part.
void RecordAlert(std::string_view caption, std::string_view text)
{
    alerts.push_back(std::string(caption) + ": " + std::string(text));
}

struct Expected {
    const char* name;
    int width, height, bits;
};

/// Data files: name, size and depth.
const Expected kDataPictures[] = {
    {"Q7HEX48S.BMP", 1536, 336, 24}, {"Q7HEX48R.BMP", 1536, 336, 24}, {"Q7HEX32S.BMP", 1024, 224, 24},
    {"Q7HEX32R.BMP", 1024, 224, 24}, {"Q7HEX24S.BMP", 768, 168, 24},  {"Q7HEX24R.BMP", 768, 168, 24},
    {"Q7HEX16S.BMP", 512, 112, 24},  {"Q7HEX16R.BMP", 512, 112, 24},  {"Q7HEX12S.BMP", 384, 91, 24},
    {"Q7HEX12R.BMP", 384, 91, 24},   {"LINHEX48.BMP", 3120, 240, 1},  {"LINHEX32.BMP", 2080, 160, 1},
    {"LINHEX24.BMP", 1560, 120, 1},  {"LINHEX16.BMP", 1040, 80, 1},   {"LINHEX12.BMP", 780, 65, 1},
    {"LINHEX8.BMP", 520, 45, 1},     {"q7hex2.bmp", 152, 2, 24},      {"q7mark2.bmp", 259, 129, 1},
    {"q7mark.bmp", 129, 129, 24},    {"gundan_s.bmp", 160, 16, 24},   {"jinnei_s.bmp", 160, 16, 24},
    {"unit_s.bmp", 160, 16, 24},     {"wmap_fr.bmp", 298, 372, 24},   {"wmap_frm.bmp", 410, 500, 24},
    {"wmap_frl.bmp", 538, 628, 24},  {"level_01.bmp", 240, 150, 8},   {"level_02.bmp", 240, 150, 8},
    {"syuto.bmp", 179, 112, 8},      {"tosi.bmp", 179, 112, 8},       {"koujou.bmp", 179, 112, 8},
    {"zousen.bmp", 179, 112, 8},     {"seiyu.bmp", 179, 112, 8},      {"kuukou.bmp", 179, 112, 8},
    {"minato.bmp", 179, 112, 8},     {"K_ORBE.BMP", 16, 16, 8},       {"logoqz.bmp", 640, 400, 24},
    {"Q7ENDING.BMP", 600, 440, 24},  {"TAICHO.BMP", 280, 160, 24},
};

const char* kBackgrounds[] = {"sky.bmp", "heichi.bmp", "sabaku.bmp", "arechi.bmp", "umi.bmp", "touketsu.bmp",
                              "setugen.bmp", "sisetsu.bmp", "fback_11.bmp", "fback_12.bmp", "fback_13.bmp",
                              "fback_15.bmp", "fback_16.bmp", "fback_17.bmp", "fback_18.bmp", "fback_19.bmp"};

/// Program resources through the cache slots: slot, width, height.
struct SlotSize {
    int slot, width, height;
};
// Slots 0, 6, 8, 9 and 10 are left out here; the cache test checks only that they load.
const SlotSize kSlotSizes[] = {
    {1, 129, 129}, {2, 96, 108}, {3, 112, 20}, {4, 336, 17}, {5, 259, 129}, {7, 90, 29}, {11, 257, 129},
    {12, 152, 2}, {13, 320, 72}, {14, 260, 20}, {15, 224, 12}, {16, 448, 24}, {17, 88, 16},
};

struct ProgramSize {
    const char* name;
    int width, height;
};
const ProgramSize kProgramPictures[] = {
    {"106", 440, 20},  {"deffacebmp", 80, 100}, {"700", 16, 16},      {"8100", 128, 16},     {"8101", 192, 24},
    {"8102", 256, 32}, {"8103", 384, 48},       {"wmap_menu", 240, 54}, {"wmap_mark", 256, 224}, {"112", 40, 20},
    {"117", 240, 236}, {"122", 28, 12},         {"124", 232, 136},    {"160", 320, 200},     {"161", 50, 16},
};

/// Frames of explosion picture n.
int BombFrames(int n)
{
    if (n <= 6) return 16;
    if (n == 7 || (n >= 10 && n <= 13) || (n >= 35 && n <= 38)) return 2;
    if ((n >= 14 && n <= 22) || (n >= 28 && n <= 31) || (n >= 39 && n <= 47) || (n >= 115 && n <= 118)) return 12;
    if ((n >= 23 && n <= 27) || n == 113 || n == 114 || n == 120) return 16;
    if (n >= 51 && n <= 111) return 4;
    if (n == 112 || n == 119) return 24;
    // Reached by 8, 9, 32 to 34 and 48 to 50. A count of 1 divides every width, so for these the
    // frame check accepts any strip.
    return 1;
}

// Drops the alpha byte, which is 255 for an RGB32 pixel; black would otherwise read as 0xFF000000
// and never equal 0.
bool IsBlack(QRgb c) { return (c & 0xFFFFFFu) == 0; }

}  // namespace

// Qt Test runs the slots in the order they are declared, after initTestCase. That order matters
// for alerts, since messages left by one test would fail a later check that it is empty.
class ShippedPicturesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dataPicturesHaveTheirSizesAndDepths();
    void hexSetsHaveSevenRowsAndConsistentMasks();
    void troopMarkCellsKeepTheirBorderBlank();
    void programPicturesLoadThroughTheCache();
    void cacheCountsReferences();
    void librariesHoldFacesIconsPicturesAndExplosions();
    void troopIconCacheEvictsTheLeastUsed();
    void maskedDrawingKeepsTheDestinationUnderBlack();
    void troopMarkTakesCampOrFixedColours();
    void brokenPictureIsRefusedWithTheLoaderMessage();
    void soundsAreShippedBesideThePictures();
};

void ShippedPicturesTest::initTestCase()
{
    SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
    SetAlertHook(&RecordAlert);
    // Checked before the libraries, so that unbuilt pictures are reported as such and not as a row
    // of failed loads.
    QVERIFY2(std::filesystem::exists(ProgramDirectory() / "Q7HEX48S.BMP"), "pictures are built beside the tests");
    QCOMPARE(LoadResourceLibraries(), 0);
}

void ShippedPicturesTest::dataPicturesHaveTheirSizesAndDepths()
{
    for (const Expected& e : kDataPictures) {
        const std::optional<PackedDib> dib = ReadBmpFileReporting(DataFilePath(e.name));
        QVERIFY2(dib, e.name);
        QCOMPARE(dib->Width(), e.width);
        QCOMPARE(dib->Height(), e.height);
        QCOMPARE(dib->BitCount(), e.bits);
        const QImage image = LoadBmpFile(e.name);
        QCOMPARE(image.size(), QSize(e.width, e.height));
        // The depth has to be checked on the raw file above, because the QImage no longer tells
        // it: 8 and 24 bits both arrive as RGB32, and only 1 bit stays apart as Mono.
        QCOMPARE(image.format(), e.bits == 1 ? QImage::Format_Mono : QImage::Format_RGB32);
    }
    const std::optional<PackedDib> palette = ReadBmpFileReporting(DataFilePath("K_ORBE.BMP"));
    // An 8-bit BMP may carry fewer colours than 256, so the full table is checked apart from the
    // depth.
    QCOMPARE(palette->colours.size(), size_t(256));
    QCOMPARE(LoadLogoPalette(true), 0);
    QCOMPARE(GamePalette().size(), size_t(256));
    for (const char* name : kBackgrounds) {
        const QImage image = LoadBmpFile(name);
        QVERIFY2(!image.isNull(), name);
        // Only the ratio of 8 to 5 counts, not the size: 320 × 200 would give 1600 on both sides.
        QCOMPARE(image.width() * 5, image.height() * 8);  // stretched to 64f × 40f
    }
    for (const char* stem : {"JET01", "JET02", "JET03", "JET04", "PAINT01", "SHIP01", "TANK01", "TANK02"})
        for (const char* size : {"S", "M", "L"})
            QVERIFY(!LoadBmpFile(std::string(stem) + size + ".BMP").isNull());
    QVERIFY(alerts.empty());
}

void ShippedPicturesTest::hexSetsHaveSevenRowsAndConsistentMasks()
{
    struct Set { const char* tag; int w, h, step; };
    for (const Set& s : {Set{"48", 48, 48, 36}, Set{"32", 32, 32, 24}, Set{"24", 24, 24, 18}, Set{"16", 16, 16, 12},
                         Set{"12", 12, 13, 10}})
        for (const char* look : {"S", "R"}) {
            const QImage set = LoadBmpFile(std::string("Q7HEX") + s.tag + look + ".BMP");
            // A set is 32 cells wide and 7 high. Cells need not be square: the smallest are 12 ×
            // 13, which gives 384 × 91.
            QCOMPARE(set.height(), 7 * s.h);
            // Terrain and highlight cells are black outside the hex: the corners.
            for (int cell : {0, 8, 31})
                QVERIFY(IsBlack(set.pixel(cell * s.w, 0)));
            // Cell 6 of the sixth row, at (288, 240) in the 48-pixel set, is a highlight cell and
            // follows the same corner rule as the terrain.
            QVERIFY(IsBlack(set.pixel(6 * s.w, 5 * s.h)));
            // Hex mask: black inside, white in its corner; frame white outside.
            QVERIFY(IsBlack(set.pixel(s.w / 2, 5 * s.h + s.h / 2)));
            // Cell 0 of the sixth row is the hex mask and cell 3 the frame; in the 48-pixel set
            // their corners are (0, 240) and (144, 240).
            QCOMPARE(set.pixel(0, 5 * s.h), qRgb(255, 255, 255));
            QCOMPARE(set.pixel(3 * s.w, 5 * s.h), qRgb(255, 255, 255));
            // Building masks are black exactly where the building pictures show something.
            for (int cell = 0; cell < 32; ++cell)
                for (int y = 0; y < s.h; ++y)
                    for (int x = 0; x < s.w; ++x) {
                        // The picture is in the second row and its mask two rows below: cell 2 of
                        // the 24-pixel set starts at (48, 24) and its mask at (48, 72). Black
                        // counts as nothing shown, so a building picture with true black inside it
                        // needs a white mask there.
                        const bool shown = !IsBlack(set.pixel(cell * s.w + x, s.h + y));
                        const bool masked = IsBlack(set.pixel(cell * s.w + x, 3 * s.h + y));
                        if (shown != masked)
                            QFAIL(qPrintable(QString("building mask %1 of %2 at %3,%4").arg(cell).arg(s.tag).arg(x).arg(y)));
                    }
        }
    // The terrain table reads the 16-pixel real set as icons, code c at (c mod 32, c / 32).
    QVERIFY(!IsBlack(LoadBmpFile("Q7HEX16R.BMP").pixel(16 * 8 + 8, 8)));
}

void ShippedPicturesTest::troopMarkCellsKeepTheirBorderBlank()
{
    const QImage marks = LoadBmpFile("q7mark2.bmp");
    for (int m = 0; m < 64; ++m) {
        // Eight marks to a row: mark 10 is in column 2, row 1, so its cell starts at (32, 16).
        const int x = 16 * (m % 8);
        const int y = 16 * (m / 8);
        // The picture holds two blocks of 8 × 8 cells, the shapes at 0 and the details at 130.
        // Each is 8 × 16 + 1 = 129 wide, and one column between them makes up the 259.
        for (int block : {0, 130})
            for (int k = 0; k < 17; ++k) {
                // A 17 × 17 read takes the neighbour's first column and row: all of them black.
                QVERIFY(marks.pixelIndex(block + x + k, y) == 0);
                QVERIFY(marks.pixelIndex(block + x, y + k) == 0);
                QVERIFY(marks.pixelIndex(block + x + 16, y + k) == 0);
                QVERIFY(marks.pixelIndex(block + x + k, y + 16) == 0);
            }
        // Detail pixels are holes in the shape.
        for (int py = 1; py < 16; ++py)
            for (int px = 1; px < 16; ++px)
                QVERIFY(!(marks.pixelIndex(x + px, y + py) && marks.pixelIndex(130 + x + px, y + py)));
    }
    // Each class is probed at two points only, (8, 8) and (7, 10) of its cell. A symbol that
    // misses both is not counted, which is why the limit is below the 55 classes tried.
    int symbols = 0;
    for (int m = 1; m <= 55; ++m)
        symbols += marks.pixelIndex(16 * (m % 8) + 8, 16 * (m / 8) + 8) != 0 || marks.pixelIndex(16 * (m % 8) + 7, 16 * (m / 8) + 10) != 0;
    QVERIFY(symbols > 40);  // the classes in use show a symbol
    const SharedBitmapRef cargo(kSlotCarryMarks);
    QVERIFY(cargo);
    // The corner pixel gives the ground colour that the cell borders must match, so the test does
    // not depend on a particular colour.
    const QRgb back = cargo->pixel(0, 0);
    for (int m = 0; m < 128; ++m)
        for (int k = 0; k < 17; ++k) {
            // Covers the top row and the right column. A cell's left and bottom edges are checked
            // as those of its neighbours, except along the left and bottom sides of the whole
            // picture.
            QCOMPARE(cargo->pixel(16 * (m % 16) + k, 16 * (m / 16)), back);
            QCOMPARE(cargo->pixel(16 * (m % 16) + 16, 16 * (m / 16) + k), back);
        }
}

void ShippedPicturesTest::programPicturesLoadThroughTheCache()
{
    for (const SlotSize& s : kSlotSizes) {
        const SharedBitmapRef picture(s.slot);
        QVERIFY2(picture, SharedBitmapName(s.slot));
        QCOMPARE(picture->size(), QSize(s.width, s.height));
    }
    QCOMPARE(AcquireBitmap(kSlotTroopMarks)->format(), QImage::Format_Mono);
    // AcquireBitmap was called directly in the check above, so its reference has to be given back
    // by hand.
    ReleaseBitmap(kSlotTroopMarks);
    for (int slot : {0, 6, 8, 9, 10}) {
        const SharedBitmapRef named(slot);
        QVERIFY2(named, SharedBitmapName(slot));
    }
    for (const ProgramSize& p : kProgramPictures)
        QCOMPARE(LoadResourceBitmap(ResourceModule::Program, p.name).size(), QSize(p.width, p.height));
    // A cursor made from a picture reports BitmapCursor, while a default QCursor reports
    // ArrowCursor, so the shape shows whether the picture was really found.
    for (const char* cursor : {"nocopycur", "dragdropcur", "areamapcur", "pointcur", "unitcur", "membercur", "campcur",
                               "hexcur", "troopcur", "divisioncur", "weaponcur", "119"})
        QVERIFY2(LoadProgramCursor(cursor).shape() == Qt::BitmapCursor, cursor);
    for (const char* icon : {"q7gameicon", "korvalico", "Viewicon", "worldicon", "fullicon", "listicon", "fighticon"})
        QVERIFY2(!LoadProgramIcon(icon).isNull(), icon);
    QVERIFY(alerts.empty());
    // An unnamed slot fails like a missing resource, with both messages.
    QVERIFY(!AcquireBitmap(20));
    // A failed acquire leaves no reference behind, so there is nothing to release.
    QCOMPARE(SharedBitmapReferences(20), 0);
    // alerts was empty just before, so both entries come from this one call, and their order is
    // fixed too.
    QCOMPARE(alerts.size(), size_t(2));
    QVERIFY(alerts[0].find("は ありません") != std::string::npos);
    QVERIFY(alerts[1].find("リソースビットマップ読み込み失敗") != std::string::npos);
    // The library test further down requires an empty list.
    alerts.clear();
}

void ShippedPicturesTest::cacheCountsReferences()
{
    // Earlier tests may have left references; the counts of 2, 1 and 0 below hold only from a
    // start at 0.
    FreeBitmaps(-1);
    const QImage* first = AcquireBitmap(kSlotSkillIcons);
    QVERIFY(first);
    // The same pointer comes back, so the picture is shared and not loaded again, yet the second
    // call still adds a reference.
    QCOMPARE(AcquireBitmap(kSlotSkillIcons), first);
    QCOMPARE(SharedBitmapReferences(kSlotSkillIcons), 2);
    ReleaseBitmap(kSlotSkillIcons);
    QCOMPARE(SharedBitmapReferences(kSlotSkillIcons), 1);
    ReleaseBitmap(kSlotSkillIcons);
    QCOMPARE(SharedBitmapReferences(kSlotSkillIcons), 0);
    ReleaseBitmap(kSlotSkillIcons);  // a third release changes nothing
    QCOMPARE(SharedBitmapReferences(kSlotSkillIcons), 0);
    QVERIFY(AcquireBitmap(kSlotColourStrip));
    ReadTerrainColorsFromStrip();
    // Each entry spans two columns of the strip, so terrain 11 is read at column 22. The acquire
    // inside this check takes a second reference to the slot.
    QCOMPARE(TerrainColor[11], AcquireBitmap(kSlotColourStrip)->pixel(22, 1) & 0xFFFFFFu);
    // Two references are still held here, and the count must drop to 0 in spite of them.
    FreeBitmaps(-1);
    QCOMPARE(SharedBitmapReferences(kSlotColourStrip), 0);
}

void ShippedPicturesTest::librariesHoldFacesIconsPicturesAndExplosions()
{
    for (int face : {0, 1, 250, 251, 255})
        QCOMPARE(LoadFacePicture(face).size(), QSize(80, 100));
    QCOMPARE(LoadPilotFace(-1).size(), QSize(80, 100));  // out of range: the default face
    for (int n = 1; n <= 56; ++n) {
        // Unit marks are asked for with a leading #, as in #7, while the explosions below use the
        // bare number.
        const QImage icon = LoadResourceBitmap(ResourceModule::UnitMark, "#" + std::to_string(n));
        QCOMPARE(icon.size(), QSize(192, 64));
        QCOMPARE(icon.format(), QImage::Format_Mono);
        QCOMPARE(LoadUnitTypePicture(n, 0).size(), QSize(96, 64));
        QCOMPARE(LoadUnitTypePicture(n, 2).size(), QSize(48, 64));
    }
    // Number 0 gives a null picture without a message, since the check of alerts at the end covers
    // this call as well.
    QVERIFY(LoadUnitTypePicture(0, 0).isNull());
    for (int n = 1; n <= 120; ++n) {
        const QImage strip = LoadResourceBitmap(ResourceModule::Bomb, std::to_string(n));
        QVERIFY(!strip.isNull());
        // Frames lie side by side, so the width must be a multiple of their count: 12 frames of 64
        // pixels would need 768.
        QCOMPARE(strip.width() % BombFrames(n), 0);
        QCOMPARE(strip.height() % 2, 0);
    }
    QVERIFY(alerts.empty());
}

void ShippedPicturesTest::troopIconCacheEvictsTheLeastUsed()
{
    // From an empty cache, ids 1 to 32 fill entries 0 to 31 in order, so id 5 is in entry 4. The
    // checks by entry number below rely on this.
    ClearTroopIcons();
    QImage target = MakeDrawTarget(64, 64);
    DrawContext dc{&target};
    for (int id = 1; id <= 32; ++id)
        QCOMPARE(DrawTroopIcon(dc, 0, 0, uint16_t(id), 1, 3), 1);
    // Far more draws than the counter can hold, so that its upper limit is reached and not just
    // approached.
    for (int k = 0; k < 300; ++k)
        DrawTroopIcon(dc, 0, 0, 5, 1, 3);
    QCOMPARE(int(TroopIconCacheEntry(4).counter), 250);  // stops at 250
    // A 33rd icon: counters fall until the first entry reaches 0, and that one is replaced.
    QCOMPARE(DrawTroopIcon(dc, 0, 0, 40, 2, 0), 1);
    // Entries 0 to 3 were drawn once each and entry 4 up to the limit. As all counters fall, entry
    // 0 is the first found at 0 and gives way, while the much used id 5 stays.
    QCOMPARE(int(TroopIconCacheEntry(0).id), 40);
    QCOMPARE(int(TroopIconCacheEntry(4).id), 5);
    // The icon is filled with the camp colour and outlined in white on a dark camp.
    target.fill(Qt::black);
    DrawTroopIcon(dc, 0, 0, 21, 1, 3);
    int campPixels = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            campPixels += (target.pixel(x, y) & 0xFFFFFFu) == CampColor[1];
    QVERIFY(campPixels > 60);
    QCOMPARE(DrawTroopIcon(dc, 0, 0, 999, 1, 0), 0);  // a missing icon answers 0
    alerts.clear();
}

void ShippedPicturesTest::maskedDrawingKeepsTheDestinationUnderBlack()
{
    QImage source(4, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(0, 0, 0));
    source.setPixel(1, 0, qRgb(10, 200, 30));
    source.setPixel(2, 0, qRgb(0, 0, 0));
    source.setPixel(3, 0, qRgb(255, 255, 255));
    QImage target(4, 1, QImage::Format_RGB32);
    target.fill(qRgb(90, 60, 30));
    DrawContext dc{&target};
    // Black source pixels are transparent: columns 0 and 2 keep the target's brown, and columns 1
    // and 3 take green and white.
    DrawMaskedBitmap(dc, 0, 0, source, 0, 0, 4, 1);
    QCOMPARE(target.pixel(0, 0), qRgb(90, 60, 30));
    QCOMPARE(target.pixel(1, 0), qRgb(10, 200, 30));
    QCOMPARE(target.pixel(2, 0), qRgb(90, 60, 30));
    QCOMPARE(target.pixel(3, 0), qRgb(255, 255, 255));
    target.fill(qRgb(90, 60, 30));
    // The copied part is one green and one black pixel. Stretched from 2 to 4, green fills columns
    // 0 and 1, and black leaves columns 2 and 3 as they were.
    DrawMaskedBitmapStretched(dc, 0, 0, source.copy(1, 0, 2, 1), 4, 1);
    QCOMPARE(target.pixel(0, 0), qRgb(10, 200, 30));
    QCOMPARE(target.pixel(3, 0), qRgb(90, 60, 30));
    // AND then OR: a one-bit source takes the context's colours.
    QImage mono(2, 1, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.setPixel(0, 0, 0);
    mono.setPixel(1, 0, 1);
    // White AND a colour gives that colour, so on a white target the result shows directly which
    // colour each source bit took.
    target.fill(qRgb(255, 255, 255));
    dc.textColor = qRgb(255, 0, 0);
    dc.backgroundColor = qRgb(0, 0, 255);
    // Bit 0 takes the text colour and bit 1 the background colour; the image's own black and white
    // table has no say.
    CopyBits(dc, 0, 0, 2, 1, mono, 0, 0, RasterOp::And);
    QCOMPARE(target.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(target.pixel(1, 0), qRgb(0, 0, 255));
}

void ShippedPicturesTest::troopMarkTakesCampOrFixedColours()
{
    const QImage marks = LoadBmpFile("q7mark2.bmp");
    // Mark 21 is in column 5, row 2 of the sheet, so its cell starts at (80, 32).
    const int mark = 21;
    // A default QPoint is (0, 0) and counts as null. The search starts at 1, so a found point is
    // never null, and the outer loop can use this to stop.
    QPoint symbol;
    for (int y = 1; y < 16 && symbol.isNull(); ++y)
        for (int x = 1; x < 16; ++x)
            if (marks.pixelIndex(16 * (mark % 8) + x, 16 * (mark / 8) + y)) {
                symbol = QPoint(x, y);
                break;
            }
    QImage target = MakeDrawTarget(17, 17);
    DrawContext dc{&target};
    QCOMPARE(DrawTroopMark(dc, 16, mark, 0, 0, 0, 0), 1);
    // Camp 16 takes a fixed pair instead of a camp colour. Going by the pixels, .mark colours the
    // area around the symbol and .ground the symbol itself.
    QCOMPARE(target.pixel(0, 0) & 0xFFFFFFu, FixedMarkPairs[0].mark);
    QCOMPARE(target.pixel(symbol) & 0xFFFFFFu, FixedMarkPairs[0].ground);
    DrawTroopMark(dc, 1, mark, 0, 0, 0, 0);  // a dark camp: white symbol on its colour
    QCOMPARE(target.pixel(0, 0) & 0xFFFFFFu, CampColor[1]);
    QCOMPARE(target.pixel(symbol), qRgb(255, 255, 255));
    // The new image is assigned to the same variable, so the pointer held by dc stays valid.
    target = MakeDrawTarget(34, 34);
    // The 17 × 17 cell is drawn at 34 × 34, so the pixel at symbol lands at twice its coordinates.
    // The zeros in the calls above mean no stretching.
    DrawTroopMark(dc, 5, mark, 0, 0, 34, 34);  // a bright camp: black symbol, stretched twice
    QCOMPARE(target.pixel(symbol * 2), qRgb(0, 0, 0));
    QCOMPARE(dc.textColor, qRgb(0, 0, 0));  // the context's colours are restored
    QCOMPARE(dc.backgroundColor, qRgb(255, 255, 255));
    SystemCharCell.height = 16;
    QCOMPARE(DrawCampFlag(dc, 0, 0, 3, 0), 16);
    // The flag follows the global character height in steps: 20 gives a flag of 24, not 20, while
    // 16 and 32 match exactly.
    SystemCharCell.height = 20;
    QCOMPARE(DrawCampFlag(dc, 0, 0, 3, 0), 24);
    SystemCharCell.height = 32;
    QCOMPARE(DrawCampFlag(dc, 0, 0, 3, 0), 32);
}

void ShippedPicturesTest::brokenPictureIsRefusedWithTheLoaderMessage()
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "korvalis_broken_picture.bmp";
    std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(DataFilePath("q7hex2.bmp"));
    QVERIFY(bytes);
    // With the usual 54-byte header this 152 × 2 picture at 24 bits takes 966 bytes. Half, 483,
    // keeps the header whole but leaves 429 bytes of pixels, less than one row of 456.
    bytes->resize(bytes->size() / 2);
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before it is loaded.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
    alerts.clear();
    QVERIFY(LoadBmpFromPath(path).isNull());
    // Removed before the checks that follow, because a failed check leaves the function at once.
    std::filesystem::remove(path);
    // One alert carries both texts, unlike the unnamed cache slot, which raises two.
    QCOMPARE(alerts.size(), size_t(1));
    QVERIFY(alerts[0].find("画像読み込みできません") != std::string::npos);
    QVERIFY(alerts[0].find("ファイル読み込みエラー") != std::string::npos);
    alerts.clear();
}

void ShippedPicturesTest::soundsAreShippedBesideThePictures()
{
    std::vector<std::string> names = {"GUN_S.WAV", "GUN_M.WAV", "GUN_L.WAV", "lv_up1.wav", "lv_up2.wav", "conq1.wav",
                                      "BELL.WAV", "TURN1.WAV", "LOSE.WAV", "WIN.WAV", "NEW_WEPN.WAV", "ENGUN3.WAV", "ENGUN2.WAV"};
    for (int k = 1; k <= 9; ++k)
        names.push_back("SE" + std::to_string(k) + ".WAV");
    // Adds 18 names, six for each of three kinds, which with the 13 listed and the 9 numbered ones
    // makes 40.
    for (int k = 1; k <= 6; ++k)
        for (const char* kind : {"EXP1_", "MIS2_", "CAN1_"})
            names.push_back(kind + std::to_string(k) + ".WAV");
    constexpr size_t kWavHeader = 44;
    for (const std::string& name : names) {
        const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(DataFilePath(name));
        // More than the 44 bytes of a plain WAV header means there is something after it, and it
        // also guarantees the 12 bytes read below.
        QVERIFY2(bytes && bytes->size() > kWavHeader, name.c_str());
        QCOMPARE(std::string(bytes->begin(), bytes->begin() + 4), std::string("RIFF"));
        // Bytes 4 to 7 hold the RIFF chunk size, which differs from file to file, so the
        // comparison skips them.
        QCOMPARE(std::string(bytes->begin() + 8, bytes->begin() + 12), std::string("WAVE"));
    }
}

QTEST_MAIN(ShippedPicturesTest)
#include "shipped_pictures_test.moc"
