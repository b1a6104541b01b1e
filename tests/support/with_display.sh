#!/usr/bin/env bash
# Runs a command on a private virtual X display of its own, so that window
# tests need no screen and never share one. Listing tests needs no display.
#
# Usage: with_display.sh [--screen WxH] [--window-manager] COMMAND [ARGS...]
#   --screen WxH       size of the virtual screen (default 1024x768)
#   --window-manager   run openbox on the display, as a desktop would; the
#                      command sees VANTORIX_TEST_WINDOW_MANAGER=openbox
# The run fails when GTK prints a critical or a warning on standard error,
# whatever the command's own status.
set -euo pipefail

screen=1024x768
window_manager=""
while [ $# -gt 0 ]; do
  case "$1" in
    --screen) screen=$2; shift 2 ;;
    --window-manager) window_manager=openbox; shift ;;
    *) break ;;
  esac
done

for arg in "$@"; do
  if [ "$arg" = "--gtest_list_tests" ]; then exec "$@"; fi
done

# Xvfb picks a free display number itself and reports it once it is ready.
coproc XVFB { exec Xvfb -displayfd 1 -screen 0 "${screen}x24" -nolisten tcp 2>/dev/null; }
xvfb_pid=$XVFB_PID
display=""
if ! read -r -t 20 display <&"${XVFB[0]}" || [ -z "$display" ]; then
  echo "with_display.sh: Xvfb did not start" >&2
  kill "$xvfb_pid" 2>/dev/null || true
  exit 1
fi

wm_pid=""
stop() {
  if [ -n "$wm_pid" ]; then
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
}

if [ -n "$window_manager" ]; then
  DISPLAY=":$display" openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  # The window manager has taken over once it announces itself on the root window.
  for _ in $(seq 100); do
    if DISPLAY=":$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      break
    fi
    sleep 0.1
  done
  if ! DISPLAY=":$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "with_display.sh: $window_manager did not start" >&2
    stop
    exit 1
  fi
fi

# GTK keeps its file dialog settings in memory rather than in a desktop
# settings service, which the virtual display does not have. Standard error
# is shown as it comes and kept, to be read for GTK's complaints.
errors=$(mktemp)
status=0
set +e
{
  env -u WAYLAND_DISPLAY DISPLAY=":$display" GDK_BACKEND=x11 NO_AT_BRIDGE=1 \
    GIO_USE_VFS=local GTK_USE_PORTAL=0 GSETTINGS_BACKEND=memory \
    ${window_manager:+VANTORIX_TEST_WINDOW_MANAGER=$window_manager} "$@" 2>&1 1>&3 3>&- |
    tee "$errors" >&2
  status=${PIPESTATUS[0]}
} 3>&1
set -e
stop

# A critical or a warning of GTK's is a fault of the program's even where
# the window looks right: a size asked for that GTK could not give, say.
if grep -qE 'Gtk-(CRITICAL|WARNING)' "$errors"; then
  echo "with_display.sh: GTK complained on standard error:" >&2
  grep -E 'Gtk-(CRITICAL|WARNING)' "$errors" | sort | uniq -c >&2
  if [ "$status" -eq 0 ]; then status=1; fi
fi
rm -f "$errors"
exit "$status"
