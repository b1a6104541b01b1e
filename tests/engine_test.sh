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
engine=${VANTORIX_ENGINE:-/usr/lib/ioquake3/ioq3ded}
if [ ! -x "$engine" ]; then
  echo "engine $engine not installed; skipping"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/base/vtest" "$work/home"
# A standalone game folder: the engine only needs a non-empty default.cfg.
echo 'seta vantorix_test 1' > "$work/base/vtest/default.cfg"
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
"$convert" "$source_cfg" "$work/base/vtest/conv.cfg" > /dev/null || { echo "conversion failed"; exit 1; }
timeout 60 "$engine" +set com_basegame vtest +set fs_basepath "$work/base" \
  +set fs_homepath "$work/home" +set net_enabled 0 +set dedicated 1 \
  +exec conv.cfg +writeconfig out.cfg +quit > "$work/log" 2>&1
written="$work/home/vtest/out.cfg"
if [ ! -f "$written" ]; then echo "engine wrote no config"; cat "$work/log"; exit 1; fi

failures=0
passed=0
# expect NAME VALUE: the engine ended with cvar NAME at VALUE.
expect() {
  local line
  line=$(grep -m1 -E "^seta $1 " "$written")
  if [ "$line" = "seta $1 \"$2\"" ]; then
    passed=$((passed + 1))
  else
    echo "FAIL: $1: engine has [${line:-nothing}], expected \"$2\""
    failures=$((failures + 1))
  fi
}

if [ "$style" = hand-written ]; then
  # The same settings as the source written with seta, so the same section
  # and HUD file. (The dedicated server runs a line that starts with a cvar's
  # name only for the cvars it has, so the copied lines prove nothing here.)
  section() { sed -n '/^\/\/Vantorix Config Converter/,$p' "$1"; }
  if [ "$(section "$work/seta/conv.cfg")" = "$(section "$work/base/vtest/conv.cfg")" ]; then
    passed=$((passed + 1))
  else
    echo "FAIL: the hand-written config gives another CPMA section"; failures=$((failures + 1))
  fi
  if cmp -s "$work/seta/hud/conv_hud.cfg" "$work/base/vtest/hud/conv_hud.cfg"; then
    passed=$((passed + 1))
  else
    echo "FAIL: the hand-written config gives another HUD file"; failures=$((failures + 1))
  fi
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
done < <(sed -n '/^\/\/Vantorix Config Converter/,$p' "$work/base/vtest/conv.cfg" | tr -d '\r' |
         grep '^seta ')
if grep -q '^seta snaps ' "$work/base/vtest/conv.cfg"; then
  echo "FAIL: snaps was written"; failures=$((failures + 1))
fi

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
