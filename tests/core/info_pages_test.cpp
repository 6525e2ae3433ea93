// The data-info and unit-type page layouts, read as item lists.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "data/area_summaries.h"
#include "tables_fixture.h"
#include "windows/info_pages.h"

namespace {

constexpr int kTypeNo = 9;

class InfoPagesTest : public GameTablesTest {
protected:
    // The client size stays fixed while tests vary the character width and line height. Expected
    // positions are then worked out from cw and lh.
    InfoMetrics Metrics(int cw = 10, int lh = 15) const
    {
        InfoMetrics m;
        m.cw = cw;
        m.lh = lh;
        m.clientWidth = 240;
        m.clientHeight = 236;
        return m;
    }

    // Gives the first item whose whole text matches, or null. The pointer goes into the vector, so
    // it must not be used after items is cleared or painted again.
    static const InfoItem* Find(const InfoItems& items, const std::string& text)
    {
        for (const InfoItem& item : items)
            if (item.text == text)
                return &item;
        return nullptr;
    }
    static int Count(const InfoItems& items, InfoItemKind kind)
    {
        int n = 0;
        for (const InfoItem& item : items) n += item.kind == kind ? 1 : 0;
        return n;
    }
    /// The value cell right of a label on the same row.
    static const InfoItem* CellAfter(const InfoItems& items, const std::string& label)
    {
        const InfoItem* l = Find(items, label);
        if (!l) return nullptr;
        for (const InfoItem& item : items)
            if (item.kind == InfoItemKind::Panel && (item.flags & kItemSunken) && item.left > l->left &&
                item.top <= l->top && item.bottom > l->top)
                return &item;
        return nullptr;
    }
};

// Area 9 lies at column 9 % 8 = 1 and row 9 / 8 = 1, so its picture is cut from (64, 64) in the
// sheet. The labels beside it start at 2 × 10 + 64 = 84. Area number 64 paints nothing.
TEST_F(InfoPagesTest, AreaWithoutCapitalOrOwnerShowsItsBasicsBesideThePicture)
{
    std::memcpy(Areas[9].name, "North", 5);
    Areas[9].climate = 3;
    Areas[9].weather = 25;
    InfoItems items;
    const InfoMetrics m = Metrics();
    PaintAreaInfo(items, m, 9);
    ASSERT_NE(Find(items, "North"), nullptr);
    EXPECT_EQ(Find(items, "首都"), nullptr);
    EXPECT_EQ(Find(items, "陣営"), nullptr);
    EXPECT_EQ(Find(items, "冬季")->kind, InfoItemKind::Panel);
    EXPECT_NE(Find(items, "雪"), nullptr);
    // Rows beside the picture start right of it.
    EXPECT_EQ(Find(items, "気候")->left, 2 * m.cw + 64);
    const InfoItem* picture = nullptr;
    for (const InfoItem& item : items)
        if (item.kind == InfoItemKind::Picture) picture = &item;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sx, 64 * 1);
    EXPECT_EQ(picture->sy, 64 * 1);
    items.clear();
    PaintAreaInfo(items, m, 64);
    EXPECT_TRUE(items.empty());
}

// Weather 25 reads as snow in climate 3 but as rain in climate 1, so the word depends on both
// values. Weather 35 has no word and leaves the cell empty. Climate 7 empties the climate cell but
// still allows a weather word.
TEST_F(InfoPagesTest, WeatherWordsStayInsideTheirLists)
{
    struct Case {
        int climate, weather;
        const char* word;  // nullptr: no word
    };
    const Case cases[] = {{3, 25, "雪"}, {1, 25, "雨"}, {0, 5, "晴れ"}, {2, 12, "曇り"}, {1, 35, nullptr}, {7, 5, "晴れ"}};
    for (const Case& c : cases) {
        Areas[0].climate = uint8_t(c.climate);
        Areas[0].weather = uint8_t(c.weather);
        InfoItems items;
        PaintAreaInfo(items, Metrics(), 0);
        const InfoItem* cell = CellAfter(items, "天候");
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, c.word ? c.word : "") << c.climate << "/" << c.weather;
        EXPECT_EQ(CellAfter(items, "気候")->text, c.climate <= 3 ? CellAfter(items, "気候")->text : "");
    }
}

