// The selected-troop panel's rules: the show filter, the notification, the drag areas and
// the main page.
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/alliances.h"
#include "data/force_tables.h"
#include "tables_fixture.h"
#include "windows/data_info_slots.h"
#include "windows/sub_troop.h"

namespace {

// Type numbers count from 1: UnitTypes is indexed by the number less one, UnitIndexes by the
// number itself.
constexpr int kTypeNo = 3;

// On top of the zeroed tables there is one unit type with one weapon, one ammunition load and one
// mark, enough for the panel to have something to draw and drag.
class SubTroopTest : public GameTablesTest {
protected:
    void SetUp() override
    {
        GameTablesTest::SetUp();
        // A troop is seen when its `look` shares a bit with this mask: 1 and 3 are seen, 2 is not.
        PlayerSideMaskWork = 1;
        // Slot 0 stays empty on purpose; the drag test needs both an armed and an empty slot.
        UnitTypes[kTypeNo - 1].slots[2].weapon = 7;
        UnitTypes[kTypeNo - 1].packs[0].ammo[0] = 20;
        // The mark is entered in both tables by hand, as the index is not rebuilt here.
        UnitIndexes[kTypeNo].mark = 4;
        UnitTypes[kTypeNo - 1].mark = 4;
    }

    // `troop` is a zero-based index, while NotifySubTroop takes a number counted from 1, so
    // MakeTroop(0, ...) is shown by notification 1.
    static Troop& MakeTroop(int troop, int pilot)
    {
        Troop& t = Troops[troop];
        t.unitType = kTypeNo;
        t.camp = 1;
        t.division = 2;
        t.pilot = uint8_t(pilot);
        t.look = 1;
        t.umax = 5;
        t.unum = 3;
        return t;
    }
};

TEST_F(SubTroopTest, ShowFilterTakesSeenTroopsInsideTheTable)
{
    MakeTroop(4, 1).look = 2;  // an enemy the player does not see
    struct Case {
        int troop, force;
        bool shown;
    };
    // `force` overrides sight but not the table bounds: index 859 is the last accepted, and 860 is
    // refused even when forced.
    const Case cases[] = {{4, 0, false}, {4, 1, true}, {0xFFFF, 1, false}, {-1, 1, false}, {860, 1, false}, {859, 1, true}};
    for (const Case& c : cases)
        EXPECT_EQ(ShouldShowSubTroop(c.troop, c.force), c.shown) << c.troop << "/" << c.force;
    Troops[4].look = 3;
    EXPECT_TRUE(ShouldShowSubTroop(4, 0));
}

TEST_F(SubTroopTest, NotificationSteps)
{
    MakeTroop(0, 5);
    MakeTroop(1, 5);
    MakeTroop(2, 6);
    Troops[3].unitType = 0;              // no data
    MakeTroop(4, 5).camp = 0;            // camp 0
    struct Case {
        int n;
        int word, answer;
        bool repaint;
        SubTroopCaption caption;
        int loadFace;
    };
    // The rows share one state and depend on their order. Number 1 asks for face 5 again in the
    // eighth row only because number 3 replaced it with face 6 in between. Number 4 keeps its word
    // though it has no data, number 5 falls back to word 0, and 861 is out of range.
    const Case cases[] = {
        {0, 0, 0, false, SubTroopCaption::Keep, -1},     // empty stays empty
        {1, 1, 1, true, SubTroopCaption::TroopName, 5},  // a new commander's face
        {1, 1, 1, true, SubTroopCaption::TroopName, -1}, // the same troop again
        {2, 2, 1, true, SubTroopCaption::TroopName, -1}, // same commander, no load
        {3, 3, 1, true, SubTroopCaption::TroopName, 6},
        {4, 4, 0, true, SubTroopCaption::NoData, -1},
        {5, 0, 1, true, SubTroopCaption::Keep, -1},
        {1, 1, 1, true, SubTroopCaption::TroopName, 5},  // the face held is commander 6's
        {0, 0, 0, true, SubTroopCaption::Default, -1},
        {861, 0, 0, false, SubTroopCaption::Keep, -1},
    };
    SubTroopState state;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // Set to another page each time, so every row, even the refused one, proves that a
        // notification returns to the main page.
        state.page = 2;
        const SubTroopNotice notice = NotifySubTroop(state, c.n);
        // The notice only asks for a face; the caller loads it and reports back. Without that
        // report the state would not know which face it holds, and the next row would ask again.
        if (notice.loadFace >= 0)
            SetSubTroopFace(state, notice.loadFace, true);
        EXPECT_EQ(state.page, 0);
        EXPECT_EQ(state.word, c.word);
        EXPECT_EQ(notice.answer, c.answer);
        EXPECT_EQ(notice.repaint, c.repaint);
        EXPECT_EQ(notice.caption, c.caption);
        EXPECT_EQ(notice.loadFace, c.loadFace);
    }
}

TEST_F(SubTroopTest, AFailedFaceIsTriedAgain)
{
    MakeTroop(0, 5);
    SubTroopState state;
    // Reporting failure leaves the face as not held, so the same troop asks for it once more.
    SetSubTroopFace(state, NotifySubTroop(state, 1).loadFace, false);
    EXPECT_EQ(NotifySubTroop(state, 1).loadFace, 5);
}

