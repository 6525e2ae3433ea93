// Services of the view map that the shared rule functions call; each does nothing while the
// view map is closed.
#pragma once

#include "display/view_geometry.h"

/// `UpdateMapHex`: redraws battle hex (x, y) on the view map and the HQ map.
void UpdateMapHex(int x, int y);

/// Flags of `CenterViewOnHex`.
inline constexpr int kCenterViewForce = 1;  ///< centre even when the hex is already visible

/// `CenterViewOnHex`: brings battle hex (x, y) into the view map (centred with the force flag,
/// else only when it is not visible).
void CenterViewOnHex(int x, int y, int flags);

/// `GetViewVisibleCounts`: the hex columns and rows the view map shows; 0, 0 while it is closed.
ViewCounts GetViewVisibleCounts();
/// `MoveViewOriginNow`: puts the view map's origin at battle hex (x, y) and paints it at once.
void MoveViewOriginNow(int x, int y);

/// `WaitMs`: the one wait of the game: keeps the windows painted, without user input, for `ms`
/// milliseconds; answers the tick count reached.
unsigned WaitMs(int ms);

/// `GetViewHexSize`: the view map's size index 0..4; 0 while it is closed.
int GetViewHexSize();

/// `GetViewHexPoint`: where battle hex (x, y) lies, packed y << 16 | x: in the client area, or
/// with flag 2 on the screen; flag 1 asks for the cell's centre. 0 when it is out of view or
/// the view map is closed.
unsigned GetViewHexPoint(int x, int y, int flags);

inline constexpr int kWeaponNameBuffer = 17;  ///< 16 name bytes and a terminating zero

/// `GetWeaponName`: the 16 name bytes of weapon `weapon` and a zero at byte 16; an empty name
/// for a weapon past the table.
void GetWeaponName(int weapon, char* buffer);
