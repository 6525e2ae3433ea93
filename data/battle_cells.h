// The battle map's cells by hex: the BattleMap and TroopAtHex cell of a hex and the building
// standing on it. The fields of one cell are read through the accessors of data/battle_types.h.
#pragma once

#include <cstdint>

#include "data/battle_types.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"

/// The TroopAtHex cell of hex (x, y); callers pass a hex on the map.
inline uint16_t& CellAt(int x, int y) { return TroopAtHexCells[y * kBattleMapSize + x]; }
/// The BattleMap cell of hex (x, y); callers pass a hex on the map.
inline uint32_t& MapCellAt(int x, int y) { return BattleMapCells[y * kBattleMapSize + x]; }

/// The building a cell names, or null for none or a number past the building table.
inline Building* BuildingOfCell(uint32_t cell)
{
    const int no = CellBuildingNo(cell);
    return Buildings != nullptr && no >= 1 && no <= kBuildingCount ? &Buildings[no - 1] : nullptr;
}

/// The building on hex (x, y); null off the map, without a building, or before the battle
/// tables exist.
inline Building* BuildingAtHex(int x, int y)
{
    return BattleMapCells != nullptr && IsOnBattleMap(x, y) ? BuildingOfCell(MapCellAt(x, y)) : nullptr;
}

/// A building changes its kind (damage, capture): its hex's cell shows the new terrain code.
inline void ChangeBuildingKind(Building& building, int kind)
{
    building.kind = uint8_t(kind);
    if (BattleMapCells != nullptr && IsOnBattleMap(building.x, building.y)) {
        uint32_t& cell = MapCellAt(building.x, building.y);
        cell = WithCellTerrain(cell, kind);
    }
}
