#!/usr/bin/env bash
# Into the game, asked of the game engine itself: after --into-game the
# engine running CPMA (fs_game cpma) takes the config, each of its parts and
# the HUD file from the folder the files were put in ("+which"). A player's
# file of the same name in a cpma folder, which the engine takes instead, is
# named in the report, and --replace-shadowing moves it aside as a copy;
# --undo brings it back, and the engine takes it again.
# Two kinds of installation: ioquake3's home folder (~/.q3a) over a game
# folder, and a standalone game folder named with --into-game=GAME_FOLDER.
#
# The engine wants id's pak files for a base game called baseq3, so each data
# folder's baseq3 is also reached as "vtest", a standalone base game of the
# engine: the engine reads the very same folder.
set -u
convert=$1
source_cfg=$2
engine=${VANTORIX_ENGINE:-/usr/lib/ioquake3/ioq3ded}
if [ ! -x "$engine" ]; then
  echo "engine $engine not installed; skipping"
  exit 77
fi
# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"

# data_folder DIR: a game data folder with baseq3, reached as vtest too.
data_folder() {
  mkdir -p "$1/baseq3/hud"
  ln -s baseq3 "$1/vtest"
}
# which BASE HOME FILE: the folder the engine, under CPMA, takes FILE from
# (links resolved), or nothing.
which_folder() {
  local found
  found=$(timeout 60 "$engine" +set com_basegame vtest +set fs_basepath "$1" \
    +set fs_homepath "$2" +set fs_game cpma +set net_enabled 0 +set dedicated 1 \
    +which "$3" +quit 2>&1 | sed -n "s|^File \"$3\" found at \"\(.*\)\"\$|\1|p" | tail -1)
  [ -n "$found" ] && readlink -f "$found"
}
# expect_taken BASE HOME FILE FOLDER: the engine takes FILE from FOLDER.
expect_taken() {
  local folder expected
  folder=$(which_folder "$1" "$2" "$3")
  expected=$(readlink -f "$4")
  check '[ "$folder" = "$expected" ]' "$3 taken from [${folder:-nowhere}], expected $4"
}

# A source large enough to be written as parts with --exec-limit 2048.
{
  cat "$source_cfg"
  for i in $(seq 1 60); do printf 'seta vx_pad%d "%060d"\n' "$i" "$i"; done
} > "$work/big.cfg"

# 1. ioquake3's home folder over a game folder. The game folder holds the
#    engine, so the finder finds it from the working folder; the player's
#    config is in ~/.q3a/osp.
base=$work/game
home=$work/user/.q3a
data_folder "$base"
data_folder "$home"
echo 'seta vantorix_test 1' > "$base/baseq3/default.cfg"
ln -s "$engine" "$base/ioquake3"
mkdir -p "$home/osp"
cp "$work/big.cfg" "$home/osp/my.cfg"
cd "$base" || exit 1
export HOME=$work/user

# A conversion beside the source: the game does not read osp under CPMA.
run 0 --exec-limit 2048 "$home/osp/my.cfg"
check 'grep -qF "The game does not read these files here under CPMA: they belong in $home/baseq3" <<< "$out"' \
  "the report does not send the files to $home/baseq3: $out"
check '[ "$(which_folder "$base" "$home" my_cpma.cfg)" = "" ]' "the engine finds the config in osp"

# The player's own files of the same names in the home's and the game
# folder's cpma folders.
mkdir -p "$home/cpma" "$base/cpma/hud"
echo 'seta planted 1' > "$home/cpma/my_cpma.cfg"
echo 'seta planted 2' > "$base/cpma/my_cpma_2.cfg"
echo 'planted hud' > "$base/cpma/hud/my_hud.cfg"
run 0 --exec-limit 2048 --into-game "$home/osp/my.cfg"
check '[ -f "$home/baseq3/my_cpma_3.cfg" ]' "the put wrote no third part into $home/baseq3"
# Files of the player's still hide ours: the report says where ours were
# written, never that the game reads them, and names each file it takes.
check 'grep -qE "^The files were written: my_cpma.cfg, my_cpma_2.cfg, .* in $home/baseq3, my_hud.cfg in $home/baseq3/hud.$" <<< "$out"' \
  "the report says not where the files were written: $out"
