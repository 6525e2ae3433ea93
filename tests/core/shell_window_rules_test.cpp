// The toolkit's arithmetic: frame size, scrolling, gauges, placement, wallpaper, status bar.
#include <gtest/gtest.h>

#include "shell/window_rules.h"

namespace {

// Each axis takes the smaller of a fixed size and the desktop less a margin. A width of 800 gives
// 800 - 16 = 784, below 900; a height of 600 would allow 568, so 540 stands, while 480 gives 480 -
// 32 = 448.
TEST(WindowRules, FrameSizeOnSmallDesktops)
{
    EXPECT_EQ(FrameCreationSize(1280, 1024).width, 900);
    EXPECT_EQ(FrameCreationSize(1280, 1024).height, 540);
    EXPECT_EQ(FrameCreationSize(800, 600).width, 784);
    EXPECT_EQ(FrameCreationSize(800, 600).height, 540);
    EXPECT_EQ(FrameCreationSize(640, 480).width, 624);
    EXPECT_EQ(FrameCreationSize(640, 480).height, 448);
}

// The first argument is the scroll request, then come the thumb position, current position, line
// step, maximum and page step. Request 2 goes back a page, 3 - 10 = -7, held at 0; request 3 goes
// forward, 95 + 10 = 105, held at 98. Request 4 takes the thumb's 30, request 0 goes back a line,
// 5 - 2 = 3, and 9 leaves 5 alone.
TEST(WindowRules, ClampScrollPos)
{
    EXPECT_EQ(ClampScrollPos(2, 0, 3, 1, 50, 10), 0);
    EXPECT_EQ(ClampScrollPos(3, 0, 95, 1, 98, 10), 98);
    EXPECT_EQ(ClampScrollPos(4, 30, 3, 1, 50, 10), 30);
    EXPECT_EQ(ClampScrollPos(0, 0, 5, 2, 50, 10), 3);
    EXPECT_EQ(ClampScrollPos(9, 0, 5, 2, 50, 10), 5);
}

TEST(WindowRules, Gauge)
{
    EXPECT_EQ(GaugePercent(3, 20), 15);
    EXPECT_EQ(GaugeColourOf(15), GaugeColour::Red);
    // 30 of 20 would be 150 percent and is capped.
    EXPECT_EQ(GaugePercent(30, 20), 100);
    EXPECT_EQ(GaugeColourOf(100), GaugeColour::Green);
    EXPECT_EQ(GaugePercent(1, 100), 1);
    // A maximum of zero must answer 0 without dividing.
    EXPECT_EQ(GaugePercent(0, 0), 0);
    EXPECT_EQ(GaugeColourOf(30), GaugeColour::Yellow);
}

TEST(WindowRules, KeepOnDesktop)
{
    int x = 0, y = 0;
    // The answer tells whether the window had to move. It is 200 wide, so its left edge goes to
    // 1024 - 200 = 824; the vertical position already fits and is handed back unchanged.
    EXPECT_TRUE(KeepOnDesktop({1100, 100, 1300, 300}, 1024, 768, x, y));
    EXPECT_EQ(x, 824);
    EXPECT_EQ(y, 100);
    EXPECT_TRUE(KeepOnDesktop({-300, -300, -10, -10}, 1024, 768, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_FALSE(KeepOnDesktop({10, 10, 100, 100}, 1024, 768, x, y));
}

TEST(WindowRules, WallpaperSizeAndCentring)
{
    EXPECT_STREQ(WallpaperSizeLetter(1024), "L");
    EXPECT_STREQ(WallpaperSizeLetter(768), "M");
    EXPECT_STREQ(WallpaperSizeLetter(600), "M");
    EXPECT_STREQ(WallpaperSizeLetter(480), "S");
    // A picture smaller than the space is moved in by half the difference, (300 - 100) / 2 = 100.
    // A larger one is cropped equally on both sides, starting at (800 - 300) / 2 = 250.
    const AxisPlacement small = CentreAxis(100, 300);
    EXPECT_EQ(small.destination, 100);
    EXPECT_EQ(small.source, 0);
    const AxisPlacement large = CentreAxis(800, 300);
    EXPECT_EQ(large.destination, 0);
    EXPECT_EQ(large.source, 250);
    EXPECT_EQ(large.length, 300);
}

TEST(WindowRules, StatusBarPanes)
{
    const StatusLayout s = LayoutStatusBar(900, 500, 8, 16, 0, 0);
    EXPECT_EQ(s.bar, (PixelRect{0, 479, 900, 500}));
    EXPECT_EQ(s.gauge, (PixelRect{8, 482, 130, 498}));
    EXPECT_EQ(s.text, (PixelRect{138, 482, 892, 498}));
    // The gauge is its 100 units plus a one-pixel border on each side, so it ends at 8 + 102 =
    // 110. The fill lies inside that border and is 40 wide, from 9 to 49.
    const StatusLayout g = LayoutStatusBar(900, 500, 8, 16, 100, 40);
    EXPECT_EQ(g.gauge.right, 110);
    EXPECT_EQ(g.fill, (PixelRect{9, 483, 49, 497}));
}

}  // namespace

#include "shell/drag_drop.h"

namespace {

TEST(DragDrop, WhatEachPlaceTakes)
{
    // Only the addresses count: they stand for windows. `client` is never registered, so it can
    // accept a drag only through the workspace bit.
    int worldMap = 0, viewMap = 0, client = 0;
    AddDropTarget(&worldMap, kDragDivision);
    AddDropTarget(&viewMap, kDragHex | kDragViewHex | kDragDeployTroop);
    // A division from the world map over the workspace opens a popup there.
    EXPECT_TRUE(DragAcceptedBy(&client, kDragDivision | kDragToWorkspace, true));
    // A troop being deployed has no workspace bit: the MDI client does not take it.
    EXPECT_FALSE(DragAcceptedBy(&client, kDragDeployTroop, true));
    EXPECT_TRUE(DragAcceptedBy(&viewMap, kDragDeployTroop, false));
    // A unit type over the world map, which takes divisions only.
    EXPECT_FALSE(DragAcceptedBy(&worldMap, kDragUnitType | kDragToWorkspace, false));
    EXPECT_STREQ(DragCursorName(kDragUnitType | kDragToWorkspace), "unitcur");
    // A kind without a cursor of its own falls back to the general one.
    EXPECT_STREQ(DragCursorName(512), "dragdropcur");
    // The source takes its own drop only where that is asked for.
    EXPECT_EQ(FindDropTarget(&worldMap, kDragDivision, &worldMap, false), nullptr);
    EXPECT_EQ(FindDropTarget(&worldMap, kDragDivision, &worldMap, true), &worldMap);
    // The registrations refer to locals of this test and must go before those do.
    RemoveDropTarget(&worldMap);
    RemoveDropTarget(&viewMap);
    EXPECT_FALSE(IsDropTarget(&worldMap));
}

}  // namespace
