// The computer player's estimates of a shot, built from the terms of the fight's hit chance.
#include "think/attack_estimates.h"

#include <algorithm>
#include <cstdlib>

#include "data/alliances.h"
#include "data/battle_cells.h"
#include "data/force_tables.h"
#include "data/master_tables.h"
#include "rules/fight.h"
#include "rules/movement_range.h"
#include "rules/troop_operations.h"
#include "think/tactics_driver.h"

namespace {

// Builds the computer player's forecast of a shot from the stored troop records and the rule
// tables. RateWeaponAttack runs through an attacker's weapon slots and takes each figure from
// ExpectedSlotDamage, which multiplies the hit chance of EstimateHitRate by members, shots and the
// effect on armour. Because positions and action points are read straight from Troops, a caller
// can rate a shot from another hex by changing the record first. The enemy and sight tests depend
// on the camp held in TheTacticsDriver, so that must be set before they are used.
constexpr int kMinHitRate = 1, kMaxHitRate = 99;
constexpr int kCapPercent = 130;      ///< damage above this share of the target's strength is waste
constexpr int kDamageDivisor = 200;
constexpr int kFirstGroundClass = kClassVehicle;  ///< from here on the terrain defends

int HitRateOf(const Weapon& w, int targetClass, int side)
{
    const int c = std::clamp(targetClass, 0, kTargetClassCount - 1);
    return side == kAttackSide ? w.attackHit[c] : w.defendHit[c];
}

bool IsLive(int troop) { return Troops != nullptr && IsTroopIndex(troop) && IsTroopRecordInUse(Troops[troop]); }

}  // namespace

int GetTroopStrength(int troop)
{
    if (!IsLive(troop)) return 0;
    const Troop& t = Troops[troop];
    int sum = 0;
    for (int s = 0; s < TroopMemberSlots(t); ++s) sum += GetMemberHP(t, s);
    return sum;
}

int CalcArmorEffect(int base, int penetration, int armour) { return EstimateDamage(base, penetration, armour); }

int GetPilotWeaponRange(int pilot, int weapon)
{
    const int range = WeaponAt(weapon).range;
    return pilot != 0 && range > 1 && PilotHasSkill(pilot, kSkillIndirect) ? range + 1 : range;
}

int EstimateHitRate(int attacker, int target, int slot, int side)
{
    if (!IsLive(attacker) || !IsLive(target)) return 0;
    const Troop& a = Troops[attacker];
    const Troop& t = Troops[target];
    const UnitType* aType = FindUnitType(a.unitType);
    const UnitType* tType = FindUnitType(t.unitType);
    if (aType == nullptr || tType == nullptr || slot < 0 || slot >= kWeaponSlots) return 0;
    int rate = HitRateOf(WeaponAt(aType->slots[slot].weapon), t.altitude, side);
    // No rate against this class must end here, since the clamp at the end would turn 0 into a
    // chance of 1.
    if (rate == 0) return 0;
    // Each protection halves separately: 60 becomes 30 with one and 15 with both.
    if ((a.t[slot] & kWeaponGuided) != 0) {  // the guards and the charges stop missiles only
        if (t.antiMissile != 0) rate /= 2;
        if (IsCampGuardTroopNear(t.x, t.y, t.camp) != 0) rate /= 2;
    }
    int fatigueA = 0, fatigueT = 0, unused = 0;
    GetFatiguePenalty(attacker, fatigueA, unused, unused);
    GetFatiguePenalty(target, fatigueT, unused, unused);
    // The commander's skill raises the attack on the target's class, as in the fight.
    const int attack = rate - GetCoverBonus(attacker, target) + GetAttackerLevelBonus(attacker) +
                       GetPilotClassBonus(t.altitude, a.pilot) + aType->slots[slot].hitMod - fatigueA;
    // The target's fatigue is taken off its defence, so a tired target is easier to hit.
    const int defence = GetDefenderLevelBonus(target) + GetPilotDefenceBonus(t.pilot) +
                        UnitTypeCursor(t.unitType).GetUnitTypeAltDefence(a.altitude) - fatigueT;
    const int terrain = t.altitude >= kFirstGroundClass ? GetTerrainDefence(t.x, t.y) : 0;
    // The percentages apply one after the other, each division rounding: attack 80, defence 20 and
    // terrain 30 give 64, then 44. A negative attack value still ends as 1.
    return std::clamp((attack * (100 - defence) / 100) * (100 - terrain) / 100, kMinHitRate, kMaxHitRate);
}

