// The troop table's rebuild sorted by damage (key 4) over 860 troops of which 430 qualify,
// beside a bare loop that computes the 430 keys once and runs the same selection sort on
// integers.
#include <benchmark/benchmark.h>

#include <array>
#include <utility>

#include "data/force_tables.h"
#include "data/game_block.h"
#include "windows/troop_table.h"

namespace {

constexpr int kDamageKey = 4;

/// Every block allocated; every other troop the player's on the map, ten members at strengths
/// that make the damages differ.
struct TroopRowsBench {
    TroopRowsBench()
    {
        for (int kind = 0; kind < kDataBlockKinds; ++kind) AllocDataBlock(kind);
        TheGameState.playerCamp = 1;
        for (int troop = 0; troop < kTroopCount; ++troop) {
            Troop& t = Troops[troop];
            t = Troop{};
            t.camp = uint8_t(troop % 2 == 0 ? 1 : 2);
            t.unitType = 1;
            t.flag = kTroopDeployed;
            t.umax = t.unum = 10;
            t.defHP = 50;
            for (int m = 0; m < 10; ++m) SetMemberHP(t, m, (troop * 7 + m * 3) % 51);
        }
    }
};

void BuildTroopRowsByDamage(benchmark::State& state)
{
    TroopRowsBench bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildTroopRows(kDamageKey));
}
BENCHMARK(BuildTroopRowsByDamage)->Unit(benchmark::kMicrosecond);

void BareTroopRowsByDamage(benchmark::State& state)
{
    TroopRowsBench bench;
    std::array<int, kTroopListCapacity> rows{}, keys{};
    for (auto _ : state) {
        int count = 0;
        for (int troop = 0; troop < kTroopCount && count < kTroopListCapacity; ++troop) {
            const Troop& t = Troops[troop];
            if (t.camp != TheGameState.playerCamp || !(t.flag & kTroopDeployed))
                continue;
            int hp = 0, full = 0;
            for (int m = 0; m < t.umax; ++m)
                if (const int v = t.hp[m]; v != 0) {
                    hp += v;
                    full += t.defHP;
                }
            rows[size_t(count)] = troop + 1;
            keys[size_t(count++)] = full == 0 ? 100 : hp * 100 / full;
        }
        for (int j = 0; j + 1 < count; ++j) {
            int best = j;
            for (int i = j + 1; i < count; ++i)
                if (keys[size_t(i)] > keys[size_t(best)])
                    best = i;
            std::swap(rows[size_t(j)], rows[size_t(best)]);
            std::swap(keys[size_t(j)], keys[size_t(best)]);
        }
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BareTroopRowsByDamage)->Unit(benchmark::kMicrosecond);

}  // namespace
