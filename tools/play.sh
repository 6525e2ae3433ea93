#!/usr/bin/env bash
# Installs what is missing, builds the game with its content and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)"
exec build/korvalis "$@"
