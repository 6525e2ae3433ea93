#!/usr/bin/env bash
# Builds the game and its tests under AddressSanitizer and UndefinedBehaviorSanitizer (gcc, in
# build-sanitize/, no benchmarks) and runs the core and window tests with leak detection on.
# Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
build=${KORVALIS_SANITIZE_BUILD:-build-sanitize}
jobs=${KORVALIS_JOBS:-$(nproc)}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# Leaks in the platform libraries are not ours; the file names each one it lets pass.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The build runs mkcontent and lists the tests, both sanitized: the options above hold there too.
cmake -S . -B "$build" -G Ninja -DKORVALIS_SANITIZE=ON -DKORVALIS_WERROR=OFF >/dev/null
cmake --build "$build" -j "$jobs"
cd "$build"
./core_tests --gtest_brief=1
ctest --output-on-failure -j "$jobs" --timeout 300 -R '^ui_'
