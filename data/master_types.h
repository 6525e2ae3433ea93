// Records of the master data: unit types, the unit index, weapons, troop classes,
// movement types, terrain types and the fight's effect pictures.
#pragma once

#include <cstdint>

inline constexpr int kUnitTypeCount = 896;     ///< unit types 1..896 (record n - 1)
inline constexpr int kUnitIndexCount = 897;    ///< entry n = unit type n; entry 0 stays zero
inline constexpr int kWeaponCount = 200;       ///< weapons 0..199
inline constexpr int kMarkCount = 64;          ///< troop classes 0..63
inline constexpr int kMoveTypeCount = 20;      ///< movement types 0..19
inline constexpr int kHexNameCount = 64;       ///< terrain codes 0..63
inline constexpr int kGunCount = 330;          ///< by unit picture number - 1
inline constexpr int kTargetClassCount = 10;   ///< target classes 0..9
inline constexpr int kSightLayers = 4;         ///< detection layers 1..4
inline constexpr int kUnitWeaponSlots = 5;
inline constexpr int kUnitPacks = 3;           ///< armament packs 0..2
inline constexpr int kCarrierSlots = 8;
inline constexpr int kBuildingClassCount = 8;
inline constexpr int kNaturalTerrainCount = 32;
inline constexpr int kMoveRowSize = 66;        ///< 64 terrain codes, railway, road
inline constexpr int kMoveRowRailway = 64;
inline constexpr int kMoveRowRoad = 65;
inline constexpr int kLandRegionMoveType = 18; ///< movement type of the land region analysis
inline constexpr int kSeaRegionMoveType = 19;  ///< movement type of the sea region analysis
inline constexpr uint16_t kNeverAvailable = 20000;  ///< availability value never developed

// Target classes.
enum TargetClass : uint8_t {
    kClassHighAir = 0,   ///< "高空"
    kClassLowAir = 1,    ///< "低空"
    kClassHeli = 2,      ///< "ヘリ"
    kClassVehicle = 3,   ///< "車両"
    kClassInfantry = 4,  ///< "歩兵"
    kClassSurface = 5,   ///< "海上"
    kClassSubmerged = 6, ///< "海中"
    kClassReserve = 7,   ///< "予備"
    kClassMissile = 8,   ///< "ミサイル"
    kClassBuilding = 9,  ///< "建物"
};

// Weapon flag bits (copied into a troop's "t1".."t5").
inline constexpr uint8_t kWeaponGuided = 0x01;
inline constexpr uint8_t kWeaponBomb = 0x02;
inline constexpr uint8_t kWeaponArea = 0x04;  ///< never fired at an adjacent hex

// Terrain holding flags.
inline constexpr uint8_t kHoldsAirfield = 0x10;
inline constexpr uint8_t kHoldsPort = 0x20;
inline constexpr uint8_t kHoldsDepot = 0x40;

#pragma pack(push, 1)

/// One weapon slot of a unit type (6 bytes).
struct UnitWeaponSlot {
    uint8_t weapon;    ///< Weapon record
    uint8_t unused1;
    uint8_t shots;     ///< shots factor
    int8_t hitMod;     ///< hit modifier
    uint8_t kind;      ///< kinds 2 and 4 do not fire directly
    int8_t apCost;     ///< actions needed to fire
};
static_assert(sizeof(UnitWeaponSlot) == 6);

/// One armament pack of a unit type (14 bytes).
struct UnitPack {
    uint16_t durability;            ///< one member's strength ("defHP")
    uint16_t cruise;                ///< full fuel ("def_fuel")
    uint8_t armour;                 ///< "armer"
    uint8_t moves;                  ///< base of "df_mv_mx"
    uint8_t action;                 ///< base of "df_at_mx"; 0 = no such pack
    uint8_t ammo[kUnitWeaponSlots]; ///< "b1".."b5"
    uint8_t unused12;
    uint8_t antiMissile;            ///< anti-missile charges
};
static_assert(sizeof(UnitPack) == 14);

