#!/usr/bin/env bash
# How vantorix-convert reads its command line: "--option VALUE" and
# "--option=VALUE", options before and after the files, "--" ending them,
# the short usage after bad usage and the layout of --help.
set -u
convert=$1
source "$(dirname "$0")/../support/checks.sh"
# The Windows program under Wine writes CR LF.
[ "${VANTORIX_WINDOWS:-0}" = 1 ] && run_reads_crlf=1

# Relative names, so that a name can start with "-".
cd "$work" || exit 1
printf 'seta cg_drawfps "1"\nbind x "+attack"\n' > my.cfg
printf 'seta cg_drawfps "1"\n' > -dash.cfg
awk 'BEGIN { for (i = 0; i < 700; i++) printf "bind k%d \"say padding line %d\"\n", i, i }' > big.cfg

# expect STATUS NEEDLE ARGS...: the command exits STATUS and its output
# (standard output, then standard error) holds NEEDLE.
expect() {
  local expected=$1 needle=$2; shift 2
  run "$expected" "$@" || return
  case "$out$err" in *"$needle"*) pass ;; *) fail "'$*': [$out$err] lacks [$needle]" ;; esac
}

# STATUS NEEDLE                                                  ARGUMENTS
expect 0 'Now type \exec my_cpma in the console.'               --exec-limit=2048 my.cfg
expect 0 'written as one file of'                               --exec-limit=0 big.cfg
expect 2 "--exec-limit takes 0 (one file) or a number of bytes" --exec-limit= my.cfg
expect 2 "a number of bytes from 1024 to"                       --exec-limit 2048x my.cfg
expect 2 "not '--json'"                                         --exec-limit --json my.cfg
expect 2 "unknown option '--explain=yes'"                       --explain=yes my.cfg
expect 2 "unknown option '--help=1'"                            --help=1
expect 2 "unknown option '--exec-limitx'"                       --exec-limitx 2048 my.cfg
expect 2 "unknown option '--previewx'"                          --previewx a.svg my.cfg
expect 2 "unknown option '-x'"                                  my.cfg -x
expect 2 "--preview needs a file name"                          my.cfg --preview
expect 2 "--preview-boxes needs one file name"                  --preview-boxes= my.cfg
expect 0 "Usage: vantorix-convert SOURCE [DESTINATION] [OPTIONS]" --help --bogus
expect 2 "unknown option '--bogus'"                             --bogus --help
expect 0 "Translated from your OSP settings"                    my.cfg after.cfg --explain
expect 0 'Now type \exec -dash_cpma in the console.'            -- -dash.cfg
expect 0 'Now type \exec --explain in the console.'             my.cfg -- --explain
expect 1 "No such file or directory"                            -
expect 2 "an empty file name"                                   my.cfg ""
expect 2 "too many files"                                       -- my.cfg a.cfg --help
# The game's folder only with "=": the next argument stays a file.
expect 2 "--into-game needs a folder after '='"                 --into-game= my.cfg
expect 2 "too many files"                                       --into-game my.cfg a.cfg b.cfg
expect 1 'the game'"'"'s folder "nowhere" is not a folder'          --into-game=nowhere my.cfg
# An undo names the destination, and takes no conversion's options.
expect 2 "--undo takes no SOURCE"                               --undo my_cpma.cfg my.cfg
expect 2 "--undo takes no --explain: only --json"               --explain --undo my_cpma.cfg
expect 2 "--undo needs a destination config or its folder"      --undo
expect 1 "Nothing to undo in"                                   --undo=nowhere/out.cfg

[ ! -e big_cpma_2.cfg ] && pass || fail "--exec-limit=0 still split big.cfg"

# A picture's file name is the next argument, whatever it starts with.
expect 0 'Now type \exec my_cpma in the console.' --preview -picture.svg my.cfg
[ -s -picture.svg ] && pass || fail "--preview -picture.svg wrote no picture"

# After bad usage, the short usage: every option but --help and --version,
# alternatives in one bracket.
run 2
expected_usage="vantorix-convert: no SOURCE given
Usage: vantorix-convert SOURCE [DESTINATION] [--explain | --json] [--exec-limit BYTES]
                        [--preview FILE.svg] [--preview-team FILE.svg]
                        [--preview-boxes FILE.svg] [--no-backup]
                        [--into-game[=GAME_FOLDER]] [--replace-shadowing]
       vantorix-convert --undo DESTINATION [--json]
Try 'vantorix-convert --help' for more information."
[ "$err" = "$expected_usage" ] && pass || fail "short usage: [$err]"
usage=$err

# The help: a short option beside its text, a longer one above it, and the
# default exec buffer of the game.
run 0 --help
help=$out
for needle in \
  "  --explain     after the report, explain the conversion: the lines not
                copied and what the CPMA section sets instead, your own" \
  "  --exec-limit BYTES
                the game's exec buffer: every part holds at most BYTES-1
                bytes (default 16384, as in id's engine and CPMA's" \
  "  --version     show the version"; do
  case "$help" in *"$needle"*) pass ;; *) fail "help lacks [$needle]" ;; esac
done
# Each option the help lists, --help and --version aside, is in the short usage.
for option in $(printf '%s\n' "$help" | grep -o '^  --[a-z-]*'); do
  case "$option" in --help | --version) continue ;; esac
  case "$usage" in *"[$option "* | *"[$option["* | *"[$option]"* | *" $option]"* | *" $option "*) pass ;;
    *) fail "$option is missing from the short usage" ;; esac
done

finish
