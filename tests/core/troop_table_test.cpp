// The troop table's rows, keys, cells and colours, over small troop tables of the player's camp.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/force_tables.h"
#include "tables_fixture.h"
#include "windows/troop_table.h"

// Lets GoogleTest print a cell's text and colour when a comparison fails. It is found by
// argument-dependent lookup, so it has to stand in the namespace of TroopCell, outside the unnamed
// one below.
void PrintTo(const TroopCell& cell, std::ostream* out) { *out << '"' << cell.text << "\" rgb " << cell.rgb; }

namespace {

constexpr int kPlayer = 2;

class TroopTableTest : public GameTablesTest {
protected:
    void SetUp() override
    {
        GameTablesTest::SetUp();
        // The list state is global, so rows, count and scroll position from an earlier case are
        // cleared here.
        TheTroopList = TroopListState{};
        TheGameState.playerCamp = kPlayer;
    }

    /// A five-member troop of the player's camp on the map, unhurt, full of fuel and moves.
    static Troop& Place(int troop)
    {
        // `troop` is a record index, while the list rows and TroopCellOf use troop numbers, one
        // higher. The record is wiped first, so placing a troop again undoes whatever a case did
        // to it.
        Troop& t = Troops[troop];
        t = Troop{};
        t.camp = kPlayer;
        t.unitType = 1;
        t.flag = kTroopDeployed;
        // umax has to be set before the strengths, because it decides whether SetMemberHP stores
        // words or bytes.
        t.umax = t.unum = 5;
        t.defHP = 10;
        for (int m = 0; m < 5; ++m) SetMemberHP(t, m, 10);
        t.fuel = t.def_fuel = 100;
        t.mv_mx = t.df_mv_mx = 6;
        t.at_mx = t.df_at_mx = 2;
        return t;
    }
};

TEST_F(TroopTableTest, ListsThePlayersTroopsOnTheMapUpToTheListsRoom)
{
    // One troop more than the 430 the list holds, so the last one has to be dropped without being
    // written past the end.
    for (int troop = 0; troop < 431; ++troop) Place(troop);
    Place(500).camp = kPlayer + 1;  // another camp
    Place(501).flag = 0;            // not on the map
    EXPECT_EQ(BuildTroopRows(0), kTroopListCapacity);
    EXPECT_EQ(TheTroopList.rows[0], 1);
    EXPECT_EQ(TheTroopList.rows[429], 430);  // the first 430 in troop-number order
}

TEST_F(TroopTableTest, NoTroopsGiveAnEmptyListAndRange)
{
    EXPECT_EQ(BuildTroopRows(4), 0);
    TheTroopList.height = 200;
    // With no rows and room for several, the scroll limit must stop at 0 and not turn negative.
    LayOutTroopList(TheTroopList, {8, 20});
    EXPECT_EQ(TroopRowLimit(TheTroopList), 0);
    EXPECT_EQ(TheTroopList.top, 0);
}

TEST_F(TroopTableTest, EachKeyOrdersTheRows)
{
    struct KeyCase {
        int key;
        int values[3];  ///< the field of troops 1, 2 and 3
        std::array<int, 3> order;
    };
    // Mark and division sort upwards, while members, level, fuel and moves put the largest first.
    // Ties are not kept in troop order as a rule: for fuel 10, 10, 30 the list 1 2 3 becomes 3 2 1
    // when troop 3 changes places with troop 1, and the tie is then left alone.
    const KeyCase cases[] = {
        {0, {5, 2, 9}, {2, 1, 3}},   // ascending mark
        {2, {3, 5, 4}, {2, 3, 1}},   // members
        {3, {1, 4, 4}, {2, 3, 1}},   // level, ties in troop order
        {5, {10, 10, 30}, {3, 2, 1}},  // the swap moved troop 1 behind its tie
        {6, {1, 3, 2}, {2, 3, 1}},
        {8, {4, 0, 2}, {2, 3, 1}},   // by division, none first
        {7, {9, 1, 5}, {1, 2, 3}},   // "行動" sorts nothing
    };
    for (const KeyCase& c : cases) {
        for (int troop = 0; troop < 3; ++troop) {
            Troop& t = Place(troop);
            const int v = c.values[troop];
            // Key 7 falls to the default branch, so its troops do get different actions; the
            // unchanged order then shows that the key was ignored.
            switch (c.key) {
            case 0: t.mk = uint8_t(v); break;
            case 2: t.unum = int8_t(v); break;
            case 3: t.level = int8_t(v); break;
            case 5: t.fuel = uint16_t(v); break;
            case 6: t.mv_mx = uint8_t(v); break;
            case 8: t.division = uint8_t(v); break;
            default: t.at_mx = uint8_t(v); break;
            }
        }
        ASSERT_EQ(BuildTroopRows(c.key), 3);
        for (int r = 0; r < 3; ++r) EXPECT_EQ(TheTroopList.rows[size_t(r)], c.order[size_t(r)]) << "key " << c.key;
    }
}

TEST_F(TroopTableTest, DamageKeyPutsTheLeastDamagedFirst)
{
    // 42 of 50 points remain, which is 16 percent damage and puts this troop last.
    SetMemberHP(Place(0), 0, 2);          // damaged
    Troop& alone = Place(1);              // one of five left, unhurt
    // The fallen members are left out of the full strength as well, so the one survivor at 10 of
    // 10 counts as undamaged.
    for (int m = 1; m < 5; ++m) SetMemberHP(alone, m, 0);
    alone.unum = 1;
    Troop& none = Place(2);               // no living member counts as undamaged
    for (int m = 0; m < 5; ++m) SetMemberHP(none, m, 0);
    ASSERT_EQ(BuildTroopRows(4), 3);
    EXPECT_EQ(TheTroopList.rows[0], 2);
    EXPECT_EQ(TheTroopList.rows[1], 3);
    EXPECT_EQ(TheTroopList.rows[2], 1);
}

TEST_F(TroopTableTest, DamageInBothMemberForms)
{
    Troop& words = Place(0);
    SetMemberHP(words, 0, 5);  // 45 of 50
    EXPECT_EQ(TroopDamagePercent(words), 10);
    Troop& bytes = Place(1);
    // Place stored the strengths for a five-member troop. Raising umax to 10 changes the storage
    // form, so all ten entries have to be written again below.
    bytes.umax = bytes.unum = 10;
    for (int m = 0; m < 10; ++m) SetMemberHP(bytes, m, m < 4 ? 5 : 10);  // 80 of 100
    EXPECT_EQ(TroopDamagePercent(bytes), 20);
    // The full strength is the divisor, so a sum of 0 needs an answer of its own.
    bytes.defHP = 0;  // Σ full 0
    EXPECT_EQ(TroopDamagePercent(bytes), 0);
}

TEST_F(TroopTableTest, ResortAnswersMinusOneOnlyWhenAnEntryChanged)
{
    Place(0).fuel = 10;
    Place(1).fuel = 20;
    // ResortTroopRows works on the rows already in the list, so the count has to be stored first.
    // It answers that count when the order stays the same, and −1 tells that rows have moved: key
    // 5 puts fuel 20 before 10 once, and a second call changes nothing.
    TheTroopList.count = BuildTroopRows(0);
    EXPECT_EQ(ResortTroopRows(0), 2);
    EXPECT_EQ(ResortTroopRows(5), -1);
    EXPECT_EQ(ResortTroopRows(5), 2);
}

TEST_F(TroopTableTest, CellColoursByThreshold)
{
    struct ColourCase {
        const char* what;
        int column;
        void (*set)(Troop&);
        const char* text;
        int rgb;
    };
    // The rows sit close to the limits. Damage of 51 percent is yellow and 50 is plain, yet fuel
    // at exactly half is already yellow. Missing full fuel or full moves is red whatever is left.
    // The members cell follows unum and the damage cell the strengths, so one unhurt survivor of
    // five is red in one column and blue in the other.
    const ColourCase cases[] = {
        {"1 of 5 unhurt: members", 2,
         [](Troop& t) { t.unum = 1; for (int m = 1; m < 5; ++m) SetMemberHP(t, m, 0); }, " 1/ 5", kTroopRed},
        {"1 of 5 unhurt: damage", 4,
         [](Troop& t) { t.unum = 1; for (int m = 1; m < 5; ++m) SetMemberHP(t, m, 0); }, "0%", kTroopBlue},
        {"3 of 5", 2, [](Troop& t) { t.unum = 3; }, " 3/ 5", kListDefaultText},
        {"2 of 5", 2, [](Troop& t) { t.unum = 2; }, " 2/ 5", kTroopYellow},
        {"one member slot", 2, [](Troop& t) { t.umax = 1; t.unum = 0; }, " 0/ 1", kListDefaultText},
        {"damage 81", 4, [](Troop& t) { t.defHP = 100; for (int m = 0; m < 5; ++m) SetMemberHP(t, m, 19); }, "81%",
         kTroopRed},
        {"damage 51", 4, [](Troop& t) { t.defHP = 100; for (int m = 0; m < 5; ++m) SetMemberHP(t, m, 49); }, "51%",
         kTroopYellow},
        {"damage 50", 4, [](Troop& t) { t.defHP = 100; for (int m = 0; m < 5; ++m) SetMemberHP(t, m, 50); }, "50%",
         kListDefaultText},
        {"full fuel", 5, [](Troop&) {}, "100", kTroopBlue},
        {"no full fuel", 5, [](Troop& t) { t.def_fuel = 0; }, "100", kTroopRed},
        {"fuel half", 5, [](Troop& t) { t.fuel = 50; }, "50", kTroopYellow},
        {"fuel 60", 5, [](Troop& t) { t.fuel = 60; }, "60", kListDefaultText},
        {"moves spent", 6, [](Troop& t) { t.mv_mx = 0; }, "0", kTroopRed},
        {"moves left", 6, [](Troop& t) { t.mv_mx = 3; }, "3", kListDefaultText},
        {"no full moves", 6, [](Troop& t) { t.mv_mx = t.df_mv_mx = 0; }, "0", kTroopRed},
        {"actions full", 7, [](Troop&) {}, "2", kTroopBlue},
        {"in a building and carried", 8, [](Troop& t) { t.flag |= kTroopInGarrison; t.trcno = 4; }, "格納中",
         kListDefaultText},
        {"carried", 8, [](Troop& t) { t.trcno = 4; }, "搭載中", kListDefaultText},
        {"on the map", 8, [](Troop& t) { t.x = 3; t.y = 12; }, " 3,12", kListDefaultText},
    };
    for (const ColourCase& c : cases) {
        // Each row starts from a freshly placed troop, so only the change made by its own `set`
        // can colour the cell.
        Troop& t = Place(0);
        t.defHP = 10;
        c.set(t);
        EXPECT_EQ(TroopCellOf(1, c.column, 0), (TroopCell{c.text, c.rgb})) << c.what;
    }
}

TEST_F(TroopTableTest, NameColumnByNameKind)
{
    Troop& t = Place(0);
    std::memcpy(UnitIndexes[0].name, "Lancer", 6);
    // The field is filled to its last byte, so the read has to stop at 16 characters by itself.
    std::memcpy(TroopNames[0].name, "0123456789ABCDEFGH", 16);  // no terminator in 16 bytes
    t.pilot = 3;
    std::memcpy(Pilots[3].name, "Ota", 3);
    t.division = 2;
    std::memcpy(Divisions[1].name, "First", 5);
    // The last argument picks the source of the name column: 0 the unit type, 1 the troop's own
    // name, 2 its commander. The division column is read with kind 0 throughout.
    EXPECT_EQ(TroopCellOf(1, 1, 0).text, "Lancer");
    EXPECT_EQ(TroopCellOf(1, 1, 1).text, "0123456789ABCDEF");
    EXPECT_EQ(TroopCellOf(1, 1, 2).text, "Ota");
    EXPECT_EQ(TroopCellOf(1, 9, 0).text, "First");
    t.division = 0;
    EXPECT_EQ(TroopCellOf(1, 9, 0).text, "");
}

TEST_F(TroopTableTest, BytesUsedAsIndexesAreChecked)
{
    Troop& t = Place(0);
    // These numbers fit their fields but lie past the tables they index. The cell must then be
    // empty instead of showing memory behind the table.
    t.unitType = 1000;
    t.pilot = 255;
    t.division = 200;
    t.cytbl = 300;
    EXPECT_EQ(TroopCellOf(1, 1, 0).text, "");
    EXPECT_EQ(TroopCellOf(1, 1, 2).text, "");
    EXPECT_EQ(TroopCellOf(1, 9, 0).text, "");
    t.cytbl = 0;
    // A troop carried directly is given by its number in cyno, and 900 is beyond the last troop.
    t.cyno = 900;
    TheTroopList.count = BuildTroopRows(0);
    TheTroopList.width = 900;
    TheTroopList.height = 100;
    LayOutTroopList(TheTroopList, {8, 20});
    InfoItems items;
    LayoutTroopTable(items, TheTroopList, {8, 20});
    int marks = 0;
    for (const InfoItem& item : items) marks += item.kind == InfoItemKind::Mark ? 1 : 0;
    EXPECT_EQ(marks, 1);  // its own; the carried troop past the table has none
    // Load table 1 is record 0. Its first entry is a real troop and its second is one past the
    // last troop number, so it adds one mark and not two.
    LoadTables[0].cargo[0] = 2;
    LoadTables[0].cargo[1] = 861;
    // Troop 2 is off the map and the list is not built again, so it has no row of its own; its
    // mark can come only from the cargo of troop 1.
    Place(1).flag = 0;
    t.cytbl = 1;
    // Emptied so that the second count covers the second layout alone.
    items.clear();
    LayoutTroopTable(items, TheTroopList, {8, 20});
    marks = 0;
    for (const InfoItem& item : items) marks += item.kind == InfoItemKind::Mark ? 1 : 0;
    EXPECT_EQ(marks, 2);  // its own and troop 2's
}

TEST_F(TroopTableTest, LayoutPullsTheTopRowBackAndDrawsOneRowMore)
{
    for (int troop = 0; troop < 10; ++troop) Place(troop);
    TroopListState& s = TheTroopList;
    s.count = BuildTroopRows(0);
    s.width = 400;
    s.height = 16 + 4 + 4 * 20 + 10;  // four rows fit under the band in the 6 × 16 cell
    // Ten rows with four visible allow a top row of 6 at most (10 − 4), so 9 is pulled back to 6.
    s.top = 9;
    LayOutTroopList(s, {6, 16});
    EXPECT_EQ(s.fit, 4);
    EXPECT_EQ(s.top, 6);
    EXPECT_EQ(TroopRowLimit(s), 6);
    InfoItems items;
    LayoutTroopTable(items, s, {6, 16});
    int rowPanels = 0;
    // Row panels start at the left edge below the top; the condition on `top` leaves out a panel
    // at the very top of the list.
    for (const InfoItem& item : items)
        rowPanels += item.kind == InfoItemKind::Panel && item.left == 0 && item.top > 0 ? 1 : 0;
    EXPECT_EQ(rowPanels, 4);  // rows 6..9: the list ends before the extra row
}

}  // namespace
