// The troop table check and repair, troop re-derivation and small table clean-ups.
#include "data/troop_check.h"

#include "data/battle_types.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/master_tables.h"
#include "shell/message_box.h"

namespace {

constexpr const char* kCheckQuestion = "データに問題が発生しました\n強制修正をしますか？";
constexpr const char* kCheckCaption = "チェック";
constexpr int kDeriveSlot = 0;          ///< unit-type cache slot of troop creation and derivation
constexpr int kActionSkill = 7;         ///< "行動値が1増加"
constexpr int kMoveSkill = 9;           ///< "移動力が2増加"
constexpr int kActionSkillBonus = 1;
constexpr int kMoveSkillBonus = 2;
constexpr int kMaxAmmoTotal = 255;      ///< "bmx" is one byte
constexpr int kBattleWindow = kBattleMapSize;  ///< world hexes of a battle map per side
constexpr uint32_t kReachMarks = CellMarkBits(kMarkReach | kMarkAttack);

bool InUse(const Troop& troop) { return troop.camp != 0; }
int UnsignedLevel(const Troop& troop) { return static_cast<uint8_t>(troop.level); }
int UnsignedPack(const Troop& troop) { return static_cast<uint8_t>(troop.pack); }

bool ActionsTooHigh(const Troop& troop) { return troop.at_mx > kMaxTroopActions || troop.df_at_mx > kMaxTroopActions; }
bool MovesTooHigh(const Troop& troop) { return troop.mv_mx > kMaxTroopMoves || troop.df_mv_mx > kMaxTroopMoves; }

bool IsOutOfRange(const Troop& troop)
{
    return UnsignedPack(troop) > kMaxTroopPack || UnsignedLevel(troop) > kMaxTroopLevel ||
           troop.fuel > troop.def_fuel || ActionsTooHigh(troop) || MovesTooHigh(troop);
}

bool HasSkill(int pilot, int skill)
{
    if (pilot <= 0 || pilot >= kPilotCount) return false;
    return (Pilots[pilot].skills >> (skill - 1) & 1) != 0;
}

/// A re-derivation may come back above the ranges (a pack's values plus a commander's bonus,
/// or a unit type that cannot be derived at all): hold the values to the ranges, so a
/// repaired table passes the next check.
void ClampToRanges(Troop& troop)
{
    if (troop.at_mx > kMaxTroopActions) troop.at_mx = kMaxTroopActions;
    if (troop.df_at_mx > kMaxTroopActions) troop.df_at_mx = kMaxTroopActions;
    if (troop.mv_mx > kMaxTroopMoves) troop.mv_mx = kMaxTroopMoves;
    if (troop.df_mv_mx > kMaxTroopMoves) troop.df_mv_mx = kMaxTroopMoves;
    if (troop.fuel > troop.def_fuel) troop.fuel = troop.def_fuel;
}

bool PackMissing(const Troop& troop)
{
    const int pack = UnsignedPack(troop);
    if (pack > kMaxTroopPack) return true;
    if (pack == 0 || troop.unitType < 1 || troop.unitType > kUnitTypeCount) return false;
    return UnitTypes[troop.unitType - 1].packs[pack].action == 0;
}

}  // namespace

int DeriveTroopStats(int troop)
{
    if (troop < 0 || troop >= kTroopCount) return -1;
    Troop& record = Troops[troop];
    const int pack = UnsignedPack(record);
    if (pack > kMaxTroopPack || CacheUnitType(record.unitType, kDeriveSlot) != 0) return -1;
    const UnitType& type = UnitTypeCache[kDeriveSlot].type;
    const UnitPack& stats = type.packs[pack];
    const int actions = stats.action + (HasSkill(record.pilot, kActionSkill) ? kActionSkillBonus : 0);
    const int moves = stats.moves + (HasSkill(record.pilot, kMoveSkill) ? kMoveSkillBonus : 0);
    record.at_mx = record.df_at_mx = static_cast<uint8_t>(actions);
    record.mv_mx = record.df_mv_mx = static_cast<uint8_t>(moves);
    record.def_fuel = record.fuel = stats.cruise;
    int ammoTotal = 0;
    for (int s = 0; s < kWeaponSlots; ++s) {
        record.b[s] = stats.ammo[s];
        const int weapon = type.slots[s].weapon;
        record.t[s] = weapon < kWeaponCount ? Weapons[weapon].flags : 0;
        ammoTotal += stats.ammo[s];
    }
    record.bmx = static_cast<uint8_t>(ammoTotal < kMaxAmmoTotal ? ammoTotal : kMaxAmmoTotal);
    record.antiMissile = stats.antiMissile;
    record.defHP = stats.durability;
    return 0;
}

int RepairTroopData()
{
    int answer = 0;
    for (int t = 0; t < kTroopCount; ++t) {
        Troop& record = Troops[t];
        if (!InUse(record)) continue;
        if (UnsignedLevel(record) > kMaxTroopLevel) record.level = kMaxTroopLevel;
        if (UnsignedPack(record) > kMaxTroopPack) {
            record.pack = 0;
            answer = DeriveTroopStats(t);
        }
        if (record.fuel > record.def_fuel) record.fuel = record.def_fuel;
        if (ActionsTooHigh(record) || MovesTooHigh(record)) answer = DeriveTroopStats(t);
        ClampToRanges(record);
    }
    return answer;
}

int CheckTroopData()
{
    for (int t = 0; t < kTroopCount; ++t) {
        if (!InUse(Troops[t]) || !IsOutOfRange(Troops[t])) continue;
        AskMessageBox(kCheckQuestion, kCheckCaption, kAskExclamation);
        return RepairTroopData();
    }
    return 0;
}

void FixTroopPacks()
{
    for (int t = 0; t < kTroopCount; ++t) {
        Troop& record = Troops[t];
        if (!InUse(record) || !(PackMissing(record) || ActionsTooHigh(record))) continue;
        record.pack = 0;
        DeriveTroopStats(t);
    }
}

void MarkPlaceHexes(int area)
{
    if (area < 0 || area >= kAreaCount) return;
    int originX = 0;
    int originY = 0;
    GetBattleOrigin(area, originX, originY);
    for (int p = 0; p < kPlaceNameCount; ++p) {
        const PlaceName& place = PlaceNames[p];
        if (place.label[0] == '\0') continue;
        for (const PlaceNameHex& hex : place.hexes) {
            if (hex.x == 0 && hex.y == 0) continue;
            const int x = hex.x - originX;
            const int y = hex.y - originY;
            if (x < 0 || x >= kBattleWindow || y < 0 || y >= kBattleWindow) continue;
            BattleMapCells[y * kBattleMapSize + x] |= kCellPlaceMark;
        }
    }
}

void ClearReachMarks()
{
    for (int i = 0; i < kBattleCells; ++i) BattleMapCells[i] &= ~kReachMarks;
}

void ClearPilotSkills()
{
    for (int p = 0; p < kPilotCount; ++p) {
        Pilots[p].skills = 0;
        Pilots[p].rank = 0;
    }
}
