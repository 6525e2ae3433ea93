// Fire from where the troops stand: one area-fire shot at the densest enemy group, else direct
// fire at range, the targets with the fewest shooters first.
#pragma once

/// `RateFireTarget`: the area-fire score of the best target of troop index `troop`'s `slot`
/// (0 or less: none worth it); `target` gets its troop index only when one was taken.
int RateFireTarget(int troop, int slot, int& target);
