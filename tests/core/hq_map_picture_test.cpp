// The HQ map's pane pictures and the pane point that moves the view map.
#include <gtest/gtest.h>

#include "data/battle_cells.h"
#include "display/hq_map_picture.h"
#include "display/view_hex_rules.h"
#include "tests/ui/view_battle_fixture.h"

namespace {

using view_fixture::CellAt;
using namespace view_fixture;

/// Block k painted in one recognisable colour per pixel.
HqBlockColors DistinctBlocks()
{
    // The block number goes in bits 8 to 15 and the pixel number plus one in the low byte. The
    // plus one keeps pixel 0 of block 0 apart from plain kHqBlack, which the line dot uses.
    HqBlockColors colors;
    for (int k = 0; k < kHqBlockCount; ++k)
        for (int p = 0; p < 4; ++p)
            colors.blocks[size_t(k)][size_t(p)] = kHqBlack | uint32_t(k) << 8 | uint32_t(p + 1);
    return colors;
}

// Repeats the formula of DistinctBlocks, so the two have to change together.
uint32_t BlockPixel(int k, int p) { return kHqBlack | uint32_t(k) << 8 | uint32_t(p + 1); }

class HqPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here makes the framework skip the test body, so no pane is drawn from
        // tables that were not reset.
        ASSERT_TRUE(ResetTables());
        CampAllianceWork[kPlayerCamp] = kPlayerSide;
    }
    /// The block a hex shows, or −1 when it is white; the top-left pixel decides.
    int BlockAt(const HqPanePicture& p, int c, int r) const
    {
        // This undoes the packing of DistinctBlocks: a pixel ending in 0x0701 gives 7. White has
        // to be tested first, since its bits would otherwise read as a block number.
        const uint32_t px = p.At(HqHexPixelX(c, r), HqHexPixelY(r));
        return px == kHqWhite ? -1 : int(px >> 8 & 0xFF);
    }
    HqBlockColors colors = DistinctBlocks();
};

