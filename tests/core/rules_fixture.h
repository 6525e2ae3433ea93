// Fixture of the battle-rule tests: fresh tables, a small master data set made here, and
// helpers that place troops on chosen terrain of the battle map.
#pragma once

#include <gtest/gtest.h>

#include "battle_tables_fixture.h"

#include "headless/recorder.h"

namespace rules_test {

// Terrain codes.
inline constexpr int kPlain = 1;    ///< land cost 1
inline constexpr int kForest = 2;   ///< land cost 2
inline constexpr int kWater = 3;    ///< land cannot enter
inline constexpr int kHills = 4;    ///< land cost 3
inline constexpr int kBeach = 12;   ///< land cost 1; landing ships take troops here
inline constexpr int kCapital = 32;
inline constexpr int kCity = 36;
inline constexpr int kFactory = 40;
inline constexpr int kShipyard = 44;
inline constexpr int kAirport = 52;
inline constexpr int kPort = 56;
inline constexpr int kReserve = 60;

// Move types.
inline constexpr int kLandMove = 0;
inline constexpr int kAirMove = 1;
inline constexpr int kLandRoadCost = 2;
inline constexpr int kLandRailCost = 1;

// Weapons.
inline constexpr int kGun = 1;        ///< range 1, hits vehicles and infantry
inline constexpr int kArtillery = 2;  ///< range 3, never at an adjacent hex
inline constexpr int kBombs = 3;      ///< a bombing weapon, range 1
inline constexpr int kAntiAir = 4;    ///< range 2, hits aircraft
inline constexpr int kCannon = 5;     ///< range 3, hits vehicles and infantry

// Marks.
inline constexpr int kMarkAirTransport = 7;
inline constexpr int kMarkTank = 10;
inline constexpr int kMarkInfantry = 11;   ///< may occupy
inline constexpr int kMarkBomber = 12;
inline constexpr int kMarkSupplyTruck = 13;
inline constexpr int kMarkHeliCarrier = 14;
inline constexpr int kMarkSubmarine = 15;
inline constexpr int kMarkMissile = 16;
inline constexpr int kMarkScout = 17;      ///< seen by ground sight only
inline constexpr int kMarkLandingShip = 43;
inline constexpr int kMarkTransportShip = 44;

// Unit types.
inline constexpr int kTankType = 1;        ///< gun, 4 members, moves 6, 2 actions
inline constexpr int kArtilleryType = 2;   ///< artillery only
inline constexpr int kInfantryType = 3;    ///< gun, may occupy, 9 members
inline constexpr int kBomberType = 4;      ///< bombs, flies
inline constexpr int kTransportType = 5;   ///< one carrier slot of kind 0x08
inline constexpr int kCarrierType = 6;     ///< three carrier slots
inline constexpr int kTruckType = 7;       ///< supply troop of kind 1
inline constexpr int kHeliCarrierType = 8; ///< one slot, target class 2
inline constexpr int kShipType = 9;        ///< landing ship, one slot
inline constexpr int kCannonType = 10;     ///< cannon of range 3; transforms; two packs

inline constexpr uint8_t kCargoLand = battle_test::kLandCargo;
inline constexpr int kBuildingDurability = 200;  ///< every building of these tests is whole

class RulesFixture : public battle_test::BattleTablesFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ResetBattleTables());
        FillTerrain(kPlain);
        MakeMasterData();
        headless::UiRecorder().Clear();
    }

    /// A building of `kind` owned by `owner` at (x, y); answers its number.
    static int AddBuilding(int no, int kind, int owner, int x, int y, int garrison = 0)
    {
        PutBuilding(no, kind, owner, x, y, kBuildingDurability).garrison = uint8_t(garrison);
        return no;
    }

    /// Creates troop `no` of the camp and unit type and stands it on (x, y), seen by every
    /// camp, with its full actions.
    static Troop& PlaceTroop(int no, int camp, int unitType, int x, int y, int pilot = 0)
    {
        return StandTroop(no, camp, unitType, x, y, pilot, "T");
    }

    static void Ally(int a, int b)
    {
        const uint8_t mask = uint8_t((1 << (a - 1)) | (1 << (b - 1)));
        Camps[a - 1].allianceMask |= mask;
        Camps[b - 1].allianceMask |= mask;
    }

    static const RangeCell& Cell(int x, int y) { return GetMoveGrid()->At(x, y); }