check '! grep -qF "now where CPMA reads them" <<< "$out"' "the report says the game reads hidden files: $out"
for planted in "$home/cpma/my_cpma.cfg" "$base/cpma/my_cpma_2.cfg" "$base/cpma/hud/my_hud.cfg"; do
  check 'grep -qF "The game will still take $planted instead of" <<< "$out"' "the report does not name $planted"
done
# The report is right: the engine takes the planted files.
expect_taken "$base" "$home" my_cpma.cfg "$home/cpma"
expect_taken "$base" "$home" hud/my_hud.cfg "$base/cpma"

run 0 --exec-limit 2048 --into-game --json "$home/osp/my.cfg"
check 'python3 -c "import json,sys; g=json.load(sys.stdin)[\"game\"]; sys.exit(not (g[\"put\"] and not g[\"taken\"] and len(g[\"shadowing\"]) == 3))" <<< "$out"' \
  "--json does not say that the game takes the player's files: $out"
run 0 --exec-limit 2048 --into-game --replace-shadowing --json "$home/osp/my.cfg"
check 'python3 -c "import json,sys; g=json.load(sys.stdin)[\"game\"]; sys.exit(not (g[\"put\"] and g[\"taken\"] and len(g[\"replaced\"]) == 3 and not g[\"shadowing\"]))" <<< "$out"' \
  "--json does not list the three replaced files: $out"
for name in my_cpma.cfg my_cpma_2.cfg my_cpma_3.cfg hud/my_hud.cfg; do
  expect_taken "$base" "$home" "$name" "$home/baseq3"
done
for planted in "$home/cpma/my_cpma.cfg" "$base/cpma/my_cpma_2.cfg" "$base/cpma/hud/my_hud.cfg"; do
  copy=$(ls "$planted".*.bak 2>/dev/null)
  check '[ ! -e "$planted" ] && [ -n "$copy" ] && grep -q planted "$copy"' "no copy of $planted"
done

# Undone: the planted files are back in the cpma folders, byte for byte, and
# the engine takes them again; undone again, ours are taken once more.
run 0 --undo "$home/baseq3/my_cpma.cfg" --json
check 'python3 -c "import json,sys; u=json.load(sys.stdin); sys.exit(not (u[\"status\"] == \"undone\" and sum(f[\"action\"] == \"restored\" and \"/cpma/\" in f[\"file\"] for f in u[\"files\"]) == 3))" <<< "$out"' \
  "--undo --json does not list the three planted files put back: $out"
check '[ "$(cat "$home/cpma/my_cpma.cfg")" = "seta planted 1" ] && [ "$(cat "$base/cpma/hud/my_hud.cfg")" = "planted hud" ]' \
  "the planted files are not back as they were"
expect_taken "$base" "$home" my_cpma.cfg "$home/cpma"
expect_taken "$base" "$home" my_cpma_2.cfg "$base/cpma"
expect_taken "$base" "$home" hud/my_hud.cfg "$base/cpma"
run 0 --undo "$home/baseq3/my_cpma.cfg"
for name in my_cpma.cfg my_cpma_2.cfg hud/my_hud.cfg; do
  expect_taken "$base" "$home" "$name" "$home/baseq3"
done

