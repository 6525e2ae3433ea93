// The shared colours of the game: camp colours and brightness, the fixed mark pairs,
// the terrain colours read from the colour strip, the character cell and the game palette.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "display/bmp_file.h"

/// A colour as 0xRRGGBB.
using GameRgb = uint32_t;

constexpr GameRgb MakeGameRgb(int r, int g, int b) { return GameRgb(r) << 16 | GameRgb(g) << 8 | GameRgb(b); }
constexpr int RedOf(GameRgb c) { return int(c >> 16 & 0xFF); }
constexpr int GreenOf(GameRgb c) { return int(c >> 8 & 0xFF); }
constexpr int BlueOf(GameRgb c) { return int(c & 0xFF); }

constexpr int kCampColorCount = 10;         ///< 0 no camp, 1..8 the camps, 9 light grey
constexpr int kBrightDetailThreshold = 382; ///< details are drawn black on colours at least this bright
constexpr int kTerrainColorCount = 64;      ///< one per terrain code
constexpr int kFixedMarkPairBase = 16;      ///< colour values 16..24 select a fixed mark pair
constexpr int kFixedMarkPairCount = 9;      ///< pairs 0..8

/// The camp colours by camp number.
extern const std::array<GameRgb, kCampColorCount> CampColor;
/// R + 18G/10 + 6B/10 for entries 0..7; 8 and 9 count as 0, so camp 8 always gets white details.
extern const std::array<int, kCampColorCount> CampBrightness;

/// The standard colours of the windows.
constexpr GameRgb kGreyColor = MakeGameRgb(128, 128, 128);
constexpr GameRgb kLightGreyColor = MakeGameRgb(192, 192, 192);
constexpr GameRgb kPaleGreyColor = MakeGameRgb(221, 221, 221);
constexpr GameRgb kWhiteColor = MakeGameRgb(255, 255, 255);
constexpr GameRgb kBlackColor = MakeGameRgb(0, 0, 0);

/// A fixed colour pair for marks outside the camp colours.
struct MarkColorPair {
    GameRgb mark;    ///< the mark's symbol
    GameRgb ground;  ///< the square behind it
};
extern const std::array<MarkColorPair, kFixedMarkPairCount> FixedMarkPairs;

/// Whether details on camp colour `camp` are drawn white (the colour is dark).
bool CampWantsWhiteDetails(int camp);

/// Terrain colours, entry t read from pixel (2t, 1) of the colour strip "q7hex2.bmp".
extern std::array<GameRgb, kTerrainColorCount> TerrainColor;
/// Fills `TerrainColor` from the colour strip; pixels outside it read black.
void ReadTerrainColors(const PackedDib& strip);

/// Width and height of a character of the frame's font; 8 × 16 until measured.
struct CharacterCell {
    uint8_t width;   ///< pixels
    uint8_t height;  ///< pixels
};
extern CharacterCell SystemCharCell;

/// The game palette from "K_ORBE.BMP"; empty on true-colour displays.
std::vector<BmpRgbQuad>& GamePalette();
/// Builds the game palette from "K_ORBE.BMP" on a 256-colour display: 0 done (also when no
/// palette is needed), 1 file missing, 2 not a BMP file, 3 out of memory, 4 short read.
int LoadLogoPalette(bool paletteDisplay);
