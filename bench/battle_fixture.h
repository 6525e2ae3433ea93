// Shared set-up of the battle-rule benchmarks: the tables and buffers a battle needs, the
// settings of a tactics phase under fog of war, and troops stood on the map by hand.
#pragma once

#include <cstdint>

#include "data/battle_cells.h"
#include "data/game_block.h"
#include "data/master_data_files.h"
#include "rules/movement_range.h"
#include "rules/sight_map.h"
#include "rules/troop_operations.h"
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

}  // namespace bench_battle
