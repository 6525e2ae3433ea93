// Services of the view map that the shared rule functions call; each does nothing while the
// view map is closed.
#pragma once

/// `UpdateMapHex`: redraws battle hex (x, y) on the view map and the HQ map.
void UpdateMapHex(int x, int y);

/// Flags of `CenterViewOnHex`.
inline constexpr int kCenterViewForce = 1;  ///< centre even when the hex is already visible

/// `CenterViewOnHex`: brings battle hex (x, y) into the view map (centred with the force flag,
/// else only when it is not visible).
void CenterViewOnHex(int x, int y, int flags);
