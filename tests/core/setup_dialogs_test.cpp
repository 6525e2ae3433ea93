// The game set-up: the camp set-up and own-commander dialogs' working copies and OK
// rules, and a new game on the bundled campaign map played through both dialogs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/alliances.h"
#include "content_files.h"
#include "data/file_commands.h"
#include "data/game_files.h"
#include "data/master_data_files.h"
#include "data/rule_functions.h"
#include "headless/setup_dialog_scripts.h"
#include "plat/sjis.h"
#include "rules/weapon_development.h"
#include "shell/data_files.h"
#include "shell/notify.h"
#include "tables_fixture.h"
#include "temp_files.h"
#include "windows/camp_setup.h"
#include "windows/user_char.h"

namespace {

using namespace test_files;

// Drives the camp set-up and commander models directly, then runs both dialogs through scripts on
// a real map file. A model loads from the global tables, collects edits in its own copy and writes
// them back on Apply, while a cancelled dialog writes no edits. Camp numbers start at 1 but Camps
// is indexed from 0, and a capitalArea of 0 takes a camp out of play. The file tests follow the
// path of a new game: load the map, run the camp dialog, then the commander dialog, then build the
// development lists.
void NameCamp(int camp, const char* utf8, int capitalArea, int series)
{
    plat::Utf8ToSjisField(utf8, Camps[camp - 1].name, sizeof(Camps[camp - 1].name));
    Camps[camp - 1].capitalArea = uint8_t(capitalArea);
    Camps[camp - 1].series = uint8_t(series);
}

// Starts with three camps in play, whose nonzero capital areas put them in the list. The model
// copies the tables in Load, so a test that changes Camps afterwards has to call Load again before
// the change can show.
class CampSetupTest : public GameTablesTest {
protected:
    void SetUp() override
    {
        GameTablesTest::SetUp();
        NameCamp(1, "北", 1, 1);
        NameCamp(2, "南", 2, 4);
        NameCamp(3, "東", 3, 9);
        Camps[0].budget = 500;
        Camps[1].budget = 600;
        // Bit camp - 1 stands for a camp, so 0x10 is camp 5 and camp 3 itself would be 0x04.
        Camps[2].allianceMask = 0x10;  // allied with camp 5 only, not marked as itself
        model.Load();
    }
    CampSetupModel model;
};

TEST_F(CampSetupTest, ListsTheCampsInPlayOnTheirColours)
{
    ASSERT_EQ(model.EntryCount(), 3);
    EXPECT_EQ(model.EntryText(0), "紺:北");
    EXPECT_EQ(model.EntryText(2), "紫:東");
    // Text is white on dark colours, judged by the sum of red, green and blue: 357 and 255 count
    // as dark, 510 does not.
    EXPECT_TRUE(model.EntryTextWhite(0));   // 51 + 51 + 255
    EXPECT_TRUE(model.EntryTextWhite(1));   // 255 + 0 + 0
    EXPECT_FALSE(model.EntryTextWhite(2));  // 204 + 51 + 255
    EXPECT_EQ(model.SelectedCamp(), 1);
    // The choice counts from 0 and the series from 1, so series 1 is choice 0.
    EXPECT_EQ(model.SeriesChoice(), 0);
    EXPECT_EQ(model.BudgetText(), "500");
}

TEST_F(CampSetupTest, OkMakesTheSelectedCampThePlayers)
{
    // Select takes the list position, not the camp number; position 2 is camp 3 here.
    model.Select(2);
    EXPECT_EQ(PlayerCampWork, 3);  // at once, before OK
    model.Apply();
    EXPECT_EQ(PlayerCampWork, 3);
    // The stored alliances 0x10 joined with camp 3's own bit 0x04 give 0x14.
    EXPECT_EQ(PlayerSideMaskWork, 0x14);  // its own bit always added
}

TEST_F(CampSetupTest, EditsOfEveryCampAreKeptAcrossSelections)
{
    // Nothing was selected yet, so these edits go to entry 0, the first camp.
    model.StoreBudget("4321");
    model.StoreName("新しい国");
    model.Select(1);
    model.StoreSeries(10);
    // Coming back to the first entry shows the edited values, although Camps is not checked until
    // Apply has run.
    model.Select(0);
    EXPECT_EQ(model.BudgetText(), "4321");
    EXPECT_EQ(model.Name(), "新しい国");
    model.Apply();
    EXPECT_EQ(Camps[0].budget, 4321);
    EXPECT_EQ(plat::SjisFieldToUtf8(Camps[0].name, 20), "新しい国");
    // Choice 10 is stored as series 11.
    EXPECT_EQ(Camps[1].series, 11);
    EXPECT_EQ(Camps[1].budget, 600);
    // The last selection decides the player's camp, not the camp edited last.
    EXPECT_EQ(PlayerCampWork, 1);
}

TEST_F(CampSetupTest, CampsOutOfPlayAreWrittenEmpty)
{
    // With no capital area the camp never gets an entry, yet Apply still goes over its slot and
    // clears name, series and budget.
    NameCamp(6, "残り", 0, 7);
    Camps[5].budget = 99;
    Camps[5].allianceMask = 0x21;
    model.Load();
    model.Apply();
    EXPECT_EQ(Camps[5].name[0], 0);
    EXPECT_EQ(Camps[5].series, 0);
    EXPECT_EQ(Camps[5].budget, 0);
    EXPECT_EQ(Camps[5].allianceMask, 0x21);  // alliances are not edited here
}

TEST_F(CampSetupTest, WorkingCopiesFollowTheChosenSeries)
{
    CampSeriesWork[2] = 4;
    model.Select(1);
    model.StoreSeries(6);
    model.Apply();
    // The work arrays are indexed by the camp number itself, so slot 2 is camp 2. Choice 6 becomes
    // series 7 and replaces the 4 set above.
    EXPECT_EQ(CampSeriesWork[2], 7);
    EXPECT_EQ(CampAllianceWork[3], 0x14);
    // Camp 6 is out of play and gets 0.
    EXPECT_EQ(CampSeriesWork[6], 0);
}

TEST_F(CampSetupTest, EachEntryStandsForTheCampItShows)
{
    Camps[0].capitalArea = 0;  // camps 2 and 3 remain: a gap in front
    NameCamp(5, "西", 9, 2);
    model.Load();
    ASSERT_EQ(model.EntryCount(), 3);
    // Entries are packed without gaps: positions 0, 1 and 2 stand for camps 2, 3 and 5. Using the
    // position as a camp index would write the budget into the wrong slot.
    EXPECT_EQ(model.EntryCamp(0), 2);
    EXPECT_EQ(model.EntryCamp(2), 5);
    model.Select(2);
    model.StoreBudget("77");
    model.Apply();
    EXPECT_EQ(PlayerCampWork, 5);
    EXPECT_EQ(Camps[4].budget, 77);
    EXPECT_EQ(Camps[1].budget, 600);
}

TEST_F(CampSetupTest, NamesAndBudgetsKeepTheirLimits)
{
    model.StoreName("あいうえおかきくけこさ");  // 22 Shift-JIS bytes
    // Each kana takes two bytes and the field holds 20, so ten of the eleven stay.
    EXPECT_EQ(model.Name(), "あいうえおかきくけこ");
    model.StoreName("abcdefghijklmnopqrsあ");  // the last character would straddle byte 20
    // Nineteen letters leave one byte free, too little for a kana; it is dropped whole, as half of
    // it would be an invalid character.
    EXPECT_EQ(model.Name(), "abcdefghijklmnopqrs");
    model.StoreBudget("");
    EXPECT_EQ(model.BudgetText(), "0");
    model.StoreBudget("9999999");
    EXPECT_EQ(model.BudgetText(), "999999");
    EXPECT_TRUE(IsBudgetCharacter(U'7'));
    // Backspace has to pass the filter along with the digits, or typed digits could not be
    // deleted.
    EXPECT_TRUE(IsBudgetCharacter(U'\b'));
    EXPECT_FALSE(IsBudgetCharacter(U'a'));
    // A full-width digit is refused; only the ASCII digits count.
    EXPECT_FALSE(IsBudgetCharacter(U'５'));
}

TEST(UserCharModelTest, AFourthSkillIsTakenBackAgain)
{
    UserCharModel model;
    // The return value is the skill the list has to deselect again, or -1 when the selection is
    // accepted.
    EXPECT_EQ(model.SkillSelectionChanged({1, 4, 9}), -1);
    // The new skill is found by comparing with the last accepted set, not by its position. The
    // refused selection is not stored, so the next call is again compared with 1, 4 and 9.
    EXPECT_EQ(model.SkillSelectionChanged({1, 2, 4, 9}), 2);   // the new one sits in between
    EXPECT_EQ(model.SkillSelectionChanged({1, 4, 9, 11}), 11); // the new one comes last
    EXPECT_EQ(model.Skills(), (std::vector<int>{1, 4, 9}));
    EXPECT_EQ(model.SkillSelectionChanged({1, 9}), -1);        // one taken away
    EXPECT_EQ(model.SkillSelectionChanged({0, 1, 9}), -1);     // and another chosen
    EXPECT_EQ(model.Skills(), (std::vector<int>{0, 1, 9}));
}

TEST(UserCharModelTest, PortraitStaysInsideItsFive)
{
    struct Step {
        PortraitScroll code;
        int thumb, portrait;
    };
    // The steps run in order on one model, each starting from the portrait the last one left. A
    // page moves by one just like a line, and both the ends and a thumb position of 9 are held
    // within 0 to 4.
    const Step steps[] = {
        {PortraitScroll::LineUp, 0, 0},   {PortraitScroll::LineDown, 0, 1}, {PortraitScroll::PageDown, 0, 2},
        {PortraitScroll::Thumb, 4, 4},    {PortraitScroll::LineDown, 0, 4}, {PortraitScroll::Other, 0, 4},
        {PortraitScroll::PageUp, 0, 3},   {PortraitScroll::Thumb, 9, 4},
    };
    UserCharModel model;
    for (const Step& s : steps) EXPECT_EQ(model.ScrollPortrait(s.code, s.thumb), s.portrait);
    // Face numbers start at 251 for portrait 0, so portrait 4 is 251 + 4.
    EXPECT_EQ(model.Face(), 255);
}

class UserCharApplyTest : public GameTablesTest {};

// Pilots is indexed by the commander's number, so slot 1 is commander one. Apply replaces name,
// skills, face and job but leaves rank, experience and troop as they were.
TEST_F(UserCharApplyTest, OkWritesCommanderOneOnly)
{
    Pilots[1].rank = 4;
    Pilots[1].exp = 90;
    Pilots[1].troop = 12;
    Pilots[1].skills = 0xFFFF;
    Pilots[1].job = 3;
    UserCharModel untouched;
    untouched.Apply();
    EXPECT_EQ(plat::SjisFieldToUtf8(Pilots[1].name, 16), "Korvalis五郎");
    EXPECT_EQ(Pilots[1].skills, 0);
    EXPECT_EQ(Pilots[1].face, 251);
    EXPECT_EQ(Pilots[1].job, 1);
    EXPECT_EQ(Pilots[1].rank, 4);
    EXPECT_EQ(Pilots[1].exp, 90);
    EXPECT_EQ(Pilots[1].troop, 12);
    // The next commander's name must still be empty, so the write stayed within its own slot.
    EXPECT_EQ(Pilots[2].name[0], 0);

    UserCharModel chosen;
    chosen.name = "あいうえおかきくけ";  // 18 bytes: eight characters fit
    chosen.SkillSelectionChanged({0, 7, 11});
    chosen.job = 0;  // no button on: the job stays
    chosen.Apply();
    EXPECT_EQ(plat::SjisFieldToUtf8(Pilots[1].name, 16), "あいうえおかきく");
    // Each skill number is a bit: 0, 7 and 11 give 0x0001 + 0x0080 + 0x0800.
    EXPECT_EQ(Pilots[1].skills, 0x0881);
    EXPECT_EQ(Pilots[1].job, 1);
    chosen.name = "ABCDEFGHIJKLMNOP";
    chosen.Apply();
    // Sixteen letters fill the field completely and leave no room for a terminating zero, so
    // readers must pass the field's length; the bytes are compared directly.
    EXPECT_EQ(std::memcmp(Pilots[1].name, "ABCDEFGHIJKLMNOP", 16), 0);
}

/// The bundled campaign map opened as a new game, with the master data read.
class NewGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGameTables();
        // Scripts are global and outlive a test, so they are cleared before and after each one.
        // Without a script a dialog counts as accepted with its default values.
        headless::ClearSetupScripts();
        SetProgramDirectory(content_test::DataDir() / "core_tests");
        ASSERT_EQ(ReadMasterDataFiles(), kMasterDataRead);
    }
    void TearDown() override { headless::ClearSetupScripts(); }

    static fs::path BundledMap() { return content_test::DataDir() / "korvalis.q7m"; }

    /// What the game start does for a new game, as far as the set-up goes.
    static bool RunSetUp()
    {
        // A cancelled camp set-up keeps the commander dialog from opening at all.
        if (!FrameShowCampSetup() || !FrameShowUserChar())
            return false;
        // Has to wait for the dialogs, because a camp's list is drawn from the unit types of its
        // series, which the camp set-up can change.
        BuildDevelopList();
        return true;
    }
};

