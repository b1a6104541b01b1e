#!/usr/bin/env bash
# Writes docs/RELIABILITY.md (to standard output) from the table that the
# bad-input suite wrote and from the fuzzing summary of fuzz/run.sh.
# Usage: reliability_doc.sh CASES_TABLE [FUZZ_SUMMARY]
set -euo pipefail
table=$1
summary=${2:-}
if [ ! -s "$table" ]; then
    echo "$0: no table of cases at $table; run the bad_input test first" >&2
    exit 1
fi

cat <<'TEXT'
# Reliability

What `vantorix-convert` (and so the desktop program, which runs the same
converter) does with broken, huge and hostile input, and how that is checked.
This file is written by `make reliability` from the results of the bad-input
suite and of the last fuzzing runs; edit the suite, not this file.

## What a player can count on

- A conversion that fails changes no file. The destination config and the HUD
  file are each written to a temporary file beside their destination
  (`.NAME.XXXXXX`); only when both are complete are they renamed into place,
  the HUD file first. On a failure the temporary files are removed and the old
  config and HUD file keep every byte.
- Every failure is named: the message says which file and why, and the
  command exits with status 1. A source that cannot be read writes nothing.
- What a conversion makes it removes again, or names: a temporary file the
  disk refuses to remove is named in the report (or after the message of a
  failure), so that it can be deleted by hand.
- The source is never written: a destination or HUD file that is the source
  itself, by any path or link, is refused.
- Exit statuses: 0 done, 1 failed (message on standard error), 2 bad usage,
  3 written but larger than the 16 KB the game executes.

## Bad input, end to end

Each row is one case of `tests/bad_input/bad_input_test.sh`, run by CTest on
the built command. "What the player sees" is the first two lines the command
printed (the report, or the message on standard error); "files afterwards" is
what the suite then checked and found: earlier files compared by checksum
with their bytes from before the run, written files compared byte for byte
with what the conversion must give, and the directories searched for
temporary files. Full-disk cases run the command under a file size limit
(`RLIMIT_FSIZE`, with `SIGXFSZ` ignored), so a write fails part-way with
"File too large" as it would with "No space left on device".

TEXT
cat "$table"

cat <<'TEXT'

## Fuzzing

`fuzz/convert_fuzzer.cpp` is a libFuzzer target built with clang,
AddressSanitizer and UndefinedBehaviorSanitizer (core included). Each input is
written as a source config and converted by `Parsuj` into a scratch
directory, both output files included; the result must equal the same
conversion done in memory line by line, each line read by a plain parser of
the fuzzer's own and its value stored by a search of the tables row by row,
then `ToHUD`, `HudFileText` and `ConfigSection`; `Rozloz` must read every
line as that parser does, the conversion must report no error, and no
temporary file may be left. `make fuzz` runs it for `FUZZ_SECONDS` (60 by
default; CI runs it on every change); the ordinary test build replays the seed
corpus in `fuzz/corpus` through the same checks (`fuzz_corpus_replay`).

TEXT
if [ -n "$summary" ] && [ -f "$summary" ]; then
    total_seconds=0 total_runs=0 fuzz_runs=0 last_date=unknown corpus_size=0
    # shellcheck disable=SC1090
    . "$summary"
    runs_word=runs
    if [ "$fuzz_runs" -eq 1 ]; then runs_word=run; fi
    echo "Without a finding so far: ${total_seconds} s ($(( total_seconds / 60 )) min"
    echo "$(( total_seconds % 60 )) s) and ${total_runs} inputs over ${fuzz_runs} ${runs_word} of"
    echo "\`make fuzz\`, the last on ${last_date}; the fuzzer's own corpus had grown to"
    echo "${corpus_size} inputs."
    if [ -n "${last_finding:-}" ]; then echo "The count restarted after a finding on ${last_finding}."; fi
else
    echo "No fuzzing summary was at hand when this file was written."
fi

cat <<'TEXT'

## Sanitizers and static analysis

`make sanitize` builds the whole test suite, this bad-input suite included,
with AddressSanitizer and UndefinedBehaviorSanitizer (`-DSANITIZE=ON`) in
`build-asan` and runs it. `make lint` runs clang-tidy with the checks listed
and justified in `.clang-tidy`, and cppcheck, over `src/`; any finding fails.
`make test` runs all three besides the normal suite.
TEXT
