# The shared start of the Xvfb checks, sourced by tools/check_*.sh from the project's root:
# `on_virtual_screen "$0" OUTPUT_FOLDER` runs the check again on a virtual screen when there is
# no display; on one, it sets the X platform (tools/test.sh runs the window tests offscreen),
# silent audio and a private runtime folder, where the program's single-instance lock lives.
on_virtual_screen() {
  if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$1" "$2"
  fi
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  export QT_QPA_PLATFORM=xcb
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
}
