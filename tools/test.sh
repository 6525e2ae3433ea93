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
# In CI, one short run of every benchmark, so that its log shows the ratios (never a pass/fail
# gate: timings on a shared machine vary).
if [ "${CI:-}" = true ]; then
  for bench in ./korvalis_bench ./korvalis_ui_bench; do
    if [ -x "$bench" ]; then
      "$bench" --benchmark_min_time=0.05 || echo "$bench did not run"
    fi
  done
fi
ctest --output-on-failure -j "$(nproc)" --timeout 300
# The core tests once more in a random order, so that a test leaning on what another left behind
# fails; the seed is printed to run the same order again.
seed=$((RANDOM % 99999 + 1))
echo "./core_tests --gtest_shuffle --gtest_random_seed=$seed"
./core_tests --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
# The program itself under Xvfb: the evaluation windows over two written games, screenshots kept.
cd ..
tools/check_think_maps.sh build/screenshots
