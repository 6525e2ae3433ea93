// The strategic plan (stand-in until the computer player's strategy is built).
#include "think/strategy.h"

namespace {

void (*strategyHandler)(int) = nullptr;

}  // namespace

void SetThinkStrategyHandler(void (*handler)(int camp)) { strategyHandler = handler; }

// Stand-in: the plan gives no orders unless a test has set one.
void ThinkStrategy(int camp)
{
    if (strategyHandler) strategyHandler(camp);
}

void EndCampStrategy(int) {}
