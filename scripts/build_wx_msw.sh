#!/usr/bin/env bash
# Builds a static wxWidgets for Windows (MSW) with mingw-w64 from Debian's
# source package, once, into a cache folder outside the tree, and prints the
# folder it is installed in. Later calls find it there and print it at once.
#
# VANTORIX_WX_CACHE overrides the cache root (default ~/.cache/vantorix).
set -euo pipefail

host=x86_64-w64-mingw32
flags=(
  --host=$host --build=x86_64-pc-linux-gnu --with-msw
  --disable-shared --enable-monolithic --enable-unicode --without-subdirs
  --without-zlib --without-libpng --without-libjpeg --without-libtiff
  --without-expat --without-liblzma --without-opengl
  --disable-xrc --disable-html --disable-webview --disable-mediactrl
  --disable-stc --disable-richtext --disable-aui --disable-ribbon
  --disable-propgrid --disable-webrequest --disable-svg
)

cache_root=${VANTORIX_WX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vantorix}

# The version of the source package apt offers, without unpacking anything.
version=$(apt-cache showsrc wxwidgets3.2 2>/dev/null | awk '/^Version:/ {print $2; exit}')
if [ -z "$version" ]; then
  echo "build_wx_msw: apt knows no source package wxwidgets3.2 (no deb-src entry?)" >&2
  exit 1
fi
key=$(printf '%s\n' "$version" "$($host-g++-posix -dumpfullversion 2>/dev/null || echo unknown)" "${flags[@]}" | sha256sum | cut -c1-12)
prefix="$cache_root/wx-msw-${version//[^A-Za-z0-9.+-]/_}-$key"

# One build at a time per cache entry: a second caller waits for the first
# and then finds its result.
mkdir -p "$cache_root"
exec 9>"$cache_root/wx-msw-$key.lock"
flock 9

if [ -x "$prefix/bin/wx-config" ] && [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/wx-msw.XXXXXX")
trap 'rm -rf "$work"' EXIT
log="$cache_root/wx-msw-$key.log"
mkdir -p "$cache_root"
echo "build_wx_msw: building wxWidgets $version for Windows into $prefix (about 15 minutes; log in $log)" >&2

(
  cd "$work"
  apt-get source --download-only wxwidgets3.2 >/dev/null 2>&1 || apt-get source --download-only wxwidgets3.2
  dpkg-source --no-check -x ./*.dsc src >/dev/null
  mkdir build && cd build
  # The posix thread model: std::thread and std::mutex in wx need it.
  CC=$host-gcc-posix CXX=$host-g++-posix ../src/configure --prefix="$prefix" "${flags[@]}"
  make -j"$(nproc)"
  rm -rf "$prefix"
  make install
) >"$log" 2>&1 || { echo "build_wx_msw: the build failed; see $log" >&2; exit 1; }

touch "$prefix/.complete"
echo "$prefix"
