// Fight resolution: the exchange of fire between an attacker and its target, flank fire, area
// fire and bombing, with hit chances, damage, losses, ammunition, action costs and experience.
#include "rules/fight.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "data/battle_cells.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/force_tables.h"
#include "data/master_tables.h"
#include "data/random.h"
#include "data/rule_functions.h"
#include "display/battle_displays.h"
#include "plat/sjis.h"
#include "rules/battle_building.h"
#include "rules/battle_winner.h"
#include "rules/battle_work.h"
#include "rules/experience.h"
#include "rules/movement_range.h"
#include "rules/supply.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "shell/message_box.h"
#include "windows/list_services.h"

namespace {

// Unit-type cache slots of the two sides.
inline constexpr int kSideCacheSlot[2] = {kCacheSlotShooter, kCacheSlotTarget};

inline constexpr int kHitDice = 100;             ///< a shot hits when a draw below 100 is below F
inline constexpr int kMinChance = 1;
inline constexpr int kMaxChance = 99;
inline constexpr int kLevelBonus = 5;            ///< hit and defence points per level
inline constexpr int kFatigueStep = 3;           ///< fatigue counts in steps of three
inline constexpr int kFatiguePenalty = 10;       ///< points lost per fatigue step
inline constexpr int kClassSkillBonus = 20;      ///< commander skills 1..4
inline constexpr int kDefenceSkillBonus = 10;    ///< commander skill 5
inline constexpr int kGuardRange = 5;            ///< guard troops shield missiles this far
inline constexpr uint8_t kMarkGuardBit = 0x08;   ///< Mark "mf1": guard troop
inline constexpr uint8_t kMarkCloudSensitive = 0x01;  ///< Mark byte 19: hampered by clouds
inline constexpr uint8_t kMarkNoCover = 0x03;    ///< Mark byte 20: terrain gives no defence
inline constexpr int kWipeOutPoints = 5;         ///< experience for destroying a whole troop
inline constexpr int kKillPoints = 2;            ///< experience per member destroyed
inline constexpr uint8_t kUnfireableFlags = 0x1E;  ///< weapon flags 0x02..0x10 all set
inline constexpr int kNoFireFatigue = 9;         ///< a troop this tired never fires back
inline constexpr int kAreaHexes = 7;             ///< the centre and its six neighbours

/// What the weather of the target's hex takes off the attack, by the weather class that
/// `GetHexInfo` reports; a class outside the table takes nothing.
struct WeatherCover {
    int any;            ///< for every shooter
    int cloudSensitive; ///< for a shooter whose class is hampered by clouds (Mark byte 19)
};
inline constexpr WeatherCover kWeatherCover[] = {
    {0, 0},    // clear: nothing hides the target
    {0, 5},    // cloudy: only the classes that aim from above lose sight of it
    {5, 5},    // rain blurs every shooter's aim
    {10, 10},  // the heaviest weather value hides the target most
};

/// Skill that helps against each target class 0..6; higher classes get no skill bonus.
inline constexpr uint16_t kClassSkill[] = {kSkillAntiAir,    kSkillAntiAir,     kSkillAntiAir,      kSkillAntiGround,
                                           kSkillAntiGround, kSkillAntiSurface, kSkillAntiSubmerged};

// One table shared by the whole program: ClearFightSlots and GetFightSlots both hand out this same
// array, so a new fight overwrites the rows of the last.
FightSlot theSlots[kFightSlotCount];
// The two troops now being worked on, with pointers into the game tables. Side 0 uses attack hit
// rates and side 1 defence hit rates. Area fire and flank fire refill them for each opponent, so
// nothing may be kept from them across a refill.
FightSide sides[2];
// Points and wipe-outs gathered while shots are resolved; ApplyFightExperience pays them out at
// the end.
FightExperience experience;

// Members still fighting. Losses are booked here during the fight, while the troop's own unum
// keeps the old number until ApplyFightExperience copies the result back.
int16_t& Counter(int troop) { return TroopNames[troop].fightMembers; }

const Weapon& WeaponOf(const UnitType& type, int slot) { return WeaponAt(type.slots[slot].weapon); }

// Capped at the last class so that it can index the hit and evasion tables.
int ClassOf(const Troop& troop) { return std::min<int>(troop.altitude, kTargetClassCount - 1); }

void ResetSide(FightSide& side)
{
    side = FightSide{};
    side.troop = kNoTroop;
}

void ResetSides()
{
    ResetSide(sides[0]);
    ResetSide(sides[1]);
}

/// Points side s at troop index `troop`, its results going to `row`.
void FillSide(int s, int troop, int row)
{
    FightSide& side = sides[s];
    ResetSide(side);
    side.troop = troop;
    side.row = row;
    side.rec = &Troops[troop];
    side.nameRec = &TroopNames[troop];
    side.mark = &MarkAt(side.rec->mk);
    // A nonzero answer leaves side.type null, so code that uses a side has to test the type first.
    // Each side has its own cache slot, which lets both types be held at once.
    if (CacheUnitType(side.rec->unitType, kSideCacheSlot[s]) == 0)
        side.type = &UnitTypeCache[kSideCacheSlot[s]].type;
}

// The side must already have a type, and the slot must lie within the type's weapon slots; neither
// is checked here.
void SetSideWeapon(int s, int slot)
{
    FightSide& side = sides[s];
    side.weaponSlot = slot;
    side.weapon = side.type->slots[slot].weapon;
    side.weaponRec = &WeaponOf(*side.type, slot);
}

// Finds the troop's entry or starts one without points, so that several fire sequences by or at
// the same troop add up in one place.
FightExperienceEntry& ExperienceEntry(int troop)
{
    for (int i = 0; i < experience.count; ++i)
        if (experience.entries[i].troop == troop)
            return experience.entries[i];
    // A fight touches at most eight troops, far below the list's size; the last entry
    // absorbs anything beyond it rather than writing past the list.
    int index = std::min(experience.count, kFightExperienceMax - 1);
    if (experience.count < kFightExperienceMax)
        ++experience.count;
    experience.entries[index] = FightExperienceEntry{troop, 0, 0};
    return experience.entries[index];
}

// Has to run before the first shot, since membersBefore is read from the live fight counter. A
// side without a weapon slot is recorded with weapon 0.
void FillRow(FightSlot& row, const FightSide& side)
{
    const Troop& t = *side.rec;
    row.troop = side.troop;
    row.camp = t.camp;
    row.mark = t.mk;
    std::memcpy(row.name, side.nameRec->name, sizeof(row.name));
    row.unitType = t.unitType;
    row.weaponSlot = side.weaponSlot;
    row.weapon = side.weaponSlot >= 0 ? side.weapon : 0;
    row.membersBefore = Counter(side.troop);
    row.hexX = t.x;
    row.hexY = t.y;
}

/// The target's ten member strengths, members beyond its members alive cleared in the troop.
void LoadStrengths(Troop& t, int strength[kFightSlotResults])
{
    int alive = 0;
    for (int p = 0; p < kFightSlotResults; ++p) {
        strength[p] = GetMemberHP(t, p);
        // Living members are counted from position 0. With unum 3 and strength at positions 0, 1,
        // 2 and 4, the member at position 4 is the fourth alive and is cleared, in the troop as
        // well as in the copy.
        if (strength[p] > 0 && ++alive > t.unum) {
            strength[p] = 0;
            SetMemberHP(t, p, 0);
        }
    }
}

void StoreStrengths(Troop& t, const int strength[kFightSlotResults])
{
    for (int p = 0; p < kFightSlotResults; ++p)
        SetMemberHP(t, p, strength[p]);
}

int MemberSlots(const Troop& t) { return std::clamp<int>(t.umax, 0, kFightSlotResults); }

/// Outcome of the hits on one troop.
struct HitOutcome {
    int killed = 0;
    int damaged = 0;
    bool wiped = false;  ///< no member strength left
};

/// Applies the hits per position with one damage roll per hit position (`oneRoll` false) or
/// one roll for the whole troop, and writes the member results.
HitOutcome ApplyHits(const FightSide& shooter, int strength[kFightSlotResults], const int hits[kFightSlotResults],
                     bool oneRoll, int32_t results[kFightSlotResults], int armour)
{
    const Weapon& w = *shooter.weaponRec;
    int power = int8_t(w.power);
    int penetration = int8_t(w.penetration);
    bool anyHit = std::any_of(hits, hits + kFightSlotResults, [](int h) { return h > 0; });
    // Drawn once, and only if something hit, so a complete miss uses up no random number for
    // damage.
    int sharedDamage = oneRoll && anyHit ? RollDamage(power, penetration, armour) : 0;
    HitOutcome out;
    for (int p = 0; p < kFightSlotResults; ++p) {
        if (strength[p] <= 0) {
            results[p] = kMemberAbsent;
            continue;
        }
        results[p] = kMemberUnhurt;
        if (hits[p] == 0)
            continue;
        int damage = oneRoll ? sharedDamage : RollDamage(power, penetration, armour);
        // Hits on one position add up: strength 10 with 3 hits of 4 damage falls to -2, is set to
        // 0 and counts as destroyed. A hit whose damage is 0 leaves the member unhurt.
        strength[p] -= damage * hits[p];
        if (strength[p] <= 0) {
            strength[p] = 0;
            results[p] = kMemberDestroyed;
            ++out.killed;
        } else if (damage != 0) {
            results[p] = kMemberDamaged;
            ++out.damaged;
        }
    }
    out.wiped = std::all_of(strength, strength + kFightSlotResults, [](int s) { return s <= 0; });
    return out;
}

// Two members destroyed and one damaged give 2 * 2 + 1 = 5 points; four destroyed that empty the
// troop give 8 + 5 = 13.
int ExperiencePoints(const HitOutcome& out)
{
    return kKillPoints * out.killed + out.damaged + (out.wiped ? kWipeOutPoints : 0);
}

/// Carried troops lost with the carrier's members, then the target's fight counter.
void BookLosses(int target, int killed)
{
    Troop& t = Troops[target];
    int carried = CountCarriedTroops(target);
    if (killed > 0 && carried > 0 && Counter(target) > 0) {
        // The cargo is lost in proportion to the members lost: 2 killed of 6 with 3 troops carried
        // gives 2 * 3 / 6 = 1 troop. The division needs the counter from before these losses, so
        // this comes ahead of the subtraction below.
        int lost = std::min(killed * carried / Counter(target), carried);
        for (int i = 0; i < lost; ++i) {
            int cargo = 0;
            // With cytbl 0 a single carried troop is named in cyno; otherwise cytbl is the number,
            // from 1, of a load table whose first filled place is taken. The places are read again
            // each round, which relies on RemoveTroop having emptied the last one.
            if (t.cytbl == 0) {
                cargo = t.cyno;
            } else if (t.cytbl > 0 && t.cytbl <= kLoadTableCount) {
                for (uint16_t entry : LoadTables[t.cytbl - 1].cargo)
                    if (entry != 0) {
                        cargo = entry;
                        break;
                    }
            }
            if (cargo <= 0 || cargo > kTroopCount)
                break;
            RemoveTroop(cargo - 1);
        }
    }
    Counter(target) = int16_t(std::max(0, Counter(target) - killed));
    FightExperienceEntry& entry = ExperienceEntry(target);
    // Only marks the troop. Its removal waits for ApplyFightExperience, so the rest of the fight
    // can still read its record.
    if (Counter(target) == 0)
        entry.wipedOut = 1;
}

// Ammunition is spent by whoever fires, action points only when payActions is set. Both stop at 0
// instead of wrapping round in their bytes.
void SpendShot(Troop& shooter, const UnitWeaponSlot& slot, int weaponSlot, bool payActions)
{
    if (payActions)
        shooter.at_mx = uint8_t(std::max(0, shooter.at_mx - slot.apCost));
    if (shooter.b[weaponSlot] > 0)
        --shooter.b[weaponSlot];
}

/// `FireAtOpponent`: one fire sequence of side s at the other side's troop.
void FireAtOpponent(FightSlot* slots, int s)
{
    FightSide& S = sides[s];
    FightSide& T = sides[1 - s];
    if (!S.type || !T.type || S.weaponSlot < 0)
        return;
    const UnitWeaponSlot& ws = S.type->slots[S.weaponSlot];
    // Only side 0 is held back by a lack of action points; for the other side ChooseCounterWeapon
    // has already weighed the cost.
    if (s == 0 && ws.apCost > S.rec->at_mx)
        return;
    // Each member still fighting fires the slot's shots: 2 shots with 5 members make 10.
    int shots = ws.shots * Counter(S.troop);
    if (shots <= 0)
        return;
    Troop& t = *T.rec;
    int strength[kFightSlotResults];
    LoadStrengths(t, strength);

    // Spread: one shot per living position in turn, from position 0.
    int perPosition[kFightSlotResults] = {};
    int living = 0;
    for (int p = 0; p < MemberSlots(t); ++p)
        living += strength[p] > 0;
    int given = 0;
    if (living > 0)
        for (int p = 0; p < MemberSlots(t); ++p)
            if (strength[p] > 0) {
                // The remainder goes to the first living positions: 10 shots on 4 living members
                // fall as 3, 3, 2 and 2.
                perPosition[p] = shots / living + (given < shots % living);
                ++given;
            }

    int charges = 0;
    int chance = CalcHitChance(s, S.weaponSlot, charges);
    // CalcHitChance only reports the charges left; storing them here is what uses one up. That
    // happens once per fire sequence, not per shot.
    t.antiMissile = uint8_t(charges);
    int hits[kFightSlotResults] = {};
    for (int p = 0; p < kFightSlotResults; ++p)
        for (int k = 0; k < perPosition[p]; ++k)
            hits[p] += RandomBelow(kHitDice) < chance;

    FightSlot& row = slots[S.row];
    HitOutcome out = ApplyHits(S, strength, hits, false, row.results, t.armer);
    // Counts the positions shot at, not the shots fired.
    row.shotCount = int32_t(std::count_if(perPosition, perPosition + kFightSlotResults, [](int n) { return n > 0; }));
    row.hitChance = chance;

    ExperienceEntry(S.troop).points += ExperiencePoints(out);
    AddFatigue(S.troop, 1);
    StoreStrengths(t, strength);
    // A troop whose camp is not acting returns fire without paying action points.
    SpendShot(*S.rec, ws, S.weaponSlot, S.rec->camp == GetActingCampNo());
    BookLosses(T.troop, out.killed);
}

/// `ChooseCounterWeapon`: the slot side s fires back with, or -1.
int ChooseCounterWeapon(int s)
{
    const FightSide& S = sides[s];
    const FightSide& T = sides[1 - s];
    if (!S.type || !T.type)
        return -1;
    // Fire is returned only at a neighbouring or the same hex, and not by a troop with fatigue 9
    // or more.
    if (GetHexDistance(S.rec->x, S.rec->y, T.rec->x, T.rec->y) > 1 || S.rec->fatigue >= kNoFireFatigue)
        return -1;
    // Side 1 defends and may not use attack-only slots; side 0, as ResolveFlanks uses it, attacks
    // and may not use defence-only ones.
    const uint8_t excludedKind = s == 1 ? kSlotAttackOnly : kSlotDefenceOnly;
    const bool acting = S.rec->camp == GetActingCampNo();
    int best = -1;
    int bestRate = 0;
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        const UnitWeaponSlot& ws = S.type->slots[slot];
        if (ws.kind == kSlotStowed || ws.kind == excludedKind || S.rec->b[slot] == 0)
            continue;
        // The weapon is ruled out only when all four bits are set; any one of them clear keeps it
        // usable.
        if ((S.rec->t[slot] & kUnfireableFlags) == kUnfireableFlags)
            continue;
        if (acting && ws.apCost > S.rec->at_mx)
            continue;
        int rate = GetSideHitRate(s, slot);
        // A rate of 0 cannot hit and is never chosen. On equal rates the later slot wins.
        if (rate != 0 && (best < 0 || rate >= bestRate)) {
            best = slot;
            bestRate = rate;
        }
    }
    return best;
}

