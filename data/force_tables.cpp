// Accessors of the force tables and the troop member-strength forms.
#include "data/force_tables.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "data/campaign_tables.h"
#include "data/fixed_field.h"

// ---------------------------------------------------------------------------------------------
// Member strengths
// ---------------------------------------------------------------------------------------------

int TroopHasWordMembers(const Troop& troop)
{
    // The form is not stored; it follows from umax alone, so changing umax across 5 makes the same
    // hp bytes read differently.
    return troop.umax <= kMaxWordMembers;
}

int TroopMemberFormSlots(const Troop& troop)
{
    return TroopHasWordMembers(troop) ? kMaxWordMembers : kMaxByteMembers;
}

int TroopMemberSlots(const Troop& troop)
{
    // Clamping to 10 is enough to stay within the form: umax 3 gives 3 of 5 word slots, umax 7
    // gives 7 of 10 byte slots, and a negative umax gives 0.
    return std::clamp(int(troop.umax), 0, kMaxByteMembers);
}

int GetMemberHP(const Troop& troop, int slot)
{
    // The bound depends on the form: slot 5 is valid for bytes, but as a word it would start at
    // byte 10, past the ten strength bytes.
    if (slot < 0 || slot >= TroopMemberFormSlots(troop))
        return 0;
    if (!TroopHasWordMembers(troop))
        return troop.hp[slot];
    // Low byte first, as SetMemberHP stores it: bytes 44 and 1 give 44 + 256 = 300.
    return troop.hp[2 * slot] | troop.hp[2 * slot + 1] << 8;
}

