// Accessors of the force tables (commanders, divisions, troops with their names) and
// the troop member-strength forms.
//
// Accessors follow the shape told in data/campaign_tables.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/game_block.h"
#include "data/table_cursor.h"
#include "data/unit_jobs.h"

// Troop numbering and placement. A troop index is 0..859, a troop number index + 1.

constexpr bool IsTroopIndex(int troop) { return troop >= 0 && troop < kTroopCount; }
constexpr bool IsTroopNo(int troopNo) { return troopNo >= 1 && troopNo <= kTroopCount; }
/// Whether the record holds a troop (camp and unit type set).
inline bool IsTroopRecordInUse(const Troop& troop) { return troop.camp != 0 && troop.unitType != 0; }
/// A troop index whose record holds a troop.
inline bool IsLiveTroop(int troop) { return IsTroopIndex(troop) && IsTroopRecordInUse(Troops[troop]); }
/// Whether the flags stand the troop on the battle map itself: deployed, neither in a
/// garrison nor carried.
inline bool IsTroopStandingByFlags(const Troop& troop)
{
    return (troop.flag & kTroopPlaceBits) == kTroopDeployed;
}
/// Whether the troop stands on the battle map itself: standing by its flags, and its hex on
/// the map. Only such a troop is named by a TroopAtHex cell. Troops taken off the map keep
/// hex (0, 0), so the hex alone never says it.
inline bool IsTroopStandingOnMap(const Troop& troop)
{
    return IsTroopStandingByFlags(troop) && troop.x < kBattleMapSize && troop.y < kBattleMapSize;
}

// Member strengths: ten bytes when "umax" is above 5, else five 16-bit values.

/// 1 when the record keeps five 16-bit strengths ("umax" 5 or less).
int TroopHasWordMembers(const Troop& troop);
/// Member slots the record's form holds: 10 (bytes) or 5 (words).
int TroopMemberFormSlots(const Troop& troop);
/// Member slots in use: "umax" bounded to 0..10 and to the record's form.
int TroopMemberSlots(const Troop& troop);
/// Strength of member `slot`; 0 for a slot outside the record's form.
int GetMemberHP(const Troop& troop, int slot);
/// Stores member `slot`'s strength (the low byte in the byte form). Answers 0 and
/// changes nothing for a slot outside the record's form.
int SetMemberHP(Troop& troop, int slot, int value);

// Commander skills (the skill table is in data/force_types.h).

/// `GetPilotFlags`: the commander's skill word; 0 for commander 0 and any number outside
/// 1..249, so these lookups are the only guard the rules need.
int GetPilotFlags(int pilot);
/// Whether commander `pilot` holds `skill` (a kSkill* bit).
inline bool PilotHasSkill(int pilot, uint16_t skill) { return (GetPilotFlags(pilot) & skill) != 0; }
int GetPilotMoveBonus(int pilot);    ///< 2 with kSkillMove
int GetPilotAttackBonus(int pilot);  ///< 1 with kSkillAction
int GetPilotRepairBonus(int pilot);  ///< 2 with kSkillReplenish

