#!/usr/bin/env bash
# End-to-end checks of vantorix-convert: usage, derived names, the report, and
# failures that must name the file and leave every existing file as it was.
set -u
convert=$1
source "$(dirname "$0")/../support/checks.sh"

expect_contains() { # TEXT NEEDLE WHAT
  case "$1" in *"$2"*) pass ;; *) fail "$3: [$1] lacks [$2]" ;; esac
}

expect_same_file() { # FILE CHECKSUM WHAT
  if [ "$(sha256sum < "$1")" = "$2" ]; then pass; else fail "$3: $1 changed"; fi
}

sum() { sha256sum < "$1"; }

# With VANTORIX_WINDOWS=1 the command is the Windows program under Wine: a path
# through a file is a missing path there, and the HUD directory is joined to
# the destination's with a backslash.
not_a_directory="Not a directory"
separator=/
if [ "${VANTORIX_WINDOWS:-0}" = 1 ]; then
  not_a_directory="No such file or directory"
  separator='\'
fi

# --- usage -----------------------------------------------------------------
run 2 && expect_contains "$err" "Usage: vantorix-convert SOURCE [DESTINATION]" "no arguments"
run 2 a b c && expect_contains "$err" "one SOURCE and at most one DESTINATION" "three arguments"
run 2 a b c && expect_contains "$err" "--exec-limit BYTES" "the usage line names the options"
for limit in 1 1023 abc -5 ""; do
  run 2 --exec-limit "$limit" a.cfg && expect_contains "$err" "--exec-limit takes 0" "--exec-limit '$limit' refused"
done
run 2 --exec-limit && expect_contains "$err" "needs a number" "--exec-limit without a value"
run 2 --bogus x.cfg && expect_contains "$err" "unknown option" "unknown option"
run 0 --help && expect_contains "$out" "Usage: vantorix-convert SOURCE [DESTINATION]" "help"
run 0 --version && expect_contains "$out" "1.0" "version"

# --- a derived destination -----------------------------------------------------
mkdir -p "$work/q3"
printf 'seta cg_drawfps "1"\nseta rate "30000"\nbind x "+attack"\n' > "$work/q3/my.cfg"
source_sum=$(sum "$work/q3/my.cfg")
if run 0 "$work/q3/my.cfg"; then
  [ -f "$work/q3/my_cpma.cfg" ] && pass || fail "derived destination not written"
  [ -f "$work/q3/hud/my_hud.cfg" ] && pass || fail "HUD file not written beside it"
  expect_contains "$out" 'Now type \exec my_cpma in the console.' "derived report"
  expect_contains "$out" '- my_cpma.cfg file is in the baseq3 directory' "derived report"
  expect_contains "$out" "- my_hud.cfg file is in the baseq3${separator}hud directory" "derived report"
  expect_same_file "$work/q3/my.cfg" "$source_sum" "source after conversion"
fi

# --- a destination given by hand is named as written ------------------------
if run 0 "$work/q3/my.cfg" "$work/q3/new.cfg"; then
  expect_contains "$out" 'Now type \exec new in the console.' "hand-picked report"
  expect_contains "$out" '- new.cfg file is in the baseq3 directory' "hand-picked report"
  expect_contains "$out" "- new_hud.cfg file is in the baseq3${separator}hud directory" "hand-picked report"
  expect_contains "$(cat "$work/q3/new.cfg")" 'seta ch_file "new_hud"' "ch_file"
fi

# --- names without a four-character extension ---------------------------------
# SOURCE DESTINATION(or -) CONFIG-WRITTEN EXEC-NAME HUD-NAME; the name
# proposed for the source, given as DESTINATION, names the HUD file as no
# DESTINATION does.
mkdir -p "$work/names"
cp "$work/q3/my.cfg" "$work/names/myconfig"
cp "$work/q3/my.cfg" "$work/names/config.txt"
cp "$work/q3/my.cfg" "$work/names/osp.cfg"
while read -r source destination config exec hud; do
  [ "$destination" = - ] && destination=
  if run 0 "$work/names/$source" ${destination:+"$work/names/$destination"}; then
    [ -f "$work/names/$config" ] && pass || fail "$source $destination: $config not written"
    [ -f "$work/names/hud/$hud" ] && pass || fail "$source $destination: hud/$hud not written"
    expect_contains "$out" "Now type \\exec $exec in the console." "$source $destination: exec name"
    expect_contains "$(cat "$work/names/$config")" "seta ch_file \"${hud%.cfg}\"" "$source $destination: ch_file"
  fi