// Rows are 30 apart here, and the picture ends at 4 × 10 + 64 = 104. The capital row at 100 still
// starts beside it, at 84, while the owner row at 130 goes back to the margin at 10. Camp numbers
// start at 1, so camp 2 is Camps[1].
TEST_F(InfoPagesTest, CapitalAndOwnerRowsAreIndentedPastThePicture)
{
    Areas[0].capitalOf = 2;
    Areas[0].owner = 2;
    std::memcpy(Camps[1].name, "Blue", 4);
    InfoItems items;
    const InfoMetrics m = Metrics(10, 20);  // h = 10: rows at 40, 70, 100, 130
    PaintAreaInfo(items, m, 0);
    EXPECT_EQ(Find(items, "首都")->left, 2 * m.cw + 64);   // y 100 < 4h + 64
    EXPECT_EQ(Find(items, "陣営")->left, m.cw);            // y 130 is below the picture
    EXPECT_EQ(CellAfter(items, "首都")->camp, 2);
}

// Income is 100 × 4 + 50 × 2 + 50 × 2 = 600. The factory's 70 goes to industry and must not raise
// it.
TEST_F(InfoPagesTest, CampIncomeCountsCapitalsFourTimesAndCitiesTwice)
{
    Areas[3].owner = 1;
    // Areas are 32 cells wide, so x = 3 × 32 in row 0 falls in area 3, which camp 1 owns.
    WorldBuildings[0] = {kFirstBuildingCode, 100, 3 * 32, 0};       // capital
    WorldBuildings[1] = {kFirstBuildingCode + 4, 50, 3 * 32 + 1, 0};  // city
    WorldBuildings[2] = {kFirstBuildingCode + 4, 50, 3 * 32 + 2, 0};
    WorldBuildings[3] = {kFirstBuildingCode + 8, 70, 3 * 32 + 3, 0};  // factory
    CountAreaBuildings();
    EXPECT_EQ(SumCampIncome(1), 600);
    EXPECT_EQ(SumInfoIndustry(1), 70);
    InfoItems items;
    PaintCampInfo(items, Metrics(), 1);
    // The expected texts include their padding: six characters for income, three for cities and
    // two for areas.
    EXPECT_EQ(CellAfter(items, "収入")->text, "   600");
    EXPECT_EQ(CellAfter(items, "都市")->text, "  2");
    EXPECT_EQ(CellAfter(items, "エリア数")->text, " 1");
    items.clear();
    PaintCampInfo(items, Metrics(), 9);
    EXPECT_TRUE(items.empty());
}

// Slot 1 is left empty between used slots, so the count of 3 shows that a gap does not end the
// list. Troop and division numbers start at 1: troop 1 is Troops[0], and division 0 paints
// nothing.
TEST_F(InfoPagesTest, DivisionCountsItsTroopsAndCarriers)
{
    Division& d = Divisions[0];
    // Fills 16 letters without copying a terminator, and the page must still show exactly those
    // 16.
    std::memcpy(d.name, "ABCDEFGHIJKLMNOP", 16);
    d.camp = 1;
    d.troops[0] = 1;
    d.troops[2] = 2;
    d.troops[3] = 3;
    for (int t = 0; t < 3; ++t) Troops[t].unitType = kTypeNo;
    InfoItems items;
    PaintDivisionInfo(items, Metrics(), 1);
    EXPECT_EQ(CellAfter(items, "部隊数")->text, " 3");
    EXPECT_NE(Find(items, "ABCDEFGHIJKLMNOP"), nullptr);
    EXPECT_NE(Find(items, "無し"), nullptr);

    // Two carrier slots on the type and a cmx of 1 on each of the three troops replace the 無し line
    // with two marks and a total of 3.
    UnitTypes[kTypeNo - 1].carrierSlots[0] = 4;
    UnitTypes[kTypeNo - 1].carrierSlots[1] = 6;
    for (int t = 0; t < 3; ++t) Troops[t].cmx = 1;
    items.clear();
    PaintDivisionInfo(items, Metrics(), 1);
    EXPECT_EQ(Find(items, "無し"), nullptr);
    EXPECT_EQ(Count(items, InfoItemKind::CarryMark), 2);
    EXPECT_NE(Find(items, ":  3"), nullptr);
    items.clear();
    PaintDivisionInfo(items, Metrics(), 0);
    EXPECT_TRUE(items.empty());
}

