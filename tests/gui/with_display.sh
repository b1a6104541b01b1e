#!/usr/bin/env bash
# Runs a command on a private virtual X display of its own, so that window
# tests need no screen and never share one. Listing tests needs no display.
set -euo pipefail

for arg in "$@"; do
  if [ "$arg" = "--gtest_list_tests" ]; then exec "$@"; fi
done

# Xvfb picks a free display number itself and reports it once it is ready.
coproc XVFB { exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null; }
xvfb_pid=$XVFB_PID
display=""
if ! read -r -t 20 display <&"${XVFB[0]}" || [ -z "$display" ]; then
  echo "with_display.sh: Xvfb did not start" >&2
  kill "$xvfb_pid" 2>/dev/null || true
  exit 1
fi

status=0
env -u WAYLAND_DISPLAY DISPLAY=":$display" GDK_BACKEND=x11 NO_AT_BRIDGE=1 \
  GIO_USE_VFS=local GTK_USE_PORTAL=0 "$@" || status=$?
kill "$xvfb_pid" 2>/dev/null || true
wait "$xvfb_pid" 2>/dev/null || true
exit "$status"
