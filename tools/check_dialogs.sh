#!/usr/bin/env bash
# Xvfb check of the game's dialogs on the bundled campaign: writes fixture games (see
# tests/tools/screenshot_games.cpp), opens them in the program and walks, with screenshots:
#   the strategy game: a new division (command 90: "軍団の種類", "軍団編制"), then on the
#   world map's division 1 "軍団内部隊編集" (a troop renamed) and "軍団間の部隊移動" (a troop
#   moved into the new division); the saved game must hold the new names;
#   the execution game: the battle menu, "戦闘開始", dialog "予算・燃料", the deployment window
#   "部隊配置", a troop dragged onto the view map, "完了" and the first turn, then "軍団撤退"
#   (command 289) and the battle's end;
#   the strategy game again: both phases ended, to the week report (captioned with the week);
#   with "SupplyMode" 1 in the settings file, the battle game where a troop that lost a member
#   stands on its camp's building: deployment ended, dialog 109 asks at the turn start, and OK
#   pays the member from the battle budget on the status bar.
# Fails at the first window that does not show.
#
#   tools/check_dialogs.sh [OUTPUT_FOLDER]    (default: build/screenshots/dialogs)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots/dialogs}
mkdir -p "$out"
out=$(realpath "$out")  # the program reads the games by absolute path
source tools/xvfb_screen.sh
on_virtual_screen "$0" "$out"
send=tools/xsend.sh
world='世界地図 \[Korvalis\]'  # a pattern: xsend matches titles as regular expressions
build/korvalis_screenshot_games "$PWD/build/korvalis_screenshot_games" "$PWD/build/korvalis.q7m" "$out" >/dev/null
points=$out/points.txt

game=
frame=
stop_game() {
  if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; fi
  game=
}
settings=build/korvalis.INI  # beside the program; the supply step changes it for a while
saved_settings=$(mktemp)
had_settings=
if [ -f "$settings" ]; then cp "$settings" "$saved_settings"; had_settings=1; fi
restore_settings() {
  if [ -n "$had_settings" ]; then cp "$saved_settings" "$settings"; else rm -f "$settings"; fi
  rm -f "$saved_settings"
}
trap 'stop_game; restore_settings; rm -rf "$XDG_RUNTIME_DIR"' EXIT

fail() { echo "check_dialogs: $*" >&2; $send shot "$out/failed.png"; exit 1; }
step() { echo "== $*"; }
shot() { sleep 0.5; $send shot "$out/$1"; }
window_id() { xdotool search --onlyvisible --name "^$1\$" | tail -1; }
# The frame changes its caption with a maximised child, so it is kept by its id.
frame_key() { xdotool windowfocus --sync "$frame" 2>/dev/null || xdotool windowfocus "$frame"; sleep 0.2; xdotool key --delay 80 "$@"; }
point() { awk -v k="$1" -v c="${2:-}" '$1 == k && (c == "" || $2 == c) { print $(NF - 1), $NF; exit }' "$points"; }
# A world-map click on division command CODE's division of points.txt.
select_division() {
  local at
  at=$(point division "$1")
  [ -n "$at" ] || fail "no division for command $1 in $points"
  # shellcheck disable=SC2086
  $send click "$world" $at
  sleep 0.5
}
start_game() {
  build/korvalis "$1" >>"$out/dialogs.log" 2>&1 &
  game=$!
  $send wait "$world" 60 || fail "no world map for $1"
  frame=$(window_id Korvalis)
  sleep 1
}
# "上書き保存", confirmed; then the saved game must hold the Shift-JIS bytes of each text.
save_and_find() {
  local file=$1 text
  shift
  frame_key alt+f s
  $send key Korvalis Return
  sleep 1.5
  for text in "$@"; do
    printf '%s' "$text" | iconv -t CP932 >"$out/text.bin"
    grep -q -F -f "$out/text.bin" "$file" || fail "the saved game lacks \"$text\""
  done
  rm -f "$out/text.bin"
}

