// Records of the battle tables: the battle record, battle map cells, troop-at-hex
// cells, battle buildings, garrisons and the region maps.
#pragma once

#include <cstdint>

#include "data/campaign_types.h"  // the world map byte in a cell

inline constexpr int kBattleMapSize = 64;                      ///< battle map is 64 x 64 hexes
inline constexpr int kBattleCells = kBattleMapSize * kBattleMapSize;
inline constexpr int kBattleMargin = 16;                       ///< world hexes around the area
inline constexpr int kBuildingCount = 128;                     ///< battle buildings 1..128
inline constexpr int kGarrisonCount = 40;                      ///< garrisons 1..40
inline constexpr int kGarrisonSlots = 8;
inline constexpr int kParticipantCount = 32;
inline constexpr int kBattleTitleBytes = 32;
inline constexpr int kDefaultTurnLimit = 24;

/// Whether a battle hex lies in the contested area itself, inside the 16-hex margin.
constexpr bool IsBattleCentreHex(int x, int y)
{
    return x >= kBattleMargin && x < kBattleMapSize - kBattleMargin && y >= kBattleMargin &&
           y < kBattleMapSize - kBattleMargin;
}

// BattleMap cell fields. Read and write them through the accessors below, never by hand.
inline constexpr uint32_t kCellCodeMask = 0x000000FF;       ///< the world map byte
inline constexpr int kCellBuildingShift = 8;
inline constexpr uint32_t kCellBuildingMask = 0x0000FF00;   ///< building number in bits 8..15
inline constexpr int kCellLineShift = 16;                   ///< line-neighbour bits 16..21
inline constexpr uint32_t kCellLineMask = 0x003F0000;
/// A hex where a place label is written: spare bit 22, out of the terrain code and the
/// building number.
inline constexpr uint32_t kCellPlaceMark = 0x00400000;
inline constexpr int kCellMarkShift = 24;                   ///< display marks in the top byte
inline constexpr uint32_t kCellMarkMask = 0xFF000000;

// Display marks (the cell's top byte).
inline constexpr uint8_t kMarkReach = 0x80;     ///< within the selected troop's range; deployable
inline constexpr uint8_t kMarkUnseen = 0x40;    ///< not seen; weather class 2 on the weather display
inline constexpr uint8_t kMarkWeather1 = 0x20;  ///< weather class 1
inline constexpr uint8_t kMarkAttack = 0x08;    ///< enemy troop the selected troop may attack
inline constexpr uint8_t kMarkPartner = 0x04;   ///< organise partner
inline constexpr uint8_t kMarkPicked = 0x02;    ///< the picked troop's own hex

/// The world map byte: terrain code, road 0x40, railway 0x80.
constexpr int CellCode(uint32_t cell) { return int(cell & kCellCodeMask); }
constexpr int CellTerrain(uint32_t cell) { return int(cell & kWorldTerrainMask); }
/// The cell with another terrain code (a building that changed its kind); road and railway stay.
constexpr uint32_t WithCellTerrain(uint32_t cell, int terrain)
{
    return (cell & ~uint32_t{kWorldTerrainMask}) | (uint32_t(terrain) & kWorldTerrainMask);
}
/// Building number 1..255 as the cell holds it (0 = none); numbers past the building table
/// are damage, which `BuildingAtHex` answers as no building.
constexpr int CellBuildingNo(uint32_t cell) { return int((cell & kCellBuildingMask) >> kCellBuildingShift); }
constexpr uint32_t WithCellBuildingNo(uint32_t cell, int buildingNo)
{
    return (cell & ~kCellBuildingMask) | (uint32_t(buildingNo) << kCellBuildingShift & kCellBuildingMask);
}
constexpr int CellLines(uint32_t cell) { return int((cell & kCellLineMask) >> kCellLineShift); }
constexpr uint8_t CellMarks(uint32_t cell) { return uint8_t(cell >> kCellMarkShift); }
/// Display marks as cell bits, to set, clear or test in a cell.
constexpr uint32_t CellMarkBits(uint8_t marks) { return uint32_t(marks) << kCellMarkShift; }
constexpr uint32_t WithCellMarks(uint32_t cell, int marks)
{
    return (cell & ~kCellMarkMask) | CellMarkBits(uint8_t(marks));
}

