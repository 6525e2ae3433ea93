// The arithmetic of the window toolkit and the frame: placement, scrolling, gauges,
// the status bar's panes and the wallpaper's centring.
#pragma once

struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const PixelRect&) const = default;
};

/// The table windows' character cell (set at start-up, changed by the options dialog).
struct TableCharCell {
    int width = 8;    ///< pixels
    int height = 20;  ///< pixels
};
extern TableCharCell CharCell;

/// The frame's creation size on a desktop of W x H.
struct FrameSize {
    int width, height;
};
FrameSize FrameCreationSize(int desktopWidth, int desktopHeight);

/// The new scroll position for scroll code 0..4 (line up/down, page up/down, thumb).
int ClampScrollPos(int code, int thumb, int position, int step, int maximum, int page);

/// The gauge's percentage (100 when the value exceeds the maximum, 0 without one).
int GaugePercent(int value, int maximum);
enum class GaugeColour { Red, Yellow, Green };
GaugeColour GaugeColourOf(int percent);

/// Where KeepWindowOnDesktop moves a window `rect` inside an area of W x H; answers
/// whether it moves (then x and y hold the new corner).
bool KeepOnDesktop(const PixelRect& rect, int areaWidth, int areaHeight, int& x, int& y);

/// The wallpaper's size letter for a screen height: "S", "M" or "L".
const char* WallpaperSizeLetter(int screenHeight);
/// Centring one axis: the bitmap size b in a client of size c gives the destination
/// offset and the source offset.
struct AxisPlacement {
    int destination, source, length;
};
AxisPlacement CentreAxis(int bitmapSize, int clientSize);

/// The status bar and its panes in frame client coordinates.
struct StatusLayout {
    PixelRect bar, gauge, text, fill;
};
/// `gaugePane` 0 means the default pane of 15 characters.
StatusLayout LayoutStatusBar(int width, int height, int cellWidth, int cellHeight, int gaugePane,
                             int filledWidth);
