// Building occupation: the costs of the targets and the orders of one call.
#include "think_fixture.h"

#include "think/block_eval.h"
#include "think/occupation.h"
#include "think/tactical_steps.h"

namespace think_test {
namespace {

using namespace battle_rules_test;

// Checks how a building is rated as a target and which orders ThinkOccupy makes from it.
// RateOccupyCost takes a building index and reads the distance from the move grid, so RangeOf must
// run before it; ThinkOccupy is called without that preparation. A lower cost means a better
// target.
class OccupationTest : public ThinkFixture {
protected:
    static Troop& Infantry(int no, int x, int y) { return PlaceTroop(no, kThinker, kInfantryType, x, y); }
};

// A city costs 10 where the camp has none in the block, 30 where it has one, and 20 in a block the
// camp owns. The distance comes on top, so the first case is 10 + 2 = 12.
TEST_F(OccupationTest, CostsByClassCheaperWhereTheCampHasNoneAndDearerInItsOwnBlock)
{
    struct Case {
        int kind;
        int count;  ///< own building count of the class in the block; -1 none to set
        bool ownBlock;
        int cost;
    } const cases[] = {
        {kCity, -1, false, 10}, {kAirport, -1, false, 10}, {kPort, -1, false, 30},
        {kCity, kCountCities, false, 30}, {kAirport, kCountAirfields, false, 30}, {kPort, kCountPorts, false, 80},
        {kFactory, -1, false, 50}, {kCapital, -1, true, 10}, {kCity, -1, true, 20},
    };
    for (const Case& c : cases) {
        SetUp();
        AddBuilding(1, c.kind, kPlayer, 22, 20);
        BlockEval& b = TheBlockEvaluation.blocks[BlockOfHex(22, 20)];
        if (c.count >= 0) b.buildings[kGroupOwn][c.count] = 1;
        if (c.ownBlock) b.owner = kThinker;
        Infantry(1, 20, 20);
        RangeOf(1);
        EXPECT_EQ(RateOccupyCost(0), c.cost + 2) << c.kind << " the distance 2 added";
    }
    // Kind 0 marks an empty building entry. It gets 999, far above the other costs here.
    Buildings[0].kind = 0;
    EXPECT_EQ(RateOccupyCost(0), 999);
}

TEST_F(OccupationTest, TroopOnABuildingOccupiesInPlaceAndOneActionWalks)
{
    AddBuilding(1, kCity, kPlayer, 20, 20);
    Infantry(1, 20, 20);
    EXPECT_EQ(ThinkOccupy(0), 1);
    EXPECT_EQ(ThinkOrders[0].action, kCmdOccupy);
    EXPECT_EQ(ThinkOrders[0].x, 20);
    EXPECT_EQ(ThinkOrders[0].markActed, 0);

    // With two actions the troop can walk to the city and occupy it in one order. With one it only
    // gets the move to the same hex.
    for (int actions : {2, 1}) {
        SetUp();
        AddBuilding(1, kCity, 0, 22, 20);  // neutral
        Infantry(1, 20, 20).at_mx = uint8_t(actions);
        EXPECT_EQ(ThinkOccupy(0), 1);
        EXPECT_EQ(ThinkOrders[0].action, actions >= 2 ? kCmdOccupy : kCmdMove) << actions;
        EXPECT_EQ(ThinkOrders[0].x, 22);
    }
}

// Both infantry troops could go for the single city, but the first one claims it and the second
// gets no order. The later parts keep the troop and the hex and change only who stands on the city
// or who owns it.
TEST_F(OccupationTest, NoBuildingTwiceAndNoneWithATroopOnIt)
{
    AddBuilding(1, kCity, kPlayer, 22, 20);
    Infantry(1, 20, 20);
    Infantry(2, 20, 22);
    EXPECT_EQ(ThinkOccupy(0), 1);
    EXPECT_EQ(QueuedOrders(), 1);

    SetUp();
    AddBuilding(1, kCity, kPlayer, 22, 20);
    PlaceTroop(3, kPlayer, kTankType, 22, 20);
    Infantry(1, 20, 20);
    EXPECT_EQ(ThinkOccupy(0), 0);
    SetUp();
    AddBuilding(1, kCity, kThinker, 22, 20);
    Infantry(1, 20, 20);
    EXPECT_EQ(ThinkOccupy(0), 0) << "the camp's own building";
}

TEST_F(OccupationTest, LostMembersWaitForSupplyUnlessRefillIsAllowed)
{
    for (int mayRefill : {0, 1}) {
        SetUp();
        AddBuilding(1, kCity, kPlayer, 22, 20);
        Infantry(1, 20, 20).unum = 2;
        // Ample money, so a refused refill cannot be blamed on the budget.
        TheBattleRecord.camps[kThinker - 1].budget = 100000;
        // The flag serves as the expected count too: 0 gives no order, 1 gives one.
        EXPECT_EQ(ThinkOccupy(mayRefill), mayRefill) << mayRefill;
    }
}

}  // namespace
}  // namespace think_test
