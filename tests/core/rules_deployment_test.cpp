// Deployment: entry regions and facings, placing by hand from the deployment list, loading
// into transports, and automatic placement into every entry region.
#include <gtest/gtest.h>

#include <cstring>

#include "data/hex_geometry.h"
#include "headless/view_map.h"
#include "rules/deployment.h"
#include "shell/message_box.h"
#include "battle_fixture.h"

namespace battle_rules_test {
namespace {

// Checks how troops get from the reserve onto the map: by hand from the deployment list, into a
// transport, or by automatic placement. Placing by hand first builds the list, selects an entry
// and marks the allowed hexes, and only then drops the troop. Automatic placement takes an entry
// region code and looks for a hex near that region's aim point. The fixture starts with the whole
// map in view, all cells in land region 1 and no sea region, so a test sets up only what it
// limits.
class DeployTest : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        headless::SetViewMapHexRect({0, 0, kBattleMapSize - 1, kBattleMapSize - 1});
        // Filling by bytes works only while a region cell is one byte wide; wider cells would be
        // filled in part and with another value than 1.
        std::memset(LandRegionCells, 1, kBattleCells);
        std::memset(SeaRegionCells, 0, kBattleCells);
    }
    // The view rectangle is kept outside the fixture, so a test that narrows it has to put the
    // whole map back for those that follow.
    void TearDown() override { headless::SetViewMapHexRect({0, 0, kBattleMapSize - 1, kBattleMapSize - 1}); }

    // The entry is an index from 0, and side uses the same codes as GetEntryRegion: 2 is the
    // bottom strip and 8 the top one. An arrival above 0 keeps the division off the map at the
    // start.
    static void AddParticipant(int entry, int camp, int division, int side, int arrival = 0)
    {
        BattleParticipant& p = TheBattleRecord.participants[entry];
        p.camp = uint8_t(camp);
        p.division = uint8_t(division);
        p.side = int8_t(side);
        p.arrivalTurn = int8_t(arrival);
    }
};

TEST_F(DeployTest, EntryRegionsAndAimPointsByCode)
{
    struct Case {
        int code;
        HexRect rect;
        int aimX, aimY;
    };
    // Codes 1 to 9 lie like the keys of a number pad, with y growing downwards: 7 is the top left
    // corner and 3 the bottom right. Rectangles include both ends, so corners are 16 by 16 and
    // edge strips 8 deep. Aim points keep 3 hexes from the edge, as in 63 - 3 = 60. Code 0 shares
    // the centre with 5, while 10 and 15 cover the whole map.
    const Case cases[] = {
        {0, {16, 16, 47, 47}, 32, 32}, {5, {16, 16, 47, 47}, 32, 32}, {1, {0, 48, 15, 63}, 3, 60},
        {2, {0, 56, 63, 63}, 32, 60},  {3, {48, 48, 63, 63}, 60, 60}, {4, {0, 0, 7, 63}, 3, 32},
        {6, {56, 0, 63, 63}, 60, 32},  {7, {0, 0, 15, 15}, 3, 3},     {8, {0, 0, 63, 7}, 32, 3},
        {9, {48, 0, 63, 15}, 60, 3},   {10, {0, 0, 63, 63}, 32, 32},  {15, {0, 0, 63, 63}, 32, 32},
    };
    for (const Case& c : cases) {
        SetUp();
        const HexRect r = GetEntryRegion(c.code);
        EXPECT_EQ(r.left, c.rect.left) << c.code;
        EXPECT_EQ(r.top, c.rect.top) << c.code;
        EXPECT_EQ(r.right, c.rect.right) << c.code;
        EXPECT_EQ(r.bottom, c.rect.bottom) << c.code;
        // Automatic placement of a tank on open land lands on the aim point.
        Troop& t = MakeReserveTroop(1, 1, kTankType, 1);
        EXPECT_EQ(AutoPlaceTroop(0, c.code), 1) << c.code;
        EXPECT_EQ(t.x, c.aimX) << c.code;
        EXPECT_EQ(t.y, c.aimY) << c.code;
        EXPECT_EQ(t.flag, 0x91);
        EXPECT_TRUE(headless::UiRecorder().Saw("CenterViewOnHex: " + std::to_string(c.aimX) + "," +
                                                std::to_string(c.aimY)));
    }
}

TEST_F(DeployTest, FacingOfAPlacedTroop)
{
    struct Case {
        int x, y, facing;
    };
    // In the middle columns a single row changes the result: y 3 gives 4 and y 4 gives 5, y 60
    // gives 2 and y 61 gives 1. These neighbouring pairs pin down that switch.
    const Case cases[] = {{3, 3, 4},   {3, 30, 3},  {3, 60, 2},  {30, 3, 4}, {30, 4, 5},
                          {30, 30, 0}, {30, 60, 2}, {30, 61, 1}, {60, 3, 5}, {60, 30, 0}, {60, 60, 1}};
    for (const Case& c : cases) EXPECT_EQ(GetDeployFacing(c.x, c.y), c.facing) << c.x << "," << c.y;
}

