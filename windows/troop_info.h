// The troop-information object: the five records the selected-troop panel shows together,
// and the free questions about a troop or a weapon slot that need no object.
#pragma once

#include <string>

#include "data/campaign_tables.h"
#include "data/force_tables.h"
#include "data/master_tables.h"

/// Most members any troop form holds; the member list never reads past it.
inline constexpr int kTroopInfoMembers = 10;

/// Stands on one troop with its unit type, division, camp and commander for one paint.
/// Texts come back as UTF-8 copies.
class TroopInfo {
public:
    TroopInfo() = default;
    TroopInfo(const TroopInfo&) = delete;
    TroopInfo& operator=(const TroopInfo&) = delete;

    /// Places the object on troop number `troopNo` (1..860); 1 when all five records were
    /// reached. Every step runs; an accessor whose record is out of range stays put.
    int Select(int troopNo);

    int GetFlagSeries() const { return camp_.GetCampSeries(); }
    int GetCampNo() const { return troop_.GetTroopCampNo(); }
    int GetTroopNo() const { return troop_.GetTroopNo(); }
    std::string GetUnitTypeText();
    std::string GetDivisionText();
    /// The commander's name directly followed by the word of the rank.
    std::string GetPilotNameRank();
    /// The commander's experience (0..255) of 255; the result is the rank word alone.
    std::string GetPilotExperience(int& value, int& maximum) const;
    int GetPilotFace() const { return pilot_.GetPilotFace(); }
    int GetPilotNo() const { return pilot_.GetPilotNo(); }
    /// Non-zero when the commander holds skill n (1..12); 0 for any other n.
    int HasAbility(int skill) const { return pilot_.HasPilotAbility(skill); }
    /// present "unum", slots "umax"; the result is the unit type's mark.
    int GetMembers(int& present, int& slots) const;
    /// Living member i's HP packed to the front, 0 past the living ones; -1 from the
    /// member slots on.
    int GetMemberHP(int position) const;
    void GetActions(int& current, int& full) const;
    void GetMoves(int& current, int& full) const;
    void GetFuel(int& current, int& full) const;
    /// "exp" of 255; the result is "level".
    int GetExperience(int& value, int& maximum) const;
    /// The slot's weapon effect kind, its ammunition and the full ammunition of the pack.
    int GetSlot(int slot, int& effect, int& ammo, int& fullAmmo) const;
    int HasAntiMissile() const { return troop_.GetTroopAntiMissile() != 0 ? 1 : 0; }
    /// Member slots the list reads: "umax" bounded to the ten entries.
    int MemberSlots() const { return memberSlots_; }

    const TroopCursor& Troop() const { return troop_; }
    const UnitTypeCursor& UnitType() const { return unitType_; }

private:
    TroopCursor troop_;
    UnitTypeCursor unitType_;
    DivisionCursor division_;
    CampCursor camp_;
    PilotCursor pilot_;
    int pack_ = 0;
    int memberSlots_ = 0;
    int members_[kTroopInfoMembers] = {};
};

/// Keys of the selected-troop panel's drag areas.
inline constexpr int kTroopDragCamp = 0;
inline constexpr int kTroopDragDivision = 1;
inline constexpr int kTroopDragUnitType = 2;
inline constexpr int kTroopDragPilot = 3;
inline constexpr int kTroopDragFirstSlot = 4;  ///< 4..8: weapon of slot key - 4

/// `GetTroopDragIndex`: the object behind drag area `key` of troop index `troop`; 0 for any
/// other key.
int GetTroopDragIndex(int troop, int key);
/// `FormatSlotHitRate`: the slot's hit rate against `targetClass` with its modifier, "-" for
/// no weapon or a rate of 0; a sum above 100 reads 99.
std::string FormatSlotHitRate(const UnitTypeCursor& unitType, int slot, int targetClass);
/// `FormatSlotRange`: the slot's weapon range, "-" for no weapon or range 0.
std::string FormatSlotRange(const UnitTypeCursor& unitType, int slot);
