// The troop table check and repair, troop re-derivation and small table clean-ups.
#include "data/troop_check.h"

#include <algorithm>

#include "data/battle_cells.h"
#include "data/battle_types.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/master_tables.h"
#include "shell/message_box.h"

namespace {

// Finds troop records with values outside their ranges, repairs them and derives a troop's figures
// from its unit type's pack; it also handles battle cell marks and resets commander skills.
// CheckTroopData stops at the first bad record and hands over to RepairTroopData, which walks the
// whole table. That repair and FixTroopPacks both rely on DeriveTroopStats, which loads the unit
// type into the kCacheSlotDerive slot and replaces the record's figures. All three table walks
// skip records whose camp is 0.
constexpr const char* kCheckQuestion = "データに問題が発生しました\n強制修正をしますか？";
constexpr const char* kCheckCaption = "チェック";
constexpr int kBattleWindow = kBattleMapSize;  ///< world hexes of a battle map per side
constexpr uint32_t kReachMarks = CellMarkBits(kMarkReach | kMarkAttack);

bool InUse(const Troop& troop) { return troop.camp != 0; }
// Reading the level as an unsigned byte makes a stored -1 count as 255, so one upper-limit test
// also catches negative values.
int UnsignedLevel(const Troop& troop) { return static_cast<uint8_t>(troop.level); }
int UnsignedPack(const Troop& troop) { return static_cast<uint8_t>(troop.pack); }

bool ActionsTooHigh(const Troop& troop) { return troop.at_mx > kMaxTroopActions || troop.df_at_mx > kMaxTroopActions; }
bool MovesTooHigh(const Troop& troop) { return troop.mv_mx > kMaxTroopMoves || troop.df_mv_mx > kMaxTroopMoves; }

bool IsOutOfRange(const Troop& troop)
{
    return UnsignedPack(troop) > kMaxTroopPack || UnsignedLevel(troop) > kMaxRecordLevel ||
           troop.fuel > troop.def_fuel || ActionsTooHigh(troop) || MovesTooHigh(troop);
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
    const UnitType* type = FindUnitType(troop.unitType);
    // Pack 0 is never reported missing, because it is the fallback FixTroopPacks sets. An unknown
    // unit type is not reported either, as it has no pack to look at.
    return pack != 0 && type != nullptr && PackAt(*type, pack).action == 0;
}

}  // namespace

void ApplyPackLimits(Troop& troop, const UnitPack& pack)
{
    // No range is applied to the sum here; RepairTroopData clamps after deriving.
    troop.df_at_mx = static_cast<uint8_t>(pack.action + GetPilotAttackBonus(troop.pilot));
    troop.df_mv_mx = static_cast<uint8_t>(pack.moves + GetPilotMoveBonus(troop.pilot));
    troop.def_fuel = pack.cruise;
}

void ApplyPackArmament(Troop& troop, const UnitType& type, const UnitPack& pack)
{
    int ammoTotal = 0;
    for (int s = 0; s < kWeaponSlots; ++s) {
        troop.b[s] = pack.ammo[s];
        troop.t[s] = WeaponAt(type.slots[s].weapon).flags;
        ammoTotal += pack.ammo[s];
    }
    // Only the total is capped: the slots keep their full amounts, so bmx can be lower than their
    // sum.
    troop.bmx = static_cast<uint8_t>(std::min(ammoTotal, kMaxAmmoTotal));
    troop.antiMissile = pack.antiMissile;
}

void ApplyPackFigures(Troop& troop, const UnitType& type, int pack)
{
    const UnitPack& figures = PackAt(type, pack);
    ApplyPackLimits(troop, figures);
    ApplyPackArmament(troop, type, figures);
}

int DeriveTroopStats(int troop)
{
    if (troop < 0 || troop >= kTroopCount) return -1;
    Troop& record = Troops[troop];
    const int pack = UnsignedPack(record);
    // The pack is tested first, so a bad one leaves the cache slot alone. Both refusals come
    // before the first write to the record.
    if (pack > kMaxTroopPack || CacheUnitType(record.unitType, kCacheSlotDerive) != 0) return -1;
    const UnitType& type = UnitTypeCache[kCacheSlotDerive].type;
    ApplyPackFigures(record, type, pack);
    // The current values copy the full ones, so this must follow ApplyPackFigures. Actions, moves
    // and fuel already spent are restored by it.
    record.at_mx = record.df_at_mx;
    record.mv_mx = record.df_mv_mx;
    record.fuel = record.def_fuel;
    record.defHP = PackAt(type, pack).durability;
    return 0;
}

int RepairTroopData()
{
    int answer = 0;
    for (int t = 0; t < kTroopCount; ++t) {
        Troop& record = Troops[t];
        if (!InUse(record)) continue;
        if (UnsignedLevel(record) > kMaxRecordLevel) record.level = kMaxRecordLevel;
        if (UnsignedPack(record) > kMaxTroopPack) {
            // A pack of 5, say, must become 0 before the call, since DeriveTroopStats refuses
            // packs above 2.
            record.pack = 0;
            answer = DeriveTroopStats(t);
        }
        // Fuel is trimmed only after the pack is settled, because a derivation can change
        // def_fuel.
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
        // The box's answer is not examined: the repair follows however it is closed, and returning
        // from it keeps the message to one.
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
            // Coordinates 0, 0 mark an unused entry; the remaining entries are still looked at.
            if (hex.x == 0 && hex.y == 0) continue;
            // World coordinates become battle map coordinates: with the origin at 32, 16, hex 40,
            // 20 lands on 8, 4. Hexes of other areas fall outside the window and are skipped.
            const int x = hex.x - originX;
            const int y = hex.y - originY;
            if (x < 0 || x >= kBattleWindow || y < 0 || y >= kBattleWindow) continue;
            MapCellAt(x, y) |= kCellPlaceMark;
        }
    }
}

void ClearReachMarks()
{
    // The inverted mask leaves every other bit of the cell as it was.
    for (int i = 0; i < kBattleCells; ++i) BattleMapCells[i] &= ~kReachMarks;
}

void ClearPilotSkills()
{
    // Skill bonuses already added to troop records stay there until those records are derived
    // again.
    for (int p = 0; p < kPilotCount; ++p) {
        Pilots[p].skills = 0;
        Pilots[p].rank = 0;
    }
}