int ExpectedSlotDamage(int attacker, int target, int slot, int side)
{
    if (!IsLive(attacker) || !IsLive(target)) return 0;
    const UnitType* type = FindUnitType(Troops[attacker].unitType);
    if (type == nullptr || slot < 0 || slot >= kWeaponSlots) return 0;
    const Weapon& w = WeaponAt(type->slots[slot].weapon);
    const int effect = CalcArmorEffect(w.power, w.penetration, Troops[target].armer);
    if (effect <= 0) return 0;
    // Dividing last keeps rounding to one step: chance 50, 8 members, 2 shots and effect 25 give
    // 20000 / 200 = 100.
    return EstimateHitRate(attacker, target, slot, side) * Troops[attacker].unum * type->slots[slot].shots * effect /
           kDamageDivisor;
}

// Distance is not checked here, so the caller must see to it that the two troops stand, or would
// stand, side by side. An early 0 leaves `key` at 0, while a 0 because no slot qualified leaves it
// at kNoAttackKey.
int RateWeaponAttack(int attacker, int target, int side, int& slot, int& key)
{
    slot = 0;
    key = 0;
    if (!IsLive(attacker) || !IsLive(target)) return 0;
    const Troop& a = Troops[attacker];
    const Troop& t = Troops[target];
    // The stored hex may be one the attack planning tries, so the on-map test is the flag's.
    if (a.camp == t.camp || IsCampAllied(a.camp, t.camp) != 0 || (a.flag & kTroopDeployed) == 0 || a.at_mx == 0) return 0;
    const int strength = GetTroopStrength(target);
    if (strength < 1) return 0;
    const UnitType* type = FindUnitType(a.unitType);
    if (type == nullptr) return 0;
    const int cap = strength * kCapPercent / 100;
    int best = 0, bestKey = kNoAttackKey;
    for (int s = 0; s < kWeaponSlots; ++s) {
        const UnitWeaponSlot& ws = type->slots[s];
        const Weapon& w = WeaponAt(ws.weapon);
        if (ws.weapon == 0 || w.power == 0 || a.b[s] == 0 || ws.apCost > a.at_mx || w.range != 1) continue;
        if (side == kAttackSide && ws.kind == kSlotDefenceOnly) continue;
        if (HitRateOf(w, t.altitude, side) == 0) continue;
        int damage = ExpectedSlotDamage(attacker, target, s, side);
        if (damage <= 1) continue;
        // The deviation is taken before the damage is capped, so waste still counts. With a cap of
        // 260, damage 300 is held at 260 with key 20; a later slot of 270 is also held at 260 but
        // has key 5 and replaces it. A slot of 250 does not, because its damage is lower.
        const int dev = std::abs(cap - damage);
        damage = std::min(damage, cap);
        if (best <= damage && dev / 2 <= bestKey) {
            best = damage;
            slot = s;
            bestKey = dev / 2;
        }
    }
    key = bestKey;
    return best < 1 ? 0 : best;
}

bool IsThinkEnemy(const Troop& troop)
{
    const int camp = TheTacticsDriver.camp;
    return troop.camp != 0 && troop.camp != camp && IsCampAllied(troop.camp, camp) == 0;
}

bool IsSeenByThinker(const Troop& troop) { return (troop.look & GetCampBit(TheTacticsDriver.camp)) != 0; }

// Cells hold troop numbers, one above the index. A number whose record is no longer in use counts
// as an empty hex.
int TroopIndexAtHex(int x, int y)
{
    if (TroopAtHexCells == nullptr || !IsOnBattleMap(x, y)) return -1;
    const int no = CellTroopNo(CellAt(x, y));
    return IsTroopNo(no) && IsTroopRecordInUse(Troops[no - 1]) ? no - 1 : -1;
}