done <<'EOF'
osp.cfg    -     osp_cpma.cfg       osp_cpma       osp_hud.cfg
myconfig   -     myconfig_cpma.cfg  myconfig_cpma  myconfig_hud.cfg
config.txt -     config_cpma.cfg    config_cpma    config_hud.cfg
osp.cfg    noext noext.cfg          noext          noext_hud.cfg
osp.cfg    ab    ab.cfg             ab             ab_hud.cfg
osp.cfg    c.txt c.txt              c.txt          c_hud.cfg
osp.cfg    osp_cpma.cfg osp_cpma.cfg osp_cpma      osp_hud.cfg
config.txt config_cpma config_cpma.cfg config_cpma config_hud.cfg
osp.cfg    other_cpma.cfg other_cpma.cfg other_cpma other_cpma_hud.cfg
EOF

# --- Windows line ends and a byte-order mark convert like plain text ----------
printf 'seta cg_drawfps "1"\nseta rate "30000"\nbind x "+attack"\n' > "$work/q3/unix.cfg"
printf '\xef\xbb\xbfseta cg_drawfps "1"\r\nseta rate "30000"\r\nbind x "+attack"\r\n' > "$work/q3/dos.cfg"
run 0 "$work/q3/unix.cfg" "$work/q3/a.cfg" && run 0 "$work/q3/dos.cfg" "$work/q3/a2.cfg"
sed 's/a2_hud/a_hud/' "$work/q3/a2.cfg" > "$work/q3/a2-renamed.cfg"
if cmp -s "$work/q3/a.cfg" "$work/q3/a2-renamed.cfg"; then pass; else fail "CR LF source converts differently"; fi

# --- failures name the file and change nothing --------------------------------
printf 'keep me\n' > "$work/q3/old_cpma.cfg"
keep_sum=$(sum "$work/q3/old_cpma.cfg")
run 1 "$work/q3/old.cfg" && expect_contains "$err" "$work/q3/old.cfg" "missing source"
expect_contains "$err" "No such file or directory" "missing source"
expect_same_file "$work/q3/old_cpma.cfg" "$keep_sum" "destination after a missing source"

run 1 "$work/q3" "$work/q3/x.cfg" && expect_contains "$err" "is a directory" "directory as source"
[ -e "$work/q3/x.cfg" ] && fail "directory as source created a destination" || pass

for destination in "$work/q3/my.cfg" "$work/q3/../q3/./my.cfg"; do
  run 1 "$work/q3/my.cfg" "$destination" && expect_contains "$err" "is the source file itself" "destination = source"
  expect_same_file "$work/q3/my.cfg" "$source_sum" "source given as destination"
done
(cd "$work/q3" && "$convert" my.cfg ../q3/my.cfg >/dev/null 2>&1); status=$?
[ "$status" -eq 1 ] && pass || fail "relative destination = source exited $status"
ln -s my.cfg "$work/q3/link.cfg"
run 1 "$work/q3/my.cfg" "$work/q3/link.cfg" && expect_contains "$err" "is the source file itself" "link to the source"
expect_same_file "$work/q3/my.cfg" "$source_sum" "source behind a link"
# A hard link elsewhere shares no part of its path with the source.
mkdir -p "$work/other"
ln "$work/q3/my.cfg" "$work/other/hard.cfg"
run 1 "$work/q3/my.cfg" "$work/other/hard.cfg" &&
  expect_contains "$err" "is the source file itself" "hard link to the source"
[ "$work/q3/my.cfg" -ef "$work/other/hard.cfg" ] && pass || fail "the hard link was replaced"

run 1 "$work/q3/my.cfg" "$work/missing/out.cfg" && expect_contains "$err" "$work/missing/out.cfg" "missing directory"
expect_contains "$err" "No such file or directory" "missing directory"
run 1 "$work/q3/my.cfg" "$work/q3/my.cfg/out.cfg" && expect_contains "$err" "$not_a_directory" "path through a file"

mkdir -p "$work/hudfile"
printf 'old config\n' > "$work/hudfile/out.cfg"
printf 'not a directory\n' > "$work/hudfile/hud"
config_sum=$(sum "$work/hudfile/out.cfg")
run 1 "$work/q3/my.cfg" "$work/hudfile/out.cfg" && expect_contains "$err" "$work/hudfile${separator}hud" "hud is a file"
expect_same_file "$work/hudfile/out.cfg" "$config_sum" "config when the HUD cannot be written"
leftovers=$(find "$work" -name '.*.??????' | wc -l)
[ "$leftovers" -eq 0 ] && pass || fail "temporary files left behind"