// The pilot number indexes Pilots directly, unlike divisions and troops, which subtract one.
// Skills are bits, so 0x0003 gives two icons. The face width takes the place of the picture width
// in the indent: 2 × 10 + 48 = 68.
TEST_F(InfoPagesTest, CommanderWithoutTroopShowsNone)
{
    std::memcpy(Pilots[4].name, "Sato", 4);
    Pilots[4].skills = 0x0003;
    InfoItems items;
    InfoMetrics m = Metrics();
    m.faceWidth = 48;
    m.faceHeight = 96;
    PaintPilotInfo(items, m, 4);
    EXPECT_EQ(Find(items, "名前")->left, 2 * m.cw + 48);
    EXPECT_EQ(CellAfter(items, "所属")->text, "無し");
    EXPECT_EQ(CellAfter(items, "ユニット")->text, "無し");
    EXPECT_EQ(Count(items, InfoItemKind::SkillIcon), 2);
    EXPECT_NE(Find(items, "対空攻撃率が20増加"), nullptr);
}

// Column headers are recognised by the vertical flag on a panel, so ordinary panels do not enter
// the count.
TEST_F(InfoPagesTest, WeaponPageShowsEightClassColumns)
{
    InfoItems items;
    PaintWeaponInfo(items, Metrics(), 3);
    int headers = 0;
    for (const InfoItem& item : items)
        headers += item.kind == InfoItemKind::Panel && (item.flags & kItemVertical) ? 1 : 0;
    EXPECT_EQ(headers, 8);
    EXPECT_NE(Find(items, "対建物"), nullptr);
    EXPECT_NE(Find(items, "射程 0"), nullptr);
}

class UnitTypePagesTest : public InfoPagesTest {
protected:
    void SetUp() override
    {
        InfoPagesTest::SetUp();
        // Unit type numbers start at 1, hence kTypeNo − 1, while Weapons is indexed by the weapon
        // number itself. Slots 0 and 3 are armed with a gap between them, one weapon with power
        // and the other without.
        UnitType& t = UnitTypes[kTypeNo - 1];
        std::memcpy(t.name, "Lancer", 6);
        t.divMask = 9;
        t.slots[0].weapon = 5;
        t.slots[3].weapon = 6;
        t.slots[3].kind = 0;
        t.devCost = 7;
        Weapons[5].power = 3;
        Weapons[5].range = 0;
        Weapons[6].power = 0;
        std::memcpy(Weapons[6].name, "Rack", 4);
    }
};

// The mask 9 has bits 0 and 3 set, which gives two characters before 軍. With mask 0 the suffix
// stands alone.
TEST_F(UnitTypePagesTest, PageAReadsTheMaskAndLeavesNoTransformationEmpty)
{
    InfoItems items;
    PaintUnitTypeInfo(items, Metrics(), kTypeNo, 0);
    EXPECT_EQ(CellAfter(items, "所属")->text, "陸海軍");
    EXPECT_EQ(CellAfter(items, "変化")->text, "");
    EXPECT_EQ(Count(items, InfoItemKind::Mark), 1);  // the class mark, none for no transformation
    UnitTypes[kTypeNo - 1].divMask = 0;
    items.clear();
    PaintUnitTypeInfo(items, Metrics(), kTypeNo, 0);
    EXPECT_EQ(CellAfter(items, "所属")->text, "軍");
}

