# The game engine's dedicated server for the engine tests. Source it with
# $convert set: it skips the test (exit 77) where the engine is not installed,
# sources checks.sh ($work, check, run, finish), makes a standalone game
# folder $game and gives run_engine and has.
engine=${VANTORIX_ENGINE:-/usr/lib/ioquake3/ioq3ded}
if [ ! -x "$engine" ]; then
  echo "engine $engine not installed; skipping"
  exit 77
fi
# shellcheck source=support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
game="$work/base/vtest"
mkdir -p "$game" "$work/home"
# A standalone game folder: the engine only needs a non-empty default.cfg.
echo 'seta vantorix_test 1' > "$game/default.cfg"

# run_engine OUT CFG...: the engine executes each CFG from the game folder, as
# a player types exec in the console, and writes the cvars it ends with into
# OUT in the home folder; its log is $work/OUT.log. Commands given on the
# engine's command line wait in its command buffer while the first runs and
# take room a player's exec has, so writeconfig and quit come later, on the
# console's input. Each run starts from an empty home folder, without the
# settings the one before saved there.
run_engine() {
  local out=$1 cfg
  shift
  local execs=()
  for cfg in "$@"; do execs+=(+exec "$cfg"); done
  rm -rf "${work:?}/home"
  mkdir -p "$work/home"
  { sleep 3; echo "writeconfig $out"; echo quit; } |
    timeout 120 "$engine" +set com_basegame vtest +set fs_basepath "$work/base" \
      +set fs_homepath "$work/home" +set net_enabled 0 +set dedicated 1 \
      "${execs[@]}" > "$work/$out.log" 2>&1
}

# has OUT NAME VALUE: the engine's run that wrote OUT ended with cvar NAME at VALUE.
has() { grep -qx "seta $2 \"$3\"" "$work/home/vtest/$1"; }
