#!/usr/bin/env bash
# The game engine's dedicated server opens a file by at most 63 bytes of its
# path and cuts a longer one. The longest destination name the command takes
# runs, its HUD file's path ("hud/NAME_hud.cfg", the longest of its paths) is
# one the engine opens, and so does each part of the same name written as a
# chain; a name one byte longer is refused before anything is written.
set -u
convert=$1
# shellcheck source=../support/engine.sh
. "$(dirname "$0")/../support/engine.sh"

# letters N: a name of N letters.
letters() { printf "%$1s" '' | tr ' ' n; }
longest=$(letters 51)
over=$(letters 52)


# The engine's own bound, which the command's is measured by: a name of 59
# letters and ".cfg" (63 bytes) runs, one of 60 is cut to 63 bytes.
echo 'seta vx_fits 1' > "$game/$(letters 59).cfg"
echo 'seta vx_cut 1' > "$game/$(letters 60).cfg"
run_engine bound.cfg "$(letters 59)" "$(letters 60)"
check 'grep -qxF "execing $(letters 59).cfg" "$work/bound.cfg.log"' "the engine did not run 59 letters"
check 'grep -qxF "couldn'"'"'t exec $(letters 60).cf" "$work/bound.cfg.log"' \
  "the engine did not cut 60 letters at 63 bytes: $(grep exec "$work/bound.cfg.log")"
check 'has bound.cfg vx_fits 1 && ! has bound.cfg vx_cut 1' "the engine ran the wrong configs"
rm "$game/$(letters 59).cfg" "$game/$(letters 60).cfg"

# The longest name the command takes: the config runs, with its HUD file's
# name in ch_file, and the engine opens that HUD file's 63-byte path.
printf 'seta cg_drawcrosshair "7"\n' > "$work/small.cfg"
run 0 "$work/small.cfg" "$game/$longest.cfg"
check '[[ $out == *"Now type \\exec $longest in the console."* ]]' "the report's exec line: $out"
check '[ ${#longest} -eq 51 ] && [ -f "$game/hud/${longest}_hud.cfg" ]' "no HUD file of 51 letters"
run_engine longest.cfg "$longest" "hud/${longest}_hud.cfg"
check 'grep -qxF "execing $longest.cfg" "$work/longest.cfg.log"' "the engine did not run the config"
check 'grep -qxF "execing hud/${longest}_hud.cfg" "$work/longest.cfg.log"' \
  "the engine did not open the HUD file's path: $(grep exec "$work/longest.cfg.log")"
check 'has longest.cfg ch_file "${longest}_hud"' "ch_file did not name the HUD file"
check 'has longest.cfg cg_drawcrosshair 1' "the config's section did not take effect"

# One byte more is refused before anything is written, with the longest name.
before=$(find "$work/base" | sort)
run 2 "$work/small.cfg" "$game/$over.cfg"
check '[ -z "$out" ]' "a refused name printed a report: $out"
check '[[ $err == *"\"hud/${over}_hud.cfg\", has 64 bytes"* ]]' "the message does not name the HUD path: $err"
check '[[ $err == *"at most 51 bytes before \".cfg\""* ]]' "the message does not give 51 bytes: $err"
check '[ "$(find "$work/base" | sort)" = "$before" ]' "a refused name wrote something"
# Also when the name comes from the source: "NAME_cpma.cfg", HUD "hud/NAME_hud.cfg".
cp "$work/small.cfg" "$work/$over.cfg"
run 2 "$work/$over.cfg"
check '[ ! -e "$work/${over}_cpma.cfg" ] && [ ! -e "$work/hud" ]' "a derived name that is too long was written"

# The same name written as a chain of parts: each part's name is shorter than
# the HUD file's, and the engine runs the chain to its last part.
awk 'BEGIN { for (i = 1; i <= 80; i++) printf "seta vx_pad%d \"%040d\"\n", i, i }' > "$work/big.cfg"
run 0 --exec-limit 1024 "$work/big.cfg" "$game/$longest.cfg"
parts=("$game/$longest.cfg" "$game/${longest}"_[0-9]*.cfg)
check '[ ${#parts[@]} -ge 5 ]' "not written as parts: ${#parts[@]}"
last="${longest}_${#parts[@]}.cfg"
check '[ -f "$game/$last" ]' "no last part $last"
run_engine parts.cfg "$longest"
check '! grep -q "couldn'"'"'t exec" <(grep -v "q3config_server\|autoexec" "$work/parts.cfg.log")' \
  "the engine could not open a part: $(grep exec "$work/parts.cfg.log")"
check 'grep -qxF "execing $last" "$work/parts.cfg.log"' "the engine did not run the last part"
check 'has parts.cfg vx_pad80 "$(printf "%040d" 80)"' "the last copied setting did not take effect"
check 'has parts.cfg ch_file "${longest}_hud"' "the section in the last part did not take effect"
# One byte more as parts is refused like one file, nothing written.
before=$(find "$work/base" | sort)
run 2 --exec-limit 1024 "$work/big.cfg" "$game/$over.cfg"
check '[ "$(find "$work/base" | sort)" = "$before" ]' "a refused name wrote parts"
finish