/// `BombBuilding`: the side-0 weapon's bomb on battle building index `building`.
void BombBuilding(int building)
{
    const Weapon& w = *sides[0].weaponRec;
    if (w.attackHit[kClassBuilding] == 0)
        return;
    // Buildings count as armour 0, so the full-power case of RollDamage applies.
    int damage = RollDamage(int8_t(w.power), int8_t(w.penetration), 0);
    Building& b = Buildings[building];
    // Compared before the damage is booked, because the garrison must be dealt with while the
    // building's record still names it. DamageBattleBuilding applies the damage last.
    if (b.durability - damage <= 0) {
        if (b.garrison > 0 && b.garrison <= kGarrisonCount) {
            // The garrison's troops die with the building; their places are cleared here,
            // since with their flags gone the removal no longer knows the garrison.
            for (uint16_t& place : Garrisons[b.garrison - 1].troops) {
                int troopNo = place;
                place = 0;
                if (troopNo <= 0 || troopNo > kTroopCount)
                    continue;
                Troops[troopNo - 1].flag &= uint8_t(~(kTroopDeployed | kTroopInGarrison));
                RemoveTroop(troopNo - 1);
            }
        }
        b.occupyLeft = 0;
    } else {
        b.occupyLeft = uint8_t(std::max(0, b.occupyLeft - damage));
    }
    DamageBattleBuilding(building, damage);
}

