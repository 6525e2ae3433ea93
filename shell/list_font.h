// The table windows' text size ("FontMode" 0 small, 1 medium, 2 large) and its character cell.
#pragma once

/// `SetListCharCell`: `CharCell` from "FontMode" (0 → 6 × 16, 1 → 7 × 18, 2 → 8 × 20); any
/// other mode leaves it unchanged.
void SetListCharCell();

/// `ChangeListFont`: closes the open table windows (and the deployment window), switches the
/// text size to `mode` and reopens them in the new cell.
void ChangeListFont(int mode);
