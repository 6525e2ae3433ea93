#!/usr/bin/env bash
# Installs what is missing, builds the game with its content and starts it: with the
# file given (a map or a saved game), else a new game on the bundled map.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)"
# Without a file the bundled campaign map starts a new game.
if [ $# -eq 0 ]; then
  set -- "$PWD/build/korvalis.q7m"
fi
exec build/korvalis "$@"
