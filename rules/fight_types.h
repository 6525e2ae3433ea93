// Work records of one fight beside its 24 result rows: the two side records of the fire
// sequence in progress and the experience booked during the fight.
#pragma once

#include <cstdint>

#include "data/force_types.h"
#include "data/master_types.h"
#include "rules/fight_slots.h"

inline constexpr int kFightExperienceMax = 24;  ///< entries of the experience list

// Fire order of row 0 on input.
inline constexpr int kFireOrderEncounter = 1;  ///< the move ran into an unseen enemy
inline constexpr int kFireOrderAttack = -1;    ///< an ordinary attack

// Member results of a row.
inline constexpr int kMemberAbsent = -2;     ///< no member at this position
inline constexpr int kMemberDestroyed = -1;
inline constexpr int kMemberUnhurt = 0;
inline constexpr int kMemberDamaged = 1;

// Display modes of row 0.
enum FightDisplayMode : int32_t {
    kDisplayBySetting = 0,
    kDisplayReal = 1,
    kDisplaySimple = 2,
    kDisplayNone = 3,
    kDisplayCancelled = 4,
};

/// One side of the fire sequence in progress: 0 the shooter, 1 its target.
struct FightSide {
    int32_t troop = kNoTroop;     ///< troop index; 0xFFFF after a reset
    int32_t weapon = 0;           ///< weapon index of the chosen slot
    int32_t weaponSlot = -1;      ///< 0..4; -1 none
    int32_t row = 0;              ///< FightSlot row that receives this side's results
    Troop* rec = nullptr;         ///< the troop
    TroopName* nameRec = nullptr; ///< its name record (the fight counter)
    const UnitType* type = nullptr;  ///< its unit type's working copy (cache slot 2 or 3)
    const Mark* mark = nullptr;   ///< its troop class
    const Weapon* weaponRec = nullptr;  ///< the weapon of the chosen slot
};

/// Experience one troop earned in the current fight.
struct FightExperienceEntry {
    int32_t troop = -1;    ///< troop index; -1 empty
    int32_t wipedOut = 0;  ///< its fight counter reached 0
    int32_t points = 0;
};

/// The experience list of the current fight.
struct FightExperience {
    FightExperienceEntry entries[kFightExperienceMax];
    int32_t count = 0;
};
