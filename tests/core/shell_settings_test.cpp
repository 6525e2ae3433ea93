// The settings file: defaults, round trip, ranges and the rectangle texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "plat/profile.h"
#include "shell/settings.h"
#include "shell/sound.h"

namespace fs = std::filesystem;

namespace {

constexpr CharCellSize kCell{8, 16};
constexpr int kScreenW = 1024, kScreenH = 768;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together give each test its own folder, even when tests run
        // side by side.
        dir = fs::temp_directory_path() / ("korvalis_settings_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        file = dir / "korvalis.INI";
    }
    void TearDown() override
    {
        fs::remove_all(dir);
        SoundSetting = kSoundOn;  // the alert tests elsewhere need the alerts let through
    }
    void Write(const std::string& text)
    {
        // Adds the section line, so that tests write only their keys. Binary mode keeps the line
        // ends as given.
        std::ofstream out(file, std::ios::binary);
        out << "[Korvalis]\n" << text;
    }
    fs::path dir, file;
};

TEST_F(SettingsTest, DefaultsWithoutAFile)
{
    // With no file at all the full default set applies: hex size 1 with real hexes. A file that
    // merely lacks the keys gives size 2 without them, as the next test shows.
    ReadSettings(file, kCell, kScreenW, kScreenH);
    EXPECT_EQ(TheSettings.windows[kWinMainFrame], (WindowRect{0, 0, 800, 512}));
    EXPECT_EQ(TheSettings.viewHexSize, 1);
    EXPECT_TRUE(TheSettings.viewFlags & kViewRealHexes);
    EXPECT_EQ(BgmMode(), kSoundAuto);
    EXPECT_EQ(SoundSetting, kSoundOn);
    EXPECT_EQ(TheSettings.gameMode1, 19);
    EXPECT_EQ(TheSettings.windows[kWinSelTroop], (WindowRect{2, 2, 176, 196}));
    EXPECT_EQ(TheSettings.windows[kWinWorldMap], (WindowRect{10, 10, 380, 238}));
    EXPECT_EQ(TheSettings.windows[kWinTroopList], (WindowRect{100, 10, 480, 216}));
}

TEST_F(SettingsTest, MissingKeysInAFileTakeTheirOwnDefaults)
{
    Write("Sound=OFF\n");
    ReadSettings(file, kCell, kScreenW, kScreenH);
    EXPECT_EQ(TheSettings.viewHexSize, 2);
    EXPECT_FALSE(TheSettings.viewFlags & kViewRealHexes);
    EXPECT_EQ(SoundSetting, kSoundOff);
    EXPECT_EQ(BgmMode(), kSoundAuto);
}

TEST_F(SettingsTest, OutOfRangeValuesAreReplaced)
{
    // Each bad value has its own replacement: size 7 becomes 2 and sight 9 becomes 0. An unknown
    // sound word means off, although a missing file means on. Lower case "on" is accepted.
    Write("ViewHexSize=7\nViewSight=9\nBgm=on\nSound=loud\nGameMode1=17\nViewHexMode=on\n");
    ReadSettings(file, kCell, kScreenW, kScreenH);
    EXPECT_EQ(TheSettings.viewHexSize, 2);
    EXPECT_EQ(TheSettings.viewSight, 0);
    EXPECT_EQ(BgmMode(), kSoundOn);
    EXPECT_EQ(SoundSetting, kSoundOff);
    // 17 is 0x11; with bit 0 cleared, 0x10 or 16 is left.
    EXPECT_EQ(TheSettings.gameMode1, 16) << "the fog bit is cleared on reading";
    EXPECT_TRUE(TheSettings.viewFlags & kViewHexFrames);
}

