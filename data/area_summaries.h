// Per-area summaries of the world map kept up to date as divisions move: divisions placed in
// each area and the camps that see each area.
#pragma once

/// `CountPlacedDivisions`: rebuilds the count of divisions standing in each area.
void CountPlacedDivisions();
/// `UpdateAreaSight`: rebuilds the set of camps that see each area.
void UpdateAreaSight();