/// One commander; numbered 0..249 (0 stands for none).
class PilotCursor : public TableCursor<Pilot, &Pilots, 0, kPilotCount - 1> {
public:
    PilotCursor();                     ///< InitPilotCursor: commander 0
    explicit PilotCursor(int pilotNo); ///< InitPilotCursorAt
    int SeekPilot(int pilotNo) { return SeekRecord(pilotNo); }  ///< 0..249
    int NextPilot() { return NextRecord(); }
    int GetPilotNo() const { return no_; }
    const char* GetPilotName();
    void SetPilotName(std::string_view name);
    int GetPilotFace() const { return rec_->face; }
    int GetPilotJob() const { return rec_->job; }
    void SetPilotJob(int job) { rec_->job = uint8_t(job); }
    int GetPilotAbilityBits() const { return rec_->skills; }
    void SetPilotAbilityBits(int bits) { rec_->skills = uint16_t(bits); }
    int HasPilotAbility(int skill) const;  ///< skill 1..12; 0 for any other
    void AddPilotAbility(int skill);       ///< nothing outside 1..12
    int CountPilotAbilities() const;       ///< skills 1..12 set
    int GetPilotRank() const { return rec_->rank; }
    void SetPilotRank(int rank) { rec_->rank = uint8_t(rank); }
    int PromotePilot();                    ///< rank + 1 stored and answered
    int GetPilotExp() const { return rec_->exp; }
    void SetPilotExp(int exp) { rec_->exp = uint8_t(exp); }
    int GetPilotHospital() const { return rec_->hospitalWeeks; }
    void SetPilotHospital(int weeks) { rec_->hospitalWeeks = uint8_t(weeks); }
    int GetPilotBattles() const { return rec_->battles; }
    void SetPilotBattles(int battles) { rec_->battles = uint16_t(battles); }
    int GetPilotTroop() const { return rec_->troop; }
    void SetPilotTroop(int troopNo) { rec_->troop = uint16_t(troopNo); }
    /// 1 when this commander may lead a troop of `unitType` in a division of that type.
    int IsPilotSuitable(int divisionType, int unitType) const;
    Pilot& Record() const { return *rec_; }

private:
    char name_[sizeof(Pilot::name) + 1];
};

/// One division; numbered 1..128. Area columns and rows are 0..7.
class DivisionCursor : public TableCursor<Division, &Divisions, 1, kDivisionCount> {
public:
    DivisionCursor();                       ///< InitDivisionCursor: division 1
    explicit DivisionCursor(int divisionNo);  ///< InitDivisionCursorAt
    int SeekDivision(int divisionNo) { return SeekRecord(divisionNo); }  ///< 1..128
    int NextDivision() { return NextRecord(); }
    int GetDivisionNo() const { return no_; }
    const char* GetDivisionName();
    void SetDivisionName(std::string_view name);
    int GetDivisionCamp() const { return rec_->camp; }
    void SetDivisionCamp(int camp) { rec_->camp = uint8_t(camp); }
    int GetDivisionType() const { return rec_->type; }
    void SetDivisionType(int type) { rec_->type = uint8_t(type); }
    int GetDivisionRecon() const { return rec_->recon; }
    int GetDivisionMoveRange() const { return rec_->moveRange; }
    void GetDivisionArea(int& column, int& row) const;
    int SetDivisionArea(int column, int row);      ///< 0 and unchanged outside 0..7
    int GetDivisionGoalArea(int& column, int& row) const;  ///< 0 when it holds
    /// Sets the target area (each 0..7), or (-1, -1) to hold. 0 and unchanged otherwise.
    int SetDivisionGoalArea(int column, int row);
    int GetDivisionOffMap() const { return rec_->carrier; }
    void SetDivisionOffMap(int carrier) { rec_->carrier = uint8_t(carrier); }
    int GetDivisionCargo(int slot) const;          ///< slot 0..2; 0 outside
    void SetDivisionCargo(int slot, int divisionNo);
    int GetDivisionStrength() const { return rec_->strength; }
    void SetDivisionStrength(int strength) { rec_->strength = uint16_t(strength); }
    int GetDivisionTroop(int slot) const;          ///< slot 0..19; 0 outside
    void SetDivisionTroop(int slot, int troopNo);  ///< nothing outside 0..19
    void ClearDivision();
    int DivisionHasCargo() const;
    int CountDivisionCargo() const;
    Division& Record() const { return *rec_; }

private:
    char name_[sizeof(Division::name) + 1];
};

