// Division withdrawal from a battle: to the area a division came from or to a neighbour, and
// the automatic withdrawal of weak computer camps.
#pragma once

#include <cstdint>

#include "data/campaign_types.h"

/// `CanWithdrawDivision`: 1 when division index `division` has an open route and every troop
/// of it on the map can be taken off.
int CanWithdrawDivision(int division);
/// `WithdrawDivision`: division index `division` takes its first open route (origin, then
/// neighbour) and its troops leave the map; 1 done, 0 no route.
int WithdrawDivision(int division);
/// `WithdrawCarriedDivision`: a carried division index `division` takes its carrier's area and
/// target fields, its troops leave the map and its entry the battle.
void WithdrawCarriedDivision(int division);
/// `WithdrawToOrigin`: division index `division` withdraws to the area it came from; 1 done.
int WithdrawToOrigin(int division);
/// `WithdrawToNeighbour`: division index `division` withdraws to the best neighbour; 1 done.
int WithdrawToNeighbour(int division);
int CanWithdrawToOrigin(int division);
int CanWithdrawToNeighbour(int division);

/// `RemoveTroopFromMap`: takes troop index `troop` off the battle map to hex (0, 0); 1 done.
int RemoveTroopFromMap(int troop);
/// `CanRemoveTroopFromMap`: 1 when the record is free or the troop belongs to a division.
int CanRemoveTroopFromMap(int troop);

/// `AutoWithdrawWeakCamps`: withdraws the computer camps too weak to fight on; answers the
/// number of divisions withdrawn.
int AutoWithdrawWeakCamps();
/// `WithdrawCampFromBattle`: withdraws every arrived division of `camp`; answers how many.
int WithdrawCampFromBattle(int camp);
/// `SumSideStrength`: per camp (c at c - 1) its strength and, in `sides`, that plus its allies';
/// answers the largest side strength.
int32_t SumSideStrength(int32_t sides[kCampCount], int32_t camps[kCampCount]);
/// `SumDivisionFuel`: fuel and full fuel of division number `division`'s troops on the map.
void SumDivisionFuel(int division, int32_t& fuel, int32_t& fullFuel);
/// `CountCampAirports`: battle buildings of the airport class owned by `camp`.
int CountCampAirports(int camp);
