#!/usr/bin/env bash
# Into the game on Windows, under Wine: the CD install named in the registry
# (the 32-bit programs' view, as id's installer writes it) is found from a
# source anywhere, --into-game writes into its baseq3, a HUD file of the same
# name in cpma\hud in another letter case is named, and --replace-shadowing
# keeps it as a copy; --undo brings it back and removes what the put added,
# and --undo again undoes the undo. Under Wine the install folder is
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
check 'grep -qF "The files are now where CPMA reads them: my_cpma.cfg in C:\\Games\\Quake III Arena\\baseq3" <<< "$out"' \
  "the put did not go into the CD install's baseq3: $out"
check '[ -f "$game/baseq3/my_cpma.cfg" ] && [ -f "$game/baseq3/hud/my_hud.cfg" ]' "no files in baseq3"
check 'grep -qF "The game takes C:\\Games\\Quake III Arena\\cpma\\hud\\MY_HUD.CFG instead of my_hud.cfg" <<< "$out"' \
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
wine reg delete 'HKLM\SOFTWARE\Id\Quake III Arena' /f /reg:32 > /dev/null 2>&1
finish
