// Troop command state: the one command in progress and the enable mask of the fourteen troop
// commands with the tests behind each bit (the computer-executing flag comes with the game state).
#pragma once

#include <cstdint>

#include "data/campaign_tables.h"  // ComputerExecutingFlag
#include "data/force_types.h"
#include "data/hex_geometry.h"

/// The fourteen troop commands, by their number.
enum TroopCommandId : int {
    kCmdMove = 0,          ///< "移動"
    kCmdJoin = 1,          ///< "合流"
    kCmdNone = 2,          ///< "なし"
    kCmdStore = 3,         ///< "格納"
    kCmdAttack = 4,        ///< "攻撃"
    kCmdFire = 5,          ///< "射撃"
    kCmdRepair = 6,        ///< "修理"
    kCmdSupply = 7,        ///< "補給"
    kCmdOrganise = 8,      ///< "編成"
    kCmdTransform = 9,     ///< "変形"
    kCmdArmament = 10,     ///< "武装交換"
    kCmdBomb = 11,         ///< "爆撃"
    kCmdOccupy = 12,       ///< "占領"
    kCmdCancel = 13,       ///< "キャンセル"
    kTroopCommandCount = 14,
};

// Enable bits of the commands.
inline constexpr uint32_t kEnableMove = 0x1;
inline constexpr uint32_t kEnableAttack = 0x2;
inline constexpr uint32_t kEnableFire = 0x4;
inline constexpr uint32_t kEnableNone = 0x8;        ///< never set: computer player only
inline constexpr uint32_t kEnableSupply = 0x10;
inline constexpr uint32_t kEnableRepair = 0x20;     ///< never set: computer player only
inline constexpr uint32_t kEnableJoin = 0x40;
inline constexpr uint32_t kEnableStore = 0x80;
inline constexpr uint32_t kEnableOrganise = 0x100;
inline constexpr uint32_t kEnableTransform = 0x200;
inline constexpr uint32_t kEnableArmament = 0x400;
inline constexpr uint32_t kEnableBomb = 0x800;
inline constexpr uint32_t kEnableOccupy = 0x1000;
inline constexpr uint32_t kEnableCancel = 0x2000;
inline constexpr uint32_t kEnableTestedBits = 0x1FFF;  ///< the bits the tests recompute

/// Enable bit of each command 0..13.
inline constexpr uint32_t kCommandEnableBit[kTroopCommandCount] = {
    kEnableMove, kEnableJoin, kEnableNone, kEnableStore, kEnableAttack, kEnableFire,
    kEnableRepair, kEnableSupply, kEnableOrganise, kEnableTransform, kEnableArmament,
    kEnableBomb, kEnableOccupy, kEnableCancel};

/// Move states of the command.
enum MoveState : uint32_t {
    kMoveIdle = 0,         ///< nothing picked
    kMovePicked = 1,       ///< a troop is picked
    kMoveDestination = 2,  ///< a destination or target is chosen
};

inline constexpr int16_t kNoHex = 255;  ///< a hex coordinate meaning none

/// What picking changed, to be put back on a cancel.
struct LiftedState {
    uint8_t x = 0;           ///< the troop's column before the pick
    uint8_t y = 0;           ///< its row
    uint8_t flag = 0;        ///< its "flag"
    uint8_t facing = 0;      ///< its "方向"
    int16_t trcno = 0;       ///< its "trcno"
    uint16_t cells[2] = {};  ///< TroopAtHex cells of the start (0) and destination (1) hexes
};

/// The troop command in progress.
struct TroopCommand {
    uint32_t troop = kNoTroop;             ///< acting troop index; 0xFFFF none
    int16_t startX = kNoHex;               ///< where the troop stood when picked
    int16_t startY = kNoHex;
    int16_t curX = kNoHex;                 ///< where it stands now in this command
    int16_t curY = kNoHex;
    int16_t destX = kNoHex;                ///< where a move ends
    int16_t destY = kNoHex;
    uint32_t moveState = kMoveIdle;        ///< MoveState
    uint32_t command = kCmdMove;           ///< TroopCommandId
    uint32_t targetTroop = kNoTroop;       ///< target troop index; 0xFFFF none
    int16_t targetX = kNoHex;
    int16_t targetY = kNoHex;
    HexInfo clicked;                       ///< the last clicked hex (kept in move state 2)
    LiftedState lifted;                    ///< what the pick changed
    uint8_t routeSteps = 0;                ///< steps walked in this command; non-zero = moved
    uint32_t encounter = 0;                ///< the walk stopped at an unseen troop
    uint32_t enableMask = 0;               ///< kEnable* bits
    bool skipCharges = false;              ///< the commit charges nothing (a pack changed aboard a carrier)
};

extern TroopCommand TheTroopCommand;
/// The command in progress, as the rules that carry it out say it.
inline TroopCommand& Cmd() { return TheTroopCommand; }

/// Enters troop command mode `command` (312, 40014..40017); answers 0. Ignored while the
/// computer executes.
int SetTroopCommandMode(int command);

/// `UpdateTroopCommandBits`: recomputes enable bits 0x1..0x1000 for the troop at the hex
/// (x | y << 16) and pushes bits 9..13 to the menu and tool bar; 0x2000 is kept.
void UpdateTroopCommandBits(uint32_t hex, int troop);
/// `SetCancelEnabled`: sets or clears bit 0x2000.
void SetCancelEnabled(int on);
/// `SetTroopCommand`: troop and start hex from the troop's record; hex -1 in its low 16 bits
/// keeps the troop at its start (move state 0), any other hex becomes the current and
/// destination hex (move state 1).
void SetTroopCommand(int troop, int command, uint32_t hex, uint32_t targetHex, int targetTroop);
/// `ClearTroopCommand`: no troop, no target, hexes 255, move state and command 0.
void ClearTroopCommand();

// The enable tests: hex (x | y << 16) and troop index; each answers 0 for troop 0xFFFF.
int CanMoveTroop(uint32_t hex, int troop);
/// Bit 0x2 when a target lies within one hex of the current hex, 0x4 when one lies farther.
uint32_t GetAttackFireBits(uint32_t hex, int troop);
int CanJoinAt(uint32_t hex, int troop);
int CanSupplyAt(uint32_t hex, int troop);
int CanStoreTroopAt(uint32_t hex, int troop);
int CanOrganiseAt(uint32_t hex, int troop);
int CanTransformTroop(uint32_t hex, int troop);
int CanChangeArmament(uint32_t hex, int troop);
int HasBombLoaded(uint32_t hex, int troop);
int CanOccupyAt(uint32_t hex, int troop);
/// `CanOccupyHex`: the hex holds a building of a camp neither the troop's nor allied with it,
/// and the troop's class may occupy.
int CanOccupyHex(uint32_t hex, int troop);
/// `CanLeaveCarrierHere`: whether the carried troop may leave the carrier at the carrier's hex.
int CanLeaveCarrierHere(int carrierNo, int troopNo);
