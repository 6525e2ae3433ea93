// A battle made by hand for the view map's tests, screenshots and benchmark: every terrain
// code, roads and railways with their stored masks, buildings with owners and garrisons,
// troops of every camp, fog marks. Tables only; no master data is needed to draw it.
#pragma once

#include "data/alliances.h"
#include "data/battle_types.h"
#include "data/force_types.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/rule_functions.h"
#include "rules/sight_map.h"
#include "shell/dispatcher.h"
#include "shell/settings.h"

#include <cstring>

namespace view_fixture {

inline constexpr int kPlayerCamp = 1;
inline constexpr uint8_t kPlayerSide = 0x01 | 0x02;  ///< camps 1 and 2 are allied

inline uint32_t& CellAt(int x, int y) { return BattleMapCells[y * kBattleMapSize + x]; }

/// Fresh tables, player camp 1 allied with camp 2, fog off, the recon test off.
inline bool ResetTables()
{
    for (int kind = 0; kind < kDataBlockKinds; ++kind) {
        FreeDataBlock(kind);
        if (AllocDataBlock(kind) != kAllocDone)
            return false;
    }
    if (!AllocSightBuffer())
        return false;
    std::memset(GetSightBuffer(), 0, sizeof(SightMap));
    std::memset(&TheGameState, 0, sizeof(GameState));
    TheGameState.playerCamp = kPlayerCamp;
    TheGameState.sideMask = kPlayerSide;
    TheGameState.phase = 3;
    PlayerCampWork = kPlayerCamp;
    PlayerSideMaskWork = kPlayerSide;
    TheSettings.gameMode1 = uint16_t(TheSettings.gameMode1 & ~kGameFog);
    ReconSatelliteTest = 0;
    return true;
}

inline void SetFog(bool on)
{
    TheSettings.gameMode1 = uint16_t(on ? TheSettings.gameMode1 | kGameFog : TheSettings.gameMode1 & ~kGameFog);
}

/// Marks (x, y) seen by `camps` in sight layer `layer`.
inline void SetSeen(int x, int y, int layer, uint8_t camps)
{
    GetSightBuffer()->cells[(layer - 1) * kBattleCells + y * kBattleMapSize + x].seenBy = camps;
}

/// A line on (x, y): road (0x40) and/or railway (0x80) with the stored connection mask.
inline void SetLine(int x, int y, uint8_t lines, uint8_t mask)
{
    uint32_t& c = CellAt(x, y);
    c = (c & ~kCellLineMask & ~uint32_t(kWorldRoad | kWorldRailway)) | lines | uint32_t(mask) << kCellLineShift;
}

/// Building `no` (1-based) of `kind` (terrain code 32..63) owned by `owner` at (x, y).
inline Building& PutBuilding(int no, int kind, int owner, int x, int y)
{
    Building& b = Buildings[no - 1];
    b = {};
    b.kind = uint8_t(kind);
    b.durability = 200;
    b.x = uint8_t(x);
    b.y = uint8_t(y);
    b.owner = uint8_t(owner);
    CellAt(x, y) = (CellAt(x, y) & 0xFF000000u) | uint32_t(kind) | uint32_t(no) << kCellBuildingShift;
    return b;
}

/// Garrison `no` of building `buildingNo` holding troop `troopNo` (camp `camp`).
inline void PutGarrison(int no, int buildingNo, int troopNo, int camp)
{
    Building& b = Buildings[buildingNo - 1];
    b.garrison = uint8_t(no);
    Garrison& g = Garrisons[no - 1];
    g = {};
    g.owner = b.owner;
    g.capacity = 4;
    g.building = uint8_t(buildingNo - 1);
    g.troops[0] = uint16_t(troopNo);
    Troop& t = Troops[troopNo - 1];
    t = {};
    t.camp = uint8_t(camp);
    t.unitType = 1;
    t.flag = kTroopDeployed | kTroopInGarrison;
    t.trcno = int16_t(no);
    t.x = b.x;
    t.y = b.y;
}

/// Troop `no` of `camp` with mark `mark` and icon `icon` on (x, y), seen by `look`.
inline Troop& PutTroop(int no, int camp, int x, int y, int mark, int icon, uint16_t look = 0xFF)
{
    Troop& t = Troops[no - 1];
    t = {};
    t.camp = uint8_t(camp);
    t.unitType = 1;
    t.mk = uint8_t(mark);
    t.shilet = uint16_t(icon);
    t.x = uint8_t(x);
    t.y = uint8_t(y);
    t.flag = kTroopDeployed;
    t.look = look;
    t.facing = uint8_t(no % 6);
    t.unum = int8_t(no % 11);
    t.umax = 10;
    t.mv_mx = uint8_t(no % 3);
    t.at_mx = uint8_t(no % 4);
    TroopAtHexCells[y * kBattleMapSize + x] = uint16_t(no);
    return t;
}

/// The battle of the screenshots and the benchmark: terrain codes in bands, a road and a
/// railway across the map and crossing, `buildings` buildings (every fourth garrisoned),
/// `troops` troops of camps 1..8 (every third unseen by the player's side), fog on and the
/// unseen hexes shaded, a few marks of every kind.
inline void FillBattle(int buildings, int troops);

inline bool BuildBattle(int buildings, int troops)
{
    if (!ResetTables())
        return false;
    FillBattle(buildings, troops);
    return true;
}

/// The same battle over tables already allocated (the program's own, master data kept).
inline void FillBattle(int buildings, int troops)
{
    std::memset(BattleMapCells, 0, kBattleCells * sizeof(uint32_t));
    std::memset(TroopAtHexCells, 0, kBattleCells * sizeof(uint16_t));
    std::memset(Buildings, 0, kBuildingCount * sizeof(Building));
    std::memset(Garrisons, 0, kGarrisonCount * sizeof(Garrison));
    std::memset(Troops, 0, kTroopRecords * sizeof(Troop));
    for (int y = 0; y < kBattleMapSize; ++y)
        for (int x = 0; x < kBattleMapSize; ++x)
            CellAt(x, y) = uint32_t(((x / 2) + (y / 3) * 5) % 32);
    // A road along row 20 and a railway along row 21; they cross a road column at 30.
    constexpr uint8_t kLeftRight = 0x01 | 0x08;
    for (int x = 0; x < kBattleMapSize; ++x) {
        SetLine(x, 20, kWorldRoad, kLeftRight);
        SetLine(x, 21, kWorldRailway, kLeftRight);
    }
    for (int y = 0; y < kBattleMapSize; ++y) {
        const uint8_t up = (y & 1) ? 0x20 : 0x10;
        const uint8_t down = (y & 1) ? 0x02 : 0x04;
        SetLine(30, y, kWorldRoad | (y == 21 ? kWorldRailway : 0), uint8_t(up | down));
    }
    for (int b = 1; b <= buildings; ++b) {
        const int x = 2 + (b * 7) % 60;
        int y = 1 + (b * 11) % 62;
        if (y == 20 || y == 21)
            y += 2;  // keep the road and the railway whole
        if (CellAt(x, y) & 0x20)
            continue;
        PutBuilding(b, 32 + (b % 32), b % 9, x, y);
        if (b % 4 == 0 && b / 4 <= kGarrisonCount)
            PutGarrison(b / 4, b, kTroopCount - b / 4 + 1, 1 + b % 8);
    }
    // Troop numbers the garrisons took are skipped; the rest stand on free hexes.
    int hex = 0;
    for (int no = 1; no <= troops && no <= kTroopCount; ++no) {
        if (Troops[no - 1].flag != 0)
            continue;
        int x = 0, y = 0;
        do {
            x = (hex * 37) % kBattleMapSize;
            y = (hex * 37) / kBattleMapSize % kBattleMapSize;
            ++hex;
        } while (hex < kBattleCells && (TroopAtHexCells[y * kBattleMapSize + x] != 0 || (CellAt(x, y) & 0x20)));
        if (hex >= kBattleCells)
            break;
        const int camp = 1 + no % 8;
        PutTroop(no, camp, x, y, 1 + no % 63, 1 + no % 60, no % 3 == 0 ? 0x04 : 0xFF);
    }
    SetFog(true);
    for (int y = 0; y < kBattleMapSize; ++y)
        for (int x = 0; x < kBattleMapSize; ++x) {
            const bool seen = x < 40 || y < 10;
            SetSeen(x, y, kGroundSightLayer, seen ? kPlayerSide : 0);
            if (!seen)
                CellAt(x, y) |= uint32_t(kMarkUnseen) << kCellMarkShift;
        }
    CellAt(3, 3) |= uint32_t(kMarkReach | kMarkPicked) << kCellMarkShift;
    CellAt(4, 3) |= uint32_t(kMarkReach) << kCellMarkShift;
    CellAt(5, 3) |= uint32_t(kMarkAttack | kMarkReach) << kCellMarkShift;
    CellAt(6, 3) |= uint32_t(kMarkPartner) << kCellMarkShift;
    CellAt(7, 3) |= uint32_t(kMarkWeather1) << kCellMarkShift;
}

}  // namespace view_fixture
