// Base of the battle-rule fixtures: resets every table a battle uses and offers the helpers
// that put terrain, buildings and troops on the battle map by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "shared_state.h"

#include "data/alliances.h"
#include "data/battle_cells.h"
#include "data/game_block.h"
#include "data/master_data_files.h"
#include "data/master_tables.h"
#include "data/rule_functions.h"
#include "rules/movement_range.h"
#include "rules/sight_map.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "shell/settings.h"

namespace battle_test {

inline constexpr int kFixtureArea = 27;          ///< any area: the battle map ignores which
inline constexpr uint8_t kLandCargo = 0x08;      ///< cargo class of land troops
inline constexpr uint8_t kFixtureSupplyMask = 0x04;
inline constexpr int kFixturePrice = 400;

class BattleTablesFixture : public ::testing::Test {
protected:
    /// The shared defaults but no fog, fresh data blocks and buffers, no cached unit type, camp
    /// 1's tactics phase, every camp allied only with itself.
    static void ResetBattleTables()
    {
        ResetSharedState();
        for (int kind = 0; kind < kDataBlockKinds; ++kind) {
            FreeDataBlock(kind);
            ASSERT_EQ(AllocDataBlock(kind), kAllocDone);
        }
        std::memset(&TheGameState, 0, sizeof(GameState));
        std::memset(&TheBattleRecord, 0, sizeof(BattleRecord));
        for (CachedUnitType& slot : UnitTypeCache) slot.number = 0;
        ASSERT_TRUE(AllocMoveBuffers());
        FreeSightBuffer();  // a fresh sight map: no camp sees anything until it is rebuilt
        ASSERT_TRUE(AllocSightBuffer());
        TheSettings.gameMode1 = 0;
        TheSettings.viewSight = 2;
        TheGameState.playerCamp = 1;
        TheGameState.phase = kPhaseTactics;
        TheBattleRecord.area = kFixtureArea;
        for (int camp = 1; camp <= kCampCount; ++camp) Camps[camp - 1].allianceMask = uint8_t(1 << (camp - 1));
        // The working copies that the winner test reads: no alliances, the player is camp 1.
        for (int camp = 1; camp <= kCampCount; ++camp) CampAllianceWork[camp] = uint8_t(1 << (camp - 1));
        PlayerCampWork = 1;
    }

    static void SetHex(int x, int y, int code, uint8_t lines = 0)
    {
        uint32_t& cell = MapCellAt(x, y);
        cell = (cell & ~kCellCodeMask) | uint32_t(code | lines);
    }

    static void FillTerrain(int code)
    {
        for (int y = 0; y < kBattleMapSize; ++y)
            for (int x = 0; x < kBattleMapSize; ++x) SetHex(x, y, code);
    }

    /// Battle building `no` of `kind` owned by `owner` at (x, y), whole and not being occupied.
    static Building& PutBuilding(int no, int kind, int owner, int x, int y, int durability)
    {
        Building& b = Buildings[no - 1];
        b = {};
        b.kind = uint8_t(kind);
        b.durability = uint8_t(durability);
        b.x = uint8_t(x);
        b.y = uint8_t(y);
        b.owner = uint8_t(owner);
        b.occupyLeft = uint8_t(durability);
        SetHex(x, y, kind);
        uint32_t& cell = MapCellAt(x, y);
        cell = WithCellBuildingNo(cell, no);
        return b;
    }

    /// Creates troop `no` of the camp and unit type and stands it on (x, y), seen by every
    /// camp, with its full actions.
    static Troop& StandTroop(int no, int camp, int unitType, int x, int y, int pilot, std::string_view name)
    {
        EXPECT_EQ(CreateTroop(no, camp, 0, pilot, unitType, name), 1);
        // Division 1 is in use, so the purge after a fight keeps the troops.
        if (Divisions[0].camp == 0) Divisions[0].camp = uint8_t(camp);
        Troop& t = Troops[no - 1];
        t.flag = kTroopDeployed;
        t.x = uint8_t(x);
        t.y = uint8_t(y);
        t.at_mx = t.df_at_mx;
        t.look = kSeenByAll;
        CellAt(x, y) = WithCellTroop(0, no);
        return t;
    }

    /// Move type `no` as aircraft have it: every hex, road and building costs 1.
    static void MakeFlyingMoveType(int no)
    {
        MoveType& air = MoveTypes[no];
        air.roadCost = air.railCost = 1;
        for (uint8_t& cost : air.terrainCost) cost = 1;
        for (uint8_t& cost : air.buildingCost) cost = 1;
    }

    /// Unit type `no` with what every type of the rule fixtures shares: a land-cargo class,
    /// one weapon slot costing one action, and a pack of cruise 50, six moves and two actions.
    static UnitType& MakeCommonType(int no, int mark, int moveType, int weapon, int members)
    {
        UnitType& t = UnitTypes[no - 1];
        t.mark = uint8_t(mark);
        t.moveType = uint8_t(moveType);
        t.members = int8_t(members);
        t.price = kFixturePrice;
        t.cargoClass = kLandCargo;
        t.supplyMask = kFixtureSupplyMask;
        t.slots[0].weapon = uint8_t(weapon);
        t.slots[0].apCost = 1;
        UnitPack& p = t.packs[0];
        p.cruise = 50;
        p.moves = 6;
        p.action = 2;
        return t;
    }

    static void MakeMark(int no, int targetClass, uint8_t mf1 = 0, uint8_t mf2 = 0, uint8_t classBits = 0)
    {
        Mark& m = Marks[no];
        m.targetClass = uint8_t(targetClass);
        m.mf1 = mf1;
        m.mf2 = mf2;
        m.classBits = classBits;
    }
};

}  // namespace battle_test
