// Headless dialog 102: recorded; the offered amounts are accepted.
#include "windows/battle_funds.h"

#include <string>

#include "headless/recorder.h"

int ShowBattleFundsDialog(int32_t& budget, int32_t& fuel, int32_t maxBudget, int32_t maxFuel)
{
    headless::UiRecorder().Record("ShowBattleFundsDialog: " + std::to_string(budget) + "/" +
                                  std::to_string(maxBudget) + "," + std::to_string(fuel) + "/" +
                                  std::to_string(maxFuel));
    return 1;
}
