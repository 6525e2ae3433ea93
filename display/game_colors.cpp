// The shared colours of the game and the game palette.
#include "display/game_colors.h"

#include <fstream>

#include "shell/alerts.h"
#include "shell/data_files.h"

namespace {

// Holds the colour tables that drawing code shares and loads the palette of a 256-colour display.
// Camp brightness is derived from the camp colours, and CampWantsWhiteDetails compares it with a
// threshold to pick white or black details. The terrain colours are zero, which is black, until
// ReadTerrainColors samples the strip. The game palette stays empty until LoadLogoPalette has read
// a whole file, and a failed load leaves the earlier palette in place.
constexpr int kBrightnessEntries = 8;  ///< entries 0..7 get a brightness; 8 and 9 stay 0
constexpr uint32_t kPaletteEntries = 256;
constexpr int kLoadDone = 0;
constexpr int kLoadMissing = 1;
constexpr int kLoadNotBmp = 2;
constexpr int kLoadOutOfMemory = 3;
constexpr int kLoadShortRead = 4;
constexpr uint32_t kMaxPaletteFileBytes = 64u << 20;  ///< larger is treated as out of memory

// Each product is formed before its division, so the tenths survive until the integer result is
// cut. Camp 1 (51, 51, 255) gives 51 + 91 + 153 = 295, below 382, so white details; camp 5 (255,
// 204, 0) gives 255 + 367 + 0 = 622, so black ones.
constexpr int Brightness(GameRgb c) { return RedOf(c) + 18 * GreenOf(c) / 10 + 6 * BlueOf(c) / 10; }

constexpr std::array<GameRgb, kCampColorCount> kCampColors = {
    MakeGameRgb(95, 95, 95),   MakeGameRgb(51, 51, 255),  MakeGameRgb(255, 0, 0),
    MakeGameRgb(204, 51, 255), MakeGameRgb(0, 204, 51),   MakeGameRgb(255, 204, 0),
    MakeGameRgb(153, 204, 255), MakeGameRgb(255, 153, 51), MakeGameRgb(119, 119, 119),
    MakeGameRgb(200, 200, 200),
};

constexpr std::array<int, kCampColorCount> BrightnessTable()
{
    std::array<int, kCampColorCount> table{};
    for (int i = 0; i < kBrightnessEntries; ++i)
        table[size_t(i)] = Brightness(kCampColors[size_t(i)]);
    return table;
}

std::vector<BmpRgbQuad> gamePalette;

}  // namespace

const std::array<GameRgb, kCampColorCount> CampColor = kCampColors;
const std::array<int, kCampColorCount> CampBrightness = BrightnessTable();

const std::array<MarkColorPair, kFixedMarkPairCount> FixedMarkPairs = {{
    {MakeGameRgb(0, 0, 0), MakeGameRgb(215, 215, 215)},
    {MakeGameRgb(153, 204, 255), MakeGameRgb(51, 153, 255)},
    {MakeGameRgb(255, 153, 153), MakeGameRgb(204, 0, 0)},
    {MakeGameRgb(204, 153, 255), MakeGameRgb(102, 51, 204)},
    {MakeGameRgb(102, 255, 153), MakeGameRgb(0, 153, 0)},
    {MakeGameRgb(255, 255, 153), MakeGameRgb(204, 153, 0)},
    {MakeGameRgb(204, 255, 255), MakeGameRgb(102, 153, 204)},
    {MakeGameRgb(255, 204, 153), MakeGameRgb(204, 102, 0)},
    {MakeGameRgb(215, 215, 215), MakeGameRgb(119, 119, 119)},
}};

std::array<GameRgb, kTerrainColorCount> TerrainColor{};
CharacterCell SystemCharCell{8, 16};

bool CampWantsWhiteDetails(int camp)
{
    // A camp number outside the table must not reach the index below; it is answered as if its
    // colour were dark.
    if (camp < 0 || camp >= kCampColorCount)
        return true;
    return CampBrightness[size_t(camp)] < kBrightDetailThreshold;
}

void ReadTerrainColors(const PackedDib& strip)
{
    for (int t = 0; t < kTerrainColorCount; ++t) {
        // The last entry, 63, samples x = 126, so a full table needs a strip at least 127 pixels
        // wide and 2 high. Entries beyond a smaller strip are overwritten with black.
        const bool inside = 2 * t < strip.Width() && strip.Height() > 1;
        TerrainColor[size_t(t)] = inside ? strip.PixelRgb(2 * t, 1) : kBlackColor;
    }
}

std::vector<BmpRgbQuad>& GamePalette() { return gamePalette; }

int LoadLogoPalette(bool paletteDisplay)
{
    if (!paletteDisplay) {
        gamePalette.clear();
        return kLoadDone;
    }
    std::filesystem::path path;
    if (!FindDataFile(path, "K_ORBE.BMP")) {
        ShowGameMessage("K_ORBE.BMP");  // the look-up reports a missing file by its name
        return kLoadMissing;
    }
    std::ifstream in(path, std::ios::binary);
    BmpFileHeader fileHeader{};
    if (!in.read(reinterpret_cast<char*>(&fileHeader), sizeof fileHeader))
        return kLoadShortRead;
    if (fileHeader.type != kBmpSignature)
        return kLoadNotBmp;
    if (fileHeader.fileSize > kMaxPaletteFileBytes)
        return kLoadOutOfMemory;
    // The colour table follows a 40-byte information header and holds 256 entries.
    constexpr size_t kNeeded = sizeof(BmpInfoHeader) + kPaletteEntries * sizeof(BmpRgbQuad);
    // The least size is 14 + 40 + 1024 = 1078 bytes. This also keeps the subtraction below from
    // wrapping and the palette loop inside the buffer.
    if (fileHeader.fileSize < sizeof fileHeader + kNeeded)
        return kLoadShortRead;
    std::vector<char> rest(fileHeader.fileSize - sizeof fileHeader);
    // Everything the header announces must be there, although only the first 1064 bytes are used.
    if (!in.read(rest.data(), std::streamsize(rest.size())))
        return kLoadShortRead;
    std::vector<BmpRgbQuad> palette(kPaletteEntries);
    for (uint32_t i = 0; i < kPaletteEntries; ++i) {
        const auto* entry = reinterpret_cast<const uint8_t*>(rest.data()) + sizeof(BmpInfoHeader) + 4 * i;
        palette[i] = {entry[0], entry[1], entry[2], 0};
    }
    // The new palette is moved in last, so no error return above can leave a half-filled one.
    gamePalette = std::move(palette);
    return kLoadDone;
}
