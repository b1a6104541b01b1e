#!/usr/bin/env bash
# Runs a converted config through the game engine's dedicated server and checks
# that the cvars it ends with are the ones the converter meant to set.
set -u
convert=$1
source_cfg=$2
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

# Lines of the source that are copied reach the engine unchanged.
expect name "Unnamed Player"
expect sensitivity "4.2"
expect cg_fov "105"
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