# --- one file whatever its size, as the player chose: done, status 0 ---------
# Lines of padding, then the remark that ends the report (none below 16 KB).
awk 'BEGIN { for (i = 0; i < 700; i++) printf "bind k%d \"say padding line %d\"\n", i, i }' > "$work/big.cfg"
held="as you chose: ioquake3's exec buffer of 128 KB holds it, but id's and CPMA's clients' of 16 KB do not."
none="as you chose: no engine's buffer holds it, neither ioquake3's exec buffer of 128 KB nor id's and CPMA's clients' of 16 KB."
while IFS='|' read -r lines remark; do
  awk -v n="$lines" 'BEGIN { for (i = 0; i < n; i++) printf "bind k%d \"say padding line %d\"\n", i, i }' > "$work/one$lines.cfg"
  run 0 --exec-limit 0 "$work/one$lines.cfg" || continue
  expect_contains "$out" "Now type \\exec one${lines}_cpma in the console." "one file of $lines lines: the command"
  case "$out" in Done!*) pass ;; *) fail "one file of $lines lines: not done: $out" ;; esac
  case "$out" in *WARNING*) fail "one file of $lines lines: warned as too large" ;; *) pass ;; esac
  [ ! -e "$work/one${lines}_cpma_2.cfg" ] && pass || fail "one file of $lines lines was split"
  last=$(printf '%s' "$out" | tail -n 1)
  if [ -z "$remark" ]; then
    expect_contains "$last" "hud directory" "one file of $lines lines: the folders end the report"
  else
    bytes=$(wc -c < "$work/one${lines}_cpma.cfg")
    expect_contains "$last" "The config is written as one file of $bytes bytes" "one file of $lines lines: its size"
    expect_contains "$last" "$remark" "one file of $lines lines: the remark ends the report"
  fi
done <<ROWS
100|
700|$held
4000|$none
ROWS

# --- too large for the buffer the player chose: the warning names that buffer --
awk 'BEGIN { printf "//"; for (i = 0; i < 140000; i++) printf "x"; printf "\n" }' > "$work/long.cfg"
run 3 --exec-limit 131072 "$work/long.cfg" && expect_contains "$out" "WARNING: CPMA Config size is greater than 128KB!" "too large for 131072"
run 3 "$work/long.cfg" && expect_contains "$out" "WARNING: CPMA Config size is greater than 16KB!" "too large for the default buffer"
expect_contains "$out" "You will not be able to run it." "too large for the default buffer, second line"

# --- by default the same config is written as parts that each fit -------------
run 0 "$work/big.cfg" && expect_contains "$out" "- big_cpma.cfg and big_cpma_2.cfg files are in the baseq3 directory" "parts named"
expect_contains "$out" "Now type \\exec big_cpma in the console." "one exec for the parts"
for part in "$work/big_cpma.cfg" "$work/big_cpma_2.cfg"; do
  [ "$(wc -c < "$part")" -lt 16384 ] && pass || fail "$part does not fit the exec buffer"
done

# --- --exec-limit at its bounds, in both of its forms -------------------------
# VALUE EXIT-STATUS: 0 writes one file; from 1 KB to 1 GB a buffer size.
while read -r limit expected; do
  for form in separate joined; do
    if [ "$form" = separate ]; then args=(--exec-limit "$limit"); else args=("--exec-limit=$limit"); fi
    rm -f "$work/q3/limit.cfg"
    run "$expected" "${args[@]}" "$work/q3/my.cfg" "$work/q3/limit.cfg" </dev/null || continue
    if [ "$expected" -eq 0 ]; then
      [ -s "$work/q3/limit.cfg" ] && pass || fail "${args[*]}: no config written"
    else
      expect_contains "$err" "--exec-limit takes 0" "${args[*]} refused"
      [ -e "$work/q3/limit.cfg" ] && fail "${args[*]}: a config written" || pass
    fi
  done
done <<'EOF'
0          0
1023       2
1024       0
1073741824 0
1073741825 2
EOF

# --- a source that is no config: refused, naming it; an empty one converts ----
# The first bytes of a Windows program.
printf 'MZ\220\000\003\000\000\000\004\000\000\000\377\377\000\000' > "$work/program.cfg"
run 1 "$work/program.cfg" &&
  expect_contains "$err" "The source file \"$work/program.cfg\" is not a game config: it holds a NUL byte at byte 4" "a program as source"
check '[ ! -e "$work/program_cpma.cfg" ] && [ ! -e "$work/hud/program_hud.cfg" ]' "a refused source wrote files"
: > "$work/empty.cfg"
run 0 "$work/empty.cfg" && expect_contains "$out" "is empty" "an empty source"

finish
