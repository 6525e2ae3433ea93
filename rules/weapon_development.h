// Weapon development: each camp's list of the unit types it may develop and field.
#pragma once

/// `BuildDevelopList`: fills every camp's list at the start of a new game.
void BuildDevelopList();