int SetMemberHP(Troop& troop, int slot, int value)
{
    if (slot < 0 || slot >= TroopMemberFormSlots(troop))
        return 0;
    if (!TroopHasWordMembers(troop)) {
        // Only the low byte fits: 300 is kept as 44.
        troop.hp[slot] = uint8_t(value);
    } else {
        troop.hp[2 * slot] = uint8_t(value);
        troop.hp[2 * slot + 1] = uint8_t(value >> 8);
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Commanders
// ---------------------------------------------------------------------------------------------

namespace {

constexpr int kLastSkilledPilot = kPilotCount - 1;  ///< commanders 1..249 can hold skills
constexpr int kMoveSkillBonus = 2;
constexpr int kActionSkillBonus = 1;
constexpr int kRepairSkillBonus = 2;

}  // namespace

int GetPilotFlags(int pilot)
{
    // A null table answers 0 just as an unknown commander does, so the skill tests and bonuses
    // built on this need no check of their own.
    return Pilots != nullptr && pilot >= 1 && pilot <= kLastSkilledPilot ? Pilots[pilot].skills : 0;
}

int GetPilotMoveBonus(int pilot) { return PilotHasSkill(pilot, kSkillMove) ? kMoveSkillBonus : 0; }
int GetPilotAttackBonus(int pilot) { return PilotHasSkill(pilot, kSkillAction) ? kActionSkillBonus : 0; }
int GetPilotRepairBonus(int pilot) { return PilotHasSkill(pilot, kSkillReplenish) ? kRepairSkillBonus : 0; }

PilotCursor::PilotCursor() : name_{} {}

PilotCursor::PilotCursor(int pilotNo) : PilotCursor()
{
    SeekPilot(pilotNo);
}

const char* PilotCursor::GetPilotName()
{
    // The text lies in this cursor's own buffer, so it lasts only until the next call or the end
    // of the cursor. The buffer is one byte wider than the field, which leaves room for the
    // terminator of a full-width name.
    return CopyFieldText(name_, rec_->name, sizeof(rec_->name));
}

void PilotCursor::SetPilotName(std::string_view name)
{
    StoreFieldText(rec_->name, sizeof(rec_->name), name);
}

int PilotCursor::HasPilotAbility(int skill) const
{
    return (rec_->skills & SkillBit(skill)) != 0;
}

void PilotCursor::AddPilotAbility(int skill)
{
    rec_->skills = uint16_t(rec_->skills | SkillBit(skill));
}

int PilotCursor::CountPilotAbilities() const
{
    // The mask keeps bits that are no skill out of the count.
    return std::popcount(unsigned(rec_->skills & kAllSkills));
}

int PilotCursor::PromotePilot()
{
    ++rec_->rank;
    return rec_->rank;
}

int PilotCursor::IsPilotSuitable(int divisionType, int unitType) const
{
    // Number 0, no commander, suits every division and unit type, so it is answered before either
    // rule is asked.
    if (no_ == 0)
        return 1;
    if (!IsPilotFitDivision(divisionType, no_))
        return 0;
    // The job has to match the unit type only in an army division; elsewhere the division test
    // above settles it.
    return divisionType != kDivisionArmy || rec_->job == GetUnitTypeJob(unitType);
}

// ---------------------------------------------------------------------------------------------
// Divisions
// ---------------------------------------------------------------------------------------------

namespace {

constexpr int kNoGoal = -1;  ///< target column and row of a division that holds

}  // namespace

DivisionCursor::DivisionCursor() : name_{} {}

DivisionCursor::DivisionCursor(int divisionNo) : DivisionCursor()
{
    SeekDivision(divisionNo);
}

const char* DivisionCursor::GetDivisionName()
{
    return CopyFieldText(name_, rec_->name, sizeof(rec_->name));
}

void DivisionCursor::SetDivisionName(std::string_view name)
{
    StoreFieldText(rec_->name, sizeof(rec_->name), name);
}

void DivisionCursor::GetDivisionArea(int& column, int& row) const
{
    column = rec_->areaX;
    row = rec_->areaY;
}

int DivisionCursor::SetDivisionArea(int column, int row)
{
    if (!IsOnAreaGrid(column, row))
        return 0;
    rec_->areaX = int8_t(column);
    rec_->areaY = int8_t(row);
    return 1;
}

int DivisionCursor::GetDivisionGoalArea(int& column, int& row) const
{
    column = rec_->goalX;
    row = rec_->goalY;
    // Both outputs are written even when the answer is 0, so a caller must test the answer before
    // using them as an area.
    return column != kNoGoal && row != kNoGoal;
}

int DivisionCursor::SetDivisionGoalArea(int column, int row)
{
    // Holding needs both values at -1; a pair such as (-1, 3) fails the grid test and leaves the
    // old goal.
    const bool holds = column == kNoGoal && row == kNoGoal;
    if (!holds && !IsOnAreaGrid(column, row))
        return 0;
    rec_->goalX = int8_t(column);
    rec_->goalY = int8_t(row);
    return 1;
}

int DivisionCursor::GetDivisionCargo(int slot) const
{
    return slot >= 0 && slot < kDivisionCargoSlots ? rec_->cargo[slot] : 0;
}

void DivisionCursor::SetDivisionCargo(int slot, int divisionNo)
{
    if (slot >= 0 && slot < kDivisionCargoSlots)
        rec_->cargo[slot] = uint8_t(divisionNo);
}

int DivisionCursor::GetDivisionTroop(int slot) const
{
    return slot >= 0 && slot < kDivisionTroops ? rec_->troops[slot] : 0;
}

void DivisionCursor::SetDivisionTroop(int slot, int troopNo)
{
    if (slot >= 0 && slot < kDivisionTroops)
        rec_->troops[slot] = uint16_t(troopNo);
}

void DivisionCursor::ClearDivision()
{
    *rec_ = Division{};
}

int DivisionCursor::DivisionHasCargo() const
{
    return CountDivisionCargo() != 0;
}

int DivisionCursor::CountDivisionCargo() const
{
    // Every slot is looked at, so gaps between loaded slots do not matter.
    return int(std::count_if(std::begin(rec_->cargo), std::end(rec_->cargo), [](uint8_t d) { return d != 0; }));
}

// ---------------------------------------------------------------------------------------------
// Troops
// ---------------------------------------------------------------------------------------------

TroopCursor::TroopCursor() : nameRec_(TroopNames), name_{} {}

TroopCursor::TroopCursor(int troopNo) : TroopCursor()
{
    SeekTroop(troopNo);
}

int TroopCursor::SeekTroop(int troopNo)
{
    if (!SeekRecord(troopNo))
        return 0;
    // Troop 1 uses name record 0, which is where the default constructor starts. NextTroop also
    // comes through here, so the name record follows the troop.
    nameRec_ = &TroopNames[troopNo - 1];
    return 1;
}

const char* TroopCursor::GetTroopName()
{
    return CopyFieldText(name_, nameRec_->name, sizeof(nameRec_->name));
}

void TroopCursor::SetTroopName(std::string_view name)
{
    StoreFieldText(nameRec_->name, sizeof(nameRec_->name), name);
}

int TroopCursor::GetTroopSlotAmmo(int slot) const
{
    return slot >= 0 && slot < kWeaponSlots ? rec_->b[slot] : 0;
}

void TroopCursor::SetTroopSlotAmmo(int slot, int ammo)
{
    // The ammunition is stored as one byte, so a value has to lie within 0..255 to be kept whole.
    if (slot >= 0 && slot < kWeaponSlots)
        rec_->b[slot] = uint8_t(ammo);
}

int TroopCursor::GetTroopSlotFlags(int slot) const
{
    return slot >= 0 && slot < kWeaponSlots ? rec_->t[slot] : 0;
}
