// The automatic resolution of the contested areas left at the end of the execution phase, and
// the camps of the current battle.
#pragma once

inline constexpr int kBattleCampDefender = 1;  ///< GetBattleCampSet: the defending camp

/// `GetBattleCampSet`: mode 1 the last camp whose battle role is defender (0 none); any other
/// mode the bit set of the camps taking part (bit camp - 1).
int GetBattleCampSet(int mode);
/// `RunAreaProcessing`: resolves every contested area and starts the new week (phase 1), or
/// ends the game (phase 5).
void RunAreaProcessing();
