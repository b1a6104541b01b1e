#!/usr/bin/env bash
# A conversion's files reach the disk before they replace the old ones: under
# strace, each temporary file gets its last write, then its fsync, and only
# then the rename onto its destination; a rename of a file never synchronised
# could leave an empty destination after a power cut; after it, the folder
# is synchronised, or the power cut could undo the rename. The config is
# renamed last, so that a failure before it leaves the old config in place.
# Also under strace: copies where hard links are refused, and temporary files
# that cannot be removed.
#
# Usage: durable_test.sh VANTORIX_CONVERT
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

mkdir -p "$work/q3"
printf 'seta cg_drawfps "1"\nseta rate "30000"\nbind x "+attack"\n' > "$work/q3/my.cfg"
printf 'the earlier config\n' > "$work/q3/out.cfg"
# traced STRACE_OPTIONS... COMMAND...: the command under strace. LeakSanitizer,
# in a sanitizer build, refuses to run under a tracer: the trace is of the
# file calls, so leaks are left to the other tests.
traced() {
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace -f -qq "$@"
}

# -y prints each descriptor with the path of its file, so the calls on one
# temporary file can be told apart from the others.
traced -y -o "$work/trace" -e trace=write,pwrite64,writev,fsync,fdatasync,rename,renameat,renameat2,link,linkat \
  "$convert" "$work/q3/my.cfg" "$work/q3/out.cfg" >/dev/null 2>&1
check '[ $? -eq 0 ]' "the conversion under strace failed"

# The renames, in the order they happened: "TEMPORARY DESTINATION" a line.
# The record of the written files is left out: it is not synchronised, as
# losing it costs no more than a copy too many.
renames=$(sed -nE 's/^([0-9]+ +)?rename(at2?)?\((AT_FDCWD[^,]*, )?"([^"]+)", (AT_FDCWD[^,]*, )?"([^"]+)".*= 0$/\4 \6/p' "$work/trace" |
  grep -v '/\.vantorix-written$')
check '[ "$(printf "%s\n" "$renames" | grep -c .)" -eq 2 ]' \
  "expected two renames (the config and the HUD file), found: $renames"
while read -r temporary destination; do
  [ -n "$temporary" ] || continue
  # Line numbers in the trace of the calls on this temporary file.
  rename_line=$(grep -nF "\"$temporary\", " "$work/trace" | grep -E 'rename' | head -n 1 | cut -d: -f1)
  sync_line=$(grep -nE "f(data)?sync\([0-9]+<" "$work/trace" | grep -F "<$temporary>" | tail -n 1 | cut -d: -f1)
  last_write=$(grep -nE "(p?write(64)?|writev)\([0-9]+<" "$work/trace" | grep -F "<$temporary>" | tail -n 1 | cut -d: -f1)
  if [ -z "$sync_line" ]; then
    fail "$destination: its temporary file was never synchronised before the rename"
    continue
  fi
  check '[ "$sync_line" -lt "$rename_line" ]' "$destination: synchronised after the rename"
  # The rename is a change of the folder, which is synchronised after it.
  folder_sync=$(grep -nE "f(data)?sync\([0-9]+<" "$work/trace" | grep -F "<$(dirname "$destination")>)" |
    cut -d: -f1 | awk -v after="$rename_line" '$1 > after { print; exit }')
  check '[ -n "$folder_sync" ]' "$destination: its folder was not synchronised after the rename"
  check '[ -n "$last_write" ] && [ "$last_write" -lt "$sync_line" ]' \
    "$destination: written after its fsync, or never written"
done <<< "$renames"

check 'grep -q "seta cg_drawfps" "$work/q3/out.cfg"' "the destination does not hold the conversion"

# The earlier config, which the program did not write, is kept as a copy
# that is complete on the disk before the config is replaced.
copies=("$work/q3/"out.cfg.*.bak)
check '[ ${#copies[@]} -eq 1 ] && [ "$(cat "${copies[0]}")" = "the earlier config" ]' \
  "the earlier config is not kept as one copy: ${copies[*]}"
copy_line=$(grep -nE '^([0-9]+ +)?link(at)?\(' "$work/trace" | grep -F "${copies[0]}" | head -n 1 | cut -d: -f1)
copy_temporary=$(grep -E '^([0-9]+ +)?link(at)?\(' "$work/trace" | grep -F "${copies[0]}" | head -n 1 |
  sed -nE 's/.*\((AT_FDCWD[^,]*, )?"([^"]+)".*/\2/p')
