// Budget and fuel that the camps bring into a battle.
#include "data/alliances.h"
#include "windows/battle_funds.h"

#include "data/game_block.h"
#include "data/rule_functions.h"
#include "shell/command_state.h"

namespace {

constexpr uint8_t kFundsBrought = 1;  ///< BattleCamp::setup: the camp has brought its funds

}  // namespace

void BringCampFunds(int camp, int ask)
{
    if (!IsCampNoValid(camp) || !Camps) return;
    BattleCamp& side = TheBattleRecord.camps[camp - 1];
    if (side.setup == kFundsBrought) return;
    Camp& record = Camps[camp - 1];
    int32_t budget = record.budget / 2;
    int32_t fuel = record.fuel / 2;
    if (camp == PlayerCampWork && ask) ShowBattleFundsDialog(budget, fuel, record.budget, record.fuel);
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
