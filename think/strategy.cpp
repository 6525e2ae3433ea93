// The strategic plan as the phase flow calls it.
#include "think/strategy.h"

#include "think/strategy_plan.h"

namespace {

void (*strategyHandler)(int) = nullptr;

}  // namespace

void SetThinkStrategyHandler(void (*handler)(int camp)) { strategyHandler = handler; }

void ThinkStrategy(int camp)
{
    if (strategyHandler) {
        strategyHandler(camp);
        return;
    }
    RunStrategyPlan(camp);
}

// Nothing is left to do once every camp has planned.
void EndCampStrategy(int) {}