# ---------------------------------------------------------------------------------------------
step "strategy game: command 90, edit troops, transfer"
strategy=$out/ai_strategy.q7d
start_game "$strategy"
shot world_map.png
select_division 1
frame_key alt+g Return  # "軍団作成", the menu's first item
$send wait "軍団の種類" || fail "command 90 opened no \"軍団の種類\""
shot dialog_div_type.png
$send key "軍団の種類" alt+a  # "陸軍軍団"
$send wait "軍団編制" || fail "no \"軍団編制\""
$send key "軍団編制" alt+a  # "部隊追加": the first unit type with no commander
shot dialog_make_division.png
$send click "軍団編制" 575 335  # OK
$send gone "軍団編制" || fail "\"軍団編制\" stayed after OK"
shot world_map_new_division.png
save_and_find "$strategy" "紺104陸軍軍団"

# Division 1's menu, with "軍団の移動中止" … "軍団の展開" disabled: "軍団内部隊編集" is the
# fourth enabled item, "軍団間の部隊移動" (enabled by the second division in its area) the fifth.
select_division 6
frame_key alt+g Down Down Down Return
$send wait "部隊編集" || fail "no \"部隊編集\""
$send click "部隊編集" 423 40  # "名称変更"
$send wait "紺002部隊" || fail "no rename dialog"
shot dialog_rename_troop.png
$send key "紺002部隊" ctrl+a
$send type "紺002部隊" "Renamed"
$send key "紺002部隊" Return
$send gone "紺002部隊"
shot dialog_edit_troops.png
$send click "部隊編集" 410 166  # OK
$send gone "部隊編集" || fail "\"部隊編集\" stayed after OK"

select_division 6
frame_key alt+g Down Down Down Down Return
$send wait "軍団間部隊移動" || fail "no \"軍団間部隊移動\""
$send click "軍団間部隊移動" 188 117  # ">>": the renamed troop into the new division
shot dialog_transfer.png
$send click "軍団間部隊移動" 258 252  # OK
$send gone "軍団間部隊移動" || fail "\"軍団間部隊移動\" stayed after OK"
select_division 6  # the label now counts one troop less
shot world_map_after_transfer.png
save_and_find "$strategy" "Renamed"
stop_game

# ---------------------------------------------------------------------------------------------
step "execution game: battle, funds, deployment, first turn, withdrawal"
start_game "$out/battle_execute.q7d"
at=$(point battle)
[ -n "$at" ] || fail "no battle point in $points"
# shellcheck disable=SC2086
$send click "$world" $at
$send wait "戦闘選択" || fail "no battle menu"
shot dialog_battle_menu.png
$send click "戦闘選択" 303 659  # "戦闘開始"
$send wait "予算・燃料" 30 || fail "no dialog \"予算・燃料\""
shot dialog_battle_funds.png
$send key "予算・燃料" Return
$send wait "部隊配置" 30 || fail "no deployment window"
# Without a window manager every window opens at the top left: they go beside the frame, and
# the view map is maximised inside it.
xdotool windowmove "$(window_id 部隊配置)" 860 0
xdotool windowmove "$(window_id HQマップ)" 860 200
xdotool windowmove "$(window_id 選択部隊)" 860 380
xdotool windowsize "$frame" 850 1000
sleep 0.5
xdotool mousemove 345 75 click 1  # the view map's maximise box
shot deploy_window.png
import -window root -crop 130x20+1120+0 "$out/unplaced_before.png"
# The list's second row onto hex (1, 0), a place hex of the camp beside its city.
xdotool mousemove 920 58 mousedown 1 sleep 0.3 mousemove 900 70 sleep 0.2 mousemove 500 200 sleep 0.2 \
  mousemove 50 92 sleep 0.3 mouseup 1
