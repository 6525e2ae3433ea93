// The weekly turn that follows the automatic resolution, as that resolution calls it.
#pragma once

#include <cstdint>

/// `StartNewWeek`: the weekly turn; 1 when the game goes on, 0 when it has ended (phase 5).
int StartNewWeek();
/// The industry the player's camp spent on reinforcements in the current weekly turn.
int32_t GetWeekReinforcementSpending();
