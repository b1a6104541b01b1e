# Counted checks for the shell tests. Source it: it makes $work, a scratch
# directory removed at exit, and the functions below; end the test with
# `finish`, which prints the counts and fails when a check failed.
work=$(mktemp -d "${TMPDIR:-/tmp}/vantorix-check-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { passed=$((passed + 1)); }
# check CONDITION WHAT: CONDITION is evaluated; WHAT names the check when it fails.
check() { if eval "$1"; then pass; else fail "$2"; fi; }

finish() {
  echo "$passed passed, $failures failed"
  [ "$failures" -eq 0 ]
}
