#!/usr/bin/env bash
# Static analysis of the program's own code: clang-tidy with the checks of
# .clang-tidy, cppcheck's warning, performance and portability checks, and
# clang-format's layout (.clang-format) over the code and its tests.
# Any finding fails. Usage: scripts/lint.sh BUILD_DIR (for compile_commands.json).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-hard}
jobs=${JOBS:-2}

cmake -S . -B "$build" -DVANTORIX_GUI=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > /dev/null

# The sources under src/ that the build compiles, so each is checked with its own flags.
# Found on disk, so an unpacked source tarball without version control is checked too.
mapfile -t sources < <(find src -name '*.cpp' | sort | while read -r file; do
    if grep -qF "\"file\": \"$PWD/$file\"" "$build/compile_commands.json"; then echo "$file"; fi
done)
echo "lint: clang-tidy on ${#sources[@]} files"
printf '%s\n' "${sources[@]}" |
    xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet 2> >(grep -v ' warnings generated' >&2)

# passedByValue: the converter's steps take texts and records by value by
# design, as in .clang-tidy. missingIncludeSystem: the standard and wxWidgets
# headers are not analysed, only the program's own code.
echo "lint: cppcheck"
cppcheck --quiet --std=c++17 --language=c++ --library=wxwidgets \
    --enable=warning,performance,portability --inline-suppr --error-exitcode=1 \
    --suppress=missingIncludeSystem --suppress=passedByValue \
    -I src/core -I res "${sources[@]}"
# The layout: every C++ file of the program, its tests, fuzz target and benchmarks.
mapfile -t formatted < <(find src tests fuzz bench \( -name '*.cpp' -o -name '*.h' \) | sort)
echo "lint: clang-format on ${#formatted[@]} files"
clang-format --dry-run --Werror "${formatted[@]}"
echo "lint: clean"
