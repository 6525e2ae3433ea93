// The data-info popups' slots and content rules.
#include <vector>

#include <gtest/gtest.h>

#include "windows/data_info_slots.h"

namespace {

// The slot table is shared state outside the fixture, so it is reset before and after a test; the
// tests count on slot 0 being the first one handed out.
class DataInfoSlotsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetDataInfoSlots(); }
    void TearDown() override { ResetDataInfoSlots(); }
};

TEST_F(DataInfoSlotsTest, SixteenSlotsAndARefusedSeventeenth)
{
    // Nothing is freed in the loop, so the slots come out in ascending order until the table is
    // used up. The next request then gets -1, and freeing 5 makes 5 the one slot left to hand out.
    for (int s = 0; s < kDataInfoSlots; ++s)
        EXPECT_EQ(TakeDataInfoSlot(), s);
    EXPECT_EQ(TakeDataInfoSlot(), -1);
    FreeDataInfoSlot(5);
    EXPECT_EQ(TakeDataInfoSlot(), 5);
}

TEST_F(DataInfoSlotsTest, KindsTakeOnlyTheirNumbering)
{
    struct Case {
        int kind, index;
        bool shown;
        const char* caption;
        int pages;
    };
    // The rows probe the borders of the numbering: camp 8 is shown and 9 refused, pilot 249 shown
    // and 250 refused, while divisions and unit types refuse 0. Caption and page count depend on
    // the kind alone, so refused rows expect them too.
    const Case cases[] = {
        {kDataInfoKindArea, 0, true, "INFO:地域データ", 0},       {kDataInfoKindArea, 64, false, "INFO:地域データ", 0},
        {kDataInfoKindUnitType, 896, true, "INFO:兵器データ", 3}, {kDataInfoKindUnitType, 0, false, "INFO:兵器データ", 3},
        {kDataInfoKindPilot, 249, true, "INFO:部隊長データ", 0},  {kDataInfoKindPilot, 250, false, "INFO:部隊長データ", 0},
        {kDataInfoKindCamp, 8, true, "INFO:陣営データ", 0},       {kDataInfoKindCamp, 9, false, "INFO:陣営データ", 0},
        {kDataInfoKindDivision, 1, true, "INFO:軍団データ", 0},   {kDataInfoKindDivision, 0, false, "INFO:軍団データ", 0},
        {kDataInfoKindWeapon, 199, true, "INFO:武装データ", 0},   {kDataInfoKindWeapon, -1, false, "INFO:武装データ", 0},
        {kDataInfoKindHex, 3, false, "汎用データ", 0},            {0, 0, false, "汎用データ", 0},
    };
    const int slot = TakeDataInfoSlot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 1000 + c.index);
        // The decision is asked for but not applied, so the slot stays blank through the loop and
        // no row can meet an object left by an earlier one.
        EXPECT_EQ(DecideContentChange(slot, c.kind, c.index),
                  c.shown ? ContentChange::Show : ContentChange::Ignored);
        EXPECT_STREQ(DataInfoCaption(c.kind), c.caption);
        EXPECT_EQ(DataInfoPages(c.kind), c.pages);
    }
}

TEST_F(DataInfoSlotsTest, AnObjectShownElsewhereRaisesThatPopup)
{
    const int first = TakeDataInfoSlot();
    ASSERT_EQ(DecideContentChange(first, kDataInfoKindDivision, 3), ContentChange::Show);
    // True reports that the kind changed, here from blank to division, and the popup needs a new
    // size.
    EXPECT_TRUE(ApplyContentChange(first, kDataInfoKindDivision, 3));
    EXPECT_EQ(FindDataInfoSlot(kDataInfoKindDivision, 3), first);
    const int blank = TakeDataInfoSlot();
    // A blank popup has nothing worth keeping, so it is closed; once it holds camp 2, the same
    // request gives ShownElsewhere. The search does not skip the asking slot, which is why first
    // gets that answer for its own division.
    EXPECT_EQ(DecideContentChange(blank, kDataInfoKindDivision, 3), ContentChange::CloseBlank);
    EXPECT_EQ(DecideContentChange(first, kDataInfoKindDivision, 3), ContentChange::ShownElsewhere);
    ASSERT_TRUE(ApplyContentChange(blank, kDataInfoKindCamp, 2));
    EXPECT_EQ(DecideContentChange(blank, kDataInfoKindDivision, 3), ContentChange::ShownElsewhere);
    EXPECT_FALSE(ApplyContentChange(blank, kDataInfoKindCamp, 4));  // same kind: no resize
}

TEST_F(DataInfoSlotsTest, UnitTypePagesCycleAndOthersHaveNone)
{
    const int slot = TakeDataInfoSlot();
    ApplyContentChange(slot, kDataInfoKindUnitType, 12);
    std::vector<int> pages;
    for (int press = 0; press < 3; ++press) {
        EXPECT_TRUE(NextDataInfoPage(slot));
        pages.push_back(DataInfoSlotAt(slot).page);
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 0}));
    // The page is left at 2 so that the change to a camp has something to reset; a stale 2 would
    // lie outside a kind without pages.
    DataInfoSlotAt(slot).page = 2;
    ApplyContentChange(slot, kDataInfoKindCamp, 1);
    EXPECT_EQ(DataInfoSlotAt(slot).page, 0);
    EXPECT_FALSE(NextDataInfoPage(slot));
}

TEST_F(DataInfoSlotsTest, ClientSizesFollowTheFont)
{
    struct Case {
        int kind, width10, height10, width8, height8;  // at (10, 15) and (8, 13)
    };
    // Widths are a number of cells plus a fixed part: division 31 * 10 = 310 and 31 * 8 = 248,
    // area 30 * 10 + 64 = 364 and 30 * 8 + 64 = 304. The unit type popup ignores the font.
    const Case cases[] = {
        {kDataInfoKindArea, 364, 112, 304, 96},  {kDataInfoKindCamp, 340, 112, 272, 96},
        {kDataInfoKindDivision, 310, 175, 248, 150}, {kDataInfoKindPilot, 380, 287, 304, 246},
        {kDataInfoKindWeapon, 402, 93, 336, 83},  {kDataInfoKindUnitType, 240, 236, 240, 236},
        {0, 170, 157, 170, 155},
    };
    for (const Case& c : cases) {
        const InfoClientSize a = DataInfoClientSize(c.kind, 10, 15);
        const InfoClientSize b = DataInfoClientSize(c.kind, 8, 13);
        EXPECT_EQ(a.width, c.width10) << c.kind;
        EXPECT_EQ(a.height, c.height10) << c.kind;
        EXPECT_EQ(b.width, c.width8) << c.kind;
        EXPECT_EQ(b.height, c.height8) << c.kind;
    }
}

}  // namespace
