// The arithmetic of the window toolkit and the frame.
#include "shell/window_rules.h"

#include <algorithm>

namespace {

constexpr int kFrameWidth = 900;           ///< the frame's width on larger desktops
constexpr int kFrameHeight = 540;
constexpr int kNarrowDesktopMargin = 16;   ///< on a desktop no wider than the frame
constexpr int kLowDesktopMargin = 32;      ///< on a desktop no taller than the frame
constexpr int kGaugeRed = 20;              ///< below: red
constexpr int kGaugeGreen = 50;            ///< from: green
constexpr int kSmallScreenBelow = 600;     ///< wallpaper "S" below this height
constexpr int kMediumScreenBelow = 1024;   ///< "M" below this, "L" from it
constexpr int kDefaultGaugeChars = 15;     ///< the gauge pane's width without a gauge
constexpr int kPaneMargin = 8;             ///< the panes' distance from the frame's edges
constexpr int kBarPadding = 5;             ///< the bar's height over the character height

}  // namespace

TableCharCell CharCell;

FrameSize FrameCreationSize(int desktopWidth, int desktopHeight)
{
    return {desktopWidth <= kFrameWidth ? desktopWidth - kNarrowDesktopMargin : kFrameWidth,
            desktopHeight <= kFrameHeight ? desktopHeight - kLowDesktopMargin : kFrameHeight};
}

int ClampScrollPos(int code, int thumb, int position, int step, int maximum, int page)
{
    switch (code) {
    case 0: position -= step; break;
    case 1: position += step; break;
    case 2: position -= page / 2; break;
    case 3: position += page / 2; break;
    case 4: position = thumb; break;
    default: break;
    }
    return std::clamp(position, 0, std::max(maximum, 0));
}

int GaugePercent(int value, int maximum)
{
    if (maximum < value)
        return 100;
    if (maximum <= 0)
        return 0;
    return static_cast<short>(value * 100 / maximum);
}

GaugeColour GaugeColourOf(int percent)
{
    if (percent < kGaugeRed)
        return GaugeColour::Red;
    return percent >= kGaugeGreen ? GaugeColour::Green : GaugeColour::Yellow;
}

bool KeepOnDesktop(const PixelRect& rect, int areaWidth, int areaHeight, int& x, int& y)
{
    const int w = rect.Width(), h = rect.Height();
    x = rect.left;
    y = rect.top;
    if (rect.left >= areaWidth)
        x = std::max(areaWidth - w, 0);
    if (rect.top >= areaHeight)
        y = std::max(areaHeight - h, 0);
    if (rect.bottom <= 0)
        y = 0;
    if (rect.right <= 0)
        x = 0;
    return x != rect.left || y != rect.top;
}

const char* WallpaperSizeLetter(int screenHeight)
{
    if (screenHeight < kSmallScreenBelow)
        return "S";
    return screenHeight < kMediumScreenBelow ? "M" : "L";
}

AxisPlacement CentreAxis(int bitmapSize, int clientSize)
{
    if (bitmapSize < clientSize)
        return {clientSize / 2 - bitmapSize / 2, 0, bitmapSize};
    return {0, bitmapSize / 2 - clientSize / 2, clientSize};
}

StatusLayout LayoutStatusBar(int width, int height, int cellWidth, int cellHeight, int gaugePane,
                             int filledWidth)
{
    StatusLayout s;
    const int g = gaugePane ? gaugePane : kDefaultGaugeChars * cellWidth;
    s.bar = {0, height - (cellHeight + kBarPadding), width, height};
    const int top = s.bar.top + 3, bottom = height - 2;
    s.gauge = {kPaneMargin, top, kPaneMargin + g + 2, bottom};
    s.text = {g + 18, top, width - kPaneMargin, bottom};
    s.fill = {s.gauge.left + 1, s.gauge.top + 1, s.gauge.left + filledWidth + 1, s.gauge.bottom - 1};
    return s;
}
