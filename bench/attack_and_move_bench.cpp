// An attack and a move on a battle map with 200 troops under fog of war: one attack resolved
// shot by shot with counter and flank fire, and one whole move through the three clicks with its
// route walk and the sight rebuilt after every step.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/battle_fixture.h"
#include "data/battle_cells.h"
#include "data/game_block.h"
#include "data/master_data_files.h"
#include "data/master_tables.h"
#include "data/random.h"
#include "headless/recorder.h"
#include "rules/fight.h"
#include "rules/move_machine.h"
#include "rules/movement_range.h"
#include "rules/sight_map.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "shell/settings.h"

namespace {

using namespace bench_battle;

// The map stores a troop as index + 1, so that 0 can mean an empty hex. Indexes 0 to 3 are placed
// by hand below, and 4 to 199 are scattered.
constexpr int kTroopsUsed = 200;
constexpr int kAttacker = 0;   ///< troop indexes of the fight
constexpr int kDefender = 1;
constexpr int kFlank = 2;
constexpr int kMover = 3;
constexpr int kMoveFromX = 20;
constexpr int kMoveToX = 26;   ///< six hexes along row 40
constexpr int kMoveRow = 40;

// The bool result lets this call initialise a member, so the blocks exist before the constructor
// copies GameData.
bool AllocAllBlocks()
{
    for (int kind = 0; kind < kDataBlockKinds; ++kind) AllocDataBlock(kind);
    return true;
}

/// Every table this benchmark changes, kept so that the other benchmarks find theirs again.
class TableSnapshot {
public:
    TableSnapshot()
        : allocated_(AllocAllBlocks()),
          game_(reinterpret_cast<const uint8_t*>(&GameData), reinterpret_cast<const uint8_t*>(&GameData) + sizeof(GameData)),
          settings_(TheSettings)
    {
        Keep(Marks, kMarkCount);
        Keep(MoveTypes, kMoveTypeCount);
        Keep(Weapons, kWeaponCount);
        Keep(UnitIndexes, kUnitIndexCount);
        Keep(HexNames, kHexNameCount);
        Keep(UnitTypes, kUnitTypeCount);
    }
    // Copies the saved bytes back over the live tables. The troop command is not saved but reset
    // to a default one, which drops whatever the clicks left in it.
    ~TableSnapshot()
    {
        std::memcpy(&GameData, game_.data(), game_.size());
        for (const Part& p : parts_) std::memcpy(p.where, p.bytes.data(), p.bytes.size());
        TheSettings = settings_;
        TheTroopCommand = TroopCommand{};
    }

private:
    struct Part {
        // The live table itself, not a copy: it must stay at this address until the destructor has
        // written back.
        void* where;
        std::vector<uint8_t> bytes;
    };
    // Saves count × sizeof(T) raw bytes, which suits only plain records that own no memory
    // elsewhere.
    template <typename T>
    void Keep(T* table, int count)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(table);
        parts_.push_back({table, std::vector<uint8_t>(bytes, bytes + sizeof(T) * count)});
    }
    // Must stay the first member: members are initialised in declaration order, and game_ reads
    // the allocated block.
    bool allocated_;
    std::vector<uint8_t> game_;
    std::vector<Part> parts_;
    GameSettings settings_;
};

