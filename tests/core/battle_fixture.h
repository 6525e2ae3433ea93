// Fixture of the battle-rule tests of fights, moves, commands, supply, deployment and
// experience: fresh tables, a small master data set made here, troops placed by hand, and a
// fixed state of the random generator.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "battle_tables_fixture.h"

#include "data/random.h"
#include "headless/recorder.h"

namespace battle_rules_test {

// Terrain codes.
inline constexpr int kPlain = 1;
inline constexpr int kForest = 2;   ///< defence 20
inline constexpr int kWater = 3;    ///< land cannot enter; ships can
inline constexpr int kMountain = 5; ///< defence 90
inline constexpr int kCapital = 32;
inline constexpr int kCity = 36;
inline constexpr int kFactory = 40;
inline constexpr int kAirport = 52;
inline constexpr int kPort = 56;

// Move types.
inline constexpr int kLandMove = 1;
inline constexpr int kAirMove = 2;
inline constexpr int kSeaMove = 3;

// Weapons.
inline constexpr int kGun = 1;       ///< rate 60 at vehicles, fire rate 5
inline constexpr int kFastGun = 2;   ///< as the gun, fire rate 9
inline constexpr int kMissile = 3;   ///< guided, rate 60
inline constexpr int kHowitzer = 4;  ///< area weapon, range 3
inline constexpr int kBomb = 5;      ///< bombing weapon, also hits buildings
inline constexpr int kHeavyGun = 6;  ///< power 100: every hit destroys a member
inline constexpr int kLongGun = 7;   ///< range 2, no area

// Marks.
inline constexpr int kMarkTank = 1;     ///< class 3
inline constexpr int kMarkInfantry = 2; ///< class 4, may occupy
inline constexpr int kMarkPlane = 3;    ///< class 1
inline constexpr int kMarkShip = 4;     ///< class 5
inline constexpr int kMarkGuard = 5;    ///< class 3, guards against missiles
inline constexpr int kMarkTruck = 6;    ///< class 3, supply troop of kind 1
inline constexpr int kMarkAmmoTruck = 7; ///< class 3, supply troop of kind 2
inline constexpr int kMarkHeli = 8;      ///< class 2: a helicopter carrier takes troops anywhere

// Unit types.
inline constexpr int kTankType = 1;      ///< gun, 4 members of 20, 2 actions, moves 6
inline constexpr int kFastTankType = 2;  ///< fast gun
inline constexpr int kMissileType = 3;   ///< missile
inline constexpr int kHowitzerType = 4;  ///< area weapon
inline constexpr int kBomberType = 5;    ///< bombs, flies
inline constexpr int kHeavyType = 6;     ///< heavy gun
inline constexpr int kCarrierType = 7;   ///< heavy gun, two slots for land troops
inline constexpr int kGuardType = 8;     ///< guard mark, no weapon
inline constexpr int kInfantryType = 9;  ///< gun, 10 members, may occupy
inline constexpr int kTruckType = 10;    ///< supply truck of kind 1
inline constexpr int kAmmoTruckType = 11;
inline constexpr int kShipType = 12;     ///< a ship, one slot for land troops
inline constexpr int kLongGunType = 13;
inline constexpr int kMorphType = 14;    ///< transforms into the carrier type
inline constexpr int kTransportType = 15; ///< one slot for land troops, no weapon
inline constexpr int kHeliType = 16;     ///< helicopter carrier, one slot for land troops

inline constexpr uint8_t kCargoLand = battle_test::kLandCargo;
inline constexpr uint32_t kFixedSeed = 7;

class BattleFixture : public battle_test::BattleTablesFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ResetBattleTables());
        TheSettings.supplyMode = 0;
        FillTerrain(kPlain);
        MakeMasterData();
        RebuildSightMapAll();
        headless::UiRecorder().Clear();
        SeedRandom(kFixedSeed);
    }

    /// Battle building `no` of `kind` owned by `owner` at (x, y).
    static Building& AddBuilding(int no, int kind, int owner, int x, int y, int durability = 200)
    {
        return PutBuilding(no, kind, owner, x, y, durability);
    }

    /// Garrison `no` of building `buildingNo`, holding the given troops (placed in it).
    static Garrison& AddGarrison(int no, int buildingNo, std::initializer_list<int> troopNos)
    {
        Building& b = Buildings[buildingNo - 1];
        b.garrison = uint8_t(no);
        Garrison& g = Garrisons[no - 1];
        g = {};
        g.owner = b.owner;
        g.capacity = 4;
        g.building = uint8_t(buildingNo - 1);
        g.accepts = 0xFF;
        int place = 0;
        for (int troopNo : troopNos) {
            g.troops[place++] = uint16_t(troopNo);
            Troop& t = Troops[troopNo - 1];
            t.flag = kTroopDeployed | kTroopInGarrison;
            t.trcno = int16_t(no);
            t.x = b.x;
            t.y = b.y;
        }
        return g;
    }

    /// Troop `no` of the camp and unit type standing on (x, y), seen by every camp, with its
    /// full actions and moves.
    static Troop& PlaceTroop(int no, int camp, int unitType, int x, int y, int pilot = 0)
    {
        Troop& t = StandTroop(no, camp, unitType, x, y, pilot, "T" + std::to_string(no));
        if (pilot != 0) Pilots[pilot].troop = uint16_t(no);
        return t;
    }

    /// Troop `no` created but not on the map (for deployment).
    static Troop& MakeReserveTroop(int no, int camp, int unitType, int division)
    {
        EXPECT_EQ(CreateTroop(no, camp, division - 1, 0, unitType, "R" + std::to_string(no)), 1);
        Division& d = Divisions[division - 1];
        d.camp = uint8_t(camp);
        for (uint16_t& slot : d.troops)
            if (slot == 0) {
                slot = uint16_t(no);
                break;
            }
        return Troops[no - 1];
    }

    static int TroopAt(int x, int y) { return CellTroopNo(TroopAtHexCells[y * kBattleMapSize + x]); }

    static int CountCalls(const std::string& prefix)
    {
        int n = 0;
        for (const std::string& line : headless::UiRecorder().calls)
            if (line.compare(0, prefix.size(), prefix) == 0) ++n;
        return n;
    }

    static UnitType& Type(int no) { return UnitTypes[no - 1]; }

