// The move state machine: clicks on the view map (or the computer player's action request)
// pick a troop, choose a destination or target and confirm the command; a move walks the
// route hex by hex and stops at an unseen troop of another camp; the commit charges fuel,
// move points and actions.
#pragma once

#include <cstdint>

#include "data/force_types.h"  // kNoTroop
#include "rules/troop_pick.h"   // SelectTroopByNo

/// The rule that ended a route walk.
enum class WalkStop : uint8_t {
    kArrived,        ///< the troop reached the destination, or there was nothing to walk
    kMapEdge,        ///< the next step would have left the map
    kUnseenOnRoute,  ///< an unseen troop stood on the next hex: the troop stopped before it
    kUnseenBeside,   ///< an unseen troop stood next to the hex entered: the troop stopped there
};

/// What a route walk did, besides moving the troop in the tables.
struct WalkResult {
    int steps = 0;                       ///< hexes walked
    int enemy = kNoTroop;                ///< troop index of the encounter fight; kNoTroop none
    WalkStop stop = WalkStop::kArrived;  ///< why the walk ended
    bool Arrived() const { return stop == WalkStop::kArrived; }
};

/// `OnViewMapHexClick`: a left click on the view map at hex x | y << 16.
int OnViewMapHexClick(uint32_t hex);
/// `OnViewMapClick`: the click on hex (x, y); 1 when it did something.
int OnViewMapClick(int x, int y);
/// `GetClickedTroop`: the troop index on the hex, or 0xFFFF (also when the troop selection
/// popup opens instead).
int GetClickedTroop(int x, int y);
/// `OnTroopHexClick`: pick, else choose the destination, else confirm.
int OnTroopHexClick(uint32_t hex, int troop);

/// `PickMoveTroop`: the first click, on a troop of the acting camp that may act.
int PickMoveTroop(uint32_t hex, int troop);
/// `ChooseDestination`: the second click; `troop` is the troop on that hex.
int ChooseDestination(uint32_t hex, int troop);
/// `ConfirmCommand`: the third click.
int ConfirmCommand(uint32_t hex, int troop);

/// `CommitTroopMove`: charges the command to troop index `troop` and ends it.
void CommitTroopMove(int troop);
/// Forgets the picked troop and the move in progress.
void ClearMoveSelect();
/// `RestoreLiftedTroop`: mode 1 puts back the destination's cell and the troop into the start
/// cell; mode 0 puts back the start cell and the troop's place as it was before the pick.
void RestoreLiftedTroop(int troop, int mode);

/// `WalkRoute`: walks the troop along the route to the command's destination; when an
/// encounter (or the map's edge) cuts the walk, the destination becomes the hex reached and an
/// enemy found starts the encounter fight.
WalkResult WalkRoute();
/// `StartEncounter`: commits the part walked, then the fight in which only `enemy` fires.
void StartEncounter(int troop, int enemy);

/// `IsAcceptableDestination`: whether the picked troop may end a move on the hex.
int IsAcceptableDestination(uint32_t hex);
/// `IsUnseenForeignTroop`: a troop of another camp than the acting one that the acting camp
/// does not see, standing on the map itself.
int IsUnseenForeignTroop(int troop);
