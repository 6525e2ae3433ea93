// The HQ map's pane pictures: the whole battle map at 2 × 2 pixels a hex in one of nine
// modes, drawn from the block colours of the colour strip, and the pane point that gives the
// view map a new origin. Qt-free, so the pictures are drawn and checked without a window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "display/bmp_file.h"
#include "display/view_geometry.h"

inline constexpr int kHqPaneWidth = 130;    ///< picture width: 64 hexes, odd rows one pixel on
inline constexpr int kHqPaneHeight = 128;   ///< picture height
inline constexpr int kHqBlockCount = 76;    ///< blocks of the strip the panes use
inline constexpr int kHqCampBlock = 64;     ///< block 64 + camp; 64 alone: no camp
inline constexpr int kHqSeaBlock = 73;      ///< a sea region only
inline constexpr int kHqBothRegionsBlock = 74;
inline constexpr int kHqLandBlock = 75;     ///< a land region only
inline constexpr uint32_t kHqWhite = 0xFFFFFFFFu;  ///< RGB32 white
inline constexpr uint32_t kHqBlack = 0xFF000000u;  ///< RGB32 black

/// Pane modes.
enum HqPaneMode : int {
    kHqTerrain = 0,
    kHqBuildings = 1,
    kHqRegions = 2,
    kHqAllTroops = 3,
    kHqFirstSightMode = 4,   ///< 4..7: the cover of sight layer mode − 3
    kHqLastSightMode = 7,
    kHqDivision = 8,
    kHqModeCount = 9,
};

/// The 2 × 2 colour blocks of the strip, pixels RGB32 in the order (0,0) (1,0) (0,1) (1,1).
struct HqBlockColors {
    std::array<std::array<uint32_t, 4>, kHqBlockCount> blocks{};
};
/// Block k read from (2k, 0) of a strip of width × height whose `pixel(x, y)` answers
/// 0xRRGGBB; pixels outside it read black.
template <class PixelRgb>
HqBlockColors ReadHqBlockColorsBy(int width, int height, PixelRgb pixel)
{
    HqBlockColors colors;
    for (int k = 0; k < kHqBlockCount; ++k)
        for (int p = 0; p < 4; ++p) {
            const int x = 2 * k + (p & 1), y = p >> 1;
            const bool inside = x < width && y < height;
            colors.blocks[size_t(k)][size_t(p)] = kHqBlack | (inside ? (pixel(x, y) & 0xFFFFFFu) : 0u);
        }
    return colors;
}
/// The blocks of the colour strip read as a DIB.
HqBlockColors ReadHqBlockColors(const PackedDib& strip);

/// A pane's picture: RGB32 pixels row by row.
struct HqPanePicture {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(kHqPaneWidth) * kHqPaneHeight, kHqWhite);
    uint32_t& At(int x, int y) { return pixels[size_t(y) * kHqPaneWidth + size_t(x)]; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * kHqPaneWidth + size_t(x)]; }
};

/// What a pane shows: its mode and, for mode 8, its division.
struct HqPaneView {
    int mode = kHqTerrain;
    int division = 0;
};

/// Left and top pixel of hex (c, r) in a pane picture.
constexpr int HqHexPixelX(int c, int r) { return 2 * c + (r & 1); }
constexpr int HqHexPixelY(int r) { return 2 * r; }

/// `RenderHqPane`: the whole picture of `view`, white first.
void RenderHqPane(HqPanePicture& picture, HqPaneView view, const HqBlockColors& colors);
/// `UpdateHqPaneHex`: hex (c, r) made white and drawn again as the whole drawing draws it.
void UpdateHqPaneHex(HqPanePicture& picture, HqPaneView view, const HqBlockColors& colors, int c, int r);

/// `ViewOriginFromPanePoint`: the view map origin that a pane point (x, y) asks for with a
/// view of a × b hexes; none off the battle map or when the view shows 64 columns or more.
std::optional<ViewHex> ViewOriginFromPanePoint(int x, int y, int a, int b);

/// The view frame of a pane: the view map's origin and visible counts.
struct HqViewFrame {
    int column = 0, row = 0, columns = 0, rows = 0;
    bool operator==(const HqViewFrame&) const = default;
};
/// Whether the frame is drawn: both counts positive, and not both 64 or more.
bool IsHqViewFrameShown(const HqViewFrame& frame);