/// `AreaFireAtRow`: the area hit of side 0 on the troop of row r; false when it gave no fire.
bool AreaFireAtRow(FightSlot* slots, int r)
{
    FightSlot& row = slots[r];
    // Side 1 is refilled for each hex hit, while side 0 keeps the shooter and its weapon.
    FillSide(1, row.troop, r);
    FightSide& S = sides[0];
    FightSide& T = sides[1];
    if (!T.type)
        return false;
    // The remaining charges are dropped, so area fire does not use up the target's anti-missile
    // charges, though they still lower the chance.
    int unusedCharges = 0;
    int chance = CalcHitChance(0, S.weaponSlot, unusedCharges);
    int shots = S.type->slots[S.weaponSlot].shots * Counter(S.troop);
    Troop& t = *T.rec;
    int positions = MemberSlots(t);
    // Leaves before the row or the troop is touched; AreaAttack then blanks the row's troop.
    if (chance == 0 || shots <= 0 || positions == 0)
        return false;
    int strength[kFightSlotResults];
    LoadStrengths(t, strength);
    row.camp = t.camp;
    row.mark = t.mk;
    std::memcpy(row.name, T.nameRec->name, sizeof(row.name));
    row.unitType = t.unitType;
    row.weaponSlot = S.weaponSlot;
    row.weapon = S.weapon;
    row.membersBefore = Counter(T.troop);

    // The shots fall on every position in turn; those on positions without strength are lost.
    int hits[kFightSlotResults] = {};
    int shotAt = 0;
    for (int p = 0; p < positions; ++p) {
        // Unlike direct fire, the split includes dead positions. 10 shots on 4 positions fall as
        // 3, 3, 2 and 2, and if position 1 is dead its 3 shots are lost and 7 are rolled.
        int onPosition = shots / positions + (p < shots % positions);
        if (strength[p] <= 0 || onPosition == 0)
            continue;
        ++shotAt;
        for (int k = 0; k < onPosition; ++k)
            hits[p] += RandomBelow(kHitDice) < chance;
    }
    // One damage roll serves the whole troop, so each hit of this blast does equal damage.
    HitOutcome out = ApplyHits(S, strength, hits, true, row.results, t.armer);
    row.shotCount = shotAt;
    row.hitChance = chance;
    ExperienceEntry(S.troop).points += ExperiencePoints(out);
    StoreStrengths(t, strength);
    BookLosses(T.troop, out.killed);
    row.membersAfter = Counter(T.troop);
    return true;
}

