// Experience, levels, promotions with new skills, weather marks, and the troop selection
// popup's menus.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/battle_cells.h"
#include "data/force_tables.h"
#include "data/name_tables.h"
#include "rules/experience.h"
#include "rules/move_machine.h"
#include "rules/troop_select_popup.h"
#include "battle_fixture.h"

namespace battle_rules_test {
namespace {

// Checks how experience turns into levels and ranks, how area weather becomes marks on map cells,
// and how a click on a hex ends in a picked troop or a menu. The tests fill the global tables
// through fixture helpers, call a rule, then read the tables, the popup or the UI recorder back.
// Troops are placed by numbers from 1, but the troop experience rule takes an index from 0, while
// pilot numbers index their table directly. Tables and recorder are shared state, so they must be
// fresh before each case.
class ExperienceTest : public BattleFixture {};

TEST_F(ExperienceTest, TroopLevelsRiseAtTheByteLimit)
{
    struct Case {
        int level, exp, points;
        uint16_t pilotSkills;
        int levelAfter, expAfter;
        bool notice;
    };
    // Going past 255 raises the level and takes off 255, not 256: 250 + 6 = 256 leaves 1. At level
    // 6 the sum still wraps, 260 to 5, but the level stays and no notice appears.
    const Case cases[] = {
        {6, 250, 10, 0, 6, 5, false},
        {5, 250, 6, 0, 6, 1, true},
        {5, 250, 6, kSkillMoreExp, 6, 6, true},  // adds 5: 11 points
        {0, 10, 20, 0, 0, 30, false},
    };
    for (const Case& c : cases) {
        // The last row expects no notice after two rows that show one, so the recorder has to be
        // emptied inside the loop.
        SetUp();
        Pilots[3].skills = c.pilotSkills;
        Troop& t = PlaceTroop(1, 1, kTankType, 10, 10, 3);
        t.level = int8_t(c.level);
        t.exp = uint8_t(c.exp);
        EXPECT_EQ(GrantTroopExperience(0, c.points), c.levelAfter);
        EXPECT_EQ(t.exp, c.expAfter);
        EXPECT_EQ(headless::UiRecorder().Saw("ShowTroopLevelUp: 0"), c.notice);
    }
}

TEST_F(ExperienceTest, PromotionTeachesASkillUntilSixAreKnown)
{
    Pilots[3].rank = 2;
    Pilots[3].exp = 250;
    constexpr uint16_t kSixSkills =
        kSkillAntiAir | kSkillAntiGround | kSkillAntiSurface | kSkillAntiSubmerged | kSkillDefence | kSkillSight;
    Pilots[3].skills = kSixSkills;
    EXPECT_EQ(GrantPilotExperience(3, 10), 3);
    EXPECT_EQ(Pilots[3].exp, 5);
    EXPECT_EQ(Pilots[3].skills, kSixSkills);
    EXPECT_EQ(GetPilotAbilityGainText(), nullptr);
    EXPECT_TRUE(headless::UiRecorder().Saw("ShowPilotPromotion: 3"));

    Pilots[4].rank = 0;
    Pilots[4].exp = 200;
    Pilots[4].skills = kSkillMoreExp;
    EXPECT_EQ(GrantPilotExperience(4, 56), 1);
    PilotCursor cursor(4);
    EXPECT_EQ(cursor.CountPilotAbilities(), 2);
    int gained = 0;
    // Keeps the highest skill number held from 1 to 6, which names the new skill only while the
    // one held before lies outside that range.
    for (int skill = 1; skill <= 6; ++skill)
        if (cursor.HasPilotAbility(skill)) gained = skill;
    ASSERT_NE(gained, 0);
    ASSERT_NE(GetPilotAbilityGainText(), nullptr);
    EXPECT_EQ(std::string(GetPilotAbilityGainText()), std::string(SkillText(gained)) + "能力を得た。");

    Pilots[5].rank = 6;
    Pilots[5].exp = 255;
    // The answer is the new rank, or 0 without a promotion. Experience wraps all the same: 255 + 1
    // - 255 = 1.
    EXPECT_EQ(GrantPilotExperience(5, 1), 0) << "the top rank stays";
    EXPECT_EQ(Pilots[5].exp, 1);
    EXPECT_EQ(GrantPilotExperience(0, 100), 0);
}

TEST_F(ExperienceTest, WeatherMarksFollowTheNineAreas)
{
    for (int area = 0; area < kAreaCount; ++area) Areas[area].weather = 15;  // cloudy
    TheBattleRecord.area = 24;  // column 0: nothing lies to its left
    Areas[24].weather = 25;     // rain over the battle area
    MarkAreaWeather();
    auto weather = [](int x, int y) { return CellMarks(MapCellAt(x, y)) & (kMarkUnseen | kMarkWeather1); };
    // Area 23 is cloudy as well, so taking 24 - 1 as the left neighbour would mark this cell; at
    // the map's left edge it must stay bare.
    EXPECT_EQ(weather(5, 30), 0);
    EXPECT_EQ(weather(5, 5), 0);
    EXPECT_EQ(weather(30, 30), kMarkUnseen);
    EXPECT_EQ(weather(30, 5), kMarkWeather1);
    EXPECT_EQ(weather(60, 60), kMarkWeather1);
    ClearWeatherMarks();
    EXPECT_EQ(weather(30, 30), 0);
}

class PopupTest : public BattleFixture {};

TEST_F(PopupTest, LoneTroopIsPickedWithoutPopup)
{
    PlaceTroop(1, 1, kTankType, 10, 10);
    EXPECT_EQ(OnViewMapClick(10, 10), 1);
    EXPECT_FALSE(headless::UiRecorder().Saw("ShowTroopMenu"));
    EXPECT_EQ(TheTroopCommand.moveState, kMovePicked);
}

TEST_F(PopupTest, CarrierWithCargoOpensASubmenu)
{
    PlaceTroop(1, 1, kTransportType, 10, 10);
    MakeReserveTroop(2, 1, kTankType, 1);
    ASSERT_EQ(LoadTroop(2, 1), 1);
    EXPECT_EQ(OnViewMapClick(10, 10), 0);
    const TroopPopup& popup = GetTroopPopup();
    // One entry in the top menu plus two in its submenu, where the carrier itself comes before its
    // cargo.
    EXPECT_EQ(popup.itemCount, 3);
    const PopupEntry& top = popup.menus[0].entries[0];
    ASSERT_GE(top.submenu, 1);
    EXPECT_EQ(popup.menus[top.submenu].entries[0].troopNo, 1);
    EXPECT_EQ(popup.menus[top.submenu].entries[1].troopNo, 2);
    EXPECT_EQ(ChooseTroopMenuItem(0), 0) << "closing the popup chooses nothing";
    EXPECT_EQ(TheTroopCommand.moveState, kMoveIdle);
}

TEST_F(PopupTest, GarrisonEntriesFollowTheTroopOnTheHex)
{
    AddBuilding(1, kAirport, 1, 10, 10);
    PlaceTroop(1, 1, kTankType, 10, 10);
    PlaceTroop(2, 1, kBomberType, 30, 30);
    Troop& acted = PlaceTroop(3, 1, kBomberType, 31, 31);
    // The bombers must be found through the garrison only, so their cells, at row times map size
    // plus column, are emptied first.
    TroopAtHexCells[30 * kBattleMapSize + 30] = 0;
    TroopAtHexCells[31 * kBattleMapSize + 31] = 0;
    AddGarrison(1, 1, {2, 3});
    acted.flag |= kTroopActed;
    EXPECT_EQ(OpenTroopMenuAt([] {
                  HexInfo h;
                  GetHexInfo(10, 10, h);
                  return h;
              }()),
              1);
    const TroopPopup& popup = GetTroopPopup();
    const PopupMenu& top = popup.menus[0];
    ASSERT_EQ(top.count, 4);
    EXPECT_EQ(top.entries[0].troopNo, 1);
    EXPECT_EQ(top.entries[1].item, -1) << "a separator after the troop on the hex";
    EXPECT_EQ(top.entries[2].troopNo, 2);
    EXPECT_EQ(top.entries[3].troopNo, 3);
    // Fields: name, members, unit type, acted mark.
    const std::string text(popup.items[top.entries[3].item].text);
    size_t tab = 0;
    // Stepping past three tabs leaves the position on the first byte of the fourth field.
    for (int i = 0; i < 3; ++i) tab = text.find('\t', tab) + 1;
    EXPECT_EQ(text.substr(tab, 2), "\x8d\xcf") << "済";
    EXPECT_EQ(ChooseTroopMenuItem(top.entries[2].itemId), 2);
}

TEST_F(PopupTest, HoldsEveryTroopAHexCanHold)
{
    UnitType& big = Type(kTransportType);
    for (uint8_t& slot : big.carrierSlots) slot = kCargoLand;
    AddBuilding(1, kAirport, 1, 10, 10);
    int next = 1;
    int carriers[9];
    for (int i = 0; i < 9; ++i) {
        carriers[i] = next;
        PlaceTroop(next++, 1, kTransportType, 20 + i, 20);
        for (int c = 0; c < 8; ++c) {
            MakeReserveTroop(next, 1, kTankType, 1 + i);
            ASSERT_EQ(LoadTroop(next, carriers[i]), 1);
            ++next;
        }
    }
    TroopAtHexCells[10 * kBattleMapSize + 10] = uint16_t(carriers[0]);
    for (int i = 1; i < 9; ++i) TroopAtHexCells[20 * kBattleMapSize + 20 + i] = 0;
    Garrison& g = Garrisons[0];
    g.owner = 1;
    g.capacity = 8;
    Buildings[0].garrison = 1;
    for (int i = 1; i < 9; ++i) g.troops[i - 1] = uint16_t(carriers[i]);
    HexInfo h;
    GetHexInfo(10, 10, h);
    EXPECT_EQ(OpenTroopMenuAt(h), 1);
    // Nine top entries and nine submenus of a carrier with eight cargo troops give 9 + 81 = 90
    // items in 1 + 9 menus. A separator has no item, so it adds none.
    EXPECT_EQ(GetTroopPopup().itemCount, kPopupItems);
    EXPECT_EQ(GetTroopPopup().menuCount, kPopupMenus);
    EXPECT_FALSE(headless::UiRecorder().Saw("AskMessageBox"));
}

}  // namespace
}  // namespace battle_rules_test
