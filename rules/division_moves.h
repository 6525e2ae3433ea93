// Division moves on the world map and the upkeep of divisions: carried divisions kept with
// their carriers, and destroying a division with its troops.
#pragma once

/// `ResolveDivisionMoves`: carries out every division's move and marks the contested areas;
/// may end the game (phase 5).
void ResolveDivisionMoves();
/// `SyncCarriedDivisions`: every carried division takes its carrier's area (and its target when
/// that differs) and the moved flag, through chains of carriers.
void SyncCarriedDivisions();
/// `DestroyDivision`: removes division record `division` (0..127), its troops and its links to
/// carried and carrying divisions and to the battle record. Nothing for a free record.
void DestroyDivision(int division);
