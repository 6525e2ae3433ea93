#!/usr/bin/env bash
# Xvfb check of the tables: opens the battle game the campaign test saves
# (build/test_output/campaign_battle.q7d; run `core_tests --gtest_filter='*Campaign*'` first),
# opens the ten tables of "表(&L)" one after the other through the frame's menu and takes a
# screenshot of each, then opens the developers' troop dump, picks two troops on the view map
# and takes a screenshot after each pick. Fails when a table leaves the screen unchanged or
# the dump does not follow the pick.
#
#   tools/check_tables.sh [OUTPUT_FOLDER]    (default: build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
mkdir -p "$out"
out=$(realpath "$out")  # the program reads the game by absolute path
game_file=$PWD/build/test_output/campaign_battle.q7d
if [ ! -f "$game_file" ]; then
  echo "no $game_file: run build/core_tests --gtest_filter='*Campaign*' first" >&2
  exit 1
fi
source tools/xvfb_screen.sh
on_virtual_screen "$0" "$out"
send=tools/xsend.sh
frame=Korvalis
dump=部隊情報テストウインドウ

# The program reads its settings beside itself: a file of our own for the run puts the frame
# above the tool windows and the dump window, so that none of them covers a table. A
# developer's file is kept aside and put back.
settings=build/korvalis.INI
kept=
if [ -e "$settings" ]; then
  kept=$XDG_RUNTIME_DIR/korvalis.INI
  mv "$settings" "$kept"
fi
cat >"$settings" <<'EOF'
[Korvalis]
MainFrameWin=0,0,1280,770
FullMapWin=0,780,270,240
HQMapWin=0,780,270,240
SelTroopWin=290,780,240,236
ViewMapWin=10,10,700,480
ViewHexSize=0
UnitListWin=10,10,1100,600
WeaponListWin=10,10,900,600
PilotListWin=10,10,1000,600
HexListWin=10,10,700,600
DivListWin=10,10,800,400
AreaListWin=10,10,600,600
MoveListWin=10,10,1200,600
CampListWin=10,10,800,600
HistListWin=10,10,900,600
EOF

game=
finish() {
  if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; fi
  rm -f "$settings"
  if [ -n "$kept" ]; then mv "$kept" "$settings"; fi
  rm -rf "$XDG_RUNTIME_DIR"
}
trap finish EXIT

# A fingerprint of the whole screen.
screen_hash() { import -window root -depth 8 rgb:- | md5sum | cut -d' ' -f1; }

# Waits until the screen's fingerprint differs from $1 and has stopped changing, then keeps
# the screen in the PNG $2 and answers the fingerprint. Tables are children of the frame's
# MDI area, not X windows, so no window search finds them; the screen shows that one opened
# or closed.
shot_when_changed() {
  local before=$1 file=$2 last= now
  for ((i = 0; i < 100; i++)); do
    now=$(screen_hash)
    if [ "$now" != "$before" ] && [ "$now" = "$last" ]; then
      import -window root "$file"
      echo "$now"
      return 0
    fi
    last=$now
    sleep 0.05
  done
  echo "the screen did not change for $file" >&2
  return 1
}

# Keeps the screen in the PNG $1 once it has held still, and answers its fingerprint.
shot_when_still() {
  local file=$1 last now
  last=$(screen_hash)
  for ((i = 0; i < 100; i++)); do
    sleep 0.1
    now=$(screen_hash)
    [ "$now" = "$last" ] && break
    last=$now
  done
  import -window root "$file"
  echo "$now"
}

build/korvalis "$game_file" >"$out/tables.log" 2>&1 &
game=$!
$send wait "$frame" 60
screen=$(shot_when_still "$out/tables-00-frame.png")

# The entries of "表(&L)" from its top, as the menu lists them, with their commands.
entries=(
  "40 unit-types" "41 weapons" "47 troops" "44 divisions" "42 commanders"
  "43 terrain" "46 move-types" "45 areas" "48 camps" "49 history"
)
# Alt+L opens the menu on its first entry; Down steps to the next entry and Up wraps round
# to the last, so the nearer way is taken. The frame keeps the focus while tables open and
# close.
choose_table() {
  local n=$1 keys=()
  if [ "$n" -le 5 ]; then
    for ((k = 0; k < n; k++)); do keys+=(Down); done
  else
    for ((k = n; k < ${#entries[@]}; k++)); do keys+=(Up); done
  fi
  xdotool key --delay 40 alt+l "${keys[@]}" Return
}
$send wait "$frame"
scratch=$XDG_RUNTIME_DIR/screen.png
for ((n = 0; n < ${#entries[@]}; n++)); do
  read -r command name <<<"${entries[n]}"
  choose_table "$n"
  shown=$(shot_when_changed "$screen" "$out/table-$command-$name.png")
  choose_table "$n"  # the same command closes the table again
  screen=$(shot_when_changed "$shown" "$scratch")
done

# The dump window from the test popup (Ctrl+Q Ctrl+D; the entry sixth from the top), set
# below the frame.
$send key "$frame" ctrl+q ctrl+d
sleep 0.3
xdotool key --delay 80 Down Down Down Down Down Down Return
$send wait "$dump" 20
id=$(xdotool search --onlyvisible --name "^$dump\$" | tail -1)
xdotool windowmove --sync "$id" 520 790
screen=$(shot_when_still "$out/dump-0-opened.png")

# Then troops are picked by left clicks on the view map while nothing is selected: a click on an
# empty hex then does nothing, a click on a troop picks it and the dump follows, and a right
# click lets the pick go again. The clicks sweep the view map's client area row by row from
# its middle, half a hex apart, until two troops were picked. The view map sits at (10, 10)
# of the MDI area, 700 × 480 as the settings above say, the area 52 pixels under the frame's
# top; its hexes are 48 pixels wide, with rows 36 apart.
read -r fx fy < <(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name "^$frame\$" | tail -1)" |
  awk -F= '$1 == "X" { x = $2 } $1 == "Y" { y = $2 } END { print x, y }')
view_left=$((fx + 10 + 30)) view_right=$((fx + 10 + 660))
view_middle=$((fy + 52 + 10 + 255))
dump_area=760x180+520+790  # the dump's ten lines, above its edit and "Go"
dump_hash() { import -window root -crop "$dump_area" -depth 8 rgb:- | md5sum | cut -d' ' -f1; }
previous=$(dump_hash)  # blank: no troop shown yet
# Ctrl+N ("次部隊") brings the player's next troop into the view; the right click lets its
# selection go.
$send key "$frame" ctrl+n
shot_when_changed "$screen" "$scratch" >/dev/null
xdotool mousemove $((view_left + 300)) "$view_middle" click 3
picks=0
for dy in 0 -36 36 -72 72 -108 108 -144 144; do
  for ((x = view_left; x <= view_right && picks < 2; x += 24)); do
    xdotool mousemove "$x" $((view_middle + dy)) click 1
    sleep 0.15  # the click reaches the program and the dump repaints
    lines=$(dump_hash)
    [ "$lines" = "$previous" ] && continue
    picks=$((picks + 1))
    shot_when_still "$out/dump-$picks-picked.png" >/dev/null
    previous=$lines
    xdotool click 3
  done
done
if [ "$picks" -lt 2 ]; then
  import -window root "$out/dump-failed.png"
  echo "the dump followed $picks picks on the view map, not 2 (dump-failed.png)" >&2
  exit 1
fi
echo "screenshots in $out"
