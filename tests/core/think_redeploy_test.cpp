// Sector redeployment: landing moves, airlifts and the choice of a safe base.
#include "think_fixture.h"

#include "think/block_eval.h"
#include "think/redeploy.h"
#include "think/tactical_steps.h"

namespace think_test {
namespace {

using namespace battle_rules_test;

// Calls the landing, air base and airlift rules directly, and then ThinkRedeploy, which runs the
// whole step. Sectors are bit masks in which land region 1 is bit 0x01. A return of 0 can mean
// that nothing applies or that the troop is held where it is, so the tests look at kTroopActed as
// well. After a move has been queued, preparedRange shows that the grid can be used again when the
// order is carried out.
class RedeployTest : public ThinkFixture {
protected:
    // The altitude makes the bomber an air troop, and Mark 7 is one that may move to a base,
    // unlike Mark 20 below.
    static Troop& Airlifter(int no, int x, int y)
    {
        Troop& t = PlaceTroop(no, kThinker, kBomberType, x, y);
        t.altitude = kClassLowAir;
        t.mk = 7;
        return t;
    }

    /// An own airport in a quiet own block with own land troops, in land region 1.
    static void SafeAirport(int no, int x, int y, int enemyDirection)
    {
        AddBuilding(no, kAirport, kThinker, x, y);
        LandRegionCells[y * 64 + x] = 1;
        BlockEval& b = TheBlockEvaluation.blocks[BlockOfHex(x, y)];
        b.owner = kThinker;
        b.landRegions = 0x01;  // land region 1 is the camp's sector
        // Own land troops belong to what makes the block acceptable as a base.
        b.groups[kGroupOwn].troops[kLayerLand] = 1;
        b.enemyDirection = int16_t(enemyDirection);
    }
};

TEST_F(RedeployTest, ClassBitsByTargetClass)
{
    Troop& t = PlaceTroop(1, kThinker, kTankType, 10, 10);
    const int bits[] = {1, 1, 2, 4, 4, 8, 8, 0, 0, 0};
    for (int c = 0; c < 10; ++c) {
        // The altitude field holds the target class, so one troop can run through all ten. Classes
        // 0 and 1 share bit 1, 3 and 4 share bit 4, 5 and 6 share bit 8, and 7 to 9 have none.
        t.altitude = uint8_t(c);
        EXPECT_EQ(GetTroopClassBit(0), bits[c]) << c;
    }
}

// The masks are the camp's sectors and then the enemy's, and a landing sector is one that only the
// enemy's mask has. All three calls return 0, so the flag is what tells a held troop from one the
// rule does not apply to.
TEST_F(RedeployTest, LandingRuleNeedsALandingSectorAndARegionOneToEight)
{
    Troop& t = Airlifter(1, 20, 20);
    LandRegionCells[20 * 64 + 20] = 1;
    EXPECT_EQ(ThinkLandingMove(0, 0x01, 0x01, 0), 0) << "every enemy sector is also the camp's";
    EXPECT_EQ(t.flag & kTroopActed, 0);
    EXPECT_EQ(ThinkLandingMove(0, 0x00, 0x01, 0), 0);
    EXPECT_NE(t.flag & kTroopActed, 0) << "already in a landing sector: held";
    // Without clearing the flag the last check would see the hold left by the call before.
    t.flag = uint8_t(t.flag & ~kTroopActed);
    LandRegionCells[20 * 64 + 20] = 0;
    EXPECT_EQ(ThinkLandingMove(0, 0x00, 0x01, 0), 0);
    EXPECT_EQ(t.flag & kTroopActed, 0) << "region 0 is no sector";
}

// Bases are compared in the order they are listed. A later one replaces the choice only if its
// index is not higher and it is strictly nearer. Columns 23 and 25 lie in different blocks, so
// each base keeps its own direction value.
TEST_F(RedeployTest, BaseChoiceByEnemyDirectionThenDistance)
{
    struct Case {
        const char* name;
        int farIndex, nearIndex;
        int goalX;
    } const cases[] = {
        {"a nearer base of a higher index is skipped", 3, 5, 25},
        {"an equal index wins only when strictly nearer", 5, 5, 23},
        {"a lower index farther away does not replace", 5, 3, 23},
    };
    for (const Case& c : cases) {
        SetUp();
        Airlifter(1, 20, 20);
        if (c.nearIndex < c.farIndex) {  // the near base is listed first
            // Here the base at column 23 gets index 5 and the one at 25 gets index 3. The second
            // has the lower index but is 5 hexes away against 3, so the first stays chosen.
            SafeAirport(1, 23, 20, c.farIndex);
            SafeAirport(2, 25, 20, c.nearIndex);
        } else {
            SafeAirport(1, 25, 20, c.farIndex);
            SafeAirport(2, 23, 20, c.nearIndex);
        }
        EXPECT_EQ(ThinkAirBaseMove(0, 0x01), 1) << c.name;
        EXPECT_EQ(ThinkOrders[0].x, c.goalX) << c.name;
        EXPECT_EQ(TheTacticsDriver.preparedRange, 1);
    }
}

// The troop is already where the rule would send it. It gets no order, but the flag holds it
// there.
TEST_F(RedeployTest, TroopOnAnOwnAirportInAQuietBlockIsHeld)
{
    SafeAirport(1, 20, 20, 0);
    Troop& t = Airlifter(1, 20, 20);
    EXPECT_EQ(ThinkAirBaseMove(0, 0x01), 0);
    EXPECT_NE(t.flag & kTroopActed, 0);
    EXPECT_EQ(ThinkOrders[0].troop, 0);
}

TEST_F(RedeployTest, MarkTwentyHasNoBaseMove)
{
    SafeAirport(1, 27, 20, 0);
    // The same position is run again below with Mark 7 and gives an order, so only the Mark can
    // explain the 0 here.
    Airlifter(1, 20, 20).mk = 20;
    EXPECT_EQ(ThinkRedeploy(), 0);
    SetUp();
    SafeAirport(1, 27, 20, 0);
    Airlifter(1, 20, 20);
    EXPECT_EQ(ThinkRedeploy(), 1) << "Mark 7 goes to its base";
    EXPECT_EQ(TheBlockEvaluation.ownSectors, 0) << "the step keeps its masks to itself";
}

TEST_F(RedeployTest, AirliftSearchesWideOnlyWhenNoBlockQualifies)
{
    // An airport in the troop's own block and a hex 20 columns away, beyond one block's 12.
    struct Case {
        const char* name;
        bool frontBlockBeside;
        int goalX;
        bool farHexReached;
    } const cases[] = {
        {"no block qualifies: the own block with a limit of 1188", false, 22, true},
        {"a front block with an airfield one block away: a limit of 12", true, 26, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Airlifter(1, 20, 20);
        AddBuilding(1, kAirport, kThinker, 22, 21);
        if (c.frontBlockBeside) {
            AddBuilding(2, kAirport, kThinker, 26, 20);
            BlockEval& b = TheBlockEvaluation.blocks[BlockOfHex(26, 20)];
            // The front line and an own airfield together make this block qualify. Its airport is
            // then taken although the one in the troop's own block is nearer.
            b.front = kFrontLine;
            b.buildings[kGroupOwn][kCountAirfields] = 1;
        }
        ASSERT_EQ(ThinkAirliftMove(0, 0), 1) << c.name;
        EXPECT_EQ(ThinkOrders[0].x, c.goalX) << c.name;
        // The grid shows which limit was used: a hex 20 columns away is reached with 1188 but not
        // with 12.
        EXPECT_EQ(GetMoveGrid()->At(40, 20).distance != kRangeUnreached, c.farHexReached) << c.name;
        EXPECT_EQ(TheTacticsDriver.preparedRange, 1) << c.name;
    }
}

}  // namespace
}  // namespace think_test