/// `AreaAttack`: side 0's weapon on the centre hex and, for an area weapon, its neighbours.
void AreaAttack(FightSlot* slots, int centreX, int centreY)
{
    FightSide& S = sides[0];
    // The cost is only tested here. The callers spend the shot once for the whole attack, however
    // many hexes it covers.
    if (S.type->slots[S.weaponSlot].apCost > S.rec->at_mx)
        return;
    HexInfo hexes[kAreaHexes];
    GetHexInfo(centreX, centreY, hexes[0]);
    int count = 1;
    if (S.weaponRec->flags & kWeaponArea) {
        HexNeighbours around;
        GetHexNeighbours(centreX, centreY, around);
        for (const HexInfo& h : around)
            hexes[count++] = h;
    }
    const int attacker = S.troop;
    for (int i = 0; i < count; ++i) {
        const HexInfo& h = hexes[i];
        // Neighbours beyond the map edge have negative coordinates and leave their row unused.
        if (h.x < 0 || h.y < 0)
            continue;
        // Row 0 belongs to the attacker, so the centre goes to row 1 and its neighbours to rows 2
        // to 7.
        FightSlot& row = slots[i + 1];
        row.hexX = h.x;
        row.hexY = h.y;
        row.building = h.building != 0 ? h.building - 1 : -1;
        row.troop = h.troop != 0 ? h.troop - 1 : -1;
        // The attacker is never hit by its own blast, yet its row keeps naming it, which
        // BombingRun looks for afterwards.
        if (row.troop >= 0 && row.troop != attacker && !AreaFireAtRow(slots, i + 1))
            row.troop = -1;
        // The building is bombed even if the troop on the hex took no fire.
        if (row.building >= 0 && row.building < kBuildingCount)
            BombBuilding(row.building);
    }
    // Added here once, since AreaFireAtRow runs per hex and adds none.
    AddFatigue(attacker, 1);
}

