// The computer player's order queue: orders taken one at a time into the action request, and
// dropped when they can no longer be carried out.
#include "think_fixture.h"

#include "rules/troop_command.h"

namespace think_test {
namespace {

using namespace battle_rules_test;

// Follows orders from AddThinkOrder through the queue to ExecThinkOrder, which takes the front
// order and either fills TheActionRequest or drops it. AddThinkOrder does not check whether an
// order can be carried out; that happens when the order is taken, since the battlefield may have
// changed by then. A count of tries for each troop limits how many orders it is handed. The tests
// read the result code, the request, the troop's flags and the move grid.
class OrderQueueTest : public ThinkFixture {};

TEST_F(OrderQueueTest, QueueTakesFortyOrdersInOrderAndHandsThemOutFromTheFront)
{
    for (int i = 0; i < kThinkOrderCount; ++i) EXPECT_EQ(AddThinkOrder(i + 1, kCmdMove, 0, 0, i, 0, 0), 1);
    EXPECT_EQ(AddThinkOrder(99, kCmdMove, 0, 0, 0, 0, 0), 0) << "a full queue loses the order";
    EXPECT_EQ(ThinkOrders[kThinkOrderCount - 1].troop, kThinkOrderCount);
    // The remaining orders move up one place, so troop 2 comes to the front and the last slot
    // becomes empty, shown by troop 0.
    ExecThinkOrder();  // troop 1 does not exist: dropped, yet taken from the front
    EXPECT_EQ(ThinkOrders[0].troop, 2);
    EXPECT_EQ(ThinkOrders[kThinkOrderCount - 1].troop, 0);
}

// The first four orders are handed out and the fifth is dropped and marks the troop acted. Further
// orders are dropped as well, and the tenth sets its actions to 0. Each order is taken before the
// next is added, so the count cannot come from the queue's contents.
TEST_F(OrderQueueTest, FifthOrderOfAPlanMarksTheTroopActedAndTheTenthTakesItsActions)
{
    Troop& t = PlaceTroop(1, kThinker, kTankType, 10, 10);
    std::vector<int> results;
    for (int i = 0; i < 10; ++i) {
        AddThinkOrder(1, kCmdFire, 0, 0, 10, 10, 0);
        results.push_back(ExecThinkOrder());
        if (i == 8) {
            EXPECT_EQ(t.at_mx, 2) << "actions stay up to the ninth";
        }
    }
    const std::vector<int> expected = {1, 1, 1, 1, 2, 2, 2, 2, 2, 2};
    EXPECT_EQ(results, expected);
    EXPECT_NE(t.flag & kTroopActed, 0);
    EXPECT_EQ(t.at_mx, 0);
    EXPECT_EQ(TheActionRequest.troop, kNoTroop) << "a dropped order leaves no troop";
}

TEST_F(OrderQueueTest, TriesStopCountingSoATroopWithManyOrdersStaysStopped)
{
    PlaceTroop(1, kThinker, kTankType, 10, 10);
    int last = 0;
    // 300 tries are more than a byte can count. If such a count wrapped round to 0, orders after
    // the 256th would be handed out again.
    for (int i = 0; i < 300; ++i) {
        AddThinkOrder(1, kCmdFire, 0, 0, 10, 10, 0);
        last = ExecThinkOrder();
        ASSERT_TRUE(i < 4 || last == kOrderDropped) << "order " << i + 1;
    }
    EXPECT_EQ(last, kOrderDropped);
}

TEST_F(OrderQueueTest, AttackOrdersThatCannotBeFiredAnyMoreAreDropped)
{
    struct Case {
        const char* name;
        void (*spoil)(Troop& shooter, Troop& target);
    };
    const Case cases[] = {
        {"target gone", [](Troop&, Troop& target) { target.camp = 0; }},
        {"slot empty", [](Troop& shooter, Troop&) { shooter.b[0] = 0; }},
        {"too dear", [](Troop&, Troop&) { Type(kTankType).slots[0].apCost = 3; }},
    };
    for (const Case& c : cases) {
        SetUp();
        Troop& shooter = PlaceTroop(1, kThinker, kTankType, 10, 10);
        Troop& target = PlaceTroop(2, kPlayer, kTankType, 11, 10);
        // The state is spoiled before the order is added, and the order still gets into the queue;
        // only ExecThinkOrder refuses it.
        c.spoil(shooter, target);
        AddThinkOrder(1, kCmdAttack, 0, 1, 10, 10, 0);
        EXPECT_EQ(ExecThinkOrder(), kOrderDropped) << c.name;
        EXPECT_EQ(TheActionRequest.action, kThinkNoAction) << c.name;
        EXPECT_EQ(ThinkOrders[0].troop, 0) << c.name;
    }
}

TEST_F(OrderQueueTest, FireAtTheOwnHexIsHandedOutUnchanged)
{
    PlaceTroop(1, kThinker, kTankType, 10, 10);
    PlaceTroop(2, kPlayer, kTankType, 12, 10);
    AddThinkOrder(1, kCmdFire, 0, 1, 10, 10, 1);
    ASSERT_EQ(ExecThinkOrder(), kOrderReady);
    const ActionRequest& r = TheActionRequest;
    // The order carries troop number 1, the request the index 0.
    EXPECT_EQ(r.troop, 0);
    EXPECT_EQ(r.action, kCmdFire);
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.y, 10);
    EXPECT_EQ(r.targetTroop, 1);
    EXPECT_EQ(TheTroopCommand.troop, kNoTroop) << "the troop command is cleared";
    // The grid has been computed from the troop's hex even though it does not move, so its origin
    // has distance 0.
    EXPECT_EQ(GetMoveGrid()->At(10, 10).distance, 0);
    EXPECT_NE(Troops[0].flag & kTroopActed, 0) << "the order marks its troop acted";
}

// The hex beside the target is 19 columns away and the tank has 6 move points. Instead of being
// dropped, the attack is turned into a move that goes as far along the way as it can, to column 10
// + 6 = 16.
TEST_F(OrderQueueTest, AttackOutOfReachBecomesAMoveToTheApproachHex)
{
    PlaceTroop(1, kThinker, kTankType, 10, 10);
    PlaceTroop(2, kPlayer, kTankType, 30, 10);
    AddThinkOrder(1, kCmdAttack, 0, 1, 29, 10, 0);
    ASSERT_EQ(ExecThinkOrder(), kOrderReady);
    const ActionRequest& r = TheActionRequest;
    EXPECT_EQ(r.action, kCmdMove);
    EXPECT_EQ(r.y, 10);
    EXPECT_EQ(r.x, 16) << "as far as six move points carry it along the row";
    EXPECT_NE(ThinkOrders[0].troop, 1);
}

// An order for another hex needs more than the one action left. Occupying the hex the troop stands
// on needs no move and is still handed out.
TEST_F(OrderQueueTest, OneActionLeftDropsAnOrderElsewhereButNotAtTheOwnHex)
{
    Troop& t = PlaceTroop(1, kThinker, kTankType, 10, 10);
    t.at_mx = 1;
    AddThinkOrder(1, kCmdMove, 0, 0, 12, 10, 0);
    EXPECT_EQ(ExecThinkOrder(), kOrderDropped);
    AddThinkOrder(1, kCmdOccupy, 0, 0, 10, 10, 0);
    EXPECT_EQ(ExecThinkOrder(), kOrderReady);
}

// The first order leaves one in the queue and changes no validity bits. Taking the second empties
// the queue, and only then is kBlockForcesValid cleared; the block maps stay valid.
TEST_F(OrderQueueTest, TheLastOrderOfABatchMakesTheForcesStale)
{
    PlaceTroop(1, kThinker, kTankType, 10, 10);
    TheTacticsDriver.validity = kBlockMapsValid | kBlockForcesValid;
    AddThinkOrder(1, kCmdFire, 0, 0, 10, 10, 0);
    AddThinkOrder(1, kCmdFire, 0, 0, 10, 10, 0);
    ExecThinkOrder();
    EXPECT_EQ(TheTacticsDriver.validity, kBlockMapsValid | kBlockForcesValid);
    ExecThinkOrder();
    EXPECT_EQ(TheTacticsDriver.validity, kBlockMapsValid);
}

TEST_F(OrderQueueTest, TheStepsRangeIsNotComputedAgain)
{
    PlaceTroop(1, kThinker, kTankType, 10, 10);
    RangeOf(1);
    // The hex is three columns away, so a fresh computation could not give 1. The value survives
    // only if ExecThinkOrder uses the grid as it finds it.
    GetMoveGrid()->At(13, 10).distance = 1;  // a mark of the step's own computation
    // Tells the queue that the grid already holds the range of this step; RangeOf has filled it
    // above.
    TheTacticsDriver.preparedRange = 1;
    AddThinkOrder(1, kCmdMove, 0, 0, 13, 10, 0);
    ASSERT_EQ(ExecThinkOrder(), kOrderReady);
    EXPECT_EQ(GetMoveGrid()->At(13, 10).distance, 1);
}

}  // namespace
}  // namespace think_test