TEST_F(DeployTest, VisibleOnlyCodeMarksThePartInView)
{
    MakeReserveTroop(1, 1, kTankType, 1);
    headless::SetViewMapHexRect({10, 50, 30, 63});
    // The view spans columns 10 to 30 and the region rows 56 to 63, so the overlap is 21 by 8, or
    // 168 hexes. Without the flag all 64 columns count, which gives 512.
    EXPECT_EQ(MarkDeployHexes(0, 2 | kEntryVisibleOnly), 21 * 8);
    ClearDeployMarks(0);
    EXPECT_EQ(MarkDeployHexes(0, 2), 64 * 8);
}

TEST_F(DeployTest, PlacingByHandFromTheList)
{
    AddParticipant(0, 1, 1, 2);
    AddParticipant(1, 2, 2, 8);
    Troop& t = MakeReserveTroop(1, 1, kTankType, 1);
    MakeReserveTroop(2, 1, kTankType, 1);
    MakeReserveTroop(3, 2, kTankType, 2);
    // The troop of camp 2 is left out of the list, so the count is 2 and not 3.
    EXPECT_EQ(BuildDeployList(1, 0), 2);
    EXPECT_EQ(SelectDeployEntry(0), 1);
    EXPECT_EQ(MarkDeployHexesForCurrent(), 64 * 8);
    EXPECT_EQ(DropTroopOnHex(5, 10, 1), 0) << "outside the marks";
    EXPECT_EQ(DropTroopOnHex(5, 60, 1), 1);
    EXPECT_EQ(t.flag, 0x91);
    EXPECT_EQ(t.x, 5);
    EXPECT_EQ(t.y, 60);
    EXPECT_EQ(t.facing, 2);
    EXPECT_EQ(t.fuel, 50);
    // A troop just placed has full fuel but no actions or moves.
    EXPECT_EQ(t.at_mx, 0);
    EXPECT_EQ(t.mv_mx, 0);
    EXPECT_EQ(TroopAt(5, 60), 1);
    EXPECT_EQ(DropTroopOnHex(6, 60, 1), 1) << "dropped again: moved";
    // The second drop has to clear the old cell, or the troop would stand on two hexes at once.
    EXPECT_EQ(TroopAt(5, 60), 0);
    EXPECT_EQ(TroopAt(6, 60), 1);
    EXPECT_EQ(HasUndeployedTroops(), 1);
    EXPECT_EQ(RecallDeployEntry(0), 0);
    EXPECT_EQ(TroopAt(6, 60), 0);
    EXPECT_EQ(t.flag & 0x81, 0);
    EXPECT_EQ(GetDeployState().remaining, 2);
    EXPECT_EQ(RecallAllDeployed(), 0) << "nothing stands anywhere";
}

TEST_F(DeployTest, PlacedTroopTakesItsPackFiguresWithTheAmmunitionCap)
{
    UnitType& type = UnitTypes[kTankType - 1];
    // The cap applies to the total only: each slot keeps its 60 rounds while bmx stops at
    // kMaxAmmoTotal.
    for (int slot = 0; slot < kWeaponSlots; ++slot) type.packs[0].ammo[slot] = 60;  // 300 in all
    type.packs[0].antiMissile = 3;
    type.slots[1].weapon = kMissile;
    type.slots[2].weapon = kWeaponCount + kMissile;  // outside the table: no weapon, not the missile
    Pilots[4].skills = kSkillAction | kSkillMove;
    Troop& t = MakeReserveTroop(1, 1, kTankType, 1);
    t.pilot = 4;
    ASSERT_EQ(PlaceTroopOnHex(0, 5, 60), 1);
    EXPECT_EQ(t.bmx, kMaxAmmoTotal) << "the total stops at what the byte holds";
    EXPECT_EQ(t.b[4], 60);
    EXPECT_EQ(t.antiMissile, 3);
    EXPECT_EQ(t.t[1], kWeaponGuided);
    EXPECT_EQ(t.t[2], 0);
    // The pilot's two skills add to the pack's figures: one action and two moves.
    EXPECT_EQ(t.df_at_mx, type.packs[0].action + 1);
    EXPECT_EQ(t.df_mv_mx, type.packs[0].moves + 2);
    EXPECT_EQ(t.fuel, t.def_fuel);
}

