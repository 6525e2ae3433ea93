// Supply runs and the capital guard of a camp's battle plan, and the troop condition tests that
// every tactical step uses.
#pragma once

#include <cstdint>

// Aspects of a troop's condition (bits of `GetTroopNeedFlags`, `GetTroopLowestRate`).
inline constexpr int kNeedFuel = 0x01;
inline constexpr int kNeedAmmo = 0x02;
inline constexpr int kNeedStrength = 0x04;
inline constexpr int kNeedMembers = 0x08;
inline constexpr int kNeedFifthSlot = 0x10;
inline constexpr int kAllAspects = 0xFF;

// `GetBuildingSupply` kinds.
inline constexpr int kSupplyOffered = 0;  ///< the supply kinds the building offers
inline constexpr int kSupplyLevel = 1;    ///< its supply level 0..4
inline constexpr int kSupplyBoth = 2;     ///< offered << 16 | level

/// `GetTroopNeedFlags`: the aspects whose rate is at most `threshold` percent; 0 none.
int GetTroopNeedFlags(int troop, int threshold);
/// `GetTroopLowestRate`: the lowest rate 0..100 of the chosen aspects (ammunition never below 10).
int GetTroopLowestRate(int troop, int aspects);
/// `GetTroopMemberHp`: full strength of the living members << 16 | the members' strength.
uint32_t GetTroopMemberHp(int troop);
/// `GetBuildingSupply`: what a building of terrain code 32..63 supplies (by `kind`); 0 otherwise.
int GetBuildingSupply(int code, int kind);
/// `GetBuildingService`: 0, 1 or 2, the service a hex of terrain `code` gives a unit type of
/// supply mask `supplyMask`.
int GetBuildingService(int supplyMask, int code);

/// `ThinkSendToSupply`: sends the thinking camp's troops at or below `threshold` percent to
/// the supply points they reach this turn; answers the orders queued.
int ThinkSendToSupply(int threshold);
/// `ThinkGuardCapital`: keeps a vehicle troop on the thinking camp's capital.
void ThinkGuardCapital();
