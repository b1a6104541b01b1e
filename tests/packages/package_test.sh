#!/usr/bin/env bash
# Builds the Debian package and the source tarball from a configured build
# directory into a scratch folder, and checks them: lintian finds no error and
# no warning in the package, the changelog and the metainfo name the package's
# version, and the tarball holds the sources without build directories, version
# control or caches.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR WITH_GUI(0|1)
set -u
build=$1 source=$2 with_gui=$3

passed=0 failed=0
pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL: $1"; }
check() { if eval "$1"; then pass; else fail "$2"; fi; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vantorix-package-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The Debian package.
if ! (cd "$build" && cpack -G DEB -B "$work/deb") >"$work/deb.log" 2>&1; then
  cat "$work/deb.log"
  fail "cpack builds the Debian package"
else
  pass
  deb=$(ls "$work"/deb/*.deb)
  lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1
  status=$?
  check '[ "$status" -eq 0 ] && ! grep -q "^[EW]: " "$work/lintian.log"' \
    "lintian finds errors or warnings (exit $status):
$(grep -v 'root privileges' "$work/lintian.log")"

  version=$(dpkg-deb -f "$deb" Version)
  changelog_version=$(dpkg-parsechangelog -l "$source/data/debian/changelog" -S Version)
  check '[ "$changelog_version" = "$version" ]' \
    "data/debian/changelog begins with $changelog_version, the package is $version"
  metainfo=usr/share/metainfo/org.example.vantorix.Vantorix.metainfo.xml
  if [ "$with_gui" = 1 ]; then
    dpkg-deb -x "$deb" "$work/root"
    release=$(grep -o -m1 '<release version="[^"]*"' "$work/root/$metainfo" | cut -d'"' -f2)
    check '[ "$release" = "$version" ]' "the metainfo's latest release is $release, the package is $version"
  fi
fi

# The source tarball.
if ! (cd "$build" && cpack --config CPackSourceConfig.cmake -B "$work/src") >"$work/src.log" 2>&1; then
  cat "$work/src.log"
  fail "cpack builds the source tarball"
else
  pass
  tar -tzf "$work"/src/*.tar.gz >"$work/files.txt"
  top=$(head -n1 "$work/files.txt" | cut -d/ -f1)
  for file in Makefile CMakeLists.txt LICENSE README.md docs/GUIDE.md .clang-tidy scripts/setup.sh \
    examples/osp.cfg tests/CMakeLists.txt data/debian/copyright; do
    check 'grep -qxF "$top/$file" "$work/files.txt"' "the source tarball holds $file"
  done
  unwanted=$(grep -E "^$top/(\.git|build[^/]*|out|Testing)(/|$)|/__pycache__/|\.swp$" "$work/files.txt" | head -n5)
  check '[ -z "$unwanted" ]' "the source tarball holds what it must not, for example:
$unwanted"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