/// `ResolveExchange`: the weapon choice and the fire of attacker a and defender b.
int ResolveExchange(FightSlot* slots, int a, int b, bool encounter)
{
    FillSide(0, a, kFightAttackerRow);
    FillSide(1, b, kFightDefenderRow);
    if (!sides[0].type || !sides[1].type) {
        ResetSides();
        return kFightNothing;
    }
    int chosen = ShowAttackDialog(slots);
    // Any answer outside the weapon slots means that no attack is made, and nothing has been spent
    // so far.
    if (chosen < 0 || chosen >= kWeaponSlots) {
        ResetSides();
        return kFightNothing;
    }
    SetSideWeapon(0, chosen);
    int counter = ChooseCounterWeapon(1);
    // In an encounter only the defender fires, so without a weapon to fire there is no fight.
    if (encounter && counter < 0) {
        ResetSides();
        return kFightNothing;
    }
    if (counter >= 0)
        SetSideWeapon(1, counter);
    FightSlot& attackerRow = slots[kFightAttackerRow];
    FightSlot& defenderRow = slots[kFightDefenderRow];
    FillRow(attackerRow, sides[0]);
    FillRow(defenderRow, sides[1]);

    if (encounter) {
        // Only the enemy that was run into fires.
        defenderRow.fireOrder = 0;
        attackerRow.fireOrder = -1;
    } else if (counter >= 0 && int8_t(sides[1].weaponRec->fireRate) > int8_t(sides[0].weaponRec->fireRate)) {
        attackerRow.fireOrder = 1;
        defenderRow.fireOrder = 0;
    } else {
        attackerRow.fireOrder = 0;
        defenderRow.fireOrder = counter >= 0 ? 1 : -1;
    }

    // An area weapon ends the exchange here: the defender's chosen weapon is not fired, and the
    // result keeps DoFight from calling the flanks.
    if (!encounter && (sides[0].weaponRec->flags & kWeaponArea)) {
        attackerRow.opponentRow = kFightDefenderRow;
        AreaAttack(slots, sides[1].rec->x, sides[1].rec->y);
        FightSide& S = sides[0];
        SpendShot(*S.rec, S.type->slots[S.weaponSlot], S.weaponSlot, true);
        ResetSides();
        return kFightArea;
    }

    // Fire sequences in order; a side destroyed before its turn fires nothing.
    auto fire = [&](int s, FightSlot& row, int opponent) {
        if (Counter(sides[s].troop) <= 0)
            return;
        row.opponentRow = opponent;
        FireAtOpponent(slots, s);
    };
    const bool attackerFirst = attackerRow.fireOrder == 0;
    if (attackerFirst)
        fire(0, attackerRow, kFightDefenderRow);
    if (counter >= 0)
        fire(1, defenderRow, kFightAttackerRow);
    // Not reached with order 1 in an encounter, where the attacker's order is -1 and it stays
    // silent.
    if (attackerRow.fireOrder == 1)
        fire(0, attackerRow, kFightDefenderRow);
    // Crosswise on purpose of the row's meaning: each row holds the members left in the troop it
    // fired at, not in its own.
    attackerRow.membersAfter = Counter(b);
    defenderRow.membersAfter = Counter(a);
    ResetSides();
    return kFightFought;
}

/// The flanking troops of rows 2 and 3 fire at the first of rows 0 and 1 they can hit.
void ResolveFlanks(FightSlot* slots)
{
    for (int r = kFightFlankRowA; r <= kFightFlankRowB; ++r) {
        FightSlot& row = slots[r];
        int flank = row.troop;
        if (!IsLiveTroop(flank)) {
            row.troop = kFightNoTroop;
            continue;
        }
        // The flank takes side 0, so it fires with attack rates and must be able to pay the action
        // cost.
        FillSide(0, flank, r);
        int target = -1;
        int weaponSlot = -1;
        for (int candidate = kFightAttackerRow; candidate <= kFightDefenderRow && target < 0; ++candidate) {
            int troop = slots[candidate].troop;
            // A target destroyed in the main exchange, or belonging to the flank's own camp, is
            // passed over. For a flank beside the attacker this leaves the defender.
            if (!IsLiveTroop(troop) || Counter(troop) <= 0 || Troops[troop].camp == Troops[flank].camp)
                continue;
            FillSide(1, troop, candidate);
            weaponSlot = ChooseCounterWeapon(0);
            if (weaponSlot >= 0)
                target = candidate;
        }
        if (target < 0) {
            row.troop = kFightNoTroop;
            ResetSides();
            continue;
        }
        SetSideWeapon(0, weaponSlot);
        FillRow(row, sides[0]);
        // Row numbers 2 and 3 serve as the order, placing flank fire after the orders 0 and 1 of
        // the main exchange.
        row.fireOrder = r;
        row.opponentRow = target;
        FireAtOpponent(slots, 0);
        row.membersAfter = Counter(slots[target].troop);
        ResetSides();
    }
}

/// `BombingRun`: the attacker's last loaded bomb on its own hex.
int BombingRun(FightSlot* slots, int a)
{
    FillSide(0, a, kFightAttackerRow);
    // The bomber also fills side 1, though no shot is aimed at it: AreaAttack replaces that side
    // for each troop it hits.
    FillSide(1, a, kFightDefenderRow);
    const FightSide& S = sides[0];
    int bomb = -1;
    // Keeps the last match, so of several loaded bombs the one in the highest slot is used.
    if (S.type)
        for (int slot = 0; slot < kWeaponSlots; ++slot)
            if (S.rec->b[slot] > 0 && (WeaponOf(*S.type, slot).flags & kWeaponBomb))
                bomb = slot;
    if (bomb < 0) {
        ResetSides();
        return kFightNothing;
    }
    SetSideWeapon(0, bomb);
    SetSideWeapon(1, bomb);
    AreaAttack(slots, S.rec->x, S.rec->y);
    FightSide& bomber = sides[0];
    SpendShot(*bomber.rec, bomber.type->slots[bomb], bomb, true);
    // The centre row still naming the bomber means that no other troop was hit on its hex; the
    // attacker row is then blanked.
    if (slots[kFightDefenderRow].troop == a)
        slots[kFightAttackerRow].troop = kFightNoTroop;
    ResetSides();
    return kFightFought;
}