TEST_F(SettingsTest, RoundTripKeepsEveryValue)
{
    // No file exists yet, so this fills in the defaults; the values set below differ from them
    // where the test can tell.
    ReadSettings(file, kCell, kScreenW, kScreenH);
    TheSettings.viewHexSize = 3;
    TheSettings.viewFlags = kViewHexFrames;
    TheSettings.viewX = -12;
    TheSettings.viewY = 40;
    TheSettings.viewSight = 2;
    TheSettings.gameMode1 = 0x0011;
    TheSettings.gameMode2 = 600;
    TheSettings.fightMode1 = 1;
    TheSettings.supplyMode = 1;
    TheSettings.wallMode = 0;
    TheSettings.fontMode = 2;
    TheSettings.windows[kWinMainFrame] = {30, 40, 830, 552};
    TheSettings.windows[kWinViewMap] = {-20, 5, 400, 300};
    SetBgmMode(kSoundOn2);
    SoundSetting = kSoundAuto;
    // A copy is needed because TheSettings is overwritten by the defaults and the second read
    // before the windows are compared.
    const GameSettings written = TheSettings;
    ASSERT_TRUE(WriteSettings(file));
    // "Not" is the text for a window without a stored rectangle, and ParseRectangle refuses it.
    EXPECT_EQ(plat::GetProfileString("Korvalis", "SelCorpWin", "", file), "Not");

    // Wipes the values in memory, so that what is found after the read can only have come from the
    // file.
    SetDefaultSettings(kCell);
    ReadSettings(file, kCell, kScreenW, kScreenH);
    const GameSettings& read = TheSettings;
    EXPECT_EQ(read.viewHexSize, 3);
    EXPECT_EQ(read.viewFlags, kViewHexFrames);
    EXPECT_EQ(read.viewX, -12);
    EXPECT_EQ(read.viewY, 40);
    EXPECT_EQ(read.viewSight, 2);
    // Written as 0x0011, but the fog bit is dropped on reading, so this one value does not come
    // back whole.
    EXPECT_EQ(read.gameMode1, 0x0010);
    EXPECT_EQ(read.gameMode2, 600);
    EXPECT_EQ(read.fightMode1, 1);
    EXPECT_EQ(read.supplyMode, 1);
    EXPECT_EQ(read.wallMode, 0);
    EXPECT_EQ(read.fontMode, 2);
    EXPECT_EQ(BgmMode(), kSoundOn2);
    EXPECT_EQ(SoundSetting, kSoundAuto);
    // The windows left out are not expected to return as written; the world map, for one, has its
    // size forced on reading. The loop also stops before kWinTroopList.
    for (int w = 0; w < kWinTroopList; ++w)
        if (w != kWinSelCorp && w != kWinCommandMenu && w != kWinMoveCorp && w != kWinCorpList &&
            w != kWinFullMap && w != kWinWorldMap) {
            EXPECT_EQ(read.windows[w], written.windows[w]) << w;
        }
}

TEST_F(SettingsTest, CdPathIsLeftUntouchedByWriting)
{
    Write("CDPath=/srv/korvalis\n");
    ReadSettings(file, kCell, kScreenW, kScreenH);
    // Writing updates the program's own keys in the existing file and must leave the CDPath line
    // in place.
    ASSERT_TRUE(WriteSettings(file));
    EXPECT_EQ(ReadCdPathSetting(file), "/srv/korvalis");
    EXPECT_EQ(ReadCdPathSetting(dir / "none.INI"), "");
}

TEST_F(SettingsTest, PlacedWindowsAreForcedAndKeptOnTheScreen)
{
    Write("WorldMapWin=10,10,999,999\nMainFrameWin=900,700,800,512\n");
    ReadSettings(file, kCell, kScreenW, kScreenH);
    // The stored 999 by 999 is ignored: the world map keeps its corner 10,10 and gets 298 by 348,
    // hence 308 and 358.
    EXPECT_EQ(TheSettings.windows[kWinWorldMap], (WindowRect{10, 10, 308, 358}));
    // The stored frame would end at 1700,1212. It keeps its size and moves back, to left 1024 -
    // 800 = 224 and top 768 - 512 = 256.
    EXPECT_EQ(TheSettings.windows[kWinMainFrame], (WindowRect{224, 256, 1024, 768}));
}

TEST(RectangleText, ParsingCases)
{
    struct Case {
        const char* text;
        bool valid;
        WindowRect rect;
    };
    // The text holds left, top, width and height, the result holds edges: 1,2,3,4 gives right 1+3
    // = 4 and bottom 2+4 = 6. An empty top counts as 0, but a width of 0 is refused. Positions off
    // the screen are accepted, since parsing does not place the window.
    const Case cases[] = {
        {"1,2,3,4", true, {1, 2, 4, 6}},
        {" 1 ,\t2, 3 ,4 ", true, {1, 2, 4, 6}},
        {"1,,3,4", true, {1, 0, 4, 4}},
        {"Not", false, {}},
        {"1,2,0,4", false, {}},
        {"1,2,3", false, {}},
        {"1,2,3,", false, {}},
        {"1,2,3,4,5", false, {}},
        {"1,2,3,x", false, {}},
        {"-50,-20,300,200", true, {-50, -20, 250, 180}},
        {"1500,10,300,200", true, {1500, 10, 1800, 210}},
        {"99999999999,1,1,1", false, {}},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseRectangle(c.text);
        EXPECT_EQ(parsed.has_value(), c.valid) << c.text;
        // EXPECT_EQ does not stop the test, so the result is checked again before it is
        // dereferenced.
        if (parsed && c.valid) {
            EXPECT_EQ(*parsed, c.rect) << c.text;
        }
    }
}

TEST(RectangleText, PlacingKeepsTheSize)
{
    // The rectangle moves by 30 both ways and stays 100 by 100.
    EXPECT_EQ(PlaceOnScreen({-30, -30, 70, 70}, 640, 480), (WindowRect{0, 0, 100, 100}));
    // A window larger than the screen is not shrunk; it stays at the top left corner and runs over
    // the far edges.
    EXPECT_EQ(PlaceOnScreen({0, 0, 900, 700}, 640, 480), (WindowRect{0, 0, 900, 700}));
}

}  // namespace
