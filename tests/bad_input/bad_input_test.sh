#!/usr/bin/env bash
# Bad input for vantorix-convert, end to end: for each case the exit status and
# the message a player gets, and proof that no file that was there before lost
# a byte and that no temporary file was left behind. Writes the table of cases
# and outcomes as Markdown.
#
# Usage: bad_input_test.sh CONVERTER FILE_LIMIT TABLE
#   CONVERTER   the vantorix-convert program
#   FILE_LIMIT  the helper that runs a command with a file size limit
#   TABLE       where the Markdown table of outcomes goes
set -uo pipefail

if [ $# -ne 3 ]; then
    echo "Usage: $0 CONVERTER FILE_LIMIT TABLE" >&2
    exit 2
fi
convert=$(realpath "$1")
file_limit=$(realpath "$2")
table=$3

work=$(mktemp -d -t vantorix-bad-input.XXXXXX)
trap 'rm -rf "$work"' EXIT
logs="$work/logs"
mkdir -p "$logs"

failed_cases=0
rows=()

# ---------------------------------------------------------------- helpers

# Starts a case in a fresh directory, which becomes the current one, so that
# every path in a message is relative and the table holds no machine's paths.
begin() {
    case_number=$(( ${case_number:-0} + 1 ))
    case_title=$1
    case_ok=1
    notes=()
    guarded=()
    wrapper=()
    dir="$work/case$case_number"
    mkdir -p "$dir"
    cd "$dir" || exit 1
}

fail() {
    case_ok=0
    echo "FAIL case $case_number ($case_title): $*" >&2
}

note() { notes+=("$1"); }

checksum() { sha256sum < "$1" | cut -d' ' -f1; }

# Remembers the bytes of files that the conversion must not change.
guard() {
    local file
    for file in "$@"; do
        guarded+=("$file" "$(checksum "$file")")
    done
}

# A destination config and a HUD file from an earlier conversion.
earlier_pair() {
    printf '// my CPMA config\nseta cg_fov "110"\n' > out.cfg
    mkdir -p hud
    printf 'Console\n{\n}\n\n' > hud/out_hud.cfg
    guard out.cfg hud/out_hud.cfg
}

# Runs the converter (under $wrapper, if set) with a time limit, so a
# conversion that hangs fails the case instead of the whole suite.
run() {
    timeout 60 "${wrapper[@]}" "$convert" "$@" > "$logs/out" 2> "$logs/err"
    status=$?
}

# What the player sees: the report or the message, at most two lines.
shown() {
    local stream="$logs/out"
    if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then stream="$logs/err"; fi
    head -n 2 "$stream" | tr '\n' ' ' | sed 's/ *$//' | printable
}

# Bytes that are not UTF-8 (a Latin-1 file name) as \xNN, so the table stays valid text.
printable() {
    perl -MEncode -pe '$_ = encode("UTF-8", decode("UTF-8", $_, sub { sprintf "\\x%02X", shift }))'
}

expect_status() {
    if [ "$status" -eq 124 ]; then
        fail "the conversion did not finish within 60 s"
    elif [ "$status" -ne "$1" ]; then
        fail "exit status $status, expected $1; stderr: $(head -c 500 "$logs/err")"
    fi
}

# The message (on stderr for a failure, else the report) holds this text.
expect_message() {
    if ! cat "$logs/out" "$logs/err" | grep -qF -- "$1"; then
        fail "no message \"$1\"; stdout: $(head -c 300 "$logs/out") stderr: $(head -c 300 "$logs/err")"
    fi
}

expect_kept() {
    local i ok=1
    for (( i = 0; i < ${#guarded[@]}; i += 2 )); do
        local file=${guarded[i]} sum=${guarded[i+1]}
        if [ ! -f "$file" ]; then
            fail "$file is gone"; ok=0
        elif [ "$(checksum "$file")" != "$sum" ]; then
            fail "$file changed"; ok=0
        fi
    done
    [ $ok -eq 1 ] && note "$1"
}

expect_no_temporary() {
    local left
    left=$(find "$dir" -name '.*.??????' -print)
    if [ -n "$left" ]; then
        fail "temporary files left: $left"
    else
        note "no temporary file left"
    fi
}

expect_absent() {
    if [ -e "$1" ] || [ -L "$1" ]; then fail "$1 was created"; else note "$2"; fi
}

# FILE holds exactly the bytes of EXPECTED (a file).
expect_bytes() {
    if ! cmp -s "$1" "$2"; then
        fail "$1 differs from what was expected: $(cmp "$1" "$2" 2>&1 | head -n 1)"
    else
        note "$3"
    fi
}

# A complete HUD file: 72 blocks, the template first, ending with "}" and two line ends.
expect_hud_file() {
    local blocks
    if [ ! -f "$1" ]; then fail "no HUD file $1"; return; fi
    blocks=$(grep -c '^{$' "$1")
    if [ "$(head -n 1 "$1")" != '!DEFAULT' ] || [ "$blocks" -ne 72 ] ||
       [ "$(tail -c 3 "$1" | od -An -c | tr -d ' ')" != '}\n\n' ]; then
        fail "$1 is not a complete HUD file ($blocks blocks)"
    fi
}

finish() {
    local files
    files=$(IFS=';'; echo "${notes[*]}" | sed 's/;/; /g')
    local message
    message=$(shown)
    if [ $case_ok -eq 0 ]; then
        failed_cases=$(( failed_cases + 1 ))
        files="**FAILED** ${files}"
    fi
    rows+=("| $case_number | $case_title | $status | \`${message//|/\\|}\` | $files |")
    cd "$work" || exit 1
}

# The CPMA section the converter appends for a source that sets none of the
# translated variables, for a HUD named NAME_hud.
section() {
    printf '\n\n//Vantorix Config Converter\n'
    printf 'seta %s "%s"\n' \
        cg_altlightning 0 cg_ammowarning 0 cg_drawcrosshair 4 cg_enemycolors 7 \
        cg_railcorewidth 6 cg_railringstep 32 cg_railringwidth 5 cg_railstyle 5 \
        cg_smoke_sg 1 cg_smokeradius_rl 4 cg_smokeradius_gl 6 ch_crosshaircolor y \
        ch_drawweaponselect 0 ch_selfonteamoverlay 0 color 47776 m_accel 0 rate 25000 \
        cl_timenudge 0 cg_nudge 0 cl_packetdup 0 cg_xerpclients 1 cg_optimisebw 1 \
        cg_laghax -1 cg_predict 1 ch_file "$1_hud"
    printf 'wait 10\nreloadhud\nvid_restart'
}

# A few ordinary lines of an OSP config.
small_config() {
    printf 'seta cg_drawfps "1"\nseta cg_drawtimer "1"\nbind MOUSE1 "+attack"\n'
}

# Copied lines as the reader keeps them: a CR that no LF follows ends a line,
# a CR right before a LF is dropped, and a line's text ends at its first NUL.
reader_view() {
    perl -0777 -pe 's/\r(?!\n)/\n/g' | perl -pe 's/\r\n\z/\n/; s/\0[^\n]*//'
}

# ------------------------------------------------------------------ cases

begin "source file missing"
earlier_pair
run missing.cfg out.cfg
expect_status 1
expect_message 'Cannot open the source file "missing.cfg": No such file or directory.'
expect_kept "earlier config and HUD file kept"
expect_no_temporary
finish

begin "source is a directory"
earlier_pair
mkdir folder.cfg
run folder.cfg out.cfg
expect_status 1
expect_message 'Cannot read the source file "folder.cfg": it is a directory.'
expect_kept "earlier config and HUD file kept"
expect_no_temporary
finish

begin "source is a named pipe with no writer"
earlier_pair
mkfifo pipe.cfg
run pipe.cfg out.cfg
expect_status 1
expect_message 'Cannot read the source file "pipe.cfg": it is not a regular file.'
expect_kept "earlier config and HUD file kept"
expect_no_temporary
finish

begin "source is an endless device (/dev/zero)"
earlier_pair
run /dev/zero out.cfg
expect_status 1
expect_message 'Cannot read the source file "/dev/zero": it is not a regular file.'
expect_kept "earlier config and HUD file kept"
expect_no_temporary
finish

begin "empty source file"
earlier_pair
: > empty.cfg
run empty.cfg out.cfg
expect_status 0
expect_message "Now type \\exec out in the console."
expect_message "is empty: the converted config holds only the CPMA settings."
section out > "$logs/expected"
expect_bytes out.cfg "$logs/expected" "config replaced by the CPMA section alone"
expect_hud_file hud/out_hud.cfg
note "HUD file replaced by a complete one"
expect_no_temporary
finish

begin "binary file (every byte value, 4 KB)"
earlier_pair
for _ in $(seq 16); do
    printf "$(printf '\\%03o' $(seq 0 255))"
done > binary.cfg
run binary.cfg out.cfg
expect_status 1
expect_message "The source file \"binary.cfg\" is not a game config: it holds a NUL byte at byte 1 (the game stops reading a config there). Nothing was written."
expect_kept "refused: the earlier config and HUD file kept"
expect_no_temporary
finish

begin "a NUL byte in the last line"
earlier_pair
printf 'seta cg_drawfps 1\nbind x "+attack"\nseta cg_drawtimer 1\0\n' > nul.cfg
run nul.cfg out.cfg
expect_status 1
expect_message "it holds a NUL byte at byte 55 (the game stops reading a config there). Nothing was written."
expect_kept "refused: the earlier config and HUD file kept"
expect_no_temporary
finish

begin "a single line of 10 MB"
{
    printf '// '
    head -c 10485760 /dev/zero | tr '\0' 'x'
    printf '\nseta rate 9\nseta cg_drawfps 1\n'
} > long.cfg
run long.cfg out.cfg
expect_status 3
expect_message "WARNING: CPMA Config size is greater than 16KB!"
{ grep -v -x 'seta rate 9' long.cfg; section out; } > "$logs/expected"
expect_bytes out.cfg "$logs/expected" "the long line copied whole and the lines after it read as usual"
expect_hud_file hud/out_hud.cfg
expect_no_temporary
finish

begin "a config of 100 MB"
block=$'seta cg_drawfps "1"\n// a comment line that is here to make the config long\nseta rate "30000"\nbind MOUSE1 "+attack"'
yes "$block" | head -n 3600000 > huge.cfg
run huge.cfg out.cfg
expect_status 3
expect_message "You will not be able to run it."
{ grep -v -x 'seta rate "30000"' huge.cfg; section out; } > "$logs/expected"
expect_bytes out.cfg "$logs/expected" "$(( $(stat -c %s huge.cfg) / 1000000 )) MB read, every line but the CPMA assignments copied"
expect_hud_file hud/out_hud.cfg
expect_no_temporary
finish

begin "CR LF ends and CPMA assignments across read boundaries (5 MB)"
# Lines of every length, so that line ends and CRs fall on every position of
# the reader's buffer.
perl -e 'srand(7);
    my @lines = ("seta rate 9\r", "seta cg_drawfps 1 junk\r", "bind MOUSE1 \"+attack\"",
                 "seta rate 9 x", "\r", "");
    for (1 .. 200000) {
        print "// ", "x" x int(rand(40)), "\n" if rand() < 0.5;
        print $lines[int(rand(@lines))], "\n";
    }' > mixed.cfg
run mixed.cfg out.cfg
expect_status 3
{ reader_view < mixed.cfg | grep -a -v -x -e 'seta rate 9' -e 'seta rate 9 x'; section out; } > "$logs/expected"
expect_bytes out.cfg "$logs/expected" "every line copied and dropped as in a small file"
expect_no_temporary
finish

begin "settings written by hand across read boundaries (5 MB)"
# Lines that start with a variable's name, or with a keyword in capitals, are
# assignments as seta lines are, wherever the reader's buffer cuts them.
perl -e 'srand(11);
    my @lines = ("RATE 9\r", "  rate\t9", "SETU rate 9 x", "snaps 40", "rate // 9", "rate",
                 "rates 9", "Cg_DrawFPS 1 junk\r", "bind MOUSE1 \"+attack\"", "\r", "");
    for (1 .. 200000) {
        print "// ", "x" x int(rand(40)), "\n" if rand() < 0.5;
        print $lines[int(rand(@lines))], "\n";
    }' > hand.cfg
run hand.cfg out.cfg
expect_status 3
{ reader_view < hand.cfg | grep -a -v -x -F -e 'RATE 9' -e $'  rate\t9' -e 'SETU rate 9 x' -e 'snaps 40'
  section out; } > "$logs/expected"
expect_bytes out.cfg "$logs/expected" "every assignment of a CPMA variable dropped, whatever its form, and nothing else"
expect_no_temporary
finish

begin "CR-only line ends"
printf 'seta cg_drawfps 1\rbind x y\r// end\r' > mac.cfg
run mac.cfg out.cfg
expect_status 0
{ printf 'seta cg_drawfps 1\nbind x y\n// end\n'; section out; } > "$logs/expected"
expect_bytes out.cfg "$logs/expected" "each CR ends a line, as in the game, and lines are written with LF"
expect_no_temporary
finish

begin "CR-only line ends, first line assigns a CPMA variable"
printf 'seta rate 9\rseta cg_drawfps 1\rbind x y\r' > mac.cfg
run mac.cfg out.cfg
expect_status 0
{ printf 'seta cg_drawfps 1\nbind x y\n'; section out; } > "$logs/expected"
expect_bytes out.cfg "$logs/expected" "only the rate line is dropped, the other lines are copied"
expect_no_temporary
finish

begin "CR LF line ends"
printf 'seta cg_drawfps 1\r\nseta rate 9\r\nbind x y\r\n' > dos.cfg
run dos.cfg out.cfg
expect_status 0
{ printf 'seta cg_drawfps 1\nbind x y\n'; section out; } > "$logs/expected"
expect_bytes out.cfg "$logs/expected" "same lines as with LF ends, written with LF"
expect_no_temporary
finish

begin "bytes above 127; file name with spaces and non-ASCII letters"
printf 'seta name "J\303\266rg \377\376 \351t\351"\n// \344\275\240\345\245\275\n' > 'mój config ünï.cfg'
run 'mój config ünï.cfg'
expect_status 0
expect_message "Now type \\exec \"mój config ünï_cpma\" in the console."
expect_message "- mój config ünï_hud.cfg file is in the baseq3/hud directory"
{ cat 'mój config ünï.cfg'; section 'mój config ünï'; } > "$logs/expected"
expect_bytes 'mój config ünï_cpma.cfg' "$logs/expected" "config beside the source, every byte copied unchanged"
expect_hud_file 'hud/mój config ünï_hud.cfg'
expect_no_temporary
finish

begin "file name in Latin-1, not UTF-8"
small_config > $'caf\351.cfg'
run $'caf\351.cfg'
expect_status 0
{ small_config; section $'caf\351'; } > "$logs/expected"
expect_bytes $'caf\351_cpma.cfg' "$logs/expected" "config and HUD file written under the same bytes"
expect_hud_file $'hud/caf\351_hud.cfg'
expect_no_temporary
finish

begin "destination in a missing directory"
small_config > my.cfg
run my.cfg missing/out.cfg
expect_status 1
expect_message 'Cannot write the destination config "missing/out.cfg": No such file or directory.'
expect_absent missing "no directory created"
expect_no_temporary
finish

begin "destination path runs through a file"
small_config > my.cfg
printf 'notes\n' > notes.txt
guard notes.txt
run my.cfg notes.txt/out.cfg
expect_status 1
expect_message 'Cannot write the destination config "notes.txt/out.cfg": Not a directory.'
expect_kept "the file in the way kept"
expect_no_temporary
finish

begin "destination is a directory"
small_config > my.cfg
mkdir out.cfg
run my.cfg out.cfg
expect_status 1
expect_message 'Cannot write the destination config "out.cfg": Is a directory.'
expect_absent hud "no HUD directory created"
expect_no_temporary
finish

begin "\"hud\" beside the destination is a file"
small_config > my.cfg
printf '// my old config\n' > out.cfg
printf 'not a directory\n' > hud
guard out.cfg hud
run my.cfg out.cfg
expect_status 1
expect_message 'Cannot create the HUD directory "hud": a file of that name is in the way.'
expect_kept "earlier config and the file \"hud\" kept"
expect_no_temporary
finish

# A "hud" that is a symbolic link leading to no directory: LINK TARGET REASON.
while IFS='|' read -r what target reason; do
    begin "\"hud\" beside the destination is a symbolic link $what"
    small_config > my.cfg
    printf '// my old config\n' > out.cfg
    guard out.cfg
    ln -s "$target" hud
    run my.cfg out.cfg
    expect_status 1
    expect_message "Cannot create the HUD directory \"hud\": it is a symbolic link that leads to no directory ($reason)."
    expect_kept "earlier config kept"
    if [ "$(readlink hud)" != "$target" ]; then fail "the link was replaced"; else note "link kept"; fi
    expect_no_temporary
    finish
done <<'ROWS'
to itself|hud|Too many levels of symbolic links
to nothing|nowhere|No such file or directory
ROWS

begin "\"hud\" beside the destination is a directory that cannot be read"
small_config > my.cfg
printf '// my old config\n' > out.cfg
guard out.cfg
mkdir hud
chmod 000 hud
if [ "$(id -u)" -eq 0 ]; then
    # Root reads any directory: the conversion runs as nobody instead.
    chmod a+rwx "$work" "$dir"
    chmod a+rw out.cfg
    wrapper=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
run my.cfg out.cfg
chmod 755 hud
expect_status 1
expect_message 'Cannot write the HUD file "hud/out_hud.cfg": Permission denied.'
expect_kept "earlier config kept"
expect_absent hud/out_hud.cfg "no HUD file written"
expect_no_temporary
finish

begin "destination config is read-only"
small_config > my.cfg
printf '// my old config\n' > out.cfg
chmod a-w out.cfg
guard out.cfg
run my.cfg out.cfg
expect_status 1
expect_message 'The destination config "out.cfg" is read-only: make it writable or choose another destination.'
expect_kept "earlier config kept"
expect_absent hud "the HUD directory made for the conversion removed again"
expect_no_temporary
finish

begin "destination is the source, through a relative path"
small_config > my.cfg
mkdir sub
guard my.cfg
run my.cfg sub/../my.cfg
expect_status 1
expect_message 'The destination file "sub/../my.cfg" is the source file itself. Choose another destination.'
expect_kept "source kept"
expect_absent hud "no HUD directory created"
expect_no_temporary
finish

begin "destination is the source, through a symbolic link"
small_config > my.cfg
ln -s my.cfg link.cfg
guard my.cfg
run my.cfg link.cfg
expect_status 1
expect_message 'The destination file "link.cfg" is the source file itself. Choose another destination.'
expect_kept "source kept"
if [ "$(readlink link.cfg)" != my.cfg ]; then fail "the link was replaced"; else note "link kept"; fi
expect_no_temporary
finish

begin "HUD file would be the source"
mkdir hud
small_config > hud/out_hud.cfg
guard hud/out_hud.cfg
run hud/out_hud.cfg out.cfg
expect_status 1
expect_message 'The HUD file "hud/out_hud.cfg" would replace the source file. Choose another destination.'
expect_kept "source kept"
expect_absent out.cfg "no config written"
expect_no_temporary
finish

begin "destination is a symbolic link to another config"
small_config > my.cfg
mkdir game
printf '// old\n' > game/out.cfg
ln -s game/out.cfg out.cfg
run my.cfg out.cfg
expect_status 0
{ small_config; section out; } > "$logs/expected"
expect_bytes game/out.cfg "$logs/expected" "the file the link points at replaced"
if [ "$(readlink out.cfg)" != game/out.cfg ]; then fail "the link was replaced"; else note "link kept"; fi
expect_no_temporary
finish

# The sizes a conversion of SOURCE writes, measured by converting it once
# without a limit: sets config_size and hud_size.
measure() {
    mkdir -p "$work/measure"
    cp "$1" "$work/measure/out_source.cfg"
    (cd "$work/measure" && "$convert" out_source.cfg out.cfg > /dev/null)
    config_size=$(stat -c %s "$work/measure/out.cfg")
    hud_size=$(stat -c %s "$work/measure/hud/out_hud.cfg")
    rm -rf "$work/measure"
}

begin "disk full while the copied lines are written"
earlier_pair
yes '// a comment line that is copied into the destination config' | head -n 2000 > my.cfg
measure my.cfg
limit=$(( hud_size + 1024 ))
[ "$config_size" -gt $(( 2 * limit )) ] || fail "source too small for the limit"
wrapper=("$file_limit" "$limit")
run my.cfg out.cfg
expect_status 1
expect_message 'Cannot write the destination config "out.cfg": File too large.'
expect_kept "earlier config and HUD file kept"
expect_no_temporary
finish

begin "disk full while the CPMA section is written, after the HUD file"
earlier_pair
printf '// x\n' > seed.cfg
measure seed.cfg
limit=$(( hud_size + 1024 ))
# Copied lines that fit under the limit, with no room left for the section.
yes '// x' | head -n $(( (limit - 200) / 5 )) > my.cfg
measure my.cfg
[ "$hud_size" -lt "$limit" ] && [ "$config_size" -gt "$limit" ] || fail "sizes do not bracket the limit"
wrapper=("$file_limit" "$limit")
run my.cfg out.cfg
expect_status 1
expect_message 'Cannot write the destination config "out.cfg": File too large.'
expect_kept "earlier config and HUD file kept (the new HUD file is not put in place alone)"
expect_no_temporary
finish

# The player's own config and HUD file, one of them larger than the files
# limit allows a file, so that its copy cannot be made; the config is copied
# first, so a large HUD file fails after a copy was made, which goes again.
for large in out.cfg hud/out_hud.cfg; do
    begin "disk full while the earlier $([ $large = out.cfg ] && echo config || echo 'HUD file') is kept as a copy"
    mkdir -p hud
    printf '// my CPMA config\n' > out.cfg
    printf 'Console\n{\n}\n\n' > hud/out_hud.cfg
    head -c 200000 /dev/zero | tr '\0' '/' > "$large"
    guard out.cfg hud/out_hud.cfg
    small_config > my.cfg
    wrapper=("$file_limit" 100000)
    run my.cfg out.cfg
    expect_status 1
    expect_message 'File too large. Nothing was replaced.'
    expect_kept "nothing replaced: the earlier config and HUD file kept"
    if [ -n "$(find . -name '*.bak')" ]; then
        fail "a copy was left: $(find . -name '*.bak')"
    else
        note "no copy left"
    fi
    expect_no_temporary
    finish
done

begin "disk full while the HUD file is written"
earlier_pair
small_config > my.cfg
measure my.cfg
limit=$(( hud_size - 100 ))
[ "$config_size" -lt "$limit" ] || fail "config larger than the HUD file"
wrapper=("$file_limit" "$limit")
run my.cfg out.cfg
expect_status 1
expect_message 'Cannot write the HUD file "hud/out_hud.cfg": File too large.'
expect_kept "earlier config and HUD file kept"
# Nothing is kept as a copy either: the conversion stops before any file is replaced.
if [ -n "$(find . -name '*.bak')" ]; then
    fail "a copy was made: $(find . -name '*.bak')"
else
    note "no copy made"
fi
expect_no_temporary
finish

# ------------------------------------------------------------------ table

mkdir -p "$(dirname "$table")"
{
    echo "| # | case | exit | what the player sees | files afterwards |"
    echo "|---|---|---|---|---|"
    printf '%s\n' "${rows[@]}"
} > "$table"

total=${#rows[@]}
echo "$(( total - failed_cases )) passed, $failed_cases failed"
[ "$failed_cases" -eq 0 ]
