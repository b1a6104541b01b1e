#!/usr/bin/env bash
# Put into game in the window under Wine, with a HUD file of the player's in
# the game's cpma\hud that the game would take instead of ours. Whichever way
# the link is followed (the mouse, Space or Enter on it), the question whether
# to replace that file shows, and only the player's answer counts: No (and
# Enter, on its default button) keeps the file as it was, Yes replaces it and
# keeps it as a copy. Each row starts the program afresh with the source as
# its argument, converts with Tab, Tab and Space, and then follows the link.
#
# Usage (WINEPREFIX set): with_display.sh window_put_test.sh VANTORIX.exe EXAMPLE_CONFIG
set -u
program=$1
example=$2
failures=0
passed=0
app=""
title='Vantorix Config Converter 1.0 by Kovrin'
question='Put into game'

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { passed=$((passed + 1)); }
finish() {
  if [ -n "$app" ] && kill -0 "$app" 2>/dev/null; then kill "$app" 2>/dev/null; fi
  echo "$passed passed, $failures failed"
  [ "$failures" -eq 0 ]
  exit
}
source "$(dirname "$0")/../support/wine_window.sh"

# The CD install as id's installer registers it, for 32-bit programs.
drive_c=$WINEPREFIX/drive_c
game="$drive_c/Games/Quake III Arena"
wine reg add 'HKLM\SOFTWARE\Id\Quake III Arena' /v INSTALLPATH /t REG_SZ \
  /d 'C:\Games\Quake III Arena' /f /reg:32 >/dev/null 2>&1 ||
  { fail "could not register the fake CD install"; finish; }
mkdir -p "$game/baseq3" "$game/osp" "$game/cpma/hud"
cp "$example" "$game/osp/my.cfg"
hiding="$game/cpma/hud/my_hud.cfg"
shot=$(mktemp -d "${TMPDIR:-/tmp}/vantorix-put.XXXXXX")
trap 'rm -rf "$shot"' EXIT

# Gives the window the keyboard with a click on its banner.
activate() {
  local x y
  x=$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print $NF}')
  y=$(xwininfo -id "$main" | awk '/Absolute upper-left Y/ {print $NF}')
  xdotool mousemove $((x + 200)) $((y + 45)) click 1
  xdotool mousemove 0 0
  sleep 0.5
}

# The link's middle on the screen: the topmost navy text below the banner,
# on the line of "Source file:" (Show HUD, Details and the report lie lower).
link_position() {
  local x y top box
  x=$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print $NF}')
  y=$(xwininfo -id "$main" | awk '/Absolute upper-left Y/ {print $NF}')
  screenshot "$main" "$shot/main.png"
  top=$(convert "$shot/main.png" -fill black +opaque '#000080' -fill white -opaque '#000080' txt:- |
    awk -F'[,:]' '/#FFFFFF/ && $2 >= 60 {print $2}' | sort -n | head -n 1)
  [ -n "$top" ] || return 0
  box=$(convert "$shot/main.png" -crop "10000x16+0+$top" +repage -fill black +opaque '#000080' \
    -fill white -opaque '#000080' -trim -format '%w %h %X %Y' info:)
  awk -v x="$x" -v y="$y" -v top="$top" '{print x + $3 + int($1 / 2), y + top + $4 + int($2 / 2)}' <<< "$box"
}

# row HOW ANSWER: follows the link with HOW (mouse, space or enter) and
# answers the question with ANSWER (enter, no or yes).
row() {
  local how=$1 answer=$2 name="the link followed with $1, the question answered with $2"
  rm -rf "$game/baseq3"/* "$game/osp/my_cpma.cfg" "$game/osp/hud" "$game/cpma/hud"/*
  printf '// the player'"'"'s own HUD\r\n' > "$hiding"
  cp "$hiding" "$shot/hiding.before"
  wine explorer /desktop=put,800x600 "$program" 'C:\Games\Quake III Arena\osp\my.cfg' >/dev/null 2>&1 &
  app=$!
  main=$(find_window "$title" 60) || { fail "$name: no window titled '$title'"; finish; }
  sleep 1
  activate
  # Tab, Tab and Space: Convert; five Tabs more: the link.
  xdotool key --delay 200 Tab Tab space
  for _ in $(seq 40); do [ -s "$game/osp/my_cpma.cfg" ] && break; sleep 0.25; done
  [ -s "$game/osp/my_cpma.cfg" ] || { fail "$name: Tab, Tab and Space did not convert"; return; }
  sleep 1
  case "$how" in
    mouse)
      local position
      position=$(link_position)
      [ -n "$position" ] || { fail "$name: no link to click on the screen"; return; }
      # shellcheck disable=SC2086
      xdotool mousemove $position click 1
      xdotool mousemove 0 0 ;;
    space) xdotool key --delay 200 Tab Tab Tab Tab Tab space ;;
    enter) xdotool key --delay 200 Tab Tab Tab Tab Tab Return ;;
  esac
  if find_window "$question" 20 >/dev/null; then
    pass
    sleep 1
    case "$answer" in
      enter) xdotool key Return ;;
      no) xdotool key n ;;
      yes) xdotool key y ;;
    esac
    wait_closed "$question" 20 || fail "$name: the question stayed open"
    sleep 1
    if [ "$answer" = yes ]; then
      [ ! -e "$hiding" ] && cmp -s "$shot/hiding.before" "$(ls "$hiding".*.bak 2>/dev/null | head -n 1)" &&
        pass || fail "$name: the player's HUD file was not replaced and kept as a copy ($(ls "$game/cpma/hud"))"
    else
      cmp -s "$shot/hiding.before" "$hiding" && ! ls "$hiding".*.bak >/dev/null 2>&1 &&
        pass || fail "$name: the player's HUD file was replaced ($(ls "$game/cpma/hud"))"
    fi
  else
    fail "$name: no question whether to replace the player's HUD file ($(ls "$game/cpma/hud"))"
  fi
  activate
  xdotool key alt+F4
  if ! wait_closed "$title" 20; then
    fail "$name: Alt+F4 did not close the window"
    # The next row starts with no window of this one left.
    wineserver -k 2>/dev/null
  fi
  for _ in $(seq 40); do kill -0 "$app" 2>/dev/null || break; sleep 0.25; done
  kill "$app" 2>/dev/null
}

row enter enter
row enter yes
row space no
row mouse yes
finish
