// The attack plan of a camp's battle turn: the enemies the camp sees paired with the troops
// that may still act, each pair attacked from the neighbouring hex that pays best.
#pragma once

/// `CountFreeNeighbours`: neighbours of (x, y) on the map, free of troops and reached in the
/// range grid.
int CountFreeNeighbours(int x, int y);
/// `FindBestAttackHex`: the value of the best hex next to `target` for `attacker` to attack
/// from (0 or less: none), with its hex, overshoot and the return fire expected there. Needs the
/// attacker's range in the grid and `ThinkRefuelCheck` set for it.
int FindBestAttackHex(int attacker, int target, int& x, int& y, int& overshoot, int& returnFire);
/// The refuel check of a move: for an aircraft or helicopter short of fuel (rate at most 50, or
/// fuel at most 20 above its move points) with a refuel point in reach, `ThinkRefuelCheck` :=
/// its class + 1; 0 otherwise.
void PrepareThinkRefuelCheck(int troop);
