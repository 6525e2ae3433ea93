// The bundled campaign map and master data as a new game, for the benchmarks that play on
// them. The data files are the ones the build writes (KORVALIS_DATA_DIR).
#pragma once

#include <filesystem>

#include "bench/battle_fixture.h"
#include "data/game_files.h"
#include "data/master_tables.h"
#include "rules/weapon_development.h"
#include "shell/data_files.h"

namespace bench_battle {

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