TEST_F(NewGameTest, BothDialogsSetUpTheBundledMap)
{
    ASSERT_EQ(LoadMapFile(BundledMap()), 1);
    const Bytes bytes = ReadFile(BundledMap());
    ASSERT_EQ(bytes.size(), sizeof(MapFileImage));
    // The image is a view into bytes, not a copy, so bytes has to live as long as map is used. The
    // size check above must come first.
    const auto* map = reinterpret_cast<const MapFileImage*>(bytes.data());
    headless::SetCampSetupScript([](CampSetupModel& m) {
        m.Select(2);
        m.StoreBudget("45000");
        return 1;
    });
    ASSERT_TRUE(RunSetUp());
    EXPECT_EQ(PlayerCampWork, 3);
    EXPECT_EQ(PlayerSideMaskWork, uint8_t(map->camps[2].allianceMask | 0x04));
    EXPECT_EQ(TheGameState.phase, kPhaseInitial);  // the game start moves on to phase 1
    EXPECT_EQ(Camps[2].budget, 45000);
    for (int c = 0; c < kCampCount; ++c) {
        // A fuel of 0 in the map means not given and is replaced by 10000; a budget of 0 likewise
        // becomes 30000.
        EXPECT_EQ(Camps[c].fuel, map->camps[c].fuel ? map->camps[c].fuel : 10000) << c;
        // Camp 3 had its budget set to 45000 by the script.
        if (c != 2) {
            EXPECT_EQ(Camps[c].budget, map->camps[c].budget ? map->camps[c].budget : 30000) << c;
        }
        EXPECT_EQ(CampSeriesWork[c + 1], map->camps[c].series) << c;
        EXPECT_NE(DevelopLists[c].entries[0].unitType, 0) << c;
        const int type = DevelopLists[c].entries[0].unitType;
        EXPECT_EQ(UnitTypes[type - 1].series, Camps[c].series) << c;
    }
    for (int a = 0; a < kAreaCount; ++a) EXPECT_EQ(History->startOwner[a], map->areas[a].owner) << a;
    EXPECT_EQ(plat::SjisFieldToUtf8(Pilots[1].name, 16), "Korvalis五郎");
    EXPECT_EQ(Pilots[1].face, 251);
    EXPECT_TRUE(CurrentGamePath.empty());
}

