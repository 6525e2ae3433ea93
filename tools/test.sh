#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests headless.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
cmake -S . -B build -G Ninja -DKORVALIS_WERROR="${KORVALIS_WERROR:-OFF}" >/dev/null
cmake --build build -j "$(nproc)"
cd build
# One short run of the displays' benchmark (never a pass/fail gate).
if [ "${CI:-}" = true ] && [ -x ./korvalis_ui_bench ]; then
  ./korvalis_ui_bench --benchmark_min_time=0.05 || echo "the displays' benchmark did not run"
fi
# One short run of the strategic turn's benchmark (never a pass/fail gate).
if [ "${CI:-}" = true ] && [ -x ./korvalis_bench ]; then
  ./korvalis_bench --benchmark_filter='Route|Plan|Week' --benchmark_min_time=0.05 || echo "the strategy benchmark did not run"
fi
ctest --output-on-failure -j "$(nproc)" --timeout 300
# The core tests once more in a random order, so that a test leaning on what another left behind
# fails; the seed is printed to run the same order again.
seed=$((RANDOM % 99999 + 1))
echo "./core_tests --gtest_shuffle --gtest_random_seed=$seed"
./core_tests --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
# The computer player's benchmarks once, so that CI sees their ratios.
if [ -x ./korvalis_bench ]; then
  ./korvalis_bench --benchmark_filter='ThinkTick|Candidates|CampTurn|SameRequests' --benchmark_min_time=0.05
fi