// A hex takes two pane pixels each way, and the point becomes the centre of the view. For (41, 41)
// with 20 by 15 hexes shown, the hex is (20, 20) and the origin is 20 − 10 = 10 and 20 − 7 = 13.
// Origins below 0 become 0 and those above 65 − count are cut to it, so (127, 127) gives (45, 50).
TEST(ViewOriginFromPanePoint, ExamplesAndLimits)
{
    struct Case {
        int x, y, a, b;
        std::optional<ViewHex> origin;
    };
    const Case cases[] = {
        {41, 41, 20, 15, ViewHex{10, 13}},
        {1, 1, 20, 15, ViewHex{0, 0}},
        {127, 127, 20, 15, ViewHex{45, 50}},  // the scroll bars' limit 65 − a, not 64 − a
        {-1, 10, 20, 15, std::nullopt},
        {10, -3, 20, 15, std::nullopt},
        {129, 10, 20, 15, std::nullopt},      // column 64
        {10, 129, 20, 15, std::nullopt},      // row 64
        {10, 10, 64, 15, std::nullopt},       // the view shows the whole width
        {10, 10, 70, 15, std::nullopt},
        {10, 127, 20, 70, std::nullopt},      // a negative origin row
        {0, 0, 20, 15, ViewHex{0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ViewOriginFromPanePoint(c.x, c.y, c.a, c.b), c.origin) << c.x << "," << c.y << " " << c.a;
}

// Hex (5, 4) covers pixels (10, 8) to (11, 9), with block pixel 0 at the top left and 3 at the
// bottom right. A road or railway replaces pixel 3 with black, which is why (14, 11) is black
// while (13, 10) keeps its terrain colour.
TEST_F(HqPaneTest, TerrainBlocksAndTheLineDot)
{
    CellAt(5, 4) = 7;
    CellAt(6, 5) = 9 | kWorldRoad;
    CellAt(7, 5) = kWorldRailway;  // terrain 0 keeps white, the dot still shows
    HqPanePicture p;
    RenderHqPane(p, {kHqTerrain, 0}, colors);
    EXPECT_EQ(BlockAt(p, 5, 4), 7);
    EXPECT_EQ(p.At(10, 8), BlockPixel(7, 0));
    EXPECT_EQ(p.At(11, 9), BlockPixel(7, 3));
    // Odd row one pixel right.
    EXPECT_EQ(p.At(13, 10), BlockPixel(9, 0));
    EXPECT_EQ(p.At(14, 11), kHqBlack);
    EXPECT_EQ(p.At(15, 10), kHqWhite);
    EXPECT_EQ(p.At(16, 11), kHqBlack);
    EXPECT_EQ(p.At(0, 0), kHqWhite);
}

// Camp blocks are indexed by owner from kHqCampBlock, so an unowned building takes the first of
// them instead of staying white.
TEST_F(HqPaneTest, BuildingsByOwnerUntilTheFirstEmptyRecord)
{
    PutBuilding(1, 40, 3, 10, 10);
    PutBuilding(2, 41, 0, 11, 10);
    PutBuilding(4, 42, 5, 12, 10);  // after the empty record 3: not listed
    HqPanePicture p;
    RenderHqPane(p, {kHqBuildings, 0}, colors);
    EXPECT_EQ(BlockAt(p, 10, 10), kHqCampBlock + 3);
    EXPECT_EQ(BlockAt(p, 11, 10), kHqCampBlock);
    EXPECT_EQ(BlockAt(p, 12, 10), -1);
}

// Cell indexes 1 to 3 are the columns of row 0. The region number does not change the colour: any
// nonzero value used here counts as a region, and land 2 gives the same plain land block.
TEST_F(HqPaneTest, RegionBlocks)
{
    LandRegionCells[1] = 2;
    SeaRegionCells[2] = 1;
    LandRegionCells[3] = SeaRegionCells[3] = 4;
    HqPanePicture p;
    RenderHqPane(p, {kHqRegions, 0}, colors);
    EXPECT_EQ(BlockAt(p, 0, 0), -1);
    EXPECT_EQ(BlockAt(p, 1, 0), kHqLandBlock);
    EXPECT_EQ(BlockAt(p, 2, 0), kHqSeaBlock);
    EXPECT_EQ(BlockAt(p, 3, 0), kHqBothRegionsBlock);
}

// The last PutTroop argument is the mask of camps that see the troop, with bit n − 1 for camp n.
// Without fog the mask is ignored. The second draw reuses the same picture, so it also shows that
// a full redraw turns the hidden troop's old pixels white again.
TEST_F(HqPaneTest, TroopsUnderFogOnlyWhenSeen)
{
    PutTroop(1, 3, 4, 4, 1, 1, 0x01);
    PutTroop(2, 5, 6, 4, 1, 1, 0x10);  // seen by camp 5 only
    HqPanePicture p;
    RenderHqPane(p, {kHqAllTroops, 0}, colors);
    EXPECT_EQ(BlockAt(p, 4, 4), kHqCampBlock + 3);
    EXPECT_EQ(BlockAt(p, 6, 4), kHqCampBlock + 5);
    SetFog(true);
    RenderHqPane(p, {kHqAllTroops, 0}, colors);
    EXPECT_EQ(BlockAt(p, 4, 4), kHqCampBlock + 3);
    EXPECT_EQ(BlockAt(p, 6, 4), -1);
}

// Both troops belong to camp 1, so the difference in colour comes from the division alone. The
// other division gets the block that the buildings pane uses for owner 0.
TEST_F(HqPaneTest, DivisionPaneGreysOtherDivisions)
{
    PutTroop(1, 1, 4, 4, 1, 1).division = 7;
    PutTroop(2, 1, 6, 4, 1, 1).division = 8;
    HqPanePicture p;
    RenderHqPane(p, {kHqDivision, 7}, colors);
    EXPECT_EQ(BlockAt(p, 4, 4), kHqCampBlock + 1);
    EXPECT_EQ(BlockAt(p, 6, 4), kHqCampBlock);
}

// The seen mask 0x02 is camp 2, so the terrain appears through the player's alliance and not
// through the player's own sight. With the player camp set to 0 the redraw must also erase the
// terrain drawn just before.
TEST_F(HqPaneTest, SightPaneDrawsSeenTerrainAndStaysWhiteWithoutACamp)
{
    SetFog(true);
    CellAt(3, 3) = 12;
    CellAt(4, 3) = 13;
    SetSeen(3, 3, 1, 0x02);  // an ally sees it by high radar
    HqPanePicture p;
    RenderHqPane(p, {kHqFirstSightMode, 0}, colors);
    EXPECT_EQ(BlockAt(p, 3, 3), 12);
    EXPECT_EQ(BlockAt(p, 4, 3), -1);
    PlayerCampWork = 0;
    RenderHqPane(p, {kHqFirstSightMode, 0}, colors);
    EXPECT_TRUE(std::all_of(p.pixels.begin(), p.pixels.end(), [](uint32_t px) { return px == kHqWhite; }));
}

// Draws a pane, changes the battle, updates just the touched hexes, and compares every pixel with
// a fresh full draw. A mode whose single-hex path differs from its full path fails with its
// number.
TEST_F(HqPaneTest, OneHexUpdateEqualsAWholeRedrawInEveryMode)
{
    FillBattle(40, 120);
    CampAllianceWork[kPlayerCamp] = kPlayerSide;
    // Steps of 5 with % 3 and % 2 give each mix of regions: cell 0 has none, 5 has both, 10 has
    // land and 15 has sea.
    for (int i = 0; i < kBattleCells; i += 5) {
        LandRegionCells[i] = uint8_t(i % 3);
        SeaRegionCells[i] = uint8_t(i % 2);
    }
    for (int mode = 0; mode < kHqModeCount; ++mode) {
        const HqPaneView view{mode, 2};
        HqPanePicture updated;
        RenderHqPane(updated, view, colors);
        // A building destroyed into new terrain, a troop moved, a hex seen, a region changed.
        Building& b = Buildings[4];
        ChangeBuildingKind(b, 5);
        b.owner = 6;
        // Starts from column 0 if a troop stands there, otherwise from column 1. Indexes this
        // small are columns of row 0, which is how they become hexes in the update list.
        const int moved = ViewTroopNumber(TroopAtHexCells[0]) != 0 ? 0 : 1;
        TroopAtHexCells[moved] = 0;
        TroopAtHexCells[moved + 2] = 3;
        for (int layer = 1; layer <= kSightLayerCount; ++layer)
            SetSeen(45, 40, layer, kPlayerSide);
        LandRegionCells[7] = 9;
        // Each hex changed above needs an entry here, including both ends of the troop's move. A
        // change without one would leave old pixels in the updated picture and fail the
        // comparison.
        for (const auto& [c, r] : {std::pair{int(b.x), int(b.y)}, {moved, 0}, {moved + 2, 0}, {45, 40}, {7, 0}})
            UpdateHqPaneHex(updated, view, colors, c, r);
        HqPanePicture whole;
        RenderHqPane(whole, view, colors);
        EXPECT_EQ(updated.pixels, whole.pixels) << "mode " << mode;
        // Refills the battle so that the next mode starts with its buildings and troops back in
        // place.
        FillBattle(40, 120);
    }
}

// A strip 6 pixels wide holds three blocks of 2 by 2. Block 5 would start at x = 10, past the end,
// and must come out black instead of reading outside the pixels.
TEST(HqBlockColors, ReadFromTheStripAndBlackPastItsEnd)
{
    PackedDib strip;
    strip.header.width = 6;
    strip.header.height = 2;
    strip.header.bitCount = 24;
    strip.pixels.assign(DibRowBytes(6, 24) * 2, 0);
    // Top row is stored last; pixel (2, 0) of block 1 red.
    strip.pixels[DibRowBytes(6, 24) + 2 * 3 + 2] = 0xFF;
    const HqBlockColors colors = ReadHqBlockColors(strip);
    EXPECT_EQ(colors.blocks[1][0], 0xFFFF0000u);
    EXPECT_EQ(colors.blocks[1][1], kHqBlack);
    EXPECT_EQ(colors.blocks[5][0], kHqBlack);
}

// One dimension smaller than the map is enough to show the frame, so 64 by 15 passes. Zero or
// negative counts hide it.
TEST(HqViewFrame, ShownOnlyForAPartOfTheMap)
{
    EXPECT_TRUE(IsHqViewFrameShown({0, 0, 20, 15}));
    EXPECT_TRUE(IsHqViewFrameShown({0, 0, 64, 15}));
    EXPECT_FALSE(IsHqViewFrameShown({0, 0, 64, 64}));
    EXPECT_FALSE(IsHqViewFrameShown({0, 0, 0, 15}));
    EXPECT_FALSE(IsHqViewFrameShown({0, 0, 20, -1}));
}

}  // namespace
