// The computer run's message loop, beside its status window: services of the computer
// player's windows.
#pragma once

#include "think/think_window.h"

/// `PumpThinkMessages`: runs the computer run to its end, one step whenever the program is idle
/// and the run is not paused; a quit ends it at once. Answers 1.
int PumpThinkMessages();
