#!/usr/bin/env bash
# Builds the fuzz targets when needed (clang, in build-fuzz/) and runs each for SECONDS
# seconds on its seeds and its kept corpus, several at a time. Fails when any target finds a
# crash, a leak, undefined behaviour or a hang; the input that did it is kept in
# build-fuzz/fuzz_crashes/. Usage: tools/fuzz.sh SECONDS [TARGET...]
set -euo pipefail
seconds=${1:?usage: tools/fuzz.sh SECONDS [TARGET...]}
shift
cd "$(dirname "$0")/.."
tools/setup.sh
build=${KORVALIS_FUZZ_BUILD:-build-fuzz}
jobs=${KORVALIS_FUZZ_JOBS:-$(nproc)}
if [ ! -f "$build/CMakeCache.txt" ]; then
  CXX=clang++ cmake -S . -B "$build" -G Ninja -DKORVALIS_FUZZ=ON >/dev/null
fi
cmake --build "$build" -j "$jobs" --target fuzz_all
build=$(cd "$build" && pwd)

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < "$build/fuzz_targets.txt"
fi

# Leaks in the platform libraries are not ours; the file names each one it lets pass.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TMPDIR=${TMPDIR:-$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp )}
mkdir -p "$build/fuzz_logs" "$build/fuzz_crashes"

run_target() {
  local name=$1
  mkdir -p "$build/fuzz_corpus/$name"
  "$build/fuzz_$name" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz_crashes/$name-" \
    "$build/fuzz_corpus/$name" "$build/fuzz_seeds/$name" >"$build/fuzz_logs/$name.log" 2>&1
}

declare -A pids=()
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$name" &
  pids[$name]=$!
done

failed=()
printf '%-12s %12s %10s\n' target executions 'per second'
for name in "${targets[@]}"; do
  status=0
  wait "${pids[$name]}" || status=$?
  log="$build/fuzz_logs/$name.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  printf '%-12s %12s %10s\n' "$name" "${runs:-?}" "${rate:-?}"
  if [ "$status" -ne 0 ]; then
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  for name in "${failed[@]}"; do
    echo "== fuzz_$name failed; the end of $build/fuzz_logs/$name.log:"
    tail -n 40 "$build/fuzz_logs/$name.log"
  done
  echo "fuzz: ${#failed[@]} target(s) failed: ${failed[*]}" >&2
  exit 1
fi
