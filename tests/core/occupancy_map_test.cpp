// Rebuilding the troop occupancy map when the fog is switched off: standing troops put back
// into their cells, each rewritten hex redrawn, every other troop left alone.
#include <gtest/gtest.h>

#include <string>

#include "battle_tables_fixture.h"
#include "shell/options.h"

namespace {

class OccupancyMapTest : public battle_test::BattleTablesFixture {
protected:
    void SetUp() override { ResetBattleTables(); }

    static Troop& Place(int no, int camp, uint8_t flag, int x, int y)
    {
        Troop& t = Troops[no - 1];
        t.camp = uint8_t(camp);
        t.flag = flag;
        t.x = uint8_t(x);
        t.y = uint8_t(y);
        return t;
    }

    static std::vector<std::string> Redraws()
    {
        std::vector<std::string> out;
        for (const std::string& call : headless::UiRecorder().calls)
            if (call.rfind("RedrawViewHex", 0) == 0)
                out.push_back(call);
        return out;
    }
};

TEST_F(OccupancyMapTest, StandingTroopsAreRestoredAndRedrawn)
{
    Place(5, 2, kTroopDeployed, 10, 12);                 // its cell was cleared by the fog
    Place(6, 3, kTroopDeployed | kTroopActed, 11, 12);   // other flag bits do not matter
    CellAt(11, 12) = uint16_t(0x8000 | 4);               // a stale number and a flag bit
    Place(7, 1, kTroopDeployed, 20, 20);                 // already right: no redraw
    CellAt(20, 20) = 7;
    Place(860, 1, kTroopDeployed, 63, 63);               // the last troop number
    headless::UiRecorder().Clear();
    RebuildOccupancyMap();
    EXPECT_EQ(CellAt(10, 12), 5);
    EXPECT_EQ(CellAt(11, 12), 6) << "the flag bits are cleared";
    EXPECT_EQ(CellAt(20, 20), 7);
    EXPECT_EQ(CellAt(63, 63), 860);
    EXPECT_EQ(Redraws(), (std::vector<std::string>{"RedrawViewHex: 10,12", "RedrawViewHex: 11,12",
                                                   "RedrawViewHex: 63,63"}));
}

TEST_F(OccupancyMapTest, TroopsOffTheMapAreLeftAlone)
{
    struct Case {
        const char* name;
        int camp;
        uint8_t flag;
        int x, y;
    };
    const Case cases[] = {
        {"free record", 0, kTroopDeployed, 3, 3},
        {"not deployed", 1, 0, 4, 4},
        {"garrisoned", 1, kTroopDeployed | kTroopInGarrison, 5, 5},
        {"carried", 1, kTroopDeployed | kTroopCarried, 6, 6},
        {"hex off the grid", 1, kTroopDeployed, 64, 2},
        {"row off the grid", 1, kTroopDeployed, 2, 200},
    };
    int no = 1;
    for (const Case& c : cases)
        Place(no++, c.camp, c.flag, c.x, c.y);
    headless::UiRecorder().Clear();
    RebuildOccupancyMap();
    EXPECT_TRUE(Redraws().empty());
    for (int cell = 0; cell < kBattleMapSize * kBattleMapSize; ++cell)
        EXPECT_EQ(TroopAtHexCells[cell], 0) << cell;
}

}  // namespace
