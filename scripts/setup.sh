#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
#   setup.sh            the Linux programs and their tests
#   setup.sh windows    also the Windows cross build, Wine for its tests, and
#                       a deb-src entry for the wxWidgets sources it builds
set -euo pipefail

mode=${1:-linux}
case "$mode" in
  linux | windows) ;;
  *) echo "Usage: setup.sh [windows]" >&2; exit 2 ;;
esac

packages=(
  cmake make g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libwxgtk3.2-dev xvfb xauth openbox x11-utils
  ioquake3-server
  python3 dpkg-dev file
  librsvg2-bin
  clang libclang-rt-14-dev clang-tidy cppcheck perl
  time strace
  nlohmann-json3-dev
  lintian desktop-file-utils appstream
)
# The Windows programs: mingw-w64, GoogleTest's sources to build with it, the
# installer builder, and Wine with its fonts, a virtual display, a window
# driver, window geometry and a screenshot tool for their tests.
windows_packages=(
  g++-mingw-w64-x86-64-posix mingw-w64-tools googletest nsis
  wine64 wine fonts-wine xvfb xauth xdotool x11-utils imagemagick
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
updated=no

if [ "$mode" = windows ]; then
  packages+=("${windows_packages[@]}")

  # wxWidgets for Windows is built from Debian's source package, which apt
  # fetches only with a deb-src entry. Add one for the suites of the existing
  # deb entries of the Debian archive, unless some source already has one.
  has_deb_src() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$file" ] && grep -Eq '^[[:space:]]*deb-src[[:space:]]' "$file" && return 0
    done
    for file in /etc/apt/sources.list.d/*.sources; do
      [ -f "$file" ] && grep -Eiq '^Types:.*\bdeb-src\b' "$file" && return 0
    done
    return 1
  }
  if ! has_deb_src; then
    entry=/etc/apt/sources.list.d/vantorix-src.sources
    text=$(mktemp)
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      # Debian 12's own form: the same stanzas with deb-src for deb.
      sed -E 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb-src/I' \
        /etc/apt/sources.list.d/debian.sources > "$text"
    else
      # One-line entries: the same archive and suites as deb-src.
      entry=/etc/apt/sources.list.d/vantorix-src.list
      awk '$1 == "deb" { sub(/^deb/, "deb-src"); print }' /etc/apt/sources.list > "$text"
    fi
    echo "Adding a deb-src entry: $entry"
    "${sudo_cmd[@]}" install -m 644 "$text" "$entry"
    rm -f "$text"
  fi
  # The entry may be there without apt having read it yet.
  if ! apt-cache showsrc wxwidgets3.2 2>/dev/null | grep -q '^Version:'; then
    "${sudo_cmd[@]}" apt-get update
    updated=yes
  fi
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$updated" = no ]; then "${sudo_cmd[@]}" apt-get update; fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
