// Troop and division strength.
#pragma once

/// `GetTroopPower`: strength of troop record `troop` (0..859) times its class's strength factor.
int GetTroopPower(int troop);
/// `GetDivisionPower`: the summed power of the troops of division record `division` (0..127).
int GetDivisionPower(int division);
/// `UpdateDivisionPower`: stores every division's power in its strength field.
void UpdateDivisionPower();
