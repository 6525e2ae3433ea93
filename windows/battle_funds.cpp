// Budget and fuel that the camps bring into a battle, and the rules of dialog 102.
#include "data/alliances.h"
#include "windows/battle_funds.h"

#include <algorithm>
#include <cstdio>

#include "data/game_block.h"
#include "data/rule_functions.h"
#include "shell/command_state.h"

namespace {

constexpr uint8_t kFundsBrought = 1;  ///< BattleCamp::setup: the camp has brought its funds

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string FundsAmountText(int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%6d", int(value));
    return text;
}

int32_t ReadDlgAmount(std::string_view text, int32_t maximum)
{
    text = text.substr(0, kFundsAmountChars);
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    int32_t amount = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        amount = amount * 10 + (text[at] - '0');
    return amount > maximum ? kAmountRefused : amount;
}

const char* FundsOverText(int editId)
{
    return editId == kFundsBudgetId ? "予算がオーバーしています。" : "燃料がオーバーしています。";
}

int AcceptFunds(FundsRecord& record, std::string_view budgetText, std::string_view fuelText)
{
    const int32_t budget = ReadDlgAmount(budgetText, record.maxBudget);
    if (budget == kAmountRefused)
        return kFundsBudgetId;
    const int32_t fuel = ReadDlgAmount(fuelText, record.maxFuel);
    if (fuel == kAmountRefused)
        return kFundsFuelId;
    record.budget = budget;
    record.fuel = fuel;
    return 0;
}

void BringCampFunds(int camp, int ask)
{
    if (!IsCampNoValid(camp) || !Camps) return;
    BattleCamp& side = TheBattleRecord.camps[camp - 1];
    if (side.setup == kFundsBrought) return;
    Camp& record = Camps[camp - 1];
    // A camp in debt brings nothing of it: a negative maximum would refuse every amount, and
    // the dialog has no way out but OK.
    const int32_t wholeBudget = std::max(record.budget, int32_t(0));
    const int32_t wholeFuel = std::max(record.fuel, int32_t(0));
    int32_t budget = wholeBudget / 2;
    int32_t fuel = wholeFuel / 2;
    if (camp == PlayerCampWork && ask) ShowBattleFundsDialog(budget, fuel, wholeBudget, wholeFuel);
    record.budget -= budget;
    record.fuel -= fuel;
    side.budget = budget;
    side.fuel = fuel;
    side.setup = kFundsBrought;
}

void BringFundsToBattle(int ask)
{
    for (int camp = 1; camp <= kCampCount; ++camp)
        if (TheBattleRecord.camps[camp - 1].role != kRoleNone) BringCampFunds(camp, ask);
    ShowFundsStatus();
}