// PaintTroopTypePage counts its unit type pages from 1 and PaintUnitTypeInfo from 0, so page 2
// here is page B. The development value is shown times 50: 7 × 50 = 350. Two use cells for two
// armed slots show that empty slots print no use text.
TEST_F(UnitTypePagesTest, PageBShowsOnlyTheArmedSlots)
{
    InfoItems items;
    PaintTroopTypePage(items, Metrics(), 1, 2);
    EXPECT_TRUE(items.empty());  // troop 1 has no unit type
    Troops[0].unitType = kTypeNo;
    Troops[0].camp = 1;
    PaintTroopTypePage(items, Metrics(), 1, 2);
    EXPECT_NE(Find(items, "Rack"), nullptr);
    EXPECT_NE(Find(items, "－－"), nullptr);
    EXPECT_NE(Find(items, "攻防"), nullptr);
    EXPECT_EQ(CellAfter(items, "開発値")->text, "350");
    int useCells = 0;
    for (const InfoItem& item : items)
        useCells += item.text == "－－" || item.text == "攻防" ? 1 : 0;
    EXPECT_EQ(useCells, 2);
}

TEST_F(UnitTypePagesTest, PageCShowsDashesAndNoCargo)
{
    InfoItems items;
    PaintUnitTypeInfo(items, Metrics(), kTypeNo, 2);
    EXPECT_NE(Find(items, "なし"), nullptr);
    EXPECT_EQ(Count(items, InfoItemKind::CarryMark), 0);
    int dashes = 0;
    for (const InfoItem& item : items) dashes += item.text == "-" ? 1 : 0;
    // The exact sum of 35 + 5 = 40 also catches a dash printed in a cell that should hold
    // something else.
    EXPECT_EQ(dashes, 5 * 7 + 5);  // no hit rates at all, no range
    EXPECT_NE(Find(items, "回避率"), nullptr);
}

// Slot 0 gets a different number and a cost of 1, which would print as 50. Both a page that
// overwrites the slot and a page that reads from it are therefore noticed.
TEST_F(UnitTypePagesTest, PagesLeaveTheUnitTypeCacheAlone)
{
    // The armament dialog reads its copy from slot 0 while a popup may repaint behind it.
    UnitTypeCache[0].number = 2;
    UnitTypeCache[0].type.devCost = 1;
    Troops[0].unitType = kTypeNo;
    for (int page = 0; page < 3; ++page) {
        InfoItems items;
        PaintUnitTypeInfo(items, Metrics(), kTypeNo, page);
        PaintTroopTypePage(items, Metrics(), 1, page + 1);
    }
    EXPECT_EQ(UnitTypeCache[0].number, 2);
    EXPECT_EQ(UnitTypeCache[0].type.devCost, 1);
    InfoItems items;
    PaintTroopTypePage(items, Metrics(), 1, 2);
    EXPECT_EQ(CellAfter(items, "開発値")->text, "350");  // the troop's own type, not the cached one
}

// The first two results are centred and moved 2 right: (240 − 200) / 2 + 2 = 22, and (150 − 100) /
// 2 + 2 = 27. In the narrowest case the half picture is centred without the 2, (60 − 100) / 2 =
// −20, so both sides are cut equally.
TEST_F(UnitTypePagesTest, PictureIsCentredOrHalved)
{
    struct Case {
        int client, width, x, used;
    };
    const Case cases[] = {
        {240, 200, 22, 200},  // c >= w
        {150, 200, 27, 100},  // w / 2 <= c < w: the left half centred
        {60, 200, -20, 100},  // c < w / 2
    };
    for (const Case& c : cases) {
        const UnitPicturePlace place = PlaceUnitPicture(c.client, c.width);
        EXPECT_EQ(place.x, c.x) << c.client;
        EXPECT_EQ(place.width, c.used) << c.client;
    }
}

}  // namespace