/// The battle: open land, one tank type with a gun, 200 troops of four camps.
void MakeBattle()
{
    AllocBattleBuffers();
    std::memset(&GameData, 0, sizeof(GameData));
    std::memset(Marks, 0, sizeof(Mark) * kMarkCount);
    std::memset(MoveTypes, 0, sizeof(MoveType) * kMoveTypeCount);
    std::memset(Weapons, 0, sizeof(Weapon) * kWeaponCount);
    std::memset(UnitTypes, 0, sizeof(UnitType) * kUnitTypeCount);
    // Runs after the clearing, so that nothing it sets is wiped again.
    StartFoggedTactics();
    // Terrain code 1 costs 1 to enter, and the loop further down gives every map cell that code.
    MoveType& land = MoveTypes[1];
    land.terrainCost[1] = 1;
    for (uint8_t& c : land.buildingCost) c = 1;
    Weapon& gun = Weapons[1];
    gun.range = 1;
    gun.penetration = 20;
    gun.power = 4;
    gun.fireRate = 5;
    for (int c = 0; c < kTargetClassCount; ++c) gun.attackHit[c] = gun.defendHit[c] = 50;
    Marks[1].targetClass = 3;
    // Type numbers start at 1, so entry 0 is the type 1 that the troops are created with.
    UnitType& tank = UnitTypes[0];
    tank.mark = 1;
    tank.moveType = 1;
    tank.members = 10;
    tank.sight[0] = 4;
    tank.slots[0] = {1, 0, 3, 0, 0, 1};
    tank.packs[0] = {200, 200, 0, 8, 4, {250, 0, 0, 0, 0}, 0, 0};
    BuildUnitIndex();
    for (int i = 0; i < kBattleCells; ++i) BattleMapCells[i] = 1;
    PlaceBenchTroop(kAttacker, 1, 1, 10, 10);
    PlaceBenchTroop(kDefender, 2, 1, 11, 10);
    PlaceBenchTroop(kFlank, 1, 1, 10, 9);
    PlaceBenchTroop(kMover, 1, 1, kMoveFromX, kMoveRow);
    // A fixed number sequence scatters the rest, so every run gets the same map. From 0 the first
    // cell is 12345 % 4096 = 57, in row 0 and refused; the next is 1662, which is (62, 25). Rows
    // 39 to 41 stay free for the move, and rows below 12 for the fight.
    uint32_t cell = 0;
    for (int t = kMover + 1; t < kTroopsUsed; ++t) {
        int x = 0;
        int y = 0;
        do {
            cell = (cell * 1103515245u + 12345u) % kBattleCells;
            x = int(cell % kBattleMapSize);
            y = int(cell / kBattleMapSize);
        } while (CellTroopNo(TroopAtHexCells[cell]) != 0 || (y >= kMoveRow - 1 && y <= kMoveRow + 1) || y < 12);
        PlaceBenchTroop(t, 1 + t % 4, 1, x, y);
    }
    RebuildSightMapAll();
}

void BM_AttackResolution(benchmark::State& state)
{
    TableSnapshot keep;
    MakeBattle();
    const Troop attacker = Troops[kAttacker];
    const Troop defender = Troops[kDefender];
    const Troop flank = Troops[kFlank];
    for (auto _ : state) {
        // A fight changes its troops and draws random numbers, so each pass restores all three and
        // the seed to repeat the same fight. This small cost is part of the timing.
        Troops[kAttacker] = attacker;
        Troops[kDefender] = defender;
        Troops[kFlank] = flank;
        SeedRandom(kRandomStartSeed);
        FightSlot* slots = ClearFightSlots();
        slots[0].troop = kAttacker;
        slots[0].weaponSlot = 0;
        slots[1].side = 1;
        slots[1].troop = kDefender;
        slots[2].troop = kFlank;
        benchmark::DoNotOptimize(DoFight(slots));
        // Emptied on each pass, or the recorded calls would pile up over the iterations.
        headless::UiRecorder().calls.clear();
    }
}
BENCHMARK(BM_AttackResolution);

void BM_WholeMoveWithSight(benchmark::State& state)
{
    TableSnapshot keep;
    MakeBattle();
    const Troop mover = Troops[kMover];
    for (auto _ : state) {
        // The first click falls on the mover's own hex, the next two both on the goal.
        OnViewMapClick(kMoveFromX, kMoveRow);
        OnViewMapClick(kMoveToX, kMoveRow);
        OnViewMapClick(kMoveToX, kMoveRow);
        // Puts the mover back outside the timing. Map cells and troop record must change together,
        // or the next first click would not find the troop where its record says.
        state.PauseTiming();
        CellAt(kMoveToX, kMoveRow) = 0;
        CellAt(kMoveFromX, kMoveRow) = WithCellTroop(0, kMover + 1);
        Troops[kMover] = mover;
        headless::UiRecorder().calls.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WholeMoveWithSight);

}  // namespace
