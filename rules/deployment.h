// Deployment: the entry regions of the battle map, the list of the current wave, the marking
// of allowed hexes, placing and lifting a troop by hand, automatic placement and loading into
// transports.
#pragma once

#include <cstdint>

#include "data/battle_types.h"
#include "display/battle_displays.h"  // HexRect

inline constexpr int kDeployListMax = 256;       ///< troops of one wave
inline constexpr int kDeployDivisionsMax = 32;   ///< divisions of one wave
inline constexpr int kEntryVisibleOnly = 0x10;   ///< entry-code bit: only the part in view
inline constexpr int kEntryCodeMask = 0x0F;
inline constexpr uint32_t kDeployMark = CellMarkBits(kMarkReach);  ///< battle-map cell: the troop may drop here
inline constexpr int kNoPlaceScore = 99;         ///< a best score this high places nothing

/// One division of the wave.
struct DeployDivision {
    uint8_t division = 0;   ///< division number
    int8_t entryCode = 0;   ///< keypad code of its entry side
};

/// `DeployState`: the deployment list of the current wave.
struct DeployState {
    uint8_t camp = 0;
    int32_t count = 0;       ///< listed troops
    int32_t current = 0;     ///< troop number of the current entry; 0 none
    int32_t remaining = 0;   ///< listed troops not on the map
    uint16_t troops[kDeployListMax] = {};
    int32_t divisionCount = 0;
    DeployDivision divisions[kDeployDivisionsMax];
};

/// The list of the current wave.
const DeployState& GetDeployState();

/// The entry region of keypad code `code` (low four bits), cut to the view with bit 0x10.
HexRect GetEntryRegion(int code);
/// The facing given to a troop placed at (x, y).
int GetDeployFacing(int x, int y);

/// `BuildDeployList`: lists the troops of `camp` arriving this turn; without `force` only at
/// turn 0. Answers the number listed.
int BuildDeployList(int camp, int force);
/// `RecountRemaining`: counts the listed troops not on the map and keeps that as the remaining
/// count; answers it.
int RecountRemaining();
/// `EntryCodeOfDivision`: the entry code of division number `division` among the wave's
/// divisions; 0 when it is not among them.
int EntryCodeOfDivision(int division);
/// `SelectDeployEntry`: troop number of entry `index`, which becomes the current entry.
int SelectDeployEntry(int index);
/// `MarkDeployHexes`: marks the hexes of the entry region where troop index `troop` may be
/// dropped; answers how many.
int MarkDeployHexes(int troop, int code);
/// `MarkDeployHexesForCurrent`: the marks of the current entry, in view.
int MarkDeployHexesForCurrent();
/// `ClearDeployMarks`: clears every deploy mark, or with `visibleOnly` those in view.
void ClearDeployMarks(int visibleOnly);
/// `DropTroopOnHex`: a troop number dropped from the deployment window; 1 only when it was
/// placed or loaded.
int DropTroopOnHex(int x, int y, int troopNo);
/// `PlaceTroopOnHex`: stands troop index `troop` on (x, y) ready for the next turn; 1 when placed.
int PlaceTroopOnHex(int troop, int x, int y);
/// `UndeployTroop`: lifts troop index `troop` off the map, out of its garrison or carrier.
void UndeployTroop(int troop);
/// `RecallDeployEntry`: lifts entry `index` off the map; 1 when nothing was lifted.
int RecallDeployEntry(int index);
/// `RecallAllDeployed`: lifts every listed troop of the list's camp; 0 when none stood anywhere.
int RecallAllDeployed();
/// `HasUndeployedTroops`: 1 when a listed troop is not on the map.
int HasUndeployedTroops();
/// `TransformDeployEntry`: transforms entry `index`; 1 when it had a target and changed.
int TransformDeployEntry(int index);
/// `CountDeployableTroops`: places every division of the list's camp arriving this turn; answers
/// (and keeps as the remaining count) the troops left unplaced.
int CountDeployableTroops();
/// `AutoDeployOtherCamps`: places every division of the other camps arriving this turn.
void AutoDeployOtherCamps();
/// `AutoDeployDivision`: places division number `division` at its entry code; answers the
/// troops left unplaced.
int AutoDeployDivision(int division, int code);
/// `AutoPlaceTroop`: troop index `troop` on the best-scored free hex of the region; 1 when placed.
int AutoPlaceTroop(int troop, int code);
/// `LoadIntoTransportInRegion`: troop index `troop` into the first fitting transport standing in
/// the region; 1 when loaded.
int LoadIntoTransportInRegion(int troop, int code);
/// `RefreshDeployCounts`: sight rebuilt; commanders of the arriving divisions count a battle.
void RefreshDeployCounts();
/// `IsDivisionDeployed`: 1 when a troop of division index `division` (0-based) stands on the map.
int IsDivisionDeployed(int division);
