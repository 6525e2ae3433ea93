// Small tests and counts over the division table that the strategic plan's steps share.
// All division arguments are record indexes 0..127.
#pragma once

#include <cstdint>

#include "data/force_types.h"

/// `CountAllDivisionsInArea`: uncarried divisions of every camp standing in the area.
int CountAllDivisionsInArea(int area);
/// `CountDivisionsAtArea`: the camp's uncarried divisions standing in the area plus those
/// heading for it (one division may count twice).
int CountDivisionsAtArea(int camp, int area);
/// `CountDivisionsHeadingTo`: the camp's uncarried divisions whose target is the area.
int CountDivisionsHeadingTo(int camp, int area);
/// `IsDivisionIdle`: the camp's, of `type` (-1 any), not carried and without a target.
int IsDivisionIdle(int division, int camp, int type);
/// `CountDivisionTroops`: the occupied troop slots.
int CountDivisionTroops(const uint16_t troops[kDivisionTroops]);
/// `CountDivisionMarks`: the troop classes of the division's occupied slots into `counts`.
void CountDivisionMarks(const Division& division, int counts[64]);
/// `IsTransportDivision`: a navy division whose troops are all transport ships (may draw).
int IsTransportDivision(int division);
int IsCarryingDivisions(int division);
int AreLoadedTogether(int a, int b);
int CampHasTransport(int camp);
/// `HasHangarTroops`: one of its troops' unit types carries divisions' troops.
int HasHangarTroops(int division);
/// `CountHangarSlotsFor`: the unit type's carrier-slot kinds sharing a bit with `mask`.
int CountHangarSlotsFor(int unitType, int mask);
/// `HasHangarRoomFor`: room left in the division's hangars for a division of type 3 or 4.
int HasHangarRoomFor(int camp, int division, int type);
/// `IsLandGroupConquered`: the land group of the division's area (the capital's for -1) holds
/// only the camp's areas.
int IsLandGroupConquered(int camp, int division);
int HasOverseasRival(int camp);
int HasLandRival(int camp);
/// `CanLoadDivisionIfMet`: whether the cargo could board the carrier were it in the cargo's area.
int CanLoadDivisionIfMet(int cargo, int carrier);
