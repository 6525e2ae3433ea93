// Shared set-up of the battle-rule benchmarks: the tables and buffers a battle needs, the
// settings of a tactics phase under fog of war, and troops stood on the map by hand.
#pragma once

#include <cstdint>
#include <filesystem>

#include "data/battle_cells.h"
#include "data/game_block.h"
#include "data/game_files.h"
#include "data/master_tables.h"
#include "data/master_data_files.h"
#include "rules/movement_range.h"
#include "rules/sight_map.h"
#include "rules/troop_operations.h"
#include "rules/weapon_development.h"
#include "shell/data_files.h"
#include "shell/settings.h"

namespace bench_battle {

inline constexpr int kBenchArea = 27;       ///< any area: the battle map ignores which

/// Every data block, the move grids and the sight buffer.
inline void AllocBattleBuffers()
{
    for (int kind = 0; kind < kDataBlockKinds; ++kind) AllocDataBlock(kind);
    AllocMoveBuffers();
    AllocSightBuffer();
}

/// Camp 1's tactics phase under fog of war; every camp allied only with itself.
inline void StartFoggedTactics()
{
    TheSettings.gameMode1 = kGameFog;
    TheSettings.viewSight = 2;
    TheGameState.playerCamp = 1;
    TheGameState.phase = kPhaseTactics;
    TheBattleRecord.area = kBenchArea;
    for (int camp = 1; camp <= kCampCount; ++camp) Camps[camp - 1].allianceMask = uint8_t(1 << (camp - 1));
}

/// Troop index `troop` of the camp and unit type, deployed on (x, y), seen by every camp, with
/// its full actions.
inline void PlaceBenchTroop(int troop, int camp, int type, int x, int y)
{
    CreateTroop(troop + 1, camp, 0, 0, type, "B");
    Troop& t = Troops[troop];
    t.flag = kTroopDeployed;
    t.x = uint8_t(x);
    t.y = uint8_t(y);
    t.at_mx = t.df_at_mx;
    t.look = kSeenByAll;
    CellAt(x, y) = WithCellTroop(0, troop + 1);
}

/// The bundled map as a new game with the master data; answers false when the data files
/// are missing (the benchmark then reports an error).
inline bool LoadBundledGame()
{
    static int loaded = -1;
    if (loaded >= 0) return loaded == 1;
    namespace fs = std::filesystem;
    AllocBattleBuffers();
    SetProgramDirectory(fs::path(KORVALIS_DATA_DIR) / "core_tests");
    loaded = ReadMasterDataFiles() == kMasterDataRead && LoadMapFile(fs::path(KORVALIS_DATA_DIR) / "korvalis.q7m") == 1;
    if (loaded == 1) BuildDevelopList();  // the unit types each camp may field
    return loaded == 1;
}

/// The camp's first fieldable unit type that division type `type` may take, or 0.
inline int FieldableType(int camp, int type)
{
    for (const DevelopEntry& e : DevelopLists[camp - 1].entries)
        if (e.unitType != 0 && e.cost == 0 && (UnitTypes[e.unitType - 1].divMask & (1 << type))) return e.unitType;
    return 0;
}

}  // namespace bench_battle