TEST_F(SubTroopTest, DragAreasAreStrictAndTheRightEdgeIsTheCommander)
{
    MakeTroop(0, 5);
    SubTroopState state;
    NotifySubTroop(state, 1);
    struct Case {
        int x, y, kind, object;
    };
    // The borders themselves don't count: x = 5 and x = 26 hit the camp area, 4 and 27 miss it. At
    // y = 205 the weapon comes from slot 2, and the empty slot 0 gives nothing.
    const Case cases[] = {
        {5, 5, kDataInfoKindCamp, 1},     {4, 5, 0, 0},     {27, 5, 0, 0},     {26, 18, kDataInfoKindCamp, 1},
        {40, 10, kDataInfoKindUnitType, kTypeNo},            {10, 75, kDataInfoKindDivision, 2},
        {10, 95, kDataInfoKindPilot, 5},  {160, 205, kDataInfoKindWeapon, 7}, {10, 205, 0, 0},  // empty slot 0
        {225, 205, kDataInfoKindPilot, 5}, {300, 10, kDataInfoKindPilot, 5},
    };
    for (const Case& c : cases) {
        const SubTroopDrag drag = SubTroopDragAt(state, c.x, c.y);
        EXPECT_EQ(drag.kind, c.kind) << c.x << "," << c.y;
        EXPECT_EQ(drag.object, c.object) << c.x << "," << c.y;
    }
    // Pilot 0 means no commander, so the right edge has nothing to drag.
    Troops[0].pilot = 0;
    EXPECT_EQ(SubTroopDragAt(state, 225, 205).kind, 0);
    // The same point gave the camp on page 0; other pages offer no drag here.
    state.page = 1;
    EXPECT_EQ(SubTroopDragAt(state, 5, 5).kind, 0);
}

TEST_F(SubTroopTest, AmmoGlyphTable)
{
    const int expected[40] = {0, 1, 2, 3, 0, 0, 3, 2, 4, 4, 0, 9, 9, 3, 6, 3, 5, 8, 8, 5,
                              7, 8, 8, 8, 0, 0, 0, 0, 10, 10, 3, 6, 5, 3, 0, 1, 3, 1, 2, 5};
    for (int effect = 0; effect < 40; ++effect)
        EXPECT_EQ(AmmoGlyph(effect), expected[effect]) << effect;
    // Both ends outside 0 to 39 answer 0 rather than reading past the table.
    EXPECT_EQ(AmmoGlyph(40), 0);
    EXPECT_EQ(AmmoGlyph(-1), 0);
}

TEST_F(SubTroopTest, MainPageMembersAndAmmunition)
{
    Troop& t = MakeTroop(0, 5);
    // Members 0, 2 and 4 have hit points, with gaps between them. The panel lists the living first
    // and the empty places last, padded to two characters, so the labels don't follow the slot
    // order.
    SetMemberHP(t, 0, 10);
    SetMemberHP(t, 2, 8);
    SetMemberHP(t, 4, 9);
    t.b[0] = 4;
    SubTroopState state;
    NotifySubTroop(state, 1);
    InfoItems items;
    PaintTroopMainPage(items, InfoMetrics{}, state);
    int marks = 0, masks = 0, filled = 0;
    std::vector<std::string> hp;
    for (const InfoItem& item : items) {
        marks += item.kind == InfoItemKind::Mark ? 1 : 0;
        // Ammunition is drawn as masks for the full load and filled pictures for what is left; the
        // drawing mode tells them apart.
        if (item.kind == InfoItemKind::Picture && item.id == kInfoPictureAmmo)
            (item.value == kPictureAnd ? masks : filled) += 1;
        // The vertical position picks out the hit-point row from the other labels.
        if (item.kind == InfoItemKind::Label && item.top == 48)
            hp.push_back(item.text);
    }
    EXPECT_EQ(marks, 3);
    EXPECT_EQ(hp, (std::vector<std::string>{"10", " 8", " 9", " 0", " 0"}));
    EXPECT_EQ(masks, 15);  // full 20 capped
    EXPECT_EQ(filled, 4);

    t.umax = 1;
    SetMemberHP(t, 0, 1200);
    // Old items must go, or the search below could be answered by the first painting.
    items.clear();
    PaintTroopMainPage(items, InfoMetrics{}, state);
    bool wide = false;
    for (const InfoItem& item : items) wide |= item.text == "1200";
    EXPECT_TRUE(wide);
}

TEST_F(SubTroopTest, CommanderViewRowsOfFourSkills)
{
    MakeTroop(0, 5);
    // Six bits set, so six icons: four in the first row and two in the next, 22 lower.
    Pilots[5].skills = 0x3F;
    SubTroopState state;
    NotifySubTroop(state, 1);
    state.commanderView = true;
    InfoItems items;
    PaintTroopMainPage(items, InfoMetrics{}, state);
    std::vector<int> tops;
    for (const InfoItem& item : items)
        if (item.kind == InfoItemKind::SkillIcon) tops.push_back(item.top);
    // An assertion that ends the test, because the entries are indexed right after it.
    ASSERT_EQ(tops.size(), 6u);
    EXPECT_EQ(std::count(tops.begin(), tops.end(), tops[0]), 4);
    EXPECT_EQ(tops[4], tops[0] + 22);
}

TEST_F(SubTroopTest, NoDataShowsTheBackdropAlone)
{
    Troops[0].unitType = 0;
    SubTroopState state;
    NotifySubTroop(state, 1);
    InfoItems items;
    PaintTroopMainPage(items, InfoMetrics{}, state);
    ASSERT_EQ(items.size(), 1u);
    // The state still holds the troop's number, yet neither the painting nor the drag at (5, 5), a
    // camp hit for a real troop, uses its record.
    EXPECT_EQ(items[0].id, kInfoPicturePanel);
    EXPECT_EQ(SubTroopDragAt(state, 5, 5).kind, 0);
}

}  // namespace
