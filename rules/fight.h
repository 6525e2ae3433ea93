// Fight resolution: attacks, ranged fire, encounters, area fire and bombing resolved shot by
// shot, the estimates of the weapon-choice dialog and the hit-chance terms the computer
// player uses.
#pragma once

#include "rules/fight_types.h"

// Results of `DoFight`.
inline constexpr int kFightNothing = 0;  ///< cancelled, or nothing could fire
inline constexpr int kFightFought = 1;
inline constexpr int kFightArea = 2;     ///< fought with an area weapon

/// `ClearFightSlots`: every field of the 24 rows 0, then troop, weapon slot, fire order,
/// opponent row and hex -1. Answers the fight's own table.
FightSlot* ClearFightSlots();
/// `GetFightSlots`: the fight's own table (the real fight window reads it).
FightSlot* GetFightSlots();
/// `SnapshotFightCounts`: every troop's fight counter from its members alive.
void SnapshotFightCounts();

/// `DoFight`: resolves the fight described by rows 0..3 of `slots` (24 rows). Row 0 the
/// attacker (fire order 1 for an encounter, -1 otherwise; a preset weapon slot), row 1 the
/// defender or -1 for a bombing run, rows 2 and 3 the flanking troops or -1. Answers
/// kFightNothing, kFightFought or kFightArea.
int DoFight(FightSlot* slots);

/// The side records of the fight in progress (the weapon-choice dialog reads them).
const FightSide& GetFightSide(int side);
/// The experience booked by the last fight.
const FightExperience& GetFightExperience();

/// `CalcHitChance`: the chance 0 or 1..99 of `side`'s weapon slot against the other side's
/// troop; `charges` receives the anti-missile charges the target would keep.
int CalcHitChance(int side, int slot, int& charges);
/// `GetSideHitRate`: attack-row (side 0) or defence-row (side 1) hit rate of the side's slot
/// against the other side's target class.
int GetSideHitRate(int side, int slot);
/// `IndexOfLargest`: index of the largest of `count` values, the last of equal ones.
int IndexOfLargest(const int* values, int count);
/// `GetSlotHitRateVs`: attack-row rate of the troop's slot against the target troop's class;
/// 0 for slot kinds 2 and 4. `usable` = rate is not 0.
int GetSlotHitRateVs(int troop, int target, int slot, int& usable);
/// `CalcCounterDamage`: expected attacker members destroyed by the defender's counter-fire.
int CalcCounterDamage();
/// `CanCounterAttack`: one row of the weapon-choice dialog for the attacker's slot; answers 1
/// when the slot can fire. `weaponName` receives 16 characters and a terminator.
int CanCounterAttack(int slot, char weaponName[17], int& actions, int& ammo, int& kills,
                     int& rate);
/// `EstimateKills`: expected target members destroyed by one fire sequence of the side's slot.
int EstimateKills(int side, int slot);

// Hit-chance terms.
/// `IsCampGuardTroopNear`: a guard troop of the camp stands on the map within 5 hexes.
int IsCampGuardTroopNear(int x, int y, int camp);
/// `GetCoverBonus`: the weather penalty of shooter troop index against the target's hex.
int GetCoverBonus(int shooter, int target);
/// `GetPilotClassBonus`: 20 when the commander's skill fits the target class.
int GetPilotClassBonus(int targetClass, int pilot);
/// `GetAttackerLevelBonus`, `GetDefenderLevelBonus`: 5 per level.
int GetAttackerLevelBonus(int troop);
int GetDefenderLevelBonus(int troop);
/// `GetPilotDefenceBonus`: 10 with skill 5 "防御力が10増加".
int GetPilotDefenceBonus(int pilot);
/// `GetTerrainDefence`: the defence percent of the hex's terrain.
int GetTerrainDefence(int x, int y);

/// `RollDamage`: damage of the hits on one member, from the random generator.
int RollDamage(int power, int penetration, int armour);
/// `EstimateDamage`: the expected damage of one hit.
int EstimateDamage(int power, int penetration, int armour);

// The fight's work records for fights driven from outside the tactical fight (the automatic
// resolution of areas): the same two sides, member strengths and experience list.
/// Member losses of one troop fired at.
struct MemberLosses {
    int killed = 0;
    int damaged = 0;
    bool wiped = false;  ///< no member strength left
};
/// `FillFightSide`: side 0 or 1 is troop index `troop` (unit type in cache slot 2 or 3), its
/// results going to fight row `row`. Answers the side; its type is null for a bad unit type.
const FightSide& FillFightSide(int side, int troop, int row);
/// Side 0 or 1 fires with weapon slot 0..4.
void SetFightSideWeapon(int side, int slot);
/// Both sides released (troop 0xFFFF, no unit type).
void ReleaseFightSides();
/// The ten member strengths of a troop fired at; members beyond its members alive cleared.
void LoadMemberStrengths(Troop& troop, int strength[kFightSlotResults]);
void StoreMemberStrengths(Troop& troop, const int strength[kFightSlotResults]);
/// `hits` per member of side 1 - `shooterSide`'s troop applied with side `shooterSide`'s
/// weapon, one damage roll per member hit (`RollDamage`).
MemberLosses ApplyMemberHits(int shooterSide, int strength[kFightSlotResults], const int hits[kFightSlotResults]);
/// Experience points of the losses: 2 per member killed, 1 per member damaged, 5 for a wipe.
int LossPoints(const MemberLosses& losses);
/// The experience list: emptied, the entry of troop index `troop` (made when missing).
void ClearFightExperience();
FightExperienceEntry& BookFightExperience(int troop);
/// `ApplyFightResults`: members alive from the fight counters; destroyed troops removed, the
/// others granted their experience (with the notices).
void ApplyFightResults();