TEST_F(DeployTest, DropOntoATransport)
{
    struct Case {
        const char* name;
        int carrierType;
        int answer;
        int result;
        bool asked;
    };
    const Case cases[] = {
        {"a transport that takes it, confirmed", kTransportType, kAnswerOk, 1, true},
        {"a transport that takes it, cancelled", kTransportType, kAnswerCancel, 0, true},
        {"a troop that cannot take it", kTankType, kAnswerOk, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        AddParticipant(0, 1, 1, 2);
        Troop& t = MakeReserveTroop(1, 1, kTankType, 1);
        PlaceTroop(2, 1, c.carrierType, 8, 60);
        // Only marked hexes accept a drop. The mark is set by hand here because the test does not
        // call MarkDeployHexes.
        BattleMapCells[60 * kBattleMapSize + 8] |= kDeployMark;
        headless::UiRecorder().answers.push_back(c.answer);
        EXPECT_EQ(DropTroopOnHex(8, 60, 1), c.result) << c.name;
        EXPECT_EQ(headless::UiRecorder().Saw("AskMessageBox: 配置: 搭載して配置します"), c.asked) << c.name;
        if (c.result == 1) {
            EXPECT_EQ(t.flag, 0x15);
            EXPECT_EQ(t.trcno, 2);
            EXPECT_EQ(t.x, 8);
            EXPECT_EQ(t.y, 60);
            // The cell keeps the transport's number; the troop aboard has the same coordinates but
            // is reached through trcno.
            EXPECT_EQ(TroopAt(8, 60), 2);
        } else {
            EXPECT_EQ(t.flag, 0) << c.name;
        }
    }
}

TEST_F(DeployTest, AutomaticPlacementNearTheOwnCapital)
{
    AddBuilding(1, kCapital, 1, 20, 20);
    // Troop 9 occupies the capital's hex, so the nearest free place is one hex away. The result
    // also shows that the own capital replaces the region's usual aim point at 32, 32.
    PlaceTroop(9, 1, kTankType, 20, 20);
    Troop& t = MakeReserveTroop(1, 1, kTankType, 1);
    EXPECT_EQ(AutoPlaceTroop(0, 5), 1);
    EXPECT_EQ(GetHexDistance(t.x, t.y, 20, 20), 1);
}

TEST_F(DeployTest, ShipTakesAnotherSeaRegionWhenItsOwnIsFull)
{
    std::memset(SeaRegionCells, 0, kBattleCells);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) SeaRegionCells[y * kBattleMapSize + x] = 1;
    // The one hex made water here lies in sea region 2, while the aim point of code 7, at 3, 3,
    // lies in region 1. The ship can only be placed by leaving the region it aims for.
    SeaRegionCells[15 * kBattleMapSize + 15] = 2;
    SetHex(15, 15, kWater);
    // Checks the setup itself: if the score of this far hex reached kNoPlaceScore, it would no
    // longer count as a place and the test would prove nothing.
    ASSERT_LT(GetHexDistance(3, 3, 15, 15) + 60 + 15, kNoPlaceScore);
    Troop& ship = MakeReserveTroop(1, 1, kShipType, 1);
    EXPECT_EQ(AutoPlaceTroop(0, 7), 1);
    EXPECT_EQ(ship.x, 15);
    EXPECT_EQ(ship.y, 15);
}

TEST_F(DeployTest, DivisionReportsTroopsLeftUnplacedAndLoadsIntoTransports)
{
    FillTerrain(kWater);
    MakeReserveTroop(1, 1, kTankType, 1);
    MakeReserveTroop(2, 1, kTankType, 1);
    // The result is the number of troops left over. On open water neither tank can stand, so both
    // remain until a ship in the top strip offers its slot.
    EXPECT_EQ(AutoDeployDivision(1, 8), 2);
    PlaceTroop(3, 1, kShipType, 30, 3);
    EXPECT_EQ(AutoDeployDivision(1, 8), 1) << "one fits into the ship's one slot";
    EXPECT_EQ(Troops[0].flag, 0x15);
    EXPECT_EQ(Troops[0].trcno, 3);
}

TEST_F(DeployTest, OtherCampsAreDeployedAutomatically)
{
    AddParticipant(0, 1, 1, 2);
    AddParticipant(1, 2, 2, 8);
    AddParticipant(2, 3, 3, 4, 2);  // arrives later
    MakeReserveTroop(1, 1, kTankType, 1);
    Troop& enemy = MakeReserveTroop(2, 2, kTankType, 2);
    Troop& late = MakeReserveTroop(3, 3, kTankType, 3);
    AutoDeployOtherCamps();
    EXPECT_EQ(Troops[0].flag, 0) << "the player's camp deploys by hand";
    EXPECT_EQ(enemy.flag, 0x91);
    EXPECT_LE(enemy.y, 7);
    EXPECT_EQ(late.flag, 0);
    // The argument is a participant entry counted from 0, so 1 is the enemy division and 0 the
    // player's, whose tank is still in reserve.
    EXPECT_EQ(IsDivisionDeployed(1), 1);
    EXPECT_EQ(IsDivisionDeployed(0), 0);
}

}  // namespace
}  // namespace battle_rules_test
