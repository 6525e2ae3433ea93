#!/usr/bin/env bash
# Xvfb check of a new game: starts tools/play.sh on a virtual screen, confirms the camp
# set-up and the own-commander dialog with Enter, and writes screenshots of each step.
#
#   tools/check_new_game.sh [OUTPUT_FOLDER]    (default: build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
mkdir -p "$out"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$out"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
tools/play.sh > "$out/play.log" 2>&1 &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT
send=tools/xsend.sh
$send wait "陣営設定" 300
$send shot "$out/camp-setup.png"
$send key "陣営設定" Return
$send wait "ユーザーキャラクター作成"
$send shot "$out/user-char.png"
$send key "ユーザーキャラクター作成" Return
$send gone "ユーザーキャラクター作成"
sleep 2
$send shot "$out/phase-1.png"
echo "screenshots in $out"
