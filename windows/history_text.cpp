/*
 * Turns battle history records into Japanese sentences in UTF-8. FormatHistoryEntry checks the
 * index, converts the area to its code and picks a sentence by the entry's kind, which also
 * decides how field c is read: as one camp, a set of camps or a week number. Unhandled kinds give
 * an empty string, and the overload without a log reads the shared History.
 */
#include "windows/history_text.h"

#include <cstdio>

#include "data/campaign_types.h"
#include "data/game_block.h"
#include "data/name_tables.h"
#include "data/rule_functions.h"
#include "plat/sjis.h"

namespace {

std::string AreaCode(int area)
{
    char code[kAreaCodeBytes] = {};
    FormatAreaCode(code, area);
    return plat::SjisToUtf8(code);
}

// Camp bytes come from the save unchecked: one outside 0..8 reads as the empty word.
std::string CampWord(int camp) { return CampColorNames[camp]; }

std::string Printf(const char* format, const std::string& a, const std::string& b,
                   const std::string& c = {})
{
    // Longer text is cut to 255 bytes. Formats with two placeholders leave the third argument
    // unused, which is why it may default to empty.
    char text[256];
    std::snprintf(text, sizeof text, format, a.c_str(), b.c_str(), c.c_str());
    return text;
}

std::string DestroyedSentence(const HistoryLog& log, const HistoryEntry& e)
{
    int destroyed = e.c;
    // An entry without a destroyed camp falls back to the area's owner at the start of the log.
    // With c = 0, a start owner of 3 and b = 5, camp 3 is named as destroyed by camp 5; if the
    // start owner is also 0, the shorter sentence names b alone.
    if (destroyed == 0 && e.area < kAreaCount) destroyed = log.startOwner[e.area];
    const std::string area = AreaCode(e.area);
    if (destroyed != 0) return Printf("%s の %s 国は %s 国により壊滅", area, CampWord(destroyed), CampWord(e.b));
    return Printf("%s の %s 国は壊滅", area, CampWord(e.b));
}

}  // namespace

std::string FormatCampSet(std::uint8_t campSet)
{
    std::string words;
    // Camp n is bit n - 1, so 0x05 gives the words of camps 1 and 3, joined in number order
    // without a separator.
    for (int camp = 1; camp <= 8; ++camp)
        if (campSet & (1u << (camp - 1))) words += CampWord(camp);
    return words;
}

std::string FormatHistoryEntry(const HistoryLog& log, int index)
{
    // The capacity test keeps the index inside entries even when the log's count is larger.
    if (index < 0 || index >= log.count || index >= kHistoryCapacity) return {};
    const HistoryEntry& e = log.entries[index];
    const std::string area = AreaCode(e.area);
    switch (e.kind) {
    case 1: return Printf("%s を %s 国が占領", area, CampWord(e.b));
    case 2: return Printf("%s を %s 国から %s 国が占領", area, CampWord(e.c), CampWord(e.b));
    case 3:
        // Here c is a bit set of the camps that met and b the winner; b = 0 means undecided.
        if (e.b != 0) return Printf("%s で %s 国が遭遇 %s 国が勝利した", area, FormatCampSet(e.c), CampWord(e.b));
        return Printf("%s で %s 国が遭遇 決着つかず", area, FormatCampSet(e.c));
    case 4: return Printf("%s で %s 国が戦闘 %s 国が防衛成功", area, FormatCampSet(e.c), CampWord(e.b));
    case 5: return Printf("%s で %s 国が戦闘 %s 国が制圧した", area, FormatCampSet(e.c), CampWord(e.b));
    case 8: return DestroyedSentence(log, e);
    case 9: {
        char text[32];
        std::snprintf(text, sizeof text, "第%d週 終了", e.c);
        return text;
    }
    default: return {};
    }
}

std::string FormatHistoryEntry(int index) { return History ? FormatHistoryEntry(*History, index) : std::string(); }
