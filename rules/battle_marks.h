// Shared operations of the tactical battle: the movement and sight marks of the battle map,
// the flanks of a fight, and selecting a troop from a list.
#pragma once

struct RangeGrid;
struct FightSlot;

/// `MarkReachHexes`: display marks from the range grid: 0x80 on reached hexes (only while a
/// troop has just been picked), 0x08 on attackable enemies, 0x04 on organise partners; other
/// marks stay. Nothing while the computer executes.
void MarkReachHexes(const RangeGrid& grid);

/// `ClearMoveMarks`: keeps only marks 0x40, 0x20, 0x10 and 0x01 of every cell.
void ClearMoveMarks();

/// `ShowMoveRange`: `ClearMoveMarks`, then mark 0x04 on every organise partner of the grid.
/// Answers the number of partner hexes marked.
int ShowMoveRange(const RangeGrid& grid);

/// `UpdateSightFlags`: the troops' "look" and the fog mark 0x40 for sight layer 1..4, 0 (all
/// seen) or 255 (sight off; fog marks cleared); then the view map redraws.
void UpdateSightFlags(int layer);

/// `SetFightFlanks`: fills rows 0 (the acting troop) and, unless `headerOnly`, 1 (the target)
/// and 2 and 3 (the troops on the two hexes next to both the acting troop's hex and the
/// target's) of `slots` (24 rows).
void SetFightFlanks(FightSlot* slots, int headerOnly);

/// `SelectTroop`: troop number n chosen from a list: cancels a pending command, then centres
/// the view on the troop and picks it as if its hex had been clicked.
void SelectTroop(int troopNo);