private:
    static void MakeMoveTypes()
    {
        MoveType& land = MoveTypes[kLandMove];
        land.roadCost = 1;
        land.railCost = 1;
        for (int code : {kPlain, kMountain}) land.terrainCost[code] = 1;
        land.terrainCost[kForest] = 2;
        for (uint8_t& cost : land.buildingCost) cost = 1;
        MakeFlyingMoveType(kAirMove);
        MoveType& sea = MoveTypes[kSeaMove];
        sea.terrainCost[kWater] = 1;
        sea.buildingCost[(kPort - kCapital) / 4] = 1;
    }

    static Weapon& MakeWeapon(int no, int rate, int range, int penetration, int power, int fireRate, uint8_t flags)
    {
        Weapon& w = Weapons[no];
        w.range = uint8_t(range);
        w.penetration = uint8_t(penetration);
        w.power = uint8_t(power);
        w.fireRate = uint8_t(fireRate);
        w.flags = flags;
        for (int c : {3, 4, 5}) {
            w.attackHit[c] = int8_t(rate);
            w.defendHit[c] = int8_t(rate);
        }
        return w;
    }

    static UnitType& MakeType(int no, int mark, int moveType, int weapon, int members, int durability = 20)
    {
        UnitTypes[no - 1] = {};
        UnitType& t = MakeCommonType(no, mark, moveType, weapon, members);
        t.name[0] = char('A' + no);
        t.slots[0].shots = 1;
        UnitPack& p = t.packs[0];
        p.durability = uint16_t(durability);
        p.armour = 0;
        p.ammo[0] = uint8_t(weapon != 0 ? 10 : 0);
        return t;
    }

    static void MakeMasterData()
    {
        MakeMoveTypes();
        HexNames[kForest].defence = 20;
        HexNames[kMountain].defence = 90;
        MakeWeapon(kGun, 60, 1, 20, 15, 5, 0);
        MakeWeapon(kFastGun, 60, 1, 20, 15, 9, 0);
        MakeWeapon(kMissile, 60, 1, 20, 15, 5, kWeaponGuided);
        MakeWeapon(kHowitzer, 50, 3, 20, 15, 5, kWeaponArea);
        MakeWeapon(kBomb, 50, 1, 20, 30, 5, kWeaponBomb).attackHit[kClassBuilding] = 50;
        MakeWeapon(kHeavyGun, 60, 1, 20, 100, 5, 0);
        MakeWeapon(kLongGun, 60, 2, 20, 15, 5, 0);
        MakeMark(kMarkTank, 3);
        MakeMark(kMarkInfantry, 4, 0x40);
        MakeMark(kMarkPlane, 1);
        MakeMark(kMarkShip, 5);
        MakeMark(kMarkGuard, 3, 0x08);
        MakeMark(kMarkTruck, 3, 0, 0x40, 0x01);
        MakeMark(kMarkAmmoTruck, 3, 0, 0x40, 0x02);
        MakeMark(kMarkHeli, 2);
        MakeType(kTankType, kMarkTank, kLandMove, kGun, 4);
        MakeType(kFastTankType, kMarkTank, kLandMove, kFastGun, 4);
        MakeType(kMissileType, kMarkTank, kLandMove, kMissile, 1);
        MakeType(kHowitzerType, kMarkTank, kLandMove, kHowitzer, 4);
        UnitType& bomber = MakeType(kBomberType, kMarkPlane, kAirMove, kBomb, 2);
        bomber.supplyMask = 0x01;
        bomber.cargoClass = 0x01;
        MakeType(kHeavyType, kMarkTank, kLandMove, kHeavyGun, 4);
        UnitType& carrier = MakeType(kCarrierType, kMarkTank, kLandMove, kHeavyGun, 4);
        carrier.carrierSlots[0] = carrier.carrierSlots[1] = kCargoLand;
        MakeType(kGuardType, kMarkGuard, kLandMove, 0, 1);
        MakeType(kInfantryType, kMarkInfantry, kLandMove, kGun, 10);
        UnitType& truck = MakeType(kTruckType, kMarkTruck, kLandMove, 0, 2);
        truck.packs[0].ammo[4] = 5;
        UnitType& ammoTruck = MakeType(kAmmoTruckType, kMarkAmmoTruck, kLandMove, 0, 2);
        ammoTruck.packs[0].ammo[4] = 5;
        UnitType& ship = MakeType(kShipType, kMarkShip, kSeaMove, kGun, 2);
        ship.carrierSlots[0] = kCargoLand;
        ship.supplyMask = 0x08;
        ship.cargoClass = 0x20;
        MakeType(kLongGunType, kMarkTank, kLandMove, kLongGun, 4);
        UnitType& morph = MakeType(kMorphType, kMarkTank, kLandMove, kGun, 4, 40);
        morph.transform = kCarrierType;
        morph.packs[0].cruise = 40;
        UnitType& transport = MakeType(kTransportType, kMarkTank, kLandMove, 0, 2);
        transport.carrierSlots[0] = kCargoLand;
        UnitType& heli = MakeType(kHeliType, kMarkHeli, kAirMove, 0, 1);
        heli.carrierSlots[0] = kCargoLand;
        BuildUnitIndex();
    }
};

}  // namespace battle_rules_test