/// One troop with its name record; numbered 1..860.
class TroopCursor : public TableCursor<Troop, &Troops, 1, kTroopCount> {
public:
    TroopCursor();                     ///< InitTroopCursor: troop 1
    explicit TroopCursor(int troopNo); ///< InitTroopCursorAt
    static TroopCursor ConstructTroopCursor() { return TroopCursor(); }
    int SeekTroop(int troopNo);        ///< 1..860; the name record follows
    int NextTroop() { return SeekTroop(no_ + 1); }
    int GetTroopNo() const { return no_; }
    const char* GetTroopName();                 ///< the 16 name bytes, terminated
    void SetTroopName(std::string_view name);   ///< at most 16 bytes
    int GetTroopCampNo() const { return rec_->camp; }
    void SetTroopCampNo(int camp) { rec_->camp = uint8_t(camp); }
    int GetTroopPilotNo() const { return rec_->pilot; }
    void SetTroopPilotNo(int pilotNo) { rec_->pilot = uint8_t(pilotNo); }
    int GetTroopUnitTypeNo() const { return rec_->unitType; }
    int GetTroopDivisionNo() const { return rec_->division; }
    void SetTroopDivisionNo(int divisionNo) { rec_->division = uint8_t(divisionNo); }
    int GetTroopMark() const { return rec_->mk; }
    int GetTroopAltitude() const { return rec_->altitude; }
    void GetTroopXY(int& x, int& y) const { x = rec_->x; y = rec_->y; }
    int GetTroopSight() const { return rec_->sight; }
    int GetTroopLook() const { return rec_->look; }
    int GetTroopLevel() const { return rec_->level; }
    void SetTroopLevel(int level) { rec_->level = int8_t(level); }
    int GetTroopExp() const { return rec_->exp; }
    void SetTroopExp(int exp) { rec_->exp = uint8_t(exp); }
    int GetTroopFlag() const { return rec_->flag; }
    void SetTroopFlag(int flag) { rec_->flag = uint8_t(flag); }
    int TestTroopFlag(int bits) const { return (rec_->flag & bits) != 0; }
    int GetTroopDfMvMx() const { return rec_->df_mv_mx; }
    int GetTroopDfAtMx() const { return rec_->df_at_mx; }
    int GetTroopBdf() const { return rec_->bdf; }
    int GetTroopMvCt() const { return rec_->mv_ct; }
    int GetTroopAntiMissile() const { return rec_->antiMissile; }
    void SetTroopAntiMissile(int charges) { rec_->antiMissile = uint8_t(charges); }
    int GetTroopShilet() const { return rec_->shilet; }
    int GetTroopFacing() const { return rec_->facing; }
    int GetTroopFatigue() const { return rec_->fatigue; }
    int GetTroopArmer() const { return rec_->armer; }
    int GetTroopPack() const { return rec_->pack; }
    int GetTroopDefFuel() const { return rec_->def_fuel; }
    int GetTroopFuel() const { return rec_->fuel; }
    void SetTroopFuel(int fuel) { rec_->fuel = uint16_t(fuel); }
    int GetTroopMvMx() const { return rec_->mv_mx; }
    int GetTroopAtMx() const { return rec_->at_mx; }
    void SetTroopAtMx(int actions) { rec_->at_mx = uint8_t(actions); }
    int GetTroopSlotAmmo(int slot) const;       ///< slot 0..4; 0 outside
    void SetTroopSlotAmmo(int slot, int ammo);  ///< nothing outside 0..4
    int GetTroopSlotFlags(int slot) const;      ///< slot 0..4; 0 outside
    int GetTroopBmx() const { return rec_->bmx; }
    int GetTroopCmx() const { return rec_->cmx; }
    int GetTroopCyf() const { return rec_->cyf; }
    int GetTroopTrcno() const { return rec_->trcno; }
    int GetTroopCytbl() const { return rec_->cytbl; }
    int GetTroopCyno() const { return rec_->cyno; }
    int GetTroopUmax() const { return rec_->umax; }
    int GetTroopUnum() const { return rec_->unum; }
    void SetTroopUnum(int members) { rec_->unum = int8_t(members); }
    int GetTroopDefHP() const { return rec_->defHP; }
    int GetTroopMemberHP(int slot) const { return GetMemberHP(*rec_, slot); }
    int SetTroopMemberHP(int slot, int value) { return SetMemberHP(*rec_, slot, value); }
    Troop& Record() const { return *rec_; }
    TroopName& NameRecord() const { return *nameRec_; }

private:
    TroopName* nameRec_;
    char name_[sizeof(TroopName::name) + 1];
};
