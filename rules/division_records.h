// Small reads of division records shared by the division rules: numbers, areas, targets and
// the two per-area counters kept as divisions move.
#pragma once

#include <cstdint>

#include "data/alliances.h"
#include "data/area_summaries.h"
#include "data/game_block.h"
#include "data/rule_functions.h"
#include "rules/division_targets.h"

/// An area takes fewer divisions than this: orders count the player's standing and heading
/// ones, withdrawals the ones standing there.
inline constexpr int kAreaDivisionLimit = 3;

/// Whether (column, row) lies on the 8 x 8 area grid.
constexpr bool IsAreaCell(int column, int row)
{
    return column >= 0 && column < kAreaColumns && row >= 0 && row < kAreaRows;
}
constexpr int AreaIndexOf(int column, int row) { return column + kAreaColumns * row; }

constexpr bool IsDivisionNo(int number) { return number >= 1 && number <= kDivisionCount; }

/// The division record of number 1..128 in use, or null.
inline Division* DivisionByNo(int number)
{
    if (!Divisions || !IsDivisionNo(number) || Divisions[number - 1].camp == 0) return nullptr;
    return &Divisions[number - 1];
}
/// The division record of index 0..127 in use, or null.
inline Division* DivisionAt(int index) { return DivisionByNo(index + 1); }

/// The area index the division stands in, or -1 off the grid.
inline int DivisionAreaIndex(const Division& d)
{
    return IsAreaCell(d.areaX, d.areaY) ? AreaIndexOf(d.areaX, d.areaY) : -1;
}
/// Whether the division stands on the area grid itself: not carried, not off the map.
inline bool IsDivisionPlaced(const Division& d) { return d.carrier == 0 && DivisionAreaIndex(d) >= 0; }
/// Whether the division's target fields name an area (its target, or its origin after a move).
inline bool HasTargetFields(const Division& d) { return d.goalX != kDivisionHolds && d.goalY != kDivisionHolds; }
/// The area index its target fields name, or -1 when none or off the grid.
inline int DivisionTargetIndex(const Division& d)
{
    return HasTargetFields(d) && IsAreaCell(d.goalX, d.goalY) ? AreaIndexOf(d.goalX, d.goalY) : -1;
}
inline void ClearDivisionTarget(Division& d)
{
    d.goalX = kDivisionHolds;
    d.goalY = kDivisionHolds;
}

/// A counter one lower, never below 0.
inline void DecreaseCounter(uint8_t& counter)
{
    if (counter > 0) --counter;
}
inline void IncreaseCounter(uint8_t& counter)
{
    if (counter < UINT8_MAX) ++counter;
}

/// Whether the division counts in the heading counter of its target: the player's, not
/// carried, heading for an area (not just arrived from one).
inline bool CountsAsHeading(const Division& d)
{
    return d.camp == PlayerCampWork && d.carrier == 0 && !(d.weekFlags & kDivisionMoved) && DivisionTargetIndex(d) >= 0;
}
/// Takes the division out of its target's heading counter when it counts there.
inline void DropHeading(const Division& d)
{
    if (CountsAsHeading(d)) DecreaseCounter(AreaTargetCounts[DivisionTargetIndex(d)]);
}

/// Uncarried divisions of `camp` (0 = every camp) standing in area index `area`.
int CountStandingDivisions(int area, int camp);
/// Uncarried divisions of every camp whose target is area index `area`.
int CountHeadingDivisions(int area);
