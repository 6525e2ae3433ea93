// A test fixture with every table block freshly allocated and zero.
#pragma once

#include <gtest/gtest.h>

#include "data/game_block.h"
#include "data/master_tables.h"
#include "headless/recorder.h"
#include "rules/sight_map.h"

/// Frees and re-allocates the nine blocks (all tables zero), clears the static game
/// state and battle record, the unit-type cache and the recorded UI calls.
inline void ResetGameTables()
{
    for (int kind = 0; kind < kDataBlockKinds; ++kind) {
        FreeDataBlock(kind);
        AllocDataBlock(kind);
    }
    TheGameState = GameState{};
    TheBattleRecord = BattleRecord{};
    for (CachedUnitType& slot : UnitTypeCache)
        slot = CachedUnitType{};
    headless::UiRecorder().Clear();
    FreeSightBuffer();  // a battle test's sight buffer would rewrite the troops of a loaded game
}

class GameTablesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGameTables(); }
};
