// Division moves at the end of the strategy phase: areas taken, contested areas, capitals and
// carried divisions.
#include <gtest/gtest.h>

#include "strategy_fixture.h"
#include "data/campaign_tables.h"
#include "rules/division_moves.h"
#include "rules/division_orders.h"
#include "rules/phase_flow.h"

namespace {

using namespace strategy_test;

// Three camps hold capitals in three corners of a fully linked grid, and the other areas start
// without an owner. Tests place divisions, give them targets and resolve the moves in one call,
// then read areas, counters and history.
class DivisionMovesTest : public StrategyFixture {
protected:
    void SetUp() override
    {
        StrategyFixture::SetUp();
        // This sets the owner of the whole grid, so the capitals get their owners afterwards.
        LinkWholeGrid(0, true);
        SetCapital(kPlayer, AreaAt(0, 0));
        Areas[AreaAt(0, 0)].owner = kPlayer;
        SetCapital(kEnemy, AreaAt(7, 7));
        Areas[AreaAt(7, 7)].owner = kEnemy;
        SetCapital(kThird, AreaAt(7, 0));
        Areas[AreaAt(7, 0)].owner = kThird;
    }

    // Writes the target straight into the fields, without the range and limit checks of
    // SetDivisionDestination. That allows targets off the grid and orders for other camps, but
    // leaves the counters behind, so tests that read them call Recount first.
    static Division& Heading(int no, int camp, int column, int row, int toColumn, int toRow)
    {
        Division& d = MakeDivision(no, camp, kDivisionArmy, column, row);
        d.goalX = int8_t(toColumn);
        d.goalY = int8_t(toRow);
        return d;
    }