copy_sync=$(grep -nE "f(data)?sync\([0-9]+<" "$work/trace" | grep -F "<$copy_temporary>" | tail -n 1 | cut -d: -f1)
config_rename=$(grep -nE 'rename' "$work/trace" | grep -F "\"$work/q3/out.cfg\")" | head -n 1 | cut -d: -f1)
check '[ -n "$copy_sync" ] && [ -n "$copy_line" ] && [ "$copy_sync" -lt "$copy_line" ]' \
  "the copy was not synchronised before it got its name"
check '[ -n "$config_rename" ] && [ "$copy_line" -lt "$config_rename" ]' \
  "the config was replaced before its copy was made"

# The HUD file goes into place first and the config the player runs last, so
# that the old config runs as before until every other file is in place.
first_destination=$(printf "%s\n" "$renames" | head -n 1 | cut -d' ' -f2-)
last_destination=$(printf "%s\n" "$renames" | tail -n 1 | cut -d' ' -f2-)
check '[ "$first_destination" = "$work/q3/hud/out_hud.cfg" ]' \
  "the HUD file is not the first file put in place: $renames"
check '[ "$last_destination" = "$work/q3/out.cfg" ]' \
  "the config is not the last file put in place: $renames"

# Where the file system refuses hard links (FAT on a USB stick) a copy gets
# its name by a rename, which must not replace a copy already there: copies
# made in this second and the next few are there before the conversion.
rm -f "$work/q3/"*.bak
printf 'the earlier config\n' > "$work/q3/out.cfg"
now=$(date +%s)
for second in 0 1 2 3 4 5; do
  printf 'an older copy\n' > "$work/q3/out.cfg.$(date -d "@$((now + second))" +%Y%m%d-%H%M%S).bak"
done
traced -o /dev/null -e trace=link,linkat -e inject=link,linkat:error=EPERM \
  "$convert" "$work/q3/my.cfg" "$work/q3/out.cfg" >/dev/null 2>"$work/err"
check '[ $? -eq 0 ]' "the conversion without hard links failed: $(cat "$work/err")"
check '[ "$(cat "$work/q3/"out.cfg.*.bak | grep -c "an older copy")" -eq 6 ]' \
  "a copy already there was replaced"
check '[ "$(cat "$work/q3/"out.cfg.*.bak | grep -c "the earlier config")" -eq 1 ]' \
  "the earlier config was not kept as a new copy"

# The last rename fails: the conversion fails and the old config stays.
printf 'the earlier config\n' > "$work/q3/out.cfg"
traced -o /dev/null -e trace=rename,renameat,renameat2 \
  -e inject=rename,renameat,renameat2:error=EIO:when=2 \
  "$convert" "$work/q3/my.cfg" "$work/q3/out.cfg" >/dev/null 2>"$work/err"
status=$?
check '[ $status -eq 1 ]' "a failed rename of the config exited $status"
check 'grep -qF "$work/q3/out.cfg" "$work/err"' "the failure does not name the config: $(cat "$work/err")"
check '[ "$(cat "$work/q3/out.cfg")" = "the earlier config" ]' \
  "the config was replaced though the conversion failed"
leftovers=$(find "$work/q3" -name '.*.??????' | wc -l)
check '[ "$leftovers" -eq 0 ]' "temporary files left behind"

# A temporary file that cannot be removed is named to the player, whether the
# conversion succeeds (a kept copy's temporary name stays beside the copy) or
# fails (the config's temporary file stays after its rename failed).
# EXIT INJECTED                                  (a row)
while read -r expected injected; do
  rm -rf "$work/q3/hud" "$work/q3/"*.bak "$work/q3/".*.??????
  printf 'the earlier config\n' > "$work/q3/out.cfg"
  traced -o /dev/null -e trace=unlink,unlinkat,rename,renameat,renameat2 \
    -e inject=unlink,unlinkat:error=EIO $injected \
    "$convert" "$work/q3/my.cfg" "$work/q3/out.cfg" >"$work/out" 2>&1
  status=$?
  check '[ $status -eq $expected ]' "unlink failing ($injected): exited $status, expected $expected"
  left=$(find "$work/q3" -name '.*.??????')
  check '[ -n "$left" ]' "unlink failing ($injected): no temporary file left, so nothing was tried"
  while read -r file; do
    [ -n "$file" ] || continue
    check 'grep -qF "The temporary file \"$file\" could not be removed (Input/output error)" "$work/out"' \
      "unlink failing ($injected): the message does not name $file: $(cat "$work/out")"
  done <<< "$left"
done <<'ROWS'
0
1 -e inject=rename,renameat,renameat2:error=EIO:when=2
ROWS
finish
