// The unit-type table over a crafted "UNIT32.DAT": the rows read up to a short record, every
// rebuild, the series filter and the sorts, cell texts, the items of a row, and a file that
// is missing or not a regular file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tables_fixture.h"
#include "temp_files.h"
#include "shell/data_files.h"
#include "windows/unit_table.h"

namespace {

// A data file of six whole unit records and a ten-byte tail is written to a temporary folder, and
// the tests compare what TheUnitList makes of it. Setup fills UnitIndexes with the same names,
// series, marks, masks and prices, so the file and the index agree. A test loads the rows first,
// may then send a rebuild or sort command, and reads back type numbers, cell texts or layout.
// TheUnitList and the two directories are global, so setup resets the list and teardown puts the
// directories back.
struct Crafted {
    int unitNo;
    int series;
    int mark;
    int armour;
    int divMask;
    int transform;
    int price;
};

/// 1 plain; 2 series 13; 3 mark 0; 4 negative armour and a target past the unit types;
/// 5 without a series; 6 a second series.
constexpr Crafted kCrafted[] = {
    {1, 1, 5, 3, 6, 0, 100},  {2, 13, 2, 9, 1, 0, 900}, {3, 4, 0, 1, 2, 1, 300},
    {4, 4, 1, -2, 2, 900, 50}, {5, 0, 3, 4, 1, 0, 10},  {6, 2, 5, 0, 1, 0, 700},
};

class UnitTableTest : public GameTablesTest {
protected:
    void SetUp() override
    {
        GameTablesTest::SetUp();
        savedProgram_ = ProgramDirectory();
        savedData_ = DataDirectory();
        // The setter is given a path with a name at its end, here and in TearDown, while
        // UNIT32.DAT is written straight into folder_.
        SetProgramDirectory(folder_ / "korvalis");
        SetDataDirectory("");
        TheUnitList = UnitListState{};
        std::vector<UnitType> records(std::size(kCrafted));
        for (const Crafted& c : kCrafted) {
            UnitType& r = records[size_t(c.unitNo - 1)];
            std::snprintf(r.name, sizeof r.name, "Type %d", c.unitNo);
            r.series = uint8_t(c.series);
            r.mark = uint8_t(c.mark);
            r.transform = uint16_t(c.transform);
            // A negative armour wraps in the byte: -2 is stored as 0xFE, which the cell text shows
            // as -2 again.
            r.packs[0].armour = uint8_t(c.armour);
            r.packs[0].moves = uint8_t(c.unitNo);
            r.packs[0].cruise = uint16_t(10 * c.unitNo);
            r.divMask = uint8_t(c.divMask);
            r.price = uint16_t(c.price);
            UnitIndex& u = UnitIndexes[c.unitNo - 1];
            std::memcpy(u.name, r.name, sizeof u.name);
            u.series = r.series;
            u.mark = r.mark;
            u.divMask = r.divMask;
            u.price = r.price;
        }
        // Two filled slots: the loaded row must hold their count, 2, and not their sum, 4.
        records[0].carrierSlots[0] = 3;
        records[0].carrierSlots[5] = 1;
        // The loaded row holds these masks with the bit order reversed: 0x05 (00000101) becomes
        // 0xA0 and 0x82 (10000010) becomes 0x41.
        records[0].classBits = UnitIndexes[0].classBits = 0x05;
        records[0].cargoClass = UnitIndexes[0].cargoClass = 0x82;
        std::vector<uint8_t> bytes(records.size() * sizeof(UnitType) + 10, 0xEE);  // a short seventh record
        std::memcpy(bytes.data(), records.data(), records.size() * sizeof(UnitType));
        test_files::WriteFile(folder_ / "UNIT32.DAT", bytes);
    }

    void TearDown() override
    {
        SetProgramDirectory(savedProgram_ / "korvalis");
        SetDataDirectory(savedData_.string());
    }

    static std::vector<int> Rows()
    {
        // The list's length is count, so entries of rows from that position on are not part of it.
        return std::vector<int>(TheUnitList.rows.begin(), TheUnitList.rows.begin() + TheUnitList.count);
    }

