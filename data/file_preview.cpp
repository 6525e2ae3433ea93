// The file dialog panel's texts and picture of a previewed file.
#include "data/file_preview.h"

#include <cstdio>
#include <span>

#include "data/game_files.h"
#include "data/name_tables.h"
#include "plat/sjis.h"

namespace {

std::string Format(const char* format, auto... values)
{
    // snprintf cuts a longer text to 127 bytes and still terminates it.
    char buffer[128];
    std::snprintf(buffer, sizeof(buffer), format, values...);
    return buffer;
}

}  // namespace

PreviewTexts DescribeGameFile(const FilePreview& preview)
{
    PreviewTexts texts;
    texts.mapName = plat::SjisFieldToUtf8(preview.header.mapName, sizeof(preview.header.mapName));
    const FileDate& d = preview.date;
    texts.date = Format("%4d %d/%d %d:%d %d", d.year, d.month, d.day, d.hour, d.minute, d.second);
    const auto header = std::span(reinterpret_cast<const uint8_t*>(&preview.header), sizeof(preview.header));
    // Anything but a game header returns here, before the game state is looked at.
    if (GetHeaderKind(header) != kFileKindGame) {
        texts.phase = "初期マップファイル";
        return texts;
    }
    const GameState& state = preview.gameState;
    // The week is stored from 0 and shown from 1: a stored 0 reads as week 1.
    const int week = state.week + 1;
    const char* camp = CampColorNames[state.actingCamp != 0 ? state.actingCamp : state.playerCamp];
    texts.phase = state.phase == kPhaseTactics
                      ? Format("第%2d週 戦術 %2dﾀｰﾝ 陣営:%s", week, int(state.tacticalTurn), camp)
                      : Format("第%2d週 %sﾌｪｰｽﾞ 陣営:%s", week, PhaseNames[state.phase], camp);
    return texts;
}

int PreviewTerrainAt(const FilePreview& preview, int x, int y)
{
    // Each pixel stands for one hex in a two by two square: pixel (3, 5) reads row 10, column 6.
    // Both coordinates must lie in 0..127, and the mask drops the cell's other bits.
    return preview.worldMap[(2 * y) * kWorldSize + 2 * x] & kWorldTerrainMask;
}
