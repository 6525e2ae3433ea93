// Fixture of the tests of battle turns, the winner of a battle and the phase flow: the battle
// fixture's tables and master data, named camps, divisions with participant entries, and every
// piece of run and window-set state reset.
#pragma once

#include <string>
#include <vector>

#include "battle_fixture.h"

#include "rules/battle_turns.h"
#include "rules/phase_flow.h"
#include "shell/notify.h"
#include "think/strategy.h"
#include "think/order_queue.h"
#include "think/tactics_driver.h"

namespace campaign_test {

inline constexpr int kBattleArea = 27;  ///< column 3, row 3

struct ScriptedOrder {
    int camp;
    ThinkOrder order;
};

inline std::vector<ScriptedOrder>& ScriptedOrders()
{
    static std::vector<ScriptedOrder> orders;
    return orders;
}

/// Step routine that queues the thinking camp's scripted orders.
inline int QueueScriptedOrders()
{
    int queued = 0;
    auto& orders = ScriptedOrders();
    for (auto it = orders.begin(); it != orders.end();) {
        if (it->camp != TheTacticsDriver.camp) {
            ++it;
            continue;
        }
        const ThinkOrder& o = it->order;
        queued += AddThinkOrder(o.troop, o.action, o.weaponSlot, o.target, o.x, o.y, o.markActed);
        it = orders.erase(it);
    }
    return queued;
}

class CampaignFixture : public battle_rules_test::BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        ResetBattleTurnState();
        ResetPhaseFlowState();
        ScriptedOrders().clear();
        SetThinkStrategyHandler(nullptr);
        FrameCloseHQMap();
        for (int c = 1; c <= kCampCount; ++c) {
            const std::string name = "C" + std::to_string(c);
            std::memcpy(Camps[c - 1].name, name.c_str(), name.size() + 1);
        }
        TheBattleRecord.area = kBattleArea;
        TheBattleRecord.turnLimit = kDefaultTurnLimit;
        headless::UiRecorder().Clear();
    }

    static void SetPlayer(int camp)
    {
        PlayerCampWork = uint8_t(camp);
        TheGameState.playerCamp = uint8_t(camp);
    }

    static void SetRoles(std::initializer_list<int> camps, int role = kRoleAttacker)
    {
        for (int camp : camps) TheBattleRecord.camps[camp - 1].role = int8_t(role);
    }

    /// Division `no` of the camp standing in area (x, y), with participant entry `entry`.
    static Division& AddDivision(int no, int camp, int entry, int arrival = 0, int x = kBattleArea % 8,
                                 int y = kBattleArea / 8)
    {
        Division& d = Divisions[no - 1];
        d = {};
        d.camp = uint8_t(camp);
        d.areaX = int8_t(x);
        d.areaY = int8_t(y);
        d.goalX = d.goalY = kDivisionHolds;
        const std::string name = "D" + std::to_string(no);
        std::memcpy(d.name, name.c_str(), name.size() + 1);
        if (entry >= 0) {
            BattleParticipant& p = TheBattleRecord.participants[entry];
            p = {};
            p.camp = uint8_t(camp);
            p.division = uint8_t(no);
            p.side = 5;
            p.arrivalTurn = int8_t(arrival);
        }
        return d;
    }

    /// Troop `no` of division `division` standing on (x, y).
    static Troop& FieldTroop(int no, int camp, int division, int x, int y, int unitType = battle_rules_test::kTankType)
    {
        Troop& t = PlaceTroop(no, camp, unitType, x, y);
        t.division = uint8_t(division);
        for (uint16_t& slot : Divisions[division - 1].troops)
            if (slot == 0) {
                slot = uint16_t(no);
                break;
            }
        return t;
    }

    /// Camps 1 and 2 take part, each with division 1 or 2 standing in the battle area.
    static void OneDivisionEach()
    {
        SetRoles({1, 2});
        AddDivision(1, 1, 0);
        AddDivision(2, 2, 1);
    }

    static void GiveCapital(int camp, int area)
    {
        Camps[camp - 1].capitalArea = uint8_t(area + 1);
        Areas[area].capitalOf = uint8_t(camp);
    }

    /// The battle area is `camp`'s capital, owned by it and contested.
    static void BattleAtCapitalOf(int camp)
    {
        GiveCapital(camp, kBattleArea);
        Areas[kBattleArea].owner = uint8_t(camp);
        Areas[kBattleArea].flags = kAreaContested | kAreaCapital;
    }

    /// An order that camp `camp`'s plan queues at its first step, once: a test's way of moving a
    /// computer camp without the planning steps.
    static void ScriptOrder(int camp, int troopNo, int action, int x, int y)
    {
        ScriptedOrders().push_back({camp, ThinkOrder{uint16_t(troopNo), uint8_t(action), 0, uint8_t(x), uint8_t(y), 0, 0}});
        SetTacticsStepRoutine(1, QueueScriptedOrders);
    }

    /// Camp 1 (the player, its capital in area 0) attacks camp 2's capital area with division 1;
    /// division 2 defends. Both camps have budget and fuel to bring in.
    static void CapitalBattle(int turnLimit)
    {
        SetPlayer(1);
        GiveCapital(1, 0);
        BattleAtCapitalOf(2);
        for (int camp : {1, 2}) {
            Camps[camp - 1].budget = 1000;
            Camps[camp - 1].fuel = 500;
        }
        SetRoles({1});
        SetRoles({2}, kRoleDefender);
        TheBattleRecord.turnLimit = uint8_t(turnLimit);
        AddDivision(1, 1, 0);
        AddDivision(2, 2, 1);
    }

    static bool Saw(const std::string& prefix) { return headless::UiRecorder().Saw(prefix); }
};

}  // namespace campaign_test