// TroopAtHex cell fields. Bits 11..15 are flags no rule sets: a writer of the troop number
// keeps them, a reader masks them off, and a troop that moves off or is removed leaves only
// the top bit behind.
inline constexpr uint16_t kTroopAtHexMask = 0x07FF;           ///< troop number in bits 0..10
inline constexpr uint16_t kTroopAtHexOtherOccupant = 0x0800;  ///< bit 11: the entry is not a troop
inline constexpr uint16_t kTroopAtHexTopBit = 0x8000;         ///< the one bit a vacated cell keeps

/// Number of the troop standing on the hex (0 = none).
constexpr int CellTroopNo(uint16_t cell) { return cell & kTroopAtHexMask; }
constexpr bool CellHasOtherOccupant(uint16_t cell) { return (cell & kTroopAtHexOtherOccupant) != 0; }
/// The cell naming another troop (0 = none); the flag bits stay.
constexpr uint16_t WithCellTroop(uint16_t cell, int troopNo)
{
    return uint16_t((cell & ~kTroopAtHexMask) | (troopNo & kTroopAtHexMask));
}
/// The cell a troop leaves behind when it moves off or is removed: only the top bit stays.
constexpr uint16_t VacatedCell(uint16_t cell) { return uint16_t(cell & kTroopAtHexTopBit); }

// Battle roles of a camp.
enum BattleRole : int8_t {
    kRoleNone = 0,
    kRoleAttacker = 1,
    kRoleDefender = 2,
    kRoleEncounter = 3,
};

#pragma pack(push, 1)

/// What one camp brought into the battle (12 bytes).
struct BattleCamp {
    int8_t role;        ///< BattleRole
    uint8_t setup;      ///< 0 at set-up; not read
    uint16_t unused2;
    int32_t fuel;       ///< fuel brought in
    int32_t budget;     ///< budget brought in
};
static_assert(sizeof(BattleCamp) == 12);

/// One division taking part in the battle (8 bytes); camp 0 = free entry.
struct BattleParticipant {
    uint8_t camp;
    uint8_t division;     ///< division number
    int8_t side;          ///< keypad direction it enters from or heads to
    int8_t arrivalTurn;   ///< 0 standing in the area, 2..7 joining
    uint8_t fromSide;     ///< keypad direction of the area a joining division comes from
    uint8_t unused5[3];
};
static_assert(sizeof(BattleParticipant) == 8);

/// The current battle (400 bytes).
struct BattleRecord {
    char title[kBattleTitleBytes];                  ///< area name and role word
    int8_t area;                                    ///< area index
    uint8_t turn;                                   ///< 0 during deployment
    uint8_t turnLimit;                              ///< 24
    uint8_t unused35[13];
    BattleCamp camps[8];                            ///< camp c at c - 1
    BattleParticipant participants[kParticipantCount];
};
static_assert(sizeof(BattleRecord) == 400);

/// One building of the battle map (8 bytes; building number = record + 1).
struct Building {
    uint8_t kind;         ///< terrain code 32..63
    uint8_t durability;
    uint8_t x;            ///< hex column
    uint8_t y;            ///< hex row
    uint8_t owner;        ///< camp, 0 = none
    uint8_t unused5;
    uint8_t occupyLeft;   ///< remaining durability for occupation
    uint8_t garrison;     ///< garrison number 1..40; 0 = none
};
static_assert(sizeof(Building) == 8);

/// A building that holds troops (20 bytes; garrison number = record + 1).
struct Garrison {
    uint8_t owner;                     ///< the building's owner
    uint8_t capacity;                  ///< 2..8 by durability
    uint8_t building;                  ///< building index, 0-based
    uint8_t accepts;                   ///< cargo class bits it takes
    uint16_t troops[kGarrisonSlots];   ///< troop numbers; 0 = free place
};
static_assert(sizeof(Garrison) == 20);

#pragma pack(pop)
