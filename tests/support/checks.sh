# Counted checks for the shell tests. Source it: it makes $work, a scratch
# directory removed at exit, and the functions below; end the test with
# `finish`, which prints the counts and fails when a check failed. Tests of
# the command set $convert to the program to run.
work=$(mktemp -d "${TMPDIR:-/tmp}/vantorix-check-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { passed=$((passed + 1)); }
# check CONDITION WHAT: CONDITION is evaluated; WHAT names the check when it fails.
check() { if eval "$1"; then pass; else fail "$2"; fi; }

# run EXPECTED_STATUS ARGS...: runs "$convert" ARGS, keeps its output in $out
# and $err and its exit status in $status, and checks the status. With
# run_reads_crlf=1 (the Windows program) the output's CRs are dropped, so
# that CR LF reads as LF.
run() {
  local expected=$1; shift
  "$convert" "$@" >"$work/out" 2>"$work/err"
  status=$?
  if [ "${run_reads_crlf:-0}" = 1 ]; then
    out=$(tr -d '\r' < "$work/out"); err=$(tr -d '\r' < "$work/err")
  else
    out=$(cat "$work/out"); err=$(cat "$work/err")
  fi
  if [ "$status" -ne "$expected" ]; then
    fail "'$*' exited $status, expected $expected; stderr: $err"
    return 1
  fi
  pass
}

finish() {
  echo "$passed passed, $failures failed"
  [ "$failures" -eq 0 ]
}
