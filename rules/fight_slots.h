// The fight slots: the rows of one fight that the fight resolution fills and the fight
// displays show.
#pragma once

#include <cstdint>

inline constexpr int kFightSlotCount = 24;     ///< rows of one fight
inline constexpr int kFightSlotResults = 10;   ///< member positions of the troop fired at
inline constexpr int kFightAttackerRow = 0;
inline constexpr int kFightDefenderRow = 1;
inline constexpr int kFightFlankRowA = 2;
inline constexpr int kFightFlankRowB = 3;
inline constexpr int32_t kFightNoTroop = -1;   ///< troop index of an empty row

/// One row of a fight; every field 32-bit signed, in the order the displays read them. A plain
/// record: `ClearFightSlots` sets the fields of an empty row.
struct FightSlot {
    int32_t side;                        ///< 0 the attacker's side, 1 the defender's
    int32_t troop;                       ///< troop index; -1 empty row
    int32_t camp;                        ///< camp of the troop
    int32_t mark;                        ///< Mark index of the troop
    char name[16];                       ///< troop name, not terminated
    int32_t hitChance;                   ///< row 0: preset with the troop command's move state
    int32_t weaponSlot;                  ///< -1 none; row 0: preset while the computer executes
    int32_t fireOrder;                   ///< 0 fired first, 1 second, -1 not in order
    int32_t opponentRow;                 ///< row fired at; -1 none
    int32_t unitType;                    ///< unit type number of the troop
    int32_t weapon;                      ///< weapon index used
    int32_t membersBefore;               ///< own fight counter before firing
    int32_t membersAfter;                ///< counter of the troop fired at, after the exchange
    int32_t shotCount;                   ///< target members that received shots
    int32_t hexX;                        ///< -1 none
    int32_t hexY;                        ///< -1 none
    int32_t building;                    ///< building index on the hex (area attacks); -1 none
    int32_t results[kFightSlotResults];  ///< -2 no member, -1 destroyed, 1 damaged, 0 unhurt
    int32_t displayMode;                 ///< row 0 only: how the fight is shown
};
