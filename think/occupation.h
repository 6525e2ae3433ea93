// Building occupation: troops that may occupy sent to the enemy and neutral buildings.
#pragma once

/// `RateOccupyCost`: the cost of going to occupy battle building index `building` for the troop
/// whose range the grid holds; 999 for an entry that is no building.
int RateOccupyCost(int building);