    static int HistoryCount(int kind)
    {
        int n = 0;
        for (int i = 0; i < History->count; ++i) n += History->entries[i].kind == kind;
        return n;
    }
};

TEST_F(DivisionMovesTest, TwoDivisionsOfOneCampTakeAnEmptyAreaOnce)
{
    Heading(1, kPlayer, 1, 1, 2, 1);
    Heading(2, kPlayer, 2, 2, 2, 1);
    Recount();
    ResolveDivisionMoves();
    EXPECT_EQ(Areas[AreaAt(2, 1)].owner, kPlayer);
    // The first arrival takes the area. The second then enters an area its camp already owns,
    // which is not recorded again.
    EXPECT_EQ(HistoryCount(kHistoryOccupied), 1);
    EXPECT_EQ(History->entries[0].area, AreaAt(2, 1));
    // In an occupation entry, b is the camp that took the area.
    EXPECT_EQ(History->entries[0].b, kPlayer);
    EXPECT_EQ(Divisions[0].areaX, 2);
    EXPECT_FALSE(HasDivisionGoal(Divisions[0])) << "the taker holds";
    EXPECT_TRUE(Divisions[0].weekFlags & kDivisionMoved);
    EXPECT_EQ(AreaDivisionCount[AreaAt(2, 1)], 2);
    EXPECT_EQ(Areas[AreaAt(2, 1)].flags & kAreaContested, 0);
}

TEST_F(DivisionMovesTest, TwoCampsContestAnAreaAndNeitherTakesIt)
{
    // A third owner makes it visible that a contested area keeps its previous owner and does not
    // fall to either arriving camp.
    Areas[AreaAt(3, 3)].owner = kThird;
    Heading(1, kPlayer, 2, 3, 3, 3);
    Heading(2, kEnemy, 4, 3, 3, 3);
    ResolveDivisionMoves();
    EXPECT_TRUE(Areas[AreaAt(3, 3)].flags & kAreaContested);
    EXPECT_EQ(Areas[AreaAt(3, 3)].owner, kThird);
    EXPECT_EQ(History->count, 0);
    // On arrival in a contested area the target fields change meaning: they now hold the area the
    // division came from, here column 2. Withdrawal later uses them as the way back.
    EXPECT_EQ(Divisions[0].goalX, 2) << "the target fields keep the origin";
    EXPECT_EQ(Divisions[1].goalX, 4);
}

TEST_F(DivisionMovesTest, AHoldingDivisionContestsTheAreaItHolds)
{
    Areas[AreaAt(3, 3)].owner = kEnemy;
    // This division has no target, but standing in the area is enough to oppose the single
    // arrival.
    MakeDivision(1, kEnemy, kDivisionArmy, 3, 3);
    Heading(2, kPlayer, 2, 3, 3, 3);
    Heading(3, kPlayer, 1, 1, 1, 2);
    Areas[AreaAt(1, 2)].owner = kPlayer;
    ResolveDivisionMoves();
    EXPECT_TRUE(Areas[AreaAt(3, 3)].flags & kAreaContested);
    EXPECT_EQ(Areas[AreaAt(3, 3)].owner, kEnemy);
    EXPECT_EQ(History->count, 0) << "a move inside its own territory writes no history";
}

TEST_F(DivisionMovesTest, ATargetOffTheGridIsDroppedAndDivisionsOffTheGridStay)
{
    // Columns run from 0 to 7, so target column 9 and a division standing at column 8 are both
    // outside the grid.
    Heading(1, kPlayer, 1, 1, 9, 1);
    Division& off = Heading(2, kPlayer, 8, 1, 1, 1);
    ResolveDivisionMoves();
    EXPECT_EQ(Divisions[0].areaX, 1);
    EXPECT_FALSE(HasDivisionGoal(Divisions[0]));
    EXPECT_EQ(off.areaX, 8);
    // Division 1 stands here and the other one was heading here, yet the area stays unowned:
    // neither a dropped target nor a division off the grid takes anything.
    EXPECT_EQ(Areas[AreaAt(1, 1)].owner, 0);
}

TEST_F(DivisionMovesTest, TakingACapitalRemovesItsCampAfterAllMovesAndLogsTheFallOnce)
{
    Areas[AreaAt(6, 7)].owner = kEnemy;
    Heading(1, kPlayer, 6, 6, 7, 7);
    MakeDivision(2, kEnemy, kDivisionArmy, 5, 5);
    Heading(3, kPlayer, 5, 6, 6, 7);  // later in the order, into another of the enemy's areas
    ResolveDivisionMoves();
    // Both takes must name the enemy as the loser. If the camp were removed as soon as its capital
    // fell, area (6,7) would no longer be the enemy's when division 3 arrived.
    EXPECT_EQ(HistoryCount(kHistoryTaken), 2);
    EXPECT_EQ(HistoryCount(kHistoryCampDestroyed), 1);
    EXPECT_EQ(History->entries[0].kind, kHistoryTaken);
    EXPECT_EQ(History->entries[0].c, kEnemy);
    // The fall is the last entry because camps are removed after the moves are finished.
    const HistoryEntry& fall = History->entries[History->count - 1];
    EXPECT_EQ(fall.kind, kHistoryCampDestroyed);
    EXPECT_EQ(fall.b, kPlayer) << "the taker is the cause";
    EXPECT_EQ(fall.c, kEnemy);
    EXPECT_EQ(Areas[AreaAt(6, 7)].owner, kPlayer) << "the second take happened before the removal";
    EXPECT_EQ(Camps[kEnemy - 1].capitalArea, 0);
    EXPECT_EQ(Divisions[1].camp, 0);
    EXPECT_EQ(Areas[AreaAt(7, 7)].capitalOf, 0);
    EXPECT_EQ(CountCalls("AskMessageBox: Korvalis: "), 1);
    EXPECT_EQ(TheGameState.phase, kPhaseStrategy) << "a hostile pair still holds capitals";
}

TEST_F(DivisionMovesTest, TheLastHostileCapitalEndsTheGame)
{
    // With the third camp allied, the enemy's is the one hostile capital left, so taking it ends
    // the game. In the test above the third camp is still hostile and play goes on.
    Ally(kPlayer, kThird);
    Heading(1, kPlayer, 6, 6, 7, 7);
    ResolveDivisionMoves();
    EXPECT_TRUE(Saw("AskMessageBox: Korvalis: ゲーム終了です"));
    EXPECT_EQ(TheGameState.phase, kPhaseEnd);
}

TEST_F(DivisionMovesTest, APlayerWhoLostTheCapitalEndsAtTheNextMovesOrWeek)
{
    // A plain function pointer lets both entry points share one loop. ResolveDivisionMoves is
    // wrapped to return 0, the value StartNewWeek gives when the game ends instead of a new week
    // starting.
    struct Case {
        const char* what;
        int (*run)();
    };
    const Case cases[] = {{"moves", [] { ResolveDivisionMoves(); return 0; }}, {"week", [] { return StartNewWeek(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case leaves the game in kPhaseEnd, so the state is built afresh.
        SetUp();
        // Taken in a tactical battle: two hostile camps still hold their capitals, so the
        // battle's end let the game go on.
        Camps[kPlayer - 1].capitalArea = 0;
        // The capital link is stored on both sides, in the camp and in the area, and both have to
        // be cleared.
        Areas[AreaAt(0, 0)].capitalOf = 0;
        Areas[AreaAt(0, 0)].owner = kEnemy;
        // Confirms that the game is still running, so the end seen below comes from the call under
        // test.
        ASSERT_EQ(IsGameOver(), 0);
        ASSERT_EQ(TheGameState.phase, kPhaseStrategy);
        Heading(1, kEnemy, 5, 5, 5, 6);
        Recount();
        EXPECT_EQ(c.run(), 0);
        EXPECT_TRUE(Saw("AskMessageBox: Korvalis: ゲーム終了です"));
        EXPECT_EQ(TheGameState.phase, kPhaseEnd);
    }
}

TEST_F(DivisionMovesTest, CarriedDivisionsMoveWithTheirCarriersThroughChains)
{
    Heading(1, kPlayer, 1, 1, 2, 1);
    MakeDivision(2, kPlayer, kDivisionArmy, 1, 1);
    MakeDivision(3, kPlayer, kDivisionArmy, 1, 1);
    // Carry takes the carrier first. Division 1 carries 2, which carries 3, and division 1 alone
    // has a target, so the move has to be passed down two levels.
    Carry(1, 2);
    Carry(2, 3);
    Recount();
    ResolveDivisionMoves();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Divisions[i].areaX, 2) << i;
        EXPECT_TRUE(Divisions[i].weekFlags & kDivisionMoved) << i;
    }
    // Three divisions arrive but one is counted: carried divisions are left out of
    // AreaDivisionCount.
    EXPECT_EQ(AreaDivisionCount[AreaAt(2, 1)], 1);
    EXPECT_EQ(AreaDivisionCount[AreaAt(1, 1)], 0);
}

}  // namespace

namespace {

using namespace strategy_test;

class CampaignWeekTest : public StrategyFixture {};

/// Orders, the moves and the new week in a row keep the counters equal to their recounts.
TEST_F(CampaignWeekTest, OrdersMovesAndTheNewWeekKeepTheCountersTrue)
{
    LinkWholeGrid(0, true);
    SetCapital(kPlayer, AreaAt(0, 0));
    SetCapital(kEnemy, AreaAt(7, 7));
    // Areas are numbered row by row, eight to a row, so the player gets rows 0 to 3 and the enemy
    // the rest.
    for (int a = 0; a < kAreaCount; ++a) Areas[a].owner = a < 32 ? kPlayer : kEnemy;
    Camps[kPlayer - 1].series = Camps[kEnemy - 1].series = 1;
    MakeDivision(1, kPlayer, kDivisionArmy, 3, 3);
    MakeDivision(2, kPlayer, kDivisionArmy, 4, 3);
    MakeDivision(3, kEnemy, kDivisionArmy, 4, 5);
    Division& enemy = Divisions[2];
    Recount();
    SetDivisionDestination(3, 4, 1);  // across the border into the enemy's area
    SetDivisionDestination(4, 4, 2);
    // SetDivisionDestination accepts the player's divisions only, so the enemy's target is written
    // directly.
    enemy.goalX = 4;
    enemy.goalY = 4;  // meets division 2
    // The recount overwrites the counters in place, so the running values are copied first. They
    // match only if the enemy's target, which no counter was told about, is left out of
    // AreaTargetCounts.
    uint8_t heading[kAreaCount];
    std::copy(std::begin(AreaTargetCounts), std::end(AreaTargetCounts), heading);
    CountAreaTargetDivisions();
    EXPECT_TRUE(std::equal(std::begin(heading), std::end(heading), std::begin(AreaTargetCounts)));

    ResolveDivisionMoves();
    EXPECT_EQ(Areas[AreaAt(3, 4)].owner, kPlayer);
    EXPECT_TRUE(Areas[AreaAt(4, 4)].flags & kAreaContested);
    // Division 2 and the enemy division both stand here, so the count covers the camps together.
    EXPECT_EQ(AreaDivisionCount[AreaAt(4, 4)], 2);

    Areas[AreaAt(4, 4)].flags &= uint8_t(~kAreaContested);  // as the resolution would leave it
    EXPECT_EQ(StartNewWeek(), 1);
    // Divisions 2 and 3 still held their origins in the target fields after the contested move;
    // the new week has to clear them.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(HasTargetFields(Divisions[i])) << i;
    uint8_t placed[kAreaCount];
    std::copy(std::begin(AreaDivisionCount), std::end(AreaDivisionCount), placed);
    CountPlacedDivisions();
    EXPECT_TRUE(std::equal(std::begin(placed), std::end(placed), std::begin(AreaDivisionCount)));
    EXPECT_EQ(TheGameState.week, 1);
}

}  // namespace
