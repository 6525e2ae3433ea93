// Division upkeep on the world map: destroying a division with its troops.
#pragma once

/// `SyncCarriedDivisions`: every carried division takes its carrier's area (and its target when
/// that differs) and the moved flag, through chains of carriers.
void SyncCarriedDivisions();
/// `DestroyDivision`: removes division record `division` (0..127), its troops and its links to
/// carried and carrying divisions and to the battle record. Nothing for a free record.
void DestroyDivision(int division);
