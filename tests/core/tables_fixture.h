// A test fixture with every table block freshly allocated and zero.
#pragma once

#include <gtest/gtest.h>

#include "data/game_block.h"
#include "data/master_tables.h"
#include "headless/recorder.h"
#include "shared_state.h"

/// Starts from the shared defaults, then frees and re-allocates the nine blocks (all tables
/// zero) and clears the static game state and battle record and the unit-type cache.
inline void ResetGameTables()
{
    ResetSharedState();
    for (int kind = 0; kind < kDataBlockKinds; ++kind) {
        FreeDataBlock(kind);
        AllocDataBlock(kind);
    }
    TheGameState = GameState{};
    TheBattleRecord = BattleRecord{};
    for (CachedUnitType& slot : UnitTypeCache)
        slot = CachedUnitType{};
}

class GameTablesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGameTables(); }
};