shot deploy_dragged.png
import -window root -crop 130x20+1120+0 "$out/unplaced_after.png"
changed=$(compare -metric AE "$out/unplaced_before.png" "$out/unplaced_after.png" null: 2>&1 || true)
changed=${changed%% *}
[[ "$changed" =~ ^[0-9]+$ ]] && [ "$changed" -gt 0 ] || fail "the unplaced count did not change after the drag"
rm -f "$out/unplaced_before.png" "$out/unplaced_after.png"
$send click "部隊配置" 206 11  # "完了"
$send wait "配備" || fail "no question after \"完了\""
shot question_deploy_done.png
$send key "配備" Return
sleep 1
$send key Korvalis Return  # "ターン更新します"
$send wait "報告" 30 || fail "no report of the first turn"
shot turn_1_report.png
$send key "報告" Return
$send gone "コンピュータ思考中・・・" 120 || fail "the computer's turn did not end"
sleep 1
shot turn_1.png
frame_key alt+g Return  # "軍団撤退...", the tactics menu's first item
$send wait "軍団撤退" || fail "command 289 opened no \"軍団撤退\""
$send click "軍団撤退" 60 22  # the division's row
shot dialog_withdraw.png
$send click "軍団撤退" 196 261  # "決定"
$send wait "報告" 30 || fail "no report after the withdrawal"
shot withdraw_report.png
$send key "報告" Return
stop_game

# ---------------------------------------------------------------------------------------------
step "strategy game: both phases ended, to the week report"
build/korvalis_screenshot_games "$PWD/build/korvalis_screenshot_games" "$PWD/build/korvalis.q7m" "$out" >/dev/null
start_game "$strategy"
frame_key ctrl+p  # "プレイヤーの行動終了"
report=
for ((i = 0; i < 40; i++)); do
  if [ -n "$(window_id '第[0-9]+週')" ]; then report=1; break; fi  # the report bears the new week
  # Each question ("…フェーズを終了し…", "未処理戦闘エリアがありますが…") is answered OK; the
  # execution phase is ended in its turn.
  if [ -n "$(xdotool search --onlyvisible --name '^Korvalis$' | grep -v "^$frame\$" | tail -1)" ]; then
    $send key Korvalis Return
  elif [ "$i" -eq 6 ]; then
    frame_key ctrl+p
  fi
  sleep 1
done
[ -n "$report" ] || fail "no week report"
shot week_report.png
stop_game

# ---------------------------------------------------------------------------------------------
step "supply game: dialog 109 at a turn start"
[ -f "$out/battle_supply.q7d" ] || fail "no supply game was written"
stop_game
if [ -f "$settings" ] && grep -q '^SupplyMode=' "$settings"; then
  sed -i 's/^SupplyMode=.*/SupplyMode=1/' "$settings"
elif [ -f "$settings" ] && grep -q '^\[Korvalis\]' "$settings"; then
  sed -i 's/^\[Korvalis\]/&\nSupplyMode=1/' "$settings"
else
  printf '[Korvalis]\nSupplyMode=1\n' >>"$settings"
fi
build/korvalis "$out/battle_supply.q7d" >>"$out/dialogs.log" 2>&1 &
game=$!
$send wait "選択部隊" 60 || fail "the supply battle did not open"
frame=$(window_id Korvalis)
sleep 1
frame_key ctrl+p  # the deployment ends
$send key Korvalis Return  # "ターン更新します"
# Dialog 109 has no caption bar; its window bears the program's name: its place from the X tree.
replenish_at() { xwininfo -root -tree | awk '/"korvalis": \("korvalis"/ && $0 !~ / 1x1\+/ { split($6, g, "+"); print g[2], g[3]; exit }'; }
at=
i=0
while [ -z "$at" ] && ((i++ < 300)); do
  at=$(replenish_at)
  sleep 0.1
done
[ -n "$at" ] || fail "no dialog 109 at the turn start"
shot dialog_replenish.png
import -window root -crop 300x20+135+492 "$out/budget_before.png"
# OK, at (78, 130) in the dialog; a click that comes while the dialog is still settling is lost.
i=0
while [ -n "$at" ] && ((i++ < 5)); do
  sleep 1
  read -r x y <<<"$at"
  xdotool mousemove $((x + 78)) $((y + 130)) click 1
  sleep 0.5
  at=$(replenish_at)
done
sleep 1
import -window root -crop 300x20+135+492 "$out/budget_after.png"
changed=$(compare -metric AE "$out/budget_before.png" "$out/budget_after.png" null: 2>&1 || true)
changed=${changed%% *}
[[ "$changed" =~ ^[0-9]+$ ]] && [ "$changed" -gt 0 ] || fail "the battle budget did not change after OK"
rm -f "$out/budget_before.png" "$out/budget_after.png"
shot replenished.png
stop_game
echo "screenshots in $out"