private:
    static void MakeMoveTypes()
    {
        MoveType& land = MoveTypes[kLandMove];
        land.roadCost = kLandRoadCost;
        land.railCost = kLandRailCost;
        land.terrainCost[kPlain] = 1;
        land.terrainCost[kForest] = 2;
        land.terrainCost[kWater] = 0;
        land.terrainCost[kHills] = 3;
        land.terrainCost[kBeach] = 1;
        for (uint8_t& cost : land.buildingCost) cost = 1;
        MakeFlyingMoveType(kAirMove);
    }

    static void MakeWeapon(int no, int range, uint8_t flags, std::initializer_list<int> classes)
    {
        Weapon& w = Weapons[no];
        w.range = uint8_t(range);
        w.flags = flags;
        for (int c : classes) w.attackHit[c] = 50;
    }

    static UnitType& MakeType(int no, int mark, int moveType, int weapon, int members)
    {
        UnitType& t = MakeCommonType(no, mark, moveType, weapon, members);
        t.sight[0] = 3;  // ground sight
        t.sight[1] = 2;  // low radar
        t.sight[2] = 1;  // high radar
        t.sight[3] = 0;  // sonar
        UnitPack& p = t.packs[0];
        p.durability = 100;
        p.armour = 5;
        p.ammo[0] = 10;
        return t;
    }

    static void MakeMasterData()
    {
        MakeMoveTypes();
        MakeWeapon(kGun, 1, 0, {3, 4});
        MakeWeapon(kArtillery, 3, kWeaponArea, {3, 4});
        MakeWeapon(kBombs, 1, kWeaponBomb, {3, 4, 9});
        MakeWeapon(kAntiAir, 2, 0, {0, 1, 2});
        MakeWeapon(kCannon, 3, 0, {3, 4});
        MakeMark(kMarkAirTransport, 1);
        MakeMark(kMarkTank, 3);
        MakeMark(kMarkInfantry, 4, 0x40);
        MakeMark(kMarkBomber, 1);
        MakeMark(kMarkSupplyTruck, 3, 0, 0x40, 0x01);
        MakeMark(kMarkHeliCarrier, 2);
        MakeMark(kMarkSubmarine, 6);
        MakeMark(kMarkMissile, 8);
        MakeMark(kMarkScout, 0, 0x01);
        MakeMark(kMarkLandingShip, 5);
        MakeMark(kMarkTransportShip, 5);
        MakeType(kTankType, kMarkTank, kLandMove, kGun, 4);
        MakeType(kArtilleryType, kMarkTank, kLandMove, kArtillery, 4);
        MakeType(kInfantryType, kMarkInfantry, kLandMove, kGun, 9);
        UnitType& bomber = MakeType(kBomberType, kMarkBomber, kAirMove, kBombs, 2);
        bomber.supplyMask = 0x01;
        bomber.cargoClass = 0x01;
        UnitType& transport = MakeType(kTransportType, kMarkAirTransport, kAirMove, 0, 1);
        transport.carrierSlots[0] = kCargoLand;
        UnitType& carrier = MakeType(kCarrierType, kMarkTank, kLandMove, 0, 1);
        carrier.carrierSlots[0] = carrier.carrierSlots[1] = kCargoLand;
        carrier.carrierSlots[2] = 0x01;
        MakeType(kTruckType, kMarkSupplyTruck, kLandMove, 0, 2).supplyMask = 0;
        UnitType& heli = MakeType(kHeliCarrierType, kMarkHeliCarrier, kAirMove, 0, 1);
        heli.carrierSlots[0] = kCargoLand;
        UnitType& ship = MakeType(kShipType, kMarkLandingShip, kAirMove, 0, 1);
        ship.carrierSlots[0] = kCargoLand;
        UnitType& cannon = MakeType(kCannonType, kMarkTank, kLandMove, kCannon, 4);
        cannon.transform = kTankType;
        cannon.packs[1] = cannon.packs[0];
        cannon.packs[1].moves = 4;
        cannon.packs[1].action = 3;
        cannon.packs[1].durability = 60;
        BuildUnitIndex();
        HexNames[kAirport].sight[2] = 5;
        HexNames[kCity].sight[2] = 4;
    }
};

}  // namespace rules_test
