#!/usr/bin/env bash
# Times the stages of .ci/run one after another on a fresh clone of the
# repository with an empty wxWidgets cache, as a new CI machine runs them:
# wall time, the CPU time of user and system, and the load before and after
# each stage (on a shared machine the wall times grow with the load; the CPU
# times much less). Prints a Markdown table.
#
# Usage: scripts/ci_stage_times.sh [--stages] [COMMIT] (default HEAD)
#   --stages   each make command of the suite alone, one after another
#              (make test, make windows, make test-windows, make fuzz),
#              rather than the whole of .ci/run
# The clone and the cache go to a temporary folder, removed at the end.
set -euo pipefail
stages=no
if [ "${1:-}" = --stages ]; then stages=yes; shift; fi
repo=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$repo" rev-parse "${1:-HEAD}")
work=$(mktemp -d "${TMPDIR:-/tmp}/vantorix-ci-times.XXXXXX")
trap 'rm -rf "$work"' EXIT
git clone --quiet "$repo" "$work/clone"
git -C "$work/clone" checkout --quiet "$commit"
mkdir "$work/wx-cache"
# No compiler cache: a new machine has none.
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
export VANTORIX_WX_CACHE=$work/wx-cache CI=true

load() { cut -d' ' -f1-3 /proc/loadavg; }
echo "Commit $commit on $(nproc) cores, $(date -u '+%Y-%m-%d %H:%M UTC')"
echo
echo "| Stage | Wall | User CPU | System CPU | Load before | Load after |"
echo "|---|---|---|---|---|---|"
stage() {
  local name=$1 before status
  shift
  before=$(load)
  status=0
  (cd "$work/clone" && /usr/bin/time -o "$work/time" -f '%e %U %S' "$@" > "$work/${name//[^A-Za-z0-9-]/_}.log" 2>&1) ||
    status=$?
  read -r wall user sys < <(tail -n 1 "$work/time")
  printf '| %s%s | %.0f s | %.0f s | %.0f s | %s | %s |\n' "$name" \
    "$([ "$status" -eq 0 ] || echo " (failed: $status)")" "$wall" "$user" "$sys" "$before" "$(load)"
}
if [ "$stages" = yes ]; then
  stage "make test" make test
  stage "make windows" make windows
  stage "make test-windows" make test-windows
  stage "make fuzz" make fuzz FUZZ_SECONDS=60
else
  began=$(date +%s)
  stage "bash .ci/run" bash .ci/run
  # The stages inside it, as it marked them, and when each background build
  # (started at once, after the set-up) wrote its log for the last time.
  echo
  sed 's/^/- /' "$work/clone/build-ci/stage-times.txt"
  for log in windows-build fuzz-build; do
    echo "- $log finished $(( $(stat -c %Y "$work/clone/build-ci/$log.log") - began )) s after the start"
  done
fi