/// `ApplyFightExperience`: members alive from the fight counters, the destroyed troops
/// removed (once), the others granted their experience.
void ApplyFightExperience()
{
    for (int i = 0; i < experience.count; ++i) {
        const FightExperienceEntry& e = experience.entries[i];
        if (!IsLiveTroop(e.troop))
            continue;  // already removed with its carrier or its building
        Troop& t = Troops[e.troop];
        // The fight counter becomes the troop's real number of members here, before a wiped-out
        // troop is removed.
        t.unum = int8_t(Counter(e.troop));
        if (e.wipedOut) {
            RemoveTroop(e.troop);
            continue;
        }
        // The troop gets one point more than it earned, so taking part alone is worth 1. Its
        // commander gets the bare points.
        GrantTroopExperience(e.troop, e.points + 1);
        if (t.pilot != 0)
            GrantPilotExperience(t.pilot, e.points);
    }
}

void ShowEncounterNotice(int enemy)
{
    std::string name = plat::SjisFieldToUtf8(TroopNames[enemy].name, sizeof(TroopNames[enemy].name));
    std::string text = "敵" + name + "と戦闘が発生しました。";
    AskMessageBox(text, "遭遇戦闘", 0);
}

}  // namespace

FightSlot* ClearFightSlots()
{
    for (FightSlot& row : theSlots) {
        // Zeroes the row first, then sets to -1 the fields in which 0 would be a real index, order
        // or coordinate.
        std::memset(&row, 0, sizeof(row));
        row.troop = -1;
        row.weaponSlot = -1;
        row.fireOrder = -1;
        row.opponentRow = -1;
        row.hexX = -1;
        row.hexY = -1;
    }
    return theSlots;
}

FightSlot* GetFightSlots() { return theSlots; }

void ResetFightWork()
{
    ClearFightSlots();
    ResetSides();
    experience = FightExperience{};
}

// Covers all troops, because flanks and the neighbours of an area hit join in without being known
// beforehand. It has to precede the first shot, as chances aside, shots and losses are all worked
// out from these counters.
void SnapshotFightCounts()
{
    for (int i = 0; i < kTroopCount; ++i)
        TroopNames[i].fightMembers = Troops[i].unum;
}

// The mask keeps any number within the two sides.
const FightSide& GetFightSide(int side) { return sides[side & 1]; }
const FightExperience& GetFightExperience() { return experience; }

// Expects the troops in the slot rows on entry. A live defender leads to an exchange or an
// encounter, a missing one to a bombing run; losses and experience are applied only if something
// was fought.
int DoFight(FightSlot* slots)
{
    const int attacker = slots[kFightAttackerRow].troop;
    if (!IsLiveTroop(attacker))
        return kFightNothing;
    ClampTroopMembers(attacker);
    SnapshotFightCounts();
    experience = FightExperience{};
    slots[kFightAttackerRow].displayMode = kDisplayBySetting;

    const int defender = slots[kFightDefenderRow].troop;
    int result = kFightNothing;
    if (!IsLiveTroop(defender)) {
        result = BombingRun(slots, attacker);
    } else {
        ClampTroopMembers(defender);
        if (slots[kFightAttackerRow].fireOrder == kFireOrderEncounter) {
            slots[kFightDefenderRow].fireOrder = 0;
            result = ResolveExchange(slots, attacker, defender, true);
            if (result != kFightNothing && !ComputerExecutingFlag)
                ShowEncounterNotice(defender);
        } else {
            result = ResolveExchange(slots, attacker, defender, false);
            if (result == kFightFought)
                ResolveFlanks(slots);
        }
        // Shown before ApplyFightExperience, which removes the destroyed troops whose records the
        // rows refer to.
        if (result != kFightNothing)
            ShowFightDisplay(result == kFightArea, slots);
    }
    if (result != kFightNothing) {
        ApplyFightExperience();
        if (!ComputerExecutingFlag) {
            // Tested after the removals, so troops destroyed in this fight no longer count for
            // their camp.
            int winner = TestBattleWinner();
            if (winner != 0)
                AnnounceBattleWinner(winner);
        }
    }
    ClearSubTroop();
    return result;
}

// Turns a weapon's rate into a percentage. Rate 60 with attacker level 2 (+10), a fitting skill
// (+20), cloud cover 5 and fatigue 4 (one step, -10) is 75. A defender of level 1 (5) with evasion
// 15 leaves 80, so 75 * 80 / 100 = 60, and terrain 20 makes it 48. It changes no troop, so
// estimates may call it freely.
int CalcHitChance(int side, int slot, int& charges)
{
    const FightSide& S = sides[side & 1];
    const FightSide& T = sides[1 - (side & 1)];
    charges = T.rec ? T.rec->antiMissile : 0;
    if (!S.type || !T.type || slot < 0 || slot >= kWeaponSlots)
        return 0;
    const Weapon& w = WeaponOf(*S.type, slot);
    const int targetClass = ClassOf(*T.rec);
    int rate = side == 0 ? w.attackHit[targetClass] : w.defendHit[targetClass];
    // A rate of 0 means the weapon cannot hit this class; returning here keeps the clamp below
    // from raising it to 1.
    if (rate == 0)
        return 0;
    // Charges and a guard troop halve the rate independently: 60 with both becomes 30, then 15. A
    // rate halved down to 0 is put back to 1, as the weapon can still hit.
    if (S.rec->t[slot] & kWeaponGuided) {
        if (T.rec->antiMissile > 0) {
            rate /= 2;
            charges = T.rec->antiMissile - 1;
        }
        if (IsCampGuardTroopNear(T.rec->x, T.rec->y, T.rec->camp))
            rate /= 2;
        if (rate == 0)
            rate = 1;
    }
    int attack = rate + GetAttackerLevelBonus(S.troop) + GetPilotClassBonus(targetClass, S.rec->pilot) +
                 S.type->slots[slot].hitMod - GetCoverBonus(S.troop, T.troop) -
                 kFatiguePenalty * (S.rec->fatigue / kFatigueStep);
    // The higher this value, the easier the target is to hit. Fatigue is added back, so a tired
    // defender loses part of its protection.
    int defence = 100 - (GetDefenderLevelBonus(T.troop) + GetPilotDefenceBonus(T.rec->pilot) +
                         T.type->evasion[ClassOf(*S.rec)] - kFatiguePenalty * (T.rec->fatigue / kFatigueStep));
    int cover = (T.mark->behaviour & kMarkNoCover) ? 0 : GetTerrainDefence(T.rec->x, T.rec->y);
    // Each division rounds towards zero, so changing the order of the steps would shift results.
    int chance = (attack * defence / 100) * (100 - cover) / 100;
    return std::clamp(chance, kMinChance, kMaxChance);
}