    test_files::TempFolder folder_;
    std::filesystem::path savedProgram_, savedData_;
};

TEST_F(UnitTableTest, OpeningListsEveryTypeWithASeriesUpToTheShortRecord)
{
    ASSERT_TRUE(LoadUnitListRows(TheUnitList));
    // Type 5 has series 0 and is left out; series 13 (type 2) and mark 0 (type 3) are still listed
    // at this stage.
    EXPECT_EQ(Rows(), (std::vector<int>{1, 2, 3, 4, 6}));
    EXPECT_EQ(TheUnitList.block[6].moves, 0);  // the short record fills nothing
    EXPECT_EQ(TheUnitList.block[0].carrierSlots, 2);
    EXPECT_EQ(TheUnitList.block[0].hangarReversed, 0xA0);
    EXPECT_EQ(TheUnitList.block[0].boardingReversed, 0x41);
}

TEST_F(UnitTableTest, RebuildsAndTheFilter)
{
    ASSERT_TRUE(LoadUnitListRows(TheUnitList));
    struct RebuildCase {
        int filter;
        int id;
        std::vector<int> rows;
    };
    // By mark gives 4, 1, 6 because their marks are 1, 5 and 5. Type 3 is dropped by the first
    // case and back in the third, so a rebuild does not start from the rows the previous one left.
    const RebuildCase cases[] = {
        {0, kUnitByMark, {4, 1, 6}},       // series 13 and mark 0 leave
        {0, kUnitByType, {1, 4, 6}},
        {0, kUnitBySeries, {1, 6, 3, 4}},  // "すべて表示": grouped by series; mark 0 stays
        {4, kUnitBySeries, {3, 4}},        // "ドイツ系"
        {4, kUnitByMark, {4}},
    };
    for (const RebuildCase& c : cases) {
        // The filter has to be set before the command, which applies it while rebuilding.
        TheUnitList.filter = c.filter;
        UnitListCommand(TheUnitList, c.id);
        EXPECT_EQ(Rows(), c.rows) << "filter " << c.filter << " id " << c.id;
    }
}

TEST_F(UnitTableTest, SortsWidenSignedBytesAndCompareUnsigned)
{
    ASSERT_TRUE(LoadUnitListRows(TheUnitList));
    UnitListCommand(TheUnitList, kUnitBySeries);  // 1, 6, 3, 4
    struct SortCase {
        int id;
        std::vector<int> rows;
    };
    // The cases form a chain: each sort starts from the order the previous one left, so moving a
    // case changes how its ties fall. Id 109 starts from 4, 1, 3, 6 with masks 2, 6, 2, 1;
    // exchanging 4 with 6 puts 4 behind 3, which has the same mask.
    const SortCase cases[] = {
        {106, {4, 1, 3, 6}},  // armour −2 above every positive value
        {109, {6, 3, 4, 1}},  // "所属" ascending; equal masks where no swap moved them
        {112, {4, 3, 6, 1}},  // target number, 900 first
        {107, {6, 3, 1, 4}},
        {110, {1, 3, 6, 4}},  // the swap moved 6 behind its tie 3
    };
    for (const SortCase& c : cases) {
        EXPECT_FALSE(UnitListCommand(TheUnitList, c.id));
        EXPECT_EQ(Rows(), c.rows) << "id " << c.id;
    }
}

TEST_F(UnitTableTest, CellTexts)
{
    ASSERT_TRUE(LoadUnitListRows(TheUnitList));
    EXPECT_EQ(UnitCellText(TheUnitList, 1, 1), "Type 1");
    EXPECT_EQ(UnitCellText(TheUnitList, 4, 6), "-2");
    EXPECT_EQ(UnitCellText(TheUnitList, 1, 4), "10");
    // Mask 6 sets bits 1 and 2, so the second and third of the five positions are filled and the
    // others are full-width blanks.
    EXPECT_EQ(UnitCellText(TheUnitList, 1, 9), "　海空　　");
    EXPECT_EQ(UnitCellText(TheUnitList, 1, 10), "F_H_____ 2");
    EXPECT_EQ(UnitCellText(TheUnitList, 1, 11), "_V_____S");
}

TEST_F(UnitTableTest, ATargetPastTheUnitTypesDrawsNoMark)
{
    ASSERT_TRUE(LoadUnitListRows(TheUnitList));
    TheUnitList.filter = 4;
    UnitListCommand(TheUnitList, kUnitBySeries);  // 3 (target 1), 4 (target 900)
    TheUnitList.width = 900;
    TheUnitList.height = 200;
    LayOutUnitList(TheUnitList, {8, 20});
    InfoItems items;
    LayoutUnitList(items, TheUnitList, {8, 20});
    std::vector<int> markRowsTop;
    for (const InfoItem& item : items)
        if (item.kind == InfoItemKind::Picture) markRowsTop.push_back(item.top);
    // Rows are 20 + 4 = 24 pixels high, so the second row's mark is at 24 + 2 = 26; target 900
    // adds no picture there.
    EXPECT_EQ(markRowsTop, (std::vector<int>{2, 2, 26}));  // row 0: its mark and its target's
}

TEST_F(UnitTableTest, AMissingFileOrAFolderIsRefusedWithTheMessages)
{
    std::filesystem::remove(folder_ / "UNIT32.DAT");
    // A folder takes the file's name, so the name exists but cannot be read as a regular file.
    std::filesystem::create_directory(folder_ / "UNIT32.DAT");
    EXPECT_FALSE(LoadUnitListRows(TheUnitList));
    EXPECT_TRUE(TheUnitList.block.empty());
    EXPECT_EQ(headless::UiRecorder().Messages(),
              (std::vector<std::string>{"ShowGameMessage: UNIT32.DAT",
                                        "ShowGameMessage: ユニットデーターが開きませんでした"}));
}

TEST_F(UnitTableTest, LayoutOfTheListChild)
{
    ASSERT_TRUE(LoadUnitListRows(TheUnitList));
    TheUnitList.height = 3 * 20 + 5;  // three rows of the 6 × 16 cell
    TheUnitList.top = 4;
    LayOutUnitList(TheUnitList, {6, 16});
    EXPECT_EQ(TheUnitList.fit, 3);
    // Five rows with three fitting leave 2 as the last top, so 4 is pulled back. A point at y 20
    // is then one row down: 2 + 1 = 3.
    EXPECT_EQ(TheUnitList.top, 2);
    EXPECT_EQ(UnitRowLimit(TheUnitList), 2);
    EXPECT_EQ(UnitRowAt(TheUnitList, 20, {6, 16}), 3);
}

}  // namespace
