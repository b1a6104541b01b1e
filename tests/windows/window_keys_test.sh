#!/usr/bin/env bash
# The window program under Wine, driven from the keyboard only, on the
# virtual display that with_display.sh gives it, with a fake CD install of
# the game in the registry whose VirtualStore folder holds the player's OSP
# config. The source dialog opens in that osp folder; Advanced... chooses
# ioquake3's buffer, which the registry keeps, and the next start converts
# with it; Details and Show HUD open with Enter and close with Escape; after
# Yes to the question whether to replace a file the window takes keys again;
# Alt+K in the Advanced dialog clears the copies check box.
# Screenshots of the Advanced dialog and the Details window are kept.
#
# Usage (WINEPREFIX set): with_display.sh window_keys_test.sh VANTORIX.exe EXAMPLE_CONFIG SCREENSHOT_DIR
set -u
program=$1
example=$2
shots=$3
mkdir -p "$shots"
failures=0
passed=0
app=""
title='Vantorix Config Converter 1.0 by Kovrin'

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { passed=$((passed + 1)); }
finish() {
  if [ -n "$app" ] && kill -0 "$app" 2>/dev/null; then kill "$app" 2>/dev/null; fi
  echo "$passed passed, $failures failed"
  [ "$failures" -eq 0 ]
  exit
}
source "$(dirname "$0")/../support/wine_window.sh"
# Waits up to $2 seconds for the file $1 to be written.
wait_file() {
  for _ in $(seq $(($2 * 4))); do
    [ -s "$1" ] && return 0
    sleep 0.25
  done
  return 1
}
# Gives the window the keyboard with a click on its banner.
activate() {
  local x y
  x=$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print $NF}')
  y=$(xwininfo -id "$main" | awk '/Absolute upper-left Y/ {print $NF}')
  xdotool mousemove $((x + 200)) $((y + 45)) click 1
  xdotool mousemove 0 0
  sleep 0.5
}
# Starts the program on a desktop of its own, and waits for its window.
start() {
  wine explorer "/desktop=vantorix,800x600" "$program" >/dev/null 2>&1 &
  app=$!
  main=$(find_window "$title" 60) || { fail "no window titled '$title'"; finish; }
  sleep 1
  activate
}
stop() {
  activate
  xdotool key alt+F4
  wait_closed "$title" 10 || { fail "Alt+F4 left the window open"; finish; }
  for _ in $(seq 40); do kill -0 "$app" 2>/dev/null || break; sleep 0.25; done
}

# The CD install as id's installer registers it, seen by a 32-bit program,
# and the VirtualStore folder where Windows kept the game's writes.
game='C:\Program Files (x86)\Quake III Arena'
wine reg add 'HKLM\Software\Wow6432Node\Id\Quake III Arena' /v INSTALLPATH /d "$game" /f >/dev/null 2>&1 ||
  { fail "could not register the fake CD install"; finish; }
install=$(winepath -u "$game" 2>/dev/null)
local_app_data=$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
store=$(winepath -u "$local_app_data\\VirtualStore\\Program Files (x86)\\Quake III Arena" 2>/dev/null)
mkdir -p "$install/baseq3" "$store/osp" "$store/baseq3"
cp "$example" "$store/osp/vs.cfg"
# Comment lines past 16 KB and below 128 KB: parts for the CD game, one file for ioquake3.
{ cat "$example"; for _ in $(seq 300); do printf '// %s\r\n' "$(printf 'x%.0s' $(seq 70))"; done; } \
  > "$store/osp/big.cfg"

start
# Enter on the upper Browse: the dialog opens in the VirtualStore osp folder,
# where the name alone is found.
xdotool key Return
find_window 'Open config file' 20 >/dev/null || { fail "Enter on the upper Browse opened no dialog"; finish; }
sleep 1
xdotool type --delay 10 "vs.cfg"
xdotool key Return
wait_closed 'Open config file' 20 && pass || fail "the source dialog did not take vs.cfg"
# Tab, Tab and Space: Convert.
sleep 0.5
xdotool key --delay 200 Tab Tab space
wait_file "$store/osp/vs_cpma.cfg" 20 && pass ||
  fail "the source dialog did not open in the VirtualStore osp folder ($(ls "$store/osp"))"

