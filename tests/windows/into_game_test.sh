#!/usr/bin/env bash
# Into the game on Windows, under Wine: the CD install named in the registry
# (the 32-bit programs' view, as id's installer writes it) is found from a
# source anywhere, --into-game writes into its baseq3, a HUD file of the same
# name in cpma\hud in another letter case is named, and --replace-shadowing
# keeps it as a copy; --undo brings it back and removes what the put added,
# and --undo again undoes the undo; after a put into VirtualStore, --undo
# puts its older config back. Under Wine the install folder is
# writable, so the files go into the installation itself.
# Usage: into_game_test.sh VANTORIX_CONVERT SOURCE (VANTORIX_CONVERT runs the
# Windows program under Wine).
set -u
convert=$1
source_cfg=$2
# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"
run_reads_crlf=1
drive_c=${WINEPREFIX:-$HOME/.wine}/drive_c
game="$drive_c/Games/Quake III Arena"
mkdir -p "$game/baseq3" "$game/cpma/hud" "$drive_c/work"
trap 'rm -rf "$work" "$drive_c/Games" "$drive_c/work"' EXIT
cp "$source_cfg" "$drive_c/work/my.cfg"
echo planted > "$game/cpma/hud/MY_HUD.CFG"
wine reg add 'HKLM\SOFTWARE\Id\Quake III Arena' /v INSTALLPATH /t REG_SZ \
  /d 'C:\Games\Quake III Arena' /f /reg:32 > /dev/null 2>&1

run 0 --into-game 'C:\work\my.cfg'
# The HUD file in cpma\hud still hides ours: the files were written, and
# the report says no more than that.
check 'grep -qF "The files were written: my_cpma.cfg in C:\\Games\\Quake III Arena\\baseq3" <<< "$out"' \
  "the put did not go into the CD install's baseq3: $out"
check '[ -f "$game/baseq3/my_cpma.cfg" ] && [ -f "$game/baseq3/hud/my_hud.cfg" ]' "no files in baseq3"
check 'grep -qF "The game will still take C:\\Games\\Quake III Arena\\cpma\\hud\\MY_HUD.CFG instead of my_hud.cfg" <<< "$out"' \
  "the HUD file in another letter case is not named: $out"

run 0 --into-game --replace-shadowing 'C:\work\my.cfg'
check '[ ! -e "$game/cpma/hud/MY_HUD.CFG" ] && ls "$game/cpma/hud/MY_HUD.CFG".*.bak > /dev/null 2>&1' \
  "the planted HUD file was not kept as a copy and removed"
ours=$(cat "$game/baseq3/my_cpma.cfg")

run 0 --undo 'C:\Games\Quake III Arena\baseq3\my_cpma.cfg' --json
check '[ "$(cat "$game/cpma/hud/MY_HUD.CFG" 2>/dev/null)" = planted ]' \
  "the undo did not bring the planted HUD file back: $out"
check 'grep -qF "\"file\": \"C:\\\\Games\\\\Quake III Arena\\\\cpma\\\\hud\\\\MY_HUD.CFG\"" <<< "$out"' \
  "--json does not name the HUD file put back by its Windows path: $out"
run 0 --undo 'C:\Games\Quake III Arena\baseq3\my_cpma.cfg'
check '[ ! -e "$game/cpma/hud/MY_HUD.CFG" ] && [ "$(cat "$game/baseq3/my_cpma.cfg")" = "$ours" ]' \
  "the undo of the undo did not put the put's files back: $out"
check 'grep -qF "The files in C:\\Games\\Quake III Arena\\baseq3 are as they were before the last undo" <<< "$out"' \
  "the report does not name the folder by its Windows path: $out"

# The CD install under Program Files, which Wine lets the program write,
# with an older my_cpma.cfg in its VirtualStore baseq3, which id's 1.32
# reads first: the put goes there, the older copy kept.
local_app_data=$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
store_win="$local_app_data\\VirtualStore\\Program Files (x86)\\Quake III Arena"
store=$(winepath -u "$store_win" 2>/dev/null)
program_game="$drive_c/Program Files (x86)/Quake III Arena"
mkdir -p "$program_game/baseq3" "$store/baseq3"
trap 'rm -rf "$work" "$drive_c/Games" "$drive_c/work" "$program_game" "$store"' EXIT
echo 'seta stale 1' > "$store/baseq3/my_cpma.cfg"
wine reg add 'HKLM\SOFTWARE\Id\Quake III Arena' /v INSTALLPATH /t REG_SZ \
  /d 'C:\Program Files (x86)\Quake III Arena' /f /reg:32 > /dev/null 2>&1
run 0 --into-game 'C:\work\my.cfg'
check 'grep -qF "The files are now where CPMA reads them: my_cpma.cfg in $store_win\\baseq3" <<< "$out"' \
  "the put did not go into VirtualStore's baseq3: $out"
check 'grep -q ch_file "$store/baseq3/my_cpma.cfg" && grep -q "seta stale 1" "$store/baseq3/my_cpma.cfg".*.bak' \
  "the older copy in VirtualStore was not replaced and kept"
check '[ ! -e "$program_game/baseq3/my_cpma.cfg" ]' "the put wrote into the install's own baseq3"
# Undone: the older config is back in VirtualStore's baseq3, byte for byte,
# and the HUD file the put added there is gone.
run 0 --undo "$store_win\\baseq3\\my_cpma.cfg"
check '[ "$(cat "$store/baseq3/my_cpma.cfg")" = "seta stale 1" ] && [ ! -e "$store/baseq3/hud/my_hud.cfg" ]' \
  "the undo did not put VirtualStore's baseq3 back as it was: $out"
wine reg delete 'HKLM\SOFTWARE\Id\Quake III Arena' /f /reg:32 > /dev/null 2>&1
finish
