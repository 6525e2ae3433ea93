// The options' click rules, and the troop occupancy map rebuilt after the fog is switched off.
#include "shell/options.h"

#include <algorithm>

#include "data/battle_cells.h"
#include "data/force_tables.h"
#include "display/view_redraw.h"
#include "shell/list_font.h"
#include "shell/settings.h"
#include "shell/sound.h"

namespace {

/// The troop field a standing troop's cell must hold: the number and the other-occupant bit.
constexpr uint16_t kCellTroopField = kTroopAtHexMask | kTroopAtHexOtherOccupant;

int MusicValue() { return BgmMode(); }
/// "ON2" has no button of its own and shows as "自動".
int SoundValue() { return (SoundSetting & kBgmModeMask) == kSoundOn2 ? kSoundAuto : SoundSetting & kBgmModeMask; }
int FightValue() { return TheSettings.fightMode1; }
int FontValue() { return TheSettings.fontMode; }
int SupplyValue() { return TheSettings.supplyMode; }
int WallValue() { return TheSettings.wallMode; }

void ChooseMusic(int mode)
{
    const int was = BgmMode();
    SetBgmMode(mode);
    if (mode == kSoundOff)
        StopBgm();
    else if (was == kSoundOff)
        StartBgm();  // the piece the present situation has selected; between ON and AUTO only the mode
}

void ChooseSound(int mode) { SoundSetting = uint8_t((SoundSetting & ~kBgmModeMask) | (mode & kBgmModeMask)); }
void ChooseFight(int mode) { TheSettings.fightMode1 = uint8_t(mode); }
void ChooseFont(int mode)
{
    if (mode != TheSettings.fontMode)
        ChangeListFont(mode);
}
void ChooseSupply(int mode) { TheSettings.supplyMode = mode; }
void ChooseWall(int mode) { TheSettings.wallMode = mode; }  // applied when the dialog closes

constexpr std::array<OptionGroup, kOptionGroupCount> kGroups = {{
    {120, "ＢＧＭ", 130, {{{130, "オフ"}, {131, "オン"}, {132, "自動"}}}, MusicValue, ChooseMusic},
    {121, "効果音", 134, {{{134, "オフ"}, {135, "オン"}, {136, "自動"}}}, SoundValue, ChooseSound},
    {122, "戦闘", 140, {{{140, "なし"}, {142, "簡易"}, {143, "リアル"}}}, FightValue, ChooseFight},
    {123, "表文字", 150, {{{152, "大"}, {150, "小"}, {}}}, FontValue, ChooseFont},
    {125, "補充", 1038, {{{1038, "自動"}, {1039, "手動"}, {}}}, SupplyValue, ChooseSupply},
    {126, "壁紙", 1060, {{{1060, "オフ"}, {1061, "オン"}, {}}}, WallValue, ChooseWall},
}};

}  // namespace

const std::array<OptionGroup, kOptionGroupCount>& OptionGroups() { return kGroups; }

int OptionCheckedButton(const OptionGroup& group)
{
    const int id = group.base + group.value();
    const bool hasButton = std::any_of(group.buttons.begin(), group.buttons.end(),
                                       [id](const OptionButton& b) { return b.id != 0 && b.id == id; });
    return hasButton ? id : 0;
}

void ChooseOption(const OptionGroup& group, int id) { group.choose(id - group.base); }

bool WallpaperChanged(int wallModeAtOpen) { return TheSettings.wallMode != wallModeAtOpen; }

void RebuildOccupancyMap()
{
    if (Troops == nullptr || TroopAtHexCells == nullptr)
        return;
    for (int no = 1; no <= kTroopCount; ++no) {
        const Troop& troop = Troops[no - 1];
        // A troop whose hex lies off the grid names no cell, whatever its flags say.
        if (troop.camp == 0 || !IsTroopStandingOnMap(troop))
            continue;
        uint16_t& cell = CellAt(troop.x, troop.y);
        if ((cell & kCellTroopField) == no)
            continue;
        cell = uint16_t(no);
        RedrawViewHex(troop.x, troop.y);
    }
}