// The bare table rate without any modifier. It needs the opponent's record but not its type.
int GetSideHitRate(int side, int slot)
{
    const FightSide& S = sides[side & 1];
    const FightSide& T = sides[1 - (side & 1)];
    if (!S.type || !T.rec || slot < 0 || slot >= kWeaponSlots)
        return 0;
    const Weapon& w = WeaponOf(*S.type, slot);
    return side == 0 ? w.attackHit[ClassOf(*T.rec)] : w.defendHit[ClassOf(*T.rec)];
}

int IndexOfLargest(const int* values, int count)
{
    int best = 0;
    // Equal values move the choice on: {3, 7, 7} gives 2. With a count of 0 or 1 the answer is 0.
    for (int i = 1; i < count; ++i)
        if (values[i] >= values[best])
            best = i;
    return best;
}

// Works straight from the troop table, so no sides need to be filled. Ammunition, range and action
// points are not considered, and usable stays 0 on each early return.
int GetSlotHitRateVs(int troop, int target, int slot, int& usable)
{
    usable = 0;
    if (!IsTroopIndex(troop) || !IsTroopIndex(target) || slot < 0 || slot >= kWeaponSlots)
        return 0;
    const UnitType* found = FindUnitType(Troops[troop].unitType);
    if (found == nullptr)
        return 0;
    const UnitType& type = *found;
    uint8_t kind = type.slots[slot].kind;
    if (kind == kSlotDefenceOnly || kind == kSlotStowed)
        return 0;
    int rate = WeaponOf(type, slot).attackHit[ClassOf(Troops[target])];
    usable = rate != 0;
    return rate;
}

int EstimateKills(int side, int slot)
{
    const FightSide& S = sides[side & 1];
    const FightSide& T = sides[1 - (side & 1)];
    if (!S.type || !T.type || slot < 0 || slot >= kWeaponSlots)
        return 0;
    int unusedCharges = 0;
    int chance = CalcHitChance(side, slot, unusedCharges);
    // Expected hits, rounded down: 2 shots, 5 members and a chance of 48 give 480 / 100 = 4.
    int hits = S.type->slots[slot].shots * Counter(S.troop) * chance / 100;
    const Troop& t = *T.rec;
    int strength[kFightSlotResults];
    int living = 0;
    for (int p = 0; p < kFightSlotResults; ++p) {
        // Reads the strengths directly, since LoadStrengths could clear members in the troop and
        // an estimate must change nothing.
        strength[p] = p < MemberSlots(t) ? GetMemberHP(t, p) : 0;
        living += strength[p] > 0;
    }
    if (living == 0 || hits <= 0)
        return 0;
    const Weapon& w = WeaponOf(*S.type, slot);
    int damage = EstimateDamage(int8_t(w.power), int8_t(w.penetration), t.armer);
    int kills = 0;
    int given = 0;
    for (int p = 0; p < kFightSlotResults; ++p) {
        if (strength[p] <= 0)
            continue;
        // Four hits on three living members fall as 2, 1 and 1. At 6 damage against strength 10
        // only the first dies, so the estimate is 1.
        int h = hits / living + (given < hits % living);
        ++given;
        if (h > 0 && strength[p] - h * damage <= 0)
            ++kills;
    }
    return kills;
}

// Estimates what side 1 would destroy in return, so both sides must have been filled beforehand.
int CalcCounterDamage()
{
    int slot = ChooseCounterWeapon(1);
    if (slot < 0 || sides[1].rec->b[slot] == 0)
        return 0;
    return EstimateKills(1, slot);
}

int CanCounterAttack(int slot, char weaponName[17], int& actions, int& ammo, int& kills, int& rate)
{
    const FightSide& S = sides[0];
    const FightSide& T = sides[1];
    weaponName[0] = '\0';
    // Cleared before the checks. Once the sides and slot are valid, the figures are filled in even
    // if the answer is 0, so a weapon that cannot fire can still be displayed.
    actions = ammo = kills = rate = 0;
    if (!S.type || !T.type || slot < 0 || slot >= kWeaponSlots)
        return 0;
    const UnitWeaponSlot& ws = S.type->slots[slot];
    const Weapon& w = WeaponOf(*S.type, slot);
    std::memcpy(weaponName, w.name, sizeof(w.name));
    weaponName[sizeof(w.name)] = '\0';
    // A route with steps costs one action point on top of the weapon's own cost.
    actions = ws.apCost + (TheTroopCommand.routeSteps != 0 ? 1 : 0);
    ammo = S.rec->b[slot];
    rate = (ws.kind == kSlotDefenceOnly || ws.kind == kSlotStowed) ? 0 : w.attackHit[ClassOf(*T.rec)];
    kills = rate != 0 ? EstimateKills(0, slot) : 0;
    int distance = GetHexDistance(S.rec->x, S.rec->y, T.rec->x, T.rec->y);
    bool inRange = GetWeaponRange(S.rec->pilot, kSideCacheSlot[0], slot) >= distance;
    // An area weapon is refused at distance 1, where the shooter's own hex would be one of the six
    // neighbours covered.
    bool areaAdjacent = (w.flags & kWeaponArea) && distance == 1;
    return rate != 0 && ammo > 0 && inRange && !areaAdjacent && S.rec->at_mx >= actions;
}