# Tab to Advanced..., Enter: the dialog; Down picks ioquake3, Alt+K clears
# the copies check box (a control outside the games' box) and Enter keeps both.
xdotool key --delay 200 Tab Return
if advanced=$(find_window 'Advanced settings' 20); then
  pass
  sleep 1
  screenshot "$advanced" "$shots/advanced-dialog.png"
  xdotool key Down
  sleep 0.5
  xdotool key alt+k
  sleep 0.5
  xdotool key Return
  wait_closed 'Advanced settings' 20 && pass || fail "Enter did not close the Advanced dialog"
else
  fail "Enter on Advanced... opened no dialog"
fi
limit=$(wine reg query 'HKCU\Software\Vantorix\Conversion' /v ExecLimit 2>/dev/null | tr -d '\r' |
  awk '/ExecLimit/ {print $NF}')
[ "$((limit))" = 131072 ] && pass || fail "the registry keeps ExecLimit '$limit', not 131072"
copies=$(wine reg query 'HKCU\Software\Vantorix' /v KeepCopies 2>/dev/null | tr -d '\r' |
  awk '/KeepCopies/ {print $NF}')
[ -n "$copies" ] && [ "$((copies))" = 0 ] && pass ||
  fail "Alt+K did not clear the copies check box: the registry keeps KeepCopies '$copies'"

# Tab, Tab, Tab: About..., Show HUD, Details; Enter opens the details.
sleep 0.5
xdotool key --delay 200 Tab Tab Tab Return
if details=$(find_window 'Details: vs_cpma.cfg' 20); then
  pass
  sleep 1
  screenshot "$details" "$shots/details-window.png"
  convert "$shots/details-window.png" -format %c histogram:info:- | grep -qi '#000080' &&
    pass || fail "no navy values in the details"
  xdotool key Escape
  wait_closed 'Details: vs_cpma.cfg' 20 && pass || fail "Escape did not close the details"
else
  fail "Enter on Details opened no window"
fi
# The lower Browse from the keyboard, a name that exists, Yes to the
# question: the window takes the keys again, Tab and Space convert.
rm -f "$store/osp/vs_cpma.cfg"
printf 'bind x "say mine"\r\n' > "$store/osp/mine.cfg"
sleep 0.5
# Tab from Details: Put into game (offered: the files are in the CD
# install's osp folder, which the game does not read under CPMA), Undo (the
# conversion wrote files), the source box, the destination box, the report,
# the upper Browse, the lower Browse.
for _ in 1 2 3 4 5 6 7; do xdotool key Tab; sleep 0.3; done
xdotool key Return
if find_window 'Save config file' 20 >/dev/null; then
  sleep 1
  xdotool key ctrl+a
  xdotool type --delay 10 "mine.cfg"
  xdotool key Return
  sleep 1
  xdotool key y
  wait_closed 'Save config file' 20 && pass || fail "Yes to the question left the dialog open"
  sleep 1
  xdotool key --delay 200 Tab space
  for _ in $(seq 40); do grep -q 'ch_file' "$store/osp/mine.cfg" 2>/dev/null && break; sleep 0.25; done
  grep -q 'ch_file' "$store/osp/mine.cfg" && pass ||
    fail "after Yes to the question, Tab and Space did not convert into mine.cfg"
else
  fail "Tab to the lower Browse and Enter opened no dialog"
fi
# From Convert, Tab to Show HUD: Enter opens the picture, not the
# destination dialog.
sleep 0.5
xdotool key --delay 200 Tab Tab Tab Return
if find_window 'HUD: mine_hud.cfg' 20 >/dev/null; then
  pass
  xdotool key Escape
  wait_closed 'HUD: mine_hud.cfg' 20 && pass || fail "Escape did not close the HUD picture"
else
  fail "Enter on Show HUD opened no picture"
fi
if find_window 'Save config file' 2 >/dev/null; then
  fail "Enter on Show HUD opened the destination dialog"
  xdotool key Escape
fi
stop

# The next start reads ioquake3's buffer from the registry: the large config
# is written as one file. The dialog opens where the last source was picked.
start
xdotool key Return
find_window 'Open config file' 20 >/dev/null || { fail "no source dialog after the restart"; finish; }
sleep 1
xdotool type --delay 10 "big.cfg"
xdotool key Return
wait_closed 'Open config file' 20
sleep 0.5
xdotool key --delay 200 Tab Tab space
if wait_file "$store/osp/big_cpma.cfg" 20; then
  pass
  [ "$(stat -c %s "$store/osp/big_cpma.cfg")" -gt 16384 ] && [ ! -e "$store/osp/big_cpma_2.cfg" ] &&
    pass || fail "the kept ioquake3 buffer was not used: big_cpma.cfg was written in parts"
else
  fail "big.cfg was not converted after the restart"
fi
stop
finish
