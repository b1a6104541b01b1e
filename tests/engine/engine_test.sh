#!/usr/bin/env bash
# Runs a converted config through the game engine's dedicated server and checks
# that the cvars it ends with are the ones the converter meant to set.
# Usage: engine_test.sh VANTORIX_CONVERT SOURCE [hand-written]
# With "hand-written" the source's "seta NAME VALUE" lines are first rewritten
# as a player writes them by hand (a line that starts with the name, or a
# keyword in capitals); that config must convert to the same CPMA section and
# HUD file as the source, and the engine must end with the section's values.
set -u
convert=$1
source_cfg=$2
style=${3:-seta}
# shellcheck source=../support/engine.sh
. "$(dirname "$0")/../support/engine.sh"
if [ "$style" = hand-written ]; then
  mkdir -p "$work/seta"
  awk '/^seta / {
         sub(/^seta /, "");
         n++;
         if (n % 4 == 1) $0 = "SETA " $0;
         else if (n % 4 == 2) sub(/ /, "\t");
         else if (n % 4 == 3) $0 = "  " $0;
       }
       { print }' "$source_cfg" > "$work/hand.cfg"
  if grep -q '^seta ' "$work/hand.cfg"; then echo "the source was not rewritten"; exit 1; fi
  "$convert" "$source_cfg" "$work/seta/conv.cfg" > /dev/null || { echo "conversion failed"; exit 1; }
  source_cfg="$work/hand.cfg"
fi
"$convert" "$source_cfg" "$game/conv.cfg" > /dev/null || { echo "conversion failed"; exit 1; }
run_engine out.cfg conv.cfg
written="$work/home/vtest/out.cfg"
if [ ! -f "$written" ]; then echo "engine wrote no config"; cat "$work/out.cfg.log"; exit 1; fi

# expect NAME VALUE: the engine ended with cvar NAME at VALUE.
expect() {
  local name=$1 value=$2 line
  line=$(grep -m1 -E "^seta $name " "$written")
  check '[ "$line" = "seta $name \"$value\"" ]' \
    "$name: engine has [${line:-nothing}], expected \"$value\""
}

if [ "$style" = hand-written ]; then
  # The same settings as the source written with seta, so the same section
  # and HUD file. (The dedicated server runs a line that starts with a cvar's
  # name only for the cvars it has, so the copied lines prove nothing here.)
  section() { sed -n '/^\/\/Vantorix Config Converter/,$p' "$1"; }
  check '[ "$(section "$work/seta/conv.cfg")" = "$(section "$game/conv.cfg")" ]' \
    "the hand-written config gives another CPMA section"
  check 'cmp -s "$work/seta/hud/conv_hud.cfg" "$game/hud/conv_hud.cfg"' \
    "the hand-written config gives another HUD file"
else
  # Lines of the source that are copied reach the engine unchanged.
  expect name "Unnamed Player"
  expect sensitivity "4.2"
  expect cg_fov "105"
fi
# Settings the CPMA section fixes or translates.
expect rate "25000"
expect cl_timenudge "0"
expect cg_nudge "0"
expect cg_drawcrosshair "4"
expect ch_crosshaircolor "1"
expect color "77775"
expect cg_enemycolors "6767"
expect cg_railringwidth "10"
expect cg_railstyle "3"
expect cg_ammowarning "2"
expect m_accel "0.25"
expect cg_smoke_sg "0"
expect cg_smokeradius_rl "0"
expect cg_smokeradius_gl "0"
expect ch_drawweaponselect "1"
expect ch_file "conv_hud"
# Every value of the section, as the converter wrote it, is what the engine
# holds (read without the CR of Windows line ends).
while IFS= read -r line; do
  name=${line#seta }; name=${name%% *}
  value=${line#seta $name \"}; value=${value%\"}
  expect "$name" "$value"
done < <(sed -n '/^\/\/Vantorix Config Converter/,$p' "$game/conv.cfg" | tr -d '\r' |
         grep '^seta ')
check '! grep -q "^seta snaps " "$game/conv.cfg"' "snaps was written"
finish
