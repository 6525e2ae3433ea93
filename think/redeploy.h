// Redeployment of the troops that carry others by air and by sea: towards the fighting with
// ground troops aboard, to the coast of a landing sector, or back to a safe base.
#pragma once

/// `GetTroopClassBit`: 1 air, 2 helicopter, 4 ground, 8 sea by the troop's target class; else 0.
int GetTroopClassBit(int troop);
/// `ThinkLandingMove`: towards the nearest coast hex of a landing sector in the troop's sea
/// region (building hexes only with `buildingsOnly`); holds a troop already in one.
int ThinkLandingMove(int troop, int ownSectors, int enemySectors, int buildingsOnly);
/// `ThinkAirliftMove`: to an airport (any building with `anyBuilding`) in the nearest block of
/// the front or of support that has one.
int ThinkAirliftMove(int troop, int anyBuilding);
/// `ThinkAirBaseMove`, `ThinkNavalBaseMove`: to the safest own base in the own sectors; holds a
/// troop already on one in a quiet block.
int ThinkAirBaseMove(int troop, int ownSectors);
int ThinkNavalBaseMove(int troop, int ownSectors);