TEST_F(NewGameTest, DefaultsAndAreaCodesOnlyWhereTheMapLeavesThem)
{
    Bytes bytes = ReadFile(BundledMap());
    ASSERT_EQ(bytes.size(), sizeof(MapFileImage));
    auto* map = reinterpret_cast<MapFileImage*>(bytes.data());
    // Blank names make the loader fall back to codes, from Ａ１ for area 0 to Ｈ８ for area 63.
    for (Area& area : map->areas) std::memset(area.name, 0, sizeof(area.name));
    map->camps[7].capitalArea = 0;  // camp 8 out of play
    // For a camp out of play the zeros must stay zeros; the defaults are only for camps with a
    // capital.
    map->camps[7].budget = map->camps[7].fuel = map->camps[7].industry = 0;
    map->camps[0].budget = 1111;
    TempFolder folder;
    WriteFile(folder / "crafted.q7m", bytes);
    ASSERT_EQ(LoadMapFile(folder / "crafted.q7m"), 1);
    EXPECT_EQ(plat::SjisToUtf8(Areas[0].name), "Ａ１");
    EXPECT_EQ(plat::SjisToUtf8(Areas[63].name), "Ｈ８");
    EXPECT_EQ(Camps[0].budget, 1111);
    EXPECT_EQ(Camps[1].budget, 30000);
    EXPECT_EQ(Camps[7].budget, 0);
    EXPECT_EQ(Camps[7].fuel, 0);
    ASSERT_TRUE(RunSetUp());
    // A camp out of play gets no development list, so its first entry stays empty.
    EXPECT_EQ(DevelopLists[7].entries[0].unitType, 0);
    EXPECT_EQ(Camps[7].series, 0);
}

