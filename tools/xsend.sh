#!/usr/bin/env bash
# Sends keys and clicks to the game's windows on an X display (Xvfb checks), and takes
# screenshots. Uses xdotool (installed by tools/setup.sh) and ImageMagick's import.
#
#   tools/xsend.sh wait TITLE [SECONDS]     wait until a window titled TITLE shows, focus it
#   tools/xsend.sh gone TITLE [SECONDS]     wait until no window titled TITLE shows
#   tools/xsend.sh key TITLE KEY...         focus TITLE, press the keys (xdotool names: Return, Tab, ctrl+n)
#   tools/xsend.sh type TITLE TEXT          focus TITLE, type the text
#   tools/xsend.sh click TITLE X Y          left click at (X, Y) inside TITLE's window
#   tools/xsend.sh shot FILE                the whole screen into FILE (PNG)
#
# TITLE is matched exactly against the window title. Answers non-zero when a window does
# not show in time.
set -euo pipefail

usage() { sed -n '2,12p' "$0" >&2; exit 2; }

# The newest visible window with exactly this title.
find_window() {
  local ids id
  ids=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)
  for id in $ids; do :; done
  [ -n "${id:-}" ] && echo "$id"
}

wait_window() {
  local title=$1 seconds=${2:-20} id
  for ((i = 0; i < seconds * 10; i++)); do
    if id=$(find_window "$title"); then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  echo "xsend: no window \"$title\" after ${seconds}s" >&2
  return 1
}

focus_window() {
  local id
  id=$(wait_window "$1" "${2:-20}")
  # Without a window manager (bare Xvfb) only a direct focus works.
  xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
  sleep 0.2
  echo "$id"
}

[ $# -ge 1 ] || usage
command=$1
shift
case "$command" in
  wait)
    [ $# -ge 1 ] || usage
    focus_window "$1" "${2:-20}" >/dev/null ;;
  gone)
    [ $# -ge 1 ] || usage
    for ((i = 0; i < ${2:-20} * 10; i++)); do
      find_window "$1" >/dev/null || exit 0
      sleep 0.1
    done
    echo "xsend: window \"$1\" still there" >&2
    exit 1 ;;
  key)
    [ $# -ge 2 ] || usage
    focus_window "$1" >/dev/null
    shift
    xdotool key --delay 80 "$@" ;;
  type)
    [ $# -eq 2 ] || usage
    focus_window "$1" >/dev/null
    xdotool type --delay 50 "$2" ;;
  click)
    [ $# -eq 3 ] || usage
    id=$(focus_window "$1")
    xdotool mousemove --window "$id" "$2" "$3" click 1 ;;
  shot)
    [ $# -eq 1 ] || usage
    import -window root "$1" ;;
  *) usage ;;
esac
