#!/usr/bin/env bash
# The window program under Wine, on the virtual display that with_display.sh
# gives it: the window is found by its title, a source config is picked
# through the real file dialog and converted with the Convert button, the
# report is checked for its colours, the About dialog opens and closes, the
# Show HUD link opens the picture of the HUD, and screenshots of the three
# are kept. Tab and Shift+Tab move between the buttons; the destination
# dialog asks before it accepts an existing file and keeps a typed name's
# extension; a report with names of 40 characters is shown whole. With a DPI
# other than 96 the prefix's screen gets that many pixels per inch, and the
# window must be as much larger.
#
# Usage (WINEPREFIX set): with_display.sh window_test.sh VANTORIX.exe EXAMPLE_CONFIG SCREENSHOT_DIR [DPI]
set -u
program=$1
example=$2
shots=$3
dpi=${4:-96}
# The game's folder on the prefix's drive C:, where a player has it.
game='Quake III Arena'
work=$WINEPREFIX/drive_c/$game
mkdir -p "$shots" "$work/baseq3"
failures=0
passed=0
app=""

cleanup() {
  if [ -n "$app" ] && kill -0 "$app" 2>/dev/null; then kill "$app" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { passed=$((passed + 1)); }
finish() {
  echo "$passed passed, $failures failed"
  [ "$failures" -eq 0 ]
  exit
}
source "$(dirname "$0")/../support/wine_window.sh"

# A length of the window's layout in pixels of the screen's DPI, rounded.
dip() {
  echo $((($1 * dpi + 48) / 96))
}
# Clicks at a position of the main window's client area, given at 96 DPI.
click() {
  xdotool mousemove $((client_x + $(dip "$1"))) $((client_y + $(dip "$2"))) click 1
}
# Every line end of the file is CR LF.
crlf_only() {
  local lines
  lines=$(wc -l < "$1")
  [ "$lines" -gt 0 ] && [ "$(grep -c $'\r$' "$1")" -eq "$lines" ] &&
    [ "$(tr -cd '\r' < "$1" | wc -c)" -eq "$lines" ]
}

# Whether the visible window titled $1 is still there after $2 seconds.
still_open() {
  sleep "$2"
  xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}
# How many visible windows are titled $1 after $2 seconds (the file dialog's
# question whether to replace a file bears the dialog's title).
titled() {
  sleep "$2"
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l
}
# The screen area of the report pane in a screenshot: the box of the pane's
# grey, as WxH+X+Y.
pane_area() {
  convert "$1" -fill black +opaque 'rgb(200,200,200)' -format '%@' info:
}
# The number of colours in an area (WxH+X+Y) of a screenshot.
colours_in() {
  convert "$1" -crop "$2" +repage -unique-colors -format '%w' info:
}
# The report in the screenshot $1 is shown whole: no scroll bar at the pane's
# right edge, and its last line clear of the bottom edge.
report_whole() {
  local area w h x y strip
  area=$(pane_area "$1")
  [[ "$area" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
  strip=$(dip 12)
  [ "$(colours_in "$1" "${strip}x$h+$((x + w - strip))+$y")" = 1 ] &&
    [ "$(colours_in "$1" "${w}x2+$x+$((y + h - 2))")" = 1 ]
}

title='Vantorix Config Converter 1.0 by Kovrin'
cp "$example" "$work/baseq3/osp.cfg"
long=quake3-stuff__Terminator-of-the-arena-40
cp "$example" "$work/baseq3/$long.cfg"
printf 'bind x "say mine"\r\n' > "$work/baseq3/mine.cfg"
cp "$work/baseq3/mine.cfg" "$work/mine.before"
if [ "$dpi" != 96 ]; then
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
    { fail "could not set the screen's DPI to $dpi"; finish; }
fi
# A virtual desktop: Wine draws the windows' title bars as Windows does.
# The desktop as much larger as the DPI, so that the window has as much room.
wine explorer "/desktop=vantorix,$(dip 640)x$(dip 480)" "$program" >/dev/null 2>&1 &
app=$!

main=$(find_window "$title" 60) || { fail "no window titled '$title'"; finish; }
pass
sleep 1
# The window's outer size, 393 x 270 at 96 DPI, grows with the DPI.
size=$(xwininfo -id "$main" | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w "x" h}')
[ "$size" = "$(dip 393)x$(dip 270)" ] && pass || fail "window is $size at $dpi DPI, not $(dip 393)x$(dip 270)"

# Where the client area is on the screen, from the report pane: the only area
# in the pane's grey, at 10, 175 (at 96 DPI) in the client area.
import -window root "$work/start.png"
pane=$(convert "$work/start.png" -fill black +opaque 'rgb(200,200,200)' -format '%@' info:)
if ! [[ "$pane" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || [ "${BASH_REMATCH[1]}" -lt "$(dip 300)" ]; then
  fail "report pane not found on the screen ($pane)"
  finish
fi
pass
client_x=$((BASH_REMATCH[3] - $(dip 10)))
client_y=$((BASH_REMATCH[4] - $(dip 175)))
# Finds the client area again, after the window grew and may have moved.
locate_client() {
  local area
  import -window root "$work/now.png"
  area=$(pane_area "$work/now.png")
  if [[ "$area" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]; then
    client_x=$((BASH_REMATCH[3] - $(dip 10)))
    client_y=$((BASH_REMATCH[4] - $(dip 175)))
  fi
}

# The keyboard: the upper Browse has the focus; Tab, Tab and Space press
# Convert (which asks for a source, in red) rather than Browse again, two Tabs
# more reach About... past Advanced..., and Shift+Tab goes back to the upper Browse.
click 200 25
xdotool key --delay 150 Tab Tab space
if still_open 'Open config file' 2; then
  fail "Tab did not move the focus: Space opened the file dialog"
  xdotool key Escape
  wait_closed 'Open config file' 10
else
  pass
fi
import -window root "$work/keys.png"
pane=$(pane_area "$work/keys.png")
convert "$work/keys.png" -crop "$pane" +repage -format %c histogram:info:- | grep -qi '#C80000' &&
  pass || fail "Convert pressed from the keyboard wrote no red request"
xdotool key --delay 150 Tab Tab space
if find_window 'About Vantorix' 10 >/dev/null; then
  pass
  xdotool key Escape
  wait_closed 'About Vantorix' 10
else
  fail "four Tabs and Space did not open About"
fi
xdotool key --delay 150 shift+Tab shift+Tab shift+Tab shift+Tab space
if find_window 'Open config file' 10 >/dev/null; then
  pass
  xdotool key Escape
  wait_closed 'Open config file' 10
else
  fail "Shift+Tab did not go back to the upper Browse"
fi

# Browse beside "Source file:", then the file dialog takes a typed path.
click $((300 + 20)) $((70 + 10))
dialog=$(find_window 'Open config file' 20) || { fail "Browse opened no file dialog"; finish; }
pass
xdotool type --delay 10 "C:\\$game\\baseq3\\osp.cfg"
xdotool key Return
wait_closed 'Open config file' 20 && pass || fail "the file dialog did not close"

# Convert writes both files with CR LF line ends.
click $((10 + 30)) $((147 + 10))
for _ in $(seq 80); do
  [ -s "$work/baseq3/osp_cpma.cfg" ] && [ -s "$work/baseq3/hud/osp_hud.cfg" ] && break
  sleep 0.25
done
for file in osp_cpma.cfg hud/osp_hud.cfg; do
  if crlf_only "$work/baseq3/$file"; then pass; else fail "$file missing or not in CR LF"; fi
done
# The pointer off the window, so that no button or link shows it hovering.
xdotool mousemove 0 0
sleep 1
locate_client
screenshot "$main" "$shots/main-window.png"
report_whole "$shots/main-window.png" && pass || fail "the report of osp.cfg is cut (main-window.png)"

# The report's colours: the console command in navy, the request in red.
convert "$shots/main-window.png" -format %c histogram:info:- > "$work/colours"
grep -qi '#000080' "$work/colours" && pass || fail "no navy text in the report"
grep -qi '#C80000' "$work/colours" && pass || fail "no red text in the report"

# The destination dialog: an existing file is accepted only once the player
# agrees, and a typed name keeps its extension in any letter case. OSP.CFG is
# the source itself here, which the conversion refuses.
# Types $1 into the destination dialog and presses Enter.
save_as() {
  click $((300 + 20)) $((120 + 10))
  find_window 'Save config file' 20 >/dev/null || { fail "the lower Browse opened no dialog"; return 1; }
  sleep 0.5
  # In place of the proposed name.
  xdotool key ctrl+a
  xdotool type --delay 10 "$1"
  xdotool key Return
}
if save_as "C:\\$game\\baseq3\\mine.cfg"; then
  [ "$(titled 'Save config file' 2)" = 2 ] && pass || fail "an existing file was accepted without a question"
  xdotool key n
  [ "$(titled 'Save config file' 2)" = 1 ] && pass || fail "No to the question did not go back to the dialog"
  xdotool key Escape
  wait_closed 'Save config file' 10
fi
# "mine" becomes the existing mine.cfg only once ".cfg" is added: the window
# asks itself, and No keeps the destination.
if save_as "C:\\$game\\baseq3\\mine"; then
  [ "$(titled 'Save config file' 2)" = 1 ] && pass || fail "no question about mine.cfg"
  xdotool key n
  [ "$(titled 'Save config file' 2)" = 0 ] && pass || fail "No to the window's question left a dialog"
fi
# OSP.CFG is osp.cfg to Windows, so the dialog asks about it too.
for name in OSP.CFG foo.txt; do
  save_as "C:\\$game\\baseq3\\$name" || continue
  if [ "$(titled 'Save config file' 2)" = 2 ]; then xdotool key y; fi
  wait_closed 'Save config file' 10 && pass || fail "the destination dialog did not take $name"
  click $((10 + 30)) $((147 + 10))
  sleep 3
  locate_client
done
[ -f "$work/baseq3/foo.txt" ] && [ -f "$work/baseq3/hud/foo_hud.cfg" ] && pass ||
  fail "foo.txt was not written as typed"
ls "$work/baseq3" | grep -qi '\.cfg\.cfg$\|\.txt\.cfg$' && fail "a typed extension got .cfg: $(ls "$work/baseq3")" || pass
cmp -s "$example" "$work/baseq3/osp.cfg" && pass || fail "OSP.CFG replaced the source osp.cfg"
cmp -s "$work/mine.before" "$work/baseq3/mine.cfg" && pass || fail "mine.cfg was changed"

# A source with a name of 40 characters: the pane and the window grow, and
# the whole report shows.
click $((300 + 20)) $((70 + 10))
if find_window 'Open config file' 20 >/dev/null; then
  xdotool type --delay 10 "C:\\$game\\baseq3\\$long.cfg"
  xdotool key Return
  wait_closed 'Open config file' 20
  click $((10 + 30)) $((147 + 10))
  for _ in $(seq 40); do [ -s "$work/baseq3/${long}_cpma.cfg" ] && break; sleep 0.25; done
  xdotool mousemove 0 0
  sleep 1
  locate_client
  screenshot "$main" "$shots/long-names.png"
  report_whole "$shots/long-names.png" && pass || fail "the report of 40-character names is cut (long-names.png)"
  size=$(xwininfo -id "$main" | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w " " h}')
  [ "${size#* }" -gt "$(dip 270)" ] && pass || fail "the window did not grow for the long report ($size)"
  [ "${size% *}" = "$(dip 393)" ] && pass || fail "the window's width changed for the long report ($size)"
else
  fail "Browse opened no file dialog for the long name"
fi

# About... opens the dialog with its links; Escape closes it.
click $((193 + 30)) $((147 + 10))
if about=$(find_window 'About Vantorix' 20); then
  pass
  xdotool mousemove 0 0
  sleep 1
  screenshot "$about" "$shots/about.png"
  xdotool key Escape
  wait_closed 'About Vantorix' 20 && pass || fail "the About dialog did not close"
else
  fail "About... opened no dialog"
fi

# The Show HUD link, on the "Destination file:" line before the Details link
# that ends the line, opens the picture of the HUD of the last conversion:
# the game's screen over its dim backdrop, the team game from Alt+T, and
# Escape closes it.
xdotool mousemove $((client_x + $(dip 285) - $(dip 75))) $((client_y + $(dip 105) + $(dip 6))) click 1
if picture=$(find_window "HUD: ${long}_hud.cfg" 20); then
  pass
  xdotool mousemove 0 0
  sleep 1
  xdotool key alt+t
  sleep 1
  screenshot "$picture" "$shots/hud-window.png"
  convert "$shots/hud-window.png" -format %c histogram:info:- > "$work/picture-colours"
  # The backdrop's blue may come out one lower, as the picture is scaled
  # down to the window's pixels by averaging.
  grep -qiE '#4247(50|4F)' "$work/picture-colours" && pass || fail "no backdrop in the HUD picture"
  # The own team's blue, drawn small, comes out averaged with its edges and
  # the backdrop: some pixels within a few steps of #4080FF in each channel.
  python3 - "$work/picture-colours" <<'PY' && pass || fail "no own team colour in the team picture"
import re, sys
near = 0
for line in open(sys.argv[1]):
    found = re.search(r"#([0-9A-Fa-f]{6})", line)
    if found:
        rgb = [int(found.group(1)[i:i + 2], 16) for i in (0, 2, 4)]
        if all(abs(a - b) <= 16 for a, b in zip(rgb, (0x40, 0x80, 0xFF))):
            near += int(line.split(":")[0])
sys.exit(0 if near >= 10 else 1)
PY
  xdotool key Escape
  wait_closed "HUD: ${long}_hud.cfg" 20 && pass || fail "Escape did not close the HUD picture"
else
  fail "Show HUD opened no picture"
fi

# Closing the window ends the program.
xdotool key alt+F4
wait_closed "$title" 20 && pass || fail "the window did not close"
for _ in $(seq 40); do kill -0 "$app" 2>/dev/null || break; sleep 0.25; done
kill -0 "$app" 2>/dev/null && fail "the program still runs after its window closed" || pass
finish
