#!/usr/bin/env bash
# An undo that fails half-way, as strace makes a rename, an fsync or an
# unlink fail: every file is left as it was before the undo or as the undo
# would leave it, never half-written, the undo says which file failed and
# why, and a temporary file it could not remove is named.
#
# Usage: undo_faults_test.sh VANTORIX_CONVERT
# Exits 77 (skipped) where strace is missing or not allowed to trace.
set -u
convert=$1
source "$(dirname "$0")/../support/checks.sh"

if ! command -v strace >/dev/null 2>&1; then
  echo "skipped: strace is not installed"
  exit 77
fi
if ! strace -o /dev/null true 2>/dev/null; then
  echo "skipped: strace may not trace here"
  exit 77
fi
traced() {
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace -f -qq -o /dev/null "$@"
}

# The files an undo touches, each as its hash or "none", one a line.
state() {
  local file
  for file in out.cfg hud/out_hud.cfg; do
    if [ -e "$1/$file" ]; then sha256sum < "$1/$file" | cut -c1-16; else echo none; fi
  done
}

# Two changes to undo: a first conversion (the undo removes its files), and a
# conversion over the player's edits of both files (the undo puts them back).
mkdir -p "$work/first" "$work/over"
printf 'seta cg_drawfps "1"\nbind x "+attack"\n' > "$work/my.cfg"
"$convert" "$work/my.cfg" "$work/first/out.cfg" >/dev/null
"$convert" "$work/my.cfg" "$work/over/out.cfg" >/dev/null
printf '// my own\n' >> "$work/over/out.cfg"
printf '# my own HUD\n' > "$work/over/hud/out_hud.cfg"
printf 'seta cg_drawfps "0"\n' > "$work/my.cfg"
"$convert" "$work/my.cfg" "$work/over/out.cfg" >/dev/null

# What each undo leaves when nothing fails.
for change in first over; do
  cp -a "$work/$change" "$work/$change.undone"
  "$convert" --undo "$work/$change.undone/out.cfg" >/dev/null
  check '[ $? -eq 0 ]' "the undo of $change failed"
done
check '[ "$(state "$work/first.undone")" = "$(printf "none\nnone")" ]' "the first conversion's files stay"

# CHANGE EXIT INJECTED                                     (a row)
while read -r change expected injected; do
  [ -n "$change" ] || continue
  row="$change, $injected"
  rm -rf "$work/try"
  cp -a "$work/$change" "$work/try"
  before=$(state "$work/try")
  after=$(state "$work/$change.undone")
  # shellcheck disable=SC2086
  traced $injected "$convert" --undo "$work/try/out.cfg" >"$work/out" 2>&1
  status=$?
  check '[ $status -eq $expected ]' "$row: exited $status, expected $expected: $(cat "$work/out")"
  now=$(state "$work/try")
  # Each file whole: as before the undo or as after it.
  paste <(echo "$before") <(echo "$after") <(echo "$now") | while read -r b a n; do
    [ "$n" = "$b" ] || [ "$n" = "$a" ] || echo "half"
  done > "$work/half"
  check '[ ! -s "$work/half" ]' "$row: a file is neither as before nor as after the undo"
  if [ "$status" -ne 0 ]; then
    check '[ "$now" = "$before" ]' "$row: a failed undo changed a file"
    check 'grep -qF "$work/try/" "$work/out"' "$row: the message names no file: $(cat "$work/out")"
  fi
  # A temporary file left is one the undo could not remove, and says so.
  while read -r file; do
    [ -n "$file" ] || continue
    check 'grep -qF "The temporary file \"$file\" could not be removed" "$work/out"' \
      "$row: $file is left and not named: $(cat "$work/out")"
  done <<< "$(find "$work/try" -name '.*.??????')"
done <<'ROWS'
over  1 -e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:error=EIO:when=2
over  1 -e trace=fsync,fdatasync -e inject=fsync,fdatasync:error=EIO:when=3
first 1 -e trace=unlink,unlinkat -e inject=unlink,unlinkat:error=EIO:when=2
over  1 -e trace=rename,renameat,renameat2,unlink,unlinkat -e inject=rename,renameat,renameat2:error=EIO:when=2 -e inject=unlink,unlinkat:error=EIO
first 1 -e trace=unlink,unlinkat -e inject=unlink,unlinkat:error=EACCES
over  0 -e trace=unlink,unlinkat -e inject=unlink,unlinkat:error=EIO
ROWS
finish
