// The registered calls of the game data into the layers above it.
#include "data/layer_hooks.h"

namespace {

// Plain pointers, zero before any initialiser runs, so registering from another file's
// initialiser is safe in any order.
AfterLoadHook afterLoad[int(AfterLoadStep::kCount)] = {};
HexWeatherHook hexWeather = nullptr;

bool IsStep(AfterLoadStep step) { return int(step) >= 0 && step < AfterLoadStep::kCount; }

}  // namespace

bool SetAfterLoadHook(AfterLoadStep step, AfterLoadHook hook)
{
    if (IsStep(step))
        afterLoad[int(step)] = hook;
    return true;
}

void RunAfterLoad(AfterLoadStep step)
{
    if (IsStep(step) && afterLoad[int(step)])
        afterLoad[int(step)]();
}

bool SetHexWeatherHook(HexWeatherHook hook)
{
    hexWeather = hook;
    return true;
}

int HexWeatherOf(int x, int y) { return hexWeather ? hexWeather(x, y) : 0; }
