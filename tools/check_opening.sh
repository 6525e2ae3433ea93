#!/usr/bin/env bash
# Xvfb check of the opening: starts the built game without a file on a virtual screen, takes
# screenshots of the film, of the logo after it and of the frame after one click, then of the
# about box (command 3) and of the options dialog (command 93).
#
#   tools/check_opening.sh [OUTPUT_FOLDER]    (default: build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
mkdir -p "$out"
source tools/xvfb_screen.sh
on_virtual_screen "$0" "$out"
build/korvalis > "$out/opening.log" 2>&1 &
game=$!
trap 'kill "$game" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
send=tools/xsend.sh
sleep 3
$send shot "$out/opening-film.png"
sleep 8  # the film runs 8 seconds, then the logo shows in its place
$send shot "$out/opening-logo.png"
xdotool mousemove 640 512 click 1
$send wait "Korvalis"
sleep 1
$send shot "$out/opening-frame.png"
$send key "Korvalis" alt+h a
sleep 1
$send shot "$out/about-box.png"
xdotool key Escape
sleep 1
$send key "Korvalis" alt+f Up Up Return  # "オプション..." sits above "終了(&X)"
$send wait "オプション"
$send shot "$out/options.png"
$send key "オプション" Escape
echo "screenshots in $out"
