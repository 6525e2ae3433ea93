// Picking a troop on the battle map as if its hex had been clicked.
#pragma once

/// `SelectTroopByNo`: clicks troop number n's hex and shows the troop in the selected-troop
/// panel; 0 for troop number 0, else 1.
int SelectTroopByNo(int troopNo);
