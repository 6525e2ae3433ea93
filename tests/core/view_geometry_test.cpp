// View-map geometry: point to hex, visible counts and clamps, scroll positions, centring,
// hex points, merged redraw requests, shift plans, list items and weapon names.
#include <gtest/gtest.h>

#include <cstring>

#include "data/game_block.h"
#include "display/view_geometry.h"
#include "display/view_map_services.h"

namespace {

// Tables of inputs and expected results check the arithmetic between client pixels, map hexes and
// scroll positions. The geometry functions get the origin, counts and metrics as arguments, so
// these cases need no window or view object. Expected values are mostly written as sums, such as 8
// * 36 + 24, to show the row step and the offset separately. The weapon name test is the
// exception: it works on the global Weapons table and must leave it as it was.
const ViewMetrics k48 = MetricsOfSize(0);
// The second size shows which offsets scale: its columns step by 16 and its rows by 12, against 48
// and 36.
const ViewMetrics k16 = MetricsOfSize(3);

TEST(ViewGeometry, SizeTableRowsMatchTheirCommands)
{
    for (int size = 0; size < kViewHexSizes; ++size)
        EXPECT_EQ(HexSizeTable[size_t(size)].command, 60 + size);
    EXPECT_EQ(HexSizeTable[5].realSet, nullptr);
    EXPECT_STREQ(HexSizeTable[5].lineOverlay, "LINHEX8.BMP");
    const ViewMetrics m = MetricsOfSize(4);
    EXPECT_EQ(m.w, 12);
    EXPECT_EQ(m.h, 13);
    EXPECT_EQ(m.r, 10);
    EXPECT_EQ(m.inset, 1);
}

TEST(ViewGeometry, PointToHex)
{
    struct Case {
        int cx, cy;
        ViewHex origin;
        ViewHex hex;
    };
    // Rows start 24 pixels down and step by 36, so y 59 is still row 0 and y 60 is row 1. An odd
    // map row is shifted right by half a hex: x 72 there gives (72 - 24) / 48 = 1. The parity is
    // that of the map row, origin included, not of the row on screen.
    const Case cases[] = {
        {0, 24, {0, 0}, {0, 0}},
        {47, 24 + 35, {0, 0}, {0, 0}},
        {48, 24, {0, 0}, {1, 0}},
        {0, 24 + 36, {0, 0}, {0, 1}},      // odd row, the visible half of column -1: column 0
        {23, 24 + 36, {0, 0}, {0, 1}},
        {24, 24 + 36, {0, 0}, {0, 1}},
        {24 + 48, 24 + 36, {0, 0}, {1, 1}},
        {0, 24 + 36, {5, 1}, {5, 2}},      // map row 2 is even: no half-hex shift
        {30, 24, {5, 1}, {5, 1}},          // map row 1 is odd
        {10, 24 + 72, {0, 0}, {0, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointToHex(c.cx, c.cy, c.origin, k48), c.hex) << c.cx << "," << c.cy;
}

TEST(ViewGeometry, VisibleCountsPerSize)
{
    struct Case {
        int size, w, h;
        ViewCounts counts;
    };
    // Integer division cuts toward zero, which gives the small clients their 1: for width 0, (0 -
    // 24) / 48 is 0, plus 1.
    const Case cases[] = {
        {0, 600, 400, {(600 - 24) / 48 + 1, (400 + 6) / 36 + 1}},
        {3, 600, 400, {(600 - 8) / 16 + 1, (400 + 2) / 12 + 1}},
        {4, 1280, 1000, {(1280 - 6) / 12 + 1, (1000 + 1) / 10 + 1}},
        {0, 0, 0, {1, 1}},     // a tiny client still shows one partial hex
        {0, 20, 10, {1, 1}},
        {3, 8, 9, {1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VisibleCounts(c.w, c.h, MetricsOfSize(c.size)), c.counts) << c.size << " " << c.w;
}

TEST(ViewGeometry, OriginAndScrollClamps)
{
    EXPECT_EQ(ClampOriginToCount(10, 20), 10);
    // The map is 64 hexes across, so the last origin that keeps 20 in view is 64 - 20 = 44; with a
    // count of 70 the difference is negative and becomes 0.
    EXPECT_EQ(ClampOriginToCount(50, 20), 44);
    EXPECT_EQ(ClampOriginToCount(3, 70), 0);
    EXPECT_EQ(ScrollMaximum(20), 45);     // one more than a resize leaves
    EXPECT_EQ(ScrollMaximum(64), 1);
    EXPECT_EQ(ScrollMaximum(66), 0);
    EXPECT_TRUE(ScrollRangeCollapses(1));
    EXPECT_TRUE(ScrollRangeCollapses(66));
    EXPECT_FALSE(ScrollRangeCollapses(2));
    struct Case {
        ScrollCode code;
        int origin, thumb, count, position;
    };
    // A page is half the count: 21 / 2 = 10 takes 10 to 20, and 3 back to 0 rather than -7. The
    // thumb value matters only for ThumbPosition, where 60 is cut to the maximum 45; Other returns
    // the origin as it was.
    const Case cases[] = {
        {ScrollCode::LineUp, 0, 0, 20, 0},        {ScrollCode::LineUp, 5, 0, 20, 4},
        {ScrollCode::LineDown, 44, 0, 20, 45},    {ScrollCode::LineDown, 45, 0, 20, 45},
        {ScrollCode::PageDown, 10, 0, 21, 20},    {ScrollCode::PageUp, 3, 0, 21, 0},
        {ScrollCode::ThumbPosition, 0, 30, 20, 30}, {ScrollCode::ThumbPosition, 0, 60, 20, 45},
        {ScrollCode::Other, 7, 30, 20, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollPosition(c.code, c.origin, c.thumb, c.count), c.position) << int(c.code);
}

TEST(ViewGeometry, CentringAtTheEdges)
{
    struct Case {
        int x, y, flags;
        ViewHex origin;
        bool moves;
        ViewHex result;
    };
    const ViewCounts counts{10, 8};
    // The centred origin is the hex less half the counts, then clamped: 20, 20 gives 20 - 5 = 15
    // and 20 - 4 = 16, while 63, 63 gives 58, 59 and is cut to 64 - 10 = 54 and 64 - 8 = 56.
    // Without the flag a hex in view moves nothing.
    const Case cases[] = {
        {5, 5, 0, {0, 0}, false, {}},          // in view: nothing
        {5, 5, 1, {0, 0}, true, {0, 1}},       // forced: re-centred
        {5, 4, 1, {0, 0}, false, {}},          // forced, but the centred origin is the same
        {20, 20, 1, {0, 0}, true, {15, 16}},
        {20, 20, 0, {0, 0}, true, {15, 16}},
        {63, 63, 0, {0, 0}, true, {54, 56}},   // the last column and row stay in view
        {0, 0, 0, {30, 30}, true, {0, 0}},
        {9, 7, 0, {0, 0}, false, {}},          // the last visible hex
        {10, 7, 0, {0, 0}, true, {5, 3}},
    };
    for (const Case& c : cases) {
        ViewHex out{-9, -9};
        EXPECT_EQ(CenteredOrigin(c.x, c.y, c.flags, c.origin, counts, out), c.moves) << c.x << "," << c.y;
        // The result is compared only when the origin moves, so the empty results in the table are
        // placeholders.
        if (c.moves) {
            EXPECT_EQ(out, c.result);
        }
    }
}

TEST(ViewGeometry, HexPointBounds)
{
    const ViewCounts counts{10, 8};
    const ViewHex origin{4, 4};
    bool ok = false;
    EXPECT_EQ(ViewHexClientPoint(3, 4, 0, origin, counts, k48, &ok), 0u);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ViewHexClientPoint(15, 4, 0, origin, counts, k48, &ok), 0u);  // beyond the count
    EXPECT_EQ(ViewHexClientPoint(4, 13, 0, origin, counts, k48, &ok), 0u);
    // The point is packed with y in the high 16 bits and x in the low ones. Hex 14, 12 is 10
    // columns and 8 rows from the origin, giving x 480 and y 312; one column or row further is
    // refused with 0.
    EXPECT_EQ(ViewHexClientPoint(14, 12, 0, origin, counts, k48, &ok), (uint32_t(8 * 36 + 24) << 16) | 10 * 48);
    EXPECT_TRUE(ok);  // a count itself is accepted
    // The flag pointer may be left out.
    EXPECT_EQ(ViewHexClientPoint(4, 4, 0, origin, counts, k48), uint32_t(24) << 16);
    // Of the two 24s added to x, one is the half-hex shift of odd row 5 and the other comes with
    // the argument 1, which moves the point to the hex centre together with the 18 in y.
    EXPECT_EQ(ViewHexClientPoint(5, 5, 1, origin, counts, k48), (uint32_t(36 + 24 + 18) << 16) | (48 + 24 + 24));
}

TEST(ViewGeometry, BurstCornersOutsideTheClientAreNone)
{
    const ViewHex origin{2, 2};
    EXPECT_EQ(BurstCorner(2, 2, origin, k48, 500, 400), (ViewHex{0, 18}));
    EXPECT_EQ(BurstCorner(3, 3, origin, k16, 500, 400), (ViewHex{16 + 8, 12 + 22}));
    // The axes are judged separately: a column left of the origin makes x -1 while y keeps its 18.
    EXPECT_EQ(BurstCorner(1, 2, origin, k48, 500, 400), (ViewHex{-1, 18}));
    EXPECT_EQ(BurstCorner(30, 40, origin, k48, 500, 400), (ViewHex{-1, -1}));
}

TEST(ViewGeometry, MergedRedrawRequests)
{
    using K = RedrawKind;
    struct Case {
        RedrawRequest pending;
        K kind;
        int delta;
        MergedRequest merged;
    };
    const int count = 10;
    // The leading flag is true when the pending request runs along the other axis, so the two
    // cannot be added up. The count is an inclusive limit in both directions: -9 is still a shift,
    // but -10 becomes a full redraw.
    const Case cases[] = {
        {{}, K::Rows, 1, {false, {K::Rows, 1}}},
        {{}, K::Rows, 0, {false, {}}},
        {{}, K::Columns, -10, {false, {K::Full, 0}}},
        {{K::Rows, 2}, K::Rows, 3, {false, {K::Rows, 5}}},
        {{K::Rows, 2}, K::Rows, -2, {false, {}}},           // back and forth: nothing
        {{K::Rows, 6}, K::Rows, 4, {false, {K::Full, 0}}},  // the sum reaches the count
        {{K::Rows, -6}, K::Rows, -3, {false, {K::Rows, -9}}},
        {{K::Full, 0}, K::Rows, 1, {false, {K::Full, 0}}},
        {{K::Rows, 2}, K::Columns, 1, {true, {K::Columns, 1}}},
        {{K::Columns, -1}, K::Rows, -12, {true, {K::Full, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MergeScroll(c.pending, c.kind, c.delta, count), c.merged) << int(c.pending.kind) << c.delta;
}

TEST(ViewGeometry, ShiftPlans)
{
    const ViewCounts counts{10, 8};
    // This is the origin after the scroll: the runs name map hexes from it, so a band 7 rows down
    // begins at map row 6 + 7 = 13.
    const ViewHex origin{5, 6};
    const PictureRect size = PictureSize(counts, k48);
    EXPECT_EQ(size, (PictureRect{0, 0, 11 * 48 + 24, 9 * 36}));
    struct Case {
        RedrawRequest request;
        ShiftPlan plan;
    };
    const int w = size.w, h = size.h;
    // A plan holds the rectangle to copy (x, y, width, height), where it goes, how many bands to
    // redraw, and the bands. Bands overlap the copied part because the hex rows interlock: after
    // scrolling down by 1 the copy ends at 7 * 36 + 18 = 270, yet the lower band starts at 264.
    const Case cases[] = {
        // Down: the top zigzag band again (row 0 only), and the uncovered rows.
        {{RedrawKind::Rows, 1},
         {{0, 36, w, 7 * 36 + 18}, 0, 0, 2,
          {{{0, 0, w, 12}, {0, 0, 10, 1, 5, 6}},
           {{0, 7 * 36 + 12, w, h - (7 * 36 + 12)}, {0, 7 * 36, 10, 3, 5, 13}}}}},
        // Up: the uncovered rows down to where the row below the last new one starts.
        {{RedrawKind::Rows, -2},
         {{0, 0, w, 6 * 36 + 18}, 0, 72, 1, {{{0, 0, w, 72 + 12}, {0, 0, 10, 3, 5, 6}}, {}}}},
        {{RedrawKind::Columns, 3},
         {{144, 0, 8 * 48, h}, 0, 0, 1,
          {{{7 * 48 + 24, 0, w - (7 * 48 + 24), h}, {7 * 48, 0, 3, 10, 12, 6}}, {}}}},
        {{RedrawKind::Columns, -1},
         {{0, 0, 10 * 48, h}, 48, 0, 1, {{{0, 0, 48, h}, {0, 0, 1, 9, 5, 6}}, {}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanShift(c.request, origin, counts, k48, w, h), c.plan) << c.request.n;
    // A full redraw covers 8 + 1 = 9 rows, one more than the count, but just the 10 columns.
    EXPECT_EQ(FullRun(origin, counts), (HexRun{0, 0, 10, 9, 5, 6}));
}

TEST(ViewGeometry, ListItemAtPoint)
{
    const ListBoxView list{100, 80, 16, 3, 7};  // items 3..6 shown, 7 items
    EXPECT_EQ(ListItemAtPoint(list, 5, 0), 3);
    // Items are 16 high and a border belongs to the item above, as (y - 1) / 16 + 3 gives: 15 / 16
    // is 0 for y 16, and 16 / 16 is 1 for y 17.
    EXPECT_EQ(ListItemAtPoint(list, 5, 16), 3);  // on the border: the upper item
    EXPECT_EQ(ListItemAtPoint(list, 5, 17), 4);
    EXPECT_EQ(ListItemAtPoint(list, 5, 64), 6);
    EXPECT_EQ(ListItemAtPoint(list, 5, 65), -1);  // below the last item
    EXPECT_EQ(ListItemAtPoint(list, -1, 5), -1);
    EXPECT_EQ(ListItemAtPoint(list, 100, 5), -1);
    EXPECT_EQ(ListItemAtPoint(list, 5, 80), -1);
}

TEST(ViewGeometry, WeaponNamePastTheTableIsEmpty)
{
    // Weapons can be used only while its block is allocated. The test remembers whether it made
    // the allocation, so that it does not free a block someone else set up.
    const bool allocatedHere = !IsDataBlockAllocated(kBlockTypeData);
    if (allocatedHere) {
        ASSERT_EQ(AllocDataBlock(kBlockTypeData), kAllocDone);
    }
    const Weapon kept = Weapons[199];
    // Sixteen characters are copied without a terminator, so the end of the string must come from
    // GetWeaponName. The buffer is filled with 'x' to make a missing one show.
    std::memcpy(Weapons[199].name, "0123456789ABCDEF", 16);
    char buffer[kWeaponNameBuffer];
    std::memset(buffer, 'x', sizeof buffer);
    GetWeaponName(199, buffer);
    EXPECT_STREQ(buffer, "0123456789ABCDEF");
    GetWeaponName(200, buffer);
    EXPECT_STREQ(buffer, "");
    GetWeaponName(-1, buffer);
    EXPECT_STREQ(buffer, "");
    // The entry is put back before the block may be freed, since Weapons must not be written after
    // that.
    Weapons[199] = kept;
    if (allocatedHere)
        FreeDataBlock(kBlockTypeData);
}

}  // namespace
