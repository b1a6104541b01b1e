#!/usr/bin/env bash
# Runs a command with a Wine prefix of its own, made in a temporary folder for
# this run and removed afterwards, so that tests never touch the user's own
# prefix in the home folder nor leave one behind.
set -euo pipefail

prefix=$(mktemp -d "${TMPDIR:-/tmp}/vantorix-wine.XXXXXX")
export WINEPREFIX=$prefix
export WINEDEBUG=-all
# The prefix needs neither .NET nor the HTML engine; Wine would offer to
# download them while it sets the prefix up.
export WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT

# Set up once, without a display, before tests start side by side.
env -u DISPLAY -u WAYLAND_DISPLAY wineboot --init >/dev/null 2>&1
wineserver -w
# Wine's own Tahoma and Marlett (Debian package fonts-wine), which a new
# prefix does not pick up: text measured and title bars drawn as on Windows.
if compgen -G '/usr/share/wine/fonts/*.ttf' >/dev/null; then
  cp /usr/share/wine/fonts/*.ttf "$prefix/drive_c/windows/Fonts/"
fi

status=0
"$@" || status=$?
exit "$status"
