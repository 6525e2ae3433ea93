// Fixture of the computer player's tactical tests: the battle fixture's tables and master data,
// the player's camp 1 and camp 2 thinking, and the computer player's work state reset.
#pragma once

#include "battle_fixture.h"

#include "data/alliances.h"
#include "rules/movement_range.h"
#include "think/order_queue.h"
#include "think/tactics_driver.h"

namespace think_test {

inline constexpr int kPlayer = 1;
inline constexpr int kThinker = 2;

class ThinkFixture : public battle_rules_test::BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        PlayerCampWork = kPlayer;
        TheGameState.playerCamp = kPlayer;
        TheGameState.actingCamp = kThinker;  // as during a computer run
        TheTacticsDriver.camp = kThinker;
        TheTacticsDriver.campIndex = kThinker - 1;
    }

    /// The orders in the queue.
    static int QueuedOrders()
    {
        int n = 0;
        while (n < kThinkOrderCount && ThinkOrders[n].troop != 0) ++n;
        return n;
    }

    /// The range of troop number `no` from its hex as the order queue computes it.
    static void RangeOf(int no, int limit = 20)
    {
        const Troop& t = Troops[no - 1];
        CalcMoveRangeFrom(t.x, t.y, no - 1, kOwnMoveType, limit);
    }
};

}  // namespace think_test