TEST_F(NewGameTest, CancelledCampSetUpLeavesTheNewGameAsSetUp)
{
    ASSERT_EQ(LoadMapFile(BundledMap()), 1);
    Camp before[kCampCount];
    std::memcpy(before, Camps, sizeof(before));
    headless::SetCampSetupScript([](CampSetupModel& m) {
        m.StoreName("取消");
        m.StoreBudget("1");
        // Returning 0 cancels the dialog and 1 accepts it.
        return 0;
    });
    EXPECT_EQ(FrameShowCampSetup(), 0);
    // Compares every byte of all camps, so any edit that slipped past the model's own copy would
    // show.
    EXPECT_EQ(std::memcmp(before, Camps, sizeof(before)), 0);
    EXPECT_EQ(TheGameState.phase, kPhaseInitial);
}

TEST_F(NewGameTest, CancelledCommanderKeepsTheCommanderAsRead)
{
    ASSERT_EQ(LoadMapFile(BundledMap()), 1);
    const Pilot read = Pilots[1];
    headless::SetCampSetupScript([](CampSetupModel& m) {
        m.StoreBudget("2222");
        return 1;
    });
    headless::SetUserCharScript([](UserCharModel& m) {
        m.name = "取消";
        m.SkillSelectionChanged({3});
        return 0;
    });
    EXPECT_FALSE(RunSetUp());
    EXPECT_EQ(std::memcmp(&read, &Pilots[1], sizeof(read)), 0);
    // The camp dialog was accepted before the commander dialog was cancelled, and its changes are
    // not rolled back.
    EXPECT_EQ(Camps[0].budget, 2222);
}

TEST_F(NewGameTest, SaveLoadSaveGivesEqualFiles)
{
    ASSERT_EQ(LoadMapFile(BundledMap()), 1);
    ASSERT_TRUE(RunSetUp());
    TempFolder folder;
    ASSERT_EQ(SaveGameFile(folder / "first.q7d"), 1);
    // Loading replaces the running state before the second save, so a field that is saved but not
    // restored correctly would make the two files differ.
    ASSERT_EQ(LoadGameFile(folder / "first.q7d"), 1);
    ASSERT_EQ(SaveGameFile(folder / "second.q7d"), 1);
    const Bytes first = ReadFile(folder / "first.q7d");
    EXPECT_EQ(first.size(), std::size_t(kGameFileBytes));
    EXPECT_TRUE(first == ReadFile(folder / "second.q7d"));
}

}  // namespace
