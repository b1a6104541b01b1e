#!/usr/bin/env bash
# Interrupting the command in the middle of a conversion, as Ctrl-C does,
# leaves no temporary file behind and the earlier destination as it was.
#
# Usage: interrupt_test.sh VANTORIX_CONVERT
set -u
convert=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
temporaries() { find "$work" -name '.*.??????'; }

# A source that takes the converter a moment: 100 MB of key bindings.
yes 'bind k "say a line of a config long enough to keep the converter busy"' |
  head -c 100000000 > "$work/big.cfg"
printf 'the earlier config\n' > "$work/big_cpma.cfg"
earlier=$(sha256sum < "$work/big_cpma.cfg")

# Job control: a command started in the background keeps the default action
# for SIGINT instead of ignoring it.
set -m
interrupted=no
for _ in 1 2 3 4 5; do
  "$convert" "$work/big.cfg" >/dev/null 2>&1 &
  pid=$!
  # Interrupt as soon as the conversion has its temporary file.
  for _ in $(seq 6000); do
    [ -n "$(temporaries)" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.005
  done
  seen=$(temporaries)
  kill -INT "$pid" 2>/dev/null
  wait "$pid"
  status=$?
  if [ -n "$seen" ] && [ "$status" -ne 0 ]; then
    interrupted=yes
    break
  fi
  # The conversion ended before the interrupt reached it; put the old file back.
  printf 'the earlier config\n' > "$work/big_cpma.cfg"
  rm -rf "$work/hud"
done

[ "$interrupted" = yes ] || fail "no conversion could be interrupted while it wrote"
left=$(temporaries)
[ -z "$left" ] || fail "temporary files left: $left"
[ "$(sha256sum < "$work/big_cpma.cfg")" = "$earlier" ] || fail "the earlier config changed"
[ -z "$(find "$work" -name 'big_hud.cfg')" ] || fail "a HUD file was written"

[ "$failures" -eq 0 ] && echo "interrupted with status $status, nothing left behind"
[ "$failures" -eq 0 ]
