// Headless computer-run loop: it steps until the run ends.
#include "think/run_window.h"

#include "headless/run_window.h"
#include "rules/battle_turns.h"

namespace {

int quitAfter = -1;

}  // namespace

void headless::QuitThinkRunAfter(int steps) { quitAfter = steps; }

int PumpThinkMessages()
{
    // Nothing can lift a pause without a user, so a paused run ends the loop as a quit does.
    for (int steps = 0; !IsThinkPaused(); ++steps) {
        if (steps == quitAfter) break;
        if (StepThinkRun()) break;
    }
    quitAfter = -1;
    return 1;
}