/// One unit type (156 bytes, a record of "UNIT32.DAT").
struct UnitType {
    char name[24];                          ///< zero-padded
    uint8_t mark;                           ///< troop class: Mark record
    uint8_t unused25;
    uint16_t picture;                       ///< unit picture; Gun record + 1
    uint8_t series;                         ///< weapon series 0..11
    int8_t members;                         ///< member slots when created, at most 10
    uint8_t sight[kSightLayers];            ///< ground, low radar, high radar, sonar ("nn_st".."sr_st")
    uint8_t unused34[10];
    uint16_t devCost;                       ///< development cost; a list entry costs x 50
    uint16_t transform;                     ///< type it can change into; 0 = none
    uint8_t unused48;
    uint8_t divMask;                        ///< bit t: division type t may field it
    int8_t evasion[kTargetClassCount];      ///< against fire from each class
    uint8_t cargoClass;                     ///< "bdf"
    uint8_t classBits;                      ///< carried-class bits: the OR of its carrier slot kinds
    uint8_t carrierSlots[kCarrierSlots];    ///< carrier slot kinds; 0 = no slot
    uint8_t supplyMask;                     ///< where it is resupplied
    uint8_t unused71;
    uint16_t price;
    uint16_t availability;                  ///< >= 20,000 never developed
    uint8_t refuelFactor;                   ///< 0 = refuelling is free
    uint8_t byte77;                         ///< copied into UnitIndex; not read
    uint8_t moveType;                       ///< MoveType record
    uint8_t thinkValues[kUnitWeaponSlots];  ///< per slot, read by the computer player
    UnitWeaponSlot slots[kUnitWeaponSlots];
    UnitPack packs[kUnitPacks];
};
static_assert(sizeof(UnitType) == 156);

/// Compact copy of a unit type for lists and sorting (36 bytes).
struct UnitIndex {
    char name[24];          ///< from byte 0
    uint8_t mark;           ///< from byte 24
    uint8_t series;         ///< from byte 28
    uint8_t divMask;        ///< from byte 49
    uint8_t byte77;         ///< from byte 77
    uint16_t price;         ///< from byte 72
    uint16_t availability;  ///< from byte 74
    uint8_t cargoClass;     ///< from byte 60
    uint8_t classBits;      ///< from byte 61
    uint8_t supplyMask;     ///< from byte 70
    uint8_t zero;
};
static_assert(sizeof(UnitIndex) == 36);

/// One weapon (44 bytes, a record of "WEAPON.DAT").
struct Weapon {
    char name[16];                          ///< zero-padded
    uint8_t effect;                         ///< effect kind of the real fight
    uint8_t fireRate;                       ///< higher fires first at distance 1
    uint8_t range;                          ///< in hexes
    uint8_t picture;                        ///< explosion picture; 0 = from Gun
    uint8_t penetration;
    uint8_t power;                          ///< destructive power
    uint8_t flags;                          ///< kWeapon* bits
    uint8_t unused23;
    int8_t attackHit[kTargetClassCount];    ///< hit rate attacking, by target class
    int8_t defendHit[kTargetClassCount];    ///< hit rate in return fire, by target class
};
static_assert(sizeof(Weapon) == 44);

/// Mark "mf1" bit: troops of the class may occupy buildings.
inline constexpr uint8_t kMarkMayOccupy = 0x40;

/// One troop class (36 bytes, a record of "MARK.DAT").
struct Mark {
    char name[16];          ///< zero-padded
    char code[2];           ///< short code, shown terminated
    uint8_t targetClass;    ///< TargetClass of its troops
    uint8_t classBits;      ///< tested by the fight and the computer player
    uint8_t behaviour;      ///< bits 0x01 or 0x02: no terrain defence
    uint8_t mf1;            ///< 0x40 may occupy, 0x08 tested near hexes, 0x01 layer 3 only
    uint8_t mf2;            ///< 0x01 partner or carrier, 0x08 support troop
    uint8_t unused23;
    uint8_t thinkValues[8]; ///< read by the computer player
    uint8_t strength;       ///< strength factor
    uint8_t unused33[3];
};
static_assert(sizeof(Mark) == 36);

/// One movement type (56 bytes, a record of "MOVS.DAT"); cost 0 = impassable.
struct MoveType {
    char name[14];                              ///< zero-padded
    uint8_t railCost;
    uint8_t roadCost;
    uint8_t buildingCost[kBuildingClassCount];  ///< by building class
    uint8_t terrainCost[kNaturalTerrainCount];  ///< by natural terrain code
};
static_assert(sizeof(MoveType) == 56);

/// One terrain type (16 bytes, a record of "HEXNAME.DAT").
struct HexName {
    char name[8];                  ///< zero-terminated when shorter than 8
    uint8_t listFlag;              ///< 0 = listed in the tables
    uint8_t holding;               ///< kHolds* bits
    uint8_t lineLayer;             ///< line-map layer bits
    uint8_t defence;               ///< defence percent
    uint8_t sight[kSightLayers];   ///< sight value by detection layer (entry = layer - 1)
};
static_assert(sizeof(HexName) == 16);

/// Effect pictures of one unit picture for the real fight (2 bytes, "GUN.DAT").
struct Gun {
    uint8_t class1Picture;  ///< for animation class 1
    uint8_t class4Picture;  ///< for animation class 4
};
static_assert(sizeof(Gun) == 2);

#pragma pack(pop)