// A guard troop also protects itself, being at distance 0. Distance 5 still counts, 6 does not.
int IsCampGuardTroopNear(int x, int y, int camp)
{
    for (int i = 0; i < kTroopCount; ++i) {
        const Troop& t = Troops[i];
        if (t.camp != camp || !IsTroopRecordInUse(t) || !IsTroopStandingOnMap(t))
            continue;
        if ((MarkAt(t.mk).mf1 & kMarkGuardBit) && GetHexDistance(x, y, t.x, t.y) <= kGuardRange)
            return 1;
    }
    return 0;
}

int GetCoverBonus(int shooter, int target)
{
    if (!IsTroopIndex(shooter) || !IsTroopIndex(target))
        return 0;
    const Troop& t = Troops[target];
    HexInfo hex;
    GetHexInfo(t.x, t.y, hex);
    // The weather is that of the target's hex; the bound keeps an unlisted class from reading past
    // the table.
    if (hex.weather >= std::size(kWeatherCover))
        return 0;
    const WeatherCover& cover = kWeatherCover[hex.weather];
    return (MarkAt(Troops[shooter].mk).classBits & kMarkCloudSensitive) ? cover.cloudSensitive : cover.any;
}

int GetPilotClassBonus(int targetClass, int pilot)
{
    if (targetClass < 0 || targetClass >= int(std::size(kClassSkill)))
        return 0;
    return PilotHasSkill(pilot, kClassSkill[targetClass]) ? kClassSkillBonus : 0;
}

int GetAttackerLevelBonus(int troop) { return IsTroopIndex(troop) ? kLevelBonus * Troops[troop].level : 0; }
int GetDefenderLevelBonus(int troop) { return IsTroopIndex(troop) ? kLevelBonus * Troops[troop].level : 0; }

int GetPilotDefenceBonus(int pilot)
{
    return PilotHasSkill(pilot, kSkillDefence) ? kDefenceSkillBonus : 0;
}

int GetTerrainDefence(int x, int y)
{
    // Off the map there is no cell to read, so there is no cover.
    if (!IsOnBattleMap(x, y))
        return 0;
    return HexNameAt(CellTerrain(MapCellAt(x, y))).defence;
}

// Three cases by armour. With power 30 and penetration 20, armour 50 stops everything, since half
// of it exceeds 20; armour 30 gives half power, 16..25; armour 20 or less gives full power,
// 31..40.
int RollDamage(int power, int penetration, int armour)
{
    if (armour / 2 > penetration)
        return 0;
    if (armour > penetration)
        return RandomBelow(penetration / 2) + power / 2 + 1;
    return RandomBelow(penetration / 2) + power + 1;
}

// Uses fixed middle values in place of the draw, so estimates leave the random sequence alone.
// Power 30 and penetration 20 against armour 10 give 30 + 5 + 1 = 36, where RollDamage gives
// 31..40.
int EstimateDamage(int power, int penetration, int armour)
{
    if (penetration < armour / 2)
        return 0;
    if (armour < penetration)
        return power + penetration / 4 + 1;
    return penetration / 2 + power / 2 + 1;
}

// Lets other fight code work on the same two sides. The side stays filled until it is refilled or
// ReleaseFightSides is called.
const FightSide& FillFightSide(int side, int troop, int row)
{
    FillSide(side & 1, troop, row);
    return sides[side & 1];
}

void SetFightSideWeapon(int side, int slot) { SetSideWeapon(side & 1, slot); }
void ReleaseFightSides() { ResetSides(); }
void LoadMemberStrengths(Troop& troop, int strength[kFightSlotResults]) { LoadStrengths(troop, strength); }
void StoreMemberStrengths(Troop& troop, const int strength[kFightSlotResults]) { StoreStrengths(troop, strength); }

// Both sides must be filled and the shooter's weapon set, as their records are used unchecked.
// Damage is rolled per hit position, and only the strength array changes: storing it back and
// booking the losses is left to the caller.
MemberLosses ApplyMemberHits(int shooterSide, int strength[kFightSlotResults], const int hits[kFightSlotResults])
{
    const FightSide& shooter = sides[shooterSide & 1];
    int32_t unusedResults[kFightSlotResults];
    const HitOutcome out = ApplyHits(shooter, strength, hits, false, unusedResults, sides[1 - (shooterSide & 1)].rec->armer);
    return MemberLosses{out.killed, out.damaged, out.wiped};
}

int LossPoints(const MemberLosses& losses) { return ExperiencePoints(HitOutcome{losses.killed, losses.damaged, losses.wiped}); }
void ClearFightExperience() { experience = FightExperience{}; }
// The reference points into the shared list, so points added through it are paid out by
// ApplyFightResults.
FightExperienceEntry& BookFightExperience(int troop) { return ExperienceEntry(troop); }
void ApplyFightResults() { ApplyFightExperience(); }
