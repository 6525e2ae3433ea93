// Headless dialog 102: recorded; the budget and the fuel typed are the next two answers of the
// queue, checked by OK's rule as the dialog checks them (an empty queue keeps the offer).
#include "windows/battle_funds.h"

#include <string>

#include "headless/recorder.h"

using headless::UiRecorder;

int ShowBattleFundsDialog(int32_t& budget, int32_t& fuel, int32_t maxBudget, int32_t maxFuel)
{
    UiRecorder().Record("ShowBattleFundsDialog: " + std::to_string(budget) + "/" + std::to_string(maxBudget) +
                        "," + std::to_string(fuel) + "/" + std::to_string(maxFuel));
    FundsRecord record{budget, fuel, maxBudget, maxFuel};
    while (!UiRecorder().answers.empty()) {
        const int typedBudget = UiRecorder().NextAnswer(budget);
        const int typedFuel = UiRecorder().NextAnswer(fuel);
        const int refused = AcceptFunds(record, std::to_string(typedBudget), std::to_string(typedFuel));
        if (refused == 0)
            break;
        UiRecorder().Record(std::string("MessageBox: ") + kFundsInputErrorCaption + ": " + FundsOverText(refused));
    }
    budget = record.budget;
    fuel = record.fuel;
    return 1;
}