# 2. A standalone game folder named on the command line; the engine's home
#    folder is elsewhere and empty.
solo=$work/solo
data_folder "$solo"
echo 'seta vantorix_test 1' > "$solo/baseq3/default.cfg"
mkdir -p "$solo/cpma/hud" "$work/solohome"
echo 'planted hud' > "$solo/cpma/hud/my_hud.cfg"
# Another letter case is another file to the engine on Linux, and to the check.
echo 'planted' > "$solo/cpma/MY_CPMA.cfg"
cd "$work" || exit 1
run 0 --exec-limit 2048 --into-game="$solo" "$home/osp/my.cfg"
check 'grep -qF "The game will still take $solo/cpma/hud/my_hud.cfg instead of my_hud.cfg" <<< "$out"' \
  "the report does not name the HUD file in $solo/cpma/hud: $out"
check '! grep -qF "MY_CPMA.cfg" <<< "$out"' "a name in another letter case is named: $out"
expect_taken "$solo" "$work/solohome" my_cpma.cfg "$solo/baseq3"
expect_taken "$solo" "$work/solohome" hud/my_hud.cfg "$solo/cpma"
run 0 --exec-limit 2048 --into-game="$solo" --replace-shadowing "$home/osp/my.cfg"
check 'grep -qF "The game now takes ours instead of $solo/cpma/hud/my_hud.cfg" <<< "$out"' \
  "the report does not say the HUD file was replaced: $out"
for name in my_cpma.cfg my_cpma_2.cfg hud/my_hud.cfg; do
  expect_taken "$solo" "$work/solohome" "$name" "$solo/baseq3"
done
check 'ls "$solo/cpma/hud/my_hud.cfg".*.bak > /dev/null 2>&1' "no copy of the planted HUD file"

# 3. baseq3/hud that is no folder: the put fails before anything is written,
#    naming baseq3/hud as a conversion into it does, and --json says where
#    it tried.
bad=$work/bad
data_folder "$bad"
echo 'seta vantorix_test 1' > "$bad/baseq3/default.cfg"
while IFS='|' read -r what make reason; do
  rm -rf "$bad/baseq3/hud"
  (cd "$bad/baseq3" && eval "$make")
  before=$(cd "$work" && find . ! -path ./out ! -path ./err -printf '%p %l %s\n' | sort)
  run 1 --into-game="$bad" "$home/osp/my.cfg"
  check 'grep -qF "Cannot create the HUD directory \"$bad/baseq3/hud\": $reason. Nothing was written." <<< "$err"' \
    "$what: the failure does not name baseq3/hud: $err"
  run 1 --into-game="$bad" --json "$home/osp/my.cfg"
  check 'python3 -c "import json,sys; g=json.load(sys.stdin)[\"game\"]; sys.exit(not (g[\"installation\"] == sys.argv[1] and g[\"put_folder\"] == sys.argv[1] + \"/baseq3\" and not g[\"put\"] and \"baseq3/hud\" in g[\"put_error\"]))" "$bad" <<< "$out"' \
    "$what: --json does not say where the put tried: $out"
  after=$(cd "$work" && find . ! -path ./out ! -path ./err -printf '%p %l %s\n' | sort)
  check '[ "$before" = "$after" ]' "$what: the failed put changed the folders"
  check '[ "$(which_folder "$bad" "$work/solohome" my_cpma.cfg)" = "" ]' "$what: the engine finds a config"
  # A conversion into baseq3 itself gives the same words.
  run 1 "$home/osp/my.cfg" "$bad/baseq3/my_cpma.cfg"
  check 'grep -qF "Cannot create the HUD directory \"$bad/baseq3/hud\": $reason." <<< "$err"' \
    "$what: a conversion into baseq3 words it otherwise: $err"
done <<'EOF'
a link to itself|ln -s hud hud|it is a symbolic link that leads to no directory (Too many levels of symbolic links)
a link that leads nowhere|ln -s nowhere hud|it is a symbolic link that leads to no directory (No such file or directory)
a plain file|echo x > hud|a file of that name is in the way
EOF

# A game folder that is no folder is refused before anything is written.
run 1 --into-game="$work/none" "$home/osp/my.cfg"
check 'grep -qF "is not a folder" <<< "$err"' "a missing game folder is not refused: $err"
finish
