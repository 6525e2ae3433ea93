// Experience of troops and commanders and the weather marks of the battle map.
#include "rules/experience.h"

#include <string>

#include "data/battle_cells.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/name_tables.h"
#include "data/random.h"
#include "display/battle_displays.h"
#include "rules/battle_work.h"

namespace {

inline constexpr int kExpCeiling = 255;           ///< experience is one byte
inline constexpr int kSkillMoreExpPoints = 5;     ///< what kSkillMoreExp adds to every gain
inline constexpr int kSkillLimit = 6;             ///< promotions teach nothing beyond six skills
inline constexpr int kPromotionSkills = 6;        ///< new skills are drawn from 1..6

int lastGainedSkill = 0;  ///< skill of the last promotion, for the notice

// Weather blocks: columns and rows 0..15, 16..47, 48..63.
inline constexpr int kBlockEdges[4] = {0, 16, 48, 64};
// The two weather bits are separate, so ClearWeatherMarks can drop both without touching the rest
// of the cell.
inline constexpr uint32_t kCellCloudy = CellMarkBits(kMarkWeather1);
inline constexpr uint32_t kCellRain = CellMarkBits(kMarkUnseen);

void MarkBlock(int column, int row, uint32_t bits)
{
    // The upper edge is exclusive: block 1 covers 16..47.
    for (int y = kBlockEdges[row]; y < kBlockEdges[row + 1]; ++y)
        for (int x = kBlockEdges[column]; x < kBlockEdges[column + 1]; ++x)
            MapCellAt(x, y) |= bits;
}

}  // namespace

int GrantTroopExperience(int troop, int points)
{
    Troop& t = Troops[troop];
    if (PilotHasSkill(t.pilot, kSkillMoreExp))
        points += kSkillMoreExpPoints;
    int e = t.exp + points;
    // 250 plus 10 points gives 260: one level more and 5 points kept. At the highest level the 255
    // are still taken off, so the byte starts over. At most one level is gained per call, and the
    // sum must stay within 510 to fit the byte afterwards.
    if (e > kExpCeiling) {
        if (t.level < kMaxExperienceLevel) {
            ++t.level;
            ShowTroopLevelUp(troop);
        }
        e -= kExpCeiling;
    }
    t.exp = uint8_t(e);
    return t.level;
}

int PickNewSkill(int pilot)
{
    PilotCursor cursor(pilot);
    if (cursor.CountPilotAbilities() >= kSkillLimit)
        return 0;
    // Draws again whenever the skill is already held. With all six held no draw could succeed,
    // which is why the count is tested first.
    for (;;) {
        int skill = NextRandom() % kPromotionSkills + 1;
        if (!cursor.HasPilotAbility(skill))
            return skill;
    }
}

int GrantPilotExperience(int pilot, int points)
{
    // Commander 0 stands for a troop without one and earns nothing.
    if (pilot <= 0 || pilot >= kPilotCount)
        return 0;
    Pilot& p = Pilots[pilot];
    int e = p.exp + points;
    int promoted = 0;
    if (e > kExpCeiling) {
        if (p.rank < kMaxRank) {
            ++p.rank;
            int skill = PickNewSkill(pilot);
            if (skill != 0)
                PilotCursor(pilot).AddPilotAbility(skill);
            // Stored even when 0, and before the promotion is shown, so the notice text cannot
            // repeat the skill of an earlier promotion.
            lastGainedSkill = skill;
            promoted = p.rank;
            ShowPilotPromotion(pilot);
        }
        e -= kExpCeiling;
    }
    p.exp = uint8_t(e);
    return promoted;
}

const char* GetPilotAbilityGainText()
{
    // Static so that the returned pointer outlives the call; the next text overwrites it.
    static std::string text;
    if (lastGainedSkill == 0)
        return nullptr;
    text = std::string(SkillText(lastGainedSkill)) + "能力を得た。";
    return text.c_str();
}

void ResetPromotionNotice() { lastGainedSkill = 0; }

// MarkAreaWeather only adds bits, so old weather has to be cleared here before new weather is
// marked.
void ClearWeatherMarks()
{
    for (int i = 0; i < kBattleCells; ++i)
        BattleMapCells[i] &= ~(kCellCloudy | kCellRain);
}

void MarkAreaWeather()
{
    // Keypad digit of each block, row by row from the top.
    static constexpr int kBlockKeypad[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    static constexpr uint32_t kClassBits[3] = {0, kCellCloudy, kCellRain};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            int area = GetKeypadNeighbourArea(TheBattleRecord.area, kBlockKeypad[row][column]);
            // Beyond the edge of the campaign grid there is no area, and the block stays unmarked.
            if (area < 0)
                continue;
            int weatherClass = Areas[area].weather / kWeatherValuesPerClass;
            // Guards the table of three; class 0 and classes above 2 leave no mark.
            if (weatherClass >= 1 && weatherClass <= 2)
                MarkBlock(column, row, kClassBits[weatherClass]);
        }
    }
}
