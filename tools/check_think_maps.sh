#!/usr/bin/env bash
# Xvfb check of the computer player's evaluation windows: writes two games of computer camps
# (the strategy phase, and one of their battles with every division deployed), opens each in
# the program, opens "戦略評価マップ" and "戦術思考マップ" from the developers' test popup, picks
# the colour mode "戦線" and frames a block on the view map, and writes screenshots. Fails when
# a caption is missing or the frame leaves no pixels on the view map.
#
#   tools/check_think_maps.sh [OUTPUT_FOLDER]    (default: build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
mkdir -p "$out"
out=$(realpath "$out")  # the program reads the games by absolute path
source tools/xvfb_screen.sh
on_virtual_screen "$0" "$out"
send=tools/xsend.sh
frame=Korvalis
build/korvalis_screenshot_games "$PWD/build/korvalis_screenshot_games" "$PWD/build/korvalis.q7m" "$out" >/dev/null

game=
stop_game() {
  if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; fi
  game=
}
trap 'stop_game; rm -rf "$XDG_RUNTIME_DIR"' EXIT

# Starts the program on a saved game and opens the test popup's entry `downs` steps down.
open_from_test_popup() {
  local file=$1 downs=$2
  build/korvalis "$file" >>"$out/think_maps.log" 2>&1 &
  game=$!
  $send wait "$frame" 60
  sleep 1
  $send key "$frame" ctrl+q ctrl+d  # the developers' gesture
  sleep 0.5
  local keys=()
  for ((i = 0; i < downs; i++)); do keys+=(Down); done
  xdotool key --delay 80 "${keys[@]}" Return
}

# The window's top-level id by its caption, from the X tree.
has_caption() { xwininfo -root -tree | grep -q "\"$1\""; }

# Strategy phase: the world map and "戦略評価マップ" (command 15).
open_from_test_popup "$out/ai_strategy.q7d" 4
$send wait "戦略評価マップ" 20 || { $send shot "$out/think_failed.png"; exit 1; }
id=$(xdotool search --onlyvisible --name '^戦略評価マップ$' | tail -1)
xdotool windowmove "$id" 0 530
sleep 1
$send shot "$out/think_strategy_eval_map.png"
has_caption "戦略評価マップ" || { echo "no window \"戦略評価マップ\"" >&2; exit 1; }
stop_game

# Tactics phase: the view map and "戦術思考マップ" (command 14) in mode "戦線" with a framed block.
open_from_test_popup "$out/ai_battle.q7d" 5
$send wait "戦術思考マップ" 20
id=$(xdotool search --onlyvisible --name '^戦術思考マップ$' | tail -1)
xdotool windowmove "$id" 780 0
sleep 0.5
# "Color" is the second title of the menu bar; "戦線" its fourth entry.
xdotool mousemove --window "$id" 75 10 click 1
sleep 0.5
xdotool key --delay 80 Down Down Down Down Return
sleep 0.5
# Block (3, 3): its cell is 60 × 54 pixels, under a menu bar about 24 high, so a point 8
# pixels into the cell is inside it whatever the bar's exact height.
bar=24
click_block() { xdotool mousemove --window "$id" $((2 + 60 * 3 + 8)) $((bar + 1 + 54 * 3 + 8)) click "$1"; sleep 1; }
click_block 1
$send shot "$out/think_tactics_framed.png"
click_block 3
$send shot "$out/think_tactics_unframed.png"
click_block 1
$send shot "$out/think_tactics_think_map.png"
has_caption "戦術思考マップ" || { echo "no window \"戦術思考マップ\"" >&2; exit 1; }
# Only the frame differs between the framed and unframed screens, left of the tactics window.
changed=$(compare -metric AE -extract 780x1024+0+0 "$out/think_tactics_framed.png" "$out/think_tactics_unframed.png" null: 2>&1 || true)
changed=${changed%% *}
if ! [[ "$changed" =~ ^[0-9]+$ ]] || [ "$changed" -eq 0 ]; then
  echo "the frame left no pixels on the view map (${changed})" >&2
  exit 1
fi
echo "screenshots in $out (frame: $changed pixels)"
