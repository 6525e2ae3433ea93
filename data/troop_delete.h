// Deleting a troop with everything it carries.
#pragma once

/// `DeleteTroop`: deletes deployed troop record `troop` (0..859) and every troop it carries, to
/// any depth. Each troop is deleted once, so a cycle in a damaged cargo table ends the walk.
/// Answers the number of troops deleted.
int DeleteTroop(int troop);
