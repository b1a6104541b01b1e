#!/usr/bin/env bash
# Redraws the guides' pictures of the window (docs/): the main window after the
# example config was converted, the Advanced dialog, the About dialog, the
# picture of the converted HUD in a team game and the details of the
# conversion. The program runs under openbox on a virtual display and is
# driven from the keyboard, as a player would: Enter on the upper Browse, the
# config's name typed into the file dialog's location box, Tab to Convert,
# then Tab to Advanced..., to About..., to the Show HUD link (Alt+T for the
# team game) and to the Details link.
# Needs xdotool and ImageMagick's import (Debian packages xdotool, imagemagick).
# The example config is put at /home/player/.q3a/baseq3/autoexec.cfg in a
# private mount namespace, with /home/player as the program's home, so that
# the pictures show that path and nothing of the machine they were made on,
# and the settings the program keeps stay there.
# Usage: scripts/window_screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=$PWD/$build/src/gui/vantorix
if [ ! -x "$program" ]; then
  echo "$program is missing: build first (make build)" >&2
  exit 1
fi
for tool in xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: apt-get install xdotool imagemagick" >&2
    exit 1
  fi
done

if [ -z "${SCREENSHOTS_INSIDE:-}" ]; then
  exec env SCREENSHOTS_INSIDE=1 unshare --map-root-user --mount bash -c \
    'mount -t tmpfs tmpfs /home && exec bash "$0" "$@"' "$0" "$@"
fi

baseq3=/home/player/.q3a/baseq3
mkdir -p "$baseq3" docs
cp examples/osp.cfg "$baseq3/autoexec.cfg"

drive() {
  set -euo pipefail
  local program=$1 docs=$2
  # Waits for a window with this title and prints its id.
  window() {
    local id=""
    for _ in $(seq 100); do
      id=$(xdotool search --name "^$1\$" 2>/dev/null | tail -1 || true)
      if [ -n "$id" ]; then echo "$id"; return; fi
      sleep 0.1
    done
    echo "no window \"$1\"" >&2
    return 1
  }
  # Waits until the window has the keyboard.
  active() {
    for _ in $(seq 100); do
      if [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; then sleep 0.3; return; fi
      sleep 0.1
    done
    echo "window $1 did not get the keyboard" >&2
    return 1
  }
  # Saves the window with the title bar and border the window manager draws.
  shot() {
    local left right top bottom x y w h
    IFS=', ' read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')
    x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
    w=$(xwininfo -id "$1" | awk '/^ *Width/ {print $2}')
    h=$(xwininfo -id "$1" | awk '/^ *Height/ {print $2}')
    import -window root -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" \
      +repage "$2"
    echo "$2"
  }
  HOME=/home/player XDG_CONFIG_HOME= XDG_DATA_HOME= "$program" 2>/dev/null &
  local app=$!
  local main dialog advanced about picture details
  main=$(window "Vantorix Config Converter 1.0 by Kovrin")
  active "$main"
  xdotool key Return
  dialog=$(window "Open config file")
  active "$dialog"
  xdotool key ctrl+l
  sleep 0.3
  xdotool type --delay 30 autoexec.cfg
  xdotool key Return
  active "$main"
  xdotool key --delay 200 Tab Tab Return
  sleep 1
  shot "$main" "$docs/main-window.png"
  xdotool key --delay 200 Tab Return
  advanced=$(window "Advanced settings")
  active "$advanced"
  shot "$advanced" "$docs/advanced-dialog.png"
  xdotool key Escape
  active "$main"
  xdotool key --delay 200 Tab Return
  about=$(window "About Vantorix")
  active "$about"
  shot "$about" "$docs/about.png"
  xdotool key Return
  active "$main"
  xdotool key Tab Return
  picture=$(window "HUD: autoexec_hud.cfg")
  active "$picture"
  xdotool key alt+t
  sleep 1
  shot "$picture" "$docs/hud-window.png"
  xdotool key Escape
  active "$main"
  xdotool key --delay 200 Tab Return
  details=$(window "Details: autoexec_cpma.cfg")
  active "$details"
  shot "$details" "$docs/details-window.png"
  xdotool key Escape
  sleep 0.5
  kill "$app" 2>/dev/null || true
}
export -f drive
cd "$baseq3"
bash "$OLDPWD/tests/support/with_display.sh" --window-manager \
  bash -c 'drive "$@"' drive "$program" "$OLDPWD/docs"
